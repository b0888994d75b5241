#include "_KTL_/Geometry/PntSeg2D.h"

namespace {

using PntSeg2DDetail::Cross;
using PntSeg2DDetail::SegDist;

bool IsParallel(double c)
{
    return -1e-10 < c && c < 1e-10;
}

// Within 1e-4 of an end of a segment's parameter range.
bool IsAtEnd(double t)
{
    return (-1e-4 < t && t < 1e-4) || (0.9999 < t && t < 1.0001);
}

} // namespace

bool IsSegSegCross2D(const Vec2<double>& a0, const Vec2<double>& a1, const Vec2<double>& b0, const Vec2<double>& b1)
{
    const Vec2<double> da = a1 - a0;
    const Vec2<double> db = b1 - b0;
    const double c = Cross(db, da);
    if (IsParallel(c))
        return false;
    // a0 + t da = b0 + s db.
    const Vec2<double> w = b0 - a0;
    const double t = Cross(db, w) / c;
    const double s = Cross(da, w) / c;
    if (IsAtEnd(t) || IsAtEnd(s))
        return false;
    return t >= 0 && t <= 1 && s >= 0 && s <= 1;
}

bool IsSegSegIntersect2D(const Vec2<double>& a0, const Vec2<double>& a1, const Vec2<double>& b0,
                         const Vec2<double>& b1, double tol)
{
    const Vec2<double> da = a1 - a0;
    const Vec2<double> db = b1 - b0;
    const double c = Cross(db, da);
    if (IsParallel(c))
        return false;
    const Vec2<double> X = a0 + da * (Cross(db, b0 - a0) / c);
    return SegDist(X, a0, a1) <= tol && SegDist(X, b0, b1) <= tol;
}

template bool IsPntInTriangle2D<double>(const Vec2<double>&, const Vec2<double>&, const Vec2<double>&,
                                        const Vec2<double>&);
template bool IsPntInTriangle2D<float>(const Vec2<float>&, const Vec2<float>&, const Vec2<float>&, const Vec2<float>&);
template bool IsPntInTriangle2DRev<double>(const Vec2<double>&, const Vec2<double>&, const Vec2<double>&,
                                           const Vec2<double>&);
template bool IsPntInTriangle2DRev<float>(const Vec2<float>&, const Vec2<float>&, const Vec2<float>&,
                                          const Vec2<float>&);
