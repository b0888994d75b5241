#include "_KTL_/Geometry/Nurbs/Derived/EtpNurbs/Derived/IntersectNurbs.h"

#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Geometry/Nurbs/Derived/EtpNurbs/Derived/ElemDirtyOld.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// Space, not a view plane: the crossings of the curves themselves.
constexpr int kSpaceAxis = 6;

// The edge table of element i, null for an element the edit does not touch.
const DynamicArray<EtpI>* EdgeTableP(const Container<DynamicArray<EtpI>>& tables, int i)
{
    return i < tables.Count() ? tables.GetP(i) : nullptr;
}

// The pieces' joints at a crossing carry the crossing's number past the end
// of the source's store (first) while the division marks them old; they
// become provisional new points, which the remap gives one store point per
// number, so every curve through the crossing shares it.
template <class T>
void MarkCutPnts(NurbsCurve<T>& cur, int first)
{
    Container<BaseSegment<T>>& segs = cur.SegsM();
    for (int s = 0; s < segs.Count(); s++) {
        BaseSegment<T>& seg = segs.GetM(s);
        for (int r = 0; r < seg.Count(); r++) {
            PRef<T>& ref = seg.PM(r);
            if (!ref.IsOldRemap() || ref.m_pnt < first)
                continue;
            const int number = ref.m_pnt - first;
            ref.m_remap = -1;
            ref.m_pnt = -1;
            ref.DirtyNewPnt(number);
        }
    }
}

} // namespace

template <class T>
IntersectNurbs<T>::IntersectNurbs(const Nurbs<T>& src, const DynamicArray<EdgTopo>& sel)
{
    this->TakeStageInputs(src, sel);
}

template <class T>
void IntersectNurbs<T>::Alloc()
{
    EtpNurbs<T>::Alloc();
    AllocIntersect();
}

template <class T>
void IntersectNurbs<T>::AllocIntersect()
{
    const T t = this->Thresh();
    const Nurbs<T>& src = this->SrcNurbs();
    const Container<Element<T>>& nurbs = src.Elems();
    const Container<DynamicArray<EtpI>>& tables = this->ElemEdgEtpI();
    const DynamicArray<EdgTopo>& sel = this->m_sel_etp;

    AllocContNull(m_cut_curs.m_array, m_cut_curs.m_count, m_cut_curs.m_count_mem, nurbs.Count());
    int out_etp_countplus = sel.Count();
    const int elem_countplus = nurbs.Count();

    for (int i = 0; i < nurbs.Count(); i++) {
        if (EdgeTableP(tables, i) == nullptr)
            continue;
        if (nurbs[i].Type().IsCur()) {
            m_cut_curs.m_array[i] = new CutCurve<T>(src.CurC(i));
            continue;
        }
        ASRT(nurbs[i].Type().IsSur());
        Element<T>* clone = nurbs[i].Clone(this->PntsM());
        DirtyOldElemPnts(*clone);
        const int newI = this->MoveElem(clone, elem_countplus);
        this->AddElemEdgTopos(i, newI, out_etp_countplus > 0 ? out_etp_countplus : 1);
    }

    const e_PAxis axis(kSpaceAxis);
    for (int i = 0; i < m_cut_curs.Count(); i++) {
        CutCurve<T>* curI = m_cut_curs.GetMP(i);
        if (curI == nullptr)
            continue;
        const BBox<T>& boxI = curI->Curve().Box();
        const DynamicArray<EtpI>& tableI = *EdgeTableP(tables, i);
        for (int j = 0; j < m_cut_curs.Count(); j++) {
            CutCurve<T>* curJ = m_cut_curs.GetMP(j);
            if (curJ == nullptr)
                continue;
            const BBox<T>& boxJ = curJ->Curve().Box();
            if (!boxI.IsBoxOverlap(boxJ, t))
                continue;
            const DynamicArray<EtpI>& tableJ = *EdgeTableP(tables, j);
            const bool same_cur = i == j;
            for (int ek = 0; ek < tableI.Count(); ek++) {
                if (!tableI.Get(ek).IsSel())
                    continue;
                const int k = sel.Get(tableI.Get(ek).Index()).EdgI;
                CutSegment<T>& cutK = curI->CutSegDefer(k);
                const BaseSegment<T>& segK = cutK.Seg();
                if (!segK.Box().IsBoxOverlap(boxJ, t))
                    continue;
                for (int el = 0; el < tableJ.Count(); el++) {
                    if (!tableJ.Get(el).IsSel())
                        continue;
                    const int l = sel.Get(tableJ.Get(el).Index()).EdgI;
                    CutSegment<T>& cutL = curJ->CutSegDefer(l);
                    const BaseSegment<T>& segL = cutL.Seg();
                    if (!segK.Box().IsBoxOverlap(segL.Box(), t))
                        continue;
                    if (segK.IsLine() && segL.IsLine())
                        CutSegment<T>::IntersectLineSeg(cutK, m_cut_pnts, cutL, same_cur, axis, t);
                    else
                        CUTSEG::IntersectCutSegs(cutK, m_cut_pnts, cutL, same_cur, axis, t);
                    cutK.RemoveEndCuts(curI->PrevCutSegP(k), curI->NextCutSegP(k));
                    cutL.RemoveEndCuts(curJ->PrevCutSegP(l), curJ->NextCutSegP(l));
                }
            }
        }
    }

    // Every linked cut holds one share of its crossing record besides the
    // record's own, and every such cut may add a piece to OutEtp. The
    // records still linked get their numbers in cut order.
    const int first_new = src.Pnts().PntsArray().Count();
    int numbered = 0;
    for (int i = 0; i < m_cut_curs.Count(); i++) {
        CutCurve<T>* cut = m_cut_curs.GetMP(i);
        if (cut == nullptr)
            continue;
        for (int k = 0; k < cut->Count(); k++) {
            CutSegment<T>* cs = cut->CutSegP(k);
            if (cs == nullptr)
                continue;
            for (int c = 0; c < cs->m_cut.Count(); c++) {
                SegCut<T>& sc = cs->m_cut.GetM(c);
                if (!sc.m_pnt.IsObj())
                    continue;
                out_etp_countplus++;
                Index& record = sc.m_pnt.ObjM();
                if (record.Undefined())
                    record.Set(first_new + numbered++);
            }
        }
    }

    for (int i = 0; i < m_cut_curs.Count(); i++) {
        CutCurve<T>* cut = m_cut_curs.GetMP(i);
        if (cut == nullptr)
            continue;
        const DynamicArray<EtpI>& table = *EdgeTableP(tables, i);
        Container<NurbsCurve<T>> out;
        CutCurve<T>::SplitAtCuts(*cut, this->PntsM(), out, 2);
        ASRT(out.Count()==1);
        NurbsCurve<T>* cur = out.m_array[0];
        out.m_array[0] = nullptr;
        out.DeleteItems();
        MarkCutPnts(*cur, first_new);
        const int newI = this->ElemCount();
        for (int s = 0; s < cur->SegCount(); s++) {
            if (table.Get(cur->Segs().Get(s).m_number).IsSel())
                this->m_out_etp.AddItemToArray(EdgTopo(newI, 0, s), out_etp_countplus);
        }
        this->MoveElem(cur, elem_countplus);
    }

    Remap<T> remap(this->PntsM(), src.Pnts());
    remap.AllocRemapFast(this->ElemsM(), nurbs, src.UvNames().Count());
    for (int i = 0; i < this->ElemCount(); i++)
        this->ElemM(i).AllocIso(1);
    for (int i = 0; i < this->ElemCount(); i++)
        this->ElemM(i).AllocEdg();
    this->UvNamesM() = src.UvNames();

    ASRT(EtpNurbs<T>::OutEtp().Count()<=out_etp_countplus);
}

template <class T>
void IntersectNurbs<T>::Draw(Viewport& vp, int) const
{
    const double h = 6 * vp.PixSize();
    for (int i = 0; i < m_cut_curs.Count(); i++) {
        const CutCurve<T>* cut = m_cut_curs.GetP(i);
        if (cut == nullptr)
            continue;
        for (int k = 0; k < cut->Count(); k++) {
            const CutSegment<T>* cs = cut->CutSegP(k);
            if (cs == nullptr)
                continue;
            for (int c = 0; c < cs->m_cut.Count(); c++) {
                if (cs->IsStartCut(c) || cs->IsEndCut(c))
                    continue;
                const Vec3<double> p = ToViewPnt(cs->m_cut.Get(c).Pos());
                for (int a = 0; a < 3; a++) {
                    Vec3<double> d(0, 0, 0);
                    d[a] = h;
                    vp.DrawLine(p - d, p + d, 1);
                }
            }
        }
    }
}

template <class T>
Cell* IntersectNurbs<T>::Vault() const
{
    ASRT(false && "Missing derived function: Vault()");
    return nullptr;
}

template class IntersectNurbs<double>;
template class IntersectNurbs<float>;
