#include "system/WndGx/Ui/Controls/UiButton.h"

#include <memory>

#include "_KTL_/Lang/Asrt.h"
#include "system/Gates/DragDropGate.h"
#include "system/WndGx/Draw/DrawGx.h"
#include "system/WndGx/Draw/FontGx.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/Resources/UiOptions.h"
#include "system/WndGx/Ui/UiBoxMsg.h"
#include "system/WndGx/Ui/UiHelpers.h"
#include "system/WndGx/WndGx.h"

namespace {

// A copy of msg made by its class key, which takes its answer from target;
// none without a live target or a class the table makes.
std::unique_ptr<Cell> AskedCopy(const SObject<Cell>& msg, SSlave<Cell>& target)
{
    if (!msg.IsObj() || !target.IsObj())
        return nullptr;
    std::unique_ptr<Cell> copy(Cell::CreateFromStream(msg->CellSKey()));
    if (copy == nullptr)
        return nullptr;
    copy->Copy(msg.Obj());
    copy->Processing(target.Obj());
    return copy;
}

bool Answer(const SObject<Cell>& msg, SSlave<Cell>& target)
{
    const std::unique_ptr<Cell> copy = AskedCopy(msg, target);
    BoolCell answer;
    if (copy != nullptr)
        answer.Processing(*copy);
    return answer.m_value;
}

} // namespace

UiButton::UiButton()
{
    AllocTags();
    Alloc(nullptr, fc_UiButtMode(0), ec_LRC(2), ec_DUC(2));
}

UiButton::UiButton(const char* title, const FltParamCell& size, const fc_UiButtMode& flags, const ec_LRC& align_x,
                   const ec_DUC& align_y)
    : UiBox(ec_LayHV(0), size)
{
    AllocTags();
    Alloc(title, flags, align_x, align_y);
}

UiButton::~UiButton()
{
    m_back_mesh.ResetObj();
    m_caption_mesh.ResetObj();
    m_symbol_mesh.ResetObj();
}

void UiButton::Alloc(const char* title, const fc_UiButtMode& flags, const ec_LRC& align_x, const ec_DUC& align_y)
{
    ASRT("Cannot use PUSH and ACTIVE flags on button together!" &&
         !((flags.m_flags & push) != 0 && (flags.m_flags & active) != 0));
    TitleM().m_value.SetString(title != nullptr ? title : "");
    TitleAlignXM().m_value = align_x.m_value;
    TitleAlignYM().m_value = align_y.m_value;
    SymbolM().m_value = ec_UiSymbol::none;
    FlagsM().m_flags = flags.m_flags;
    ASRT(!m_back_mesh.IsObj() && !m_caption_mesh.IsObj() && !m_symbol_mesh.IsObj());
    m_back_mesh.MoveObj(MeshGx::New());
    m_caption_mesh.MoveObj(MeshGx::New());
    m_symbol_mesh.MoveObj(MeshGx::New());
    m_state = idle;
}

bool UiButton::IsOn() const
{
    return Answer(m_state_msg, const_cast<SSlave<Cell>&>(m_state_target));
}

void UiButton::SendAction(bool on)
{
    SObject<Cell>& msg = on ? m_on_msg : m_off_msg;
    SSlave<Cell>& target = on ? m_on_target : m_off_target;
    if (msg.IsObj() && target.IsObj())
        target.ObjM().Processing(msg.Obj());
}

void UiButton::StartDrag()
{
    if (!m_drag_msg.IsObj() || !m_drag_target.IsObj())
        return;
    const std::unique_ptr<Cell> copy = AskedCopy(m_drag_msg, m_drag_target);
    ASRT(copy != nullptr);
    UiRootM().BeginDrag(Title().m_value.String());
    DragDropGate::WriteCell(WndGx::DragDropGateM(), *copy);
}

ec_UiBoxVisibility UiButton::Visibility() const
{
    if (!m_visible_target.IsObj())
        return UiBox::Visibility();
    const std::unique_ptr<Cell> copy = AskedCopy(m_visible_msg, const_cast<SSlave<Cell>&>(m_visible_target));
    if (copy != nullptr && copy->IsInherited<BoolCell>() && static_cast<const BoolCell&>(*copy).m_value)
        return UiBox::Visibility();
    return ec_UiBoxVisibility(0);
}

void UiButton::RefreshMinSize()
{
    const float line = UiOptions::Get().LineHeight;
    m_min_size = Vec2<float>(line, line);
}

void UiButton::BuildSymbol(DynamicArray<s_GxVert_PosCol>& triangles, DynamicArray<s_GxVert_PosCol>& edges,
                           const FltBox2& box, const ec_UiSymbol& symbol, int count_plus)
{
    const std::uint32_t c = UiOptions::Get().Color(2);
    const float x0 = box.min.x, y0 = box.min.y, x1 = box.max.x, y1 = box.max.y;
    const float w = x1 - x0, h = y1 - y0, cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const auto add = [&](DynamicArray<s_GxVert_PosCol>& list, float x, float y) {
        list.AddItemToArray(s_GxVert_PosCol{x, y, 0, c}, count_plus);
    };
    switch (symbol.m_value) {
    case ec_UiSymbol::corner:
        add(triangles, x0 + 0.148f * w, y0 + 0.148f * h);
        add(triangles, x0 + 0.852f * w, y0 + 0.148f * h);
        add(triangles, x0 + 0.852f * w, y0 + 0.852f * h);
        break;
    case ec_UiSymbol::arrow_right:
        add(triangles, x0 + 0.25f * w, y1);
        add(triangles, x0 + 0.25f * w, y0);
        add(triangles, x0 + 0.75f * w, cy);
        break;
    case ec_UiSymbol::grip:
        ASRT(box.IsActive());
        if (w >= h) {
            add(edges, x0, cy - 1);
            add(edges, x1, cy - 1);
            add(edges, x0, cy + 1);
            add(edges, x1, cy + 1);
        } else {
            add(edges, cx - 1, y0);
            add(edges, cx - 1, y1);
            add(edges, cx + 1, y0);
            add(edges, cx + 1, y1);
        }
        break;
    case ec_UiSymbol::arrow_down: {
        ASRT(box.IsActive());
        const float m = 0.2f * w;
        const float t = (y1 - m) - 0.25f * ((y1 - m) - (y0 + m));
        add(triangles, x1 - m, t);
        add(triangles, x0 + m, t);
        add(triangles, cx, y0 + m);
        break;
    }
    default:
        break;
    }
}

void UiButton::Refresh()
{
    if (!IsDirt())
        return;
    const FltBox2& b = Box();
    const bool now_on = IsOn();
    if (now_on && m_state == idle)
        m_state = on;
    else if (!now_on && m_state == on)
        m_state = idle;

    const UiOptions& opt = UiOptions::Get();
    using Colours = Pair<std::uint32_t, std::uint32_t>;
    Colours colours{opt.Color(11), opt.Color(12)};
    if (IsFlag(transparent))
        colours.m_first &= 0x00FFFFFF;
    const Colours hover_add{opt.Color(29), opt.Color(30)};
    const Colours on_pair{opt.Color(15), opt.Color(16)};
    if (m_state == hover) {
        const Colours base = colours;
        AddColorPairSat(colours, base, hover_add);
    } else if (m_state == on) {
        colours = on_pair;
    } else if (m_state == on_hover) {
        AddColorPairSat(colours, on_pair, hover_add);
    }

    if (FlagsTag().IsDirt() && IsFlag(bool_title))
        TitleDirt().m_value.SetString(m_state == on || m_state == on_hover ? "TRUE" : "FALSE");
    UiRoot& root = UiRootM();
    if (BoxTag().IsDirt()) {
        s_GxVert_PosCol quad[6];
        BoxQuad(quad, b, colours.m_first);
        m_back_mesh->SetTriangles(quad, 6);
        m_back_mesh->material = &root.DefaultMaterial.ObjM();
        TitleTagM().SetDirt();
        SymbolTagM().SetDirt();
    }
    if (TitleTag().IsDirt())
        LayCaption(m_caption_mesh.ObjM(), root.Font10.ObjM(), b, colours.m_second, Title().m_value.String(),
                   TitleAlignX(), TitleAlignY());
    if (SymbolTag().IsDirt()) {
        DynamicArray<s_GxVert_PosCol> triangles, edges;
        BuildSymbol(triangles, edges, b, Symbol(), 8);
        m_symbol_mesh->material = &root.DefaultMaterial.ObjM();
        if (triangles.Count() > 0)
            m_symbol_mesh->SetTriangles(triangles.m_array, triangles.Count());
        else
            m_symbol_mesh->ClearTriangles();
        if (edges.Count() > 0)
            m_symbol_mesh->SetEdges(edges.m_array, edges.Count());
        else
            m_symbol_mesh->ClearEdges();
    }
    UiBox::Refresh();
}

SSlave<Cell> UiButton::Processing(const Cell& msg)
{
    if (msg.CellSKey() != UiBox_Process_TimeDelta_Act::CellSKeyStat())
        return UiBox::Processing(msg);
    if (IsFlag(push) && (m_state == on || m_state == on_hover))
        SendAction(true);
    return SSlave<Cell>();
}

bool UiButton::ProcessWndEvent(const WndEvent& ev)
{
    const FltBox2& b = Box();
    if (!b.IsActive() || Visibility().m_value != 1)
        return false;
    const bool inside = b.min.x <= ev.X && ev.X <= b.max.x - 1 && b.min.y <= ev.Y && ev.Y <= b.max.y - 1;
    const bool now_on = IsOn();
    const std::int32_t hovered = inside ? (now_on ? on_hover : hover) : (now_on ? on : idle);
    const std::int32_t left = now_on ? on : idle;
    std::int32_t state = m_state;
    const bool press = ev.Kind == 1 || ev.Kind == 14;
    if (IsFlag(push)) {
        UiTimer& timer = UiRootM().m_timer;
        if (ev.Kind == 7 && inside) {
            if (!timer.IsConnected(ThisSMM()))
                timer.AddAndShrink(ThisSMM());
            if (!now_on)
                SendAction(true);
            state = on_hover;
        } else if (ev.Kind == 7 || ev.Kind == 16) {
            if (timer.IsConnected(ThisSMM()))
                timer.Disconnect(ThisSMM());
            if (now_on)
                SendAction(false);
            state = idle;
        }
    } else if (IsFlag(active)) {
        if (press && inside) {
            SendAction(!now_on);
            state = on_hover;
        } else if (ev.Kind == 2 || ev.Kind == 7) {
            state = hovered;
        } else if (ev.Kind == 16) {
            state = left;
        }
    } else {
        if (press && inside) {
            SendAction(true);
            state = on_hover;
        } else if (ev.Kind == 2 || ev.Kind == 12) {
            if (m_state == on_hover)
                SendAction(false);
            state = hovered;
        } else if (ev.Kind == 7) {
            state = hovered;
        } else if (ev.Kind == 8) {
            StartDrag();
        } else if (ev.Kind == 16) {
            state = left;
        }
    }
    if (state != m_state) {
        m_state = state;
        InvalidateLayout(*this);
    }
    return true;
}

void UiButton::Draw()
{
    if (Visibility().m_value == 1) {
        DrawGx& list = UiRootM().DrawList.ObjM();
        if (!(IsFlag(transparent) && m_state == idle))
            list.AddToList(&m_back_mesh.ObjM(), 1);
        list.AddToList(&m_caption_mesh.ObjM(), 1);
        list.AddToList(&m_symbol_mesh.ObjM(), 1);
    }
    UiBox::Draw();
}
