// C4dGroupControl: the host form of the group. In a description a
// description group, in a tool dialog a quick-tab bar above an indented
// two-column block that the host panel opens (BeginDialogControl) and closes
// (EndDialogControl) around the group's members.
#pragma once

#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanGroupControl.h"

class C4dGroupControl : public PanGroupControl {
    CELL_HEAD_CLASS(C4dGroupControl, PanGroupControl)

    C4dGroupControl() = default;
    C4dGroupControl(std::int32_t id, const TagPath& path, bool always_enabled, const char* title, bool open)
        : PanGroupControl(id, path, always_enabled, title, open)
    {
    }

    void CreateC4DWindowControl(GeListNode* node, const DescID* single, Description* description) override;
    // Folds the section when id is the group's own; without a dialog nothing.
    void ProcessButtonPressed(BaseContainer* container, std::int32_t id) override;

    // A refused quick-tab bar leaves the block without it, still balanced.
    void BeginDialogControl();
    void EndDialogControl();
};

// The group-weights container of a two-column block: labels narrow, fields
// wide.
BaseContainer TwoColumnWeights();
