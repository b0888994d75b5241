// The tree of boxes over the corners of a large ring that the ear clipping
// tests its ears through, with its portable and vector walks. The ear
// clipping's unit only.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "_KTL_/Geometry/Polygon2DCommon.h"
#include "_KTL_/Geometry/Polygon2DCornerRing.h"
#include "_KTL_/Geometry/Vec.h"

namespace polygon2d_ring {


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
// row make a leaf, eight leaves or nodes in a row a node. Each node holds the
// boxes of its eight children side by side and tests them together without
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
          m_x(Padded(count), std::numeric_limits<T>::infinity()),
          m_y(Padded(count), std::numeric_limits<T>::infinity())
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
            if (node.lim[kMinX][slot] == box.minx && node.lim[kMaxX][slot] == box.maxx &&
                node.lim[kMinY][slot] == box.miny && node.lim[kMaxY][slot] == box.maxy)
                return;
            node.lim[kMinX][slot] = box.minx;
            node.lim[kMaxX][slot] = box.maxx;
            node.lim[kMinY][slot] = box.miny;
            node.lim[kMaxY][slot] = box.maxy;
            box = Box();
            for (int c = 0; c < kFan; c++)
                box.Add(node.lim[kMinX][c], node.lim[kMaxX][c], node.lim[kMinY][c], node.lim[kMaxY][c]);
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
    // Children per node, a multiple of four: the walk to an ear's own corners
    // crosses one node a level, and eight a node keep the levels few.
    static constexpr int kFan = 8;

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

    // kFan children's boxes (empty, the least above the greatest, once
    // none of a child's corners is left), each child a node or the leaf ~c.
    enum { kMinX, kMaxX, kMinY, kMaxY };
    // On a cache line of its own, each row of limits a line: a node across
    // lines cost the walk a tenth of its time.
    struct alignas(64) Node {
        T lim[4][kFan];  // the children's limits, by kMinX .. kMaxY
        int child[kFan];
        int parent, slot;
    };
    struct Leaf {
        int lo, hi;  // in m_order
        int parent, slot;
    };

#if defined(__x86_64__)
    // For each mask of eight children, the lanes of the kept ones in order,
    // a byte each, so that one permutation writes them on.
    struct KeptLanes {
        std::uint64_t at[256];
        constexpr KeptLanes() : at()
        {
            for (int m = 0; m < 256; m++) {
                int n = 0;
                for (int c = 0; c < 8; c++)
                    if (m >> c & 1)
                        at[m] |= std::uint64_t(c) << (8 * n++);
            }
        }
    };
    static constexpr KeptLanes kKeptLanes{};
#endif

    // An edge of an ear as the pruning reads it: points x beyond it by more
    // than margin have cross(d, x - e0) above margin.
    struct EdgeBound {
        Vec2<T> d, e0;
        T margin;
    };

    // The walk down to the corners near the ear, with the tests of a node's
    // children and of a leaf's points as bits, one way or another. It goes a
    // level at a time, the kept children written on without branches, and
    // leaves the ear's own corners out of its leaves' bits: nearly every ear
    // tested is clear, so the walk meets every box along it, and a branch
    // per child or per point on the way cost more than the tests.
    template <class Tests>
    [[gnu::always_inline]] inline bool Walk(const Tests& tests, const CornerRing& r, int P, int V, int N,
                                            const Ear<T>& ear) const
    {
        int* front = m_front.data();
        int* next = m_next.data();
        int count = 1;
        front[0] = m_root;
        for (int level = 0; level < m_depth; level++) {
            int kept = 0;
            for (int i = 0; i < count; i++) {
                const Node& node = m_nodes[std::size_t(front[i])];
                kept += tests.Keep(node, tests.Children(node), next + kept);
            }
            std::swap(front, next);
            count = kept;
        }
        int own_leaf[3], own_bit[3];
        const int own[3] = {P, V, N};
        for (int i = 0; i < 3; i++) {
            const int at = m_at[std::size_t(own[i])];
            own_leaf[i] = at / kLeaf;
            own_bit[i] = at % kLeaf;
        }
        for (int i = 0; i < count; i++) {
            const int leaf = ~front[i];
            unsigned in = tests.Points(leaf * kLeaf);
            for (int k = 0; k < 3; k++)
                in &= ~(unsigned(own_leaf[k] == leaf) << own_bit[k]);
            // A removed corner's copy lies outside every box.
            for (; in != 0; in &= in - 1) {
                const int W = m_order[std::size_t(leaf * kLeaf + __builtin_ctz(in))];
                if (r.value[W] != ear.v && RingCornerBlocks(r, m_pts, ear, P, V, N, W))
                    return true;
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
            for (int c = 0; c < kFan; c++)
                keep |= unsigned(Misses(node.lim[kMinX][c], node.lim[kMaxX][c], node.lim[kMinY][c],
                                        node.lim[kMaxY][c]) == 0)
                        << c;
            return keep;
        }
        int Keep(const Node& node, unsigned keep, int* out) const
        {
            int kept = 0;
            for (int c = 0; c < kFan; c++) {
                out[kept] = node.child[c];
                kept += int((keep >> c) & 1u);
            }
            return kept;
        }
        unsigned Points(int lo) const
        {
            unsigned in = 0;
            for (int i = 0; i < kLeaf; i++) {
                const T x = tree->m_x[std::size_t(lo + i)];
                const T y = tree->m_y[std::size_t(lo + i)];
                in |= unsigned(Misses(x, x, y, y) == 0) << i;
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
        // The limits at the corner of a box each edge's direction picks.
        int at_x[2], at_y[2];
        const CornerTree* tree;

        __attribute__((target("avx2"))) inline __m256d Beyond(int e, __m256d x, __m256d y) const
        {
            const __m256d cross = _mm256_sub_pd(_mm256_mul_pd(dx[e], _mm256_sub_pd(y, ey[e])),
                                                _mm256_mul_pd(dy[e], _mm256_sub_pd(x, ex[e])));
            return _mm256_cmp_pd(cross, margin[e], _CMP_GT_OQ);
        }
        __attribute__((target("avx2"))) inline __m256d Misses(__m256d x0, __m256d x1, __m256d y0,
                                                                __m256d y1) const
        {
            return _mm256_or_pd(
                _mm256_or_pd(_mm256_cmp_pd(x1, minx, _CMP_LT_OQ), _mm256_cmp_pd(x0, maxx, _CMP_GT_OQ)),
                _mm256_or_pd(_mm256_cmp_pd(y1, miny, _CMP_LT_OQ), _mm256_cmp_pd(y0, maxy, _CMP_GT_OQ)));
        }
        __attribute__((target("avx2"))) inline unsigned Children(const Node& node) const
        {
            unsigned keep = 0;
            for (int c = 0; c < kFan; c += 4) {
                __m256d miss = Misses(_mm256_loadu_pd(node.lim[kMinX] + c), _mm256_loadu_pd(node.lim[kMaxX] + c),
                                      _mm256_loadu_pd(node.lim[kMinY] + c), _mm256_loadu_pd(node.lim[kMaxY] + c));
                for (int e = 0; e < 2; e++)
                    miss = _mm256_or_pd(miss, Beyond(e, _mm256_loadu_pd(node.lim[at_x[e]] + c),
                                                     _mm256_loadu_pd(node.lim[at_y[e]] + c)));
                keep |= (unsigned(~_mm256_movemask_pd(miss)) & 15u) << c;
            }
            return keep;
        }
        __attribute__((target("avx2"))) inline unsigned Points(int lo) const
        {
            unsigned in = 0;
            for (int i = 0; i < kLeaf; i += 4) {
                const __m256d x = _mm256_loadu_pd(&tree->m_x[std::size_t(lo + i)]);
                const __m256d y = _mm256_loadu_pd(&tree->m_y[std::size_t(lo + i)]);
                const __m256d miss =
                    _mm256_or_pd(Misses(x, x, y, y), _mm256_or_pd(Beyond(0, x, y), Beyond(1, x, y)));
                in |= (unsigned(~_mm256_movemask_pd(miss)) & 15u) << i;
            }
            return in;
        }
        // The kept children of node written to out, their count returned.
        __attribute__((target("avx2"))) inline int Keep(const Node& node, unsigned keep, int* out) const
        {
            static_assert(kFan == 8, "one permutation a node");
            const __m256i pick = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(std::int64_t(kKeptLanes.at[keep])));
            const __m256i child = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(node.child));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permutevar8x32_epi32(child, pick));
            return __builtin_popcount(keep);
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
            tests.at_x[e] = bounds[e].d.y > 0 ? kMaxX : kMinX;
            tests.at_y[e] = bounds[e].d.x > 0 ? kMinY : kMaxY;
        }
        tests.tree = this;
        return Walk(tests, r, P, V, N, ear);
    }
#endif

    bool IsDead(int k) const { return m_dead[std::size_t(k)] != 0; }

    static std::size_t Padded(int count) { return std::size_t((count + kLeaf - 1) / kLeaf * kLeaf); }

    // Hilbert's curve through the cell (x, y) of a grid of 2^bits by 2^bits,
    // from the top: neighbours along it are neighbours in the plane, so that
    // runs of it have small boxes. Each level's two bits, read as the levels
    // above turned the grid (x and y swapped or not, complemented or not),
    // give its digit and turn it on; a table takes three levels a step.
    struct CurveSteps {
        // By the turn and the bits of x then y: the digits, then the turn after.
        std::uint8_t one[4][4];
        std::uint8_t three[4][64];

        static constexpr int Step(int& turn, int bx, int by)
        {
            const int swapped = turn & 1, complemented = turn >> 1;
            const int x = (swapped ? by : bx) ^ complemented;
            const int y = (swapped ? bx : by) ^ complemented;
            turn = (swapped ^ y ^ 1) | (complemented ^ (x & (y ^ 1))) << 1;
            return (3 * x) ^ y;
        }
        constexpr CurveSteps() : one(), three()
        {
            for (int t = 0; t < 4; t++) {
                for (int b = 0; b < 4; b++) {
                    int turn = t;
                    const int digit = Step(turn, b >> 1, b & 1);
                    one[t][b] = std::uint8_t(digit | turn << 6);
                }
                for (int b = 0; b < 64; b++) {
                    int turn = t, digits = 0;
                    for (int j = 2; j >= 0; j--)
                        digits = digits << 2 | Step(turn, (b >> (3 + j)) & 1, (b >> j) & 1);
                    three[t][b] = std::uint8_t(digits | turn << 6);
                }
            }
        }
    };
    static constexpr CurveSteps kCurveSteps{};

    static std::uint32_t CurvePos(std::uint32_t x, std::uint32_t y, int bits)
    {
        std::uint32_t d = 0;
        int turn = 0;
        int i = bits;
        while (i % 3 != 0) {
            i--;
            const int e = kCurveSteps.one[turn][((x >> i) & 1u) << 1 | ((y >> i) & 1u)];
            d = d << 2 | std::uint32_t(e & 3);
            turn = e >> 6;
        }
        while (i > 0) {
            i -= 3;
            const int e = kCurveSteps.three[turn][((x >> i) & 7u) << 3 | ((y >> i) & 7u)];
            d = d << 6 | std::uint32_t(e & 63);
            turn = e >> 6;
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

    // Leaves of kLeaf corners in a row along the curve, then nodes of kFan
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
            for (std::size_t i = 0; i < ids.size(); i += kFan) {
                const int at = int(m_nodes.size());
                Node node{};
                node.parent = -1;
                Box box;
                for (int c = 0; c < kFan; c++) {
                    const Box part = i + std::size_t(c) < ids.size() ? boxes[i + std::size_t(c)] : Box();
                    node.child[c] = i + std::size_t(c) < ids.size() ? ids[i + std::size_t(c)] : ~0;
                    node.lim[kMinX][c] = part.minx;
                    node.lim[kMaxX][c] = part.maxx;
                    node.lim[kMinY][c] = part.miny;
                    node.lim[kMaxY][c] = part.maxy;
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
            m_depth++;
        } while (ids.size() > 1);
        m_root = ids[0];
        // Each child written once more than kept, the last node's padding too.
        m_front.resize(m_leaves.size() + kFan);
        m_next.resize(m_leaves.size() + kFan);
    }

    const Vec2<T>* m_pts;
    T m_size = 0;  // the largest coordinate's size
    int m_root = 0;
    std::vector<int> m_order;
    std::vector<int> m_at;  // each corner's place in m_order
    std::vector<int> m_leaf_of;
    std::vector<int> m_twin;
    std::vector<unsigned char> m_dead;
    std::vector<T> m_x, m_y;  // the points in m_order, then up to a whole last leaf outside every box
    int m_depth = 0;          // the levels of nodes
    // The walk's lists of the children kept at a level.
    mutable std::vector<int> m_front, m_next;

    std::vector<Node> m_nodes;
    std::vector<Leaf> m_leaves;
};

} // namespace polygon2d_ring
