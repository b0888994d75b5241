// C4dIntControl: the integer's host form: a long element with limits, step
// and the integer unit, or a left-aligned label and a number field with
// arrows in a dialog.
#pragma once

#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanIntControl.h"

class C4dIntControl : public PanIntControl {
    CELL_HEAD_CLASS(C4dIntControl, PanIntControl)

    C4dIntControl() = default;
    C4dIntControl(std::int32_t id, const TagPath& path, const ParamCell<int>& range, const char* name, const ConditionBase* condition)
        : PanIntControl(id, path, range, name, condition)
    {
    }

    void IniExTag(HCell& cell, BTag& tag) override;
    void RefreshEnabled() override;
    void CreateC4DWindowControl(GeListNode* node, const DescID* single, Description* description) override;
    void CreateDialogControl() override;
    void ImportTagsFromPanelAndParamMap(BaseContainer* container, std::int32_t id) override;
    void ExportTagsToPanelAndParamMap(BaseContainer* container) override;
};

// The host's integer unit, 'flng'.
constexpr std::int32_t c_DescUnitLong = 0x666C6E67;
