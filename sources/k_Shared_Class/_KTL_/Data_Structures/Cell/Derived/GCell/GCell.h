// GCell: the hierarchical cell that can stand behind a gate.
//
// Built from a gate key, it creates the gate the key names, owns it for its
// whole life and registers itself in the gate table s_gcelltable
// (GCellTable.h) under its own copy of the key, so that code holding an equal
// key finds the cell and, through it, the gate. A key already registered
// stops the construction. Built without a key it is a plain HCell whose gate
// slot stays empty (the scene, the option tree and the toolkit windows).
//
// A registered cell belongs to the table, which deletes it when the module is
// unloaded. A registered cell deleted earlier (the temporary root of a drag)
// takes its own entry out of the table as it dies, so the table never holds a
// dead cell and the key can be registered again.
#pragma once

#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "system/VirtualGate.h"

class GCell : public HCell {
    CELL_HEAD_CLASS(GCell, HCell)

    GCell() = default;
    // Creates the gate of gkey, hands it the key and registers this cell.
    explicit GCell(const ::GateKey& gkey);
    ~GCell() override;

    // The gate's SetDirt first (a gate keeps no mark), then HCell's rule.
    void SetDirt() override;
    VirtualGate* Gate() override;
    // The gate's key; a cell without a gate stops.
    const ::GateKey& GateKey() const override;
    // One frame of a window; nothing for the cell itself.
    virtual void Frame();

private:
    SObject<VirtualGate> m_gate;
};
