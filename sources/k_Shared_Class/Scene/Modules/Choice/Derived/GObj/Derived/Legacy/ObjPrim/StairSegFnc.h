// Path routines of the stair builder that the curve code shares: spike
// points dropped from a chain, a point chain turned into straight segments,
// and the turning sense of a point loop seen in a coordinate system.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Vec.h"

template <class T>
class BaseSegment;

// Drops every inner point at which the chain turns back with an inner angle
// below angle (radians); the point that moves into a dropped one's place is
// not tested again. pnts must not be empty.
void RemoveSpikes(DynamicArray<Vec3<double>>& pnts, double angle);

// Every control point of seg freed of its store and moved from the frame
// from into the frame to: its local coordinates along from's axes, divided
// by scale, taken along to's axes from to's origin; the box follows. Answers
// seg.
BaseSegment<double>& MoveCPsToCSys(BaseSegment<double>& seg, const CSys<double>& to, const CSys<double>& from,
                                    double scale);

// Appends one straight segment of free points per pair of consecutive points
// (and, when closed, one from the last point back to the first), each
// numbered by its place in segs and boxed. Fewer than two points add nothing.
void AddPolylineSegs(Container<BaseSegment<double>>& segs, const DynamicArray<Vec3<double>>& pnts, bool closed);

// Appends the positions of the segment's control points (two for a line),
// all but the last with skip_last; the index of the first appended.
int AddSegPntsToArray(const BaseSegment<double>& seg, DynamicArray<Vec3<double>>& pnts, bool skip_last);

// The sum of the signed turns at the inner points (the first and the last
// point are no vertex), measured in the plane of cs's i and j axes: 1 when it
// is positive (counter-clockwise seen from where k points), 0 when negative,
// -1 for fewer than three points, no net turn or a sum that is not a number.
// An edge of no length in the plane counts as a turn of +1.
template <class T>
int CalcLoopOrient(const CSys<T>& cs, const DynamicArray<Vec3<T>>& pnts);

extern template int CalcLoopOrient<double>(const CSys<double>&, const DynamicArray<Vec3<double>>&);
extern template int CalcLoopOrient<float>(const CSys<float>&, const DynamicArray<Vec3<float>>&);
