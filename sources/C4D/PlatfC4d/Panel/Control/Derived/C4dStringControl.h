// C4dStringControl: the text's host form: a string element, or a label and
// an edit field in a dialog. Texts pass byte for byte (encoding 4); nothing
// is normalised.
#pragma once

#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanStringControl.h"

class String;

class C4dStringControl : public PanStringControl {
    CELL_HEAD_CLASS(C4dStringControl, PanStringControl)

    C4dStringControl() = default;
    C4dStringControl(std::int32_t id, const TagPath& path, const char* name, const ConditionBase* condition)
        : PanStringControl(id, path, name, condition)
    {
    }

    void IniExTag(HCell& cell, BTag& tag) override;
    void RefreshEnabled() override;
    void CreateC4DWindowControl(GeListNode* node, const DescID* single, Description* description) override;
    void CreateDialogControl() override;
    void ImportTagsFromPanelAndParamMap(BaseContainer* container, std::int32_t id) override;
    void ExportTagsToPanelAndParamMap(BaseContainer* container) override;

    // The bound string or path; the empty text when neither is bound.
    const char* Val() const;
    // The host text into the bound string or path, the control marked;
    // nothing when neither is bound.
    void SetValueText(const String& text);
};
