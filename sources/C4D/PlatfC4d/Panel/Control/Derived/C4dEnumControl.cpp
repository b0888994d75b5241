#include "C4D/PlatfC4d/Panel/Control/Derived/C4dEnumControl.h"

#include "platform/host/sdk/BaseList2D.h"
#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/PanelHost.h"

namespace {

constexpr std::int32_t c_DescTypeGroup = 1;
constexpr std::int32_t c_DescTypeButton = 8;

} // namespace

void SetChoiceDescParameter(Description& description, std::int32_t id, std::int32_t gui, const char* name, int count,
                            const char* (*text)(const void* source, int i), const void* source, std::int32_t group,
                            const int* ids)
{
    BaseContainer settings = GetCustomDataTypeDefault(c_DescTypeLong);
    settings.SetInt32(21, gui);
    settings.SetString(1, HostString(name));
    settings.SetInt32(30, 1);
    settings.SetInt32(10, 0);
    BaseContainer cycle;
    for (int i = 0; i < count; i++)
        cycle.SetString(ids != nullptr ? ids[i] : i, HostString(text(source, i)));
    settings.SetContainer(c_DescCycle, cycle);
    SetDescParameter(description, id, c_DescTypeLong, settings, group);
}

void C4dEnumControl::IniExTag(HCell& cell, BTag& tag)
{
    PanEnumControl::IniExTag(cell, tag);
    m_id = ParamMapId(2);
}

void C4dEnumControl::RefreshEnabled()
{
    if (m_dlg == nullptr)
        return;
    const bool e = IsEnabled();
    if (m_type == e_EnumControlType::value) {
        for (int i = 0; i < m_items.Count(); i++)
            m_dlg->Enable(m_id + 1 + i, e);
    } else if (m_quick_tab != nullptr) {
        m_dlg->Enable(m_id, e);
    }
}

void C4dEnumControl::CreateC4DWindowControl(GeListNode* node, const DescID* single, Description* description)
{
    const int n = m_items.Count();
    if (m_type == e_EnumControlType::index) {
        if (IsDescAsked(m_id, c_DescTypeLong, single)) {
            const auto label = [](const void* items, int i) { return static_cast<const DynamicArray<const char*>*>(items)->Get(i); };
            SetChoiceDescParameter(*description, m_id, c_CustomGuiCycle, m_name.String(), n, label, &m_items, m_parent_id);
        }
    } else if (m_type == e_EnumControlType::value) {
        // The group always; each button when it is asked for.
        BaseContainer group = GetCustomDataTypeDefault(c_DescTypeGroup);
        group.SetString(1, HostString(m_name.String()));
        group.SetInt32(22, n);
        group.SetBool(16, true);
        group.SetBool(30, true);
        group.SetInt32(10, 0);
        SetDescParameter(*description, m_id, c_DescTypeGroup, group, m_parent_id);
        const char* suffix = CalcUnitSuffix();
        const std::int32_t current = ReadIdxValue();
        for (int i = 0; i < n; i++) {
            if (!IsDescAsked(m_id + 1 + i, c_DescTypeButton, single))
                continue;
            BaseContainer settings = GetCustomDataTypeDefault(c_DescTypeButton);
            settings.SetInt32(21, 8);
            settings.SetString(1, HostString(CalcItemLabel(i, i == current, suffix).String()));
            settings.SetInt32(10, 0);
            settings.SetInt32(30, 1);
            SetDescParameter(*description, m_id + 1 + i, c_DescTypeButton, settings, m_id);
        }
    } else {
        ASRT("Not implemented!" && false);
    }
    if (node != nullptr)
        node->Message(7, nullptr);
}

void C4dEnumControl::CreateDialogControl()
{
    GeDialog& dlg = DlgM();
    dlg.AddStaticText(-1, 24, 0, 0, HostString(m_name.String()), 0);
    const int n = m_items.Count();
    if (m_type == e_EnumControlType::value) {
        dlg.GroupBegin(m_id, 57, n, 0, String(), 0, 0, 0);
        const char* suffix = CalcUnitSuffix();
        const std::int32_t current = ReadIdxValue();
        for (int i = 0; i < n; i++)
            dlg.AddButton(m_id + 1 + i, 56, 0, 0, HostString(CalcItemLabel(i, i == current, suffix).String()));
        dlg.GroupEnd();
    } else if (m_type == e_EnumControlType::index) {
        BaseContainer settings;
        settings.SetBool(0x00626172, false);
        m_quick_tab = static_cast<QuickTabCustomGui*>(dlg.AddCustomGui(m_id, CUSTOMGUI_QUICKTAB, String(), 57, 0, 0, settings));
        // A refused bar leaves the control without a gadget.
        if (m_quick_tab == nullptr)
            return;
        for (int i = 0; i < n; i++)
            m_quick_tab->AppendString(i, HostString(m_items.Get(i)), i == ReadIdxValue());
    } else {
        ASRT("Not implemented!" && false);
    }
}

void C4dEnumControl::ImportTagsFromPanelAndParamMap(BaseContainer* container, std::int32_t id)
{
    const int n = m_items.Count();
    std::int32_t i = -1;
    if (m_dlg != nullptr && m_type == e_EnumControlType::value) {
        if (m_id < id && id < m_id + n + 1) {
            i = id - m_id - 1;
            const char* suffix = CalcUnitSuffix();
            for (int j = 0; j < n; j++)
                m_dlg->SetString(m_id + 1 + j, HostString(CalcItemLabel(j, j == i, suffix).String()));
        }
    } else if (m_dlg != nullptr) {
        if (m_quick_tab == nullptr)
            return;
        for (int j = 0; j < n && i == -1; j++)
            if (m_quick_tab->IsSelected(j))
                i = j;
    } else {
        // A container without the entry (a new node's) changes no value.
        if (container == nullptr || container->GetDataPointer(m_id) == nullptr)
            return;
        const std::int32_t d = container->GetInt32(m_id, 0);
        i = d >= 0 && d < n ? d : -1;
    }
    if (m_value.IsData())
        WriteIdxValue(i);
}

void C4dEnumControl::ProcessButtonPressed(BaseContainer* container, std::int32_t id)
{
    if (m_dlg != nullptr) {
        ImportTagsFromPanelAndParamMap(container, id);
        return;
    }
    const std::int32_t i = id - m_id - 1;
    if (i < 0 || i >= m_items.Count())
        return;
    WriteIdxValue(i);
    if (container != nullptr)
        container->SetInt32(m_id, i);
}

void C4dEnumControl::ExportTagsToPanelAndParamMap(BaseContainer* container)
{
    const std::int32_t current = ReadIdxValue();
    const int n = m_items.Count();
    if (m_dlg == nullptr) {
        if (container != nullptr)
            container->SetInt32(m_id, current == -1 ? n : current);
        return;
    }
    const bool e = IsEnabled();
    if (m_type == e_EnumControlType::value) {
        const char* suffix = CalcUnitSuffix();
        for (int j = 0; j < n; j++) {
            m_dlg->SetString(m_id + 1 + j, HostString(CalcItemLabel(j, j == current, suffix).String()));
            m_dlg->Enable(m_id + 1 + j, e);
        }
    } else if (m_quick_tab != nullptr) {
        if (current == -1) {
            m_quick_tab->Select(0, true);
            m_quick_tab->Select(0, false);
        } else {
            for (int j = 0; j < n; j++)
                m_quick_tab->Select(j, false);
            m_quick_tab->Select(current, true);
        }
        m_dlg->Enable(m_id, e);
    }
}
