// The stand-in's records of what the numeric panels hand the host: the
// description a node fills (its elements in the order set, the single id the
// host asks for), passed to the module as its Description handle. Dialog
// gadgets and quick tabs are logged as calls ("GeDialog::...") in order.
#pragma once

#include <memory>
#include <string>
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

// One gadget of a module dialog: its kind ("group", "button", "edit",
// "static", "separator", "custom", "weights", "border", "checkbox",
// "number"), id, text and the
// call's other arguments as the log shows them, its state, and for a group
// what it holds.
struct Gadget {
    std::string kind;
    Int32 id = 0;
    std::string text;
    std::string args;
    bool enabled = true;
    bool hidden = false;
    std::vector<std::unique_ptr<Gadget>> children;

    // Depth first, this gadget included; null when none has the id.
    Gadget* Find(Int32 gadget_id);
};

// The gadget tree of one dialog, built as the module lays it out: a group's
// begin opens it, its end closes it. A gadget added or a group opened while
// the fault point "gadget" fails is refused (the call answers false and adds
// nothing); an end without an open group is refused too.
struct DialogGadgets {
    Gadget root;
    std::vector<Gadget*> open;

    Gadget* Add(const std::string& kind, Int32 id, const std::string& text, const std::string& args);
    Gadget* Begin(Int32 id, const std::string& title, const std::string& args);
    bool End();

    // The tree of a dialog handle, made on first use, dropped with the dialog.
    static DialogGadgets& Of(void* handle);
    static void Forget(void* handle);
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
// The host handle of a live dialog (its gadget tree's key), null for none.
void* DialogHandleOf(const GeDialog* dialog);
// Selects tab of the quick-tab bar of gadget id, the others cleared, as a
// user's click (PanelTable.cpp); false when no live bar has that id or the
// bar has no such tab.
bool ClickQuickTab(Int32 id, Int32 tab);

} // namespace orbak_host
