// C4dIntVec2Control: the integer pair's host form: two long elements named
// with " X" and " Y" at m_id and m_id + 1 (a third id is kept but carries
// nothing), or two labels and two number fields in a dialog. No panel
// builder makes one; it is made with its limits and exchange class.
#pragma once

#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanIntVec2Control.h"

class C4dIntVec2Control : public PanIntVec2Control {
    CELL_HEAD_CLASS(C4dIntVec2Control, PanIntVec2Control)

    C4dIntVec2Control() = default;
    C4dIntVec2Control(std::int32_t id, const TagPath& path, std::int32_t min, std::int32_t max, std::uint64_t io_key, const char* name,
                      const ConditionBase* condition)
        : PanIntVec2Control(id, path, min, max, io_key, name, condition)
    {
    }

    void IniExTag(HCell& cell, BTag& tag) override;
    void RefreshEnabled() override;
    void CreateC4DWindowControl(GeListNode* node, const DescID* single, Description* description) override;
    void CreateDialogControl() override;
    void ImportTagsFromPanelAndParamMap(BaseContainer* container, std::int32_t id) override;
    void ExportTagsToPanelAndParamMap(BaseContainer* container) override;
};
