// C4dNumPanel: the host's form of the numeric panel, the panel the cell table
// makes by the NumPanel key (CreatePlatfNumPanel is defined with it). It keeps
// NumPanel's key, parent key and name; every class's template panel derives
// from it.
//
// Without controls so far, its transfers to and from the host carry nothing:
// the container transfers and the node messages do nothing, every id is
// enabled, and the descriptions load the host's base description and add no
// element of their own.
//
// m_host_data is the data container of the host node or tool the panel
// serves, not owned; null until the host side binds the panel.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"

class BaseContainer;
class Description;
class GeListNode;

class C4dNumPanel : public NumPanel {
public:
    // A working panel: owner key 0, no ids of its own (they come with the
    // template's controls).
    C4dNumPanel() : NumPanel(0), m_id_generator_static(0) {}
    // A class's template panel: its controls' ids start at 450000.
    explicit C4dNumPanel(std::uint64_t owner_key) : NumPanel(owner_key), m_id_generator_static(450000) {}

    // Every control's value into the container, and back.
    void ExportToContainer(BaseContainer& container);
    void ImportFromContainer(BaseContainer& container);
    // A node message: description changes and button commands become panel
    // events.
    void ProcessNodeMessage(GeListNode* node, std::int32_t type, void* data);
    // The enabled state of the control of the description id; true when no
    // control has it.
    bool IsControlEnabled(std::int32_t id) const;
    // Loads the host's base description "Obase", lets every control add its
    // element and sets the loaded flag (2) in flags; a failed load leaves
    // the flags as they were. The choice tool's form leaves out the "Edit"
    // button.
    void GetDDescription(GeListNode* node, Description* description, std::int32_t& flags);
    void GetDDescriptionForChoiceTool(GeListNode* node, Description* description, std::int32_t& flags);

    std::int32_t m_id_generator_static;
    BaseContainer* m_host_data = nullptr;
};
