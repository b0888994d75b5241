#include "_KTL_/Geometry/CSysWorldToObj.h"

#include <cmath>

bool CalcVecWorldToObj(const CSys<double>& cs, const Vec3<double>& v, Vec3<double>& out)
{
    // The rows of the inverse are the axes' cross products over the
    // determinant.
    const Vec3<double> jk = cs.m_j.Cross(cs.m_k);
    const Vec3<double> ki = cs.m_k.Cross(cs.m_i);
    const Vec3<double> ij = cs.m_i.Cross(cs.m_j);
    const double det = cs.m_i.Dot(jk);
    const double scale = cs.m_i.Length() * cs.m_j.Length() * cs.m_k.Length();
    if (!std::isfinite(det) || !(std::fabs(det) > 1e-12 * scale))
        return false;
    const Vec3<double> m(jk.Dot(v) / det, ki.Dot(v) / det, ij.Dot(v) / det);
    if (!m.IsFinite())
        return false;
    out = m;
    return true;
}

bool CalcPntWorldToObj(const CSys<double>& cs, const Vec3<double>& p, Vec3<double>& out)
{
    return CalcVecWorldToObj(cs, p - cs.m_o, out);
}
