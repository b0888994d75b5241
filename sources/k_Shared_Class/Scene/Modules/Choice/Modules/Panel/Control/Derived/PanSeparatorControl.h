// PanSeparatorControl: a line across both columns.
#pragma once

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"

class PanSeparatorControl : public C4dControl {
    CELL_HEAD_IDENTITY(CellKey::PanSeparatorControl, CellKey::NumPanelControl, "PanSeparatorControl")
    static Cell* Create() { return nullptr; }

    void Copy(const Cell& src) override;
};
