// C4dLibViewControl: the library view's host form: two long elements shown
// as drop-down lists, "File" then "Directory", whose entries are rebuilt at
// every description call (which ends with message 7 to the node), or two
// labelled combo boxes in a dialog, refilled at every export. Its four ids:
// the folder index, the file index, the folder name and the file name; a
// dialog takes only the indices.
#pragma once

#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanLibViewControl.h"

class C4dLibViewControl : public PanLibViewControl {
    CELL_HEAD_CLASS(C4dLibViewControl, PanLibViewControl)

    C4dLibViewControl() = default;
    C4dLibViewControl(std::int32_t id, const TagPath& path, const char* name, const ConditionBase* condition)
        : PanLibViewControl(id, path, name, condition)
    {
    }

    void IniExTag(HCell& cell, BTag& tag) override;
    void RefreshEnabled() override;
    std::int32_t IdCount() const override { return 4; }
    void CreateC4DWindowControl(GeListNode* node, const DescID* single, Description* description) override;
    void CreateDialogControl() override;
    void ImportTagsFromPanelAndParamMap(BaseContainer* container, std::int32_t id) override;
    void ExportTagsToPanelAndParamMap(BaseContainer* container) override;
};
