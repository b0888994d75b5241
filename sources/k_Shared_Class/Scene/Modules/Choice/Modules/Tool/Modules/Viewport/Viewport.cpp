#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

namespace {

// Per axis view: the world axes shown as view x and view y, and their signs.
const int s_axis_x[6] = {2, 0, 0, 2, 0, 0};
const int s_sign_x[6] = {1, 1, -1, -1, 1, 1};
const int s_axis_y[6] = {1, 2, 1, 1, 2, 1};
const int s_sign_y[6] = {1, 1, 1, 1, -1, 1};

Vec3<double> Unit(Vec3<double> v)
{
    v.Normalize();
    return v;
}

} // namespace

void Viewport::DrawCsCross(const Vec3<double>& p, int length, const CSys<double>& cs, int colour)
{
    const double d = length * PixSize();
    const Vec3<double> x = Unit(cs.m_i) * d;
    const Vec3<double> y = Unit(cs.m_j) * d;
    DrawLine(p - x, p + x, colour);
    DrawLine(p - y, p + y, colour);
}

Vec2<double> Viewport::WorldToView(const Vec3<double>& p) const
{
    const Vec3<double>& o = m_view_cs.m_o;
    if (m_proj.IsOrtho()) {
        const int k = m_proj.e;
        return Vec2<double>((p[s_axis_x[k]] - o[s_axis_x[k]]) * s_sign_x[k],
                            (p[s_axis_y[k]] - o[s_axis_y[k]]) * s_sign_y[k]);
    }
    const Vec3<double>& n = m_view_cs.m_k;
    Vec3<double> start = p;
    Vec3<double> dir = -n;
    if (m_proj.IsPersp()) {
        start = m_cam_ray.m_pnt;
        dir = Unit(p - start);
    }
    Vec3<double> hit = p;
    const double along = dir.Dot(n);
    if (along != 0)
        hit = start + dir * ((o - start).Dot(n) / along);
    return Vec2<double>((hit - o).Dot(m_view_cs.m_i), (hit - o).Dot(m_view_cs.m_j));
}

Vec2<int> Viewport::ViewToPix(const Vec2<double>& v) const
{
    const double s = PixSize();
    Vec2<int> pix(int(std::trunc(v.x / s)), int(std::trunc(v.y / s)));
    if (m_box.active) {
        const int w = int(std::trunc(std::round(m_box.SizeX() / s)));
        const int h = int(std::trunc(std::round(m_box.SizeY() / s)));
        pix = Vec2<int>(pix.x + w / 2, h - pix.y - h / 2);
    }
    return pix;
}

int Viewport::PlaneView(const CSys<double>& cs) const
{
    if (m_proj.IsPerspIso())
        return 2;
    const Vec3<double>& n = cs.m_k;
    const double len = n.Length();
    if (len == 0)
        return 1;
    Vec3<double> axis;
    axis[m_proj.OrthoAxis()] = 1;
    double c = n.Dot(axis) / len;
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    const double angle = std::acos(c);
    if (angle < 0.001 || angle > 3.1405926535897932)
        return 1;
    if (angle > 1.5697963267948967 && angle < 1.5717963267948964)
        return 0;
    return 2;
}

void Viewport::DrawCross(const Vec3<double>& p, int a, int colour)
{
    const Vec2<int> c = WorldToPix(p);
    DrawLine2D(Vec2<int>(c.x - a, c.y), Vec2<int>(c.x + a, c.y), colour);
    DrawLine2D(Vec2<int>(c.x, c.y - a), Vec2<int>(c.x, c.y + a), colour);
}

void Viewport::DrawLineExtended(const Vec3<double>& a, const Vec3<double>& b, int colour)
{
    const Vec3<double> u = Unit(b - a) * (1000 * PixSize());
    DrawLine(a - u, b + u, colour);
}
