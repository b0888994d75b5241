// C4dSeparatorControl: the host form of the separator, an element for any
// single id and two lines in a dialog row.
#pragma once

#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanSeparatorControl.h"

class C4dSeparatorControl : public PanSeparatorControl {
    CELL_HEAD_CLASS(C4dSeparatorControl, PanSeparatorControl)

    void CreateC4DWindowControl(GeListNode* node, const DescID* single, Description* description) override;
    void CreateDialogControl() override;
};
