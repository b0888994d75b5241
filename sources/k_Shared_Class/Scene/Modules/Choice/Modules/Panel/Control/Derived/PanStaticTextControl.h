// PanStaticTextControl: a line of text in the value column; the text is
// m_name.
#pragma once

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"

class PanStaticTextControl : public C4dControl {
    CELL_HEAD_IDENTITY(CellKey::PanStaticTextControl, CellKey::NumPanelControl, "PanStaticTextControl")
    static Cell* Create() { return nullptr; }

    PanStaticTextControl() = default;
    PanStaticTextControl(std::int32_t id, const char* text, const ConditionBase* condition)
        : C4dControl(id, TagPath(), text, condition)
    {
    }

    void Copy(const Cell& src) override;
};
