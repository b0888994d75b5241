// OffsetEtpNurbs<T>: the NURBS offset editor. It takes its source and edge
// selection like every edge editor and gathers the touched elements and
// their edge tables; it makes no geometry, so its result stays empty. The
// option reference and the two lists are kept for the class's stored shape
// only: nothing sets or reads them. Instances: double and float.
#pragma once

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/SmartNurbs/IntrEtpI.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/SmartNurbs/OffsetOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EtpNurbs.h"

NURBS_CELL_IDENTITY(OffsetEtpNurbsIdentity, OFFSETNURBD, OFFSETNURBF)

template <class T>
class OffsetEtpNurbs : public EtpNurbs<T> {
    NURBS_CELL_HEAD(OffsetEtpNurbs, OffsetEtpNurbsIdentity, EtpNurbs<T>::CellSKeyStat())

    OffsetEtpNurbs() = default;
    ~OffsetEtpNurbs() override;

    // Processing and Alloc are the edge editor's: an OffsetOpt message is
    // ignored like any other cell, and the edit is the gathering alone.

    SSlave<OffsetOpt> m_opt;
    DynamicArray<IntrEtpI> m_intr_etpI;
    DynamicArray<T> m_vals;
};

extern template class OffsetEtpNurbs<double>;
extern template class OffsetEtpNurbs<float>;
