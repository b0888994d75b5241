#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanBtnControl.h"

#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Lang/Asrt.h"

PanBtnControl::PanBtnControl(std::int32_t id, const TagPath& path, SObject<Cell>& msg, const char* name,
                             const ConditionBase* condition)
    : C4dControl(id, path, name, condition)
{
    if (msg.IsObj())
        m_msg.MoveObj(msg.ReleaseObj());
}

void PanBtnControl::Copy(const Cell& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0xe599dd434e8a3229));
    const PanBtnControl& from = static_cast<const PanBtnControl&>(src);
    if (from.m_msg.IsObj()) {
        Cell* msg = Cell::Create(from.m_msg->CellSKey());
        msg->Copy(*from.m_msg);
        m_msg.MoveObj(msg);
    }
    C4dControl::Copy(src);
}

void PanBtnControl::IniTags(HCell& root)
{
    SSlave<HCell> cell;
    Index idx;
    if (!HCell::TagPathToTag(root, cell, idx, m_path, -1.0))
        return;
    ASRT("Invalid button connection, hcell is required, not tag!" && idx.Undefined());
    if (cell.IsObj() && cell->CellSKey() == root.CellSKey() && m_hcell.ObjP() != cell.ObjP()) {
        m_hcell.Release();
        m_hcell = cell;
    }
}

void PanBtnControl::CopyTagsLinks(const NumPanelControl& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0xe599dd434e8a3229));
    m_hcell = static_cast<const PanBtnControl&>(src).m_hcell;
    SetDirt();
    C4dControl::CopyTagsLinks(src);
}

bool PanBtnControl::IsEnabled() const
{
    return m_hcell.IsObj() && C4dControl::IsEnabled();
}
