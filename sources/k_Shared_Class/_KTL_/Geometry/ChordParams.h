// Chord-length parameters: a point's parameter grows with the distance
// travelled along the points, 0 at the first point.
//
// - CalcChordParamsV / CalcChordParamsU: one line of a grid of homogeneous
//   points (row indexU over its columns, or column indexV over its rows),
//   distances over all four coordinates. CalcPolyLengthParams: a 3D point
//   list. All three normalise to end at exactly 1; a closed line gets one
//   parameter more, its last chord running back to the first point. They
//   answer false for fewer than two points (one for a closed line) and for a
//   total length of exactly 0, leaving the raw distances after the leading 0.
// - AverageChordParamsV / AverageChordParamsU: the mean of the row (column)
//   parameters over the rows (columns) that have a length; out stays empty
//   when none has.
// - CalcChordLengthParams: an open list of at least two points; dists gets
//   the distances (dists[0] = 0), params their running sum over the total,
//   not forced to 1; coincident points all give uniform steps 1/(n - 1).
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Geometry/Vec.h"

bool CalcChordParamsV(DynamicArray<double>& params, const DynamicGrid<Vec4<double> >& grid, int indexU, bool closed);
bool CalcChordParamsU(DynamicArray<double>& params, const DynamicGrid<Vec4<double> >& grid, int indexV, bool closed);

void AverageChordParamsV(DynamicArray<double>& out, const DynamicGrid<Vec4<double> >& grid, bool closed);
void AverageChordParamsU(DynamicArray<double>& out, const DynamicGrid<Vec4<double> >& grid, bool closed);

void CalcChordLengthParams(DynamicArray<double>& params, DynamicArray<double>& dists,
                           const DynamicArray<Vec3<double> >& pnts);

// Instances: double and float (ChordParams.cpp).
template <class R>
bool CalcPolyLengthParams(DynamicArray<R>& params, const DynamicArray<Vec3<R> >& pnts, bool closed);

extern template bool CalcPolyLengthParams<double>(DynamicArray<double>&, const DynamicArray<Vec3<double> >&, bool);
extern template bool CalcPolyLengthParams<float>(DynamicArray<float>&, const DynamicArray<Vec3<float> >&, bool);
