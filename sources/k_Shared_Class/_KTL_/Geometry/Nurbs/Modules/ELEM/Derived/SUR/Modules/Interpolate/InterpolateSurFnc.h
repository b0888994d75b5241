// Interpolation of a net through a grid of homogeneous points (x·w, y·w,
// z·w, w), one direction at a time: every data line is interpolated by a
// B-spline over one knot vector (The NURBS Book A9.1, with the end
// derivatives of its section 9.2.2), and the control points of the lines
// form the net, so weighted data gives a rational net.
//
// A line of b control points takes b equations in this order: the first
// data point, the start derivative (when given), the data points between,
// the end derivative (when given), the last data point; with both
// derivatives a line uses b - 2 data points. A derivative equation states
// P1 - P0 = D0 (or P(b-1) - P(b-2) = D1): the caller passes each derivative
// already scaled to a control-point difference. A closed (not start-clamped)
// direction solves for its distinct control points and repeats its first p
// after them.
//
// Every line has the same parameters and so the same matrix: it is
// decomposed once (LinearEquationsLUD) and every coordinate of every line
// solved against that one decomposition, with the values the per-line solve
// gives.
//
// Instances: double and float.
#pragma once

#include <algorithm>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"
#include "_KTL_/Geometry/Vec.h"

// Fills net, made A.Count() - A.Degree() - 1 rows by B.Count() -
// B.Degree() - 1 columns of zeros whatever it held (ZeroWorkGrid), with
// the interpolation of every data row along B at the parameters params; startDer and endDer hold one derivative per data
// row, or are empty. A closed A repeats the first A.Degree() net rows after
// the data rows. Answers whether every line passes through its data points
// within the fitting tolerance (InterpolationFitTol): a singular system
// rounds to a net far off them.
template <class T>
bool InterpolatePwFromRu(DynamicGrid<Vec4<T>>& net, const DynamicArray<T>& params, const BKnot<T>& A,
                         const BKnot<T>& B, const DynamicGrid<Vec4<T>>& data, const DynamicArray<Vec3<T>>& startDer,
                         const DynamicArray<Vec3<T>>& endDer);

// The same with rows and columns exchanged: every data column is
// interpolated along A, the derivatives are one per data column, and a
// closed B repeats the first B.Degree() net columns after the data columns.
template <class T>
bool InterpolatePwFromRv(DynamicGrid<Vec4<T>>& net, const DynamicArray<T>& params, const BKnot<T>& A,
                         const BKnot<T>& B, const DynamicGrid<Vec4<T>>& data, const DynamicArray<Vec3<T>>& startDer,
                         const DynamicArray<Vec3<T>>& endDer);

// grid becomes countU by countV zeros (value-initialised items). A work
// grid of solves repeated at a few sizes keeps its blocks: only a size
// beyond them allocates, and then for the largest of each count so far.
template <class T>
void ZeroWorkGrid(DynamicGrid<T>& grid, int countU, int countV)
{
    if (grid.CountMemU() < countU || grid.CountMemV() < countV) {
        DynamicGrid<T> fresh;
        fresh.Alloc(std::max(countU, grid.CountMemU()), std::max(countV, grid.CountMemV()));
        grid.Swap(fresh);
        grid.ResetU(countU);
        grid.ResetV(countV);
        return;
    }
    if (grid.CountU() > countU)
        grid.ResetU(countU);
    if (grid.CountV() > countV)
        grid.ResetV(countV);
    while (grid.CountV() < countV)
        grid.AddEmptyV(1);
    while (grid.CountU() < countU)
        grid.AddEmptyU(1);
    for (int u = 0; u < countU; u++)
        std::fill(grid[u], grid[u] + countV, T());
}

#define ORBAK_INTERPOLATE_SUR_FNC(PREFIX, T)                                                                    \
    PREFIX bool InterpolatePwFromRu<T>(DynamicGrid<Vec4<T>>&, const DynamicArray<T>&, const BKnot<T>&,         \
                                       const BKnot<T>&, const DynamicGrid<Vec4<T>>&, const DynamicArray<Vec3<T>>&, \
                                       const DynamicArray<Vec3<T>>&);                                          \
    PREFIX bool InterpolatePwFromRv<T>(DynamicGrid<Vec4<T>>&, const DynamicArray<T>&, const BKnot<T>&,         \
                                       const BKnot<T>&, const DynamicGrid<Vec4<T>>&, const DynamicArray<Vec3<T>>&, \
                                       const DynamicArray<Vec3<T>>&);
ORBAK_INTERPOLATE_SUR_FNC(extern template, double)
ORBAK_INTERPOLATE_SUR_FNC(extern template, float)
