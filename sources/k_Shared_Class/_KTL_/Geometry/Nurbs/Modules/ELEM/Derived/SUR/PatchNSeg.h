// The patch through a network of segments (a Gordon surface) and the net
// routines it is built from.
//
// Patch_NSegU_NSegV: the U segments run along U and sit at increasing V, the
// V segments run along V and sit at increasing U; pnts[i][k] is where V
// segment i crosses U segment k. The net is LoftU + LoftV - Q, in homogeneous
// coordinates: a surface lofted through the U segments, one lofted through
// the V segments, and the tensor-product interpolation of the crossing
// points, all three first brought onto common degrees and knots. Every
// segment of a direction has the knot vector of its first one, normalised to
// [0, 1]. The net must be empty; the outputs are written only on success.
// Answers false, changing nothing, for fewer than two segments a direction,
// for a network whose points all coincide along a direction (no chord has a
// length to give parameters) and for an interpolation whose solution is not
// finite (repeated parameters make the system singular).
//
// The instances are for double only: the degree raising exists for double.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"
#include "_KTL_/Geometry/Vec.h"

// share: the boundary rows and columns take the point indices of the first
// and last segments where a segment has as many points as its line of the
// net (U segments first, so a corner keeps its V segment's index).
template <class T>
bool Patch_NSegU_NSegV(DynamicGrid<PntPw<T>>& net, BKnot<T>& knotU, BKnot<T>& knotV,
                       const Container<NurbsSegment<T>>& segU, const Container<NurbsSegment<T>>& segV,
                       const DynamicGrid<Vec3<T>>& pnts, T tol, bool share);

// Interpolates every column of pnts (fixed V index) at the parameters params
// along U: out (of any size before) gets the control points, weight 1, of
// the size of pnts. A closed U folds its last p basis columns onto the first p.
template <class T>
void InterpolatePntColumnsU(DynamicGrid<Vec4<T>>& out, const DynamicGrid<Vec3<T>>& pnts, const DynamicArray<T>& params,
                            const BKnot<T>& U);

// The interpolations of the patch's three nets: InterpolatePwFromRu,
// InterpolatePwFromRv (without end derivatives) and InterpolatePntColumnsU,
// bit for bit, answers included. Where the interpolated direction has two
// lines at the parameters 0 and 1 over the knots 0 0 1 1 and the other
// direction is open, the system is the identity, which its substitutions
// solve by subtracting zero sums and dividing by one: the data is then
// taken as it is, and a line passes through its data where the data is
// finite.
template <class T>
bool LoftPwFromRu(DynamicGrid<Vec4<T>>& net, const DynamicArray<T>& params, const BKnot<T>& A, const BKnot<T>& B,
                  const DynamicGrid<Vec4<T>>& data);
template <class T>
bool LoftPwFromRv(DynamicGrid<Vec4<T>>& net, const DynamicArray<T>& params, const BKnot<T>& A, const BKnot<T>& B,
                  const DynamicGrid<Vec4<T>>& data);
template <class T>
void LoftPntColumnsU(DynamicGrid<Vec4<T>>& out, const DynamicGrid<Vec3<T>>& pnts, const DynamicArray<T>& params,
                     const BKnot<T>& U);

// Raises the degree of a net in U line by line (each column, fixed V index)
// or in V (each row) to p_new (above the degree, at most 3). out (empty) gets
// the raised net, Uh (empty) the raised knot vector of that direction. An
// item is a plain homogeneous point (Vec4<double>) or a weighted reference
// (PntPw<double>), of which the first of each line keeps its record and the
// others become free points.
template <class Item>
void ElevateDegreeNetU(DynamicGrid<Item>& out, BKnot<double>& Uh, const DynamicGrid<Item>& net,
                       const BKnot<double>& U, int p_new);
template <class Item>
void ElevateDegreeNetV(DynamicGrid<Item>& out, BKnot<double>& Vh, const DynamicGrid<Item>& net,
                       const BKnot<double>& V, int p_new);

extern template bool Patch_NSegU_NSegV<double>(DynamicGrid<PntPw<double>>&, BKnot<double>&, BKnot<double>&,
                                                const Container<NurbsSegment<double>>&,
                                                const Container<NurbsSegment<double>>&,
                                                const DynamicGrid<Vec3<double>>&, double, bool);
extern template void InterpolatePntColumnsU<double>(DynamicGrid<Vec4<double>>&, const DynamicGrid<Vec3<double>>&,
                                                    const DynamicArray<double>&, const BKnot<double>&);
extern template bool LoftPwFromRu<double>(DynamicGrid<Vec4<double>>&, const DynamicArray<double>&,
                                          const BKnot<double>&, const BKnot<double>&,
                                          const DynamicGrid<Vec4<double>>&);
extern template bool LoftPwFromRv<double>(DynamicGrid<Vec4<double>>&, const DynamicArray<double>&,
                                          const BKnot<double>&, const BKnot<double>&,
                                          const DynamicGrid<Vec4<double>>&);
extern template void LoftPntColumnsU<double>(DynamicGrid<Vec4<double>>&, const DynamicGrid<Vec3<double>>&,
                                             const DynamicArray<double>&, const BKnot<double>&);
extern template void ElevateDegreeNetU<Vec4<double>>(DynamicGrid<Vec4<double>>&, BKnot<double>&,
                                                     const DynamicGrid<Vec4<double>>&, const BKnot<double>&, int);
extern template void ElevateDegreeNetV<Vec4<double>>(DynamicGrid<Vec4<double>>&, BKnot<double>&,
                                                     const DynamicGrid<Vec4<double>>&, const BKnot<double>&, int);
extern template void ElevateDegreeNetU<PntPw<double>>(DynamicGrid<PntPw<double>>&, BKnot<double>&,
                                                      const DynamicGrid<PntPw<double>>&, const BKnot<double>&, int);
extern template void ElevateDegreeNetV<PntPw<double>>(DynamicGrid<PntPw<double>>&, BKnot<double>&,
                                                      const DynamicGrid<PntPw<double>>&, const BKnot<double>&, int);
