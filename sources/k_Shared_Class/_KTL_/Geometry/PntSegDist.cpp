#include "_KTL_/Geometry/PntSegDist.h"

double CalcPntSegDist(const Vec3<double>& P, const Vec3<double>& A, const Vec3<double>& B)
{
    const Vec3<double> D = B - A;
    const double dd = D.Dot(D);
    const double t = dd != 0 ? (P - A).Dot(D) / dd : 1;
    if (t <= 0)
        return (P - A).Length();
    if (t >= 1)
        return (P - B).Length();
    return (P - (A + D * t)).Length();
}
