// PanEnumControl: one item out of a list fixed when the panel is built. The
// index kind stores the item's index in an EnumICell or IntCell; the value
// kind gives every item a value cell (owned, one per label) and stores the
// chosen item's value, the item matching the bound value being current (an
// exact AngleCell within a tenth of a degree, any other cell by equality).
//
// The labels are the builder's literals, kept as pointers. A binding without
// a value (an ExTag whose tag went) has no current item and takes nothing
// in; an EnumICell keeps its value when asked to hold one it does not have.
#pragma once

#include <cstdint>

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Modules/ControlBTagConnector.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"

struct e_EnumControlType {
    enum : std::int32_t { index = 0, value = 1 };
};

class PanEnumControl : public C4dControl {
    CELL_HEAD_IDENTITY(CellKey::PanEnumControl, CellKey::NumPanelControl, "PanEnumControl")
    static Cell* Create() { return nullptr; }

    PanEnumControl() = default;
    // The labels are taken as pointers; a list with values gives one cell
    // per item (both kinds); a value kind needs them.
    PanEnumControl(std::int32_t id, const TagPath& path, std::int32_t type, const PanStrItems& items, const char* name,
                   const ConditionBase* condition);
    ~PanEnumControl() override { ReleaseTags(); }

    // Type, labels and fresh copies of the value cells.
    void Copy(const Cell& src) override;
    void IniExTag(HCell& cell, BTag& tag) override;
    void ReleaseTags() override { m_value.Disconnect(); }
    void CopyTagsLinks(const NumPanelControl& src) override;
    std::int32_t IdCount() const override { return m_items.Count() + 1; }

    // The current item, -1 for none (nothing bound, no match).
    std::int32_t ReadIdxValue() const;
    // Item i into the bound cell and the control marked; -1 writes -1 (index)
    // or only marks (value). Nothing bound: nothing.
    void WriteIdxValue(std::int32_t i);
    // The item's text and suffix, arrows around the current one.
    DynamicString<char> CalcItemLabel(std::int32_t i, bool current, const char* suffix) const;
    // "  °" over an angle, else empty.
    const char* CalcUnitSuffix() const;

    std::int32_t m_type = e_EnumControlType::index;
    DynamicArray<const char*> m_items;
    Container<Cell> m_values;
    ControlBTagConnector<Cell> m_value{this};
};
