// The host forms of the structure controls: groups, horizontal groups,
// separators and static texts. In a description a group is a description
// group, in a tool dialog a quick-tab bar above an indented two-column block
// that the host panel opens (BeginDialogControl) and closes
// (EndDialogControl) around the group's members. A horizontal group is a row
// group of two columns per control, after which the section continues in a
// new two-column group.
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

class C4dHGroupControl : public PanHGroupControl {
    CELL_HEAD_CLASS(C4dHGroupControl, PanHGroupControl)

    std::int32_t IdCount() const override { return 2; }
    void CreateC4DWindowControl(GeListNode* node, const DescID* single, Description* description) override;

    // Closes the section's two-column group and opens the row.
    void BeginDialogControl();
    // Closes the row and continues the section.
    void EndDialogControl();
};

class C4dSeparatorControl : public PanSeparatorControl {
    CELL_HEAD_CLASS(C4dSeparatorControl, PanSeparatorControl)

    void CreateC4DWindowControl(GeListNode* node, const DescID* single, Description* description) override;
    void CreateDialogControl() override;
};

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

// The group-weights container of a two-column block: labels narrow, fields
// wide.
BaseContainer TwoColumnWeights();
