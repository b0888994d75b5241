// C4dStaticTextControl: the host form of the static text, an element only
// for its own id, an empty label and the text in a dialog row.
#pragma once

#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanStaticTextControl.h"

class C4dStaticTextControl : public PanStaticTextControl {
    CELL_HEAD_CLASS(C4dStaticTextControl, PanStaticTextControl)

    C4dStaticTextControl() = default;
    C4dStaticTextControl(std::int32_t id, const char* text, const ConditionBase* condition)
        : PanStaticTextControl(id, text, condition)
    {
    }

    void CreateC4DWindowControl(GeListNode* node, const DescID* single, Description* description) override;
    void CreateDialogControl() override;
    void RefreshEnabled() override;
};
