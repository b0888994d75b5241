// Station frames for sweeping a profile along a path chain.
//
// A station is a CSys<double> whose origin lies on the path: X the side
// axis, Y the up axis, Z the backward direction of travel (the negated unit
// tangent). A station without a frame yet has X = Y = 0. Frames turn with
// the path but keep the side axis stable (they turn only when the tangent
// turns by more than 1 degree), and the two stations at a joint share one
// mitred frame, whose axes are longer than 1, so that the profile keeps its
// width across the corner.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Geometry/Vec.h"

// One station list per path segment, appended to the empty out. div is the
// number of intervals per control-point span, 0 to choose one per segment
// from its control polygon (one more for every full 30 degrees of its
// sharpest turn); a line always gets its two ends. upright keeps every Y on
// the up vector instead of moving the frames along; alt seeds the frame
// where the path starts along up. An empty path gives nothing.
void SweepProfileAlongSegs(Container<DynamicArray<CSys<double>>>& out, const Container<BaseSegment<double>>& path,
                           const Vec3<double>& up, const Vec3<double>& alt, bool upright, int div, bool closed);
// The angle between a and b; pi when either has no length, so that a frame
// without an axis always counts as turned.
double AngleOrPi(const Vec3<double>& a, const Vec3<double>& b);
// Turns the frame towards the unit tangent tan when its Z makes more than
// threshold with it, keeping the side axis as level as the turn allows;
// answers the angle when the frame stays, else the length of tan x X'.
double RotateFrameToTangent(CSys<double>& frame, const Vec3<double>& tan, double threshold);
// The largest angle between consecutive legs of seg's control polygon (a
// closed one also from its last leg to the leg back to its first point); a
// leg of no length turns by pi. 0 for fewer than three control points.
double CalcMaxCpTurnAngle(const BaseSegment<double>& seg);
// The segment and parameter at arc length len from the start of the chain;
// beyond its end, the last segment's end. Curved segments need their
// arc-length tables. Answers the parameter.
double FindParamAtLength(const Container<BaseSegment<double>>& chain, int& segI, double& t, double len);
// out = (a + b) normalised over u, the cosine of half the angle between a and
// b; answers u. Opposite vectors give the zero vector, since their sum is.
// When either has no length there is no angle: out is the other one
// normalised (zero when both are zero) and u is 1.
double CalcMiterVec(Vec3<double>& out, const Vec3<double>& a, const Vec3<double>& b);
