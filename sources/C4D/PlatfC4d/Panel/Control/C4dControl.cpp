#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"

#include <vector>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "Scene/Modules/Choice/Modules/Panel/Modules/ParamMapGenerator/ParamMapGenerator.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/BTag.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Lang/Asrt.h"
#include "platform/host/sdk/Dialogs.h"

C4dControl::C4dControl(std::int32_t id, const TagPath& path, const char* name, const ConditionBase* condition)
    : NumPanelControl(path, condition)
{
    m_id = id;
    m_name.SetString(name != nullptr ? name : "");
}

void C4dControl::Copy(const Cell& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0x90eb56fb9b60f886));
    const C4dControl& from = static_cast<const C4dControl&>(src);
    m_id = from.m_id;
    m_parent_id = from.m_parent_id;
    m_name.SetString(from.m_name);
    NumPanelControl::Copy(src);
}

void C4dControl::IniTags(HCell& root)
{
    SSlave<HCell> cell;
    Index index;
    if (!HCell::TagPathToTag(root, cell, index, m_path, -1.0) || cell.IsEmpty() || !index.Is())
        return;
    HCell& reached = cell.ObjM();
    IniExTag(reached, reached.TagsM().GetM(index.Int()));
}

void C4dControl::ProcessEvent(const s_PanelEvent& event)
{
    if (event.kind == 1)
        ImportTagsFromPanelAndParamMap(event.data, event.id);
    else if (event.kind == 2)
        ProcessButtonPressed(event.data, event.id);
}

void C4dControl::Refresh()
{
    if (IsDirt() && IsParent() && Parent().CellSKey() == CellKey::NumPanel) {
        BaseContainer* host_data = ParentCastM<C4dNumPanel>().HostData();
        if (host_data != nullptr)
            ExportTagsToPanelAndParamMap(host_data);
    }
    HCell::Refresh();
}

void C4dControl::CreateC4DWindowControl(GeListNode*, const DescID*, Description*) {}

void C4dControl::ImportTagsFromPanelAndParamMap(BaseContainer*, std::int32_t) {}

void C4dControl::ExportTagsToPanelAndParamMap(BaseContainer*) {}

void C4dControl::ProcessButtonPressed(BaseContainer* container, std::int32_t id)
{
    ImportTagsFromPanelAndParamMap(container, id);
}

GeDialog& C4dControl::DlgM()
{
    ASRT(m_dlg != nullptr);
    return *m_dlg;
}

std::int32_t C4dControl::ParamMapId(std::int32_t item_type) const
{
    const std::uint64_t owner = HasPanel() ? Panel().OwnerKey() : 0;
    return ParamMapGenerator::GetParamId(owner, IdCount(), ec_ParamMapItemType(item_type), 0, m_path);
}

bool IsDescAsked(std::int32_t id, std::int32_t type, const DescID* single)
{
    return single == nullptr || DescID(DescLevel(id, type, 0)).IsPartOf(*single, nullptr);
}

void SetDescParameter(Description& description, std::int32_t id, std::int32_t type, const BaseContainer& settings,
                      std::int32_t group)
{
    description.SetParameter(DescID(DescLevel(id, type, 0)), settings, DescID(DescLevel(group)));
}

String HostString(const char* text)
{
    String out;
    out.SetCString(text, -1, STRINGENCODING_UTF8);
    return out;
}

void HostStringText(const String& text, DynamicString<char>& out)
{
    const Int32 n = text.GetCStringLen(STRINGENCODING_UTF8);
    std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
    text.GetCString(buffer.data(), n + 1, STRINGENCODING_UTF8);
    out.SetString(buffer.data());
}
