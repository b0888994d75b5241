// The points of a tensor-product net at a whole grid of parameters, as the
// grid searches sample it: each u and each v gets its span and basis once,
// and the U sum of one net column at one u serves every v that weighs that
// column. The operations and their order are EvalPnt's (over v of Nv times
// the sum over u of Nu times the item), so every point equals EvalPnt's at
// the same parameters bit for bit.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Basis/SegBasis.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"
#include "_KTL_/Geometry/Vec.h"

// out[j * nu + i] is S(u[i], v[j]); only the entries want marks are
// written (every entry when want is null).
template <class T, class P>
void EvalPntGrid(Vec3<T>* out, const BKnot<T>& U, const BKnot<T>& V, const DynamicGrid<P>& net, const T* u, int nu,
                 const T* v, int nv, const bool* want);

// The same over bases the caller made: bu[i] is U's basis at u[i], bv[j]
// V's at v[j]. Only the bases of rows and columns with a wanted entry are
// read, so a caller that keeps bases over many nets makes each once.
template <class T, class P>
void EvalPntGrid(Vec3<T>* out, const DynamicGrid<P>& net, const SegBasis<T>* bu, int nu, const SegBasis<T>* bv, int nv,
                 const bool* want);
