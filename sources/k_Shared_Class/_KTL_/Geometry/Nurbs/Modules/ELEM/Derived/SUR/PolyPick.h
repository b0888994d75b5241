// The 2D tests and shared steps of picking and ray hits of the polygon
// surfaces (triangle, quad, polygon island). The surface's points are taken
// into a 2D frame (the view, or a frame across a ray) and tested there.
//
// IsCcwTriangle2D: the signed turning angles of the triangle sum above 0; a
// leg shorter than 1e-10 turns by nothing, so a degenerate triangle is not
// counterclockwise.
//
// IsPntInQuad2D: 2 when p lies within r of an edge, else 0 inside, 1
// outside, by crossings of the ray from p towards +x; an edge counts when
// its ends lie on either side of p's height (a vertex at that height counts
// once) and p is not right of it there.
//
// LocateOriginInQuad2D: the first of corner 0, corner 1, edge 0, corner 2,
// edge 1, corner 3, edge 2, edge 3 that lies within r (squared: r2) of the
// origin gives k; else true with k -1 when the origin lies inside, by
// crossings of the positive x half-axis (a corner within r of it lies on it).
// Instances: double and float.
#pragma once

#include <cstdint>

#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/Vec.h"

class BEvent;
template <class T>
class Container;
template <class T>
class GeomEventPick;
template <class T>
class PolPick;

template <class T>
bool IsCcwTriangle2D(const Vec2<T>& p0, const Vec2<T>& p1, const Vec2<T>& p2);
template <class T>
int IsPntInQuad2D(const Vec2<T>& p, const Vec2<T> q[4], T r);
template <class T>
bool LocateOriginInQuad2D(int& k, const Vec2<T> q[4], T r2);

namespace PolyPick {

// The parameter on the line P + (Q - P) t of the point nearest the ray's
// line; false when the edge runs along the ray.
template <class T>
bool CalcEdgRayT(T& t, const Vec3<T>& P, const Vec3<T>& Q, const BRay<T>& ray);

// Appends an event pick at p, measured in the event's view and from its
// camera, with the surface normal; the list grows by countplus when full.
template <class T>
void AddPick(Container<GeomEventPick<T>>& picks, const BEvent& event, int flags, const Vec3<T>& p,
             const Vec3<T>& norm, PolPick<T>* pick, int countplus);

} // namespace PolyPick
