#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/AddLibTool.h"

#include "Scene/Modules/Choice/Modules/LibView/LibView.h"
#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

constexpr int kToggle = 0;
constexpr int kChoice = 3;
constexpr int kCell = 0;
constexpr int kWide = 3;

} // namespace

AddLibTool::AddLibTool()
{
    AllocTags();
    Reset();
}

AddLibTool::~AddLibTool()
{
    for (int i = kButCount - 1; i >= 0; i--)
        m_buts[i].Release();
}

Tag* AddLibTool::ModeTagM(int i)
{
    Tag* const tags[kModeCount] = {&int_boolTagM(),      &base_boolTagM(),     &pivotTagM(),        &pivot2TagM(),
                                   &dir_upTagM(),        &dir_straightTagM(),  &dir_downTagM(),     &startend_boolTagM(),
                                   &bottom_boolTagM(),   &pattern_boolTagM(),  &centaxis_boolTagM(), &toolrect_boolTagM(),
                                   &hole_boolTagM()};
    return tags[i];
}

const Hnd& AddLibTool::BaseHnd() const
{
    ASRT(m_hnd1.IsObj());
    return m_hnd1.Obj();
}

int AddLibTool::LibType() const
{
    if (!IsLibEx())
        return -1;
    const LibView& view = LibEx();
    if (!view.PointerTag().IsData())
        return 10;
    // Stored data may hold any value; it never stops the tool.
    const int v = view.Pointer().LType().m_value;
    return ((v % 11) + 11) % 11;
}

void AddLibTool::ClearModes()
{
    for (int i = 0; i < kModeCount; i++)
        ModeTagM(i)->CellTM<IntCell>().m_value = 0;
}

bool AddLibTool::IsAnyMode() const
{
    for (int i = 0; i < kModeCount; i++)
        if (ModeTag(i).CellT<IntCell>().m_value != 0)
            return true;
    return false;
}

void AddLibTool::AddButs(int lib_i)
{
    if (lib_i != m_lib_i)
        Reset();
    // A repeated call would otherwise leave the earlier set beside the new.
    if (m_buttons.m_cur.IsObj())
        m_buttons.m_cur->DeleteItems();
    m_lib_i = lib_i;
    const int t = LibType();
    if (t >= 3 && t <= 9) {
        const auto add = [this](int slot, int row, int col, int size, int kind, int choice, const char* text,
                                Tag& tag, bool visible) {
            m_buts[slot] = AddTagBut(row, col, size, kind, choice, text, &tag);
            m_buts[slot]->m_visible = visible;
        };
        const auto intervals = [&](int row) {
            add(kIntervals, row, 1, kWide, kToggle, 0, "Intervals", int_boolTagM(), true);
            add(kIntX, row, 3, kCell, kChoice, 0, "X", int_axisTagM(), false);
            add(kIntY, row, 4, kCell, kChoice, 1, "Y", int_axisTagM(), false);
            add(kIntZ, row, 5, kCell, kChoice, 2, "Z", int_axisTagM(), false);
            add(kIntClr, row, 6, kCell, kToggle, 0, "clr", int_clrTagM(), false);
        };
        const char* base = t <= 4 ? "Set Wall" : t <= 6 ? "Fence Axis" : "Set Base";
        switch (t) {
        case 3:
        case 4:
            add(kToolRect, -1, 1, kWide, kToggle, 0, "Tool Rect", toolrect_boolTagM(), true);
            add(kHole, -2, 1, kWide, kToggle, 0, "Hole", hole_boolTagM(), true);
            add(kHoleRect, -2, 3, kWide, kChoice, 0, "Rectangle", hole_rect_lineTagM(), false);
            add(kHoleLine, -2, 5, kWide, kChoice, 1, "Poly-Line", hole_rect_lineTagM(), false);
            add(kBase, -3, 1, kWide, kToggle, 0, base, base_boolTagM(), true);
            intervals(-4);
            break;
        case 5:
        case 6:
            add(kBase, -1, 1, kWide, kToggle, 0, base, base_boolTagM(), true);
            intervals(-2);
            add(kGround, -3, 1, kWide, kToggle, 0, "Set Ground", bottom_boolTagM(), true);
            if (t == 5) {
                add(kPattern, -4, 1, kWide, kToggle, 0, "Pattern", pattern_boolTagM(), true);
                add(kStartEnd, -5, 1, kWide, kToggle, 0, "Start-End", startend_boolTagM(), true);
            } else {
                add(kStartEnd, -4, 1, kWide, kToggle, 0, "Start-End", startend_boolTagM(), true);
            }
            break;
        case 7:
            add(kBase, -1, 1, kWide, kToggle, 0, base, base_boolTagM(), true);
            add(kPivot, -2, 1, kWide, kToggle, 0, "Set Pivot", pivotTagM(), true);
            add(kDirUp, -2, 1, kCell, kToggle, 0, "%u", dir_upTagM(), true);
            add(kDirStraight, -2, 2, kCell, kToggle, 0, "%s", dir_straightTagM(), true);
            add(kDirDown, -2, 3, kCell, kToggle, 0, "%d", dir_downTagM(), true);
            add(kPivotClr, -2, 4, kCell, kToggle, 0, "clr", pivot_clrTagM(), false);
            break;
        case 8:
            add(kBase, -1, 1, kWide, kToggle, 0, base, base_boolTagM(), true);
            intervals(-2);
            add(kPivot, -3, 1, kWide, kToggle, 0, "Set Pivot", pivotTagM(), true);
            add(kPivot2, -3, 1, kWide, kToggle, 0, "Set Pivot2", pivot2TagM(), true);
            add(kPivotClr, -3, 3, kCell, kToggle, 0, "clr", pivot_clrTagM(), false);
            break;
        default:
            add(kBase, -1, 1, kWide, kToggle, 0, base, base_boolTagM(), true);
            intervals(-2);
            break;
        }
    }
    Refresh();
}

void AddLibTool::Refresh()
{
    if (!IsPhase()) {
        BTool::Refresh();
        return;
    }
    for (int i = 0; i < kModeCount; i++) {
        Tag& tag = *ModeTagM(i);
        if (tag.IsDirt() && tag.CellT<IntCell>().m_value != 0) {
            ClearModes();
            tag.CellTM<IntCell>().m_value = 1;
        }
    }
    const auto show = [this](int slot, bool visible) {
        if (m_buts[slot].IsObj())
            m_buts[slot]->m_visible = visible;
    };
    if (m_buts[kIntervals].IsObj()) {
        const bool on = int_bool().m_value != 0;
        if (on && int_clr().m_value != 0) {
            int_clrM().m_value = 0;
            for (DynamicArray<Range<double>>& list : m_settings.m_intervals)
                list.Reset(0);
        }
        for (int slot : {kIntX, kIntY, kIntZ, kIntClr})
            show(slot, on);
    }
    const int t = LibType();
    if (t == 7 || t == 8) {
        const bool pivots = t == 8 || m_shape_type == 10;
        if (pivots && pivot_clr().m_value != 0) {
            pivot_clrM().m_value = 0;
            m_settings.m_pivots.Reset(0);
        }
        const int n = m_settings.m_pivots.Count();
        if (t == 7) {
            show(kPivot, pivots && n == 0);
            for (int slot : {kDirUp, kDirStraight, kDirDown, kPivotClr})
                show(slot, pivots && n > 0);
        } else {
            show(kPivot, n == 0);
            show(kPivot2, n == 1);
            show(kPivotClr, n > 0);
        }
    }
    if (m_buts[kHole].IsObj()) {
        const bool on = hole_bool().m_value != 0;
        show(kHoleRect, on);
        show(kHoleLine, on);
    }
    BTool::Refresh();
}

void AddLibTool::Reset()
{
    m_settings.m_is_pattern = false;
    m_settings.m_is_ground = false;
    m_settings.m_is_start_end = false;
    m_settings.m_is_base = false;
    for (DynamicArray<Range<double>>& list : m_settings.m_intervals)
        list.Reset(0);
    m_settings.m_pivots.Reset(0);
    m_settings.m_hole.Reset(0);
    m_shape_type = 0;
    m_hnd1.ResetObj();
    m_hnd2.ResetObj();
    CsTool::Reset();
}
