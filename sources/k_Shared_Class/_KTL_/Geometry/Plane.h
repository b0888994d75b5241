// Planes given by a point and a normal: the normal of the plane through three
// points, and where a ray's line meets a plane. Degenerate input answers false
// with the output unwritten (or, for a vanishing normal, zero). Instances:
// double and float; the float normal's angle bounds are single precision,
// the line's parallel test compares the float product in double.
#pragma once

#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/Vec.h"

// Unit normal of the plane through p0, p1, p2, oriented as
// (p1 - p0) x (p2 - p0). False for coinciding points and for an angle at p0
// within 5e-4 rad of 0 or of pi; the normal is then left as it was.
template <class T>
bool CalcPlaneNorm3Pnt(Vec3<T>& normal, const Vec3<T>& p0, const Vec3<T>& p1, const Vec3<T>& p2);

// The point of the ray's whole line (t may be negative) on the plane. False,
// with out unchanged, when |direction . normal| <= 1e-10 (in double). out must not be the
// ray's origin.
template <class T>
bool IntersectLinePlane(const BRay<T>& ray, const Vec3<T>& plane_pnt, const Vec3<T>& plane_norm, Vec3<T>& out);

