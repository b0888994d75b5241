#include "_KTL_/Geometry/Polygon2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "_KTL_/Geometry/PntSeg2D.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/PolLoopOrder.h"

namespace {

template <class T>
T Cross2(const Vec2<T>& a, const Vec2<T>& b)
{
    return a.x * b.y - a.y * b.x;
}

template <class T>
T ClampedAcos(T c)
{
    return std::acos(c < T(-1) ? T(-1) : (c > T(1) ? T(1) : c));
}

template <class T>
Vec2<T> UnitOrZero(const Vec2<T>& d)
{
    const T len = d.Length();
    // Beyond about 1e154 the square overflows; the edge scaled down has a length.
    if (std::isinf(len) && std::isfinite(d.x) && std::isfinite(d.y)) {
        const Vec2<T> s = d / std::max(std::fabs(d.x), std::fabs(d.y));
        return s / s.Length();
    }
    return len <= T(1e-10) ? Vec2<T>(0, 0) : d / len;
}

// The corners of list in the frame cs, into out.
template <class S, class T>
void ProjectCorners(const S& store, const DynamicArray<int>& list, const CSys<T>& cs, DynamicArray<Vec2<T>>& out)
{
    const auto& pnts = store.PntsArray();
    const int n = list.Count();
    out.ReAllocArray(n);
    for (int k = 0; k < n; k++) {
        const Vec3<T> d = pnts.Get(list.Get(k)).m_pos - cs.m_o;
        out.GetM(k) = Vec2<T>(d.Dot(cs.m_i), d.Dot(cs.m_j));
    }
}

// The frame of a projection given none: the first corner, towards the
// second, the last in its plane.
template <class S, class T>
void SetOwnFrame(const S& store, const DynamicArray<int>& list, CSys<T>& cs)
{
    const auto& pnts = store.PntsArray();
    cs.AllocOrient3Pnt(pnts.Get(list.Get(0)).m_pos, pnts.Get(list.Get(1)).m_pos,
                       pnts.Get(list.Get(list.Count() - 1)).m_pos);
}

} // namespace

template <class S, class T>
Polygon2D<S, T>::Polygon2D(const S& store, DynamicArray<int>& list, bool orient, bool refresh,
                           bool allow_modify_polpnt, const CSys<T>* cs, bool avoid)
    : orientbool(false), m_orient(false), polpnt(nullptr)
{
    const int n = list.Count();
    if (n < 2 || (n == 2 && cs == nullptr))
        return;
    if (cs != nullptr) {
        m_cs = *cs;
        if (orient && allow_modify_polpnt) {
            int rot = 0;
            PolLoopOrder::OrientToDir(rot, store, list, m_cs.m_k);
        }
    } else {
        SetOwnFrame(store, list, m_cs);
    }
    ProjectCorners(store, list, m_cs, polpntpos2D);
    if (refresh) {
        if (orient) {
            RefreshOrient();
        } else {
            ASRT(allow_modify_polpnt);
            if (CalcOrient(polpntpos2D) == avoid) {
                for (int k = 0; k < n / 2; k++) {
                    const int a = list.Get(k);
                    list.GetM(k) = list.Get(n - 1 - k);
                    list.GetM(n - 1 - k) = a;
                    const Vec2<T> p = polpntpos2D.Get(k);
                    polpntpos2D.GetM(k) = polpntpos2D.Get(n - 1 - k);
                    polpntpos2D.GetM(n - 1 - k) = p;
                }
            }
        }
    }
    m_box.min = m_box.max = polpntpos2D.Get(0);
    m_box.active = true;
    for (int k = 1; k < n; k++)
        m_box.AddPnt(polpntpos2D.Get(k));
    m_edgbox.ReAllocArray(n);
    for (int k = 0; k < n; k++) {
        const Vec2<T>& a = polpntpos2D.Get(k);
        const Vec2<T>& b = polpntpos2D.Get((k + 1) % n);
        BBox2D<T>& e = m_edgbox.GetM(k);
        new (&e) BBox2D<T>();
        e.min = Vec2<T>(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y);
        e.max = Vec2<T>(a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y);
        e.active = true;
    }
    polpnt = &list;
}

template <class S, class T>
bool Polygon2D<S, T>::CalcOwnFrameOrient(const S& store, const DynamicArray<int>& polpnt, DynamicArray<Vec2<T>>& pnts)
{
    ASRT(polpnt.Count()>2);
    CSys<T> cs;
    SetOwnFrame(store, polpnt, cs);
    ProjectCorners(store, polpnt, cs, pnts);
    return CalcOrient(pnts);
}

// Each corner turns in the own frame as its edges' cross product points
// along the frame's k, the direction of n = (p1 - p0) x (pL - p0), so the
// first corner always turns left. Where every turn is left by a sine of at
// least 1e-3 (rounding here is about 1e-10), the projected corners all turn
// left too, none is degenerate for the count and the winding is positive.
// The first corner's sine of at least 0.01 (the plane normal wants 0.0005)
// makes the own frame the one along n. Edges from 1e-6 to 1e30, none below
// 1e-6 of the corners' distance from the origin or of the longest edge, keep
// the rounding of the projection to that size and every square in range.
template <class S, class T>
bool Polygon2D<S, T>::IsOwnFrameOrientClearlyCcwPortable(const S& store, const DynamicArray<int>& polpnt)
{
    ASRT(polpnt.Count()>2);
    const auto& pnts = store.PntsArray();
    const int n = polpnt.Count();
    const int* idx = polpnt.m_array;
    // Points are read in place and vectors only made, never copied: this
    // runs for every polygon a walk over a mesh fits.
    const Vec3<T>& p0 = pnts.Get(idx[0]).m_pos;
    const Vec3<T> u = pnts.Get(idx[1]).m_pos - p0;
    const Vec3<T> v = pnts.Get(idx[n - 1]).m_pos - p0;
    const T uu = u.Dot(u);
    const T vv = v.Dot(v);
    if (!(uu >= T(1e-12) && uu <= T(1e60) && vv >= T(1e-12) && vv <= T(1e60)))
        return false;
    const Vec3<T> k = u.Cross(v);
    const T kk = k.Dot(k);
    if (!(kk >= T(1e-4) * uu * vv))
        return false;
    // The first corner's turn is kk, clear by the test above; the loop
    // takes the others.
    T ee_in = uu;
    T ee_min = uu < vv ? uu : vv;
    T ee_max = uu > vv ? uu : vv;
    T rr_max = p0.Dot(p0);
    // Each edge in is the edge out of the corner before, the same
    // difference of the same points: kept (as numbers, which a copy's
    // overlap check would not let stay in registers), not taken again.
    T in_x = u.x;
    T in_y = u.y;
    T in_z = u.z;
    const Vec3<T>* cur = &pnts.Get(idx[1]).m_pos;
    for (int c = 1; c < n; c++) {
        const Vec3<T>& next = c + 1 < n ? pnts.Get(idx[c + 1]).m_pos : p0;
        const Vec3<T> e_in(in_x, in_y, in_z);
        const Vec3<T> e_out = next - *cur;
        const T ee_out = e_out.Dot(e_out);
        if (!(ee_out >= T(1e-12) && ee_out <= T(1e60)))
            return false;
        const T turn = e_in.Cross(e_out).Dot(k);
        if (!(turn > 0 && turn * turn >= T(1e-6) * ee_in * ee_out * kk))
            return false;
        ee_min = ee_out < ee_min ? ee_out : ee_min;
        ee_max = ee_out > ee_max ? ee_out : ee_max;
        const T rr = cur->Dot(*cur);
        rr_max = rr > rr_max ? rr : rr_max;
        ee_in = ee_out;
        in_x = e_out.x;
        in_y = e_out.y;
        in_z = e_out.z;
        cur = &next;
    }
    return ee_min >= T(1e-12) * rr_max && ee_min >= T(1e-12) * ee_max;
}

#if defined(__x86_64__)
namespace {

// Read once, not behind a guard on every call: the quad walks ask for every
// polygon. A call before this is set takes the portable test, which answers
// the same.
const bool kHasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));

// Lane 0 in every lane.
__attribute__((target("avx2"))) inline __m256d FirstLane(__m256d a)
{
    return _mm256_broadcastsd_pd(_mm256_castpd256_pd128(a));
}

// Vec3's Dot, lane by lane.
__attribute__((target("avx2"))) inline __m256d DotLanes(__m256d ax, __m256d ay, __m256d az, __m256d bx, __m256d by,
                                                        __m256d bz)
{
    return _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(ax, bx), _mm256_mul_pd(ay, by)), _mm256_mul_pd(az, bz));
}

// The loop's tests for the corners p0 to p3 at once, lane c corner c:
// each product and sum formed as the loop forms it, without fused steps, so
// that every test meets the same number, and all tests joined into one mask,
// which for tests without side effects is the loop's early return. The walks
// over quad meshes call this for every polygon.
__attribute__((target("avx2"))) bool IsFourCornersClearlyCcwAvx2(const Vec3<double>& p0, const Vec3<double>& p1,
                                                                  const Vec3<double>& p2, const Vec3<double>& p3)
{
    // Lane c holds corner c, or its next corner, or the one before, each
    // one or two shuffles from the loads: turning the lanes round after the
    // differences would lengthen every turn's chain.
    const __m256d xy02 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(&p0.x)), _mm_loadu_pd(&p2.x), 1);
    const __m256d xy13 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(&p1.x)), _mm_loadu_pd(&p3.x), 1);
    const __m256d xy20 = _mm256_permute2f128_pd(xy02, xy02, 1);
    const __m256d xy31 = _mm256_permute2f128_pd(xy13, xy13, 1);
    const __m256d x = _mm256_unpacklo_pd(xy02, xy13);
    const __m256d y = _mm256_unpackhi_pd(xy02, xy13);
    const __m128d z01 = _mm_loadh_pd(_mm_load_sd(&p0.z), &p1.z);
    const __m128d z23 = _mm_loadh_pd(_mm_load_sd(&p2.z), &p3.z);
    const __m128d z12 = _mm_shuffle_pd(z01, z23, 0b01);
    const __m128d z30 = _mm_shuffle_pd(z23, z01, 0b01);
    const __m256d z = _mm256_set_m128d(z23, z01);
    // Edge c out of corner c, the next corner minus this one: u is edge 0;
    // v, the last corner minus the first, is edge 3 turned round, of the
    // same square. The edge in is edge c - 1, the same difference.
    const __m256d ex = _mm256_sub_pd(_mm256_unpacklo_pd(xy13, xy20), x);
    const __m256d ey = _mm256_sub_pd(_mm256_unpackhi_pd(xy13, xy20), y);
    const __m256d ez = _mm256_sub_pd(_mm256_set_m128d(z30, z12), z);
    const __m256d ix = _mm256_sub_pd(x, _mm256_unpacklo_pd(xy31, xy02));
    const __m256d iy = _mm256_sub_pd(y, _mm256_unpackhi_pd(xy31, xy02));
    const __m256d iz = _mm256_sub_pd(z, _mm256_set_m128d(z12, z30));
    const __m256d ee = DotLanes(ex, ey, ez, ex, ey, ez);
    // The edge in crossed with the edge out. At corner 0 that is -v x u,
    // whose every product and difference is the one of u x v turned round:
    // the frame's k, exactly as the loop takes it.
    const __m256d cx = _mm256_sub_pd(_mm256_mul_pd(iy, ez), _mm256_mul_pd(iz, ey));
    const __m256d cy = _mm256_sub_pd(_mm256_mul_pd(iz, ex), _mm256_mul_pd(ix, ez));
    const __m256d cz = _mm256_sub_pd(_mm256_mul_pd(ix, ey), _mm256_mul_pd(iy, ex));
    // The turn on k; at corner 0 it is kk.
    const __m256d turn = DotLanes(cx, cy, cz, FirstLane(cx), FirstLane(cy), FirstLane(cz));
    const __m256d one = _mm256_set1_pd(1);
    // Corners 1 to 3: turn > 0 and turn turn >= 1e-6 ee_in ee_out kk, the
    // sign taken from turn's sign bit, for once the edge tests and corner
    // 0's pass the bound is at least 1e-58. Corner 0: kk 1 >= 1e-4 uu vv 1,
    // the products in the loop's order (uu is edge 0's square, vv edge 3's).
    const __m256d first = _mm256_permute4x64_pd(ee, _MM_SHUFFLE(2, 1, 0, 0));
    const __m256d second = _mm256_permute4x64_pd(ee, _MM_SHUFFLE(3, 2, 1, 3));
    const __m256d bound =
        _mm256_mul_pd(_mm256_mul_pd(_mm256_mul_pd(_mm256_setr_pd(1e-4, 1e-6, 1e-6, 1e-6), first), second),
                      _mm256_blend_pd(FirstLane(turn), one, 0b0001));
    const __m256d square = _mm256_mul_pd(turn, _mm256_blend_pd(turn, one, 0b0001));
    // Every edge square at least 1e-12 of the largest corner and edge
    // squares and of 1, which is the loop's lower limit and its test of the
    // smallest square; a NaN square fails the upper limit, so the order of
    // the maxima is free.
    const __m256d rr = DotLanes(x, y, z, x, y, z);
    __m256d big = _mm256_max_pd(_mm256_max_pd(rr, ee), one);
    big = _mm256_max_pd(big, _mm256_permute2f128_pd(big, big, 1));
    big = _mm256_max_pd(big, _mm256_permute_pd(big, 0b0101));
    // The failures, each a set sign bit; a NaN fails every test.
    const __m256d fail =
        _mm256_or_pd(_mm256_or_pd(_mm256_cmp_pd(ee, _mm256_set1_pd(1e60), _CMP_NLE_UQ),
                                  _mm256_cmp_pd(ee, _mm256_mul_pd(big, _mm256_set1_pd(1e-12)), _CMP_NGE_UQ)),
                     _mm256_or_pd(_mm256_cmp_pd(square, bound, _CMP_NGE_UQ), turn));
    return _mm256_testz_pd(fail, fail) != 0;
}

} // namespace
#endif

template <class S, class T>
bool Polygon2D<S, T>::IsOwnFrameOrientClearlyCcw(const S& store, const DynamicArray<int>& polpnt)
{
#if defined(__x86_64__)
    if constexpr (std::is_same_v<T, double>) {
        if (polpnt.Count() == 4 && kHasAvx2) {
            const auto& pnts = store.PntsArray();
            const int* idx = polpnt.m_array;
            // One check for the four reads: this runs for every quad a walk
            // fits.
            const unsigned count = unsigned(pnts.Count());
            ASRT(unsigned(idx[0])<count && unsigned(idx[1])<count && unsigned(idx[2])<count && unsigned(idx[3])<count);
            return IsFourCornersClearlyCcwAvx2(pnts.m_array[idx[0]].m_pos, pnts.m_array[idx[1]].m_pos,
                                               pnts.m_array[idx[2]].m_pos, pnts.m_array[idx[3]].m_pos);
        }
    }
#endif
    return IsOwnFrameOrientClearlyCcwPortable(store, polpnt);
}

template <class S, class T>
Polygon2D<S, T>::Polygon2D(const Polygon2D& src)
    : polpntpos2D(src.polpntpos2D), m_cs(src.m_cs), orientbool(src.orientbool), m_orient(src.m_orient),
      m_box(src.m_box), m_edgbox(src.m_edgbox), polpnt(nullptr)
{
}

template <class S, class T>
bool Polygon2D<S, T>::CalcOrientTurningSum(const DynamicArray<Vec2<T>>& pnts)
{
    const int n = pnts.Count();
    if (n < 3)
        return true;
    T sum = 0;
    for (int k = 1; k <= n; k++) {
        const Vec2<T>& a = pnts.Get(k - 1);
        const Vec2<T>& b = pnts.Get(k % n);
        const Vec2<T>& c = pnts.Get((k + 1) % n);
        const Vec2<T> u = UnitOrZero(b - a);
        const Vec2<T> v = UnitOrZero(c - b);
        const T z = Cross2(u, v);
        if (z == 0)
            continue;
        // u and v are unit or the turn is 0, so the cosine is their dot.
        const T angle = ClampedAcos(u.Dot(v));
        sum = z > 0 ? sum + angle : sum - angle;
    }
    return sum > 0;
}

namespace {

// The turning sum, when no corner is degenerate, is 2 pi times the winding
// number of the edge directions about the origin, and twice that number is
// the sum, over the corners where the direction passes from below the x axis
// to above it or back, of the sign of the turn: crossing on the +x side below
// to above turns left, on the -x side right, and the other way round. Where
// the sum could differ from that count the corner is degenerate:
// - an edge of 1e-10 or less (its square below a margin over 1e-20, so that
//   rounding of the square cannot hide one), a NaN, or an edge whose square
//   passes 1e300, where the products of two edges could overflow;
// - a turn back whose cross product is lost in rounding (relative 1e-9, far
//   above it);
// - a pass with a cross product of 0: only an underflow, its sign unknown.
constexpr double kMinEdgeSquare = 1.000001e-20;
constexpr double kMaxEdgeSquare = 1e300;
constexpr double kTurnBack = 1e-9;

template <class T>
inline void WindCorner(T ux, T uy, T vx, T vy, int& winding2, int& degenerate)
{
    const T z = ux * vy - uy * vx;
    const T d = ux * vx + uy * vy;
    const T q = vx * vx + vy * vy;
    const int pass = int(uy < 0) ^ int(vy < 0);
    degenerate |= int(!(q > T(kMinEdgeSquare))) | int(!(q < T(kMaxEdgeSquare))) |
                  int(!(std::fabs(z) + T(kTurnBack) * d > 0)) | (pass & int(z == 0));
    winding2 += ((pass & int(z > 0)) << 1) - pass;
}

// Twice the winding number over the corners; false when a corner is
// degenerate.
template <class T>
bool CountWinding(const Vec2<T>* p, int n, int& winding2)
{
    T bx = p[0].x;
    T by = p[0].y;
    T ux = bx - p[n - 1].x;
    T uy = by - p[n - 1].y;
    int degenerate = 0;
    winding2 = 0;
    for (int k = 1; k < n; k++) {
        const T cx = p[k].x;
        const T cy = p[k].y;
        const T vx = cx - bx;
        const T vy = cy - by;
        WindCorner(ux, uy, vx, vy, winding2, degenerate);
        ux = vx;
        uy = vy;
        bx = cx;
        by = cy;
    }
    WindCorner(ux, uy, p[0].x - bx, p[0].y - by, winding2, degenerate);
    return degenerate == 0;
}

#if defined(__x86_64__)

// The same count four corners at a time: the test runs on every projected
// polygon, at the cost of a signed area. A function-level target, chosen at
// run time, since the module is built for the baseline processor.
#define POLYGON2D_WIND_TARGET __attribute__((target("avx2,fma")))

// Per lane: minus the passes turning left and minus all passes (the masks
// subtracted), the least and the sum of the out-edge squares (a NaN or an
// overflow stays in the sum) and the least turn test value.
struct WindLanes {
    __m256i passes_left;
    __m256i passes;
    __m256d min_edge_square;
    __m256d sum_edge_square;
    __m256d min_turn;
};

// Four corners from their edges in and out, the corners in the lane order
// (0, 2, 1, 3) that the unpacking of x, y pairs gives; the order does not
// matter to sums and minima. e01 holds the in-edges of corners 0 and 1, e23
// of corners 2 and 3, f01 and f23 the out-edges, each as x, y pairs; valid
// is all ones for a corner that counts (in the same lane order).
POLYGON2D_WIND_TARGET inline void WindBlock(__m256d e01, __m256d e23, __m256d f01, __m256d f23, __m256d valid,
                                            WindLanes& w)
{
    const __m256d zero = _mm256_setzero_pd();
    const __m256d ux = _mm256_unpacklo_pd(e01, e23);
    const __m256d uy = _mm256_unpackhi_pd(e01, e23);
    const __m256d vx = _mm256_unpacklo_pd(f01, f23);
    const __m256d vy = _mm256_unpackhi_pd(f01, f23);
    const __m256d z = _mm256_fmsub_pd(ux, vy, _mm256_mul_pd(uy, vx));
    const __m256d d = _mm256_fmadd_pd(ux, vx, _mm256_mul_pd(uy, vy));
    const __m256d q = _mm256_fmadd_pd(vx, vx, _mm256_mul_pd(vy, vy));
    const __m256d pass = _mm256_and_pd(
        _mm256_xor_pd(_mm256_cmp_pd(uy, zero, _CMP_LT_OQ), _mm256_cmp_pd(vy, zero, _CMP_LT_OQ)), valid);
    const __m256d abs_z = _mm256_andnot_pd(_mm256_set1_pd(-0.0), z);
    // |z| + 1e-9 d must be above 0, and at a pass |z| too: d is taken as
    // min(d, 0) there. A NaN in z or d comes with one in the edge squares.
    const __m256d d_or_less =
        _mm256_min_pd(d, _mm256_andnot_pd(pass, _mm256_set1_pd(std::numeric_limits<double>::infinity())));
    w.min_turn = _mm256_min_pd(w.min_turn, _mm256_fmadd_pd(_mm256_set1_pd(kTurnBack), d_or_less, abs_z));
    w.min_edge_square = _mm256_min_pd(w.min_edge_square, q);
    w.sum_edge_square = _mm256_add_pd(w.sum_edge_square, q);
    const __m256d left = _mm256_and_pd(pass, _mm256_cmp_pd(z, zero, _CMP_GT_OQ));
    w.passes_left = _mm256_sub_epi64(w.passes_left, _mm256_castpd_si256(left));
    w.passes = _mm256_sub_epi64(w.passes, _mm256_castpd_si256(pass));
}

POLYGON2D_WIND_TARGET inline __m256d LoadPair(const Vec2<double>* p, int a, int b)
{
    return _mm256_set_m128d(_mm_loadu_pd(&p[b].x), _mm_loadu_pd(&p[a].x));
}

// Corners k .. k + 3 from the points k - 1 .. k + 4.
POLYGON2D_WIND_TARGET inline void WindRun(const Vec2<double>* p, int k, __m256d valid, WindLanes& w)
{
    const __m256d p01 = _mm256_loadu_pd(&p[k - 1].x);
    const __m256d p12 = _mm256_loadu_pd(&p[k].x);
    const __m256d p23 = _mm256_loadu_pd(&p[k + 1].x);
    const __m256d p34 = _mm256_loadu_pd(&p[k + 2].x);
    const __m256d p45 = _mm256_loadu_pd(&p[k + 3].x);
    WindBlock(_mm256_sub_pd(p12, p01), _mm256_sub_pd(p34, p23), _mm256_sub_pd(p23, p12), _mm256_sub_pd(p45, p34),
              valid, w);
}

// The lanes of corners 'from' .. 3 of a block (lane order 0, 2, 1, 3).
POLYGON2D_WIND_TARGET inline __m256d LanesFrom(int from)
{
    return _mm256_castsi256_pd(
        _mm256_set_epi64x(from <= 3 ? -1 : 0, from <= 1 ? -1 : 0, from <= 2 ? -1 : 0, from <= 0 ? -1 : 0));
}

POLYGON2D_WIND_TARGET bool CountWindingAvx2(const Vec2<double>* p, int n, int& winding2)
{
    static_assert(sizeof(Vec2<double>) == 2 * sizeof(double), "x, y pairs");
    const __m256d all = LanesFrom(0);
    const __m256d infinity = _mm256_set1_pd(std::numeric_limits<double>::infinity());
    WindLanes w{_mm256_setzero_si256(), _mm256_setzero_si256(), infinity, _mm256_setzero_pd(), infinity};
    if (n >= 8) {
        // Corners 1 .. n - 4 in blocks, the last one reaching back over
        // corners already counted; then n - 3 .. n - 1 and 0.
        int k = 1;
        __m256d p01 = _mm256_loadu_pd(&p[0].x);  // points k - 1, k
        for (; k <= n - 7; k += 4) {
            const __m256d p12 = _mm256_loadu_pd(&p[k].x);
            const __m256d p23 = _mm256_loadu_pd(&p[k + 1].x);
            const __m256d p34 = _mm256_loadu_pd(&p[k + 2].x);
            const __m256d p45 = _mm256_loadu_pd(&p[k + 3].x);
            WindBlock(_mm256_sub_pd(p12, p01), _mm256_sub_pd(p34, p23), _mm256_sub_pd(p23, p12),
                      _mm256_sub_pd(p45, p34), all, w);
            p01 = p45;
        }
        if (k <= n - 4)
            WindRun(p, n - 7, LanesFrom(k - (n - 7)), w);
        const __m256d pm01 = _mm256_loadu_pd(&p[n - 4].x);
        const __m256d pm23 = _mm256_loadu_pd(&p[n - 2].x);  // also the next of corners n - 3, n - 2
        const __m256d pc01 = _mm256_loadu_pd(&p[n - 3].x);
        const __m256d pc23 = LoadPair(p, n - 1, 0);
        const __m256d pn23 = _mm256_loadu_pd(&p[0].x);
        WindBlock(_mm256_sub_pd(pc01, pm01), _mm256_sub_pd(pc23, pm23), _mm256_sub_pd(pm23, pc01),
                  _mm256_sub_pd(pn23, pc23), all, w);
    } else {
        // Corners 1 .. n, corner n being corner 0, with the indices wrapped;
        // lanes past it repeat corner 0 and do not count.
        for (int k = 1; k <= n; k += 4) {
            int c[4], prev[4], next[4];
            for (int j = 0; j < 4; j++) {
                c[j] = k + j <= n ? (k + j) % n : 0;
                prev[j] = c[j] == 0 ? n - 1 : c[j] - 1;
                next[j] = c[j] == n - 1 ? 0 : c[j] + 1;
            }
            const __m256d pm01 = LoadPair(p, prev[0], prev[1]);
            const __m256d pm23 = LoadPair(p, prev[2], prev[3]);
            const __m256d pc01 = LoadPair(p, c[0], c[1]);
            const __m256d pc23 = LoadPair(p, c[2], c[3]);
            const __m256d pn01 = LoadPair(p, next[0], next[1]);
            const __m256d pn23 = LoadPair(p, next[2], next[3]);
            const int last = n - k;  // corners 0 .. last of the block count
            const __m256d valid = _mm256_andnot_pd(LanesFrom(last + 1), all);
            WindBlock(_mm256_sub_pd(pc01, pm01), _mm256_sub_pd(pc23, pm23), _mm256_sub_pd(pn01, pc01),
                      _mm256_sub_pd(pn23, pc23), valid, w);
        }
    }
    const __m256d ok = _mm256_and_pd(
        _mm256_and_pd(_mm256_cmp_pd(w.min_edge_square, _mm256_set1_pd(kMinEdgeSquare), _CMP_GT_OQ),
                      _mm256_cmp_pd(w.sum_edge_square, _mm256_set1_pd(kMaxEdgeSquare), _CMP_LT_OQ)),
        _mm256_cmp_pd(w.min_turn, _mm256_setzero_pd(), _CMP_GT_OQ));
    const __m256i lanes = _mm256_sub_epi64(_mm256_slli_epi64(w.passes_left, 1), w.passes);
    __m128i sum = _mm_add_epi64(_mm256_castsi256_si128(lanes), _mm256_extracti128_si256(lanes, 1));
    sum = _mm_add_epi64(sum, _mm_unpackhi_epi64(sum, sum));
    winding2 = int(_mm_cvtsi128_si64(sum));
    return _mm256_movemask_pd(ok) == 0xF;
}

#endif

} // namespace

template <class S, class T>
bool Polygon2D<S, T>::CalcOrientPortable(const DynamicArray<Vec2<T>>& pnts)
{
    const int n = pnts.Count();
    if (n < 3)
        return true;
    int winding2 = 0;
    if (!CountWinding(pnts.m_array, n, winding2) || winding2 == 0)
        return CalcOrientTurningSum(pnts);
    return winding2 > 0;
}

// The turning sum, when no corner is degenerate, is 2 pi times the winding
// number, counted exactly here; where a corner is, or the number is 0, the sum
// itself decides.
template <class S, class T>
bool Polygon2D<S, T>::CalcOrient(const DynamicArray<Vec2<T>>& pnts)
{
#if defined(__x86_64__)
    if constexpr (std::is_same_v<T, double>) {
        static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
        const int n = pnts.Count();
        if (avx2 && n >= 3) {
            int winding2 = 0;
            if (!CountWindingAvx2(pnts.m_array, n, winding2) || winding2 == 0)
                return CalcOrientTurningSum(pnts);
            return winding2 > 0;
        }
    }
#endif
    return CalcOrientPortable(pnts);
}

template <class S, class T>
T Polygon2D<S, T>::CornerAngle(int k) const
{
    const int n = polpntpos2D.Count();
    const Vec2<T>& p = polpntpos2D.Get((k + n - 1) % n);
    const Vec2<T>& q = polpntpos2D.Get(k);
    const Vec2<T>& r = polpntpos2D.Get((k + 1) % n);
    const Vec2<T> e = p - q;
    const Vec2<T> f = r - q;
    const T ef = e.Length() * f.Length();
    // A zero side has no angle; -1 is no angle a corner can have, reflex or not.
    if (ef == 0)
        return T(-1);
    const T angle = ClampedAcos(e.Dot(f) / ef);
    const bool turns_left = Cross2(q - p, r - q) > 0;
    if (turns_left == Orient())
        return angle;
    return T(2 * 3.14159265358979323846) - angle;
}

namespace {

const Polygon2D<Points<double>, double>& Ring(const Polygon2DHoles& h, int ih)
{
    if (ih == 0)
        return *h.m_outer;
    return h.m_holes->Get(ih - 1);
}

} // namespace

template <class S, class T>
int Polygon2D<S, T>::PolPnt(const Polygon2DHoles& h, int ih, int k)
{
    const DynamicArray<int>* polpnt = Ring(h, ih).polpnt;
    ASRT(polpnt!=__null);
    return polpnt->Get(k);
}

template <class S, class T>
int& Polygon2D<S, T>::PolPntM(Polygon2DHoles& h, int ih, int k)
{
    DynamicArray<int>* polpnt = (ih == 0 ? *h.m_outer : h.m_holes->GetM(ih - 1)).polpnt;
    ASRT(polpnt!=__null);
    return polpnt->GetM(k);
}

template <class S, class T>
const Vec2<T>& Polygon2D<S, T>::PntP(const Polygon2DHoles& h, int ih, int k)
{
    return Ring(h, ih).polpntpos2D.Get(k);
}

namespace {

// The ear P, V, N and what tells whether another corner W of the ring lies in
// it. W with the point of P or N never does; W with the point of V does when
// an edge of W points into the ear (TwinEdgeBlocks, for each neighbour X of
// W); any other W when its point lies in the triangle.
template <class T>
struct Ear {
    Ear(const Vec2<T>& pp_, const Vec2<T>& vp_, const Vec2<T>& np_, int p_, int v_, int n_, bool orient_)
        : pp(pp_), vp(vp_), np(np_), toP(pp_ - vp_), toN(np_ - vp_), p(p_), v(v_), n(n_), orient(orient_)
    {
        const T tol = T(1e-10);
        minx = std::fmin(pp.x, std::fmin(vp.x, np.x)) - tol;
        maxx = std::fmax(pp.x, std::fmax(vp.x, np.x)) + tol;
        miny = std::fmin(pp.y, std::fmin(vp.y, np.y)) - tol;
        maxy = std::fmax(pp.y, std::fmax(vp.y, np.y)) + tol;
    }

    bool TwinEdgeBlocks(const Vec2<T>& wp, int x, const Vec2<T>& xp) const
    {
        if (x == p || x == n)
            return false;
        const Vec2<T> d = xp - wp;
        const T a = Cross2(toP, d);
        const T b = Cross2(d, toN);
        return orient ? (a < 0 && b < 0) : (a > 0 && b > 0);
    }

    [[gnu::always_inline]] bool Contains(const Vec2<T>& wp) const
    {
        if (wp.x < minx || wp.x > maxx || wp.y < miny || wp.y > maxy)
            return false;
        return orient ? IsPntInTriangle2D(wp, pp, vp, np) : IsPntInTriangle2DRev(wp, pp, vp, np);
    }

    Vec2<T> pp, vp, np, toP, toN;
    T minx, maxx, miny, maxy;
    int p, v, n;
    bool orient;
};

} // namespace

template <class S, class T>
bool Polygon2D<S, T>::IsEarBlocked(const BStack<int>* V, const Polygon2D& pol, DynamicArray<int>* list, bool orient)
{
    const BStack<int>* P = V->prev;
    const BStack<int>* N = V->next;
    if (N->next == P)
        return list != nullptr && list->Count() > 0;
    const auto& pts = pol.polpntpos2D;
    const Ear<T> ear(pts.Get(P->position), pts.Get(V->position), pts.Get(N->position), P->value, V->value, N->value,
                     orient);
    for (const BStack<int>* W = N->next; W != P; W = W->next) {
        const int w = W->value;
        if (w == ear.p || w == ear.n)
            continue;
        const Vec2<T>& wp = pts.Get(W->position);
        if (w == ear.v) {
            for (const BStack<int>* X : {W->next, W->prev})
                if (ear.TwinEdgeBlocks(wp, X->value, pts.Get(X->position)))
                    return true;
            continue;
        }
        if (!ear.Contains(wp))
            continue;
        if (list == nullptr)
            return true;
        bool there = false;
        for (int i = 0; i < list->Count() && !there; i++)
            there = list->Get(i) == w;
        if (!there)
            list->AddItemToArray(w, 4);
    }
    return list != nullptr && list->Count() > 0;
}

// Named, not anonymous: the clipping loop's lambdas capture these types, and
// a lambda of a template with external linkage may not hold a type of no
// linkage.
namespace polygon2d_ring {

// The ring of corners Triangulate clips, as arrays over the corner positions:
// the neighbours both ways, the point of each corner, and the corners still in
// the ring packed in no particular order (with each one's slot), so that the
// ear test runs over plain arrays. Up to kOnStack corners need no allocation.
class CornerRing {
public:
    CornerRing(const int* list, int count)
    {
        int* buf = m_stack;
        if (count > kOnStack) {
            m_heap.reset(new int[std::size_t(5) * std::size_t(count)]);
            buf = m_heap.get();
        }
        next = buf;
        prev = buf + count;
        value = buf + 2 * count;
        live = buf + 3 * count;
        slot = buf + 4 * count;
        for (int k = 0; k < count; k++) {
            next[k] = k + 1 < count ? k + 1 : 0;
            prev[k] = k > 0 ? k - 1 : count - 1;
            value[k] = list[k];
            live[k] = k;
            slot[k] = k;
        }
        live_count = count;
    }

    void Remove(int k)
    {
        next[prev[k]] = next[k];
        prev[next[k]] = prev[k];
        const int last = live[--live_count];
        live[slot[k]] = last;
        slot[last] = slot[k];
    }

    int* next;
    int* prev;
    int* value;
    int* live;
    int* slot;
    int live_count;

private:
    static constexpr int kOnStack = 128;
    int m_stack[5 * kOnStack];
    std::unique_ptr<int[]> m_heap;
};

// Whether corner W of the ring blocks the ear: IsEarBlocked's test of one
// corner. Each corner decides alone, so the order in which they are visited
// does not change the answer. Inlined, as a small ring's scan runs it on
// every corner at every ear.
template <class T>
[[gnu::always_inline]] inline bool RingCornerBlocks(const CornerRing& r, const Vec2<T>* pts, const Ear<T>& ear, int P, int V, int N, int W)
{
    if (W == P || W == V || W == N)
        return false;
    const int w = r.value[W];
    if (w == ear.p || w == ear.n)
        return false;
    const Vec2<T>& wp = pts[W];
    if (w == ear.v) {
        const int X = r.next[W];
        const int Y = r.prev[W];
        return ear.TwinEdgeBlocks(wp, r.value[X], pts[X]) || ear.TwinEdgeBlocks(wp, r.value[Y], pts[Y]);
    }
    return ear.Contains(wp);
}

// A tree of boxes over the corners of a large ring, so that an ear's test
// visits the corners near the ear rather than all of them: a subtree is
// passed over when none of its corners is still in the ring (its box is
// empty), when its box misses the ear's box, or when it lies clearly beyond
// one of the ear's edges (by more than the triangle test's 1e-10 and what
// rounding can move). Corners at the point of the ear's tip are tested apart,
// through their twins (the corners naming the same point), as their test is
// not the triangle's. The answer is the scan's.
//
// The corners run along Hilbert's curve through a grid over them; eight in a
// row make a leaf, four leaves or nodes in a row a node. Each node holds the
// boxes of its four children side by side and tests them together without
// branches: the long thin ears of a star-shaped ring cross many nodes, and a
// test per node taken apart spent its time in mispredicted branches and
// scattered reads. The leaves keep their corners' points in their own order,
// so that a leaf's corners outside the ear's box are passed over without
// reading the ring.
template <class T>
class CornerTree {
public:
    // More than kLeaf corners.
    CornerTree(const CornerRing& r, const Vec2<T>* pts, int count)
        : m_pts(pts), m_order(std::size_t(count)), m_at(std::size_t(count)), m_leaf_of(std::size_t(count)),
          m_twin(std::size_t(count)), m_dead(std::size_t(count), 0),
          m_x(std::size_t(count) + 4, std::numeric_limits<T>::infinity()),
          m_y(std::size_t(count) + 4, std::numeric_limits<T>::infinity())
    {
        for (int k = 0; k < count; k++)
            m_size = std::max(m_size, std::max(std::fabs(pts[k].x), std::fabs(pts[k].y)));
        OrderAlongCurve(count);
        for (int i = 0; i < count; i++) {
            const int k = m_order[std::size_t(i)];
            m_at[std::size_t(k)] = i;
            m_x[std::size_t(i)] = pts[k].x;
            m_y[std::size_t(i)] = pts[k].y;
        }
        BuildUp(count);
        // Each corner's next twin round a cycle of the corners naming its
        // point (itself when alone), in the order of the corners: through a
        // table of the points when their indices span little more than the
        // corners, else by sorting.
        int lo = r.value[0], hi = r.value[0];
        for (int k = 1; k < count; k++) {
            lo = std::min(lo, r.value[k]);
            hi = std::max(hi, r.value[k]);
        }
        if (std::int64_t(hi) - lo < 4 * std::int64_t(count)) {
            std::vector<int> first(std::size_t(hi - lo) + 1, -1), last(first.size());
            for (int k = 0; k < count; k++) {
                const std::size_t v = std::size_t(r.value[k] - lo);
                if (first[v] < 0)
                    first[v] = k;
                else
                    m_twin[std::size_t(last[v])] = k;
                last[v] = k;
            }
            for (int k = 0; k < count; k++) {
                const std::size_t v = std::size_t(r.value[k] - lo);
                if (last[v] == k)
                    m_twin[std::size_t(k)] = first[v];
            }
            return;
        }
        std::vector<int> by_value(m_order);
        std::sort(by_value.begin(), by_value.end(), [&](int a, int b) {
            return r.value[a] != r.value[b] ? r.value[a] < r.value[b] : a < b;
        });
        for (std::size_t i = 0; i < by_value.size();) {
            std::size_t j = i + 1;
            while (j < by_value.size() && r.value[by_value[j]] == r.value[by_value[i]])
                j++;
            for (std::size_t k = i; k < j; k++)
                m_twin[std::size_t(by_value[k])] = by_value[k + 1 < j ? k + 1 : i];
            i = j;
        }
    }

    // Whether the coordinates allow the tree: every one finite.
    static bool Fits(const Vec2<T>* pts, int count)
    {
        for (int k = 0; k < count; k++)
            if (!std::isfinite(pts[k].x) || !std::isfinite(pts[k].y))
                return false;
        return true;
    }

    // The corner leaves the ring: the boxes on its way to the root shrink to
    // the corners left in them, so that the clipped area is passed over; a
    // box that stays as it was leaves the ones above it too.
    void Remove(int k)
    {
        m_dead[std::size_t(k)] = 1;
        const std::size_t at = std::size_t(m_at[std::size_t(k)]);
        // Outside every ear's box.
        m_x[at] = std::numeric_limits<T>::infinity();
        const Leaf& leaf = m_leaves[std::size_t(m_leaf_of[std::size_t(k)])];
        // The leaf's live points from its copies: a removed one's x is
        // infinite, every other finite.
        Box box;
        for (int i = leaf.lo; i < leaf.hi; i++)
            if (m_x[std::size_t(i)] < std::numeric_limits<T>::infinity())
                box.Add(m_x[std::size_t(i)], m_x[std::size_t(i)], m_y[std::size_t(i)], m_y[std::size_t(i)]);
        int n = leaf.parent;
        int slot = leaf.slot;
        while (n >= 0) {
            Node& node = m_nodes[std::size_t(n)];
            if (node.minx[slot] == box.minx && node.maxx[slot] == box.maxx && node.miny[slot] == box.miny &&
                node.maxy[slot] == box.maxy)
                return;
            node.minx[slot] = box.minx;
            node.maxx[slot] = box.maxx;
            node.miny[slot] = box.miny;
            node.maxy[slot] = box.maxy;
            box = Box();
            for (int c = 0; c < 4; c++)
                box.Add(node.minx[c], node.maxx[c], node.miny[c], node.maxy[c]);
            slot = node.slot;
            n = node.parent;
        }
    }

    bool IsEarBlocked(const CornerRing& r, int P, int V, int N, bool orient) const
    {
        if (r.next[N] == P)
            return false;
        const Vec2<T>* pts = m_pts;
        const Ear<T> ear(pts[P], pts[V], pts[N], r.value[P], r.value[V], r.value[N], orient);
        for (int W = m_twin[std::size_t(V)]; W != V; W = m_twin[std::size_t(W)])
            if (!IsDead(W) && RingCornerBlocks(r, pts, ear, P, V, N, W))
                return true;
        // The edges P-V, V-N, N-P, each with the side beyond it; an edge of
        // no length passes nothing over.
        const Vec2<T> e0[3] = {ear.pp, ear.vp, ear.np};
        const Vec2<T> e1[3] = {ear.vp, ear.np, ear.pp};
        T size = m_size;
        for (int e = 0; e < 3; e++)
            size = std::max(size, std::max(std::fabs(e0[e].x), std::fabs(e0[e].y)));
        const T eps = std::numeric_limits<T>::epsilon();
        EdgeBound bounds[3];
        for (int e = 0; e < 3; e++) {
            // d turned so that beyond is where cross(d, x - e0) is positive.
            const Vec2<T> d = (e1[e] - e0[e]) * (orient ? T(-1) : T(1));
            const T len = d.Length();
            if (len > 0)
                bounds[e] = EdgeBound{d, e0[e], len * (T(2e-10) + T(256) * eps * size)};
            else
                bounds[e] = EdgeBound{Vec2<T>(0, 0), e0[e], std::numeric_limits<T>::infinity()};
        }
        // The shortest edge last: the tests four at a time leave it to the
        // ear's box, which next to a long thin ear's two long edges does
        // most of its work, for fewer steps a node.
        int shortest = 0;
        for (int e = 1; e < 3; e++)
            if (bounds[e].d.Dot(bounds[e].d) < bounds[shortest].d.Dot(bounds[shortest].d))
                shortest = e;
        std::swap(bounds[shortest], bounds[2]);
#if defined(__x86_64__)
        if constexpr (std::is_same_v<T, double>)
            if (kHasAvx2)
                return WalkAvx2(r, P, V, N, ear, bounds);
#endif
        return Walk(PortableTests{this, ear.minx, ear.maxx, ear.miny, ear.maxy, bounds}, r, P, V, N, ear);
    }

private:
    static constexpr int kLeaf = 8;

    struct Box {
        T minx = std::numeric_limits<T>::infinity();
        T maxx = -std::numeric_limits<T>::infinity();
        T miny = std::numeric_limits<T>::infinity();
        T maxy = -std::numeric_limits<T>::infinity();
        void Add(const Vec2<T>& p) { Add(p.x, p.x, p.y, p.y); }
        void Add(T x0, T x1, T y0, T y1)
        {
            minx = std::min(minx, x0);
            maxx = std::max(maxx, x1);
            miny = std::min(miny, y0);
            maxy = std::max(maxy, y1);
        }
    };

    // Four children's boxes (empty, the least above the greatest, once
    // none of a child's corners is left), each child a node or the leaf ~c.
    struct Node {
        T minx[4], maxx[4], miny[4], maxy[4];
        int child[4];
        int parent, slot;
    };
    struct Leaf {
        int lo, hi;  // in m_order
        int parent, slot;
    };

    // An edge of an ear as the pruning reads it: points x beyond it by more
    // than margin have cross(d, x - e0) above margin.
    struct EdgeBound {
        Vec2<T> d, e0;
        T margin;
    };

    // The walk down to the corners near the ear, with the tests of a node's
    // children and of a leaf's points as bits, one way or another.
    template <class Tests>
    [[gnu::always_inline]] inline bool Walk(const Tests& tests, const CornerRing& r, int P, int V, int N,
                                            const Ear<T>& ear) const
    {
        int stack[128];
        int top = 0;
        stack[top++] = m_root;
        while (top > 0) {
            const Node& node = m_nodes[std::size_t(stack[--top])];
            for (unsigned keep = tests.Children(node); keep != 0; keep &= keep - 1) {
                const int child = node.child[__builtin_ctz(keep)];
                if (child >= 0) {
                    stack[top++] = child;
                    continue;
                }
                const Leaf& leaf = m_leaves[std::size_t(~child)];
                for (unsigned in = tests.Points(leaf.lo, leaf.hi); in != 0; in &= in - 1) {
                    const int W = m_order[std::size_t(leaf.lo + __builtin_ctz(in))];
                    if (IsDead(W) || r.value[W] == ear.v)
                        continue;
                    if (RingCornerBlocks(r, m_pts, ear, P, V, N, W))
                        return true;
                }
            }
        }
        return false;
    }

    // A child is passed over when its box misses the ear's box, or when
    // every point of it lies beyond one edge by more than 1e-10 and the
    // rounding of that test (the margin grows with the largest coordinate),
    // so that the triangle test finds each of them outside. The cross
    // product is linear over the box: its least value is at the corner the
    // edge's direction picks. An empty box misses. A leaf's point is a box of
    // its own.
    struct PortableTests {
        const CornerTree* tree;
        T ear_minx, ear_maxx, ear_miny, ear_maxy;  // the ear's box
        const EdgeBound* bounds;

        int Misses(T minx, T maxx, T miny, T maxy) const
        {
            int miss = int(maxx < ear_minx) | int(minx > ear_maxx) | int(maxy < ear_miny) | int(miny > ear_maxy);
            for (int e = 0; e < 3; e++) {
                const EdgeBound& b = bounds[e];
                const T x = b.d.y > 0 ? maxx : minx;
                const T y = b.d.x > 0 ? miny : maxy;
                miss |= int(b.d.x * (y - b.e0.y) - b.d.y * (x - b.e0.x) > b.margin);
            }
            return miss;
        }
        unsigned Children(const Node& node) const
        {
            unsigned keep = 0;
            for (int c = 0; c < 4; c++)
                keep |= unsigned(Misses(node.minx[c], node.maxx[c], node.miny[c], node.maxy[c]) == 0) << c;
            return keep;
        }
        unsigned Points(int lo, int hi) const
        {
            unsigned in = 0;
            for (int i = lo; i < hi; i++) {
                const T x = tree->m_x[std::size_t(i)];
                const T y = tree->m_y[std::size_t(i)];
                in |= unsigned(Misses(x, x, y, y) == 0) << (i - lo);
            }
            return in;
        }
    };

#if defined(__x86_64__)
    // The same tests four at a time, each product and difference as the
    // portable ones take them, of the two longer edges.
    struct Avx2Tests {
        __m256d minx, maxx, miny, maxy;
        __m256d dx[2], dy[2], ex[2], ey[2], margin[2];
        bool dy_up[2], dx_up[2];
        const CornerTree* tree;

        __attribute__((target("avx2"))) inline __m256d Misses(__m256d x0, __m256d x1, __m256d y0,
                                                                __m256d y1) const
        {
            __m256d miss = _mm256_or_pd(
                _mm256_or_pd(_mm256_cmp_pd(x1, minx, _CMP_LT_OQ), _mm256_cmp_pd(x0, maxx, _CMP_GT_OQ)),
                _mm256_or_pd(_mm256_cmp_pd(y1, miny, _CMP_LT_OQ), _mm256_cmp_pd(y0, maxy, _CMP_GT_OQ)));
            for (int e = 0; e < 2; e++) {
                const __m256d x = dy_up[e] ? x1 : x0;
                const __m256d y = dx_up[e] ? y0 : y1;
                const __m256d cross = _mm256_sub_pd(_mm256_mul_pd(dx[e], _mm256_sub_pd(y, ey[e])),
                                                    _mm256_mul_pd(dy[e], _mm256_sub_pd(x, ex[e])));
                miss = _mm256_or_pd(miss, _mm256_cmp_pd(cross, margin[e], _CMP_GT_OQ));
            }
            return miss;
        }
        __attribute__((target("avx2"))) inline unsigned Children(const Node& node) const
        {
            return unsigned(~_mm256_movemask_pd(Misses(_mm256_loadu_pd(node.minx), _mm256_loadu_pd(node.maxx),
                                                       _mm256_loadu_pd(node.miny), _mm256_loadu_pd(node.maxy)))) &
                   15u;
        }
        // The copies run four past the last point, none of them inside.
        __attribute__((target("avx2"))) inline unsigned Points(int lo, int hi) const
        {
            unsigned in = 0;
            for (int i = lo; i < hi; i += 4) {
                const __m256d x = _mm256_loadu_pd(&tree->m_x[std::size_t(i)]);
                const __m256d y = _mm256_loadu_pd(&tree->m_y[std::size_t(i)]);
                in |= (unsigned(~_mm256_movemask_pd(Misses(x, x, y, y))) & 15u) << (i - lo);
            }
            return in & ((1u << (hi - lo)) - 1u);
        }
    };

    __attribute__((target("avx2"))) bool WalkAvx2(const CornerRing& r, int P, int V, int N, const Ear<T>& ear,
                                                  const EdgeBound* bounds) const
    {
        Avx2Tests tests;
        tests.minx = _mm256_set1_pd(ear.minx);
        tests.maxx = _mm256_set1_pd(ear.maxx);
        tests.miny = _mm256_set1_pd(ear.miny);
        tests.maxy = _mm256_set1_pd(ear.maxy);
        for (int e = 0; e < 2; e++) {
            tests.dx[e] = _mm256_set1_pd(bounds[e].d.x);
            tests.dy[e] = _mm256_set1_pd(bounds[e].d.y);
            tests.ex[e] = _mm256_set1_pd(bounds[e].e0.x);
            tests.ey[e] = _mm256_set1_pd(bounds[e].e0.y);
            tests.margin[e] = _mm256_set1_pd(bounds[e].margin);
            tests.dy_up[e] = bounds[e].d.y > 0;
            tests.dx_up[e] = bounds[e].d.x > 0;
        }
        tests.tree = this;
        return Walk(tests, r, P, V, N, ear);
    }
#endif

    bool IsDead(int k) const { return m_dead[std::size_t(k)] != 0; }

    // Hilbert's curve through the cell (x, y) of a grid of 2^bits by 2^bits,
    // two bits a level from the top, without branches: neighbours along it
    // are neighbours in the plane, so that runs of it have small boxes.
    static std::uint32_t CurvePos(std::uint32_t x, std::uint32_t y, int bits)
    {
        const std::uint32_t all = (1u << bits) - 1u;
        std::uint32_t d = 0;
        for (int i = bits - 1; i >= 0; i--) {
            const std::uint32_t rx = (x >> i) & 1u;
            const std::uint32_t ry = (y >> i) & 1u;
            d = (d << 2) | ((3u * rx) ^ ry);
            const std::uint32_t flip = (0u - (rx & (ry ^ 1u))) & all;
            x ^= flip;
            y ^= flip;
            const std::uint32_t swap = (x ^ y) & (0u - (ry ^ 1u));
            x ^= swap;
            y ^= swap;
        }
        return d;
    }

    // The corners in the order of the curve through a grid over their box of
    // some cells a corner, sorted by passes over 11 bits of the position.
    void OrderAlongCurve(int count)
    {
        Box box;
        for (int k = 0; k < count; k++)
            box.Add(m_pts[k]);
        int bits = 4;
        while (bits < 15 && (std::int64_t(1) << (2 * bits)) < 16 * std::int64_t(count))
            bits++;
        const T extent = std::max(box.maxx - box.minx, box.maxy - box.miny);
        const T cells = T((1u << bits) - 1u);
        const T scale = extent > 0 ? cells / extent : T(0);
        std::vector<std::uint64_t> keyed(static_cast<std::size_t>(count));
        std::vector<std::uint64_t> other(static_cast<std::size_t>(count));
        const auto cell = [&](T v, T lo) {
            const T c = (v - lo) * scale;
            return std::uint32_t(c < 0 ? T(0) : (c > cells ? cells : c));
        };
        for (int k = 0; k < count; k++)
            keyed[std::size_t(k)] =
                (std::uint64_t(CurvePos(cell(m_pts[k].x, box.minx), cell(m_pts[k].y, box.miny), bits)) << 32) |
                std::uint64_t(k);
        std::vector<int> start(2049);
        for (int shift = 32; shift < 32 + 2 * bits; shift += 11) {
            std::fill(start.begin(), start.end(), 0);
            for (const std::uint64_t v : keyed)
                start[std::size_t((v >> shift) & 0x7FFu) + 1]++;
            for (std::size_t i = 1; i < start.size(); i++)
                start[i] += start[i - 1];
            for (const std::uint64_t v : keyed)
                other[std::size_t(start[std::size_t((v >> shift) & 0x7FFu)]++)] = v;
            keyed.swap(other);
        }
        for (int i = 0; i < count; i++)
            m_order[std::size_t(i)] = int(keyed[std::size_t(i)] & 0xFFFFFFFFu);
    }

    // Leaves of kLeaf corners in a row along the curve, then nodes of four
    // in a row, up to the root; a last node of fewer children holds empty
    // boxes, which every test passes over.
    void BuildUp(int count)
    {
        std::vector<int> ids;
        std::vector<Box> boxes;
        for (int lo = 0; lo < count; lo += kLeaf) {
            const int hi = std::min(count, lo + kLeaf);
            Box box;
            for (int i = lo; i < hi; i++) {
                m_leaf_of[std::size_t(m_order[std::size_t(i)])] = int(m_leaves.size());
                box.Add(m_x[std::size_t(i)], m_x[std::size_t(i)], m_y[std::size_t(i)], m_y[std::size_t(i)]);
            }
            ids.push_back(~int(m_leaves.size()));
            boxes.push_back(box);
            m_leaves.push_back(Leaf{lo, hi, -1, 0});
        }
        do {
            std::vector<int> up_ids;
            std::vector<Box> up_boxes;
            for (std::size_t i = 0; i < ids.size(); i += 4) {
                const int at = int(m_nodes.size());
                Node node{};
                node.parent = -1;
                Box box;
                for (int c = 0; c < 4; c++) {
                    const Box part = i + std::size_t(c) < ids.size() ? boxes[i + std::size_t(c)] : Box();
                    node.child[c] = i + std::size_t(c) < ids.size() ? ids[i + std::size_t(c)] : ~0;
                    node.minx[c] = part.minx;
                    node.maxx[c] = part.maxx;
                    node.miny[c] = part.miny;
                    node.maxy[c] = part.maxy;
                    box.Add(part.minx, part.maxx, part.miny, part.maxy);
                    if (i + std::size_t(c) >= ids.size())
                        continue;
                    const int child = ids[i + std::size_t(c)];
                    if (child >= 0) {
                        m_nodes[std::size_t(child)].parent = at;
                        m_nodes[std::size_t(child)].slot = c;
                    } else {
                        m_leaves[std::size_t(~child)].parent = at;
                        m_leaves[std::size_t(~child)].slot = c;
                    }
                }
                m_nodes.push_back(node);
                up_ids.push_back(at);
                up_boxes.push_back(box);
            }
            ids.swap(up_ids);
            boxes.swap(up_boxes);
        } while (ids.size() > 1);
        m_root = ids[0];
    }

    const Vec2<T>* m_pts;
    T m_size = 0;  // the largest coordinate's size
    int m_root = 0;
    std::vector<int> m_order;
    std::vector<int> m_at;  // each corner's place in m_order
    std::vector<int> m_leaf_of;
    std::vector<int> m_twin;
    std::vector<unsigned char> m_dead;
    std::vector<T> m_x, m_y;  // the points in m_order, then four outside every box

    std::vector<Node> m_nodes;
    std::vector<Leaf> m_leaves;
};

// IsEarBlocked without a list over the ring, each corner in turn.
template <class T>
bool IsRingEarBlocked(const CornerRing& r, const Vec2<T>* pts, int P, int V, int N, bool orient)
{
    if (r.next[N] == P)
        return false;
    const Ear<T> ear(pts[P], pts[V], pts[N], r.value[P], r.value[V], r.value[N], orient);
    for (int i = 0; i < r.live_count; i++)
        if (RingCornerBlocks(r, pts, ear, P, V, N, r.live[i]))
            return true;
    return false;
}

// Whether the inner angle at a corner, acos(c) clamped, is 0 or above
// maxangle; the arc cosine only where c is near enough to 1 or -1 for either.
template <class T>
inline bool AngleIsZero(T c)
{
    return c > T(0.999999) && ClampedAcos(c) == 0;
}
template <class T>
inline bool AngleAbove(T c, T maxangle)
{
    return c < T(-0.99999) && ClampedAcos(c) > maxangle;
}

// A corner stored twice in a row (the same point, or positions within
// 1e-10) is one corner: the clipping cannot cut an ear at a corner with no
// turn and would stop with a remainder.
template <class T>
bool IsRepeatedCorner(int a, int b, const Vec2<T>& pa, const Vec2<T>& pb)
{
    return a == b || (pa - pb).Length() <= T(1e-10);
}

// The corners without their consecutive repeats, the first of each run kept
// (and the first corner kept over repeats of it at the end): their points,
// positions and corner positions in the polygon. False when there is none
// to drop.
template <class T>
bool DropRepeatedCorners(const int* list, const Vec2<T>* pts, int count, std::vector<int>& values,
                         std::vector<Vec2<T>>& kept_pts, std::vector<int>& map)
{
    bool any = false;
    for (int k = 1; k < count && !any; k++)
        any = IsRepeatedCorner(list[k - 1], list[k], pts[k - 1], pts[k]);
    if (!any && !IsRepeatedCorner(list[count - 1], list[0], pts[count - 1], pts[0]))
        return false;
    for (int k = 0; k < count; k++) {
        if (!map.empty() && IsRepeatedCorner(values.back(), list[k], kept_pts.back(), pts[k]))
            continue;
        values.push_back(list[k]);
        kept_pts.push_back(pts[k]);
        map.push_back(k);
    }
    while (map.size() > 1 && IsRepeatedCorner(values.back(), values.front(), kept_pts.back(), kept_pts.front())) {
        values.pop_back();
        kept_pts.pop_back();
        map.pop_back();
    }
    return true;
}

// Whether the ring is one convex loop running with the orientation: no
// corner turns against it or doubles back, and the edges' directions go once
// round (their y part changes sign twice, a loop wound k times 2k times).
template <class T>
bool IsConvexRing(const Vec2<T>* pts, int count, bool orient)
{
    int changes = 0;
    int last_sign = 0;
    for (int k = 0; k < count; k++) {
        const Vec2<T> a = pts[k] - pts[k == 0 ? count - 1 : k - 1];
        const Vec2<T> b = pts[k + 1 == count ? 0 : k + 1] - pts[k];
        const T turn = Cross2(a, b);
        if (turn == 0 ? !(a.Dot(b) > 0) : (turn > 0) != orient)
            return false;
        const int sign = b.y > 0 ? 1 : (b.y < 0 ? -1 : 0);
        if (sign != 0) {
            if (last_sign != 0 && sign != last_sign)
                changes++;
            last_sign = sign;
        }
    }
    // The change across the ring's start: the first signed edge against the
    // last one.
    for (int k = 0; k < count; k++) {
        const T y = pts[k + 1 == count ? 0 : k + 1].y - pts[k].y;
        if (y != 0) {
            if ((y > 0 ? 1 : -1) != last_sign)
                changes++;
            break;
        }
    }
    return changes == 2;
}

// How far corner W of the ring turns with the orientation, NaN read as no
// turn at all: the key both of the last-resort cut and of the tips of the
// second pass (those turning above 0).
template <class T>
T TurnWith(const CornerRing& r, const Vec2<T>* pts, bool orient, int W)
{
    const T turn = Cross2(pts[W] - pts[r.prev[W]], pts[r.next[W]] - pts[W]);
    const T with = orient ? turn : -turn;
    return std::isnan(with) ? -std::numeric_limits<T>::infinity() : with;
}

// A corner of the ring that turns most with the orientation: the cut of last
// resort.
template <class T>
int MostTurningCorner(const CornerRing& r, const Vec2<T>* pts, bool orient)
{
    int best = r.live[0];
    T most = -std::numeric_limits<T>::infinity();
    for (int i = 0; i < r.live_count; i++) {
        const int W = r.live[i];
        const T with = TurnWith(r, pts, orient, W);
        if (with > most) {
            most = with;
            best = W;
        }
    }
    return best;
}

// The corners of a large ring that can be tips of the second pass, as bits
// in ring order (the ring keeps its corners' order), so that a pass steps
// from one to the next over the corners between.
class TipIndex {
public:
    explicit TipIndex(int count)
    {
        std::size_t n = std::size_t(count);
        do {
            n = (n + 63) / 64;
            m_levels.emplace_back(n, 0);
        } while (n > 1);
    }

    void Set(int k, bool on)
    {
        std::size_t i = std::size_t(k);
        for (std::vector<std::uint64_t>& level : m_levels) {
            const std::uint64_t bit = std::uint64_t(1) << (i % 64);
            std::uint64_t& word = level[i / 64];
            const bool was_empty = word == 0;
            word = on ? word | bit : word & ~bit;
            // The level above changes only when this word fills or empties.
            if (on ? !was_empty : word != 0)
                return;
            i /= 64;
        }
    }

    // The first tip at k or after it in the corners' order, -1 when none.
    int Next(int k) const { return Next(0, std::size_t(k)); }

private:
    int Next(std::size_t at, std::size_t i) const
    {
        const std::vector<std::uint64_t>& level = m_levels[at];
        if (i / 64 >= level.size())
            return -1;
        std::uint64_t word = level[i / 64] & (~std::uint64_t(0) << (i % 64));
        std::size_t w = i / 64;
        if (word == 0) {
            if (at + 1 == m_levels.size())
                return -1;
            const int up = Next(at + 1, w + 1);
            if (up < 0)
                return -1;
            w = std::size_t(up);
            word = level[w];
        }
        return int(w * 64 + std::size_t(__builtin_ctzll(word)));
    }

    std::vector<std::vector<std::uint64_t>> m_levels;
};

// MostTurningCorner's answer kept over a large ring's removals: a tree of
// maxima over the slots of the ring's packed corners, ties to the first
// slot, as the scan takes the first it meets.
template <class T>
class TurnTree {
public:
    TurnTree(const CornerRing& r, const Vec2<T>* pts, bool orient, int count) : m_orient(orient)
    {
        while (m_leaves < count)
            m_leaves *= 2;
        m_key.assign(std::size_t(2 * m_leaves), -std::numeric_limits<T>::infinity());
        m_slot.assign(std::size_t(2 * m_leaves), 0);
        for (int i = 0; i < m_leaves; i++)
            m_slot[std::size_t(m_leaves + i)] = i;
        for (int i = 0; i < r.live_count; i++)
            m_key[std::size_t(m_leaves + i)] = TurnWith(r, pts, orient, r.live[i]);
        for (int n = m_leaves - 1; n >= 1; n--)
            Pull(n);
    }

    // After corner k left the ring r: its slot holds what was the last one,
    // the last slot is empty, and k's neighbours turn anew.
    void Removed(const CornerRing& r, const Vec2<T>* pts, int k)
    {
        Put(r.live_count, -std::numeric_limits<T>::infinity());
        const int at = r.slot[k];
        if (at < r.live_count)
            Put(at, TurnWith(r, pts, m_orient, r.live[at]));
        for (const int x : {r.prev[k], r.next[k]})
            Put(r.slot[x], TurnWith(r, pts, m_orient, x));
    }

    int Most(const CornerRing& r) const
    {
        return m_key[1] > -std::numeric_limits<T>::infinity() ? r.live[m_slot[1]] : r.live[0];
    }

private:
    void Put(int slot, T key)
    {
        int n = m_leaves + slot;
        m_key[std::size_t(n)] = key;
        for (n /= 2; n >= 1; n /= 2)
            Pull(n);
    }
    void Pull(int n)
    {
        const std::size_t a = std::size_t(2 * n), b = a + 1;
        const std::size_t pick = m_key[b] > m_key[a] ? b : a;
        m_key[std::size_t(n)] = m_key[pick];
        m_slot[std::size_t(n)] = m_slot[pick];
    }

    bool m_orient;
    int m_leaves = 1;
    std::vector<T> m_key;
    std::vector<int> m_slot;
};

} // namespace polygon2d_ring

namespace polygon2d_ring {

// Triangulate's clipping of the corners pts; index lets a large ring find
// the corners in an ear, its tips and its last-resort cut through its
// indexes, which answer as the scans do.
template <class T>
void ClipEars(DynamicArray<Vec3<int>>* pnts, DynamicArray<Vec3<int>>* poss, const Vec2<T>* pts, int count,
              const DynamicArray<int>& list, bool orient, bool index)
{
    if (count < 3)
        return;
    const int grow = list.Count() > 0 ? list.Count() : 1;
    // Every corner has its entry in the list.
    list.Get(count - 1);
    const int* values = list.m_array;
    // A full pass without a cut ends the clipping.
    int limit = list.Count();
    // Repeated corners are clipped as the polygon without them; the
    // triples name the corners kept through map.
    std::vector<int> kept_values;
    std::vector<Vec2<T>> kept_pts;
    std::vector<int> map;
    if (DropRepeatedCorners(values, pts, count, kept_values, kept_pts, map)) {
        count = int(map.size());
        if (count < 3)
            return;
        pts = kept_pts.data();
        values = kept_values.data();
        limit = count;
    }
    CornerRing r(values, count);
    const int* value = r.value;
    const bool convex = IsConvexRing(pts, count, orient);
    // A large ring tests its ears through a tree of its corners, made at the
    // first test (a convex cap of corners too straight to clip has none); a
    // small one scans them.
    std::unique_ptr<CornerTree<T>> tree;
    const bool use_tree = index && count > 256 && CornerTree<T>::Fits(pts, count);
    // The second pass of a large ring steps over the corners that cannot be
    // tips and finds the last-resort cut without a scan.
    std::unique_ptr<TipIndex> tips;
    std::unique_ptr<TurnTree<T>> turns;
    const auto set_tip = [&](int k) { tips->Set(k, TurnWith(r, pts, orient, k) > 0); };
    const auto remove = [&](int k) {
        r.Remove(k);
        if (tree)
            tree->Remove(k);
        if (tips) {
            tips->Set(k, false);
            if (r.live_count > 0) {
                set_tip(r.prev[k]);
                set_tip(r.next[k]);
            }
        }
        if (turns && r.live_count > 0)
            turns->Removed(r, pts, k);
    };
    const auto blocked = [&](int P, int V, int N) {
        if (!use_tree || r.live_count < 64)
            return IsRingEarBlocked(r, pts, P, V, N, orient);
        if (!tree) {
            tree = std::make_unique<CornerTree<T>>(r, pts, count);
            for (int k = 0; k < count; k++)
                if (!(r.slot[k] < r.live_count && r.live[r.slot[k]] == k))
                    tree->Remove(k);
        }
        return tree->IsEarBlocked(r, P, V, N, orient);
    };
    int V = 0;
    int left = count;
    int s = 0;
    const auto emit = [&](int a, int b, int c) {
        if (pnts != nullptr)
            pnts->AddItemToArray(Vec3<int>(value[a], value[b], value[c]), grow);
        if (poss != nullptr) {
            if (map.empty())
                poss->AddItemToArray(Vec3<int>(a, b, c), grow);
            else
                poss->AddItemToArray(Vec3<int>(map[a], map[b], map[c]), grow);
        }
    };
    // The first pass clips clear ears only. What it leaves (corners too
    // nearly straight to be tips, at or below 1e-10 or within 0.001 of pi,
    // and what they block) the second pass clips with any corner that turns
    // with the orientation at all; where a full pass of it finds no ear, the
    // corner turning most is cut all the same. So every corner ends in a
    // triangle and the cover has no hole.
    bool finish = false;
    while (left >= 3) {
        if (s > limit) {
            // A convex cap's rest is fanned below, in one walk.
            if (!finish && convex)
                break;
            if (finish) {
                if (use_tree && !turns)
                    turns = std::make_unique<TurnTree<T>>(r, pts, orient, count);
                V = turns ? turns->Most(r) : MostTurningCorner(r, pts, orient);
                const int P = r.prev[V];
                emit(P, V, r.next[V]);
                remove(V);
                left = left - 1;
                V = P;
            }
            finish = true;
            s = 0;
            limit = left;
            continue;
        }
        bool ear = false;
        if (finish && use_tree) {
            // A pass of the second kind, at least a round since its last cut,
            // ends at the first tip from V on in the ring's order that is not
            // blocked; the corners between are no tips.
            if (!tips) {
                tips = std::make_unique<TipIndex>(count);
                for (int i = 0; i < r.live_count; i++)
                    set_tip(r.live[i]);
            }
            int W = tips->Next(V);
            bool wrapped = false;
            for (;;) {
                if (W < 0 && !wrapped) {
                    wrapped = true;
                    W = tips->Next(0);
                }
                if (W < 0 || (wrapped && W >= V))
                    break;
                if (!blocked(r.prev[W], W, r.next[W]))
                    break;
                W = tips->Next(W + 1);
            }
            if (W < 0 || (wrapped && W >= V)) {
                s = limit + 1;
                continue;
            }
            V = W;
            ear = true;
        }
        const int P = r.prev[V];
        const int N = r.next[V];
        s = s + 1;
        const Vec2<T>& pp = pts[P];
        const Vec2<T>& vp = pts[V];
        const Vec2<T>& np = pts[N];
        if (!ear) {
            const T turn = Cross2(vp - pp, np - vp);
            const bool no_tip = finish ? !(orient ? turn > 0 : turn < 0)
                                       : std::fabs(turn) <= T(1e-10) || (turn > T(1e-10)) != orient;
            if (no_tip) {
                V = N;
                continue;
            }
        }
        // The cosine of the tip's inner angle, in the first pass and where
        // both sides have a length (a zero-length side cuts the ear at once).
        const Vec2<T> a = pp - vp;
        const Vec2<T> b = np - vp;
        const T la = a.Length();
        const T lb = b.Length();
        const bool angled = !finish && la != 0 && lb != 0;
        const T c = angled ? a.Dot(b) / (la * lb) : T(0);
        const bool bridge = value[P] == value[r.next[N]];
        // A tip of nearly pi, off a bridge, is passed over whether its ear is
        // blocked or not: its ear's test is spared. The long thin ears of a
        // star-shaped ring have many such tips.
        if (!ear && ((angled && !bridge && AngleAbove(c, T(3.1405926535897932))) || blocked(P, V, N))) {
            V = N;
            continue;
        }
        if (bridge) {
            emit(P, V, N);
            int after = r.next[r.next[N]];
            const int victims[3] = {V, N, r.next[N]};
            for (const int x : victims) {
                if (left <= 1)
                    break;
                if (after == x)
                    after = r.next[x];
                remove(x);
                left = left - 1;
            }
            s = 0;
            V = after;
            continue;
        }
        if (angled && AngleIsZero(c)) {
            remove(V);
            left = left - 1;
            V = N;
            continue;
        }
        emit(P, V, N);
        remove(V);
        left = left - 1;
        s = 0;
        V = P;
    }
    // What a convex cap has left, corners too nearly straight to clip, is
    // convex too: a fan covers it. A corner straight to rounding lies on the
    // line between its neighbours and goes without a triangle.
    for (; convex && left >= 3; left--) {
        const int P = r.prev[V];
        const int N = r.next[V];
        const Vec2<T> a = pts[V] - pts[P];
        const Vec2<T> b = pts[N] - pts[V];
        if (std::fabs(Cross2(a, b)) > T(1e-10) * a.Length() * b.Length())
            emit(P, V, N);
        remove(V);
        V = N;
    }
}

} // namespace polygon2d_ring

template <class S, class T>
void Polygon2D<S, T>::Triangulate(DynamicArray<Vec3<int>>* pnts, DynamicArray<Vec3<int>>* poss, const Polygon2D& pol,
                                  const DynamicArray<int>& list, bool orient)
{
    polygon2d_ring::ClipEars(pnts, poss, pol.polpntpos2D.m_array, pol.polpntpos2D.Count(), list, orient, true);
}

template <class S, class T>
void Polygon2D<S, T>::TriangulateByScan(DynamicArray<Vec3<int>>* pnts, DynamicArray<Vec3<int>>* poss,
                                        const Polygon2D& pol, const DynamicArray<int>& list, bool orient)
{
    polygon2d_ring::ClipEars(pnts, poss, pol.polpntpos2D.m_array, pol.polpntpos2D.Count(), list, orient, false);
}

template <class S, class T>
bool Polygon2D<S, T>::IsLoopCcw(const Polygon2D& pol, const DynamicArray<int>& corners)
{
    const int n = corners.Count();
    if (n < 3)
        return false;
    DynamicArray<Vec2<T>> pnts;
    pnts.AllocArray(n);
    for (int k = 0; k < n; k++)
        pnts.GetM(k) = pol.polpntpos2D.Get(corners.Get(k));
    return CalcOrientTurningSum(pnts);
}

namespace {

// How the segment a + B s meets edge i of a ring, for CrossCount.
enum class EdgeCross { kNone, kAtStart, kInside, kNearEnd, kThroughEnd };

template <class T>
EdgeCross CrossEdge(const Vec2<T>* p, const BBox2D<T>* boxes, int n, int i, const Vec2<T>& a, const Vec2<T>& s,
                    T len, T g, T tol, const T (&box)[4])
{
    const BBox2D<T>& e = boxes[i];
    if (e.max.x < box[0] || e.min.x > box[1] || e.max.y < box[2] || e.min.y > box[3])
        return EdgeCross::kNone;
    const Vec2<T>& e0 = p[i];
    const Vec2<T>& e1 = p[i + 1 == n ? 0 : i + 1];
    const T side0 = Cross2(s, e0 - a);
    const T side1 = Cross2(s, e1 - a);
    if (side0 == 0 || side1 == 0) {
        // An end on the line counts as left of it: only an edge between that
        // end and the right side crosses, so a corner the ring passes through
        // counts once and one it touches zero or two times.
        if ((side0 >= 0) == (side1 >= 0))
            return EdgeCross::kNone;
        const Vec2<T>& on = side0 == 0 ? e0 : e1;
        const T B = (on - a).Dot(s) / (len * len);
        return g <= B && B <= 1 - g ? EdgeCross::kThroughEnd : EdgeCross::kNone;
    }
    const Vec2<T> w = e1 - e0;
    const T d = Cross2(s, w);
    if (d > T(-1e-10) && d < T(1e-10))
        return EdgeCross::kNone;
    const Vec2<T> q = e0 - a;
    const T B = Cross2(q, w) / d;
    const T A = Cross2(q, s) / d;
    if (!(g <= B && B <= 1 - g && 0 <= A && A <= 1))
        return EdgeCross::kNone;
    const T C = tol / w.Length();
    if (A < C)
        return EdgeCross::kAtStart;
    return 1 - C < A ? EdgeCross::kNearEnd : EdgeCross::kInside;
}

} // namespace

template <class S, class T>
int Polygon2D<S, T>::CrossCount(const Polygon2D& pol, const Vec2<T>& a, const Vec2<T>& b, T tol)
{
    const int n = pol.polpntpos2D.Count();
    if (n == 0)
        return 0;
    ASRT(pol.m_edgbox.Count()==n);
    const Vec2<T> s = b - a;
    const T len = s.Length();
    if (len == 0)
        return 0;
    const T g = tol / len;
    const T box[4] = {std::min(a.x, b.x) - g, std::max(a.x, b.x) + g, std::min(a.y, b.y) - g,
                      std::max(a.y, b.y) + g};
    const Vec2<T>* p = pol.polpntpos2D.m_array;
    const BBox2D<T>* boxes = pol.m_edgbox.m_array;
    // A crossing near a corner is met at the end of one edge and the start
    // of the next and counts once; the last edge comes before the first.
    bool near_end = CrossEdge(p, boxes, n, n - 1, a, s, len, g, tol, box) == EdgeCross::kNearEnd;
    int count = 0;
    for (int i = 0; i < n; i++) {
        const EdgeCross c = CrossEdge(p, boxes, n, i, a, s, len, g, tol, box);
        if (c != EdgeCross::kNone && (c != EdgeCross::kAtStart || !near_end))
            count++;
        near_end = c == EdgeCross::kNearEnd;
    }
    return count;
}

template class Polygon2D<Points<double>, double>;
