#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanBoolControl.h"

#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Lang/Asrt.h"

void PanBoolControl::Copy(const Cell& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0xd34cadf9d8fa442f));
    C4dControl::Copy(src);
}

void PanBoolControl::IniExTag(HCell&, BTag& tag)
{
    m_value.Connect(tag);
    ASRT(m_value.IsInherited<BoolCell>() || m_value.IsInherited<IntCell>() || m_value.IsEmpty());
}

void PanBoolControl::CopyTagsLinks(const NumPanelControl& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0xd34cadf9d8fa442f));
    const PanBoolControl& from = static_cast<const PanBoolControl&>(src);
    if (from.m_value.TagP() != m_value.TagP()) {
        m_value.Disconnect();
        m_value.CopyTagsLinks(from.m_value);
    }
    SetDirt();
    C4dControl::CopyTagsLinks(src);
}

bool PanBoolControl::ValueFromData() const
{
    if (m_value.IsInherited<BoolCell>())
        return static_cast<const BoolCell&>(m_value.Get()).m_value;
    if (m_value.IsInherited<IntCell>())
        return static_cast<const IntCell&>(m_value.Get()).m_value != 0;
    return false;
}

void PanBoolControl::ValueToDataDirt(bool v)
{
    if (m_value.IsInherited<BoolCell>())
        static_cast<BoolCell&>(m_value.GetDirt()).m_value = v;
    else if (m_value.IsInherited<IntCell>())
        static_cast<IntCell&>(m_value.GetDirt()).m_value = v ? 1 : 0;
    else
        return; // A binding whose tag went takes nothing in.
    SetDirt();
}
