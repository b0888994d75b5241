#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/CurTopo.h"

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"

template <class C, class S>
void CurTopo<C, S>::Alloc(int pntcount)
{
    pntcur.ReAllocNew(0);
    pntcur.ReAllocNew(pntcount);
    pntflag.Reset(0);
    for (int i = 0; i < pntcount; i++)
        pntflag.AddItemToArray(0, pntcount);
    // Each list gets its room at once: the point's end count, counted in
    // pntflag before the classes go in.
    for (int curI = 0; curI < ex_curs.Count(); curI++) {
        if (ex_curs.IsEmpty(curI))
            continue;
        const Container<S>& segs = ex_curs.Get(curI).Segs();
        for (int i = 0; i < segs.Count(); i++) {
            pntflag.GetM(segs.Get(i).FirstPnt())++;
            pntflag.GetM(segs.Get(i).LastPnt())++;
        }
    }
    for (int pntI = 0; pntI < pntcount; pntI++)
        pntcur.GetM(pntI).ReAllocArrayMem(pntflag.Get(pntI));
    for (int curI = 0; curI < ex_curs.Count(); curI++)
        if (!ex_curs.IsEmpty(curI))
            AddCur(curI);
    for (int pntI = 0; pntI < pntcount; pntI++)
        ClassifyPnt(pntI);
}

template <class C, class S>
void CurTopo<C, S>::AddCur(int curI)
{
    ASRT(!ex_curs.IsEmpty(curI));
    const Container<S>& segs = ex_curs.Get(curI).Segs();
    for (int i = 0; i < segs.Count(); i++) {
        const S& seg = segs.Get(i);
        pntcur.GetM(seg.FirstPnt()).AddItemToArray(e_PntCurTopo{curI, i, 0}, 2);
        pntcur.GetM(seg.LastPnt()).AddItemToArray(e_PntCurTopo{curI, i, seg.Count() - 1}, 2);
    }
}

template <class C, class S>
void CurTopo<C, S>::RemoveCur(int curI, bool reclassify)
{
    const Container<S>& segs = ex_curs.Get(curI).Segs();
    auto remove = [this, curI, reclassify](int pntI) {
        DynamicArray<e_PntCurTopo>& list = pntcur.GetM(pntI);
        for (int k = list.Count() - 1; k >= 0; k--) {
            if (list.Get(k).m_curI == curI) {
                list.GetM(k) = list.Get(list.LastI());
                list.m_count--;
            }
        }
        if (reclassify)
            ClassifyPnt(pntI);
    };
    for (int i = 0; i < segs.Count(); i++) {
        remove(segs.Get(i).FirstPnt());
        remove(segs.Get(i).LastPnt());
    }
}

template <class C, class S>
void CurTopo<C, S>::ClassifyPnt(int pntI)
{
    const DynamicArray<e_PntCurTopo>& list = pntcur.Get(pntI);
    std::int32_t cls = 5;
    if (list.Count() < 2) {
        cls = list.Count();
    } else if (list.Count() == 2) {
        const e_PntCurTopo& a = list.Get(0);
        const e_PntCurTopo& b = list.Get(1);
        if (a.m_curI != b.m_curI)
            cls = 2;
        else
            cls = CalculateOppositeSegPnt(a) != CalculateOppositeSegPnt(b) ? 3 : 4;
    }
    pntflag.GetM(pntI) = cls;
}

template <class C, class S>
void CurTopo<C, S>::ClassifyCurPnts(int curI)
{
    const Container<S>& segs = ex_curs.Get(curI).Segs();
    for (int i = 0; i < segs.Count(); i++) {
        const S& seg = segs.Get(i);
        for (int k = 0; k < seg.Count(); k++)
            ClassifyPnt(seg.Pnt(k));
    }
}

template <class C, class S>
bool CurTopo<C, S>::CalcSplitIntervals(int curI, DynamicArray<Interval>& out) const
{
    const Container<S>& segs = ex_curs.Get(curI).Segs();
    const int n = segs.Count();
    if (n < 2)
        return false;
    int startI = 0;
    bool split = false;
    for (int k = 0; k + 1 < n; k++) {
        const int joint = segs.Get(k).LastPnt();
        const std::int32_t cls = joint == segs.Get(k + 1).FirstPnt() ? pntflag.Get(joint) : -1;
        if (cls == -1 || cls == 4 || cls == 5) {
            out.AddItemToArray(Interval(startI, k + 1 - startI), n);
            startI = k + 1;
            split = true;
        }
    }
    if (!split)
        return false;
    out.AddItemToArray(Interval(startI, n - startI), n);
    return true;
}

template <class C, class S>
int CurTopo<C, S>::CalculateOppositeSegPnt(const e_PntCurTopo& pnt_incid) const
{
    const S& seg = ex_curs.Get(pnt_incid.m_curI).Segs().Get(pnt_incid.m_segI);
    ASRT(seg.Count()>=2);
    if (pnt_incid.m_segpntI == 0)
        return seg.LastPnt();
    ASRT(seg.LastI()==pnt_incid.m_segpntI);
    return seg.FirstPnt();
}

template class CurTopo<Cur, BaseSegment<double>>;
