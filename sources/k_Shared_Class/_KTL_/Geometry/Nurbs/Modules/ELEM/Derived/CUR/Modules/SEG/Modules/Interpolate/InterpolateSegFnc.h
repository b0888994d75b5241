// Global interpolation of a point list by a B-spline segment (The NURBS
// Book, section 9.2.1): averaged knots (eq. 9.8) over the points'
// parameters, then one linear system for every control point.
//
// An open segment's collocation matrix has at most p + 1 values per row
// around the diagonal, so it is solved as a band (LinearEquationsBandSolverVec3),
// which gives the dense driver's control points to the bit in O(n p^2). A
// closed one folds its last p columns onto its first p, which leaves the
// band, and keeps the dense driver.
//
// NurbsSegment's FitPnts, AllocArc and CalcMidCpFromTans are defined here.
// Instances: double and float (AllocArc double only).
#pragma once

#include <cmath>
#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Vec.h"

// The fitting tolerance of an interpolation, the largest miss of a data
// point that still counts as passing through it: 1e-8 (1e-4 on float) of
// scale, the data's largest coordinate magnitude, or of 1 when that is
// smaller. Rounding in a well-posed solve stays far below it; a singular or
// nearly singular system rounds to a solution that misses by about scale.
template <class T>
double InterpolationFitTol(double scale)
{
    return (std::is_same_v<T, float> ? 1e-4 : 1e-8) * (scale > 1 ? scale : 1);
}

// The angle between a and b, or -1 when either has no length.
template <class T>
T CalcVecAngle(const Vec3<T>& a, const Vec3<T>& b)
{
    return a.Length() * b.Length() == 0 ? T(-1) : a.Angle(b);
}

// Knots and control points of seg (empty, its knots never allocated) through
// the n >= 2 points Q at the parameters t (n values, n + 1 closed: the last is
// where the curve returns to Q[0]), degree min(p, n - 1) with 1 <= p <= 3.
// A closed segment of even degree has its knots halfway between the
// parameters, and t[0] inserted as one more knot where its valid range then
// starts (n + p + 1 control points): the curve begins and ends at Q[0].
// The closed flag and the box are the caller's to set.
template <class T>
void InterpolateBSpline(NurbsSegment<T>& seg, const DynamicArray<Vec3<T>>& Q, const DynamicArray<T>& t, int p,
                        bool closed);

extern template void InterpolateBSpline<double>(NurbsSegment<double>&, const DynamicArray<Vec3<double>>&,
                                                const DynamicArray<double>&, int, bool);
extern template void InterpolateBSpline<float>(NurbsSegment<float>&, const DynamicArray<Vec3<float>>&,
                                               const DynamicArray<float>&, int, bool);
