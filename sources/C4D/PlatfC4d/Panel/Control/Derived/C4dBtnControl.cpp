#include "C4D/PlatfC4d/Panel/Control/Derived/C4dBtnControl.h"

#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/PanelHost.h"

void C4dBtnControl::CreateC4DWindowControl(GeListNode*, const DescID* single, Description* description)
{
    if (!IsDescAsked(m_id, 8, single))
        return;
    BaseContainer settings = GetCustomDataTypeDefault(8);
    settings.SetInt32(21, 8);
    settings.SetString(1, HostString(m_name.String()));
    settings.SetInt32(10, 0);
    settings.SetInt32(30, 1);
    SetDescParameter(*description, m_id, 8, settings, m_parent_id);
}

void C4dBtnControl::CreateDialogControl()
{
    GeDialog& dlg = DlgM();
    dlg.AddStaticText(-1, 8, 0, 0, String(), 0);
    dlg.AddButton(m_id, 56, 0, 0, HostString(m_name.String()));
}

void C4dBtnControl::RefreshEnabled()
{
    if (m_dlg != nullptr)
        m_dlg->Enable(m_id, IsEnabled());
}

void C4dBtnControl::ProcessButtonPressed(BaseContainer*, std::int32_t)
{
    // Unbound, gone or without a message: nothing to send.
    if (!m_hcell.IsObj() || m_msg.IsEmpty())
        return;
    SSlave<Cell> reply = m_hcell.ObjM().Processing(*m_msg);
    reply.Release();
}
