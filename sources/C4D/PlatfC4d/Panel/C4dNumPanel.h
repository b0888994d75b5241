// C4dNumPanel: the host's form of the numeric panel, the panel the cell table
// makes by the NumPanel key (CreatePlatfNumPanel is defined with it). It keeps
// NumPanel's key, parent key and name; every class's template panel derives
// from it and adds a builder constructor that calls the factories in display
// order and ends with PreprocessIDs.
//
// Ids: a template's controls count from 450000 (m_id_generator_static),
// groups from the process-wide s_group_id_generator (500000, three per group,
// never reset); a control sits in the group before it (802, the panel's own
// dialog group, before any), a row's controls in their horizontal group.
// Bound controls take their final ids from the parameter map.
//
// The library view and preview factories add nothing until their controls
// exist; the others are real.
//
// m_host_data is the data container of the host node or tool the panel
// serves, not owned; null until the host side binds the panel.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"

class BaseContainer;
class Description;
class GeDialog;
class GeListNode;

class C4dNumPanel : public NumPanel {
public:
    // A working panel: owner key 0, no ids of its own (they come with the
    // template's controls).
    C4dNumPanel() : NumPanel(0), m_id_generator_static(0) {}
    // A class's template panel: its controls' ids start at 450000.
    explicit C4dNumPanel(std::uint64_t owner_key) : NumPanel(owner_key), m_id_generator_static(450000) {}

    void AddGroupControl(s_PanGenHelper& helper, const TagPath& path, std::int32_t always_enabled, const char* title,
                         std::int32_t open) override;
    void AddSeparatorControl(s_PanGenHelper& helper) override;
    void AddIntControl(s_PanGenHelper& helper, const TagPath& path, const ParamCell<int>& range, const char* name,
                       const ConditionBase* condition) override;
    void AddDblControl(s_PanGenHelper& helper, const TagPath& path, std::int32_t unit, const ParamCell<double>& range,
                       const char* name, const ConditionBase* condition) override;
    void AddStringControl(s_PanGenHelper& helper, const TagPath& path, const char* name, const ConditionBase* condition) override;
    void AddBoolControl(s_PanGenHelper& helper, const TagPath& path, const char* name, const ConditionBase* condition) override;
    void AddEnumControl(s_PanGenHelper& helper, const TagPath& path, std::int32_t type, const PanStrItems& items, const char* name,
                        const ConditionBase* condition) override;
    void AddComboControl(s_PanGenHelper& helper, const TagPath& path, const PanStrItems& items, const char* name,
                         const ConditionBase* condition) override;
    void AddComboControl(s_PanGenHelper& helper, const TagPath& path, const TagPath& list, const char* name,
                         const ConditionBase* condition) override;
    void AddComboControl(s_PanGenHelper& helper, const TagPath& path, const char* name, const ConditionBase* condition) override;
    void AddLibViewControl(s_PanGenHelper& helper, const TagPath& path, const char* name, const ConditionBase* condition) override;
    void AddBtnControl(s_PanGenHelper& helper, const TagPath& path, SObject<Cell>& msg, const char* name,
                       const ConditionBase* condition) override;
    void AddGxControl(s_PanGenHelper& helper, const TagPath& path, const char* name, const ConditionBase* condition) override;
    using NumPanel::AddHiddenDataControl;
    void AddHiddenDataControl(s_PanGenHelper& helper, const TagPath& path) override;
    void AddStaticTextControl(s_PanGenHelper& helper, const char* text, const ConditionBase* condition) override;
    void BeginHGroup(s_PanGenHelper& helper) override;
    void EndHGroup(s_PanGenHelper& helper) override;

    // The choice tool's options cell joins the roots at level 1 first (a
    // panel made while it does not exist goes without it).
    void IniPanel(const NumPanel& templ) override;
    void CountHiddenDataIds() override {}
    bool IsPanelQuery() const override { return true; }
    // The owner object's whole panel into its node's container; nothing when
    // the node is gone.
    void ForceExportToParamMap() override;

    // Hands the controls their provisional ids; stops when the parameter
    // map's ids reach the counter.
    void PreprocessIDs();

    // Which controls an export reaches: all, all but the hidden data
    // controls, or only those.
    enum class Controls { All, Shown, HiddenData };
    // Every control's value into the container, and back.
    void ExportToContainer(BaseContainer& container, Controls which = Controls::All);
    void ImportFromContainer(BaseContainer& container);
    // Only the values of the controls whose paths reach a tag from root,
    // those in rows included.
    void ImportFromContainer(BaseContainer& container, HCell& root);
    void ExportToContainer(BaseContainer& container, HCell& root);
    // A node message: description changes and button commands become panel
    // events; other messages are ignored.
    void ProcessNodeMessage(GeListNode* node, std::int32_t type, void* data);
    // The enabled state of the control of the description id; true when no
    // control has it.
    bool IsControlEnabled(std::int32_t id);
    // Loads the host's base description "Obase", lets every control add its
    // element (up to and with the first button) and sets the loaded flag (2)
    // in flags; a failed load adds nothing and leaves the flags.
    void GetDDescription(GeListNode* node, Description* description, std::int32_t& flags);
    // The same with every control but the "Edit" button, then the parameter
    // map's unclaimed records of the owner are retired.
    void GetDDescriptionForChoiceTool(GeListNode* node, Description* description, std::int32_t& flags);
    // The tool dialog: group 802 of one column, each group's block, rows and
    // controls.
    void CreateDialogLayout(GeDialog& dialog);
    // A dialog command as begin, press and end events; a handled press runs
    // the focused utility, refreshes the options and this panel and redraws.
    bool ProcessDialogCommand(std::int32_t id);
    bool ProcessDialogMessage(const BaseContainer& msg, BaseContainer& result);

    // The next group id of the process.
    static std::int32_t s_group_id_generator;

    // The container values go to: the owner object's node's own while its
    // wrap lives (the host may have moved the object's data to another
    // node, as its undo does), else m_host_data.
    BaseContainer* HostData();

    std::int32_t m_id_generator_static;
    BaseContainer* m_host_data = nullptr;

private:
    void RedrawAfterChange();
    void DescribeControls(GeListNode* node, Description* description, std::int32_t& flags, bool choice_tool);
    void PreprocessIDsRecur(HCell& parent, std::int32_t group);
};
