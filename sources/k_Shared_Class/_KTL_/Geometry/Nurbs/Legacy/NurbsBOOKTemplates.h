// Global fits over a basis matrix at one parameter per condition (The NURBS
// Book, chapter 9), one linear system for all control points:
//
// - NurbsSegment::AllocAproxHelper and AllocAprox: least-squares
//   approximation of points by a clamped segment whose first and last control
//   points are the first and last points (section 9.4.1), at chord-length
//   parameters. Double only; defined here.
// - GlobalCurveAproxVn: every control point of a curve moves along its own
//   direction so that the curve at each iso parameter moves by a given
//   distance along that parameter's direction. Double and float.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/ObjectArray.h"
#include "_KTL_/Data_Structures/DataTypes/IdxItem.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"
#include "_KTL_/Geometry/Vec.h"

// Pw_out (empty) gets the n control points of Pw_in, control point j moved by
// d_j along V[j] with the weights kept, where sum_j R_j(t_i) d_j cos(V_j, V_i)
// = b[i] for the m iso items i (only their parameters t_i are read). Open when
// m = n, closed (periodic) when m = n - p, which the answer tells. A system
// without a finite solution moves every control point by its own b_i.
template <class T>
bool GlobalCurveAproxVn(const DynamicArray<Vec3<T>>& V, const DynamicArray<IdxItem<T>>& iso, const BKnot<T>& U,
                        const DynamicArray<T>& b, const DynamicArray<Vec4<T>>& Pw_in, ObjectArray<PntPw<T>>& Pw_out);

extern template bool GlobalCurveAproxVn<double>(const DynamicArray<Vec3<double>>&,
                                                const DynamicArray<IdxItem<double>>&, const BKnot<double>&,
                                                const DynamicArray<double>&, const DynamicArray<Vec4<double>>&,
                                                ObjectArray<PntPw<double>>&);
extern template bool GlobalCurveAproxVn<float>(const DynamicArray<Vec3<float>>&, const DynamicArray<IdxItem<float>>&,
                                               const BKnot<float>&, const DynamicArray<float>&,
                                               const DynamicArray<Vec4<float>>&, ObjectArray<PntPw<float>>&);
