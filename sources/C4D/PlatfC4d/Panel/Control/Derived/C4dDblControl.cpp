#include "C4D/PlatfC4d/Panel/Control/Derived/C4dDblControl.h"

#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/PanelHost.h"

std::int32_t C4dDblControl::UnitCode() const
{
    switch (m_unit) {
    case 1:
        return 0x666D6574;
    case 2:
        return 0x66646772;
    case 3:
        return 0x66706374;
    default:
        return 0x66726561;
    }
}

std::int32_t C4dDblControl::ItemType() const
{
    return m_unit >= 1 && m_unit <= 3 ? 4 + m_unit : 4;
}

void C4dDblControl::IniExTag(HCell& cell, BTag& tag)
{
    PanDblControl::IniExTag(cell, tag);
    m_id = ParamMapId(ItemType());
}

void C4dDblControl::RefreshEnabled()
{
    if (m_dlg != nullptr)
        m_dlg->Enable(m_id, IsEnabled());
}

void C4dDblControl::CreateC4DWindowControl(GeListNode*, const DescID* single, Description* description)
{
    if (!IsDescAsked(m_id, c_DescTypeReal, single))
        return;
    BaseContainer settings = GetCustomDataTypeDefault(c_DescTypeReal);
    settings.SetString(1, HostString(m_name.String()));
    settings.SetInt32(30, 1);
    settings.SetFloat(5, m_min);
    settings.SetFloat(6, m_max);
    settings.SetFloat(9, m_step);
    settings.SetFloat(16, 0.0);
    settings.SetInt32(10, 0);
    settings.SetInt32(12, UnitCode());
    SetDescParameter(*description, m_id, c_DescTypeReal, settings, m_parent_id);
}

void C4dDblControl::SetDialogValue(double v)
{
    m_dlg->SetFloat(m_id, v, m_min, m_max, m_step, UnitCode(), 0.0, 0.0, false, false);
}

void C4dDblControl::CreateDialogControl()
{
    GeDialog& dlg = DlgM();
    dlg.AddStaticText(-1, 0, 0, 0, HostString(m_name.String()), 0);
    dlg.AddEditNumberArrows(m_id, 57, 70, 0);
    SetDialogValue(ValueFromData());
}

void C4dDblControl::ImportTagsFromPanelAndParamMap(BaseContainer* container, std::int32_t)
{
    Float v = m_min;
    if (m_dlg != nullptr)
        m_dlg->GetFloat(m_id, v);
    else if (container != nullptr && container->GetDataPointer(m_id) != nullptr)
        v = container->GetFloat(m_id, m_min);
    else
        return;
    ValueToDataDirt(v);
}

void C4dDblControl::ExportTagsToPanelAndParamMap(BaseContainer* container)
{
    const double v = ValueFromData();
    if (m_dlg != nullptr)
        SetDialogValue(v);
    else if (container != nullptr)
        container->SetFloat(m_id, v);
}
