// CUR: the curve code's builders of standard profile chains in the XY plane
// (z = 0), centred on the origin and running anticlockwise seen from +Z, as
// the sweeps and the circle tool use them. Every point is a free point.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"

class CUR {
public:
    // Appends the four straight sides of the square of the given side length,
    // from (-h, -h) to (h, -h) first (h half the side).
    static void AllocSquareLines(Container<BaseSegment<double>>& chain, double side);
    // Appends the four quarter arcs of the circle of radius r, from (0, -r)
    // to (r, 0) first.
    static void AllocCircleArcs(Container<BaseSegment<double>>& chain, double r);
};
