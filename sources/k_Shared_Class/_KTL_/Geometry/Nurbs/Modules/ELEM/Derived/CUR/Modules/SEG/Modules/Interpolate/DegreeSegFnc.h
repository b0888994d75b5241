// Degree elevation of one row of weighted control points (The NURBS Book
// A5.9, on the homogeneous points): the curve stays, the degree rises to
// p_new <= 3. Grid surfaces run it over every row of a net with the same
// output arrays, so it works on arrays, not segments.
//
// Output: Qw and Uh are written from index 0; an array that is long enough
// is overwritten in place and keeps its count (its surplus too), a shorter
// one grows, points by the input's point count at a time. Qw[0] is the whole
// record Pw[0]; every other output point is a free point. U must be clamped
// at both ends for the result to describe the same curve.
//
// A row is an ObjectArray<PntPw<double>> (segment and NURBS net rows) or a
// DynamicArray<Vec4<double>> of plain homogeneous points.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/ObjectArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"
#include "_KTL_/Geometry/Vec.h"

template <class Row>
void DegreeElevateSeg(Row& Qw, BKnot<double>& Uh, const Row& Pw, const BKnot<double>& U, int p_new);

extern template void DegreeElevateSeg(ObjectArray<PntPw<double>>&, BKnot<double>&, const ObjectArray<PntPw<double>>&,
                                      const BKnot<double>&, int);
extern template void DegreeElevateSeg(DynamicArray<Vec4<double>>&, BKnot<double>&, const DynamicArray<Vec4<double>>&,
                                      const BKnot<double>&, int);
