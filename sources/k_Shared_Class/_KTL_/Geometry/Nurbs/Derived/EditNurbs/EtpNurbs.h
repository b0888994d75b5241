// EtpNurbs<T>: the editor base of the edits on chosen edges. It keeps the
// selection (edge references into the source), one edge table per source
// element (an empty slot for an element the edit does not touch) and the
// result's own selection, which the editors fill as they copy elements into
// the result. Instances: double and float.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EditNurbs.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EdgTopo.h"

template <class T>
class EtpNurbs : public EditNurbs<T> {
public:
    EtpNurbs() = default;

    const Container<DynamicArray<EtpI>>& ElemEdgEtpI() const { return m_elem_etpI; }
    Container<DynamicArray<EtpI>>& ElemEdgEtpIM() { return m_elem_etpI; }
    const DynamicArray<EdgTopo>& OutEtp() const { return m_out_etp; }

    // Carries the selected edges (mark 1) of source element srcElemI over to
    // its copy newElemI in the result, in edge order, orientation unset; the
    // result's selection grows by countplus when full.
    void AddElemEdgTopos(int srcElemI, int newElemI, int countplus);

    DynamicArray<EdgTopo> m_sel_etp;
    Container<DynamicArray<EtpI>> m_elem_etpI;
    DynamicArray<EdgTopo> m_out_etp;
};

extern template class EtpNurbs<double>;
extern template class EtpNurbs<float>;
