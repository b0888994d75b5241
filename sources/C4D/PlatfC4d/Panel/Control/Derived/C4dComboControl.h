// C4dComboControl: the combo's host form: a long element shown as a
// drop-down list (its entries in the cycle settings), or a left-aligned
// label and a combo box in a dialog, whose entries are rebuilt at every
// export. Every description call ends with message 7 to the node.
#pragma once

#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanComboControl.h"

class C4dComboControl : public PanComboControl {
    CELL_HEAD_CLASS(C4dComboControl, PanComboControl)

    C4dComboControl() = default;
    C4dComboControl(std::int32_t id, const TagPath& path, const char* name, const ConditionBase* condition)
        : PanComboControl(id, path, name, condition)
    {
    }
    C4dComboControl(std::int32_t id, const TagPath& path, const PanStrItems& items, const char* name, const ConditionBase* condition)
        : PanComboControl(id, path, items, name, condition)
    {
    }
    C4dComboControl(std::int32_t id, const TagPath& path, const TagPath& list, const char* name, const ConditionBase* condition)
        : PanComboControl(id, path, list, name, condition)
    {
    }

    void IniExTag(HCell& cell, BTag& tag) override;
    void RefreshEnabled() override;
    void CreateC4DWindowControl(GeListNode* node, const DescID* single, Description* description) override;
    void CreateDialogControl() override;
    // A pop-up runs an entry only for an import of this control's own id.
    void ImportTagsFromPanelAndParamMap(BaseContainer* container, std::int32_t id) override;
    void ExportTagsToPanelAndParamMap(BaseContainer* container) override;
};

// The description's drop-down list.
constexpr std::int32_t c_CustomGuiComboBox = 200000180;
