// EtpsCell: a list of edge references as a cell, the selection that the edge
// editors receive as a message and that a vault keeps.
//
// Own bytes in a cell stream: the int32 record count, then each EdgTopo's 16
// bytes as they lie in memory. A count below 0 or larger than the bytes left
// is refused; a refused stream leaves the list as it was.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/ELEM.h"

class EtpsCell : public Cell {
    CELL_HEAD_CLASS(EtpsCell, Cell)

    EtpsCell() = default;
    EtpsCell(const EtpsCell&) = delete;
    EtpsCell& operator=(const EtpsCell&) = delete;

    void Copy(const Cell& old) override;
    // Takes the list of a message whose class is or derives from EtpsCell.
    SSlave<Cell> Processing(const Cell& msg) override;
    // The same class key and the same records in the same order; an unset
    // orientation (-1) compares as a value like any other.
    bool operator==(const Cell& other) const override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    // Replaces the list by a copy of etps.
    virtual void SetEtps(const DynamicArray<EdgTopo>& etps);

    const DynamicArray<EdgTopo>& Etps() const { return m_etps; }

    DynamicArray<EdgTopo> m_etps;
};
