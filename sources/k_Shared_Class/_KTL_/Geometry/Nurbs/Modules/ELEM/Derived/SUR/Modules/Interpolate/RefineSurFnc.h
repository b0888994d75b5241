// Knot refinement of one direction of a surface net (The NURBS Book A5.5
// for one direction): a sorted list of knot values inserted at once gives a
// new knot vector and a new net of the same surface. The U form refines the
// rows (the first index), the V form the columns. It is the curve's
// refinement (RefineKnotLegacyFnc) with whole rows or columns for points.
//
// Net items are homogeneous points (Vec4: x·w, y·w, z·w, w), blended
// component-wise, or the weighted references of a NURBS net (PntPw): an item
// the refinement copies keeps its whole reference, store point included; a
// blended one becomes a free control point.
//
// Instances: Vec4 and PntPw nets, double and float.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"
#include "_KTL_/Geometry/Vec.h"

// Q (empty) and Ubar (empty) become P over U refined in its rows by the
// ascending values X, which lie within U's first and last knot; answers
// true. An empty X answers false, Ubar then a copy of U and Q of P.
template <class Item, class T>
bool RefineSurKnotU_Legacy(DynamicGrid<Item>& Q, BKnot<T>& Ubar, const DynamicGrid<Item>& P, const BKnot<T>& U,
                           const DynamicArray<T>& X);

// The same for the columns of P over V.
template <class Item, class T>
bool RefineSurKnotV_Legacy(DynamicGrid<Item>& Q, BKnot<T>& Vbar, const DynamicGrid<Item>& P, const BKnot<T>& V,
                           const DynamicArray<T>& X);

#define ORBAK_REFINE_SUR_FNC(PREFIX, Item, T)                                                                   \
    PREFIX bool RefineSurKnotU_Legacy<Item, T>(DynamicGrid<Item>&, BKnot<T>&, const DynamicGrid<Item>&,        \
                                               const BKnot<T>&, const DynamicArray<T>&);                        \
    PREFIX bool RefineSurKnotV_Legacy<Item, T>(DynamicGrid<Item>&, BKnot<T>&, const DynamicGrid<Item>&,        \
                                               const BKnot<T>&, const DynamicArray<T>&);
ORBAK_REFINE_SUR_FNC(extern template, Vec4<double>, double)
ORBAK_REFINE_SUR_FNC(extern template, Vec4<float>, float)
ORBAK_REFINE_SUR_FNC(extern template, PntPw<double>, double)
ORBAK_REFINE_SUR_FNC(extern template, PntPw<float>, float)
