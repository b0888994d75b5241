// PanIntControl: a whole number with limits and an arrow step, bound to a tag
// whose value is an IntCell. Showing the value repairs it into the limits;
// what the host sends is stored as it came. Bound to anything else (or to
// nothing) it shows m_min and takes nothing in.
#pragma once

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Modules/ControlBTagConnector.h"
#include "_KTL_/Data_Structures/Cell/Derived/ParamCell/ParamCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

class PanIntControl : public C4dControl {
    CELL_HEAD_IDENTITY(CellKey::PanIntControl, CellKey::NumPanelControl, "PanIntControl")
    static Cell* Create() { return nullptr; }

    PanIntControl() = default;
    // Limits from the range's interval (which must not be empty), the step
    // from its value (1 unless above 0).
    PanIntControl(std::int32_t id, const TagPath& path, const ParamCell<int>& range, const char* name, const ConditionBase* condition);
    ~PanIntControl() override { ReleaseTags(); }

    void Copy(const Cell& src) override;
    void IniExTag(HCell& cell, BTag& tag) override;
    void ReleaseTags() override { m_value.Disconnect(); }
    void CopyTagsLinks(const NumPanelControl& src) override;

    std::int32_t ValueFromData();
    void ValueToDataDirt(std::int32_t v);

    std::int32_t m_min = 0;
    std::int32_t m_max = 1000;
    std::int32_t m_step = 0;
    ControlBTagConnector<IntCell> m_value{this};
};
