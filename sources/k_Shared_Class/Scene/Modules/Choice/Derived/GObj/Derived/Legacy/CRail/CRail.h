// CRail: the frames along a path curve that a profile is swept along into a
// tube, built for one build and then discarded.
//
// One frame per joint of the curve: its segments' starts, and for an open
// curve also the end of the last one. A frame's origin is the joint, Z the
// unit tangent bisecting the joint, X the side and Y the up axis
// (Y = X x Z); X and Y turn as little as they can from frame to frame. Each
// frame has a mitre vector: zero at a straight joint, else the unit
// direction across the joint in the bend's plane, lengthened to
// 1/cos(theta/2) for a turn by theta, so that the profile keeps its width
// through the corner. FillOffsets gives every frame a size and a twist.
//
// The sweep places a profile point q of its plane at a frame: e = q - pivot,
// scaled per axis by the size and turned by the twist, lands at
// origin + e.x X + e.y Y, its part along a non-zero mitre m lengthened by |m|.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/UV/UVMap.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Vec.h"

class Cur;
class Polys;

class CRail {
public:
    // Fills the frames and mitres of a fresh record from cur (a segment at
    // least). The axis selector 0 to 5 picks the up vector U and the fallback
    // V: +X/+Z, +Y/+X, +Z/-X, -X/-Z, -Y/+X, -Z/+X. With flatten the tangents
    // lose their part along U and every frame stands upright on U.
    void AllocFrames(const Cur& cur, int axis, bool flatten);
    // Every frame gets the size and twist 0.
    void FillOffsets(const Vec2<double>& size);

    // Appends the profile placed at every frame to mesh (points and quads
    // joining neighbouring rings) and their point indices to the empty grid,
    // one row per frame (a closed rail repeats row 0 after the last), one
    // column per profile point (a closed profile repeats column 0); every face's
    // right-handed normal points out of the tube. With caps,
    // an open rail and a closed profile also the two end polygons, facing out,
    // with their UV frames (PlanarUVFrame) in the empty caps (start first). smooth marks the
    // quads' fourth attribute 8, else 1. Nothing is built when the sizes do
    // not match the frames.
    void SweepProfile(Polys& mesh, DynamicGrid<int>& grid, DynamicArray<PlanarUVFrame>& caps,
                      const DynamicArray<Vec2<double>>& profile, bool closed_profile, const Vec2<double>& pivot,
                      bool make_caps, bool smooth) const;

    std::int32_t m_closed = 0;
    DynamicArray<CSys<double>> m_frames;
    DynamicArray<Vec3<double>> m_miters;
    VectorArray<Vec2<double>, double> m_sizes;
    DynamicArray<double> m_twists;
};
