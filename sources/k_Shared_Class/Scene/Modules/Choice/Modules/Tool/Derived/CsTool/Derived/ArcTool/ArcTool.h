// ArcTool: the construction tool that draws an arc in the work plane, and
// the drawing of segment lists the circle tool shares with it.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"

class Viewport;

// The segments in list order as one polyline of pixel lines at the
// viewport's span division, each segment's end point included (so joints
// give lines of length 0). flag is kept for the callers' sake: the
// viewport's span division takes no arguments.
void CalcSpanDivPoints(Viewport& vp, const Container<BaseSegment<double>>& segs, bool flag, int colour);
