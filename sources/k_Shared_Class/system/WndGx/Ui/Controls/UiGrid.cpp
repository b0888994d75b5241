#include "system/WndGx/Ui/Controls/UiGrid.h"

#include <algorithm>
#include <cmath>

#include "_KTL_/Lang/Asrt.h"
#include "system/WndGx/Draw/DrawGx.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/Resources/UiOptions.h"
#include "system/WndGx/Ui/UiHelpers.h"

namespace {

float Snap(float v)
{
    return std::trunc(v) + 0.5f;
}

void Resize(Container<s_UiGridSplitter>& splits, int n)
{
    while (splits.Count() > n)
        splits.DeleteLast();
    while (splits.Count() < n)
        splits.AddNew(1).fade.SetColor(UiOptions::Get().Color(1));
}

}  // namespace

UiGrid::UiGrid()
{
    AllocTags();
    const float side = 3 * UiOptions::Get().LineHeight;
    GridCellSizeM().m_value = Vec2<float>(side, side);
    m_back_mesh.MoveObj(MeshGx::New());
    m_split_mesh.MoveObj(MeshGx::New());
}

UiGrid::~UiGrid()
{
    m_back_mesh.ResetObj();
    m_split_mesh.ResetObj();
}

UiGrid::Visible UiGrid::VisibleArea()
{
    const FltBox2& b = Box();
    const FltBox2& p = ParentCastM<UiBox>().Box();
    ASRT(b.IsActive() && p.IsActive());
    return {std::max(b.min.x, p.min.x), std::min(b.max.x, p.max.x), std::max(b.min.y, p.min.y),
            std::min(b.max.y, p.max.y)};
}

void UiGrid::RefreshLayout()
{
    if (m_dragging)
        return;
    const FltBox2& b = Box();
    const Vec2<float> cell = GridCellSize().m_value;
    const float gap = UiOptions::Get().Gap;
    const int n = std::max(1, static_cast<int>((b.max.x - b.min.x) / (cell.x + gap)));
    for (int i = 0; i < ChildCount(); i++) {
        FltBox2 box;
        box.min = Vec2<float>(b.min.x + static_cast<float>(i % n) * (cell.x + gap),
                              b.max.y - cell.y - static_cast<float>(i / n) * (cell.y + gap));
        box.max = Vec2<float>(box.min.x + cell.x, box.min.y + cell.y);
        box.active = true;
        static_cast<UiBox&>(ChildM(i)).SetBox(box);
    }
}

bool UiGrid::AdvanceFades()
{
    bool advanced = false;
    const float delta = UiRootM().m_timer.m_last_delta;
    for (Container<s_UiGridSplitter>* list : {&m_hsplits, &m_vsplits}) {
        for (int i = 0; i < list->Count(); i++) {
            UiColorInterp& fade = list->GetM(i).fade;
            if (fade.Count() > 0 && fade.time < fade.Key(fade.Count() - 1).position) {
                fade.time += delta;
                advanced = true;
            }
        }
    }
    return advanced;
}

void UiGrid::Refresh()
{
    if (!IsDirt())
        return;
    UiRoot& root = UiRootM();
    if (AdvanceFades())
        GridCellSizeTagM().SetDirt();
    else if (root.m_timer.IsConnected(ThisSMM()))
        root.m_timer.Disconnect(ThisSMM());
    if (BoxTag().IsDirt()) {
        s_GxVert_PosCol quad[6];
        BoxQuad(quad, Box(), UiOptions::Get().Color(9));
        m_back_mesh->SetTriangles(quad, 6);
        m_back_mesh->material = &root.DefaultMaterial.ObjM();
        GridCellSizeTagM().SetDirt();
    }
    if (GridCellSizeTag().IsDirt())
        RebuildSplitters();
    UiBox::Refresh();
}

void UiGrid::RebuildSplitters()
{
    const FltBox2& b = Box();
    const Visible v = VisibleArea();
    const FltBox2& parent = ParentCastM<UiBox>().Box();
    const Vec2<float> cell = GridCellSize().m_value;
    const float gap = UiOptions::Get().Gap;
    const float px = cell.x + gap;
    const float py = cell.y + gap;
    const float vx = b.min.x + (std::trunc((v.left - b.min.x) / px) + 1) * px;
    const float hy = b.max.y - (std::trunc((b.max.y - v.top) / py) + 1) * py;
    int c = 0;
    while (vx + static_cast<float>(c) * px <= v.right)
        c++;
    int k = 0;
    while (hy - static_cast<float>(k) * py >= v.bottom)
        k++;
    if (m_hover >= 0 && !m_hover_horz && m_hover >= c)
        c = m_hover + 1;
    if (m_hover >= 0 && m_hover_horz && m_hover >= k)
        k = m_hover + 1;
    Resize(m_vsplits, c);
    Resize(m_hsplits, k);

    const std::uint32_t hover = HoverColor();
    const s_UiGridSplitter* dragged = m_dragging ? Hovered() : nullptr;
    auto colour = [&](const s_UiGridSplitter& s) {
        if (m_dragging && &s != dragged)
            return hover;
        return s.fade.Calculate(s.fade.time).ToARGB();
    };
    DynamicArray<s_GxVert_PosCol> lines;
    const float bottom = m_dragging ? parent.min.y : v.bottom;
    const float top = m_dragging ? parent.max.y : v.top;
    for (int i = 0; i < c; i++) {
        s_UiGridSplitter& s = m_vsplits.GetM(i);
        const float x = vx + static_cast<float>(i) * px - gap / 2 + (m_dragging ? m_drag_offset[0] : 0);
        s.hit.min = Vec2<float>(x - gap / 2, b.min.y);
        s.hit.max = Vec2<float>(x + gap / 2, b.max.y);
        s.hit.active = true;
        const std::uint32_t argb = colour(s);
        lines.AddItemToArray(s_GxVert_PosCol{Snap(x), Snap(bottom), 0, argb}, 16);
        lines.AddItemToArray(s_GxVert_PosCol{Snap(x), Snap(top), 0, argb}, 16);
    }
    const float left = m_dragging ? parent.min.x : v.left;
    const float right = m_dragging ? parent.max.x : v.right;
    for (int j = 0; j < k; j++) {
        s_UiGridSplitter& s = m_hsplits.GetM(j);
        const float y = hy - static_cast<float>(j) * py + gap / 2 + (m_dragging ? m_drag_offset[1] : 0);
        s.hit.min = Vec2<float>(b.min.x, y - gap / 2);
        s.hit.max = Vec2<float>(b.max.x, y + gap / 2);
        s.hit.active = true;
        const std::uint32_t argb = colour(s);
        lines.AddItemToArray(s_GxVert_PosCol{Snap(left), Snap(y), 0, argb}, 16);
        lines.AddItemToArray(s_GxVert_PosCol{Snap(right), Snap(y), 0, argb}, 16);
    }
    if (lines.Count() == 0) {
        m_split_mesh->ClearEdges();
    } else {
        m_split_mesh->SetEdges(lines.m_array, lines.Count());
        m_split_mesh->material = &UiRootM().DefaultMaterial.ObjM();
    }
}

void UiGrid::Draw()
{
    DrawGx& list = UiRootM().DrawList.ObjM();
    list.AddToList(&m_back_mesh.ObjM(), 1);
    UiBox::Draw();
    list.AddToList(&m_split_mesh.ObjM(), 1);
}

s_UiGridSplitter* UiGrid::Hovered()
{
    Container<s_UiGridSplitter>& list = m_hover_horz ? m_hsplits : m_vsplits;
    return m_hover >= 0 && m_hover < list.Count() ? &list.GetM(m_hover) : nullptr;
}

bool UiGrid::ProcessWndEvent(const WndEvent& ev)
{
    const Vec2<float> p(ev.X, ev.Y);
    const float gap = UiOptions::Get().Gap;
    const std::uint32_t hover = HoverColor();
    bool changed = false;
    if (ev.Kind == 7 || ev.Kind == 1) {
        int found = -1;
        bool horz = false;
        for (int i = 0; i < m_vsplits.Count() && found < 0; i++)
            if (m_vsplits[i].hit.IsPntInside(p))
                found = i;
        for (int j = 0; j < m_hsplits.Count(); j++)
            if (m_hsplits[j].hit.IsPntInside(p)) {
                found = j;
                horz = true;
                break;
            }
        if (found != m_hover || horz != m_hover_horz) {
            if (s_UiGridSplitter* old = Hovered()) {
                old->state = s_UiGridSplitter::idle;
                old->fade.SetColors(UiOptions::Get().Color(1));
                changed = true;
            }
            m_hover = found;
            m_hover_horz = horz;
        }
    }
    s_UiGridSplitter* h = Hovered();
    switch (ev.Kind) {
    case 7:
        if (h != nullptr) {
            h->state = s_UiGridSplitter::hovered;
            h->fade.SetColorsStepped(hover);
            changed = true;
        }
        m_dragging = false;
        break;
    case 1:
        if (h != nullptr && h->fade.Count() > 0 && h->fade.time > 0.5f * h->fade.Key(h->fade.Count() - 1).position) {
            const Visible v = VisibleArea();
            const Vec2<float> cell = GridCellSize().m_value;
            const float factor = m_hover_horz ? (v.top - ev.Y) / (cell.y + gap) : (ev.X - v.left) / (cell.x + gap);
            // At or beyond the visible edge the drag would divide by it.
            if (factor > 0) {
                h->state = s_UiGridSplitter::dragged;
                h->fade.SetColor(UiOptions::Get().Color(31));
                m_drag_origin = m_hover_horz ? ev.Y : ev.X;
                m_drag_factor = factor;
                m_drag_offset[0] = 0;
                m_drag_offset[1] = 0;
                m_dragging = true;
            }
        }
        break;
    case 2:
        if (h != nullptr) {
            h->state = s_UiGridSplitter::idle;
            h->fade.SetColor(hover);
        }
        m_dragging = false;
        break;
    case 10:
        if (h != nullptr && h->state == s_UiGridSplitter::dragged) {
            const Visible v = VisibleArea();
            float s = 0;
            if (m_hover_horz) {
                s = std::max(gap, (v.top - ev.Y) / m_drag_factor - gap);
                m_drag_offset[1] = (static_cast<float>(m_hover) + std::trunc((Box().max.y - v.top) / (s + gap)) + 1) *
                                       (s + gap) +
                                   ev.Y - std::floor(gap / 2) - Box().max.y;
            } else {
                s = std::max(gap, (ev.X - v.left) / m_drag_factor - gap);
            }
            GridCellSizeDirt().m_value = Vec2<float>(s, s);
            m_dragging = true;
            SetDirt();
        }
        break;
    default:
        break;
    }
    UiTimer& timer = UiRootM().m_timer;
    if (changed && !timer.IsConnected(ThisSMM()))
        timer.AddAndShrink(ThisSMM());
    return true;
}
