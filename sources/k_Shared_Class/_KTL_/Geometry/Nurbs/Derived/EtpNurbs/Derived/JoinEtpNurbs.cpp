#include "_KTL_/Geometry/Nurbs/Derived/EtpNurbs/Derived/JoinEtpNurbs.h"

#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "_KTL_/Geometry/Nurbs/Derived/EtpNurbs/Derived/ElemDirtyOld.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// Dots of the unselected segments, in pixels apart.
constexpr int kJoinDotSpacing = 40;

} // namespace

template <class T>
JoinEtpNurbs<T>::JoinEtpNurbs(const Nurbs<T>& src, const DynamicArray<EdgTopo>& sel)
{
    this->TakeStageInputs(src, sel);
}

template <class T>
void JoinEtpNurbs<T>::AllocJoin(const Nurbs<T>& src)
{
    const Container<Element<T>>& nurbs = src.Elems();
    const int n = nurbs.Count();
    DynamicArray<int> curs;
    DynamicArray<int> surs;
    for (int i = 0; i < n; i++) {
        if (nurbs[i].Type().IsCur()) {
            curs.AddItemToArray(i, n);
            continue;
        }
        ASRT(nurbs[i].Type().IsSur());
        surs.AddItemToArray(i, n);
    }
    DynamicArray<bool> used;
    used.AllocArray(n);
    for (int i = 0; i < n; i++)
        used.GetM(i) = false;

    // A chain holds each curve once at most, so it never outgrows this.
    CurIOrder curI_order;
    curI_order.ReAllocArrayMem(curs.Count() > 0 ? curs.Count() : 1);
    for (int k = 0; k < curs.Count(); k++) {
        const int c = curs.Get(k);
        if (used.Get(c))
            continue;
        curI_order.Reset(0);
        curI_order.AddFastToArray(Pair<int, e_Order>{c, e_Order(0)});
        used.GetM(c) = true;
        ASRT(curI_order.Count()==1);
        if (src.CurC(c).IsOpen()) {
            while (AddNextJoinCurIOrder(curI_order, used, src)) {
            }
            const int m = curI_order.Count();
            for (int i = 0; i < int(m * 0.5); i++) {
                const Pair<int, e_Order> a = curI_order.Get(i);
                curI_order.GetM(i) = curI_order.Get(m - 1 - i);
                curI_order.GetM(m - 1 - i) = a;
            }
            for (int i = 0; i < m; i++) {
                e_Order& o = curI_order.GetM(i).m_second;
                o = e_Order(o.IsFwd() ? 1 : 0);
            }
            while (AddNextJoinCurIOrder(curI_order, used, src)) {
            }
        }

        NurbsCurve<T>* joined = new NurbsCurve<T>(this->PntsM());
        for (int p = 0; p < curI_order.Count(); p++) {
            const Pair<int, e_Order>& pair = curI_order.Get(p);
            const Container<BaseSegment<T>>& segs = src.CurC(pair.m_first).Segs();
            const int count = segs.Count();
            for (int s = 0; s < count; s++) {
                const int si = pair.m_second.IsFwd() ? s : count - 1 - s;
                // The clone's store points are marked old for the remap.
                joined->AddSeg(BaseSegment<T>::CloneOrient(segs.Get(si), pair.m_second), count);
            }
        }
        m_join_curI.AddItemToArray(this->MoveElem(joined, n), curs.Count());
    }

    for (int k = 0; k < surs.Count(); k++) {
        Element<T>* clone = nurbs[surs.Get(k)].Clone(this->PntsM());
        DirtyOldElemPnts(*clone);
        this->MoveElem(clone, n);
    }

    Remap<T> remap(this->PntsM(), src.Pnts());
    remap.AllocRemapFast(this->ElemsM(), nurbs, src.UvNames().Count());
    this->UvNamesM() = src.UvNames();
}

template <class T>
bool JoinEtpNurbs<T>::AddNextJoinCurIOrder(CurIOrder& curI_order, DynamicArray<bool>& used, const Nurbs<T>& src)
{
    const Pair<int, e_Order>& last = curI_order.Get(curI_order.Count() - 1);
    const int free_end = src.CurC(last.m_first).CalcLastPntI(last.m_second);
    const Points<T>& pnts = src.Pnts();
    const Interval1D& uses = pnts.PntsArray().Get(free_end).m_cpt;
    int count = 0;
    int candidate = -1;
    for (int j = uses.m_startI; j < uses.m_startI + uses.m_count; j++) {
        const int elemI = pnts.Pt().Get(j).ElemI;
        if (!src.Elem(elemI).Type().IsCur())
            continue;
        count++;
        if (!used.Get(elemI))
            candidate = elemI;
    }
    if (candidate < 0 || count != 2)
        return false;
    const BaseCurve<T>& cur = src.CurC(candidate);
    e_Order order;
    if (cur.CalcEndPntI(e_End(e_End::start)) == free_end)
        order = e_Order(0);
    else if (cur.CalcEndPntI(e_End(e_End::end)) == free_end)
        order = e_Order(1);
    else
        return false;
    curI_order.AddFastToArray(Pair<int, e_Order>{candidate, order});
    used.GetM(candidate) = true;
    return true;
}

template <class T>
void JoinEtpNurbs<T>::Draw(Viewport& vp, int) const
{
    const Nurbs<T>& src = this->SrcNurbs();
    const Container<DynamicArray<EtpI>>& tables = this->ElemEdgEtpI();
    for (int i = 0; i < tables.Count(); i++) {
        const DynamicArray<EtpI>* table = tables.GetP(i);
        if (table == nullptr || !src.Elem(i).Type().IsCur())
            continue;
        const Container<BaseSegment<T>>& segs = src.CurC(i).Segs();
        for (int k = 0; k < table->Count(); k++) {
            if (!table->Get(k).Is())
                segs.Get(k).CalcScreenDivPoints(vp, kJoinDotSpacing, 0, 1);
        }
    }
}

template class JoinEtpNurbs<double>;
template class JoinEtpNurbs<float>;
