// A toolkit window whose clipboard is a string, for the clipboard gate of
// tests and fuzz targets: it notes each hand-over and can be told to refuse
// one. Entered in the gate table under "window.orbak", where the gate finds
// its window.
#pragma once

#include <string>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "system/Gates/GateKey.h"
#include "system/WndGx/Soft_platf/SfWndGx.h"
#include "system/WndGx/WndGx.h"

namespace orbak_testing {

class ClipboardWnd : public SfWndGx {
public:
    bool WriteClipboard(const DynamicString<char>& text) override
    {
        writes++;
        if (refuse)
            return false;
        clipboard.assign(text.String(), static_cast<std::size_t>(text.StrCount()));
        return true;
    }
    void ReadClipboard(DynamicString<char>& text) override
    {
        text.SetStringN(clipboard.data(), static_cast<int>(clipboard.size()));
    }

    std::string clipboard;
    int writes = 0;
    bool refuse = false;
};

// The table owns wnd from here on, until LeaveClipboardWnd gives it back.
inline bool EnterClipboardWnd(ClipboardWnd* wnd)
{
    GCellTableItem* item = new GCellTableItem;
    item->m_first.MoveObj(new HddGateKey(Path<char>("window.orbak")));
    item->m_second.MoveObj(wnd);
    return s_gcelltable.Move(item, 1);
}

inline void LeaveClipboardWnd(ClipboardWnd& wnd)
{
    s_gcelltable.ExcludeCell(HddGateKey(Path<char>("window.orbak")), wnd);
}

} // namespace orbak_testing
