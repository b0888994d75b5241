#include "_KTL_/Geometry/PntSeg2D.h"

namespace {

template <class T>
T Cross(const Vec2<T>& u, const Vec2<T>& v)
{
    return u.x * v.y - u.y * v.x;
}

// The distance from x to the segment e0-e1, the foot clamped to its ends.
template <class T>
T SegDist(const Vec2<T>& x, const Vec2<T>& e0, const Vec2<T>& e1)
{
    const Vec2<T> d = e1 - e0;
    const T dd = d.Dot(d);
    T t = dd > 0 ? (x - e0).Dot(d) / dd : T(0);
    if (t < 0)
        t = 0;
    else if (t > 1)
        t = 1;
    return (x - (e0 + d * t)).Length();
}

// Outside an edge is the side where the edge's cross product with x - start
// has the sign side (-1 right, +1 left).
template <class T>
bool IsFarOutside(const Vec2<T>& x, const Vec2<T>& e0, const Vec2<T>& e1, int side)
{
    const T cross = Cross(e1 - e0, x - e0);
    if (side < 0 ? !(cross < 0) : !(cross > 0))
        return false;
    return SegDist(x, e0, e1) > T(1e-10);
}

template <class T>
bool IsPntInTriangle(const Vec2<T>& x, const Vec2<T>& a, const Vec2<T>& b, const Vec2<T>& c, int side)
{
    return !IsFarOutside(x, a, b, side) && !IsFarOutside(x, b, c, side) && !IsFarOutside(x, c, a, side);
}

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

template <class T>
bool IsPntInTriangle2D(const Vec2<T>& x, const Vec2<T>& a, const Vec2<T>& b, const Vec2<T>& c)
{
    return IsPntInTriangle(x, a, b, c, -1);
}

template <class T>
bool IsPntInTriangle2DRev(const Vec2<T>& x, const Vec2<T>& a, const Vec2<T>& b, const Vec2<T>& c)
{
    return IsPntInTriangle(x, a, b, c, 1);
}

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
