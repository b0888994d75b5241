// The wall's depth at a window opening, measured once per rebuild in the
// window's frame (x along the width, y along the height, z out of the wall):
// the drill depth, the wall faces in front of and behind the opening
// (volume and polygon, -1 none), and per side of the opening whether the
// wall ends or turns there, with the direction its surface runs from front
// to back, in the window frame.
#pragma once

#include "_KTL_/Geometry/Vec.h"

struct WallDepth {
    double m_depth = 0.0;
    int m_front_vol = -1;
    int m_back_vol = -1;
    int m_front_pol = -1;
    int m_back_pol = -1;
    bool m_left = false;
    bool m_right = false;
    Vec3<double> m_left_dir;
    Vec3<double> m_right_dir;
};
