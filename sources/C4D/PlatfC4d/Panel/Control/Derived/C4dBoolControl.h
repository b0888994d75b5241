// C4dBoolControl: the check box's host form: a bool element of the
// description, or a right-aligned label and a check box in a dialog.
#pragma once

#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanBoolControl.h"

class C4dBoolControl : public PanBoolControl {
    CELL_HEAD_CLASS(C4dBoolControl, PanBoolControl)

    C4dBoolControl() = default;
    C4dBoolControl(std::int32_t id, const TagPath& path, const char* name, const ConditionBase* condition)
        : PanBoolControl(id, path, name, condition)
    {
    }

    void IniExTag(HCell& cell, BTag& tag) override;
    void RefreshEnabled() override;
    void CreateC4DWindowControl(GeListNode* node, const DescID* single, Description* description) override;
    void CreateDialogControl() override;
    void ImportTagsFromPanelAndParamMap(BaseContainer* container, std::int32_t id) override;
    void ExportTagsToPanelAndParamMap(BaseContainer* container) override;
};
