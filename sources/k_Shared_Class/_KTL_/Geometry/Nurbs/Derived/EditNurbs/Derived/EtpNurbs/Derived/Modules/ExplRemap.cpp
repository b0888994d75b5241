#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/EtpNurbs/Derived/Modules/ExplRemap.h"

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/ELEM.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
ExplRemap<T>::ExplRemap(Points<T>& new_points, const Points<T>& old_points, int ref_count)
    : Remap<T>(new_points, old_points)
{
    const int pnt_count = old_points.Count();
    const int pt_count = old_points.Pt().Count();
    m_oldpnt_explcount.ReAllocArray(pnt_count);
    for (int i = 0; i < pnt_count; i++)
        m_oldpnt_explcount.GetM(i) = 0;
    m_ptI_explpnt.ReAllocArray(pt_count);
    for (int i = 0; i < pt_count; i++)
        m_ptI_explpnt.GetM(i) = -1;
    m_explpnt_oldpnt.ReAllocArrayMem(pt_count);
    // A grid surface has more references than edge incidences: its inner points.
    m_explelem_oldptI.ReAllocArrayMem(ref_count > pt_count ? ref_count : pt_count);
}

template <class T>
void ExplRemap<T>::AddOldPnt(int ptI)
{
    const int old_pnt = PtOldPnt(ptI);
    m_explpnt_oldpnt.AddFastToArray(old_pnt);
    m_oldpnt_explcount.GetM(old_pnt)++;
    m_ptI_explpnt.GetM(ptI) = m_explpnt_oldpnt.LastI();
}

template <class T>
void ExplRemap<T>::AssignPtIToExplPnt(int ptI, int explpnt)
{
    ASRT(PtOldPnt(ptI)==m_explpnt_oldpnt.Get(explpnt));
    m_ptI_explpnt.GetM(ptI) = explpnt;
}

template <class T>
void ExplRemap<T>::RemapExplPnts(Container<Element<T>>& elems)
{
    ASRT(Remap<T>::NewPnts().Count()==0);
    ASRT(Remap<T>::NewPnts().CountMem()>=m_explpnt_oldpnt.Count());
    DynamicArray<Pnt<T>>& new_pnts = this->NewPnts().PntsArrayM();

    for (int i = 0; i < m_explpnt_oldpnt.Count(); i++) {
        const int o = m_explpnt_oldpnt.Get(i);
        const int known = this->m_oldnew_pntI.Get(o);
        if (known == -1) {
            const int n = this->RemapOldPntFast(o, nullptr);
            // The copies of a split point are all new: none keeps the host link.
            if (m_oldpnt_explcount.Get(o) >= 2) {
                Pnt<T>& rec = new_pnts.GetM(n);
                rec.m_state = 2;
                rec.m_platf_pnt = -1;
            }
        } else {
            const Pnt<T> copy = new_pnts.Get(known);
            new_pnts.AddFastToArray(copy);
        }
        ASRT(Remap<T>::NewPnts().LastI()==i);
    }

    int ptI_iter = 0;
    for (int ei = 0; ei < elems.Count(); ei++) {
        Element<T>& elem = elems.GetM(ei);
        PntTopo pt;
        pt.ElemI = ei;
        do {
            PRef<T>& r = elem.PntRefM(pt);
            if (r.IsPnt()) {
                ASRT(r.IsOldRemap());
                const int ptI = m_explelem_oldptI.Get(ptI_iter);
                const int n = ptI >= 0 ? m_ptI_explpnt.Get(ptI) : this->RemapOldPntFast(r.OldPnt(), nullptr);
                r.RemapOldPntUv(n, this->AddOldUv(r.OldUv()));
            }
            ptI_iter++;
        } while (elem.IterPnt(pt));
    }
    ASRT(ptI_iter==m_explelem_oldptI.Count());
}

template class ExplRemap<double>;
template class ExplRemap<float>;
