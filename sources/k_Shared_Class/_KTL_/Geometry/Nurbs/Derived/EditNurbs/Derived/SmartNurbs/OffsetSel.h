// OffsetSel<T>: the selection cell of the NURBS offset: the chosen edges,
// their crossings and a value per edge. It crosses a cell stream as an empty
// payload and copies nothing, so it always arrives empty; only the cell
// table and the streams need to know it. Instances: double and float.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/SmartNurbs/IntrEtpI.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EdgTopo.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"

NURBS_CELL_IDENTITY(OffsetSelIdentity, OSELD, OSELF)

template <class T>
class OffsetSel : public Cell {
    NURBS_CELL_HEAD(OffsetSel, OffsetSelIdentity, Cell::CellSKeyStat())

    OffsetSel() = default;
    OffsetSel(const OffsetSel&) = delete;
    OffsetSel& operator=(const OffsetSel&) = delete;

    // Neither reads nor writes a byte.
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    DynamicArray<EdgTopo> m_sel_etp;
    DynamicArray<IntrEtpI> m_intr_etpI;
    DynamicArray<T> m_vals;
};

extern template class OffsetSel<double>;
extern template class OffsetSel<float>;
