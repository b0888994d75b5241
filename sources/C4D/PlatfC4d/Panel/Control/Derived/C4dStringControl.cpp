#include "C4D/PlatfC4d/Panel/Control/Derived/C4dStringControl.h"

#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/PathCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sdk/PanelHost.h"

void C4dStringControl::IniExTag(HCell& cell, BTag& tag)
{
    PanStringControl::IniExTag(cell, tag);
    m_id = ParamMapId(8);
}

void C4dStringControl::RefreshEnabled()
{
    if (m_dlg != nullptr)
        m_dlg->Enable(m_id, IsEnabled());
}

const char* C4dStringControl::Val() const
{
    if (m_value.IsInherited<StringCell>())
        return static_cast<const StringCell&>(m_value.Get()).m_value.String();
    if (m_value.IsInherited<PathCell>())
        return static_cast<const PathCell&>(m_value.Get()).m_value.String();
    return "";
}

void C4dStringControl::SetValueText(const String& text)
{
    DynamicString<char> value;
    HostStringText(text, value);
    if (m_value.IsInherited<StringCell>())
        static_cast<StringCell&>(m_value.GetDirt()).Set(value);
    else if (m_value.IsInherited<PathCell>())
        static_cast<PathCell&>(m_value.GetDirt()).Set(value);
    else
        return;
    SetDirt();
}

void C4dStringControl::CreateC4DWindowControl(GeListNode*, const DescID* single, Description* description)
{
    if (!IsDescAsked(m_id, c_DescTypeString, single))
        return;
    BaseContainer settings = GetCustomDataTypeDefault(c_DescTypeString);
    settings.SetString(1, HostString(m_name.String()));
    settings.SetInt32(10, 0);
    SetDescParameter(*description, m_id, c_DescTypeString, settings, m_parent_id);
}

void C4dStringControl::CreateDialogControl()
{
    GeDialog& dlg = DlgM();
    dlg.AddStaticText(-1, 8, 0, 0, HostString(m_name.String()), 0);
    dlg.AddEditText(m_id, 57, 0, 0, 0);
    dlg.SetString(m_id, HostString(Val()));
}

void C4dStringControl::ImportTagsFromPanelAndParamMap(BaseContainer* container, std::int32_t)
{
    String text;
    if (m_dlg != nullptr)
        m_dlg->GetString(m_id, text);
    else if (container != nullptr && container->GetDataPointer(m_id) != nullptr)
        text = container->GetString(m_id, String());
    else
        return;
    SetValueText(text);
}

void C4dStringControl::ExportTagsToPanelAndParamMap(BaseContainer* container)
{
    if (m_dlg != nullptr)
        m_dlg->SetString(m_id, HostString(Val()));
    else if (container != nullptr)
        container->SetString(m_id, HostString(Val()));
}
