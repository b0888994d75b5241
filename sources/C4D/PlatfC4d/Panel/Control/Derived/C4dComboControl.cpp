#include "C4D/PlatfC4d/Panel/Control/Derived/C4dComboControl.h"

#include <cstdint>

#include "C4D/PlatfC4d/Panel/Control/Derived/C4dEnumControl.h"
#include "platform/host/sdk/BaseList2D.h"
#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/PanelHost.h"

void C4dComboControl::IniExTag(HCell& cell, BTag& tag)
{
    PanComboControl::IniExTag(cell, tag);
    m_id = ParamMapId(2);
}

void C4dComboControl::RefreshEnabled()
{
    if (m_dlg != nullptr)
        m_dlg->Enable(m_id, IsEnabled());
}

void C4dComboControl::CreateC4DWindowControl(GeListNode* node, const DescID* single, Description* description)
{
    Container<DynamicString<char>> names;
    CalcPopupNames(names);
    if (IsDescAsked(m_id, c_DescTypeLong, single)) {
        const auto entry = [](const void* list, int i) { return (*static_cast<const Container<DynamicString<char>>*>(list))[i].String(); };
        SetChoiceDescParameter(*description, m_id, c_CustomGuiComboBox, m_name.String(), names.Count(), entry, &names, m_parent_id);
    }
    if (node != nullptr)
        node->Message(7, nullptr);
}

void C4dComboControl::CreateDialogControl()
{
    GeDialog& dlg = DlgM();
    dlg.AddStaticText(-1, 24, 0, 0, HostString(m_name.String()), 0);
    dlg.AddComboBox(m_id, 56, 0, 0, false, false);
    ExportTagsToPanelAndParamMap(nullptr);
}

void C4dComboControl::ImportTagsFromPanelAndParamMap(BaseContainer* container, std::int32_t id)
{
    // A whole import would load the first preset, or ask for a name, on
    // every binding.
    if (m_source == e_ComboSource::cell_popup && id != m_id)
        return;
    Int32 i = 0;
    if (m_dlg != nullptr)
        m_dlg->GetInt32(m_id, i);
    else if (container != nullptr) {
        // A container without the row (made before the panel had it) keeps
        // the cell's value, as the other rows do.
        const GeData* d = container->GetDataPointer(m_id);
        if (d == nullptr || d->GetType() != DA_LONG)
            return;
        i = d->GetInt32();
    }
    SetPopupI(i);
}

void C4dComboControl::ExportTagsToPanelAndParamMap(BaseContainer* container)
{
    if (m_dlg != nullptr) {
        Container<DynamicString<char>> names;
        CalcPopupNames(names);
        m_dlg->FreeChildren(m_id);
        for (int i = 0; i < names.Count(); i++)
            m_dlg->AddChild(m_id, i, HostString(names[i].String()));
        m_dlg->SetInt32(m_id, CalcPopupI(), INT32_MIN, INT32_MAX, 1, false, INT32_MIN, INT32_MAX);
    } else if (container != nullptr) {
        container->SetInt32(m_id, CalcPopupI());
    }
}
