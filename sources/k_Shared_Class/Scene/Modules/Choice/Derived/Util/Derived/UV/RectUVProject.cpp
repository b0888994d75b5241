#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RectUVProject.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
// The quick answer's reach. A corner angle whose sine is at least 0.01 puts
// the exact plane's unit normal within 1e-12 of the true one and the
// cross product's direction within 3e-13; a frame that shrinks the normal
// by at most 1e3 against its largest stretch keeps the two cosines within
// 2e-9 of each other, far inside the margin.
constexpr double kMinSin2 = 1e-4;
constexpr double kMaxShrink2 = 1e6;
constexpr double kMargin = 1e-7;
// Squared side lengths and frame sizes for which no product above leaves
// the normal range of double.
constexpr double kMinSide2 = 1e-60;
constexpr double kMaxSide2 = 1e60;
constexpr double kMinScale = 1e-30;
constexpr double kMaxScale = 1e30;

} // namespace

RectUVProject::RectUVProject(const Vec3<double> (&normal_cols)[3], const Vec3<double>& z, double max_angle, bool back)
    : m_cols{normal_cols[0], normal_cols[1], normal_cols[2]},
      m_z(z),
      m_z_len(z.Length()),
      m_max_angle(max_angle),
      m_back(back)
{
    const double cols = normal_cols[0].Length() + normal_cols[1].Length() + normal_cols[2].Length();
    m_cols_sq = cols * cols;
    // theta < limit is cos(theta) > cos(limit) only for limits in [0, pi];
    // the back limit pi - max_angle stays there as well.
    m_quick = m_z_len >= kMinScale && m_z_len <= kMaxScale && cols >= kMinScale && cols <= kMaxScale &&
              max_angle >= 0 && max_angle <= 3.14159;
    const double front = std::cos(max_angle);
    const double rear = std::cos(kPi - max_angle);
    m_front_lo = front - kMargin;
    m_front_hi = front + kMargin;
    m_back_lo = rear - kMargin;
    m_back_hi = rear + kMargin;
}

bool RectUVProject::IsChosenExact(const Points<double>& pnts, const DynamicArray<int>& polpnt) const
{
    Vec3<double> n_obj;
    Vec3<double> n(0, 0, 0);
    if (pnts.CalcIndexedPolygonNormal(polpnt, n_obj))
        n = m_cols[0] * n_obj.x + m_cols[1] * n_obj.y + m_cols[2] * n_obj.z;
    const double len = n.Length() * m_z_len;
    const double theta = len > 0 ? std::acos(std::clamp(n.Dot(m_z) / len, -1.0, 1.0)) : kPi;
    return theta < m_max_angle || (m_back && theta > kPi - m_max_angle);
}

int RectUVProject::IsChosenQuick(const Points<double>& pnts, const DynamicArray<int>& polpnt) const
{
    if (!m_quick || polpnt.Count() < 3)
        return -1;
    const DynamicArray<Pnt<double>>& at = pnts.PntsArray();
    const int* corner = polpnt.GetP(0);
    const Vec3<double>& p0 = at.Get(corner[0]).m_pos;
    const Vec3<double> a = at.Get(corner[1]).m_pos - p0;
    const Vec3<double> b = at.Get(corner[polpnt.Count() - 1]).m_pos - p0;
    const double aa = a.Dot(a);
    const double bb = b.Dot(b);
    if (!(aa >= kMinSide2 && aa <= kMaxSide2 && bb >= kMinSide2 && bb <= kMaxSide2))
        return -1;
    const Vec3<double> c = a.Cross(b);
    const double cc = c.Dot(c);
    if (!(cc >= kMinSin2 * aa * bb))
        return -1;
    const Vec3<double> n = m_cols[0] * c.x + m_cols[1] * c.y + m_cols[2] * c.z;
    const double nn = n.Dot(n);
    if (!(m_cols_sq * cc <= kMaxShrink2 * nn))
        return -1;
    // cos(theta) = d / len, compared without the division.
    const double len = std::sqrt(nn) * m_z_len;
    const double d = n.Dot(m_z);
    if (d > m_front_hi * len)
        return 1;
    if (!(d < m_front_lo * len))
        return -1;
    if (!m_back)
        return 0;
    if (d < m_back_lo * len)
        return 1;
    return d > m_back_hi * len ? 0 : -1;
}
