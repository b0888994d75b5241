// The stand-in's records of the module's user areas: the last image each
// blitted (0xRRGGBB, rows top first), its pen and redraw requests, and the
// areas attached to each dialog with their gadgets' sizes; custom GUIs'
// dialogs carry the id of the element they show.
#pragma once

#include <string>
#include <vector>

#include "platform/host/sdk/HostTable.h"

namespace orbak_host {

struct UserAreaRec {
    GeUserArea* area = nullptr;
    Int32 w = 0, h = 0;
    std::vector<UInt32> image;
    Vector pen;
    Int32 redraws = 0;
    // The dialog and gadget it is attached to (null, 0 while it is not).
    void* dialog = nullptr;
    Int32 gadget = 0;
};

// The record of an area's handle; null for none.
UserAreaRec* FindUserArea(void* handle);
// The areas attached to the dialog of handle, in attachment order.
std::vector<UserAreaRec*> AttachedUserAreas(void* dialog);
// The element id a custom GUI's dialog answers to GetId.
void SetDialogId(void* dialog, Int32 id);
// The module's dialog behind a dialog handle (Table.cpp).
GeDialog* DialogOfHandle(void* handle);
// Asks the area to draw its whole gadget (w × h of its AddUserArea, or its
// minimum size); false when it is not attached.
bool DrawUserArea(UserAreaRec& area);

// Drops what the host kept of a dialog's user-area gadgets (DialogFree).
void ForgetUserAreaGadgets(void* dialog);

void FillUserAreaTable(OrbakHostTable& table);

} // namespace orbak_host
