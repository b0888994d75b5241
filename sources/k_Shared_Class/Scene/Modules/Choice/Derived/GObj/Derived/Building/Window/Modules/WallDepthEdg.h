// The wall's depth at a window opening, measured once per rebuild in the
// window's frame (x along the width, y along the height, z out of the wall):
// the drill depth, the wall faces in front of and behind the opening
// (volume and polygon, -1 none), and per side of the opening whether the
// wall ends or turns there, with the direction its surface runs from front
// to back, in the window frame.
//
// Measured by six rays into the wall (-z) from the opening's corners and the
// middles of its sides: each ray's hits, nearest first, give front faces
// (normal within 0.001 rad of +z) until the first back face (within 0.001
// rad of -z), whose distance is a depth. The drill depth by DrillMode: 0
// Off, 1 Auto (the least positive depth), 2 User ("DrillDepth", a negative
// or NaN one read as 0). The middle side rays give the side directions.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/Vec2iRuns.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Vec.h"

class CVolumes;
class Polys;
class RectToolSize;
class WindowObjOpt;

struct WallDepth {
    WallDepth() = default;
    // tol is the ray cast's distance tolerance.
    WallDepth(CVolumes& vols, const CSys<double>& frame, const WindowObjOpt& opt, const RectToolSize& size,
              double tol);

    double m_depth = 0.0;
    // How far in front of the window's plane the wall's face stands when the
    // plane lies inside the wall (automatic depth only); the drill begins there.
    double m_ahead = 0.0;
    int m_front_vol = -1;
    int m_back_vol = -1;
    int m_front_pol = -1;
    int m_back_pol = -1;
    // Every ray leaves the wall at the window's plane: the window stands on
    // the back of a face, inside the wall (pressed past a face's end, where
    // the next face is seen edge-on).
    bool m_on_back = false;
    bool m_left = false;
    bool m_right = false;
    Vec3<double> m_left_dir;
    Vec3<double> m_right_dir;
};

// Shears the mesh's points near one side of the opening (0 left at
// x = -width/2, 1 right at +width/2) so that the side follows the measured
// direction; a point slides along its edge nearest to the x axis when that
// edge is slanted by more than a degree. Without that side's direction, or
// with one that has no depth component, nothing moves (the surfaces' edge
// caches are still reset and the point incidence built).
void BuildWallDepthEdgs(const WallDepth& depth, Polys& mesh, int side, double width);
