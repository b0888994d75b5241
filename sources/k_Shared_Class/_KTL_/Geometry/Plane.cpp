#include "_KTL_/Geometry/Plane.h"

#include <cmath>

template <class T>
bool CalcPlaneNorm3Pnt(Vec3<T>& normal, const Vec3<T>& p0, const Vec3<T>& p1, const Vec3<T>& p2)
{
    Vec3<T> u = p1 - p0;
    u.Normalize();
    Vec3<T> v = p2 - p0;
    v.Normalize();
    // The lengths once, for the test and for the angle (Vec3::Angle's terms).
    const T lu = u.Length();
    const T lv = v.Length();
    if (lu * lv == 0)
        return false;

    // Nearly collinear points give no reliable plane. A cosine well inside
    // (-1, 1) is an angle far from both limits, which needs no arc cosine.
    T q = u.Dot(v) / (lu * lv);
    if (q < T(-1))
        q = T(-1);
    else if (q > T(1))
        q = T(1);
    if (!(std::abs(q) < T(0.99999))) {
        const T a = T(std::acos(q));
        if (a <= T(0.0005) || a >= T(3.141092653589793))
            return false;
    }

    Vec3<T> n = u.Cross(v);
    const T len = n.Length();
    if (!(len > 0))
    {
        normal = Vec3<T>();
        return false;
    }
    normal = n / len;
    return true;
}

template <class T>
bool IntersectLinePlane(const BRay<T>& ray, const Vec3<T>& plane_pnt, const Vec3<T>& plane_norm, Vec3<T>& out)
{
    const T e = ray.m_norm.Dot(plane_norm);
    // In double on both instances: float(1e-10) lies above 1e-10.
    if (static_cast<double>(e) >= -1e-10 && static_cast<double>(e) <= 1e-10)
        return false;
    const T t = plane_norm.Dot(plane_pnt - ray.m_pnt) / e;
    const Vec3<T> step = ray.m_norm * t;
    out = ray.m_pnt;
    out += step;
    return true;
}

template bool CalcPlaneNorm3Pnt(Vec3<double>&, const Vec3<double>&, const Vec3<double>&, const Vec3<double>&);
template bool CalcPlaneNorm3Pnt(Vec3<float>&, const Vec3<float>&, const Vec3<float>&, const Vec3<float>&);
template bool IntersectLinePlane(const BRay<double>&, const Vec3<double>&, const Vec3<double>&, Vec3<double>&);
template bool IntersectLinePlane(const BRay<float>&, const Vec3<float>&, const Vec3<float>&, Vec3<float>&);
