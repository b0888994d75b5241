// PanBoolControl: a check box bound to one tag (or an ExTag's target) whose
// value is a BoolCell or an IntCell (0 clear, anything else ticked). The tag
// may also be gone: the box then shows cleared and takes nothing in.
#pragma once

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Modules/ControlBTagConnector.h"

class PanBoolControl : public C4dControl {
    CELL_HEAD_IDENTITY(CellKey::PanBoolControl, CellKey::NumPanelControl, "PanBoolControl")
    static Cell* Create() { return nullptr; }

    PanBoolControl() = default;
    PanBoolControl(std::int32_t id, const TagPath& path, const char* name, const ConditionBase* condition)
        : C4dControl(id, path, name, condition)
    {
    }
    ~PanBoolControl() override { ReleaseTags(); }

    void Copy(const Cell& src) override;
    // Binds and follows the tag; its value must be a bool or an integer.
    void IniExTag(HCell& cell, BTag& tag) override;
    void ReleaseTags() override { m_value.Disconnect(); }
    void CopyTagsLinks(const NumPanelControl& src) override;

    // The bound value as a box: false when nothing is bound.
    bool ValueFromData() const;
    // Writes v into the bound cell (1 or 0 into an integer) and marks the
    // control; nothing when nothing is bound.
    void ValueToDataDirt(bool v);

    ControlBTagConnector<Cell> m_value{this};
};
