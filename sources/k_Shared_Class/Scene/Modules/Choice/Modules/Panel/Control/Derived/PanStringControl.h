// PanStringControl: a text bound to a tag whose value is a StringCell (free
// text) or a PathCell (a file or folder path). Binding checks no type; a
// binding with neither (a tag that went) shows the empty text and takes
// nothing in.
#pragma once

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/Modules/ControlBTagConnector.h"

class PanStringControl : public C4dControl {
    CELL_HEAD_IDENTITY(CellKey::PanStringControl, CellKey::NumPanelControl, "PanStringControl")
    static Cell* Create() { return nullptr; }

    PanStringControl() = default;
    PanStringControl(std::int32_t id, const TagPath& path, const char* name, const ConditionBase* condition)
        : C4dControl(id, path, name, condition)
    {
    }
    ~PanStringControl() override { ReleaseTags(); }

    void Copy(const Cell& src) override;
    void IniExTag(HCell& cell, BTag& tag) override;
    void ReleaseTags() override { m_value.Disconnect(); }
    void CopyTagsLinks(const NumPanelControl& src) override;

    ControlBTagConnector<Cell> m_value{this};
};
