#include "system/WndGx/Ui/UiBox.h"

#include <cmath>
#include <limits>

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCellAct.h"
#include "_KTL_/Lang/Asrt.h"
#include "system/Gates/DragDropGate.h"
#include "system/WndGx/Draw/DrawGx.h"
#include "system/WndGx/Draw/FontGx.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/Controls/UiSplitter.h"
#include "system/WndGx/Ui/Resources/UiOptions.h"
#include "system/WndGx/Ui/UiBoxMsg.h"
#include "system/WndGx/Ui/UiCellsList.h"
#include "system/WndGx/WndGx.h"

namespace {

float LowerBound(const FltParamCell& cell)
{
    return cell.m_range.Get(0);
}

float UpperBound(const FltParamCell& cell)
{
    return cell.m_range.Get(cell.m_range.Count() - 1);
}

float Clamped(const FltParamCell& cell, float v)
{
    if (v > UpperBound(cell))
        v = UpperBound(cell);
    if (v < LowerBound(cell))
        v = LowerBound(cell);
    return v;
}

bool IsBox(const Cell& cell)
{
    return cell.IsInherited<UiBox>();
}

// The parent of cell when it is an HCell, or none.
HCell* ParentHCell(HCell& cell)
{
    if (cell.IsRoot() || !cell.Parent().IsInherited<HCell>())
        return nullptr;
    return &cell.ParentCastM<HCell>();
}

UiRoot* RootAbove(HCell& cell)
{
    for (HCell* c = &cell; c != nullptr; c = ParentHCell(*c))
        if (c->CellSKey() == UiRoot::CellSKeyStat())
            return static_cast<UiRoot*>(c);
    return nullptr;
}

} // namespace

UiBox::UiBox() : UiBox(ec_LayHV(1), SizeOfKind(UiBoxSize::stretch)) {}

UiBox::UiBox(const ec_LayHV& direction, const FltParamCell& size)
{
    AllocTags();
    Alloc(direction, size);
}

UiBox::~UiBox()
{
    m_box_mesh.ResetObj();
    m_title_mesh.ResetObj();
    m_root = nullptr;
}

FltParamCell UiBox::SizeOfKind(std::int32_t kind)
{
    FltParamCell size;
    size.SetUnbounded(100.0f);
    size.SizeKind = kind;
    return size;
}

void UiBox::Alloc(const ec_LayHV& direction, const FltParamCell& size)
{
    const UiOptions& opt = UiOptions::Get();
    FltParamCell& layout = LayoutM();
    switch (size.SizeKind) {
    case UiBoxSize::stretch:
        layout.SetUnbounded(100.0f);
        break;
    case UiBoxSize::half_line:
        layout.SetValue(0.5f * opt.LineHeight);
        break;
    case UiBoxSize::line:
        layout.SetValue(opt.LineHeight);
        break;
    case UiBoxSize::double_line:
        layout.SetValue(2 * opt.LineHeight);
        break;
    case UiBoxSize::pixel:
        layout.SetValue(1.0f);
        break;
    case UiBoxSize::gap:
        layout.SetValue(opt.Gap);
        break;
    case UiBoxSize::custom:
        layout = size;
        break;
    default:
        ASRT("Invalid box size!" && false);
    }
    layout.SizeKind = size.SizeKind;
    ChildLayoutTypeM().m_value = direction.m_value;
    VisibleM().m_value = 1;
    m_min_size = Vec2<float>(0, 0);
    m_title_mesh.MoveObj(MeshGx::New());
    m_box_mesh.MoveObj(MeshGx::New());
}

void UiBox::SetDirt()
{
    HCell::SetDirt();
}

void UiBox::ConnectChild(HCell* child, int countplus)
{
    HCell::ConnectChild(child, countplus);
    SetDirt();
    InvalidateLayout(*this);
    InvalidateLayout(*child);
}

void UiBox::ConnectChild(HCell* child, int position, int countplus)
{
    HCell::ConnectChild(child, position, countplus);
    SetDirt();
    InvalidateLayout(*this);
    InvalidateLayout(*child);
}

bool UiBox::IsChildValid(std::uint64_t key) const
{
    return key != 0 && Cell::IsInherited(key, CellKey::UiBox);
}

void UiBox::InvalidateLayout(HCell& box)
{
    for (HCell* b = &box; b != nullptr && IsBox(*b); b = ParentHCell(*b))
        static_cast<UiBox*>(b)->BoxTagM().SetDirt();
}

UiRoot* UiBox::FindRootP()
{
    if (m_root.ObjMP() != nullptr)
        return m_root.ObjMP();
    return RootAbove(*this);
}

UiRoot& UiBox::UiRootM()
{
    if (m_root.ObjMP() != nullptr)
        return m_root.ObjM();
    UiRoot* root = RootAbove(*this);
    if (root == nullptr)
        ASRT("Invalid reference!" && false);
    m_root = root;
    return *root;
}

FltParamCell& UiBox::LayoutCellM(int i)
{
    return static_cast<UiBox&>(ChildM(i)).LayoutM();
}

ec_UiBoxVisibility UiBox::Visibility() const
{
    return ec_UiBoxVisibility(Visible().m_value);
}

void UiBox::SetBox(const FltBox2& box)
{
    FltBox2& own = BoxDirt();
    own.min = box.min;
    own.max = box.max;
    own.active = box.active;
}

void UiBox::Refresh()
{
    if (!IsDirt())
        return;
    const UiOptions& opt = UiOptions::Get();
    if (BoxTitleTag().IsDirt()) {
        if (BoxTitle().m_value.IsEmpty() || Visibility().m_value != 1) {
            m_title_mesh->ClearTriangles();
        } else {
            const FltBox2& b = Box();
            ASRT(b.IsActive());
            FontGx& font = UiRootM().Font10.ObjM();
            font.vertices.Reset();
            font.DrawText(int(b.min.x), int(b.max.y), int(b.max.x), int(b.max.y - opt.LineHeight), opt.Color(2), 0.5f,
                          BoxTitle().m_value.String(), ec_LRC(0), ec_DUC(2));
            if (font.vertices.Count() > 0) {
                m_title_mesh->SetTriangles(font.vertices.m_array, font.vertices.Count());
                m_title_mesh->material = font.material.IsObj() ? &font.material.ObjM() : nullptr;
            }
        }
    }
    if (BoxTag().IsDirt()) {
        const FltBox2& b = Box();
        const std::uint32_t c = 0x0FFFFFFF;
        const s_GxVert_PosCol outline[8] = {
            {b.min.x, b.min.y, 0, c}, {b.min.x, b.max.y, 0, c}, {b.min.x, b.max.y, 0, c}, {b.max.x, b.max.y, 0, c},
            {b.max.x, b.max.y, 0, c}, {b.max.x, b.min.y, 0, c}, {b.max.x, b.min.y, 0, c}, {b.min.x, b.min.y, 0, c},
        };
        m_box_mesh->SetEdges(outline, 8);
        HCell* parent = ParentHCell(*this);
        if (parent != nullptr && IsBox(*parent)) {
            RefreshMinSize();
            const float m = static_cast<UiBox*>(parent)->ChildLayoutType().m_value == 0 ? m_min_size.x : m_min_size.y;
            bool raised = false;
            if (Layout().m_range_type == UiLayoutMode::range && m > Layout().m_value) {
                FltParamCell& L = LayoutDirt();
                L.m_range.GetM(L.m_range.Count() - 1) = m;
                L.m_value = Clamped(L, m);
                L.m_default = Clamped(L, m);
                raised = true;
            }
            if (m > LowerBound(Layout())) {
                LayoutDirt().m_range.GetM(0) = m;
                InvalidateLayout(*this);
            } else if (raised) {
                InvalidateLayout(*this);
            }
        }
        RefreshLayout();
    }
    ASRT(Box().IsActive());
    if (IsDirt())
        HCell::Refresh();
}

void UiBox::RefreshMinSize()
{
    if (!IsDirt())
        return;
    if (Visible().m_value == 0) {
        m_min_size = Vec2<float>(0, 0);
        return;
    }
    const float line = UiOptions::Get().LineHeight;
    const std::int32_t dir = ChildLayoutType().m_value;
    if (dir == -1) {
        m_min_size = Vec2<float>(0.5f * line, 0.5f * line);
        return;
    }
    if (dir != 0 && dir != 1)
        ASRT(false);
    float along = 0;
    float across = 0;
    for (int i = 0; i < ChildCount(); i++) {
        UiBox& child = static_cast<UiBox&>(ChildM(i));
        child.RefreshMinSize();
        const float child_along = dir == 0 ? child.m_min_size.x : child.m_min_size.y;
        const float child_across = dir == 0 ? child.m_min_size.y : child.m_min_size.x;
        const float lower = LowerBound(child.Layout());
        along += child_along > lower ? child_along : lower;
        if (child.Visible().m_value == 1 && child_across > across)
            across = child_across;
    }
    m_min_size = dir == 0 ? Vec2<float>(along, across) : Vec2<float>(across, along);
}

void UiBox::RefreshLayout()
{
    const int count = ChildCount();
    if (count == 0)
        return;
    const FltBox2& box_old = Box();
    ASRT(box_old.active);
    FltBox2 b = box_old;
    const UiOptions& opt = UiOptions::Get();
    if (!BoxTitle().m_value.IsEmpty())
        b.max.y -= opt.LineHeight + opt.Gap;
    const std::int32_t dir = ChildLayoutType().m_value;
    if (dir != 0 && dir != 1)
        ASRT(false);

    // A dragged splitter between two relative neighbours moves their
    // boundary: the pair keeps its weight sum and its room, shared anew so
    // that the first ends where the splitter starts.
    for (int k = 0; k < count; k++) {
        if (ChildM(k).CellSKey() != UiSplitter::CellSKeyStat())
            continue;
        UiSplitter& splitter = static_cast<UiSplitter&>(ChildM(k));
        if (splitter.m_state != UiSplitter::dragging)
            continue;
        const float distance = splitter.SplitDistance();
        if (k > 0 && k + 1 < count) {
            FltParamCell& a = LayoutCellM(k - 1);
            FltParamCell& c = LayoutCellM(k + 1);
            if (a.m_range_type == UiLayoutMode::relative && c.m_range_type == UiLayoutMode::relative) {
                float start = dir == 1 ? box_old.max.y - b.max.y : 0;
                for (int i = 0; i < k - 1; i++)
                    start += LayoutCellM(i).m_value;
                const float room = a.m_value + c.m_value;
                const float weights = a.m_default + c.m_default;
                float first = distance - start;
                if (first > room - LowerBound(c))
                    first = room - LowerBound(c);
                if (first < LowerBound(a))
                    first = LowerBound(a);
                if (room > 0 && std::isfinite(first)) {
                    a.m_default = weights * first / room;
                    c.m_default = weights - a.m_default;
                }
            }
        }
        break;
    }

    if (dir == 0) {
        RefreshParamCellInterval(0, count - 1, b.SizeX());
        float x = b.min.x;
        for (int i = 0; i < count; i++) {
            const float s = LayoutCellM(i).m_value;
            FltBox2 child;
            child.min = Vec2<float>(x, b.min.y);
            child.max = Vec2<float>(x + s, b.max.y);
            child.active = true;
            static_cast<UiBox&>(ChildM(i)).SetBox(child);
            x += s;
        }
    } else {
        RefreshParamCellInterval(0, count - 1, b.SizeY());
        float y = b.max.y;
        for (int i = 0; i < count; i++) {
            const float s = LayoutCellM(i).m_value;
            FltBox2 child;
            child.min = Vec2<float>(b.min.x, y - s);
            child.max = Vec2<float>(b.max.x, y);
            child.active = true;
            static_cast<UiBox&>(ChildM(i)).SetBox(child);
            y -= s;
        }
    }
}

void UiBox::RefreshParamCellInterval(int first, int last, float T)
{
    if (first > last)
        return;
    float s_val = 0, s_min = 0, s_max = 0;
    bool any_relative = false;
    for (int i = first; i <= last; i++) {
        const FltParamCell& L = LayoutCellM(i);
        if (L.m_range_type < 0 || L.m_range_type > 3)
            ASRT(false);
        if (L.m_range_type == UiLayoutMode::relative) {
            any_relative = true;
            continue;
        }
        s_val += L.m_value;
        s_min += LowerBound(L);
        s_max += UpperBound(L);
    }

    float room = T;
    if (s_min > T) {
        for (int i = first; i <= last; i++)
            if (LayoutCellM(i).m_range_type != UiLayoutMode::relative)
                LayoutCellM(i).m_value = LowerBound(LayoutCellM(i));
        room = s_min;
    } else if (T > s_max && !any_relative) {
        for (int i = first; i <= last; i++)
            if (LayoutCellM(i).m_range_type != UiLayoutMode::relative)
                LayoutCellM(i).m_value = UpperBound(LayoutCellM(i));
        room = s_max;
    } else if (!any_relative && s_val != T) {
        float d = T - s_val;
        const bool backwards = first == 0;
        for (int n = 0; n <= last - first; n++) {
            FltParamCell& L = LayoutCellM(backwards ? last - n : first + n);
            const float old = L.m_value;
            SetValueSnapped(L, old + d);
            d -= L.m_value - old;
        }
    }

    float rem = room;
    float weights = 0;
    for (int i = first; i <= last; i++) {
        const FltParamCell& L = LayoutCellM(i);
        if (L.m_range_type == UiLayoutMode::relative)
            weights += L.m_default;
        else
            rem -= L.m_value;
    }
    DynamicArray<char> fixed;
    for (int i = first; i <= last; i++)
        fixed.AddItemToArray(0, last - first + 1);
    while (weights * rem > 0) {
        bool clamped = false;
        for (int i = first; i <= last && !clamped; i++) {
            FltParamCell& L = LayoutCellM(i);
            if (L.m_range_type != UiLayoutMode::relative || fixed.Get(i - first))
                continue;
            const float share = L.m_default / weights * rem;
            if (share >= LowerBound(L) && share <= UpperBound(L)) {
                SetValueSnapped(L, share);
                continue;
            }
            const float bound = share < LowerBound(L) ? LowerBound(L) : UpperBound(L);
            SetValueSnapped(L, bound);
            fixed.GetM(i - first) = 1;
            rem -= bound;
            weights -= L.m_default;
            clamped = true;
        }
        if (!clamped)
            break;
    }
}

void UiBox::SetValueSnapped(FltParamCell& cell, float v)
{
    switch (cell.m_range_type) {
    case UiLayoutMode::list: {
        cell.m_value = cell.m_range.Get(0);
        float best = std::fabs(cell.m_value - v);
        for (int i = 1; i < cell.m_range.Count(); i++) {
            const float d = std::fabs(cell.m_range.Get(i) - v);
            if (d < best) {
                cell.m_value = cell.m_range.Get(i);
                best = d;
            } else if (d > best) {
                break;
            }
        }
        return;
    }
    case UiLayoutMode::step: {
        // A step that is not a positive number snaps nothing: the value is
        // only clamped (a division by it would be undefined).
        const float step = cell.m_extra;
        if (!(step > 0) || !std::isfinite(step)) {
            cell.m_value = Clamped(cell, v);
            return;
        }
        float numerator = v + step / 2;
        if (numerator < 0)
            numerator -= step;
        const float n = std::trunc(numerator / step);
        cell.m_value = Clamped(cell, step * std::fabs(n));
        return;
    }
    default:
        cell.m_value = Clamped(cell, v);
    }
}

void UiBox::Draw()
{
    DrawGx& list = UiRootM().DrawList.ObjM();
    list.AddToList(&m_title_mesh.ObjM(), 1);
    list.AddToList(&m_box_mesh.ObjM(), 1);
    if (ChildCount() > 0 && Visibility().m_value != 0)
        DrawChildren();
}

void UiBox::DrawChildren()
{
    for (int i = 0; i < ChildCount(); i++)
        static_cast<UiBox&>(ChildM(i)).Draw();
}

bool UiBox::IsOnOwnSurface(float x, float y) const
{
    if (!Box().IsActive() || !Box().IsPntInside(Vec2<float>(x, y)))
        return false;
    for (int i = 0; i < ChildCount(); i++) {
        const FltBox2& child = static_cast<const UiBox&>(Child(i)).Box();
        if (child.IsActive() && child.IsPntInside(Vec2<float>(x, y)))
            return false;
    }
    return true;
}

bool UiBox::IsInTitleStrip(float x, float y) const
{
    const FltBox2& b = Box();
    return b.IsActive() && b.min.x <= x && x <= b.max.x && b.max.y - UiOptions::Get().LineHeight <= y && y <= b.max.y;
}

bool UiBox::HitTest(const WndEvent& ev) const
{
    if (CellSKey() != UiBox::CellSKeyStat() && CellSKey() != CellKey::UiRoot)
        return false;
    if (ChildCount() == 0)
        return Box().IsActive() && Box().IsPntInside(Vec2<float>(ev.X, ev.Y));
    if (BoxTitle().m_value.IsEmpty())
        return IsOnOwnSurface(ev.X, ev.Y);
    return IsInTitleStrip(ev.X, ev.Y);
}

bool UiBox::HitTitle(const WndEvent& ev) const
{
    if (CellSKey() != UiBox::CellSKeyStat() || BoxTitle().m_value.IsEmpty())
        return false;
    return IsInTitleStrip(ev.X, ev.Y);
}

bool UiBox::ProcessWndEvent(const WndEvent& ev)
{
    if (!Box().IsActive())
        return false;
    if (ev.Kind == 8 && HitTitle(ev)) {
        UiRootM().BeginDrag(BoxTitle().m_value.String());
        DragDropGate::WriteCell(WndGx::DragDropGateM(), *this);
        return true;
    }
    if (ev.Kind == 10 && IsOnOwnSurface(ev.X, ev.Y))
        return false;
    if (ev.Kind == 12 && HitTest(ev)) {
        SMaster<Cell> dropped;
        if (DragDropGate::ReadCell(WndGx::DragDropGateM(), dropped))
            Processing(dropped.Obj());
        return true;
    }
    // The children the box had when the event came; one that went meanwhile
    // is skipped.
    Container<SSlave<HCell>> children;
    for (int i = 0; i < ChildCount(); i++)
        children.AddNew(ChildCount()) = &ChildM(i);
    for (int i = 0; i < children.Count(); i++)
        if (HCell* child = children.GetM(i).ObjMP())
            static_cast<UiBox*>(child)->ProcessWndEvent(ev);
    return false;
}

void UiBox::SplitTo(UiBox& box, int n)
{
    for (int i = 0; i < n; i++) {
        if (box.ChildCount() > 0)
            box.ConnectAdd(new UiSplitter());
        box.ConnectAdd(new UiBox(ec_LayHV(box.ChildLayoutType().m_value == 0 ? 1 : 0), SizeOfKind(UiBoxSize::stretch)));
    }
    if (box.Box().IsActive())
        box.RefreshLayout();
    else
        box.SetDirt();
}

void UiBox::DeleteFromParent(HCell& box)
{
    if (ParentHCell(box) == nullptr)
        return;
    if (UiRoot* root = RootAbove(box))
        root->DeleteLater(box);
    else
        UiRoot::ChangeNow(box, nullptr);
}

SSlave<Cell> UiBox::Processing(const Cell& msg)
{
    switch (msg.CellSKey()) {
    case CellKey::UiBox_SplitTo2_Msg:
        SplitTo(*this, 2);
        break;
    case CellKey::UiBox_SplitTo3_Msg:
        SplitTo(*this, 3);
        break;
    case CellKey::UiBox_Set_ChildLayout_Horizontal_Msg:
    case CellKey::UiBox_Set_ChildLayout_Vertical_Msg:
        ChildLayoutTypeDirt().m_value = msg.CellSKey() == CellKey::UiBox_Set_ChildLayout_Horizontal_Msg ? 0 : 1;
        // A box not laid out yet gets its layout with its first Box.
        if (Box().IsActive())
            RefreshLayout();
        InvalidateLayout(*this);
        break;
    case CellKey::UiBox_Visibility:
        VisibleDirt().m_value = static_cast<const UiBox_Visibility&>(msg).m_value.m_value;
        InvalidateLayout(*this);
        break;
    case CellKey::UiBox_Delete_Msg:
        // A root stays: its window could run no frame without it.
        if (CellSKey() == CellKey::UiRoot)
            break;
        InvalidateLayout(*this);
        DeleteFromParent(*this);
        break;
    case CellKey::UiBox_DeleteAllChildren_Msg:
        InvalidateLayout(*this);
        if (UiRoot* root = RootAbove(*this); root != nullptr && root->IsDispatching()) {
            for (int i = 0; i < ChildCount(); i++)
                root->DeleteLater(ChildM(i));
        } else {
            while (ChildCount() > 0)
                UiRoot::ChangeNow(ChildM(0), nullptr);
        }
        break;
    case CellKey::UiBox_Generate_CellsList_Msg:
        GenerateCellsList(*this);
        break;
    case CellKey::UiBox_Process_TimeDelta_Act:
        SetDirt();
        break;
    case CellKey::HCell_AddChild_Act: {
        const HCell& act = static_cast<const HCell&>(msg);
        ASRT(act.ChildCount()>0);
        if (IsBox(act.Child(0))) {
            if (Box().IsActive())
                RefreshLayout();
            SetDirt();
        }
        break;
    }
    case CellKey::HCell_Replace_Act: {
        const HCell& act = static_cast<const HCell&>(msg);
        if (act.ChildCount() == 0 || !IsBox(act.Child(0)) || CellSKey() == CellKey::UiRoot)
            break;
        HCell* parent = ParentHCell(*this);
        if (parent == nullptr || !IsBox(*parent) || !parent->IsChildValid(act.Child(0).CellSKey()))
            break;
        HCell* copy = HCell::CloneHierarchy(act.Child(0));
        if (UiRoot* root = RootAbove(*this))
            root->ReplaceLater(*this, copy);
        else
            UiRoot::ChangeNow(*this, copy);
        break;
    }
    default:
        break;
    }
    return SSlave<Cell>();
}
