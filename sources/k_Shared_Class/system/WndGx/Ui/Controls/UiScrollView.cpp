#include "system/WndGx/Ui/Controls/UiScrollView.h"

#include <algorithm>

#include "_KTL_/Lang/Asrt.h"
#include "system/WndGx/Draw/DrawGx.h"
#include "system/WndGx/Ui/Controls/UiButton.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/Controls/UiScroll.h"
#include "system/WndGx/Ui/Resources/UiOptions.h"
#include "system/WndGx/Ui/UiBoxMsg.h"

UiScrollView::UiScrollView()
{
    IniScrollView();
}

UiScrollView::UiScrollView(const FltParamCell& size) : UiBox(ec_LayHV(-1), size)
{
    IniScrollView();
}

void UiScrollView::IniScrollView()
{
    AllocTags();
    ViewOffsetYM().m_value = 0;
    FltParamCell& layout = LayoutM();
    if (layout.m_range_type == UiLayoutMode::relative && layout.m_range.Count() > 0)
        layout.m_range[0] = UiOptions::Get().LineHeight;
}

void UiScrollView::AssertOneChild() const
{
    ASRT(ChildCount() <= 1 && "Scroll view must have at most one box as a child!");
}

void UiScrollView::ProcessSetPos(float pos)
{
    AssertOneChild();
    if (ChildCount() == 0)
        return;
    float value = pos;
    const FltBox2& b = Box();
    if (b.IsActive()) {
        const float max = static_cast<const UiBox&>(Child(0)).m_min_size.y - b.SizeY();
        value = std::max(0.0f, std::min(max, pos));
    }
    ViewOffsetYDirt().m_value = value;
    InvalidateLayout(*this);
}

void UiScrollView::ProcessScroll(int steps)
{
    const UiOptions& opt = UiOptions::Get();
    ProcessSetPos(ViewOffsetY().m_value + static_cast<float>(steps) * (opt.LineHeight + opt.Gap));
}

bool UiScrollView::IsButtonVisible() const
{
    ASRT(ChildCount() <= 1 && "IsButtonVisible");
    if (ChildCount() == 0 || !Box().IsActive())
        return true;
    return static_cast<const UiBox&>(Child(0)).m_min_size.y > Box().SizeY();
}

SSlave<Cell> UiScrollView::Processing(const Cell& msg)
{
    switch (msg.CellSKey()) {
    case CellKey::UiScrollView_ScrollDown_Msg:
        ProcessScroll(1);
        return SSlave<Cell>();
    case CellKey::UiScrollView_ScrollUp_Msg:
        ProcessScroll(-1);
        return SSlave<Cell>();
    default:
        return UiBox::Processing(msg);
    }
}

void UiScrollView::RefreshLayout()
{
    AssertOneChild();
    if (ChildCount() == 0)
        return;
    const FltBox2& b = Box();
    ASRT(b.IsActive());
    UiBox& child = static_cast<UiBox&>(ChildM(0));
    const float h = b.SizeY();
    const float content = std::max(child.m_min_size.y, h);
    const float max = content - h;
    // Clamped in place: a change mark would lay the view out again.
    float& offset = ViewOffsetYM().m_value;
    if (offset < 0 || offset > max)
        offset = std::max(0.0f, std::min(max, offset));
    FltBox2 box;
    box.min = Vec2<float>(b.min.x, b.max.y - content + offset);
    box.max = Vec2<float>(b.max.x, b.max.y + offset);
    box.active = true;
    child.SetBox(box);
}

void UiScrollView::RefreshMinSize()
{
    const float line = UiOptions::Get().LineHeight;
    m_min_size = Vec2<float>(line, line);
    for (int i = 0; i < ChildCount(); i++)
        static_cast<UiBox&>(ChildM(i)).RefreshMinSize();
}

void UiScrollView::Draw()
{
    DrawGx& list = UiRootM().DrawList.ObjM();
    list.PushClipIntersect(Box());
    UiBox::Draw();
    list.PopClip();
}

bool UiScrollView::ProcessWndEvent(const WndEvent& ev)
{
    const FltBox2& b = Box();
    const bool inside = b.IsActive() && b.IsPntInside(Vec2<float>(ev.X, ev.Y));
    switch (ev.Kind) {
    case 1:
    case 3:
    case 5:
    case 8:
    case 9:
    case 12:
    case 13:
    case 14:
        return inside && UiBox::ProcessWndEvent(ev);
    case 21:
        if (!inside)
            return false;
        ProcessScroll(-static_cast<int>(ev.WheelDelta));
        return true;
    default:
        return UiBox::ProcessWndEvent(ev);
    }
}

UiScrollView* UiScrollView::Build(const FltParamCell& size, HCell& parent, HCell& content)
{
    ASRT(content.IsInherited<UiBox>());
    UiBox* outer = new UiBox(ec_LayHV(0), size);
    parent.ConnectAdd(outer);
    UiBox* column = new UiBox(ec_LayHV(1), SizeOfKind(UiBoxSize::stretch));
    outer->ConnectAdd(column);
    const fc_UiButtMode arrows(UiButton::push | UiButton::transparent);
    UiButton* up = new UiButton("[ up ]", SizeOfKind(UiBoxSize::line), arrows, ec_LRC(2), ec_DUC(2));
    column->ConnectAdd(up);
    UiScrollView* view = new UiScrollView(SizeOfKind(UiBoxSize::stretch));
    column->ConnectAdd(view);
    view->ConnectAdd(&content);
    UiButton* down = new UiButton("[ down ]", SizeOfKind(UiBoxSize::line), arrows, ec_LRC(2), ec_DUC(2));
    column->ConnectAdd(down);
    UiScroll* bar = new UiScroll(true);
    outer->ConnectAdd(bar);
    bar->SetPosY(view->ViewOffsetYTagM());
    bar->SetView(view->BoxTagM());
    bar->SetRange(static_cast<UiBox&>(content).BoxTagM());
    up->m_on_msg.MoveObj(new UiScrollView_ScrollUp_Msg());
    up->m_on_target = view;
    up->m_visible_msg.MoveObj(new UiScrollView_Button_Vis_Act());
    up->m_visible_target = view;
    down->m_on_msg.MoveObj(new UiScrollView_ScrollDown_Msg());
    down->m_on_target = view;
    down->m_visible_msg.MoveObj(new UiScrollView_Button_Vis_Act());
    down->m_visible_target = view;
    return view;
}
