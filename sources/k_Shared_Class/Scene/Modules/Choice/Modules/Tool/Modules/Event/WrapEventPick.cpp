#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/WrapEventPick.h"

#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"

WrapEventPick::WrapEventPick(std::uint32_t kind, const Vec3<double>& p, const Vec3<double>& dir, double pix_dist,
                             double cam_dist, WrapPick* wrap)
{
    m_flags = std::int32_t(kind);
    m_pnt = p;
    m_dir = dir;
    m_pix_dist = pix_dist;
    m_cam_dist = cam_dist;
    m_wrap.MoveObj(wrap);
}

EventPick<double>* WrapEventPick::Clone() const
{
    WrapPick* wrap = nullptr;
    if (m_wrap.IsObj()) {
        wrap = new WrapPick(m_wrap->Pick(), m_wrap->WrapSL());
        wrap->Copy(*m_wrap);
    }
    return new WrapEventPick(std::uint32_t(m_flags), m_pnt, m_dir, m_pix_dist, m_cam_dist, wrap);
}

bool WrapEventPick::CalcSharedPolNorm(Vec3<double>&, const EventPick<double>&) const
{
    return false;
}

bool WrapEventPick::CalcSharedEdgNorm(Vec3<double>&, const EventPick<double>&, const EventPick<double>&) const
{
    return false;
}

bool WrapEventPick::IsValid() const
{
    return HasPick() && m_wrap->IsValidSnap();
}

namespace {

struct Label {
    std::uint32_t bit;
    const char* text;
};
const Label s_labels[] = {{0x100000, "int"}, {0x80000, "perp"}, {0x40000, "rul"}, {0x10000, "pivot"},
                          {0x20000, "cent"}, {0x8000, "pnt"},   {0x4000, "edg"}, {0x1000, "pol"}};

} // namespace

void WrapEventPick::Draw(Viewport& vp) const
{
    const std::uint32_t kind = std::uint32_t(m_flags);
    for (const Label& l : s_labels) {
        if ((kind & l.bit) == 0)
            continue;
        const Vec2<int> p = vp.WorldToPix(m_pnt);
        vp.DrawText2D(Vec2<int>(p.x, p.y - 6), l.text, Viewport::kRed, 4);
        if (l.bit == 0x80000)
            DrawPerp(vp);
        else
            vp.DrawCross(m_pnt, 6, Viewport::kRed);
        return;
    }
}

void WrapEventPick::DrawPerp(Viewport& vp) const
{
    if (!m_wrap.IsObj() || !m_wrap->Pick().IsPolEdgT())
        return;
    Vec3<double> a, b;
    if (m_wrap->CalcEdgPnt(a, b))
        vp.DrawLine2D(vp.WorldToPix(a), vp.WorldToPix(b), Viewport::kRed);
}

void WrapEventPick::DrawRuler(Viewport&) const {}

const GeomPick<double>& WrapEventPick::Pick() const
{
    ASRT(m_wrap.IsObj());
    return m_wrap->Pick();
}
