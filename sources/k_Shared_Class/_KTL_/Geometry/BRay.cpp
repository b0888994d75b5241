#include "_KTL_/Geometry/BRay.h"

template <class T>
void BRay<T>::IntersectRayPlaneFast(const Vec3<T>& plane_pnt, const Vec3<T>& plane_norm, Vec3<T>& out) const
{
    const T t = plane_norm.Dot(plane_pnt - m_pnt) / plane_norm.Dot(m_norm);
    const Vec3<T> hit = m_pnt + m_norm * t;
    out = hit;
    ASRT(((plane_norm[0]*m_norm[0])+(plane_norm[1]*m_norm[1])+(plane_norm[2]*m_norm[2]))!=0);
}

template void BRay<double>::IntersectRayPlaneFast(const Vec3<double>&, const Vec3<double>&, Vec3<double>&) const;
