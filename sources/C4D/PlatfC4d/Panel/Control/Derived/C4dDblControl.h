// C4dDblControl: the real number's host form: a real element with limits,
// step and the unit's code, or a label and a number field with arrows in a
// dialog.
#pragma once

#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanDblControl.h"

class C4dDblControl : public PanDblControl {
    CELL_HEAD_CLASS(C4dDblControl, PanDblControl)

    C4dDblControl() = default;
    C4dDblControl(std::int32_t id, const TagPath& path, std::int32_t unit, const ParamCell<double>& range, const char* name,
                  const ConditionBase* condition)
        : PanDblControl(id, path, unit, range, name, condition)
    {
    }

    void IniExTag(HCell& cell, BTag& tag) override;
    void RefreshEnabled() override;
    void CreateC4DWindowControl(GeListNode* node, const DescID* single, Description* description) override;
    void CreateDialogControl() override;
    void ImportTagsFromPanelAndParamMap(BaseContainer* container, std::int32_t id) override;
    void ExportTagsToPanelAndParamMap(BaseContainer* container) override;

    // The unit's host code ('fmet', 'fdgr', 'fpct', else 'frea') and its
    // parameter-map item type (5, 6, 7, else 4).
    std::int32_t UnitCode() const;
    std::int32_t ItemType() const;

private:
    void SetDialogValue(double v);
};
