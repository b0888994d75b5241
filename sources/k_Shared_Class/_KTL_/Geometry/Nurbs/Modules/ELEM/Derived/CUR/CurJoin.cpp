#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/e_PntCurTopo.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

int Cur::AddNurbsSeg(const DynamicArray<int>& pntI, const DynamicArray<double>& weights, int degree, bool closed,
                     int countplus)
{
    const int segI = AddSeg(new NurbsSegment<double>(Pnts(), pntI, weights, degree, closed), countplus);
    RefreshClosed();
    return segI;
}

int Cur::AddSegCopy(const Cur& src, int segI, int countplus)
{
    const int newI = AddSeg(src.m_seg.Get(segI).Clone(), countplus);
    RefreshClosed();
    return newI;
}

int Cur::GetPnt(const e_PntCurTopo& pntI) const
{
    return m_seg.Get(pntI.m_segI).Pnt(pntI.m_segpntI);
}

namespace {

// Hands the segments of from over to to in order; from keeps no segment.
void MoveCurSegs(Cur& to, Cur& from, int countplus)
{
    Container<BaseSegment<double>>& segs = from.m_seg;
    for (int i = 0; i < segs.Count(); i++) {
        to.AddSeg(segs.m_array[i], countplus);
        segs.m_array[i] = nullptr;
    }
    segs.m_count = 0;
}

bool IsCurStartRecord(const e_PntCurTopo& rec)
{
    return rec.m_segI == 0 && rec.m_segpntI == 0;
}

bool IsCurEndRecord(const Cur& cur, const e_PntCurTopo& rec)
{
    const int lastI = cur.m_seg.Count() - 1;
    return rec.m_segI == lastI && rec.m_segpntI == cur.m_seg.Get(lastI).Count() - 1;
}

}  // namespace

void Cur::SplitByIntervals(Points<double>& pnts, Container<Cur>& curs, DynamicArray<int>& out,
                           const DynamicArray<Interval>& intervals)
{
    for (int k = 0; k < intervals.Count(); k++) {
        const Interval& intr = intervals.Get(k);
        Cur* cur = new Cur(pnts, m_ownerI, m_second_ownerI);
        curs.m_array = MoveItemToCont(curs.m_array, curs.m_count, curs.m_count_mem, cur, 1);
        out.AddItemToArray(curs.Count() - 1, intervals.Count());
        for (int i = intr.StartI(); i < intr.StartI() + intr.Count(); i++) {
            cur->AddSeg(m_seg.GetMP(i), intr.Count());
            m_seg.m_array[i] = nullptr;
        }
        // A piece may be a loop of its own; its flag must say so when read.
        if (cur->m_seg.Count() > 0)
            cur->RefreshClosed();
    }
}

int Cur::JoinCurveExclude(Points<double>& pnts, Container<Cur>& curs, Cur& ex_cur, const e_PntCurTopo& pntI,
                          const e_PntCurTopo& pntI_ex, int countplus)
{
    ASRT(GetPnt(pntI)==ex_cur.GetPnt(pntI_ex));
    Cur* cur = new Cur(pnts, m_ownerI, m_second_ownerI);
    curs.m_array = MoveItemToCont(curs.m_array, curs.m_count, curs.m_count_mem, cur, countplus);
    const int newI = curs.Count() - 1;
    if (IsCurStartRecord(pntI))
        ReverseSegs();
    else if (!IsCurEndRecord(*this, pntI))
        ASRT(false);
    const int n = m_seg.Count() + ex_cur.m_seg.Count();
    MoveCurSegs(*cur, *this, n);
    if (!IsCurStartRecord(pntI_ex)) {
        if (!IsCurEndRecord(ex_cur, pntI_ex))
            ASRT(false);
        ex_cur.ReverseSegs();
    }
    MoveCurSegs(*cur, ex_cur, n);
    cur->RefreshClosed();
    return newI;
}

bool Cur::RemoveSingularSegs()
{
    bool removed = false;
    for (int i = m_seg.Count() - 1; i >= 0; i--) {
        if (m_seg.Get(i).IsSingularPnt()) {
            DeleteItemInCont(m_seg.m_array, m_seg.m_count, i);
            removed = true;
        }
    }
    return removed;
}
