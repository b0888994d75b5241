#include <cmath>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

namespace {

// Strictly within tol in each coordinate, as the stored positions lie. Free
// references (no store index) hold no stored position to compare and stay
// as they are; so do two references to one point.
bool IsCoincidentPos(const Vec3<double>& p, const Vec3<double>& q, double tol)
{
    return std::fabs(p.x - q.x) < tol && std::fabs(p.y - q.y) < tol && std::fabs(p.z - q.z) < tol;
}

}  // namespace

int MergeSegOwnPnts(BaseSegment<double>& seg, const Points<double>& pnts, double tol)
{
    const int n = seg.Count();
    if (n < 2)
        return 0;
    // A reference changes only after its own turn: each one's point is looked
    // up once for the later ones.
    int count = 0;
    const DynamicArray<Pnt<double>>& store = pnts.PntsArray();
    for (int i = 0; i < n; i++) {
        const PRef<double>& a = seg.P(i);
        const int pntA = a.Pnt();
        if (pntA < 0)
            continue;
        const Vec3<double>& p = store.Get(pntA).m_pos;
        for (int k = i + 1; k < n; k++) {
            PRef<double>& b = seg.PM(k);
            const int pntB = b.Pnt();
            if (pntB < 0 || pntB == pntA)
                continue;
            if (IsCoincidentPos(p, store.Get(pntB).m_pos, tol)) {
                b.ChangeP(a);
                count++;
            }
        }
    }
    if (count != 0 && seg.IsBox())
        seg.RefreshBox(pnts);
    return count;
}

int MergeCoincidentSegPnts(const Points<double>& pnts, BaseSegment<double>& segA, const BaseSegment<double>& segB,
                           double tol)
{
    // The references stay where they are while their points change, and a
    // join meets this pair thousands of times: each reference is looked up
    // once, and so is the stored position of each of segB's (a change of
    // segA's references leaves segB's point as it is).
    int count = 0;
    const DynamicArray<Pnt<double>>& store = pnts.PntsArray();
    const int countB = segB.Count();
    const int countA = segA.Count();
    for (int i = 0; i < countB; i++) {
        const PRef<double>& b = segB.P(i);
        const int pntB = b.Pnt();
        if (pntB < 0)
            continue;
        const Vec3<double>& q = store.Get(pntB).m_pos;
        for (int j = 0; j < countA; j++) {
            PRef<double>& a = segA.PM(j);
            const int pntA = a.Pnt();
            if (pntA < 0 || pntA == pntB)
                continue;
            if (IsCoincidentPos(store.Get(pntA).m_pos, q, tol)) {
                a.ChangeP(b);
                count++;
            }
        }
    }
    return count;
}

bool Cur::MergeCoincidentPnts(double tol)
{
    const Points<double>& pnts = Pnts();
    bool changed = false;
    for (int i = 0; i < m_seg.Count(); i++)
        if (MergeSegOwnPnts(m_seg.GetM(i), pnts, tol) != 0)
            changed = true;
    if (m_seg.Count() > 1) {
        for (int i = 0; i < m_seg.Count(); i++)
            for (int j = i + 1; j < m_seg.Count(); j++) {
                if (!m_seg.Get(i).Box().IsBoxOverlap(m_seg.Get(j).Box(), tol))
                    continue;
                if (MergeCoincidentSegPnts(pnts, m_seg.GetM(j), m_seg.Get(i), tol) != 0)
                    changed = true;
            }
    }
    if (changed) {
        if (m_box.IsActive())
            CalcBox();
        RefreshClosed();
    }
    return changed;
}

bool Cur::MergeCoincidentPntsWith(const Cur& other, double tol)
{
    if (other.m_seg.Count() == 0)
        return false;
    const Points<double>& pnts = Pnts();
    bool changed = false;
    for (int i = 0; i < other.m_seg.Count(); i++) {
        const BaseSegment<double>& segB = other.m_seg.Get(i);
        for (int j = 0; j < m_seg.Count(); j++) {
            if (!m_seg.Get(j).Box().IsBoxOverlap(segB.Box(), tol))
                continue;
            if (MergeCoincidentSegPnts(pnts, m_seg.GetM(j), segB, tol) != 0)
                changed = true;
        }
    }
    if (changed && m_box.IsActive())
        CalcBox();
    return changed;
}
