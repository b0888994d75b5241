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

void PanHGroupControl::IniTags(HCell& root)
{
    C4dControl::IniTags(root);
    for (int i = 0; i < ChildCount(); i++)
        Item(i).IniTags(root);
}

void PanHGroupControl::IniExTag(HCell& cell, BTag& tag)
{
    for (int i = 0; i < ChildCount(); i++)
        Item(i).IniExTag(cell, tag);
}

void PanHGroupControl::ReleaseTags()
{
    for (int i = 0; i < ChildCount(); i++)
        Item(i).ReleaseTags();
}

void PanHGroupControl::Refresh()
{
    for (int i = 0; i < ChildCount(); i++)
        Item(i).Refresh();
    C4dControl::Refresh();
}

void PanHGroupControl::RefreshEnabled()
{
    for (int i = 0; i < ChildCount(); i++)
        Item(i).RefreshEnabled();
}

void PanHGroupControl::SetPanel(NumPanel& panel)
{
    for (int i = 0; i < ChildCount(); i++)
        Item(i).SetPanel(panel);
    C4dControl::SetPanel(panel);
}

void PanHGroupControl::SetDlg(GeDialog* dlg)
{
    C4dControl::SetDlg(dlg);
    for (int i = 0; i < ChildCount(); i++)
        Item(i).SetDlg(dlg);
}

void PanHGroupControl::CreateDialogControl()
{
    for (int i = 0; i < ChildCount(); i++)
        Item(i).CreateDialogControl();
}

void PanHGroupControl::ImportTagsFromPanelAndParamMap(BaseContainer* container, std::int32_t id)
{
    for (int i = 0; i < ChildCount(); i++)
        Item(i).ImportTagsFromPanelAndParamMap(container, id);
}

void PanHGroupControl::ExportTagsToPanelAndParamMap(BaseContainer* container)
{
    for (int i = 0; i < ChildCount(); i++)
        Item(i).ExportTagsToPanelAndParamMap(container);
}

void PanSeparatorControl::Copy(const Cell& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0xb70db738f1404215));
    C4dControl::Copy(src);
}

void PanStaticTextControl::Copy(const Cell& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0x1932c47c2c7a2507));
    C4dControl::Copy(src);
}
