#include "system/WndGx/Ui/Controls/UiScroll.h"

#include <algorithm>

#include "_KTL_/Lang/Asrt.h"
#include "system/WndGx/Draw/DrawGx.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/Resources/UiOptions.h"
#include "system/WndGx/Ui/UiHelpers.h"

UiScroll::UiScroll()
{
    AllocTags();
    Ini(true);
}

UiScroll::UiScroll(bool vertical) : UiBox(ec_LayHV(-1), SizeOfKind(UiBoxSize::gap))
{
    AllocTags();
    Ini(vertical);
}

UiScroll::~UiScroll()
{
    ReleasePosY();
    ReleaseRange();
    ReleaseView();
    m_mesh.ResetObj();
    m_color.RemoveKeys();
}

void UiScroll::Ini(bool vertical)
{
    m_color.SetColor(UiOptions::Get().Color(28));
    m_mesh.MoveObj(MeshGx::New());
    m_state = idle;
    m_grab = 0;
    VerticalM().m_value = vertical;
}

void UiScroll::Bind(ExTag& link, Tag& tag, bool position)
{
    ASRT("EX_TAG is initalized with incompatible type!" &&
         (position ? tag.Get().IsInherited<FloatCell>() : tag.Get().IsInherited<FltBox2>()));
    Release(link);
    link.SetTag(tag);
}

void UiScroll::Release(ExTag& link)
{
    if (link.IsData())
        link.ReleaseTag();
}

UiScroll::Model UiScroll::Measure() const
{
    Model m{};
    m.pos = IsPosY() ? PosY().m_value : 0;
    m.view = IsView() ? View().SizeY() : 1;
    m.range = IsRange() ? std::max(Range().SizeY(), 0.001f) : 1;
    m.thumb = std::min(m.range, m.view);
    m.max_pos = m.range - m.thumb;
    m.shown = m.pos > m.max_pos ? std::max(m.max_pos, 0.0f) : (m.pos < 0 ? 0 : m.pos);
    m.length = Vertical().m_value ? Box().SizeY() : Box().SizeX();
    m.start = m.shown * m.length / m.range;
    m.size = m.thumb * m.length / m.range;
    return m;
}

bool UiScroll::Animates() const
{
    return m_color.Count() > 0 && m_color.time < m_color.Key(m_color.Count() - 1).position;
}

void UiScroll::Refresh()
{
    if (!IsDirt())
        return;
    UiRoot& root = UiRootM();
    if (Animates()) {
        m_color.time += root.m_timer.m_last_delta;
        if (m_color.time >= m_color.Key(m_color.Count() - 1).position)
            root.m_timer.Disconnect(ThisSMM());
        BoxTagM().SetDirt();
    }
    const std::uint32_t c = m_color.Calculate(m_color.time).ToARGB();
    if ((c >> 24) == 0)
        m_state = idle;
    if (!BoxTag().IsDirt()) {
        UiBox::Refresh();
        return;
    }
    const Model m = Measure();
    const FltBox2& b = Box();
    const FltBox2& a = ActiveBox();
    FltBox2 thumb;
    thumb.active = true;
    if (Vertical().m_value) {
        thumb.min = Vec2<float>(0.7f * a.min.x + 0.3f * a.max.x, b.max.y - m.start - m.size);
        thumb.max = Vec2<float>(0.3f * a.min.x + 0.7f * a.max.x, b.max.y - m.start);
    } else {
        thumb.min = Vec2<float>(b.min.x + m.start, 0.7f * a.min.y + 0.3f * a.max.y);
        thumb.max = Vec2<float>(b.min.x + m.start + m.size, 0.3f * a.min.y + 0.7f * a.max.y);
    }
    s_GxVert_PosCol quad[6];
    BoxQuad(quad, thumb, c);
    m_mesh->SetTriangles(quad, 6);
    m_mesh->material = &root.DefaultMaterial.ObjM();
    UiBox::Refresh();
}

void UiScroll::SetBox(const FltBox2& box)
{
    FltBox2& strip = ActiveBoxM();
    strip.min = Vec2<float>(box.max.x - UiOptions::Get().ScrollBarWidth, box.min.y);
    strip.max = box.max;
    strip.active = true;
    UiBox::SetBox(box);
}

void UiScroll::Draw()
{
    if ((m_color.Calculate(m_color.time).ToARGB() >> 24) != 0)
        UiRootM().DrawList->AddToList(&m_mesh.ObjM(), 1);
    UiBox::Draw();
}

void UiScroll::SetPosFromPoint(const float point[2], bool continued)
{
    const FltBox2& b = Box();
    const float d = Vertical().m_value ? b.max.y - point[1] : point[0] - b.min.x;
    const Model m = Measure();
    if (!continued)
        m_grab = (d < m.start || d > m.start + m.size) ? -m.size / 2 : m.start - d;
    float pos = 0;
    if (m.length > 0)
        pos = std::max(0.0f, std::min(m.max_pos, m.range * (d + m_grab) / m.length));
    if (IsPosY())
        PosYDirt().m_value = pos;
    InvalidateLayout(*this);
}

void UiScroll::Fade(std::int32_t state, std::uint32_t argb)
{
    if (m_state == state)
        return;
    m_state = state;
    m_color.SetColors(argb);
}

bool UiScroll::ProcessWndEvent(const WndEvent& ev)
{
    const FltBox2& b = Box();
    if (!b.IsActive())
        return false;
    const UiOptions& opt = UiOptions::Get();
    const std::int32_t old = m_state;
    const Vec2<float> p(ev.X, ev.Y);
    const float point[2] = {ev.X, ev.Y};
    const bool on_strip = ActiveBox().IsPntInside(p);
    const std::uint32_t lit = HoverColor();
    switch (ev.Kind) {
    case 1:
        if (on_strip) {
            SetPosFromPoint(point, false);
            m_state = dragging;
            m_color.SetColor(opt.Color(31));
        }
        break;
    case 2:
        if (m_state == dragging) {
            if (on_strip) {
                m_state = over_bar;
                m_color.SetColors(lit);
            } else {
                m_state = over_box;
                m_color.SetColors(opt.Color(28));
            }
        }
        break;
    case 7:
        if (!b.IsPntInside(p))
            Fade(outside, opt.Color(28));
        else if (!on_strip)
            Fade(over_box, opt.Color(28));
        else
            Fade(over_bar, lit);
        break;
    case 10:
        if (m_state == dragging) {
            SetPosFromPoint(point, true);
            m_color.SetColor(opt.Color(31));
        }
        break;
    default:
        break;
    }
    UiTimer& timer = UiRootM().m_timer;
    if (m_state != old) {
        InvalidateLayout(*this);
        if (!timer.IsConnected(ThisSMM()))
            timer.AddAndShrink(ThisSMM());
    }
    if (!Animates())
        timer.Disconnect(ThisSMM());
    return true;
}
