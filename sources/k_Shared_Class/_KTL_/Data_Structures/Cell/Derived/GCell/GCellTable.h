// GCellTable s_gcelltable: the process-wide gate table, from gate key to the
// GCell registered under it (GCell.h), an open-addressing HashContainer.
//
// Invariants:
// - Each entry holds its own copy of the key (first) and the registered cell
//   (second); the cell owns the gate made from the key, whose Key equals the
//   entry's key. No two entries hold equal keys (the key's operator==).
// - An entry's home slot is its key's Hash modulo the slot count; a probe run
//   from the home slot to the entry holds no empty slot. Taking an entry out
//   re-seats the rest of its run to keep this so.
// - The table owns every entry, key copy and cell, except that a registered
//   cell deleted by another owner takes its entry out as it dies.
//
// Start-up allocates 64 slots once, before the classes are registered; the
// table grows by doubling past 75 percent and never shrinks. Destroying it
// deletes, per entry, the cell (and with it the gate), then the key copy.
#pragma once

#include "_KTL_/Data_Structures/Arrays/HashContainer.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCell.h"
#include "_KTL_/Data_Structures/DataTypes/Pair.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "system/Gates/GateKey.h"

using GCellTableItem = Pair<SObject<GateKey const>, SObject<GCell> >;

class GCellTable : public HashContainer<GCellTableItem> {
public:
    GCellTable() = default;
    ~GCellTable();

    using HashContainer<GCellTableItem>::FindP;
    // The entry whose key equals key, or none.
    const GCellTableItem* FindP(const GateKey& key) const;

    // For a dying GCell registered under key: takes its entry out and deletes
    // the key copy, leaving the cell itself to its destruction. Nothing when
    // the entry under key holds another cell or there is none.
    void ExcludeCell(const GateKey& key, const GCell& cell);

private:
    int FindSlot(const GateKey& key) const;
    // Empties slot and re-inserts the entries that follow it up to the next
    // empty slot; the caller owns the answer.
    GCellTableItem* TakeOut(int slot);
};

extern GCellTable s_gcelltable;
