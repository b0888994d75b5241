// EtpNurbs<T>: the editor base of the edits on chosen edges. It keeps the
// selection (edge references into the source, taken once from an EtpsCell
// message), and its Alloc gathers the source elements the selection touches:
// each selected element, and every element sharing a point with a selected
// surface edge, once each and in the order first met, into m_edit_elemI.
// Each gathered element gets an edge table (one EtpI per edge, its edges
// numbered loop after loop) whose selected entries name their selection
// records; elements left out keep an empty slot. The result's own selection
// OutEtp is filled by the editors as they copy elements into the result.
//
// Selection records come from stored cells too: one naming an element, loop
// or edge the source lacks is passed over. Instances: double and float.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EditNurbs.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EdgTopo.h"

NURBS_CELL_IDENTITY(EtpNurbsIdentity, ETPNURBD, ETPNURBF)

template <class T>
class EtpNurbs : public EditNurbs<T> {
    NURBS_CELL_HEAD(EtpNurbs, EtpNurbsIdentity, EditNurbs<T>::CellSKeyStat())

    EtpNurbs() = default;
    ~EtpNurbs() override;

    // A message of exactly the EtpsCell class gives the selection, one of
    // exactly the Nurbs<T> class the source; others are ignored.
    SSlave<Cell> Processing(const Cell& msg) override;
    // Gathers the elements the selection touches; once, after the source and
    // a selection of at least one record are given.
    void Alloc() override;
    // Gathers source element elemI with an edge table of its own, every
    // entry unselected; nothing when it has one.
    void AllocElemEtpI(int elemI);

    const Container<DynamicArray<EtpI>>& ElemEdgEtpI() const { return m_elem_etpI; }
    Container<DynamicArray<EtpI>>& ElemEdgEtpIM() { return m_elem_etpI; }
    const DynamicArray<EdgTopo>& OutEtp() const { return m_out_etp; }

    // Carries the selected edges (mark 1) of source element srcElemI over to
    // its copy newElemI in the result, in edge order, orientation unset; the
    // result's selection grows by countplus when full.
    void AddElemEdgTopos(int srcElemI, int newElemI, int countplus);

    DynamicArray<EdgTopo> m_sel_etp;
    // One flag per entry of the source's point-topology table: the entry
    // lies on a selected surface edge.
    DynamicArray<bool> m_sel_pnt_topo;
    Container<DynamicArray<EtpI>> m_elem_etpI;
    DynamicArray<EdgTopo> m_out_etp;

protected:
    // The stage form that one editor runs inside another: the source and a
    // copy of sel, gathered at once when sel holds a record.
    void TakeStageInputs(const Nurbs<T>& src, const DynamicArray<EdgTopo>& sel);

private:
    void IniSelEtp(const DynamicArray<EdgTopo>& etps);
    // The record names a loop and edge of a present source element.
    bool IsSourceEdg(const EdgTopo& etp) const;
};

extern template class EtpNurbs<double>;
extern template class EtpNurbs<float>;
