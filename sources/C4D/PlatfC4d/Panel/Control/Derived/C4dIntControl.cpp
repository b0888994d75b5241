#include "C4D/PlatfC4d/Panel/Control/Derived/C4dIntControl.h"

#include <cstdint>

#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/PanelHost.h"

void C4dIntControl::IniExTag(HCell& cell, BTag& tag)
{
    PanIntControl::IniExTag(cell, tag);
    m_id = ParamMapId(2);
}

void C4dIntControl::RefreshEnabled()
{
    if (m_dlg != nullptr)
        m_dlg->Enable(m_id, IsEnabled());
}

void C4dIntControl::CreateC4DWindowControl(GeListNode*, const DescID* single, Description* description)
{
    if (!IsDescAsked(m_id, c_DescTypeLong, single))
        return;
    BaseContainer settings = GetCustomDataTypeDefault(c_DescTypeLong);
    settings.SetString(1, HostString(m_name.String()));
    settings.SetInt32(30, 1);
    settings.SetInt32(5, m_min);
    settings.SetInt32(6, m_max);
    settings.SetInt32(9, m_step);
    settings.SetInt32(16, 0);
    settings.SetInt32(12, c_DescUnitLong);
    settings.SetInt32(10, 0);
    SetDescParameter(*description, m_id, c_DescTypeLong, settings, m_parent_id);
}

void C4dIntControl::CreateDialogControl()
{
    GeDialog& dlg = DlgM();
    dlg.AddStaticText(-1, 8, 0, 0, HostString(m_name.String()), 0);
    dlg.AddEditNumberArrows(m_id, 57, 70, 0);
    // The field shows the value as stored; the next export repairs it.
    const std::int32_t v = m_value.IsInherited() ? m_value.Get().m_value : m_min;
    dlg.SetInt32(m_id, v, m_min, m_max, m_step, false, INT32_MIN, INT32_MAX);
}

void C4dIntControl::ImportTagsFromPanelAndParamMap(BaseContainer* container, std::int32_t)
{
    Int32 v = m_min;
    if (m_dlg != nullptr)
        m_dlg->GetInt32(m_id, v);
    else if (container != nullptr && container->GetDataPointer(m_id) != nullptr)
        v = container->GetInt32(m_id, m_min);
    else
        return;
    ValueToDataDirt(v);
}

void C4dIntControl::ExportTagsToPanelAndParamMap(BaseContainer* container)
{
    const std::int32_t v = ValueFromData();
    if (m_dlg != nullptr)
        m_dlg->SetInt32(m_id, v, m_min, m_max, m_step, false, INT32_MIN, INT32_MAX);
    else if (container != nullptr)
        container->SetInt32(m_id, v);
}
