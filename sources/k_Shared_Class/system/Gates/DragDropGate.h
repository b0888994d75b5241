// DragDropGate: the gate over the drag-and-drop exchange file,
// "drag_drop.orbak" in the plug-in's data folder. Every instance works on the
// same file and differs only in its open state; the file holds one chunk
// list, rewritten whole by every WriteCell, and outlives the run (the last
// writer wins, in this process or another).
//
// Closed (mode -1, no file) -> Open -> reading (0) or writing (1) -> Close ->
// closed. Close after writing answers false when the system could not take
// every byte. WriteCell and ReadCell leave the gate closed.
#pragma once

#include <cstdint>
#include <cstdio>

#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "system/VirtualGate.h"

class DragDropGate : public VirtualGate {
    CELL_HEAD_CLASS(DragDropGate, VirtualGate)

    DragDropGate() = default;
    DragDropGate(const DragDropGate&) = delete;
    DragDropGate& operator=(const DragDropGate&) = delete;
    ~DragDropGate() override;

    // Checks that key is a drag-and-drop key; there is nothing to copy.
    void Copy(const GateKey& key) override;
    // "wb" for mode 1 (the file is emptied), "rb" for any other mode; a
    // missing data folder is not made.
    bool Open(int mode) override;
    bool Close() override;
    bool Write(const void* data, std::uint64_t size) override;
    bool Read(void* data, std::uint64_t size) override;
    bool IsOpen() const override { return m_file != nullptr; }
    // The module's static drag-and-drop key.
    const GateKey& Key() const override;

    // Writes cell through gate as a chunk list: a cell of an HCell class as
    // a copy of its whole hierarchy under a temporary GCell root, any other
    // cell as one chunk. False when the cell could not be exported or the
    // list not written; nothing of an earlier drag is left to drop then.
    static bool WriteCell(VirtualGate& gate, const Cell& cell);
    // Makes a new cell from a list of exactly one chunk read through gate:
    // created by its class key where stored data may name that class (never
    // a hierarchical cell, which only its own master can hold), imported as
    // data of this version. True puts the cell into result, deleting the one
    // it held; false leaves result as it was.
    static bool ReadCell(VirtualGate& gate, SMaster<Cell>& result);

private:
    std::int32_t m_mode = -1;
    std::FILE* m_file = nullptr;
};
