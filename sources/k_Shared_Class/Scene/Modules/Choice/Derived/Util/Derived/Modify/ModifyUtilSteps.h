// ModifyUtilSteps: what the scale, rotate and mirror utilities share in
// their step on one object beside the base's mesh edits: the tool frame
// taken into the object's frame, and the test of the result.
//
// A step that would leave a coordinate that is not finite (a factor of
// 1e308) writes nothing: the object keeps its snapshot and its mesh.
#pragma once

#include "_KTL_/Geometry/CSys.h"

class Polys;

// The frame t in the frame of the snapshot s: its origin as a point and its
// axes as directions, through the inverse of s's 3 x 3 part (so that a
// scaled object is placed right), made unit again, as the mesh's turns,
// scales and mirrors take them. False, out unchanged, for a degenerate s.
bool ToolCsInObj(const CSys<double>& s, const CSys<double>& t, CSys<double>& out);

// Every point position finite.
bool IsMeshFinite(const Polys& polys);
