// The sideways offset of a NURBS segment within a plane, O(t) = C(t) + D·N(t),
// N the unit in-plane normal of a side: 0 clockwise (right of the direction of
// travel), 1 anticlockwise (left). The plane is that of the system cs, or the
// world XY plane when cs is null. The offset segment's slots forward here.
//
// An offset is valid at t when its velocity runs the way of the curve's
// tangent; it runs backwards where D exceeds the radius of curvature on the
// concave side. The validity tests and the runs of valid parameters ask the
// segment's own IsOffsetParamValid, so they serve any kind.
//
// Every operation stops on a side other than 0 and 1. Instances: double, float.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Vec.h"

template <class T>
class BaseSegment;
template <class T>
class NurbsSegment;

namespace offset_seg_fnc {

// Fills seg (no control points) with the offset of the NURBS or Bezier segment src:
// src's knots, degree and closed flag, each control point moved along the
// normal at its iso parameter so that the curve moves by dist there, the end
// tangents of an open result of three or more points kept. With cs the result
// is expressed in cs.
template <class T>
void AllocOffsetIsoSegCS(NurbsSegment<T>& seg, int side, const BaseSegment<T>& src, const CSys<T>* cs, T dist);

// The in-plane derivative of the offset at t into v; its length. Where the
// curve's in-plane derivative is zero the velocity is that zero derivative.
// Needs degree 2 or more.
template <class T>
T CalcOffsetPntVelocityAcwCS(const NurbsSegment<T>& seg, Vec2<T>& v, int side, const CSys<T>* cs, T t, T dist);

// The offset velocity and the curve's tangent agree within 0.001 rad in the
// plane, or one of them vanishes. A degree-1 segment is straight: always.
template <class T>
bool IsOffsetParamValid(const NurbsSegment<T>& seg, int side, const CSys<T>* cs, T t, T dist);

// flags (empty on entry) gets one validity flag per parameter; true when all are.
template <class T>
bool IsOffsetSubSegValid(const BaseSegment<T>& seg, DynamicArray<bool>& flags, const DynamicArray<T>& params,
                         int side, const CSys<T>* cs, T dist);

// Appends to runs (not empty) the runs of consecutive valid parameters; each
// switch of the flags between two parameters adds its boundary, found by
// bisection to 1e-10 (at most 64 tests) on the valid side.
template <class T>
void CalculateValidOffsetSubIntervals(const BaseSegment<T>& seg, Container<DynamicArray<T>>& runs,
                                      const DynamicArray<T>& params, const DynamicArray<bool>& flags, int side,
                                      const CSys<T>* cs, T dist);

} // namespace offset_seg_fnc
