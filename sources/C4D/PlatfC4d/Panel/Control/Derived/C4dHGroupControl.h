// C4dHGroupControl: the host form of the row: in a description a group
// holding its controls' elements, in a dialog a row group of two columns per
// control, after which the section continues in a new two-column group.
#pragma once

#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanHGroupControl.h"

class C4dHGroupControl : public PanHGroupControl {
    CELL_HEAD_CLASS(C4dHGroupControl, PanHGroupControl)

    std::int32_t IdCount() const override { return 2; }
    void CreateC4DWindowControl(GeListNode* node, const DescID* single, Description* description) override;

    // Closes the section's two-column group and opens the row.
    void BeginDialogControl();
    // Closes the row and continues the section.
    void EndDialogControl();
};
