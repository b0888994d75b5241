#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/CurTopo.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"

namespace {

void DeleteCurSlot(Container<Cur>& curs, int curI)
{
    delete curs.m_array[curI];
    curs.m_array[curI] = nullptr;
}

bool IsSingleSegCur(const Container<Cur>& curs, int curI)
{
    return !curs.IsEmpty(curI) && curs.Get(curI).m_seg.Count() == 1;
}

}  // namespace

int Curs::Join(double tol)
{
    const int n = m_curs.Count();
    if (n == 0)
        return 0;
    DynamicArray<bool> changed;
    changed.ReAllocArrayMem(n);
    for (int i = 0; i < n; i++)
        changed.AddItemToArray(false, 1);
    bool any = false;
    auto mark = [&changed, &any, n](int curI) {
        if (curI < n)
            changed.GetM(curI) = true;
        any = true;
    };

    // Coincident points: inside each curve, then a later curve takes an
    // earlier one's.
    for (int i = 0; i < n; i++)
        if (!m_curs.IsEmpty(i) && m_curs.GetM(i).MergeCoincidentPnts(tol))
            mark(i);
    for (int i = 0; i < n; i++)
        for (int j = i + 1; j < n; j++)
            if (!m_curs.IsEmpty(i) && !m_curs.IsEmpty(j) && m_curs.GetM(j).MergeCoincidentPntsWith(m_curs.Get(i), tol))
                mark(j);
    // Segments collapsed onto one point go; so do curves left without any.
    for (int i = 0; i < n; i++) {
        if (m_curs.IsEmpty(i) || !m_curs.GetM(i).RemoveSingularSegs())
            continue;
        mark(i);
        if (m_curs.Get(i).m_seg.Count() == 0)
            DeleteCurSlot(m_curs, i);
    }

    CurTopo<Cur, BaseSegment<double>> topo(m_curs);
    topo.Alloc(m_pnts->Count());

    // Breaks at gaps and at points of class 4 and 5; the pieces go to the end.
    const int count = m_curs.Count();
    for (int i = 0; i < count; i++) {
        if (m_curs.IsEmpty(i))
            continue;
        DynamicArray<Interval> intervals;
        if (!topo.CalcSplitIntervals(i, intervals))
            continue;
        topo.RemoveCur(i, false);
        DynamicArray<int> pieces;
        m_curs.GetM(i).SplitByIntervals(*m_pnts, m_curs, pieces, intervals);
        for (int k = 0; k < pieces.Count(); k++) {
            topo.AddCur(pieces.Get(k));
            topo.ClassifyCurPnts(pieces.Get(k));
        }
        DeleteCurSlot(m_curs, i);
        mark(i);
    }

    // Of two single segments over the same points only the first stays.
    for (int j = 0; j < m_curs.Count(); j++) {
        if (!IsSingleSegCur(m_curs, j))
            continue;
        const BaseSegment<double>& seg = m_curs.Get(j).m_seg.Get(0);
        for (int k = j + 1; k < m_curs.Count(); k++) {
            if (!IsSingleSegCur(m_curs, k))
                continue;
            const BaseSegment<double>& other = m_curs.Get(k).m_seg.Get(0);
            if (SEG::IsEqualPntI(seg, other) || SEG::IsEqualPntIRev(seg, other)) {
                topo.RemoveCur(k, true);
                DeleteCurSlot(m_curs, k);
                mark(k);
                break;
            }
        }
    }

    // Joints of two curves, in point order; a joined curve is entered again,
    // so a chain grows as its joints are reached.
    for (int pntI = 0; pntI < topo.pntcur.Count(); pntI++) {
        ASRT(topo.pntcur.Count()==topo.pntflag.Count());
        if (topo.pntflag.Get(pntI) != 2)
            continue;
        const DynamicArray<e_PntCurTopo>& pnt_topo = topo.pntcur.Get(pntI);
        ASRT(pnt_topo.Count()==2);
        const e_PntCurTopo a = pnt_topo.Get(0);
        const e_PntCurTopo b = pnt_topo.Get(1);
        topo.RemoveCur(a.m_curI, false);
        topo.RemoveCur(b.m_curI, false);
        const int joinedI =
            m_curs.GetM(a.m_curI).JoinCurveExclude(*m_pnts, m_curs, m_curs.GetM(b.m_curI), a, b, m_curs.Count());
        DeleteCurSlot(m_curs, a.m_curI);
        DeleteCurSlot(m_curs, b.m_curI);
        mark(a.m_curI);
        mark(b.m_curI);
        topo.AddCur(joinedI);
        topo.ClassifyCurPnts(joinedI);
    }

    if (!any)
        return 0;
    int kept = 0;
    for (int i = 0; i < m_curs.Count(); i++)
        if (m_curs.m_array[i] != nullptr)
            m_curs.m_array[kept++] = m_curs.m_array[i];
    m_curs.m_count = kept;
    for (int i = 0; i < m_curs.Count(); i++) {
        // A curve that came without segments has no closed state to refresh.
        if (m_curs.Get(i).m_seg.Count() > 0)
            m_curs.GetM(i).RefreshClosed();
    }
    int answer = 0;
    for (int i = 0; i < n; i++)
        if (changed.Get(i))
            answer++;
    return answer;
}
