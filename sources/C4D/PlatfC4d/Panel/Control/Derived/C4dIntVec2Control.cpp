#include "C4D/PlatfC4d/Panel/Control/Derived/C4dIntVec2Control.h"

#include <cstdint>
#include <string>

#include "C4D/PlatfC4d/Panel/Control/Derived/C4dIntControl.h"
#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/PanelHost.h"

namespace {
const char* const c_Axis[2] = {" X", " Y"};
} // namespace

void C4dIntVec2Control::IniExTag(HCell& cell, BTag& tag)
{
    PanIntVec2Control::IniExTag(cell, tag);
    m_id = ParamMapId(12);
}

void C4dIntVec2Control::RefreshEnabled()
{
    if (m_dlg == nullptr)
        return;
    const bool enabled = IsEnabled();
    m_dlg->Enable(m_id, enabled);
    m_dlg->Enable(m_id + 1, enabled);
}

void C4dIntVec2Control::CreateC4DWindowControl(GeListNode*, const DescID* single, Description* description)
{
    for (std::int32_t i = 0; i < 2; i++) {
        if (!IsDescAsked(m_id + i, c_DescTypeLong, single))
            continue;
        BaseContainer settings = GetCustomDataTypeDefault(c_DescTypeLong);
        settings.SetString(1, HostString((std::string(m_name.String()) + c_Axis[i]).c_str()));
        settings.SetInt32(5, m_min);
        settings.SetInt32(6, m_max);
        settings.SetInt32(30, 1);
        settings.SetInt32(16, 0);
        settings.SetInt32(12, c_DescUnitLong);
        settings.SetInt32(10, 0);
        SetDescParameter(*description, m_id + i, c_DescTypeLong, settings, m_parent_id);
    }
}

void C4dIntVec2Control::CreateDialogControl()
{
    GeDialog& dlg = DlgM();
    const Vec2<int> v = ValueFromData();
    const std::int32_t values[2] = {v.x, v.y};
    for (std::int32_t i = 0; i < 2; i++) {
        dlg.AddStaticText(-1, 24, 0, 0, HostString((std::string(m_name.String()) + c_Axis[i]).c_str()), 0);
        dlg.AddEditNumberArrows(m_id + i, 57, 70, 0);
        dlg.SetInt32(m_id + i, values[i], INT32_MIN, INT32_MAX, 1, false, INT32_MIN, INT32_MAX);
    }
}

void C4dIntVec2Control::ImportTagsFromPanelAndParamMap(BaseContainer* container, std::int32_t)
{
    Int32 x = 0, y = 0;
    if (m_dlg != nullptr) {
        m_dlg->GetInt32(m_id, x);
        m_dlg->GetInt32(m_id + 1, y);
    } else if (container != nullptr && (container->GetDataPointer(m_id) != nullptr || container->GetDataPointer(m_id + 1) != nullptr)) {
        x = container->GetInt32(m_id, 0);
        y = container->GetInt32(m_id + 1, 0);
    } else {
        return;
    }
    ValueToDataDirt(Vec2<int>(x, y));
}

void C4dIntVec2Control::ExportTagsToPanelAndParamMap(BaseContainer* container)
{
    const Vec2<int> v = ValueFromData();
    if (m_dlg != nullptr) {
        m_dlg->SetInt32(m_id, v.x, INT32_MIN, INT32_MAX, 1, false, INT32_MIN, INT32_MAX);
        m_dlg->SetInt32(m_id + 1, v.y, INT32_MIN, INT32_MAX, 1, false, INT32_MIN, INT32_MAX);
    } else if (container != nullptr) {
        container->SetInt32(m_id, v.x);
        container->SetInt32(m_id + 1, v.y);
    }
}
