// PopupDistSize1D: a DistSize1D whose combo box lists the presets of the
// "Size1D" folder; a preset proposes the formatted length as its name. Tags,
// streams and copies are DistSize1D's: the preset list is not stored.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistSize1D.h"
#include "system/PopupCellManager.h"

class PopupDistSize1D : public DistSize1D {
    CELL_HEAD_CLASS(PopupDistSize1D, DistSize1D)

    PopupDistSize1D() : m_popup(*this, "Size1D") {}

    bool IsPopup() const override { return true; }
    const PopupCellManager& PopupManager() const override { return m_popup; }
    PopupCellManager& PopupManagerM() override { return m_popup; }

private:
    PresetPopupCellManager m_popup;
};
