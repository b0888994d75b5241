#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanHGroupControl.h"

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
