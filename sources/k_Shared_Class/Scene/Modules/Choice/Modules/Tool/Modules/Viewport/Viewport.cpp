#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "_KTL_/Geometry/VecUnit.h"

#include <algorithm>
#include <cstdio>

namespace {

// The glyph outlines, as fractions of the box, closed back to the first.
struct Glyph {
    char name;
    int count;
    double pnts[10][2];
};
const Glyph s_glyphs[] = {
    {'-', 10, {{0.142857, 0.428571}, {0.142857, 0.292857}, {0, 0.5}, {0.142857, 0.714286}, {0.142857, 0.571429},
               {0.857143, 0.571429}, {0.857143, 0.714286}, {1, 0.5}, {0.857143, 0.285714}, {0.857143, 0.428571}}},
    {'|', 10, {{0.571429, 0.857143}, {0.707143, 0.857143}, {0.5, 1}, {0.285714, 0.857143}, {0.428571, 0.857143},
               {0.428571, 0.142857}, {0.285714, 0.142857}, {0.5, 0}, {0.714286, 0.142857}, {0.571429, 0.142857}}},
    {'s', 7, {{0, 0.333333}, {0.833333, 0.333333}, {0.833333, 0}, {1, 0.5}, {0.833333, 1}, {0.833333, 0.666667},
              {0, 0.666667}}},
    {'u', 7, {{0.142857, 0}, {0.857143, 0.714286}, {1, 0.571429}, {0.928571, 0.928571}, {0.571429, 1},
              {0.714286, 0.857143}, {0, 0.142857}}},
    {'d', 7, {{0, 0.857143}, {0.714286, 0.142857}, {0.571429, 0}, {0.928572, 0.071429}, {1, 0.428571},
              {0.857143, 0.285714}, {0.142857, 1}}},
};

} // namespace

Viewport::Viewport()
{
    thisSM.MoveObjM(this);
}

Viewport::~Viewport() = default;

void Viewport::ProjectSeg(BRay<double>& out, const BRay<double>& ray) const
{
    const Vec3<double> zero;
    if (m_proj.IsPersp()) {
        const Vec3<double>& cam = m_cam_ray.m_pnt;
        Vec3<double> a, b;
        m_view_cs.IntersectRayPlaneOrProject(BRay<double>(cam, ray.m_pnt - cam), a);
        m_view_cs.IntersectRayPlaneOrProject(BRay<double>(cam, ray.m_pnt + ray.m_norm - cam), b);
        out = BRay<double>(a, ray.m_norm == zero ? zero : Unit(b - a));
        return;
    }
    if (m_proj.IsPerspIso()) {
        const Vec3<double>& k = m_view_cs.m_k;
        const double kk = k.Dot(k);
        auto onto = [&](const Vec3<double>& p) {
            return kk == 0 ? p : p - k * ((p - m_view_cs.m_o).Dot(k) / kk);
        };
        const Vec3<double> a = onto(ray.m_pnt);
        out = BRay<double>(a, ray.m_norm == zero ? zero : Unit(onto(ray.m_pnt + ray.m_norm) - a));
        return;
    }
    const int axis = m_proj.OrthoAxis();
    out = ray;
    out.m_pnt[axis] = 0;
    out.m_norm[axis] = 0;
    out.m_norm.Normalize();
}

void Viewport::DrawText(const Vec3<double>& p, const char* text, int colour)
{
    DrawText2D(WorldToPix(p), text, colour, 8);
}

void Viewport::DrawTextAbove(const Vec3<double>& p, int n, const char* text, int colour)
{
    const Vec2<int> pix = WorldToPix(p);
    DrawText2D(Vec2<int>(pix.x, pix.y - n), text, colour, 8);
}

void Viewport::DrawTextRight(const Vec3<double>& p, int n, const char* text, int colour)
{
    const Vec2<int> pix = WorldToPix(p);
    DrawText2D(Vec2<int>(pix.x + n, pix.y), text, colour, 8);
}

void Viewport::DrawCsCross(const Vec3<double>& p, int length, const CSys<double>& cs, int colour)
{
    const double d = length * PixSize();
    const Vec3<double> x = Unit(cs.m_i) * d;
    const Vec3<double> y = Unit(cs.m_j) * d;
    DrawLine(p - x, p + x, colour);
    DrawLine(p - y, p + y, colour);
}

double Viewport::PixSize() const
{
    ASRT(m_pix_size != 0);
    return m_pix_size;
}

const BRay<double>& Viewport::CameraRay() const
{
    return m_cam_ray;
}

const e_PAxis& Viewport::Proj() const
{
    return m_proj;
}

const CSys<double>& Viewport::ViewCs() const
{
    return m_view_cs;
}

int Viewport::CurveSegCount(const BaseSegment<double>*) const
{
    return 8;
}

int Viewport::ValPrecision() const
{
    return 2;
}

int Viewport::HostPrecision() const
{
    return 2;
}

bool Viewport::IsThisSM() const
{
    return true;
}

const SMaster<Viewport>& Viewport::ThisSM() const
{
    return thisSM;
}

SMaster<Viewport>& Viewport::ThisSMM()
{
    return thisSM;
}

const SMaster<Viewport>* Viewport::ThisSMP() const
{
    return &thisSM;
}

SMaster<Viewport>* Viewport::ThisSMMP()
{
    return &thisSM;
}

bool Viewport::IsBoxPix() const
{
    return false;
}

bool Viewport::IsBox() const
{
    return false;
}

Vec2<double> Viewport::WorldToView(const Vec3<double>& p) const
{
    const PixWalk walk(*this, 1);
    const PixWalk::Lanes2 v = walk.Steps(p);
    return Vec2<double>(v[0], v[1]);
}

Vec2<int> Viewport::ViewToPix(const Vec2<double>& v) const
{
    const PixWalk walk(*this);
    return walk.ToPix(PixWalk::Lanes2{v.x, v.y} / PixWalk::Lanes2{walk.m_s, walk.m_s});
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

void Viewport::DrawViewLine(const Vec2<double>& p, const Vec2<double>& q, int colour)
{
    DrawLine2D(ViewToPix(p), ViewToPix(q), colour);
}

bool Viewport::ClipBoxPix(BBox2D<int>& out) const
{
    if (IsBoxPix()) {
        out = m_box_pix;
        return out.active;
    }
    if (!m_box.active)
        return false;
    const Vec2<int> a = ViewToPix(m_box.min);
    const Vec2<int> b = ViewToPix(m_box.max);
    out.min = Vec2<int>(std::min(a.x, b.x), std::min(a.y, b.y));
    out.max = Vec2<int>(std::max(a.x, b.x), std::max(a.y, b.y));
    out.active = true;
    return true;
}

bool Viewport::ClipPixSpan(const Vec2<int>& a, const Vec2<int>& b, int margin, double& t0, double& t1) const
{
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    t0 = 0;
    t1 = len;
    BBox2D<int> box;
    if (!ClipBoxPix(box) || len == 0)
        return len > 0;
    // Liang-Barsky over the box grown by the margin, in pixels along a -> b.
    const double lo[2] = {double(box.min.x) - margin, double(box.min.y) - margin};
    const double hi[2] = {double(box.max.x) + margin, double(box.max.y) + margin};
    const double o[2] = {double(a.x), double(a.y)};
    const double d[2] = {dx / len, dy / len};
    for (int k = 0; k < 2; k++) {
        if (d[k] == 0) {
            if (o[k] < lo[k] || o[k] > hi[k])
                return false;
            continue;
        }
        double s0 = (lo[k] - o[k]) / d[k];
        double s1 = (hi[k] - o[k]) / d[k];
        if (s0 > s1)
            std::swap(s0, s1);
        t0 = std::max(t0, s0);
        t1 = std::min(t1, s1);
    }
    return t0 <= t1;
}

void Viewport::DrawDottedLine(const Vec3<double>& p, const Vec3<double>& q, int step, int size, int colour)
{
    ASRT(step>0);
    const Vec2<int> a = WorldToPix(p);
    const Vec2<int> b = WorldToPix(q);
    if (a == b)
        return;
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    // Only the dots the view shows are drawn, each where the whole line puts
    // it: a line far longer than the view costs its visible length.
    double t0 = 0;
    double t1 = len;
    if (!ClipPixSpan(a, b, size + 1, t0, t1))
        return;
    for (double i = std::ceil(t0 / step); i * step < len && i * step <= t1; i++) {
        const double f = i * step / len;
        DrawPnt2D(Vec2<int>(int(std::lround(a.x + dx * f)), int(std::lround(a.y + dy * f))), size, colour);
    }
}

void Viewport::DrawPolyline(const DynamicArray<Vec3<double>>& pnts, const DynamicArray<int>& index,
                            const CSys<double>& cs, int colour)
{
    const int n = index.Count();
    for (int i = 0; i < n; i++) {
        const Vec3<double> a = cs.CalcPntCsToWorld3(pnts[index[i]]);
        const Vec3<double> b = cs.CalcPntCsToWorld3(pnts[index[(i + 1) % n]]);
        DrawLine2D(WorldToPix(a), WorldToPix(b), colour);
    }
}

void Viewport::DrawRay(const BRay<double>& ray, int colour)
{
    ASRT(m_box.active);
    BRay<double> flat;
    ProjectSeg(flat, ray);
    const Vec2<double> a = WorldToView(ray.m_pnt);
    const Vec2<double> b = WorldToView(flat.m_pnt + flat.m_norm);
    const Vec2<double> f = WorldToView(flat.m_pnt);
    Vec2<double> d(b.x - f.x, b.y - f.y);
    const double len = d.Length();
    d = len < 1e-10 ? Vec2<double>(0, 0) : Vec2<double>(d.x / len, d.y / len);
    const double reach = m_box.SizeX() + m_box.SizeY();
    DrawViewLine(a, Vec2<double>(a.x + d.x * reach, a.y + d.y * reach), colour);
}

void Viewport::DrawAxisLine(const Vec3<double>& p, const Vec3<double>& dir, const char* label, int line_colour,
                            int text_colour)
{
    const BBox2D<double>& box = Box();
    BRay<double> flat;
    ProjectSeg(flat, BRay<double>(p, dir));
    const Vec2<double> o = WorldToView(flat.m_pnt);
    const Vec2<double> e = WorldToView(flat.m_pnt + flat.m_norm);
    const Vec2<double> d(e.x - o.x, e.y - o.y);
    constexpr double kTol = 1e-10;
    double t[4];
    int n = 0;
    for (int side = 0; side < 4; side++) {
        const int c = side / 2;
        const double along = c == 0 ? d.x : d.y;
        if (std::fabs(along) <= kTol)
            continue;
        const double bound = side % 2 == 0 ? (c == 0 ? box.min.x : box.min.y) : (c == 0 ? box.max.x : box.max.y);
        const double s = (bound - (c == 0 ? o.x : o.y)) / along;
        const double other = c == 0 ? o.y + d.y * s : o.x + d.x * s;
        const double lo = c == 0 ? box.min.y : box.min.x;
        const double hi = c == 0 ? box.max.y : box.max.x;
        if (other >= lo - kTol && other <= hi + kTol)
            t[n++] = s;
    }
    if (n != 2)
        return;
    const double back = std::min(t[0], t[1]);
    const double fwd = std::max(t[0], t[1]);
    const Vec2<double> a(o.x + d.x * back, o.y + d.y * back);
    const Vec2<double> b(o.x + d.x * fwd, o.y + d.y * fwd);
    DrawViewLine(a, b, line_colour);
    if (label == nullptr)
        return;
    const double m = 10 * PixSize();
    auto clamp = [&](Vec2<double> v) {
        v.x = std::max(box.min.x + m, std::min(box.max.x - m, v.x));
        v.y = std::max(box.min.y + m, std::min(box.max.y - m, v.y));
        return v;
    };
    char text[128];
    std::snprintf(text, sizeof text, "+%s", label);
    DrawText2D(ViewToPix(clamp(b)), text, text_colour, 8);
    std::snprintf(text, sizeof text, "-%s", label);
    DrawText2D(ViewToPix(clamp(a)), text, text_colour, 8);
}

void Viewport::DrawCross(const Vec3<double>& p, int a, int colour)
{
    const Vec2<int> c = WorldToPix(p);
    DrawLine2D(Vec2<int>(c.x - a, c.y), Vec2<int>(c.x + a, c.y), colour);
    DrawLine2D(Vec2<int>(c.x, c.y - a), Vec2<int>(c.x, c.y + a), colour);
}

void Viewport::DrawArrow(const BRay<double>& ray, const Vec3<double>& n, double a, double b, int colour)
{
    const Vec3<double> tip = ray.m_pnt + ray.m_norm;
    const Vec3<double> u = Unit(ray.m_norm);
    const Vec3<double> base = tip - u * (a * PixSize());
    if (a >= 2)
        DrawLine(ray.m_pnt, base, colour);
    if (b >= 3) {
        const Vec3<double> s = Unit(u.Cross(n)) * (b / 2 * PixSize());
        const Vec3<double> l = base + s;
        const Vec3<double> r = base - s;
        DrawLine(tip, l, colour);
        DrawLine(tip, r, colour);
        DrawLine(l, r, colour);
    }
}

void Viewport::DrawArrow3D(const BRay<double>& ray, double a, double b, int colour)
{
    const Vec3<double>& d = ray.m_norm;
    const double ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    const int g = az > std::max(ax, ay) ? 2 : (ay > ax ? 1 : 0);
    for (int k = 1; k <= 2; k++) {
        Vec3<double> n;
        n[(g + k) % 3] = 1;
        DrawArrow(ray, n, a, b, colour);
    }
}

void Viewport::DrawAngle(const Vec3<double>& p1, const Vec3<double>& c, const Vec3<double>& p2, int colour)
{
    const Vec3<double> u = p1 - c;
    const Vec3<double> v = p2 - c;
    const double lu = u.Length(), lv = v.Length();
    double cosine = lu * lv > 0 ? u.Dot(v) / (lu * lv) : -1;
    cosine = cosine < -1 ? -1 : (cosine > 1 ? 1 : cosine);
    const double alpha = std::acos(cosine);
    const double r = std::min(lu, lv) / 2.5;
    // The directions at eighths of the angle, each the bisector of two
    // found before it.
    Vec3<double> w[9];
    w[0] = Unit(u);
    w[8] = Unit(v);
    for (int step = 4; step >= 1; step /= 2)
        for (int i = step; i < 8; i += 2 * step)
            w[i] = Unit(w[i - step] + w[i + step]);
    for (int i = 0; i < 8; i++)
        DrawLine(c + w[i] * r, c + w[i + 1] * r, colour);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", alpha * 180 / 3.14159265358979323846);
    const Vec3<double> mid = ((c + w[0] * r) + (c + w[8] * r)) / 2;
    DrawText(c + Unit(mid - c) * (r / 1.75), text, colour);
}

void Viewport::DrawBoxFrame(const BBox2D<double>& box, int colour)
{
    const Vec2<double> corner[4] = {box.min, Vec2<double>(box.max.x, box.min.y), box.max,
                                    Vec2<double>(box.min.x, box.max.y)};
    for (int i = 0; i < 4; i++) {
        const Vec2<double>& a = corner[i];
        const Vec2<double>& b = corner[(i + 1) % 4];
        const Vec2<int> pa = WorldToPix(m_view_cs.m_o + m_view_cs.m_i * a.x + m_view_cs.m_j * a.y);
        const Vec2<int> pb = WorldToPix(m_view_cs.m_o + m_view_cs.m_i * b.x + m_view_cs.m_j * b.y);
        DrawLine2D(Vec2<int>(pa.x + 1, pa.y + 1), Vec2<int>(pb.x + 1, pb.y + 1), kBlack);
        DrawLine2D(pa, pb, colour);
    }
}

void Viewport::DrawGlyph(const BBox2D<double>& box, char glyph, int colour)
{
    ASRT(box.active);
    for (const Glyph& g : s_glyphs) {
        if (g.name != glyph)
            continue;
        const double w = box.max.x - box.min.x;
        const double h = box.max.y - box.min.y;
        auto at = [&](int i) {
            return Vec2<double>(box.min.x + g.pnts[i][0] * w, box.min.y + g.pnts[i][1] * h);
        };
        for (int i = 0; i < g.count; i++)
            DrawViewLine(at(i), at((i + 1) % g.count), colour);
        return;
    }
}

void Viewport::DrawUcsAxes(const CSys<double>& cs, int colour, int length)
{
    const Vec3<double>* axes[2] = {&cs.m_i, &cs.m_j};
    const char* labels[2] = {"x", "y"};
    for (int i = 0; i < 2; i++) {
        const Vec3<double> e = cs.m_o + Unit(*axes[i]) * (length * PixSize());
        DrawText2D(WorldToPix(e), labels[i], kGreen, 4);
        DrawLineExtended(cs.m_o, e, colour);
    }
}

void Viewport::DrawLineExtended(const Vec3<double>& a, const Vec3<double>& b, int colour)
{
    const Vec3<double> u = Unit(b - a) * (1000 * PixSize());
    DrawLine(a - u, b + u, colour);
}

int Viewport::ViewAxisX(int kind)
{
    ASRT(kind>=0 && kind<=5);
    return PixWalk::kAxisX[kind];
}

int Viewport::ViewAxisY(int kind)
{
    ASRT(kind>=0 && kind<=5);
    return PixWalk::kAxisY[kind];
}

int Viewport::ViewSignX(int kind)
{
    ASRT(kind>=0 && kind<=5);
    return PixWalk::kSignX[kind];
}

int Viewport::ViewSignY(int kind)
{
    ASRT(kind>=0 && kind<=5);
    return PixWalk::kSignY[kind];
}

BBox2D<double> Viewport::CalcBox2D(const Vec2<double>* pnts, int count)
{
    ASRT(count>=1 && count<=8);
    BBox2D<double> box;
    box.min = box.max = pnts[0];
    for (int i = 1; i < count; i++) {
        box.min = Vec2<double>(std::min(box.min.x, pnts[i].x), std::min(box.min.y, pnts[i].y));
        box.max = Vec2<double>(std::max(box.max.x, pnts[i].x), std::max(box.max.y, pnts[i].y));
    }
    box.active = true;
    return box;
}
