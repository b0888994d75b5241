// PanComboControl: a drop-down list whose entries are read afresh from their
// source whenever it is shown: its own labels, the texts of a list cell
// (ClassContCell) behind a second tag path, or the bound cell's own preset
// pop-up. The bound cell decides what a choice does: an IntCell or EnumICell
// takes the index, a StringCell the chosen text, a pop-up cell runs the entry
// (load a preset, save one, open the folder).
//
// Showing repairs: an index below -1 becomes -1, one past the end the last
// entry, a text that is no entry is cleared; a pop-up shows no entry. An
// EnumICell keeps its value when asked to hold one it does not have. A
// pop-up entry runs only for a choice of this control's own id, never for a
// whole import (binding, loading, cloning).
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Modules/ControlBTagConnector.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"

class ClassContCell;

struct e_ComboSource {
    enum : std::int32_t { cell_popup = 0, labels = 1, list_tag = 2 };
};

class PanComboControl : public C4dControl {
    CELL_HEAD_IDENTITY(CellKey::PanComboControl, CellKey::NumPanelControl, "PanComboControl")
    static Cell* Create() { return nullptr; }

    PanComboControl() = default;
    // The bound cell's pop-up.
    PanComboControl(std::int32_t id, const TagPath& path, const char* name, const ConditionBase* condition);
    // The labels, taken as pointers.
    PanComboControl(std::int32_t id, const TagPath& path, const PanStrItems& items, const char* name, const ConditionBase* condition);
    // The texts of the list cell at list.
    PanComboControl(std::int32_t id, const TagPath& path, const TagPath& list, const char* name, const ConditionBase* condition);
    ~PanComboControl() override { ReleaseTags(); }

    void Copy(const Cell& src) override;
    // The own path, then the list path on the same root (when it resolves
    // there, to a tag of a list cell, which the control then follows).
    void IniTags(HCell& root) override;
    void IniExTag(HCell& cell, BTag& tag) override;
    void ReleaseTags() override;
    void CopyTagsLinks(const NumPanelControl& src) override;
    // Also false while nothing is bound.
    bool IsEnabled() const override;

    void CalcPopupNames(Container<DynamicString<char>>& names);
    std::int32_t CalcPopupI();
    void SetPopupI(std::int32_t i);

    std::int32_t m_source = -1;
    DynamicArray<const char*> m_items;
    TagPath m_list_path;
    SSlave<BTag> m_list_tag;
    ControlBTagConnector<Cell> m_value{this};

private:
    // The list cell behind the list tag, null when it went.
    const ClassContCell* ListCell() const;
};
