// GateKey: the small cell that names a gate: the gate class to create
// (GateCellSKey) and, where the kind needs one, its target. The gate table
// registers a GCell under a key and finds it again by an equal key, so every
// kind defines equality (operator== of Cell) and a hash, equal keys having
// equal hashes.
//
// The kinds:
// - HddGateKey, a file path: equal to another disk key of the same path; its
//   hash mixes the FNV-1a hash of the path. A default key names the next
//   "documentNN.orbak" of a process-wide counter, so no constructor leaves
//   the path empty.
// - ClipboardGateKey and DragDropGateKey carry nothing: all keys of one kind
//   are equal and hash to one constant. One static instance of each is the
//   key its gate answers and the key the toolkit looks its gate up by.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/String/Derived/Path.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"

class GateKey : public Cell {
    CELL_HEAD_CLASS_ABSTRACT(GateKey, Cell)

    // The class key of the gate this key opens.
    virtual std::uint64_t GateCellSKey() const = 0;
    virtual std::uint64_t Hash() const = 0;

    // For the hash container, which hashes its keys by this name.
    std::uint64_t ShortHashKey() const { return Hash(); }
};

class HddGateKey : public GateKey {
    CELL_HEAD_CLASS(HddGateKey, GateKey)

    // Takes the next number of the document counter.
    HddGateKey();
    // path must not be empty.
    explicit HddGateKey(const Path<char>& path);

    // From a disk key only.
    void Copy(const Cell& src) override;
    bool operator==(const Cell& other) const override;
    // The path as a string; a string that cannot be read answers false.
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    std::uint64_t GateCellSKey() const override { return CellKey::HddGate; }
    std::uint64_t Hash() const override;

    const Path<char>& GetPath() const { return m_path; }

private:
    Path<char> m_path;
};

class ClipboardGateKey : public GateKey {
    CELL_HEAD_CLASS(ClipboardGateKey, GateKey)

    std::uint64_t GateCellSKey() const override { return CellKey::ClipboardGate; }
    std::uint64_t Hash() const override { return GateCellSKey() ^ CellSKey(); }
};

class DragDropGateKey : public GateKey {
    CELL_HEAD_CLASS(DragDropGateKey, GateKey)

    std::uint64_t GateCellSKey() const override { return CellKey::DragDropGate; }
    std::uint64_t Hash() const override { return GateCellSKey() ^ CellSKey(); }
};

extern const ClipboardGateKey s_clipboardgatekey;
extern const DragDropGateKey s_dragdropgatekey;
