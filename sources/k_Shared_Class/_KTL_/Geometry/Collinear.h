// ArePntsCollinear: whether every point of a list lies within angle (radians)
// of the direction from the first point to the second, seen from the first
// point. Fewer than three points are collinear, and so is every list whose
// first two points coincide: the fits that ask rely on such a list never
// reaching their solvers. A point on the far side of the first (angle pi)
// fails. Instances: double and float (acosf in float).
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Vec.h"

template <class R>
bool ArePntsCollinear(const DynamicArray<Vec3<R> >& pnts, R angle);

extern template bool ArePntsCollinear<double>(const DynamicArray<Vec3<double> >&, double);
extern template bool ArePntsCollinear<float>(const DynamicArray<Vec3<float> >&, float);
