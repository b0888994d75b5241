#include "C4D/PlatfC4d/Panel/Control/Derived/C4dHGroupControl.h"

#include "C4D/PlatfC4d/Panel/Control/Derived/C4dGroupControl.h"
#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/PanelHost.h"

void C4dHGroupControl::CreateC4DWindowControl(GeListNode* node, const DescID* single, Description* description)
{
    BaseContainer settings = GetCustomDataTypeDefault(1);
    settings.SetString(1, HostString(m_name.String()));
    settings.SetInt32(22, ChildCount());
    settings.SetBool(16, true);
    settings.SetBool(30, true);
    settings.SetInt32(10, 0);
    SetDescParameter(*description, m_id, 1, settings, m_parent_id);
    for (int i = 0; i < ChildCount(); i++)
        Item(i).CreateC4DWindowControl(node, single, description);
}

void C4dHGroupControl::BeginDialogControl()
{
    GeDialog& dlg = DlgM();
    dlg.GroupEnd();
    dlg.GroupBegin(m_id, 57, 2 * ChildCount(), 0, String(), 0, 0, 0);
}

void C4dHGroupControl::EndDialogControl()
{
    GeDialog& dlg = DlgM();
    dlg.GroupEnd();
    dlg.GroupBegin(m_id + 1, 57, 2, 0, String(), 0, 0, 0);
    dlg.GroupWeightsLoad(m_id + 1, TwoColumnWeights());
}
