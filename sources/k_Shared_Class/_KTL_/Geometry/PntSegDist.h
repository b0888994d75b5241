// CalcPntSegDist: the distance from P to the segment from A to B. The foot
// of P is clamped to the segment's ends; a segment whose ends coincide
// measures to B.
#pragma once

#include "_KTL_/Geometry/Vec.h"

double CalcPntSegDist(const Vec3<double>& P, const Vec3<double>& A, const Vec3<double>& B);
// CalcSegSegDist: the least distance between the segments a-b and c-d; a
// segment whose ends coincide measures as its point.
double CalcSegSegDist(const Vec3<double>& a, const Vec3<double>& b, const Vec3<double>& c, const Vec3<double>& d);
