// The legacy offset of a curved segment (neither straight nor a circular
// arc): its parameter range is split where the offset would run backwards,
// and every valid range becomes one offset segment, made either from the
// offset iso points of the matching piece of the source (approximation
// tolerance 0) or by a least-squares fit of sampled offset points that is
// refined until every sample lies within the tolerance.
//
// A range whose refined list would grow beyond MaxAproxParams values falls
// back to the iso method, so a fit that never reaches its tolerance ends.
// Instances: double only.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Legacy/OffsetSegCS.h"

// The most values a least-squares range may be refined to.
constexpr int MaxAproxParams = 1024;

// Appends to out zero or more offset segments of seg, in parameter order;
// tol is the coincidence tolerance of the iso method's cuts.
template <class T>
void OffsetCurveSegCS(Container<OffsetSegCS<T>>& out, const BaseSegment<T>& seg, const NOffsetParam<T>& param,
                      const CSys<T>* cs, T tol);

// Appends n + k evenly spaced values from list's first to its last value (n
// its length, at least 2); the last appended value is list's last exactly.
template <class T>
void AddUniformParams(DynamicArray<T>& target, const DynamicArray<T>& list, int k);

extern template void OffsetCurveSegCS<double>(Container<OffsetSegCS<double>>&, const BaseSegment<double>&,
                                              const NOffsetParam<double>&, const CSys<double>*, double);
extern template void AddUniformParams<double>(DynamicArray<double>&, const DynamicArray<double>&, int);
