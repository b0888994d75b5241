// RefDataCell<T>: what the refine editor is asked to do, as a cell. A job
// (RefEdg) names a run of edge records to refine together (neighbours in
// the run stay connected), a run of knot values to insert into each and a
// run of knot indices (into each edge's knot vector before the refinement)
// to remove from each. Edge records name elements of the source object.
//
// Own bytes in a cell stream: the four arrays in declaration order, each as
// an int32 count and then its items' memory images (a job six int32, an
// edge record four, a value one T, an index one int32). A stream whose
// counts are negative or larger than the bytes left, or whose jobs name a
// run outside its array, is refused whole and leaves the cell as it was.
// Instances: double ("REFDATAD") and float ("REFDATAF").
#pragma once

#include <cstddef>
#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/ELEM.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"

// One refinement job: runs into the edge records, the values and the indices.
struct RefEdg {
    Interval1D edgI;
    Interval1D insT;
    Interval1D remI;
};

static_assert(sizeof(RefEdg) == 24 && offsetof(RefEdg, insT) == 8 && offsetof(RefEdg, remI) == 16);

NURBS_CELL_IDENTITY(RefDataIdentity, REFDATAD, REFDATAF)

template <class T>
class RefDataCell : public Cell {
    NURBS_CELL_HEAD(RefDataCell, RefDataIdentity, Cell::CellSKeyStat())

    RefDataCell() = default;
    RefDataCell(const RefDataCell&) = delete;
    RefDataCell& operator=(const RefDataCell&) = delete;
    ~RefDataCell() override;

    // The source's class is this one; each array becomes a copy of its.
    void Copy(const Cell& old) override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    // The run lies in an array of count items; an empty run anywhere does.
    static bool IsRunInArr(const Interval1D& run, int count);

    DynamicArray<RefEdg> m_refEdg;
    DynamicArray<EdgTopo> m_edg;
    DynamicArray<T> m_insT;
    DynamicArray<int> m_remI;
};

extern template class RefDataCell<double>;
extern template class RefDataCell<float>;
