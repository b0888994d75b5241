// Point and segment tests in a plane, on the 2D points of polygon projections.
//
// IsPntInTriangle2D: x lies in the counter-clockwise triangle a, b, c or
// within 1e-10 of the edge it lies beyond (the edges are closed).
// IsPntInTriangle2DRev is the same for a clockwise triangle.
//
// IsSegSegCross2D: the segments a0-a1 and b0-b1 properly cross: their lines
// meet inside both, and not within 1e-4 (in segment parameter) of an end, so
// segments that only touch at an end do not cross. IsSegSegIntersect2D: the
// lines' crossing lies within tol of both segments. Lines whose unnormalised
// directions have a cross product below 1e-10 in size count as parallel:
// they never cross or meet, however near they are.
#pragma once

#include "_KTL_/Geometry/Vec.h"

// The triangle tests are the inner filter of ear clipping: inline.
namespace PntSeg2DDetail {

template <class T>
inline T Cross(const Vec2<T>& u, const Vec2<T>& v)
{
    return u.x * v.y - u.y * v.x;
}

// The distance from x to the segment e0-e1, the foot clamped to its ends.
template <class T>
inline T SegDist(const Vec2<T>& x, const Vec2<T>& e0, const Vec2<T>& e1)
{
    const Vec2<T> d = e1 - e0;
    const T dd = d.Dot(d);
    T t = dd > 0 ? (x - e0).Dot(d) / dd : T(0);
    if (t < 0)
        t = 0;
    else if (t > 1)
        t = 1;
    return (x - (e0 + d * t)).Length();
}

// Outside an edge is the side where the edge's cross product with x - start
// has the sign side (-1 right, +1 left).
template <class T>
inline bool IsFarOutside(const Vec2<T>& x, const Vec2<T>& e0, const Vec2<T>& e1, int side)
{
    const T cross = Cross(e1 - e0, x - e0);
    if (side < 0 ? !(cross < 0) : !(cross > 0))
        return false;
    return SegDist(x, e0, e1) > T(1e-10);
}

template <class T>
inline bool IsPntInTriangle(const Vec2<T>& x, const Vec2<T>& a, const Vec2<T>& b, const Vec2<T>& c, int side)
{
    return !IsFarOutside(x, a, b, side) && !IsFarOutside(x, b, c, side) && !IsFarOutside(x, c, a, side);
}

} // namespace PntSeg2DDetail

template <class T>
inline bool IsPntInTriangle2D(const Vec2<T>& x, const Vec2<T>& a, const Vec2<T>& b, const Vec2<T>& c)
{
    return PntSeg2DDetail::IsPntInTriangle(x, a, b, c, -1);
}
template <class T>
inline bool IsPntInTriangle2DRev(const Vec2<T>& x, const Vec2<T>& a, const Vec2<T>& b, const Vec2<T>& c)
{
    return PntSeg2DDetail::IsPntInTriangle(x, a, b, c, 1);
}


bool IsSegSegCross2D(const Vec2<double>& a0, const Vec2<double>& a1, const Vec2<double>& b0, const Vec2<double>& b1);
bool IsSegSegIntersect2D(const Vec2<double>& a0, const Vec2<double>& a1, const Vec2<double>& b0,
                         const Vec2<double>& b1, double tol);

// Instances: double and float (PntSeg2D.cpp).
extern template bool IsPntInTriangle2D<double>(const Vec2<double>&, const Vec2<double>&, const Vec2<double>&,
                                               const Vec2<double>&);
extern template bool IsPntInTriangle2D<float>(const Vec2<float>&, const Vec2<float>&, const Vec2<float>&,
                                              const Vec2<float>&);
extern template bool IsPntInTriangle2DRev<double>(const Vec2<double>&, const Vec2<double>&, const Vec2<double>&,
                                                  const Vec2<double>&);
extern template bool IsPntInTriangle2DRev<float>(const Vec2<float>&, const Vec2<float>&, const Vec2<float>&,
                                                 const Vec2<float>&);
