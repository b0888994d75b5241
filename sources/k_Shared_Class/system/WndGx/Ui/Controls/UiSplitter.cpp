#include "system/WndGx/Ui/Controls/UiSplitter.h"

#include "_KTL_/Lang/Asrt.h"
#include "system/WndGx/Draw/DrawGx.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/Resources/UiOptions.h"
#include "system/WndGx/Ui/UiHelpers.h"

UiSplitter::UiSplitter() : UiBox(ec_LayHV(-1), SizeOfKind(UiBoxSize::gap))
{
    AllocTags();
    m_state = idle;
    m_mesh.MoveObj(MeshGx::New());
    const UiOptions& opt = UiOptions::Get();
    m_color.SetColor(AddColorSat(opt.Color(1), opt.Color(1)));
}

UiSplitter::~UiSplitter()
{
    m_color.RemoveKeys();
    m_mesh.ResetObj();
}

bool UiSplitter::IsHorz() const
{
    const std::int32_t layout = static_cast<const UiBox&>(Parent()).ChildLayoutType().m_value;
    if (layout == 1)
        return true;
    // The check as its report names it.
    enum ec_LayHV : std::int32_t { hor = 0 };
    struct {
        std::int32_t m_layout;
        std::int32_t ChildLayoutType() const { return m_layout; }
    } parent{layout};
    ASRT(parent.ChildLayoutType() == ec_LayHV::hor);
    return false;
}

float UiSplitter::SplitDistance() const
{
    const UiBox& parent = static_cast<const UiBox&>(Parent());
    if (IsHorz())
        return parent.Box().max.y - m_pos;
    return m_pos - parent.Box().min.x;
}

void UiSplitter::RefreshMinSize()
{
    const float gap = UiOptions::Get().Gap;
    m_min_size = Vec2<float>(gap, gap);
}

void UiSplitter::Refresh()
{
    if (!IsDirt())
        return;
    if (BoxTag().IsDirt()) {
        UiRoot& root = UiRootM();
        if (m_color.Count() > 0) {
            const float last = m_color.Key(m_color.Count() - 1).position;
            if (m_color.time < last) {
                m_color.time += root.m_timer.m_last_delta;
                if (m_color.time >= last)
                    root.m_timer.Disconnect(ThisSMM());
            }
        }
        const std::uint32_t c = m_color.Calculate(m_color.time).ToARGB();
        const FltBox2& b = Box();
        s_GxVert_PosCol line[2];
        if (IsHorz()) {
            const float mid = (b.min.y + b.max.y) / 2;
            line[0] = {b.min.x, mid, 0.5f, c};
            line[1] = {b.max.x, mid, 0.5f, c};
        } else {
            const float mid = (b.min.x + b.max.x) / 2;
            line[0] = {mid, b.min.y, 0.5f, c};
            line[1] = {mid, b.max.y, 0.5f, c};
        }
        m_mesh->SetEdges(line, 2);
    }
    UiBox::Refresh();
}

void UiSplitter::Draw()
{
    UiRootM().DrawList->AddToList(&m_mesh.ObjM(), 1);
    UiBox::Draw();
}

bool UiSplitter::ProcessWndEvent(const WndEvent& ev)
{
    const std::int32_t old = m_state;
    const FltBox2& b = Box();
    const bool inside = b.IsActive() && b.IsPntInside(Vec2<float>(ev.X, ev.Y));
    bool answer = false;
    switch (ev.Kind) {
    case 1:
    case 14:
        // Only a press on the splitter drags it.
        if (!inside)
            break;
        m_state = dragging;
        if (IsHorz()) {
            m_grab = ev.Y - b.max.y;
            m_pos = b.max.y;
        } else {
            m_grab = ev.X - b.min.x;
            m_pos = b.min.x;
        }
        SetDirt();
        break;
    case 10:
        if (m_state != dragging)
            break;
        m_pos = IsHorz() ? ev.Y - m_grab : ev.X - m_grab;
        SetDirt();
        // The parent lays out again, so that the boundary follows.
        InvalidateLayout(ParentCastM<HCell>());
        break;
    case 2:
        if (m_state != dragging)
            break;
        if (inside) {
            m_state = hover;
            answer = true;
        } else {
            m_state = idle;
        }
        break;
    case 7:
        if (inside) {
            answer = true;
            if (m_state == idle)
                m_state = hover;
        } else {
            m_state = idle;
        }
        break;
    case 16:
        m_state = idle;
        break;
    default:
        break;
    }
    if (m_state != old) {
        const UiOptions& opt = UiOptions::Get();
        if (m_state == dragging)
            m_color.SetColor(opt.Color(31));
        else if (m_state == hover)
            m_color.SetColorsStepped(HoverColor());
        else
            m_color.SetColors(AddColorSat(opt.Color(1), opt.Color(1)));
        SetDirt();
        UiTimer& timer = UiRootM().m_timer;
        if (!timer.IsConnected(ThisSM()))
            timer.AddAndShrink(ThisSM());
    }
    return answer;
}
