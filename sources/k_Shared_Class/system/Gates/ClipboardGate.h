// ClipboardGate: the gate that carries a byte stream through the host
// clipboard as Base64 text (RFC 4648: the standard alphabet, '=' padding, no
// line breaks). Bytes written collect in memory and go to the clipboard as
// one text when the gate closes; opening for reading decodes the clipboard's
// text into memory, from which reads are served. A clipboard without valid
// Base64 text opens as an empty stream.
//
// The clipboard is reached through the toolkit window registered in the gate
// table under the disk-gate key "window.orbak" (WndGx::WndM), found when the
// gate is made. The clipboard is touched only by Open in mode 0 and by Close
// after writing; destroying the gate closes it, so written bytes still go.
// Close answers false when written bytes could not be handed over.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "system/VirtualGate.h"

class WndGx;

class ClipboardGate : public VirtualGate {
    CELL_HEAD_CLASS(ClipboardGate, VirtualGate)

    // Stops when no window is registered under "window.orbak".
    ClipboardGate();
    ClipboardGate(const ClipboardGate&) = delete;
    ClipboardGate& operator=(const ClipboardGate&) = delete;
    ~ClipboardGate() override;

    // Checks that key is a clipboard key; there is nothing to copy.
    void Copy(const GateKey& key) override;
    bool Open(int mode) override;
    bool Close() override;
    // False for bytes beyond what one clipboard text can carry.
    bool Write(const void* data, std::uint64_t size) override;
    bool Read(void* data, std::uint64_t size) override;
    bool IsOpen() const override { return m_mode != -1; }
    // The module's static clipboard key.
    const GateKey& Key() const override;

private:
    SSlave<WndGx> m_wnd;
    std::int32_t m_mode = -1;
    DynamicArray<unsigned char> m_bytes;
    DynamicString<char> m_text;
    std::uint64_t m_read_pos = 0;
};
