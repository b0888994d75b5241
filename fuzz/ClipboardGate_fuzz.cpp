// Arbitrary bytes as the clipboard's text: opening the clipboard gate for
// reading answers true and serves exactly the bytes the text decodes to (none
// for text that is not Base64), which written through the gate again decode
// to the same bytes; the chunk reader on that clipboard answers false,
// leaving its list as it was, or true.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "system/Gates/ChunkList.h"
#include "system/Gates/ClipboardGate.h"
#include "system/Gates/GateKey.h"
#include "system/WndGx/Soft_platf/SfWndGx.h"
#include "system/WndGx/WndGx.h"

namespace {

// A window whose clipboard is a string.
class FuzzWnd : public SfWndGx {
public:
    bool WriteClipboard(const DynamicString<char>& text) override
    {
        m_clipboard.assign(text.String(), static_cast<std::size_t>(text.StrCount()));
        return true;
    }
    void ReadClipboard(DynamicString<char>& text) override
    {
        text.SetStringN(m_clipboard.data(), static_cast<int>(m_clipboard.size()));
    }

    std::string m_clipboard;
};

FuzzWnd* g_wnd = nullptr;

// Everything the gate serves, read in pieces of growing size.
std::vector<unsigned char> ReadAll(ClipboardGate& gate)
{
    std::vector<unsigned char> bytes;
    unsigned char piece[64];
    for (std::uint64_t n = 1;; n = n % 64 + 1) {
        if (gate.Read(piece, n)) {
            bytes.insert(bytes.end(), piece, piece + n);
            continue;
        }
        if (n == 1)
            return bytes;
        n = 0;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    [[maybe_unused]] static const bool registered = [] {
        s_cell_table.Alloc(64);
        s_gcelltable.Alloc(64);
        Register<Cell>();
        Register<HCell>();
        Register<IntCell>();
        g_wnd = new FuzzWnd();
        GCellTableItem* item = new GCellTableItem;
        item->m_first.MoveObj(new HddGateKey(Path<char>("window.orbak")));
        item->m_second.MoveObj(g_wnd);
        s_gcelltable.Move(item, 1);
        return true;
    }();
    // Text in the clipboard has no zero bytes; a string ends at the first.
    if (size > 1 << 20 || std::memchr(data, 0, size) != nullptr)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    g_wnd->m_clipboard = text;

    DynamicString<char> probe;
    probe.SetStringN(text.data(), static_cast<int>(text.size()));
    const std::size_t expected = probe.Base64BytesCount();

    ClipboardGate gate;
    if (!gate.Open(0) || !gate.IsOpen())
        std::abort();
    const std::vector<unsigned char> bytes = ReadAll(gate);
    if (bytes.size() != expected || !gate.Close() || gate.IsOpen())
        std::abort();

    if (!bytes.empty()) {
        ClipboardGate writer;
        if (!writer.Open(1) || !writer.Write(bytes.data(), bytes.size()) || !writer.Close())
            std::abort();
        ClipboardGate reader;
        if (!reader.Open(0) || ReadAll(reader) != bytes)
            std::abort();
        g_wnd->m_clipboard = text;
    }

    Container<Chunk> list;
    list.AddNew(1).m_skey = CellKey::Cell;
    if (!ReadChunks(gate, list) && (list.Count() != 1 || list.Get(0).m_skey != CellKey::Cell))
        std::abort();
    if (gate.IsOpen())
        std::abort();
    return 0;
}
