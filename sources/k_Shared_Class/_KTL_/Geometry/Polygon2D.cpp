#include "_KTL_/Geometry/Polygon2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "_KTL_/Geometry/Polygon2DCommon.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/PolLoopOrder.h"

namespace {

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
// second, the last in its plane. A first corner too nearly straight for a
// plane of its own (every corner of a finely divided circle is) would leave
// the identity, which sees a polygon standing off the x-y plane edge on and
// flattens it to a line: such a polygon takes the plane of its area vector
// instead, turned to the identity's side, x towards the second corner. One
// in the x-y plane keeps the identity's axes, at its first corner so that
// the frame lies in its plane; one without area keeps the identity. A near-
// straight first corner of a bent polygon (a merged face across a wall's
// near-straight corner) does span a plane, but one that may stand across
// the polygon and fold it flat: the area vector's plane takes its place
// beyond the merge's bend, turned to the corner's side.
template <class S, class T>
void SetOwnFrame(const S& store, const DynamicArray<int>& list, CSys<T>& cs)
{
    const auto& pnts = store.PntsArray();
    const Vec3<T>& origin = pnts.Get(list.Get(0)).m_pos;
    const Vec3<T>& second = pnts.Get(list.Get(1)).m_pos;
    Vec3<T> k = store.CalcIndexedAreaVector(list);
    if (cs.AllocOrient3Pnt(origin, second, pnts.Get(list.Get(list.Count() - 1)).m_pos)) {
        if (PolLoopOrder::IsCornerPlaneLoops(cs.m_k, k) || !std::isfinite(k.Length()))
            return;
        if (k.Dot(cs.m_k) < 0)
            k = -k;
        CSys<T> own;
        if (own.SetFromPntNormal(origin, k, k.Cross(second - origin)))
            cs = own;
        return;
    }
    if (!(std::isfinite(k.x) && std::isfinite(k.y) && std::isfinite(k.z)))
        return;
    if (k.x == 0 && k.y == 0) {
        if (k.z != 0)
            cs.m_o = origin;
        return;
    }
    if (k.z < 0)
        k = -k;
    if (!cs.SetFromPntNormal(origin, k, k.Cross(second - origin)))
        cs.SetIdentity();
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
    bool back = false;
    for (int k = 1; k <= n; k++) {
        const Vec2<T>& a = pnts.Get(k - 1);
        const Vec2<T>& b = pnts.Get(k % n);
        const Vec2<T>& c = pnts.Get((k + 1) % n);
        const Vec2<T> u = UnitOrZero(b - a);
        const Vec2<T> v = UnitOrZero(c - b);
        const T z = Cross2(u, v);
        if (z == 0) {
            back = back || u.Dot(v) < 0;
            continue;
        }
        // u and v are unit or the turn is 0, so the cosine is their dot.
        const T angle = ClampedAcos(u.Dot(v));
        sum = z > 0 ? sum + angle : sum - angle;
    }
    // A turn straight back (a slit out and back) has no sign in the sum,
    // though it turns half a turn one way or the other: two on one side
    // outweigh the ring's own turn. Such a ring goes by its area.
    if (back) {
        const T area2 = SignedArea2(pnts);
        if (area2 != 0)
            return area2 > 0;
    }
    return sum > 0;
}

template <class S, class T>
T Polygon2D<S, T>::SignedArea2(const DynamicArray<Vec2<T>>& pnts)
{
    const int n = pnts.Count();
    if (n < 3)
        return 0;
    T sum = 0;
    T size = 0;
    for (int k = 0; k < n; k++) {
        const Vec2<T>& a = pnts.Get(k);
        const Vec2<T>& b = pnts.Get((k + 1) % n);
        const T cross = a.x * b.y - a.y * b.x;
        sum += cross;
        size += std::fabs(cross);
    }
    return std::fabs(sum) > size * T(1e-12) ? sum : 0;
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

template class Polygon2D<Points<double>, double>;
