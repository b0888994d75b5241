#include "C4D/PlatfC4d/Panel/Control/Derived/C4dSeparatorControl.h"

#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/PanelHost.h"

void C4dSeparatorControl::CreateC4DWindowControl(GeListNode*, const DescID*, Description* description)
{
    BaseContainer settings = GetCustomDataTypeDefault(11);
    settings.SetInt32(21, 11);
    settings.SetBool(18, true);
    settings.SetInt32(10, 0);
    SetDescParameter(*description, m_id, 11, settings, m_parent_id);
}

void C4dSeparatorControl::CreateDialogControl()
{
    GeDialog& dlg = DlgM();
    dlg.AddSeparatorH(0, 56);
    dlg.AddSeparatorH(0, 56);
}
