#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/EtpNurbs.h"

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EtpsCell.h"

// The members go last declared first.
template <class T>
EtpNurbs<T>::~EtpNurbs() = default;

template <class T>
SSlave<Cell> EtpNurbs<T>::Processing(const Cell& msg)
{
    if (msg.CellSKey() == EtpsCell::CellSKeyStat())
        IniSelEtp(static_cast<const EtpsCell&>(msg).Etps());
    else
        EditNurbs<T>::Processing(msg);
    return SSlave<Cell>();
}

template <class T>
void EtpNurbs<T>::IniSelEtp(const DynamicArray<EdgTopo>& etps)
{
    ASRT(m_sel_etp.IsEmpty());
    if (etps.Count() > 0)
        m_sel_etp.AddArrayToArray(etps.m_array, etps.Count(), etps.Count());
}

template <class T>
bool EtpNurbs<T>::IsSourceEdg(const EdgTopo& etp) const
{
    const Nurbs<T>& src = this->SrcNurbs();
    if (etp.ElemI < 0 || etp.ElemI >= src.ElemCount() || src.Elems().GetP(etp.ElemI) == nullptr)
        return false;
    const Element<T>& elem = src.Elem(etp.ElemI);
    return etp.Ih >= 0 && etp.Ih < elem.IhCount() && etp.EdgI >= 0 && etp.EdgI < elem.EdgCount(etp.Ih);
}

template <class T>
void EtpNurbs<T>::AllocElemEtpI(int elemI)
{
    ASRT(elemI>=0 && elemI<m_elem_etpI.Count());
    if (m_elem_etpI.GetP(elemI) != nullptr)
        return;
    const Nurbs<T>& src = this->SrcNurbs();
    this->m_edit_elemI.AddItemToArray(elemI, src.ElemCount());
    const int n = src.Elem(elemI).CalcElemEdgCount();
    DynamicArray<EtpI>* table = new DynamicArray<EtpI>();
    table->AllocArray(n);
    for (int e = 0; e < n; e++)
        table->GetM(e) = EtpI();
    m_elem_etpI.m_array[elemI] = table;
}

template <class T>
void EtpNurbs<T>::TakeStageInputs(const Nurbs<T>& src, const DynamicArray<EdgTopo>& sel)
{
    this->m_nurbs = &src;
    m_sel_etp.AddArrayToArray(sel.m_array, sel.Count(), sel.Count());
    if (!m_sel_etp.IsEmpty())
        EtpNurbs<T>::Alloc();
}

template <class T>
void EtpNurbs<T>::Alloc()
{
    ASRT(m_sel_etp.IsCount());
    const Nurbs<T>& src = this->SrcNurbs();
    const Points<T>& pnts = src.Pnts();
    const DynamicArray<PntTopo>& pt_table = pnts.Pt();

    m_sel_pnt_topo.AllocArray(pt_table.Count());
    for (int k = 0; k < pt_table.Count(); k++)
        m_sel_pnt_topo.GetM(k) = false;

    const int elem_count = src.ElemCount();
    ASRT(elem_count>0);
    ::AllocArray(m_elem_etpI.m_array, m_elem_etpI.m_count, m_elem_etpI.m_count_mem, elem_count);
    for (int i = 0; i < elem_count; i++)
        m_elem_etpI.m_array[i] = nullptr;

    for (int c = 0; c < m_sel_etp.Count(); c++) {
        const EdgTopo& etp = m_sel_etp.Get(c);
        if (!IsSourceEdg(etp))
            continue;
        const Element<T>& elem = src.Elem(etp.ElemI);
        AllocElemEtpI(etp.ElemI);
        int flat = etp.EdgI;
        for (int ih = 0; ih < etp.Ih; ih++)
            flat += elem.EdgCount(ih);
        // A later record of the same edge overwrites an earlier one.
        m_elem_etpI.GetM(etp.ElemI).GetM(flat) = EtpI(c, 1);
        if (!elem.Type().IsSur() || !pnts.IsTopo())
            continue;
        PntTopo pt;
        elem.CalcPT(pt, etp.ElemI, etp.Ih, etp.EdgI, 0);
        do {
            const int p = elem.Pnt(pt);
            const int k = pnts.FindPntPtTopoI(p, pt);
            if (k >= 0)
                m_sel_pnt_topo.GetM(k) = true;
            const Interval1D& uses = pnts.PntsArray().Get(p).m_cpt;
            for (int j = uses.m_startI; j < uses.m_startI + uses.m_count; j++)
                AllocElemEtpI(pt_table.Get(j).ElemI);
        } while (elem.IterTpEdgPntNext(pt));
    }
}

template <class T>
void EtpNurbs<T>::AddElemEdgTopos(int srcElemI, int newElemI, int countplus)
{
    const DynamicArray<EtpI>& table = m_elem_etpI.Get(srcElemI);
    for (int e = 0; e < table.Count(); e++) {
        const EtpI& entry = table.Get(e);
        if (!entry.IsSel())
            continue;
        const EdgTopo& sel = m_sel_etp.Get(entry.Index());
        m_out_etp.AddItemToArray(EdgTopo(newElemI, sel.Ih, sel.EdgI), countplus);
    }
}

template class EtpNurbs<double>;
template class EtpNurbs<float>;
