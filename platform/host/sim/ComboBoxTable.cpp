// The combo boxes of the panels' dialogs: adding one, its entries (the
// gadget's children) and their removal are logged ("GeDialog::...") in
// order. The chosen entry is the gadget's Int32 value (GadgetTable.cpp),
// which SetGadgetValue sets as a user's choice.
#include <string>

#include "platform/host/sim/Host.h"
#include "platform/host/sim/PanelRecords.h"

namespace orbak_host {

namespace {

Host& H() { return TheHost(); }
std::string S(Int32 v) { return std::to_string(v); }
std::string B(bool v) { return v ? "true" : "false"; }

Bool AddComboBox(void*, Int32 id, Int32 flags, Int32 w, Int32 h, Bool special_align, Bool allow_filtering)
{
    H().Log("GeDialog::AddComboBox", S(id) + ", " + S(flags) + ", " + S(w) + ", " + S(h) + ", " + B(special_align) + ", " +
                                         B(allow_filtering));
    return true;
}

Bool AddChild(void*, Int32 id, Int32 sub_id, const String* text)
{
    H().Log("GeDialog::AddChild", S(id) + ", " + S(sub_id) + ", \"" + (text ? text->Text() : "") + "\"");
    return true;
}

Bool FreeChildren(void*, Int32 id)
{
    H().Log("GeDialog::FreeChildren", S(id));
    return true;
}

} // namespace

void FillComboBoxTable(OrbakHostTable& t)
{
    t.DialogAddComboBox = AddComboBox;
    t.DialogAddChild = AddChild;
    t.DialogFreeChildren = FreeChildren;
}

} // namespace orbak_host
