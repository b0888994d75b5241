#include "C4D/PlatfC4d/C4dViewport.h"

#include <algorithm>
#include <cmath>

#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sdk/GeClipMap.h"
#include "platform/host/sdk/Registration.h"

namespace {

Vector ToHost(const Vec3<double>& v) { return Vector(v.x, v.y, v.z); }
Vec3<double> FromHost(const Vector& v) { return Vec3<double>(v.x, v.y, v.z); }

// The direction from screen point (x, y) at depth d to depth d + 1: unit, or
// zero when the host maps both to one point.
BRay<double> ScreenRay(const BaseDraw* bd, double x, double y, double d)
{
    const Vec3<double> a = FromHost(bd->SW(Vector(x, y, d)));
    Vec3<double> dir = FromHost(bd->SW(Vector(x, y, d + 1))) - a;
    dir.Normalize();
    return BRay<double>(a, dir);
}

// The distance between two points without squaring it: a camera 1e300 away
// is that far, not infinitely.
double Distance(const Vec3<double>& a, const Vec3<double>& b)
{
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

// Text corners stay within the host's drawable range.
double ClampCorner(double v) { return std::trunc(std::clamp(v, -10000.0, 10000.0)); }

} // namespace

Vec3<double> C4dViewport::PenColour(int colour)
{
    switch (colour) {
    case kGreen:
        return {0, 0.7, 0};
    case kWhite:
        return {1, 1, 1};
    case kBlack:
        return {0, 0, 0};
    case kDarkRed:
        return {0.5, 0, 0};
    case kRed:
        return {1, 0, 0};
    case kGrey:
        return {0.6, 0.6, 0.6};
    default:
        return {0, 0.5, 0};
    }
}

Vec3<double> C4dViewport::TextColour(int colour)
{
    switch (colour) {
    case kGreen:
        return {0, 178, 0};
    case kWhite:
        return {255, 255, 255};
    case kBlack:
        return {0, 0, 0};
    case kDarkRed:
        return {127, 0, 0};
    case kRed:
        return {255, 0, 0};
    case kGrey:
        return {153, 153, 153};
    default:
        return {0, 127, 0};
    }
}

int C4dViewport::KindOf(int projection, const Vec3<double>& look)
{
    // Host codes 0 to 7: perspective, parallel, left, right, front, back, top, bottom.
    static const int kKinds[8] = {6, 7, 3, 0, 5, 2, 1, 4};
    if (projection >= 0 && projection <= 7)
        return kKinds[projection];
    // Another code: an axis view when the camera looks along an axis.
    static const Vec3<double> kAxes[6] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double length = look.Length();
    for (int i = 0; i < 6; i++) {
        const double cosine = length > 0 ? std::clamp(look.Dot(kAxes[i]) / length, -1.0, 1.0) : -1.0;
        if (std::acos(cosine) < 0.001)
            return i;
    }
    return 6;
}

void C4dViewport::Setup(BaseDraw* bd, const Vec3<double>& ref)
{
    const Matrix mg = bd->GetMg();
    const Vec3<double> o = FromHost(mg.off), a1 = FromHost(mg.v1), a2 = FromHost(mg.v2), a3 = FromHost(mg.v3);
    const double d = Distance(ref, o);
    m_bd = bd;
    m_pen_known = false;
    m_proj = e_PAxis(KindOf(bd->GetProjection(), a3));
    m_view_cs = CSys<double>(a1, a2, -a3, o + a3 * d);
    m_cam_ray = BRay<double>(o, m_view_cs.m_k);
    m_pix_size = bd->HostCall376(1, d);

    Int32 left = 0, top = 0, right = 0, bottom = 0;
    bd->GetFrame(&left, &top, &right, &bottom);
    ASRT(IsBoxPix());
    m_box_pix.min = Vec2<int>(std::min(left, right), std::min(top, bottom));
    m_box_pix.max = Vec2<int>(std::max(left, right), std::max(top, bottom));
    m_box_pix.active = true;

    // The frame's corners on the view plane, as view-plane coordinates.
    Vec2<double> corner[2];
    const double xs[2] = {double(left), double(right)}, ys[2] = {double(top), double(bottom)};
    for (int i = 0; i < 2; i++) {
        const BRay<double> ray = ScreenRay(bd, xs[i], ys[i], d);
        // Far from the camera d and d + 1 are one number: the ray is zero and
        // its start, the corner at the plane's depth, is the hit.
        Vec3<double> hit = ray.m_pnt;
        if (ray.m_norm.Dot(m_view_cs.m_k) != 0)
            ray.IntersectRayPlaneFast(m_view_cs.m_o, m_view_cs.m_k, hit);
        corner[i] = Vec2<double>((hit - m_view_cs.m_o).Dot(m_view_cs.m_i), (hit - m_view_cs.m_o).Dot(m_view_cs.m_j));
    }
    ASRT(IsBox());
    m_box.min = Vec2<double>(std::min(corner[0].x, corner[1].x), std::min(corner[0].y, corner[1].y));
    m_box.max = Vec2<double>(std::max(corner[0].x, corner[1].x), std::max(corner[0].y, corner[1].y));
    m_box.active = true;
}

void C4dViewport::SetPen(int colour)
{
    const Vec3<double> pen = PenColour(colour);
    if (m_pen_known && pen == m_pen)
        return;
    m_bd->SetPen(ToHost(pen), 0);
    m_pen = pen;
    m_pen_known = true;
}

void C4dViewport::WorldMatrix()
{
    if (m_matrix != kMatrixWorld) {
        m_bd->SetMatrix_Matrix(nullptr, Matrix());
        m_matrix = kMatrixWorld;
    }
}

void C4dViewport::ScreenMatrix()
{
    if (m_matrix != kMatrixScreen) {
        m_bd->SetMatrix_Screen();
        m_matrix = kMatrixScreen;
    }
}

void C4dViewport::DrawLine(const Vec3<double>& a, const Vec3<double>& b, int colour)
{
    SetPen(colour);
    WorldMatrix();
    m_bd->DrawLine(ToHost(a), ToHost(b), 2);
}

void C4dViewport::DrawPnt(const Vec3<double>& p, int size, int colour)
{
    SetPen(colour);
    WorldMatrix();
    m_bd->DrawHandle(ToHost(p), size >= 1 && size <= 3 ? size : 0, 2);
}

void C4dViewport::DrawLine2D(const Vec2<int>& a, const Vec2<int>& b, int colour)
{
    SetPen(colour);
    m_matrix = kMatrixScreen;
    m_bd->DrawLine2D(Vector(a.x, a.y, -1000000.0), Vector(b.x, b.y, -1000000.0));
}

void C4dViewport::DrawPnt2D(const Vec2<int>& p, int size, int colour)
{
    SetPen(colour);
    m_matrix = kMatrixScreen;
    m_bd->DrawHandle2D(Vector(p.x, p.y, -1000000.0), size >= 1 && size <= 3 ? size : 0);
}

Vec2<int> C4dViewport::AnchorCorner(const Vec2<int>& p, int w, int h, int anchor)
{
    Vec2<int> c = p;
    if (anchor == 1 || anchor == 2 || anchor == 5)
        c.x -= w;
    else if (anchor == 4 || anchor == 6 || anchor == 8)
        c.x -= w / 2;
    if (anchor == 0 || anchor == 1 || anchor == 4)
        c.y -= h;
    else if (anchor == 5 || anchor == 7 || anchor == 8)
        c.y -= h / 2;
    return c;
}

void C4dViewport::DrawText2D(const Vec2<int>& p, const char* text, int colour, int anchor)
{
    String s;
    s.SetCString(text, -1, STRINGENCODING_UTF8);
    GeClipMap* map = GeClipMap::Alloc();
    if (!map)
        return;
    if (map->Init(0, 0, 32)) {
        map->BeginDraw();
        const Int32 w = map->GetTextWidth(s) + 2, h = map->GetTextHeight() + 2;
        map->EndDraw();
        map->Destroy();
        if (map->Init(w, h, 32)) {
            const Vec3<double> ink = TextColour(colour);
            map->BeginDraw();
            map->SetColor(0, 0, 0, 0);
            map->FillRect(0, 0, w, h);
            map->SetColor(Int32(ink.x), Int32(ink.y), Int32(ink.z), 255);
            SetPen(colour);
            map->TextAt(1, 1, s);
            map->EndDraw();
            const Vec2<int> c = AnchorCorner(p, w, h, anchor);
            const double x0 = ClampCorner(c.x), x1 = ClampCorner(double(c.x) + w);
            const double y0 = ClampCorner(c.y), y1 = ClampCorner(double(c.y) + h);
            const Vector corners[4] = {Vector(x0, y0, -1000000.0), Vector(x1, y0, -1000000.0), Vector(x1, y1, -1000000.0),
                                       Vector(x0, y1, -1000000.0)};
            const Vector uv[4] = {Vector(0, 0, 0), Vector(1, 0, 0), Vector(1, 1, 0), Vector(0, 1, 0)};
            if (BaseBitmap* bitmap = map->GetBitmap()) {
                ScreenMatrix();
                m_bd->HostCallBeforeTexture(-1);
                m_bd->DrawTexture(bitmap, corners, nullptr, nullptr, uv, 4, 12, 0x100000);
            }
        }
    }
    GeClipMap::Free(map);
}

bool C4dViewport::CalcPixSizeAt(double& out, const Vec3<double>& p) const
{
    const Matrix mg = m_bd->GetMg();
    const double d = Distance(p, FromHost(mg.off));
    out = (FromHost(m_bd->SW(Vector(1, 0, d))) - FromHost(m_bd->SW(Vector(0, 0, d)))).Length();
    return true;
}
