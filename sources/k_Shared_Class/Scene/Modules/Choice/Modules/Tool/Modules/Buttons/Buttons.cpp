#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/Buttons.h"

#include "Scene/Modules/Choice/Choice.h"
#include "Scene/Modules/Choice/Modules/Tool/BTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "Scene/Modules/Opt/Opt.h"

namespace {

bool IsButtonsEnabled()
{
    return g_opt->Global().ButtonsEnabled().m_value != 0;
}

} // namespace

ButGroup::ButGroup(int anchor, int anchor_pnt, int pivot, int off_x, int off_y)
    : m_anchor(anchor), m_anchor_pnt(anchor_pnt), m_pivot(pivot), m_off_x(off_x), m_off_y(off_y)
{
    thisSM.MoveObjM(this);
}

ButGroup::~ButGroup() = default;

bool ButGroup::IsThisSM() const
{
    return true;
}

const SMaster<ButGroup>& ButGroup::ThisSM() const
{
    return thisSM;
}

SMaster<ButGroup>& ButGroup::ThisSMM()
{
    return thisSM;
}

const SMaster<ButGroup>* ButGroup::ThisSMP() const
{
    return &thisSM;
}

SMaster<ButGroup>* ButGroup::ThisSMMP()
{
    return &thisSM;
}

But& ButGroup::AddBut(But* but)
{
    m_array = MoveItemToCont(m_array, m_count, m_count_mem, but, 4);
    return *but;
}

bool ButGroup::CalcBox(BBox2D<double>& box, const Viewport& vp, const BTool* tool)
{
    if (IsEmpty())
        return false;
    BBox2D<double> ref;
    switch (m_anchor) {
    case 0:
        ref = vp.Box();
        break;
    case 1:
        if (tool == nullptr || !tool->CalcViewBox(ref, vp))
            return false;
        break;
    case 2:
        if (tool == nullptr || !tool->Choice().CalcViewBox(ref, vp))
            return false;
        break;
    default:
        return false;
    }
    bool any = false;
    BBox2D<int> cells;
    for (int i = 0; i < Count(); i++) {
        const But* but = GetP(i);
        if (but == nullptr || !but->m_visible)
            continue;
        ASRT(but->m_cells.active);
        if (!any) {
            cells = but->m_cells;
            any = true;
        } else {
            cells.AddBBox(but->m_cells);
        }
    }
    if (!any)
        return false;
    for (int i = 0; i < Count(); i++) {
        But* but = GetMP(i);
        if (but != nullptr && but->m_visible) {
            but->m_c0 = cells.min.x;
            but->m_r0 = cells.min.y;
        }
    }
    const double p = vp.PixSize();
    const double s = g_opt->Global().ButtonSizePix().m_value * p;
    const Vec2<double> size((cells.max.x - cells.min.x) * s, (cells.max.y - cells.min.y) * s);
    const Vec2<double> anchor = ref.CalcCagePnt(m_anchor_pnt) + Vec2<double>(m_off_x * p, m_off_y * p);
    box.min = anchor;
    box.max = anchor;
    box.active = true;
    box.Expand(size, m_pivot);
    return true;
}

void ButGroup::Draw(Viewport& vp, const BTool* tool)
{
    BBox2D<double> box;
    if (!CalcBox(box, vp, tool))
        return;
    for (int i = 0; i < Count(); i++) {
        if (IsObj(i))
            GetM(i).Draw(vp, box);
    }
}

Buttons::Buttons(BTool* tool) : m_tool(tool)
{
    thisSM.MoveObjM(this);
    // A tool made while no option tree is loaded (a cell read by key) takes
    // the options' defaults.
    int off_x = 0;
    int off_y = 20;
    if (g_opt.IsObj()) {
        off_x = g_opt->Global().ButtonCornOffsetX().m_value;
        off_y = g_opt->Global().ButtonCornOffsetY().m_value;
    }
    m_cur = &AddGroup(0, 1, 1, off_x, off_y);
}

Buttons::~Buttons() = default;

bool Buttons::IsThisSM() const
{
    return true;
}

const SMaster<Buttons>& Buttons::ThisSM() const
{
    return thisSM;
}

SMaster<Buttons>& Buttons::ThisSMM()
{
    return thisSM;
}

const SMaster<Buttons>* Buttons::ThisSMP() const
{
    return &thisSM;
}

SMaster<Buttons>* Buttons::ThisSMMP()
{
    return &thisSM;
}

ButGroup& Buttons::AddGroup(int anchor, int anchor_pnt, int pivot, int off_x, int off_y)
{
    ButGroup* group = new ButGroup(anchor, anchor_pnt, pivot, off_x, off_y);
    m_groups.m_array = MoveItemToCont(m_groups.m_array, m_groups.m_count, m_groups.m_count_mem, group, 4);
    return *group;
}

void Buttons::Draw(Viewport& vp)
{
    if (!IsButtonsEnabled())
        return;
    for (int i = 0; i < m_groups.Count(); i++) {
        if (m_groups.IsObj(i))
            m_groups.GetM(i).Draw(vp, m_tool.ObjP());
    }
}

int Buttons::ProcessHover(BEvent& event)
{
    if (!IsButtonsEnabled())
        return 0;
    m_hover = false;
    for (int i = 0; i < m_groups.Count(); i++) {
        ButGroup* group = m_groups.GetMP(i);
        if (group == nullptr)
            continue;
        group->m_hover = false;
        for (int j = 0; j < group->Count(); j++) {
            if (group->IsObj(j))
                group->GetM(j).SetHover(false);
        }
    }
    const Viewport& vp = event.ViewportC();
    for (int i = 0; i < m_groups.Count() && !m_hover; i++) {
        ButGroup* group = m_groups.GetMP(i);
        BBox2D<double> box;
        if (group == nullptr || !group->CalcBox(box, vp, m_tool.ObjP()) || !box.IsPntInside(event.PixPnt()))
            continue;
        for (int j = 0; j < group->Count(); j++) {
            if (group->IsObj(j) && group->GetM(j).MouseHover(event, box)) {
                group->m_hover = true;
                m_hover = true;
                break;
            }
        }
    }
    return m_hover ? 5 : 0;
}

int Buttons::ProcessDown(BEvent& event)
{
    if (!IsButtonsEnabled())
        return 0;
    const Viewport& vp = event.ViewportC();
    for (int i = 0; i < m_groups.Count(); i++) {
        ButGroup* group = m_groups.GetMP(i);
        BBox2D<double> box;
        if (group == nullptr || !group->CalcBox(box, vp, m_tool.ObjP()) || !box.IsPntInside(event.DownPnt()))
            continue;
        for (int j = 0; j < group->Count(); j++) {
            if (group->IsObj(j) && group->GetM(j).MouseDown(event, box)) {
                group->m_press = true;
                m_press = true;
                return 2;
            }
        }
    }
    return 0;
}

int Buttons::ProcessUp()
{
    if (!IsButtonsEnabled() || !m_press)
        return 0;
    m_press = false;
    for (int i = 0; i < m_groups.Count(); i++) {
        ButGroup* group = m_groups.GetMP(i);
        if (group == nullptr)
            continue;
        group->m_press = false;
        for (int j = 0; j < group->Count(); j++) {
            if (group->IsObj(j))
                group->GetM(j).MouseUp();
        }
    }
    return 3;
}

int Buttons::ProcessDrag()
{
    if (!IsButtonsEnabled())
        return 0;
    return m_press ? 4 : 0;
}
