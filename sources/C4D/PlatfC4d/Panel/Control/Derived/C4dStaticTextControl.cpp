#include "C4D/PlatfC4d/Panel/Control/Derived/C4dStaticTextControl.h"

#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/PanelHost.h"

void C4dStaticTextControl::CreateC4DWindowControl(GeListNode*, const DescID* single, Description* description)
{
    if (!IsDescAsked(m_id, 12, single))
        return;
    BaseContainer settings = GetCustomDataTypeDefault(12);
    settings.SetString(1, HostString(m_name.String()));
    settings.SetInt32(21, 12);
    settings.SetInt32(10, 0);
    SetDescParameter(*description, m_id, 12, settings, m_parent_id);
}

void C4dStaticTextControl::CreateDialogControl()
{
    GeDialog& dlg = DlgM();
    dlg.AddStaticText(-1, 24, 0, 0, String(), 0);
    dlg.AddStaticText(m_id, 24, 0, 0, HostString(m_name.String()), 0);
}

void C4dStaticTextControl::RefreshEnabled()
{
    if (m_dlg != nullptr)
        m_dlg->Enable(m_id, IsEnabled());
}
