#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanComboControl.h"

#include <cstring>

#include "Scene/Modules/Choice/Modules/Panel/PanStrItems.h"
#include "_KTL_/Data_Structures/Cell/Derived/ContCell/ClassContCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "system/PopupCellManager.h"
#include "_KTL_/Lang/Asrt.h"

PanComboControl::PanComboControl(std::int32_t id, const TagPath& path, const char* name, const ConditionBase* condition)
    : C4dControl(id, path, name, condition), m_source(e_ComboSource::cell_popup)
{
}

PanComboControl::PanComboControl(std::int32_t id, const TagPath& path, const PanStrItems& items, const char* name,
                                 const ConditionBase* condition)
    : C4dControl(id, path, name, condition), m_source(e_ComboSource::labels)
{
    for (int i = 0; i < items.Count(); i++)
        m_items.AddItemToArray(items.Item(i), items.Count());
}

PanComboControl::PanComboControl(std::int32_t id, const TagPath& path, const TagPath& list, const char* name,
                                 const ConditionBase* condition)
    : C4dControl(id, path, name, condition), m_source(e_ComboSource::list_tag), m_list_path(list)
{
}

void PanComboControl::Copy(const Cell& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0x0c9fcd54df26c02c));
    const PanComboControl& from = static_cast<const PanComboControl&>(src);
    m_source = from.m_source;
    for (int i = 0; i < from.m_items.Count(); i++)
        m_items.AddItemToArray(from.m_items.Get(i), from.m_items.Count());
    if (!from.m_list_path.IsEmpty())
        m_list_path = from.m_list_path;
    C4dControl::Copy(src);
}

void PanComboControl::IniTags(HCell& root)
{
    C4dControl::IniTags(root);
    if (m_list_path.IsEmpty())
        return;
    SSlave<HCell> cell;
    Index index;
    if (!HCell::TagPathToTag(root, cell, index, m_list_path, -1.0) || cell.IsEmpty())
        return;
    BTag* tag = index.Is() ? &cell.ObjM().TagsM().GetM(index.Int()) : nullptr;
    const bool list = tag != nullptr && tag->IsTag() && static_cast<Tag*>(tag)->IsData() &&
                      Cell::IsInherited(static_cast<Tag*>(tag)->Get().CellSKey(), CellKey::ClassContCell);
    ASRT("Source of items for combobox must be ContCell Tag!" && list);
    if (m_list_tag.ObjP() != tag)
        m_list_tag = tag;
    Synapser& synapser = tag->SynapserM();
    if (!synapser.IsConnected(ThisSMM()))
        synapser.AddAndShrink(ThisSMM());
}

void PanComboControl::IniExTag(HCell&, BTag& tag)
{
    m_value.Connect(tag);
}

void PanComboControl::ReleaseTags()
{
    m_value.Disconnect();
    BTag* list = m_list_tag.ObjMP();
    if (list != nullptr && list->HasConnections())
        list->SynapserM().Disconnect(ThisSMM());
    m_list_tag.Release();
}

void PanComboControl::CopyTagsLinks(const NumPanelControl& src)
{
    ASRT(Cell::IsInherited(src.CellSKey(),0x0c9fcd54df26c02c));
    const PanComboControl& from = static_cast<const PanComboControl&>(src);
    if (from.m_value.TagP() != m_value.TagP()) {
        m_value.Disconnect();
        m_value.CopyTagsLinks(from.m_value);
    }
    m_list_tag = from.m_list_tag;
    SetDirt();
    C4dControl::CopyTagsLinks(src);
}

bool PanComboControl::IsEnabled() const
{
    return C4dControl::IsEnabled() && m_value.IsData();
}

const ClassContCell* PanComboControl::ListCell() const
{
    const BTag* tag = m_list_tag.ObjP();
    if (tag == nullptr || !tag->IsTag() || !static_cast<const Tag*>(tag)->IsData())
        return nullptr;
    return static_cast<const ClassContCell*>(&static_cast<const Tag*>(tag)->Get());
}

void PanComboControl::CalcPopupNames(Container<DynamicString<char>>& names)
{
    auto add = [&names](const char* text, int step) { names.AddNew(step).SetString(text != nullptr ? text : ""); };
    switch (m_source) {
    case e_ComboSource::list_tag:
        if (const ClassContCell* list = ListCell())
            for (int i = 0; i < list->Count(); i++)
                add(list->ItemName(i), list->Count());
        break;
    case e_ComboSource::labels:
        for (int i = 0; i < m_items.Count(); i++)
            add(m_items.Get(i), m_items.Count());
        break;
    case e_ComboSource::cell_popup:
        if (m_value.IsData() && m_value.Get().IsPopup()) {
            PopupCellManager& popup = m_value.GetM().PopupManagerM();
            if (popup.Count() == 0)
                popup.Refresh();
            for (int i = 0; i < popup.Count(); i++)
                add(popup.Name(i), popup.Count());
        }
        break;
    default:
        ASRT("Invalid PanComboControl connection!" && false);
    }
}

std::int32_t PanComboControl::CalcPopupI()
{
    if (m_value.IsEmpty())
        return 0;
    std::int32_t n = 0;
    const ClassContCell* list = ListCell();
    if (m_source == e_ComboSource::list_tag)
        n = list != nullptr ? list->Count() : 0;
    else if (m_source == e_ComboSource::labels)
        n = m_items.Count();
    else
        n = m_value.Get().PopupManager().Count();
    const Cell& bound = m_value.Get();
    if (bound.IsPopup())
        return -1;
    std::int32_t* v = nullptr;
    if (m_value.IsInherited<IntCell>())
        v = &static_cast<IntCell&>(m_value.GetM()).m_value;
    else if (m_value.IsInherited<EnumICell>())
        v = &static_cast<EnumICell&>(m_value.GetM()).m_value;
    if (v != nullptr) {
        if (*v < -1) {
            m_value.GetDirt();
            *v = -1;
        } else if (*v >= n) {
            m_value.GetDirt();
            *v = n - 1;
        }
        return *v;
    }
    if (m_value.IsInherited<StringCell>()) {
        const StringCell& text = static_cast<const StringCell&>(bound);
        if (text.m_value.IsEmpty())
            return -1;
        if (m_items.Count() > 0) {
            for (int i = 0; i < m_items.Count(); i++)
                if (m_items.Get(i) != nullptr && std::strcmp(m_items.Get(i), text.m_value.String()) == 0)
                    return i;
        } else if (list != nullptr) {
            for (int i = 0; i < list->Count(); i++)
                if (std::strcmp(list->ItemName(i), text.m_value.String()) == 0)
                    return i;
        }
        static_cast<StringCell&>(m_value.GetDirt()).Clear();
        return -1;
    }
    ASRT("Custom cells are not supported!" && false);
    return -1;
}

void PanComboControl::SetPopupI(std::int32_t i)
{
    if (!m_value.IsData())
        return;
    if (m_value.Get().IsPopup()) {
        m_value.GetM().PopupManagerM().Select(i);
    } else if (m_value.IsInherited<IntCell>()) {
        static_cast<IntCell&>(m_value.GetDirt()).Set(i);
    } else if (m_value.IsInherited<EnumICell>()) {
        // An enumeration holds only its own values.
        const EnumICell& cell = static_cast<const EnumICell&>(m_value.Get());
        if (i >= -1 && i < cell.ValueCount())
            static_cast<EnumICell&>(m_value.GetDirt()).m_value = i;
    } else if (m_value.IsInherited<StringCell>()) {
        const char* text = nullptr;
        const ClassContCell* list = ListCell();
        if (m_items.Count() > 0)
            text = i >= 0 && i < m_items.Count() ? m_items.Get(i) : nullptr;
        else if (list != nullptr)
            text = i >= 0 && i < list->Count() ? list->ItemName(i) : nullptr;
        else
            return;
        StringCell& cell = static_cast<StringCell&>(m_value.GetDirt());
        if (text == nullptr)
            cell.Clear();
        else
            cell.m_value.SetString(text);
    }
}
