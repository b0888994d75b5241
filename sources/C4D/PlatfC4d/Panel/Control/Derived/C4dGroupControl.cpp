#include "C4D/PlatfC4d/Panel/Control/Derived/C4dGroupControl.h"

#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/PanelHost.h"

BaseContainer TwoColumnWeights()
{
    BaseContainer weights;
    weights.SetInt32(2000, 2);
    weights.SetFloat(2001, 1.0);
    weights.SetFloat(2002, 99.0);
    return weights;
}

void C4dGroupControl::CreateC4DWindowControl(GeListNode*, const DescID*, Description* description)
{
    BaseContainer settings = GetCustomDataTypeDefault(1);
    settings.SetString(1, HostString(m_name.String()));
    settings.SetInt32(22, 1);
    settings.SetBool(16, IsOpenShown());
    settings.SetBool(30, true);
    settings.SetInt32(10, 0);
    SetDescParameter(*description, m_id, 1, settings, m_parent_id);
}

void C4dGroupControl::ProcessButtonPressed(BaseContainer*, std::int32_t id)
{
    if (id != m_id || m_dlg == nullptr)
        return;
    m_open = !m_open;
    m_dlg->HideElement(m_id + 1, !m_open);
    m_dlg->LayoutChanged(m_parent_id);
}

void C4dGroupControl::BeginDialogControl()
{
    GeDialog& dlg = DlgM();
    BaseContainer settings;
    settings.SetBool(6447474, true);
    settings.SetString(1651796340, HostString(m_name.String()));
    settings.SetBool(1937072743, true);
    auto* tab = static_cast<QuickTabCustomGui*>(dlg.AddCustomGui(m_id, CUSTOMGUI_QUICKTAB, String(), 57, 0, 0, settings));
    dlg.GroupBegin(m_id + 1, 57, 1, 0, String(), 0, 0, 0);
    dlg.GroupBorderSpace(20, 0, 0, 0);
    dlg.GroupBegin(m_id + 2, 57, 2, 0, String(), 0, 0, 0);
    dlg.GroupWeightsLoad(m_id + 2, TwoColumnWeights());
    if (tab != nullptr)
        tab->Select(0, !m_open);
}

void C4dGroupControl::EndDialogControl()
{
    GeDialog& dlg = DlgM();
    dlg.GroupEnd();
    dlg.GroupEnd();
    dlg.HideElement(m_id + 1, !m_open);
}
