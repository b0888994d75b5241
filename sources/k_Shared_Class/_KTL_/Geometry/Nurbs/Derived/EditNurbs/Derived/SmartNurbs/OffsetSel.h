// OffsetSel<T>: the selection cell of the NURBS offset: the chosen edges,
// their crossings and a value per edge. It crosses a cell stream as an empty
// payload and copies nothing, so it always arrives empty; only the cell
// table and the streams need to know it. Instances: double and float.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/SmartNurbs/IntrEtpI.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EdgTopo.h"

template <class T>
struct OffsetSelIdentity;

template <>
struct OffsetSelIdentity<double> {
    static constexpr std::uint64_t key = CellKey::OSELD;
    static constexpr const char* name = "OSELD";
};

template <>
struct OffsetSelIdentity<float> {
    static constexpr std::uint64_t key = CellKey::OSELF;
    static constexpr const char* name = "OSELF";
};

template <class T>
class OffsetSel : public Cell {
    CELL_HEAD_IDENTITY(OffsetSelIdentity<T>::key, Cell::CellSKeyStat(), OffsetSelIdentity<T>::name)
    static Cell* Create() { return new OffsetSel(); }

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
