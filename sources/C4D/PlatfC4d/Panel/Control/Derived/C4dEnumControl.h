// C4dEnumControl: the enum's host form. The index kind is a cycle element of
// the description and a row of quick tabs in a dialog; the value kind is a
// group of buttons in both, the current one's label marked with arrows. Ids:
// m_id for the cycle or the group, m_id + 1 + i for item i's button.
//
// Every description call ends with message 7 to the node. A dialog whose
// host refuses the quick tabs gets no gadget: its transfers do nothing.
#pragma once

#include "Scene/Modules/Choice/Modules/Panel/Control/Derived/PanEnumControl.h"

class QuickTabCustomGui;

class C4dEnumControl : public PanEnumControl {
    CELL_HEAD_CLASS(C4dEnumControl, PanEnumControl)

    C4dEnumControl() = default;
    C4dEnumControl(std::int32_t id, const TagPath& path, std::int32_t type, const PanStrItems& items, const char* name,
                   const ConditionBase* condition)
        : PanEnumControl(id, path, type, items, name, condition)
    {
    }

    void IniExTag(HCell& cell, BTag& tag) override;
    void RefreshEnabled() override;
    void CreateC4DWindowControl(GeListNode* node, const DescID* single, Description* description) override;
    void CreateDialogControl() override;
    void ImportTagsFromPanelAndParamMap(BaseContainer* container, std::int32_t id) override;
    void ExportTagsToPanelAndParamMap(BaseContainer* container) override;
    // With a dialog an import; else the item whose button id is id.
    void ProcessButtonPressed(BaseContainer* container, std::int32_t id) override;

    QuickTabCustomGui* m_quick_tab = nullptr;
};

// The description's cycle list and its settings entry.
constexpr std::int32_t c_CustomGuiCycle = 200000281;
constexpr std::int32_t c_DescCycle = 14;

// A long element of the choice controls shown by gui, named name, with the
// entries (entry i is text(source, i), its id ids[i], or i without ids) in
// its cycle settings.
void SetChoiceDescParameter(Description& description, std::int32_t id, std::int32_t gui, const char* name, int count,
                            const char* (*text)(const void* source, int i), const void* source, std::int32_t group,
                            const int* ids = nullptr);
