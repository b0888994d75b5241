#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Basis/SegBasis.h"

template class SegBasisRows<double, 2>;
template class SegBasisRows<double, 3>;
template class SegBasisRows<float, 2>;
template class SegBasisRows<float, 3>;
template class SegBasis<double>;
template class SegBasis<float>;

// The routines over the point arrays the segments hold.
template void DersBasisFuns<double, DynamicGrid<double>>(int, int, const BKnot<double>&, DynamicGrid<double>&, double);
template void DersBasisFuns<float, DynamicGrid<float>>(int, int, const BKnot<float>&, DynamicGrid<float>&, float);
template void EvalBasisPntW<double>(const SegBasis<double>&, Vec3<double>&, const ObjectArray<PntPw<double>>&);
template void EvalBasisPntW<float>(const SegBasis<float>&, Vec3<float>&, const ObjectArray<PntPw<float>>&);
template void EvalBasisPnt<double, StaticArray<Vec3<double>, 2>>(const SegBasisDer1<double>&, StaticArray<Vec3<double>, 2>&,
                                                                 const ObjectArray<PntP<double>>&);
template void EvalBasisPnt<float, StaticArray<Vec3<float>, 2>>(const SegBasisDer1<float>&, StaticArray<Vec3<float>, 2>&,
                                                               const ObjectArray<PntP<float>>&);
template void EvalBasisPntDer2<double, StaticArray<Vec3<double>, 3>>(const SegBasisDer2<double>&,
                                                                     StaticArray<Vec3<double>, 3>&,
                                                                     const ObjectArray<PntP<double>>&);
template void EvalBasisPntDer2<float, StaticArray<Vec3<float>, 3>>(const SegBasisDer2<float>&, StaticArray<Vec3<float>, 3>&,
                                                                   const ObjectArray<PntP<float>>&);
template void EvalBasisPntWDer<double, StaticArray<Vec3<double>, 2>>(const SegBasisDer1<double>&,
                                                                     StaticArray<Vec3<double>, 2>&,
                                                                     const ObjectArray<PntPw<double>>&);
template void EvalBasisPntWDer<float, StaticArray<Vec3<float>, 2>>(const SegBasisDer1<float>&, StaticArray<Vec3<float>, 2>&,
                                                                   const ObjectArray<PntPw<float>>&);
template void EvalBasisPntWDer2<double, StaticArray<Vec3<double>, 3>>(const SegBasisDer2<double>&,
                                                                      StaticArray<Vec3<double>, 3>&,
                                                                      const ObjectArray<PntPw<double>>&);
template void EvalBasisPntWDer2<float, StaticArray<Vec3<float>, 3>>(const SegBasisDer2<float>&, StaticArray<Vec3<float>, 3>&,
                                                                    const ObjectArray<PntPw<float>>&);
template void CalcDerivs<double, StaticArray<Vec3<double>, 4>>(const BKnot<double>&, const ObjectArray<PntPw<double>>&,
                                                               StaticArray<Vec3<double>, 4>&, int, double);
template void CalcDerivs<float, StaticArray<Vec3<float>, 4>>(const BKnot<float>&, const ObjectArray<PntPw<float>>&,
                                                             StaticArray<Vec3<float>, 4>&, int, float);
