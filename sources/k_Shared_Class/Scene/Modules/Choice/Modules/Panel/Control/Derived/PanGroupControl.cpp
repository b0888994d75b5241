#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanGroupControl.h"

#include "_KTL_/Lang/Asrt.h"

PanGroupControl::PanGroupControl(std::int32_t id, const TagPath& path, bool always_enabled, const char* title, bool open)
    : C4dControl(id, path, title, nullptr), m_always_enabled(always_enabled), m_open(open), m_value(this)
{
}

void PanGroupControl::Copy(const Cell& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0x9b55c81ef5242f92));
    const PanGroupControl& from = static_cast<const PanGroupControl&>(src);
    m_always_enabled = from.m_always_enabled;
    m_open = from.m_open;
    C4dControl::Copy(src);
}

void PanGroupControl::IniExTag(HCell&, BTag& tag)
{
    m_value.Connect(tag);
}

void PanGroupControl::CopyTagsLinks(const NumPanelControl& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0x9b55c81ef5242f92));
    m_value.CopyTagsLinks(static_cast<const PanGroupControl&>(src).m_value);
    SetDirt();
    C4dControl::CopyTagsLinks(src);
}
