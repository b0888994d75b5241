#include "_KTL_/Geometry/BRay.h"

template <class T>
void BRay<T>::IntersectRayPlaneFast(const Vec3<T>& plane_pnt, const Vec3<T>& plane_norm, Vec3<T>& out) const
{
    const T t = plane_norm.Dot(plane_pnt - m_pnt) / plane_norm.Dot(m_norm);
    const Vec3<T> hit = m_pnt + m_norm * t;
    out = hit;
    ASRT(((plane_norm[0]*m_norm[0])+(plane_norm[1]*m_norm[1])+(plane_norm[2]*m_norm[2]))!=0);
}

template <class T>
T BRay<T>::CalcSegDist(const Vec3<T>& A, const Vec3<T>& B) const
{
    const Vec3<T>& O = m_pnt;
    const Vec3<T>& D = m_norm;
    const T len_d = D.Length();
    auto dist = [&](const Vec3<T>& X) { return (O - X).Cross(D).Length() / len_d; };
    const Vec3<T> E = B - A;
    const Vec3<T> n = E.Cross(D);
    const T len_n = n.Length();
    const T q = len_n * len_n;
    if (q == 0)
        return dist(B);
    const T s = (O - A).Cross(D).Dot(n) / q;
    if (s < 0)
        return dist(A);
    if (s > 1)
        return dist(B);
    return dist(A + E * s);
}

template double BRay<double>::CalcSegDist(const Vec3<double>&, const Vec3<double>&) const;
template float BRay<float>::CalcSegDist(const Vec3<float>&, const Vec3<float>&) const;
template void BRay<double>::IntersectRayPlaneFast(const Vec3<double>&, const Vec3<double>&, Vec3<double>&) const;
