#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"

#include "_KTL_/Lang/Asrt.h"

NumPanelControl::NumPanelControl(const TagPath& path, const ConditionBase* condition) : m_path(path)
{
    if (condition != nullptr)
        m_condition.MoveObj(condition->Clone());
}

NumPanelControl::~NumPanelControl() = default;

void NumPanelControl::Copy(const Cell& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0x90eb56fb9b60f886));
    const NumPanelControl& from = static_cast<const NumPanelControl&>(src);
    m_path = from.m_path;
    if (from.m_condition.IsObj())
        m_condition.MoveObj(from.m_condition->Clone());
    HCell::Copy(src);
}

void NumPanelControl::IniExTag(HCell&, BTag&)
{
    ASRT(false);
}

void NumPanelControl::CopyTagsLinks(const NumPanelControl& src)
{
    m_condition.ResetObj();
    if (src.m_condition.IsObj())
        m_condition.MoveObj(src.m_condition->Clone());
}

void NumPanelControl::SetPanel(NumPanel& panel)
{
    m_panel = &panel;
}

namespace {

bool IsGroup(const HCell& cell)
{
    return Cell::IsInherited(cell.CellSKey(), CellKey::PanGroupControl);
}

} // namespace

bool NumPanelControl::IsEnabled() const
{
    const NumPanel& panel = m_panel.Obj();
    if (!panel.AllEnabled()) {
        if (IsGroup(*this)) {
            if (!AlwaysEnabled())
                return false;
        } else if (IsParent()) {
            // The group before this control among its siblings (before its
            // horizontal group, for a row's control) decides.
            const HCell* child = this;
            const HCell* parent = static_cast<const HCell*>(&Parent());
            if (Cell::IsInherited(parent->CellSKey(), CellKey::PanHGroupControl) && parent->IsParent()) {
                child = parent;
                parent = static_cast<const HCell*>(&parent->Parent());
            }
            int i = 0;
            while (i < parent->ChildCount() && &parent->Child(i) != child)
                i++;
            for (; i >= 0; i--) {
                if (i >= parent->ChildCount())
                    continue;
                const HCell& sibling = parent->Child(i);
                if (IsGroup(sibling)) {
                    if (!static_cast<const NumPanelControl&>(sibling).AlwaysEnabled())
                        return false;
                    break;
                }
            }
        }
    }
    if (m_condition.IsEmpty())
        return true;
    return m_condition->IsTrue(const_cast<NumPanel&>(panel));
}
