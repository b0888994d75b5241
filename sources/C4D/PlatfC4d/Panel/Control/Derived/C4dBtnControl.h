// C4dBtnControl: the host form of the button. In a description a button
// element; in a dialog an empty label and the button; a press hands the
// message to the bound cell (a press on an unbound button, or one without
// message, does nothing).
#pragma once

#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanBtnControl.h"

class C4dBtnControl : public PanBtnControl {
    CELL_HEAD_CLASS(C4dBtnControl, PanBtnControl)

    C4dBtnControl() = default;
    C4dBtnControl(std::int32_t id, const TagPath& path, SObject<Cell>& msg, const char* name, const ConditionBase* condition)
        : PanBtnControl(id, path, msg, name, condition)
    {
    }

    void CreateC4DWindowControl(GeListNode* node, const DescID* single, Description* description) override;
    void CreateDialogControl() override;
    void RefreshEnabled() override;
    void ProcessButtonPressed(BaseContainer* container, std::int32_t id) override;
};
