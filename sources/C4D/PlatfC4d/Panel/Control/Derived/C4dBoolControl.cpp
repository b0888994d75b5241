#include "C4D/PlatfC4d/Panel/Control/Derived/C4dBoolControl.h"

#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/PanelHost.h"

void C4dBoolControl::IniExTag(HCell& cell, BTag& tag)
{
    PanBoolControl::IniExTag(cell, tag);
    m_id = ParamMapId(1);
}

void C4dBoolControl::RefreshEnabled()
{
    if (m_dlg != nullptr)
        m_dlg->Enable(m_id, IsEnabled());
}

void C4dBoolControl::CreateC4DWindowControl(GeListNode*, const DescID* single, Description* description)
{
    if (!IsDescAsked(m_id, c_DescTypeBool, single))
        return;
    BaseContainer settings = GetCustomDataTypeDefault(c_DescTypeBool);
    settings.SetString(1, HostString(m_name.String()));
    settings.SetInt32(10, 0);
    SetDescParameter(*description, m_id, c_DescTypeBool, settings, m_parent_id);
}

void C4dBoolControl::CreateDialogControl()
{
    GeDialog& dlg = DlgM();
    dlg.AddStaticText(-1, 16, 0, 0, HostString(m_name.String()), 0);
    dlg.AddCheckbox(m_id, 9, 40, 0, String());
    ExportTagsToPanelAndParamMap(nullptr);
}

void C4dBoolControl::ImportTagsFromPanelAndParamMap(BaseContainer* container, std::int32_t)
{
    Bool v = false;
    if (m_dlg != nullptr)
        m_dlg->GetBool(m_id, v);
    else if (container != nullptr && container->GetDataPointer(m_id) != nullptr)
        v = container->GetBool(m_id, false);
    else
        return;
    ValueToDataDirt(v);
}

void C4dBoolControl::ExportTagsToPanelAndParamMap(BaseContainer* container)
{
    const bool v = ValueFromData();
    if (m_dlg != nullptr)
        m_dlg->SetBool(m_id, v, false);
    else if (container != nullptr)
        container->SetBool(m_id, v);
}
