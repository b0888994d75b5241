// Point tests against a ring of 2D points (a polygon's projection).
//
// IsPntInPolygon2D counts the crossings of the ray from the point towards +x
// with the ring's edges: 0 inside (odd), 1 outside (even), 2 within tol of an
// edge. An edge end on the ray's line counts as lying on one side of it (the
// half-open rule), so a corner the ring passes through counts once and one it
// only touches zero or two times.
//
// IsPntInPlaneRing: the same answer for a point in the plane of a flat ring
// of 3D points whose normal is given, both seen along the normal's largest
// axis; flat is scratch for the ring so seen.
//
// NearestPnt2DI: the index of the ring point nearest to p, the lowest of
// equally near ones; the ring must not be empty.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Vec.h"

int IsPntInPolygon2D(const Vec2<double>& p, const DynamicArray<Vec2<double>>& ring, double tol);
int IsPntInPlaneRing(const Vec3<double>& p, const DynamicArray<Vec3<double>>& ring, const Vec3<double>& normal,
                     double tol, DynamicArray<Vec2<double>>& flat);
int NearestPnt2DI(const DynamicArray<Vec2<double>>& ring, const Vec2<double>& p);
