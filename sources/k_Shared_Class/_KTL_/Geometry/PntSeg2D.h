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

// Instances: double and float (PntSeg2D.cpp).
template <class T>
bool IsPntInTriangle2D(const Vec2<T>& x, const Vec2<T>& a, const Vec2<T>& b, const Vec2<T>& c);
template <class T>
bool IsPntInTriangle2DRev(const Vec2<T>& x, const Vec2<T>& a, const Vec2<T>& b, const Vec2<T>& c);

bool IsSegSegCross2D(const Vec2<double>& a0, const Vec2<double>& a1, const Vec2<double>& b0, const Vec2<double>& b1);
bool IsSegSegIntersect2D(const Vec2<double>& a0, const Vec2<double>& a1, const Vec2<double>& b0,
                         const Vec2<double>& b1, double tol);

extern template bool IsPntInTriangle2D<double>(const Vec2<double>&, const Vec2<double>&, const Vec2<double>&,
                                               const Vec2<double>&);
extern template bool IsPntInTriangle2D<float>(const Vec2<float>&, const Vec2<float>&, const Vec2<float>&,
                                              const Vec2<float>&);
extern template bool IsPntInTriangle2DRev<double>(const Vec2<double>&, const Vec2<double>&, const Vec2<double>&,
                                                  const Vec2<double>&);
extern template bool IsPntInTriangle2DRev<float>(const Vec2<float>&, const Vec2<float>&, const Vec2<float>&,
                                                 const Vec2<float>&);
