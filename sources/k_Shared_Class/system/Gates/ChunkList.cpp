#include "system/Gates/ChunkList.h"

#include <memory>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/CellStream.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Lang/Asrt.h"
#include "system/VirtualGate.h"

namespace {

// The version text of chunks read in a layout that stores none.
constexpr const char* kUnversionedText = "5.2036";

template <class T>
bool WriteValue(VirtualGate& gate, const T& value)
{
    return gate.Write(&value, sizeof(T));
}

template <class T>
bool ReadValue(VirtualGate& gate, T& value)
{
    return gate.Read(&value, sizeof(T));
}

std::uint64_t DataCrc(const MemBlock& data)
{
    std::uint64_t crc = 0;
    for (const Block* b = data.FirstP(); b != nullptr; b = b->NextP())
        crc = Crc64WEFast(b->RawDataP(), b->NextP() != nullptr ? data.BlockSize() : data.LastSize(), crc);
    return crc;
}

// The used bytes of data in pieces of its block size, each straight from its
// block.
bool WriteBlocks(VirtualGate& gate, const MemBlock& data)
{
    for (const Block* b = data.FirstP(); b != nullptr; b = b->NextP()) {
        const std::uint64_t size = b->NextP() != nullptr ? data.BlockSize() : data.LastSize();
        if (size > 0 && !gate.Write(b->RawDataP(), size))
            return false;
    }
    return true;
}

bool WriteChunk(VirtualGate& gate, const Chunk& chunk)
{
    const std::uint64_t size = chunk.m_data.Size();
    MemBlock version(1024);
    MemBlockWriter writer(version);
    if (!WriteValue(gate, chunk.m_skey) || !WriteValue(gate, kChunkMarker) || !WriteValue(gate, chunk.m_reserved) ||
        !WriteValue(gate, chunk.m_child_count) || !WriteValue(gate, size) || !WriteValue(gate, DataCrc(chunk.m_data)))
        return false;
    if (!chunk.m_version.Export(writer) || !WriteValue(gate, version.Size()))
        return false;
    return WriteBlocks(gate, version) && WriteBlocks(gate, chunk.m_data);
}

// Appends one chunk to list; on false the chunk may be there, part read.
bool ReadChunk(VirtualGate& gate, Container<Chunk>& list)
{
    std::uint64_t skey = 0;
    if (!ReadValue(gate, skey) || s_cell_table.FindP(CellTableKey{skey}) == nullptr)
        return false;
    std::int32_t marker = 0;
    std::uint64_t reserved = 0;
    std::int32_t child_count = 0;
    std::uint64_t size = 0;
    std::uint64_t crc = 0;
    if (!ReadValue(gate, marker) || !ReadValue(gate, reserved) || !ReadValue(gate, child_count) ||
        !ReadValue(gate, size) || !ReadValue(gate, crc))
        return false;
    DynamicString<char> version;
    if (marker == kChunkMarker || marker == kChunkMarkerVersionUnused) {
        std::uint64_t version_size = 0;
        if (!ReadValue(gate, version_size) || version_size == 0)
            return false;
        MemBlock block(1024);
        if (!ReadStreamToMemBlock(gate, block, version_size, 0))
            return false;
        MemBlockReader reader(block);
        if (!version.Import(reader))
            return false;
    }
    if (marker != kChunkMarker)
        version.SetString(kUnversionedText);

    Chunk& chunk = list.AddNew(list.Count() > 16 ? list.Count() : 16);
    chunk.m_skey = skey;
    chunk.m_version.SetString(version);
    chunk.m_reserved = reserved;
    chunk.m_child_count = child_count;
    return ReadStreamToMemBlock(gate, chunk.m_data, size, crc);
}

// A list must end where the input ends: one more byte is input this reader
// does not understand.
bool AtEnd(VirtualGate& gate)
{
    unsigned char byte = 0;
    return !gate.Read(&byte, 1);
}

} // namespace

Chunk::Chunk(std::uint64_t skey, std::int32_t child_count) : m_skey(skey), m_child_count(child_count), m_data(1024)
{
    m_version.Printf(16, "%.4f", kCellStreamVersion);
}

bool WriteChunks(VirtualGate& gate, const Container<Chunk>& list)
{
    if (!gate.IsOpen() && !gate.Open(1))
        return false;
    const std::uint32_t count = static_cast<std::uint32_t>(list.Count());
    bool success = WriteValue(gate, count);
    for (int i = 0; success && i < list.Count(); i++)
        success = WriteChunk(gate, list.Get(i));
    // Close flushes: a file the system could not take in full is no success.
    bool closed = gate.Close();
    return success && closed;
}

bool ReadChunks(VirtualGate& gate, Container<Chunk>& list)
{
    if (!gate.IsOpen() && !gate.Open(0))
        return false;
    const int before = list.Count();
    std::uint32_t count = 0;
    bool success = ReadValue(gate, count);
    for (std::uint32_t i = 0; success && i < count; i++)
        success = ReadChunk(gate, list);
    success = success && AtEnd(gate);
    success = gate.Close() && success;
    if (!success) {
        while (list.Count() > before)
            list.DeleteLast();
    }
    return success;
}

// Depth first with a stack of the next child position per level, so that a
// deep hierarchy needs no deep calls.
bool ExportHierarchyChunks(const HCell& cell, Container<Chunk>& list)
{
    DynamicArray<const HCell*> cells;
    DynamicArray<int> next;
    const HCell* cur = &cell;
    for (;;) {
        Chunk* chunk = new Chunk(cur->CellSKey(), cur->ChildCount());
        MemBlockWriter writer(chunk->m_data);
        if (!cur->Export(writer)) {
            delete chunk;
            return false;
        }
        list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, chunk,
                                      list.Count() > 16 ? list.Count() : 16);
        cells.AddItemToArray(cur, 16);
        next.AddItemToArray(0, 16);
        // Up to the nearest level with a child left.
        while (next.Count() > 0 && next.Get(next.LastI()) >= cells.Get(cells.LastI())->ChildCount()) {
            next.DeleteLast();
            cells.DeleteLast();
        }
        if (next.Count() == 0)
            return true;
        int& pos = next.GetM(next.LastI());
        cur = &cells.Get(cells.LastI())->Child(pos);
        pos = pos + 1;
    }
}

bool ReadStreamToMemBlock(VirtualGate& gate, MemBlock& block, std::uint64_t size, std::uint64_t crc)
{
    if (size == 0)
        return true;
    ASRT(block.FirstP() == __null);
    block.ChangeBlockSize(size < kChunkReadPiece ? size : kChunkReadPiece);
    MemBlockWriter writer(block);
    std::unique_ptr<unsigned char[]> buffer;
    std::uint64_t buffer_size = 0;
    std::uint64_t read_crc = 0;
    for (std::uint64_t done = 0; done < size;) {
        const std::uint64_t rest = size - done;
        // Each piece as large as the bytes before it, from kChunkFirstPiece
        // on: a size the input only claims costs no memory but one block
        // beyond the bytes that came.
        std::uint64_t piece = done < kChunkFirstPiece ? kChunkFirstPiece : done;
        piece = piece < block.BlockSize() ? piece : block.BlockSize();
        piece = piece < rest ? piece : rest;
        if (piece > buffer_size) {
            buffer.reset(new unsigned char[piece]);
            buffer_size = piece;
        }
        if (!gate.Read(buffer.get(), piece))
            return false;
        writer.WriteNextRaw(buffer.get(), piece);
        // While the piece is still in the cache.
        if (crc != 0)
            read_crc = Crc64WEFast(buffer.get(), piece, read_crc);
        done += piece;
    }
    return crc == 0 || read_crc == crc;
}
