// What the joining of holes by bridges asks of a ring: the crossings of a
// segment with its edges and the turning of a sub-loop of its corners.
#include "_KTL_/Geometry/Polygon2D.h"

#include <algorithm>

#include "_KTL_/Geometry/Polygon2DCommon.h"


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
    // of the next. It is one crossing where the ring passes through the line
    // there (the two edges' far ends on either side of it); where the segment
    // only clips the corner (both far ends on one side) it enters and leaves
    // the ring, two crossings, or the parity would turn on which corners lie
    // near the segment. The last edge comes before the first.
    bool near_end = CrossEdge(p, boxes, n, n - 1, a, s, len, g, tol, box) == EdgeCross::kNearEnd;
    const auto left = [&](int k) { return Cross2(s, p[k] - a) >= 0; };
    int count = 0;
    for (int i = 0; i < n; i++) {
        const EdgeCross c = CrossEdge(p, boxes, n, i, a, s, len, g, tol, box);
        if (c != EdgeCross::kNone &&
            (c != EdgeCross::kAtStart || !near_end || left(i == 0 ? n - 1 : i - 1) == left(i + 1 == n ? 0 : i + 1)))
            count++;
        near_end = c == EdgeCross::kNearEnd;
    }
    return count;
}

template bool Polygon2D<Points<double>, double>::IsLoopCcw(const Polygon2D<Points<double>, double>&,
                                                          const DynamicArray<int>&);
template int Polygon2D<Points<double>, double>::CrossCount(const Polygon2D<Points<double>, double>&,
                                                          const Vec2<double>&, const Vec2<double>&, double);
