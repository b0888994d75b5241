// Arbitrary bytes as the clipboard's text: opening the clipboard gate for
// reading answers true and serves exactly the bytes the text decodes to (none
// for text that is not Base64), which written through the gate again decode
// to the same bytes; the chunk reader on that clipboard answers false,
// leaving its list as it was, or true; a paste through it answers false,
// leaving its result as it was, or true with a new cell of the single
// chunk's class, of any class of the whole table that stored data may name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "fuzz/ReadCellCheck.h"
#include "system/Gates/ChunkList.h"
#include "system/Gates/ClipboardGate.h"
#include "testing/ClipboardWnd.h"

namespace {

orbak_testing::ClipboardWnd* g_wnd = nullptr;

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
    // The whole table, as start-up fills it: a paste may name any class.
    [[maybe_unused]] static const bool registered = [] {
        s_cell_table.Alloc(64);
        s_gcelltable.Alloc(64);
        RegisterCells();
        g_wnd = new orbak_testing::ClipboardWnd();
        return orbak_testing::EnterClipboardWnd(g_wnd);
    }();
    // Text in the clipboard has no zero bytes; a string ends at the first.
    if (size > 1 << 20 || std::memchr(data, 0, size) != nullptr)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    g_wnd->clipboard = text;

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
        g_wnd->clipboard = text;
    }

    Container<Chunk> list;
    list.AddNew(1).m_skey = CellKey::Cell;
    if (!ReadChunks(gate, list) && (list.Count() != 1 || list.Get(0).m_skey != CellKey::Cell))
        std::abort();
    if (gate.IsOpen())
        std::abort();

    // A paste: a new cell of the single chunk's class, or the result as it was.
    CheckReadCell(gate, list);
    return 0;
}
