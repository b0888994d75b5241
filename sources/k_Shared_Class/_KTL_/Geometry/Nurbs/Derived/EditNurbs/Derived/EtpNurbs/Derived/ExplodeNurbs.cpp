#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/EtpNurbs/Derived/ExplodeNurbs.h"

#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/EtpNurbs/Derived/Modules/ExplodeNurbsFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/Vault/VaultObj.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
ExplodeNurbs<T>::~ExplodeNurbs() = default;

template <class T>
SSlave<Cell> ExplodeNurbs<T>::Processing(const Cell& msg)
{
    if (msg.CellSKey() == ExplodeOpt::CellSKeyStat())
        m_opt = const_cast<ExplodeOpt*>(static_cast<const ExplodeOpt*>(&msg));
    else
        EtpNurbs<T>::Processing(msg);
    return SSlave<Cell>();
}

template <class T>
void ExplodeNurbs<T>::Alloc()
{
    // The curve step finds every reference's incidence in the source's point
    // topology. Built here, not in the gathering, since it also decides which
    // neighbours the gathering takes in.
    if (!this->SrcNurbs().Pnts().IsTopo())
        const_cast<Nurbs<T>*>(this->m_nurbs)->AllocPntTopo();
    EtpNurbs<T>::Alloc();
    AllocExplode();
}

template <class T>
void ExplodeNurbs<T>::AllocExplode()
{
    const Nurbs<T>& src = this->SrcNurbs();
    const DynamicArray<int>& list = this->m_edit_elemI;
    int ref_count = 0;
    for (int k = 0; k < list.Count(); k++) {
        const int e = list.Get(k);
        const Element<T>& elem = src.Elem(e);
        const e_ElemType type = elem.Type();
        ASRT(type.IsCur() || type.IsSur());
        PntTopo pt;
        do
            ref_count++;
        while (elem.IterPnt(pt));
    }
    ExplRemap<T>& remap = *m_remap.MoveObjMP(new ExplRemap<T>(this->PntsM(), src.Pnts(), ref_count));

    const int step = list.Count();
    for (int k = 0; k < list.Count(); k++) {
        const int e = list.Get(k);
        if (src.Elem(e).Type().IsSur()) {
            ExplodeSur(e);
            continue;
        }
        const ExplodeOpt& opt = m_opt.Obj();
        ExplodeCurveFnc(*this, this->m_out_etp, &remap, src.CurC(e), e, this->ElemEdgEtpI().Get(e), opt.ExplCurTo(),
                        step);
    }

    remap.AllocRemapMem(src.Elems(), list, &remap.m_oldpnt_explcount);
    const int remap_pnt_mem = this->Pnts().CountMem();
    const int remap_uv_mem = this->Pnts().Uv().CountMem();
    remap.RemapExplPnts(this->ElemsM());
    for (int i = 0; i < this->ElemCount(); i++)
        this->ElemM(i).m_src_elemI = i;
    this->UvNamesM() = src.UvNames();
    ASRT(remap_pnt_mem == this->Pnts().CountMem());
    ASRT(remap_uv_mem == this->Pnts().Uv().CountMem());
}

template <class T>
void ExplodeNurbs<T>::ExplodeSur(int e)
{
    const Nurbs<T>& src = this->SrcNurbs();
    ExplRemap<T>& remap = m_remap.ObjM();
    Element<T>* clone = src.Elem(e).Clone(this->PntsM());
    PntTopo pt;
    pt.ElemI = e;
    // Still indices into the source's store, until the remap.
    do
        clone->PntRefM(pt).DirtyOldPnt();
    while (clone->IterPnt(pt));
    do {
        const PRef<T>& r = clone->PntRefC(pt);
        ASRT(r.IsOldRemap());
        ExplodeSurPnt(r.OldPnt());
    } while (clone->IterUniquePnt(pt));
    do {
        const PRef<T>& r = clone->PntRefC(pt);
        remap.m_explelem_oldptI.AddFastToArray(src.Pnts().FindPntPtTopoI(r.OldPnt(), pt));
    } while (clone->IterPnt(pt));
    this->MoveElem(clone, this->m_edit_elemI.Count());
}

template <class T>
void ExplodeNurbs<T>::ExplodeSurPnt(int old_pnt)
{
    ASRT(old_pnt>=0);
    // Reused by every call on this thread; only its room grows.
    static thread_local DynamicArray<int> work;
    const Nurbs<T>& src = this->SrcNurbs();
    ExplRemap<T>& remap = m_remap.ObjM();
    const DynamicArray<PntTopo>& topo = src.Pnts().Pt();
    const Interval1D uses = src.Pnts().PntsArray().Get(old_pnt).m_cpt;
    const auto is_free = [&](int ptI) {
        return (src.Elem(topo.Get(ptI).ElemI).TypeFlag() & 0xfc) != 0 && !remap.IsPtUsed(ptI);
    };
    const auto joins = [&](int q, int g) {
        const PntTopo& a = topo.Get(q);
        const PntTopo& b = topo.Get(g);
        if (a.ElemI == b.ElemI)
            return true;
        if (this->m_sel_pnt_topo.Get(q) || this->m_sel_pnt_topo.Get(g))
            return false;
        const EdgTopo ea(a.ElemI, a.Ih, a.EdgI);
        const EdgTopo eb(b.ElemI, b.Ih, b.EdgI);
        return src.IsSharedEdg(ea, eb) && !src.IsSingularEdg(a) && !src.Elem(a.ElemI).IsEdgClosed(ea);
    };
    for (int i = 0; i < uses.m_count; i++) {
        const int s = uses.m_startI + i;
        if (!is_free(s))
            continue;
        remap.AddOldPnt(s);
        work.Reset();
        work.AddItemToArray(s, 8);
        for (int w = 0; w < work.Count(); w++) {
            const int g = work.Get(w);
            for (int j = 0; j < uses.m_count; j++) {
                const int q = uses.m_startI + j;
                if (!is_free(q) || !joins(q, g))
                    continue;
                work.AddItemToArray(q, 8);
                remap.AssignPtIToLastExplPnt(q);
            }
        }
    }
}

template <class T>
void ExplodeNurbs<T>::Draw(Viewport& vp, int) const
{
    if (m_remap.IsEmpty())
        return;
    const ExplRemap<T>& remap = m_remap.Obj();
    const DynamicArray<Pnt<T>>& old_pnts = remap.OldPnts().PntsArray();
    DynamicString<char>& text = vp.TextM();
    for (int i = 0; i < remap.m_oldpnt_explcount.Count(); i++) {
        const int count = remap.m_oldpnt_explcount.Get(i);
        if (count < 2)
            continue;
        const Vec3<double> p = ToViewPnt(old_pnts.Get(i).m_pos);
        vp.DrawPnt(p, 2, 1);
        text.Printf(16, "%d", count);
        vp.DrawTextAbove(p, 10, text.String(), 1);
    }
}

template <class T>
Cell* ExplodeNurbs<T>::Vault() const
{
    return this->VaultEdit(this->Thresh(), m_opt.Obj(), this->m_sel_etp, *this);
}

template class ExplodeNurbs<double>;
template class ExplodeNurbs<float>;
