// VirtualGate: the cell through which bytes leave the process for one place
// outside the data model, or come back from it (a disk file, the clipboard,
// the drag-and-drop exchange file). Chunk lists and memory blocks go through
// any gate by these operations alone.
//
// Protocol: Open (0 read, 1 write), then Read calls in mode 0 or Write calls
// in mode 1, then Close; a closed gate can be opened again. Each kind keeps
// its mode, -1 while closed. Misuse (opening an open gate, reading or writing
// in the wrong mode) stops with "false"; an I/O failure only answers false.
// Copy hands a gate its key once, right after the gate is created from it.
//
// A gate has no dirty state, no stream form and no value to copy: the other
// operations are Cell's. The class is abstract and registered without Create.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Cell.h"

class GateKey;
class MemBlock;

class VirtualGate : public Cell {
    CELL_HEAD_CLASS_ABSTRACT(VirtualGate, Cell)

    using Cell::Copy;
    // Makes key the gate's key; each kind refuses a key of another class.
    virtual void Copy(const GateKey& key) = 0;
    virtual bool Open(int mode) = 0;
    // Closing a closed gate does nothing; both answer true.
    virtual bool Close() = 0;
    // Exactly size bytes; false when the underlying write failed.
    virtual bool Write(const void* data, std::uint64_t size) = 0;
    // Exactly size bytes; false when fewer are available.
    virtual bool Read(void* data, std::uint64_t size) = 0;
    virtual bool IsOpen() const = 0;
    virtual const GateKey& Key() const = 0;
};

// A message carrying a gate mode, -1 when new; its bytes are the mode, 4 raw
// bytes little-endian.
class VirtualGate_Get_GateMode_Msg : public Cell {
    CELL_HEAD_CLASS(VirtualGate_Get_GateMode_Msg, Cell)

    // A short stream leaves the mode as it was.
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    std::int32_t m_mode = -1;
};

// Writes the whole data of block into an open gate, one piece per block.
bool WriteMemBlockToStream(VirtualGate& gate, const MemBlock& block);
