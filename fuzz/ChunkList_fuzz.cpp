// Arbitrary bytes as a chunk list (a preset file, the drag-and-drop exchange
// file): the reader answers false, leaving the list as it was, or true; a
// list it accepts is written again and reads back the same. The drop reader
// on the same bytes answers false, leaving its result as it was, or true
// with a new cell of the single chunk's class, of any class of the whole
// table that stored data may name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "fuzz/ReadCellCheck.h"
#include "system/Gates/ChunkList.h"
#include "system/Gates/GateKey.h"
#include "system/VirtualGate.h"

namespace {

// A gate over bytes in memory.
class MemGate : public VirtualGate {
    CELL_HEAD_IDENTITY(Crc64WE("FuzzMemGate"), VirtualGate::CellSKeyStat(), "FuzzMemGate")

    void Copy(const GateKey&) override {}
    bool Open(int mode) override
    {
        m_mode = mode;
        m_pos = 0;
        if (mode == 1)
            m_bytes.clear();
        return true;
    }
    bool Close() override
    {
        m_mode = -1;
        return true;
    }
    bool Write(const void* data, std::uint64_t size) override
    {
        if (m_mode != 1)
            std::abort();
        const unsigned char* p = static_cast<const unsigned char*>(data);
        m_bytes.insert(m_bytes.end(), p, p + size);
        return true;
    }
    bool Read(void* data, std::uint64_t size) override
    {
        if (m_mode != 0)
            std::abort();
        if (size > m_bytes.size() - m_pos)
            return false;
        if (size > 0)
            std::memcpy(data, m_bytes.data() + m_pos, size);
        m_pos += size;
        return true;
    }
    bool IsOpen() const override { return m_mode != -1; }
    const GateKey& Key() const override { return s_clipboardgatekey; }

    std::vector<unsigned char> m_bytes;

private:
    int m_mode = -1;
    std::uint64_t m_pos = 0;
};

bool SameData(const MemBlock& a, const MemBlock& b)
{
    if (a.Size() != b.Size())
        return false;
    std::vector<unsigned char> x(a.Size()), y(b.Size());
    MemBlockReader ra(a), rb(b);
    return x.empty() || (ra.ReadNextRaw(x.data(), x.size()) && rb.ReadNextRaw(y.data(), y.size()) && x == y);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The whole table, as start-up fills it: a drop may name any class.
    [[maybe_unused]] static const bool registered = [] {
        s_cell_table.Alloc(64);
        s_gcelltable.Alloc(64);
        RegisterCells();
        return true;
    }();

    MemGate in;
    in.m_bytes.assign(data, data + size);

    Container<Chunk> list;
    list.AddNew(1).m_skey = CellKey::Cell;
    if (!ReadChunks(in, list)) {
        if (list.Count() != 1 || list.Get(0).m_skey != CellKey::Cell || in.IsOpen())
            std::abort();
    } else {
        MemGate out;
        Container<Chunk> back;
        if (in.IsOpen() || !WriteChunks(out, list) || !ReadChunks(out, back) || back.Count() != list.Count())
            std::abort();
        for (int i = 0; i < list.Count(); i++) {
            const Chunk& a = list.Get(i);
            const Chunk& b = back.Get(i);
            if (a.m_skey != b.m_skey || a.m_version.Cmp(b.m_version) != 0 || a.m_reserved != b.m_reserved ||
                a.m_child_count != b.m_child_count || !SameData(a.m_data, b.m_data))
                std::abort();
        }
    }

    CheckReadCell(in, list);
    return 0;
}
