// The joining of offset segments into connected chains. Offset on its own,
// every piece leaves a gap to its neighbour at an outer corner, overlaps it at
// an inner one, and leaves a hole where a piece was rejected. The join runs
// in four phases:
//   1. neighbours in chain order are joined by straight connectors (end
//      connector, start connector, parallel bridge), or a new chain starts;
//   2. crossings between the end of one chain and the start of another (or
//      of itself) are trimmed, merging the chains;
//   3. empty chains go;
//   4. connectors that run on almost straight (below pi/4) fold into their
//      neighbours.
// A closed chain of straight pieces whose corners all get connectors that
// fold, with nothing to trim, is mitred directly, as the phases would make it.
// Everything is measured in the XY plane of the offset's coordinates (view
// axis 2): a turn is the sign of the Z part of the cross product of the X and
// Y parts. Coincidence is strict per coordinate: |a - b| < tol in x, y and z.
//
// The trim walk of phase 2 visits the pairs of segments in a fixed order; a
// grid over the bubbles of one chain only leaves out the pairs the bubble
// pre-test rejects, so the pairs that pass come in that same order.
// Instances: double only.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Legacy/OffsetSegCS.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/CUTSEG.h"

// Moves the segments of work (in chain order; their slots stay, empty) into
// chains appended to out; a closed source chain also joins its last segment
// to its first. A periodic segment becomes a chain of its own, unjoined,
// after the chains of the others.
template <class T>
void JoinOffsetSegsCS(Container<Container<OffsetSegCS<T>>>& out, Container<OffsetSegCS<T>>& work, bool closed,
                      const CSys<T>* cs, T tol);

// Trims the offset segment A of cutA (the earlier one) and B of cutB (the
// later one) at the first of their common crossings, taken from A's last cut
// and B's first, where A turns into B to their combined side: A keeps its
// part before the crossing (cleared when it lies at A's start), B its part
// after (cleared at B's end). False, both unchanged, when none qualifies or
// their sides differ. Both cut segments must name offset segments.
template <class T>
bool DivideLeftRightOSegCS(CutSegment<T>& cutA, CutSegment<T>& cutB, T tol);

extern template void JoinOffsetSegsCS<double>(Container<Container<OffsetSegCS<double>>>&,
                                              Container<OffsetSegCS<double>>&, bool, const CSys<double>*, double);
extern template bool DivideLeftRightOSegCS<double>(CutSegment<double>&, CutSegment<double>&, double);
