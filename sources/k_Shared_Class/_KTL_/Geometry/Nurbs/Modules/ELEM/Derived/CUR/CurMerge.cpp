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

PntRename::PntRename(int count) : m_to(static_cast<std::size_t>(count > 0 ? count : 0), -1) {}

int PntRename::Find(int pntI)
{
    if (pntI < 0 || m_renamed == 0)
        return pntI;
    if (!m_to.empty()) {
        // Halving the path keeps chains of merges onto merges short.
        while (m_to[std::size_t(pntI)] >= 0) {
            const int up = m_to[std::size_t(pntI)];
            if (m_to[std::size_t(up)] >= 0)
                m_to[std::size_t(pntI)] = m_to[std::size_t(up)];
            pntI = up;
        }
        return pntI;
    }
    for (auto it = m_sparse.find(pntI); it != m_sparse.end(); it = m_sparse.find(pntI))
        pntI = it->second;
    return pntI;
}

void PntRename::Rename(int pntI, int to, const Vec3<double>& pos)
{
    if (!m_to.empty())
        m_to[std::size_t(pntI)] = to;
    else
        m_sparse[pntI] = to;
    m_pos.emplace(to, pos);
    m_renamed++;
}

bool PntRename::Follow(PRef<double>& ref)
{
    const int pntI = ref.Pnt();
    const int to = Find(pntI);
    if (to == pntI)
        return false;
    ref.ChangeCpPnt(m_pos.at(to), to);
    return true;
}

void PntRename::Assign(PRef<double>& dst, const PRef<double>& src, int to)
{
    if (src.Pnt() == to)
        dst.ChangeP(src);
    else
        dst.ChangeCpPnt(m_pos.at(to), to);
}

namespace {

// The merges below with the points read through rename, or as the
// references name them without one. A merge renames the point it leaves,
// so that its other references, in this segment, the next one or another
// curve, come with it: otherwise the next segment keeps the old point, and
// a run of edges shorter than tol opens the chain wider than tol.
int MergeOwn(BaseSegment<double>& seg, const Points<double>& pnts, double tol, PntRename* rename)
{
    const int n = seg.Count();
    if (n < 2)
        return 0;
    int count = 0;
    if (rename != nullptr)
        for (int i = 0; i < n; i++)
            if (rename->Follow(seg.PM(i)))
                count++;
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
                if (rename == nullptr)
                    continue;
                rename->Rename(pntB, pntA, a.Pos());
                for (int r = k + 1; r < n; r++)
                    if (seg.P(r).Pnt() == pntB)
                        seg.PM(r).ChangeP(a);
            }
        }
    }
    if (count != 0 && seg.IsBox())
        seg.RefreshBox(pnts);
    return count;
}

int MergeSeg(const Points<double>& pnts, BaseSegment<double>& segA, const BaseSegment<double>& segB, double tol,
             PntRename* rename)
{
    // A meets B thousands of times in a join: each of B's references is
    // looked up once, as a change of A's leaves B's point as it is.
    int count = 0;
    const DynamicArray<Pnt<double>>& store = pnts.PntsArray();
    const int countB = segB.Count();
    const int countA = segA.Count();
    for (int i = 0; i < countB; i++) {
        const PRef<double>& b = segB.P(i);
        const int pntB = rename != nullptr ? rename->Find(b.Pnt()) : b.Pnt();
        if (pntB < 0)
            continue;
        const Vec3<double>& q = store.Get(pntB).m_pos;
        for (int j = 0; j < countA; j++) {
            PRef<double>& a = segA.PM(j);
            if (rename != nullptr && rename->Follow(a))
                count++;
            const int pntA = a.Pnt();
            if (pntA < 0 || pntA == pntB)
                continue;
            if (IsCoincidentPos(store.Get(pntA).m_pos, q, tol)) {
                if (rename != nullptr) {
                    rename->Assign(a, b, pntB);
                    rename->Rename(pntA, pntB, a.Pos());
                } else {
                    a.ChangeP(b);
                }
                count++;
            }
        }
    }
    return count;
}

}  // namespace

int MergeSegOwnPnts(BaseSegment<double>& seg, const Points<double>& pnts, double tol)
{
    return MergeOwn(seg, pnts, tol, nullptr);
}

int MergeCoincidentSegPnts(const Points<double>& pnts, BaseSegment<double>& segA, const BaseSegment<double>& segB,
                           double tol)
{
    return MergeSeg(pnts, segA, segB, tol, nullptr);
}

bool Cur::FollowRename(PntRename& rename)
{
    if (rename.IsEmpty())
        return false;
    const Points<double>& pnts = Pnts();
    bool changed = false;
    for (int i = 0; i < m_seg.Count(); i++) {
        BaseSegment<double>& seg = m_seg.GetM(i);
        bool moved = false;
        for (int k = 0; k < seg.Count(); k++)
            if (rename.Follow(seg.PM(k)))
                moved = true;
        if (moved && seg.IsBox())
            seg.RefreshBox(pnts);
        changed = changed || moved;
    }
    if (changed && m_box.IsActive())
        CalcBox();
    return changed;
}

bool Cur::MergeCoincidentPnts(double tol)
{
    PntRename rename;
    return MergeCoincidentPnts(tol, rename);
}

bool Cur::MergeCoincidentPnts(double tol, PntRename& rename)
{
    const Points<double>& pnts = Pnts();
    bool changed = false;
    for (int i = 0; i < m_seg.Count(); i++)
        if (MergeOwn(m_seg.GetM(i), pnts, tol, &rename) != 0)
            changed = true;
    if (m_seg.Count() > 1) {
        for (int i = 0; i < m_seg.Count(); i++)
            for (int j = i + 1; j < m_seg.Count(); j++) {
                if (!m_seg.Get(i).Box().IsBoxOverlap(m_seg.Get(j).Box(), tol))
                    continue;
                if (MergeSeg(pnts, m_seg.GetM(j), m_seg.Get(i), tol, &rename) != 0)
                    changed = true;
            }
    }
    // The earlier segments' references to points merged since.
    if (FollowRename(rename))
        changed = true;
    if (changed) {
        if (m_box.IsActive())
            CalcBox();
        RefreshClosed();
    }
    return changed;
}

bool Cur::MergeCoincidentPntsWith(const Cur& other, double tol)
{
    PntRename rename;
    return MergeCoincidentPntsWith(other, tol, rename);
}

bool Cur::MergeCoincidentPntsWith(const Cur& other, double tol, PntRename& rename)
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
            if (MergeSeg(pnts, m_seg.GetM(j), segB, tol, &rename) != 0)
                changed = true;
        }
    }
    if (FollowRename(rename))
        changed = true;
    if (changed && m_box.IsActive())
        CalcBox();
    return changed;
}
