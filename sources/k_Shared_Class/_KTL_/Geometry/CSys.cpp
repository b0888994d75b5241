#include "_KTL_/Geometry/CSys.h"

#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Plane.h"

template <class T>
void CSys<T>::AllocI(const Vec3<T>& origin, const Vec3<T>& i_vec, const Vec3<T>& up_vec)
{
    ASRT(i_vec.Angle(up_vec)>0.0000000001);
    // An up vector opposite to the axis leaves up x i zero, just as a parallel one.
    ASRT(i_vec.Angle(up_vec)<3.141592653489793);
    m_o = origin;
    Vec3<T> i = i_vec;
    i.Normalize();
    Vec3<T> j = up_vec.Cross(i);
    j.Normalize();
    Vec3<T> k = i.Cross(j);
    k.Normalize();
    m_i = i;
    m_j = j;
    m_k = k;
}

template <class T>
void CSys<T>::AllocJ(const Vec3<T>& origin, const Vec3<T>& j_vec, const Vec3<T>& up_vec)
{
    ASRT(j_vec.Angle(up_vec)>0.0000000001);
    ASRT(j_vec.Angle(up_vec)<3.141592653489793);
    m_o = origin;
    Vec3<T> j = j_vec;
    j.Normalize();
    Vec3<T> i = j.Cross(up_vec);
    i.Normalize();
    Vec3<T> k = i.Cross(j);
    k.Normalize();
    m_i = i;
    m_j = j;
    m_k = k;
}

template <class T>
void CSys<T>::SetFromPntPntZ(const Vec3<T>& origin, const Vec3<T>& p, const Vec3<T>& z)
{
    // The arguments may be this frame's own members.
    const Vec3<T> o = origin;
    Vec3<T> i = p - origin;
    const Vec3<T> k = z;
    i.Normalize();
    Vec3<T> j = k.Cross(i);
    j.Normalize();
    m_o = o;
    m_i = i;
    m_j = j;
    m_k = k;
}

template <class T>
bool CSys<T>::AllocOrient3Pnt(const Vec3<T>& origin, const Vec3<T>& x_pnt, const Vec3<T>& plane_pnt)
{
    m_o = origin;
    Vec3<T> k;
    if (!CalcPlaneNorm3Pnt(k, m_o, x_pnt, plane_pnt))
    {
        SetIdentity();
        return false;
    }
    Vec3<T> i = x_pnt - m_o;
    i.Normalize();
    Vec3<T> j = k.Cross(i);
    j.Normalize();
    m_i = i;
    m_j = j;
    m_k = k;
    return true;
}

template <class T>
bool CSys<T>::AllocFromPntNormal(const Vec3<T>& origin, const Vec3<T>& normal, const Vec3<T>& hint)
{
    // k x hint is -(hint x k) exactly, and (-i) x k is k x i: the same frame
    // with i turned round.
    if (!SetFromPntNormal(origin, normal, hint))
        return false;
    m_i = -m_i;
    return true;
}

template <class T>
void CSys<T>::CalcPntsWorldToCs(const DynamicArray<Vec3<T>>& pnts, DynamicArray<Vec2<T>>& out) const
{
    out.ReAllocArray(pnts.Count());
    for (int n = 0; n < pnts.Count(); n++) {
        const Vec3<T> d = pnts.Get(n) - m_o;
        out[n] = Vec2<T>(m_i.Dot(d), m_j.Dot(d));
    }
}

template <class T>
bool CSys<T>::SetFromPntNormal(const Vec3<T>& origin, const Vec3<T>& normal, const Vec3<T>& ref_dir)
{
    m_o = origin;
    Vec3<T> k = normal;
    k.Normalize();
    Vec3<T> i = ref_dir.Cross(k);
    i.Normalize();
    // Normalised, i is either of unit length or zero.
    if (i.Length() <= T(0.001))
    {
        *this = CSys();
        return false;
    }
    Vec3<T> j = k.Cross(i);
    j.Normalize();
    m_i = i;
    m_j = j;
    m_k = k;
    return true;
}

template <class T>
void CSys<T>::FromThreePoints(const Vec3<T>& p0, const Vec3<T>& p1, const Vec3<T>& p2)
{
    const auto unit = [](const Vec3<T>& v) {
        const T len = v.Length();
        return len > 0 ? v / len : Vec3<T>();
    };
    m_o = p0;
    m_i = unit(p1 - p0);
    m_j = unit(p2 - p0);
    m_k = unit(m_i.Cross(m_j));
}

template <class T>
CSys<T> CSys<T>::Compose(const CSys& b) const
{
    CSys out;
    out.m_i = m_i * b.m_i.x + m_j * b.m_i.y + m_k * b.m_i.z;
    out.m_j = m_i * b.m_j.x + m_j * b.m_j.y + m_k * b.m_j.z;
    out.m_k = m_i * b.m_k.x + m_j * b.m_k.y + m_k * b.m_k.z;
    out.m_o = m_o + m_i * b.m_o.x + m_j * b.m_o.y + m_k * b.m_o.z;
    return out;
}

template <class T>
CSys<T> CSys<T>::CalcCSysWorldToCs(const CSys& b) const
{
    const Vec3<T> d = b.m_o - m_o;
    CSys out;
    out.m_o = Vec3<T>(m_i.Dot(d), m_j.Dot(d), m_k.Dot(d));
    out.m_i = Vec3<T>(m_i.Dot(b.m_i), m_j.Dot(b.m_i), m_k.Dot(b.m_i));
    out.m_j = Vec3<T>(m_i.Dot(b.m_j), m_j.Dot(b.m_j), m_k.Dot(b.m_j));
    out.m_k = Vec3<T>(m_i.Dot(b.m_k), m_j.Dot(b.m_k), m_k.Dot(b.m_k));
    return out;
}

template <class T>
Vec2<T> CSys<T>::CalcVectorWorldToCs(const Vec3<T>& d) const
{
    const Vec2<T> out(m_i.Dot(d), m_j.Dot(d));
    // No single-precision length lies strictly within 1e-10 of 1, so float
    // frames are held to a few float steps instead.
    if constexpr (std::is_same_v<T, float>)
        ASRT(IsNormalized(0.00001f));
    else
        ASRT(IsNormalized(0.0000000001));
    return out;
}

template <class T>
Vec2<T> CSys<T>::IntersectOrthoEventCSysCsFast(const BRay<T>& ray, e_PAxis paxis) const
{
    if (paxis.IsPerspIso())
    {
        Vec3<T> hit;
        ray.IntersectRayPlaneFast(m_o, m_k, hit);
        const Vec3<T> d = hit - m_o;
        return Vec2<T>(m_i.Dot(d), m_j.Dot(d));
    }
    ASRT(paxis.IsOrtho());
    // Per view code: the world component and sign of screen x and screen y.
    static constexpr int ax[6] = {2, 0, 0, 2, 0, 0};
    static constexpr int ay[6] = {1, 2, 1, 1, 2, 1};
    static constexpr int sx[6] = {1, 1, -1, -1, 1, 1};
    static constexpr int sy[6] = {1, 1, 1, 1, -1, 1};
    const int c = paxis.e;
    return Vec2<T>(T(sx[c]) * (ray.m_pnt[ax[c]] - m_o[ax[c]]), T(sy[c]) * (ray.m_pnt[ay[c]] - m_o[ay[c]]));
}

template <class T>
bool CSys<T>::IntersectRayPlaneOrProject(const BRay<T>& ray, Vec3<T>& out) const
{
    // The angle in double on both instances: in float the window of 1e-10
    // about a right angle would hold no value at all.
    const Vec3<double> d(ray.m_norm.x, ray.m_norm.y, ray.m_norm.z);
    const Vec3<double> k(m_k.x, m_k.y, m_k.z);
    if (d.Length() * k.Length() != 0)
    {
        const double a = d.Angle(k);
        if (a > 1.5707963266948965 && a < 1.5707963268948966)
        {
            const Vec3<T> foot = ray.m_pnt - m_k * ((ray.m_pnt - m_o).Dot(m_k) / m_k.Dot(m_k));
            out = foot;
            return false;
        }
    }
    return IntersectLinePlane(ray, m_o, m_k, out);
}

template <class T>
bool BRay<T>::CalcPlanePnt(const CSys<T>& plane, Vec3<T>& out) const
{
    return plane.IntersectRayPlaneOrProject(*this, out);
}

template class CSys<double>;
template bool BRay<double>::CalcPlanePnt(const CSys<double>&, Vec3<double>&) const;

template bool CSys<float>::AllocOrient3Pnt(const Vec3<float>&, const Vec3<float>&, const Vec3<float>&);
template Vec2<float> CSys<float>::CalcVectorWorldToCs(const Vec3<float>&) const;
template bool CSys<float>::IntersectRayPlaneOrProject(const BRay<float>&, Vec3<float>&) const;
template bool BRay<float>::CalcPlanePnt(const CSys<float>&, Vec3<float>&) const;
