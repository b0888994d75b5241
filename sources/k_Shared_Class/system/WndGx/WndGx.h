// WndGx: the window of the GUI toolkit, a GCell. What depends on the platform
// is virtual; so far the clipboard, which the clipboard gate reaches through
// the window registered in the gate table under the disk-gate key
// "window.orbak".
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCell.h"

template <class T>
class DynamicString;

class WndGx : public GCell {
    CELL_HEAD_CLASS_ABSTRACT(WndGx, GCell)

    // The window registered under "window.orbak"; stops when there is none.
    static WndGx& WndM();

    // The toolkit's platform layer at start-up and shut-down: this platform
    // needs nothing set up, so it answers true and does nothing.
    static bool StartUp() { return true; }
    static void ShutDown() {}

    // Puts the text on the platform clipboard; false when it was not taken.
    virtual bool WriteClipboard(const DynamicString<char>& text) = 0;
    // The clipboard's text, empty when the clipboard holds none.
    virtual void ReadClipboard(DynamicString<char>& text) = 0;
};
