// Tangent points and perpendicular feet from a point Q on a NURBS segment:
// parameters where the line from Q to the curve point runs along the
// curve's tangent, or stands perpendicular to it. The Pnt forms measure the
// angle in space, the Axis forms in the plane of an orthographic view axis
// (its coordinates IndexX and IndexY).
//
// Each interval search samples five parameters at quarter steps, keeps the
// neighbours of the best one and samples again, measuring |tan| (tangent) or
// |cos| (perpendicular) of the angle between Q -> point and the unit
// tangent; a point on Q or a vanishing tangent measures as the angle -1, never
// a hit. A tangent search succeeds as soon as a best sample is below the
// threshold, a perpendicular one only once the interval has stopped
// shrinking. Found: the record's t and position are set, its distance and
// link stay; not found, it stays as it was. The interval is clamped to the
// segment's valid range; an empty one, ends that are not finite (NaN knots
// from a file) and more than MaxPasses passes find nothing.
//
// Instances: double and float.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

// 1e-5 in single precision, the same value for double.
template <class T>
constexpr T SegTanPerpThresh = T(1e-5f);

// A finite double interval reaches its resolution in fewer passes.
constexpr int SegTanPerpMaxPasses = 2200;

template <class T>
bool CalcNearTanPnt(const NurbsSegment<T>& seg, SegCut<T>& near, const Vec3<T>& Q, T t0, T t1);
template <class T>
bool CalcNearTanAxis(const NurbsSegment<T>& seg, SegCut<T>& near, const Vec3<T>& Q, e_PAxis axis, T t0, T t1);
template <class T>
bool CalcNearPerpPnt(const NurbsSegment<T>& seg, SegCut<T>& near, const Vec3<T>& Q, T t0, T t1);
template <class T>
bool CalcNearPerpAxis(const NurbsSegment<T>& seg, SegCut<T>& near, const Vec3<T>& Q, e_PAxis axis, T t0, T t1);

// The segment's lists: one search per interval between the iso parameters of
// consecutive control points, the Axis form for axes 0 to 5 and the Pnt form
// for 6 and 7 (an unset axis stops); every hit appended as a new cut (the
// largest distance, no link), the list growing by the interval count. On a
// closed segment the interval across the seam is searched on both sides of
// it. True when out holds any cut afterwards.
template <class T>
bool CalcNearTanList(const NurbsSegment<T>& seg, Container<SegCut<T>>& out, const Vec3<T>& Q, e_PAxis axis);
template <class T>
bool CalcNearPerpList(const NurbsSegment<T>& seg, Container<SegCut<T>>& out, const Vec3<T>& Q, e_PAxis axis);
