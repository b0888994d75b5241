// The ring of corners the ear clipping works on and the test of one corner
// against an ear, which the scan over the ring and the tree of its corners
// share. The ear clipping's units only.
#pragma once

#include <cmath>
#include <cstddef>
#include <memory>

#include "_KTL_/Geometry/PntSeg2D.h"
#include "_KTL_/Geometry/Polygon2DCommon.h"
#include "_KTL_/Geometry/Vec.h"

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
        minx = Least(pp.x, Least(vp.x, np.x)) - tol;
        maxx = Greatest(pp.x, Greatest(vp.x, np.x)) + tol;
        miny = Least(pp.y, Least(vp.y, np.y)) - tol;
        maxy = Greatest(pp.y, Greatest(vp.y, np.y)) + tol;
    }

    // std::fmin and std::fmax, a NaN left out, inline: the library's are
    // calls, six an ear.
    static T Least(T a, T b) { return b < a || a != a ? b : a; }
    static T Greatest(T a, T b) { return b > a || a != a ? b : a; }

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

} // namespace polygon2d_ring
