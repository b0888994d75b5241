// The stand-in's records of what the numeric panels hand the host: the
// description a node fills (its elements in the order set, the single id the
// host asks for), passed to the module as its Description handle. Dialog
// gadgets and quick tabs are logged as calls ("GeDialog::...") in order.
#pragma once

#include <vector>

#include "platform/host/sdk/HostTable.h"

namespace orbak_host {

struct DescriptionElement {
    DescID id;
    BaseContainer settings;
    DescID group;
};

struct DescriptionRec {
    // Null: every element is asked for.
    const DescID* single = nullptr;
    std::vector<DescriptionElement> elements;

    Description* Handle() { return reinterpret_cast<Description*>(this); }
    static DescriptionRec& Of(Description* description) { return *reinterpret_cast<DescriptionRec*>(description); }
    const DescriptionElement* Find(Int32 id) const
    {
        for (const DescriptionElement& e : elements)
            if (e.id[0].id == id)
                return &e;
        return nullptr;
    }
};

// Fills the panels' entries of the table.
void FillPanelTable(OrbakHostTable& table);
// The value gadgets of dialogs (GadgetTable.cpp); FillPanelTable calls it.
void FillGadgetTable(OrbakHostTable& table);
// The combo boxes of dialogs (ComboBoxTable.cpp); FillPanelTable calls it.
void FillComboBoxTable(OrbakHostTable& table);
// Puts value into gadget id of the dialog of handle (GeDialog's m_host), as
// a user's input.
void SetGadgetValue(void* handle, Int32 id, const GeData& value);

} // namespace orbak_host
