// Knot insertion and removal on a tensor-product net: one knot value goes in
// along U (a new row) or along V (a new column), one knot comes out again.
// The net is a DynamicGrid of point references [u][v]; the blends run on the
// item's stored position (three values unweighted, the homogeneous four
// weighted), so both nets are instances of one template.
//
// Written items become free references (index -1, state -1, no UV) until the
// store gives them points. A closed (periodic) direction repeats its first p
// rows (columns) in its last p; after an insertion or removal the repeats are
// copied again and the knot ends continue the valid range by its period.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntP.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"

// Inserts u once into U and one row into the net (The NURBS Book A5.3 with
// one insertion, on every column). u must lie in the valid range
// [U[p], U[C-p-1]). countplus is the growth step of the rows and knots.
template <class P, class T>
void InsertKnotU(DynamicGrid<P>& net, BKnot<T>& U, T u, int countplus);

// The same along V: one column more in every row.
template <class P, class T>
void InsertKnotV(DynamicGrid<P>& net, BKnot<T>& V, T v, int countplus);

// Removes knot r of knot vector U once, forced (no tolerance), from the net
// and the knots: along U for major_axis 0 (the net loses its last row),
// along V for 1 (it loses its last column; the removal then runs on the
// transposed net).
template <class P, class T>
void RemoveSurKnotFnc(DynamicGrid<P>& net, BKnot<T>& U, int major_axis, int r);

// A closed direction of m distinct rows and p overlap rows starts spans
// later: row i receives old row (i + spans) mod m, then rows m .. m + p - 1
// become copies of rows 0 .. p - 1 again. The knots are the caller's.
template <class P>
void ShiftClosedNetU(DynamicGrid<P>& net, int m, int p, int spans);

// The same along V: columns, row by row.
template <class P>
void ShiftClosedNetV(DynamicGrid<P>& net, int m, int q, int spans);
