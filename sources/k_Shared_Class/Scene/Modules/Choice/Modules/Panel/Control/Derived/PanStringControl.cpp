#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanStringControl.h"

#include "_KTL_/Lang/Asrt.h"

void PanStringControl::Copy(const Cell& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0x30b8798eeb28531f));
    C4dControl::Copy(src);
}

void PanStringControl::IniExTag(HCell&, BTag& tag)
{
    m_value.Connect(tag);
}

void PanStringControl::CopyTagsLinks(const NumPanelControl& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0x30b8798eeb28531f));
    const PanStringControl& from = static_cast<const PanStringControl&>(src);
    if (from.m_value.TagP() != m_value.TagP()) {
        m_value.Disconnect();
        m_value.CopyTagsLinks(from.m_value);
    }
    SetDirt();
    C4dControl::CopyTagsLinks(src);
}
