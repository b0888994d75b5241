#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/BoxGrid.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/NearPairs.h"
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


// A later curve j merges onto curve i only where a segment box of j meets
// one of i within tol, so the pairs that can change anything are those whose
// curve boxes (unions of the segment boxes), widened by margin, meet. A curve
// without segments meets none; one with a segment without a box, every one.
BoxGrid::Box WidenedCurBox(const Container<Cur>& curs, int curI, double margin)
{
    BoxGrid::Box out;
    if (curs.IsEmpty(curI) || curs.Get(curI).m_seg.Count() == 0)
        return out;
    out.has = true;
    const Cur& cur = curs.Get(curI);
    for (int k = 0; k < cur.m_seg.Count(); k++) {
        const BBox<double>& box = cur.m_seg.Get(k).Box();
        if (!box.IsActive()) {
            for (int c = 0; c < 3; c++)
                out.lo[c] = out.hi[c] = NAN;
            return out;
        }
        for (int c = 0; c < 3; c++) {
            out.lo[c] = k == 0 ? box.m_min[c] : std::min(out.lo[c], box.m_min[c]);
            out.hi[c] = k == 0 ? box.m_max[c] : std::max(out.hi[c], box.m_max[c]);
        }
    }
    for (int c = 0; c < 3; c++) {
        out.lo[c] -= margin;
        out.hi[c] += margin;
    }
    return out;
}

// Every curve's references to points merged away follow them.
template <class Mark>
void FollowRenames(Container<Cur>& curs, PntRename& rename, Mark mark)
{
    if (rename.IsEmpty())
        return;
    for (int i = 0; i < curs.Count(); i++)
        if (!curs.IsEmpty(i) && curs.GetM(i).FollowRename(rename))
            mark(i);
}

// Step 3's merges (MergeCursPairs) for curves of one segment each where any
// two points strictly within tol lie on one position: no merge then moves a
// point, so each reference ends on the point of the first reference on its
// position, in curve order, as the merges in order leave it. False, with
// nothing changed, for any other set, or where a merge would find the two
// segments' boxes apart.
template <class Mark>
bool MergeEqualPnts(Container<Cur>& curs, const Points<double>& pnts, double tol, Mark mark)
{
    // Each reference's segment and point index as the gathering found them:
    // the moves come after every test, so both hold until then.
    struct Ref {
        int curI;
        int k;
        BaseSegment<double>* seg;
        int pntI;
    };
    const int n = curs.Count();
    const DynamicArray<Pnt<double>>& store = pnts.PntsArray();
    std::vector<Vec3<double>> pos;
    std::vector<Ref> refs;
    pos.reserve(std::size_t(2 * n));
    refs.reserve(std::size_t(2 * n));
    for (int c = 0; c < n; c++) {
        if (curs.IsEmpty(c) || curs.Get(c).m_seg.Count() != 1)
            return false;
        BaseSegment<double>& seg = curs.GetM(c).m_seg.GetM(0);
        // Free references merge with nothing.
        for (int k = 0; k < seg.Count(); k++) {
            const int pntI = seg.Pnt(k);
            if (pntI < 0)
                continue;
            pos.push_back(store.Get(pntI).m_pos);
            refs.push_back(Ref{c, k, &seg, pntI});
        }
    }
    // Each reference's earliest one on its position, in the merges' order.
    std::vector<int> first(refs.size());
    for (std::size_t i = 0; i < first.size(); i++)
        first[i] = int(i);
    bool equal = true;
    ForEachNearPair(pos, tol, true, [&](int i, int k) {
        const Vec3<double>& p = pos[std::size_t(i)];
        const Vec3<double>& q = pos[std::size_t(k)];
        equal = equal && p.x == q.x && p.y == q.y && p.z == q.z;
        first[std::size_t(i)] = std::min(first[std::size_t(i)], k);
        first[std::size_t(k)] = std::min(first[std::size_t(k)], i);
    });
    if (!equal)
        return false;
    auto seg_of = [&](int r) -> const BaseSegment<double>& { return *refs[std::size_t(r)].seg; };
    auto pnt_of = [&](int r) { return refs[std::size_t(r)].pntI; };
    std::vector<int> moves;
    for (int r = 0; r < int(refs.size()); r++) {
        const int f = first[std::size_t(r)];
        if (pnt_of(r) == pnt_of(f))
            continue;
        // A curve's own points were merged before, without box tests.
        if (refs[std::size_t(r)].curI == refs[std::size_t(f)].curI ||
            !seg_of(r).Box().IsBoxOverlap(seg_of(f).Box(), tol))
            return false;
        moves.push_back(r);
    }
    // The moves come curve by curve; each moved curve's box is taken again
    // once its points are in, as each merge that moved any leaves it.
    // The segments come from the gathering, and the records of the move four
    // on are asked for ahead: the curves lie apart in memory.
    for (std::size_t m = 0; m < moves.size(); m++) {
        if (m + 4 < moves.size()) {
            const Ref& ahead = refs[std::size_t(moves[m + 4])];
            __builtin_prefetch(ahead.seg);
            __builtin_prefetch(refs[std::size_t(first[std::size_t(moves[m + 4])])].seg);
            __builtin_prefetch(curs.m_array[ahead.curI]);
        }
        const Ref& ref = refs[std::size_t(moves[m])];
        const Ref& to = refs[std::size_t(first[std::size_t(moves[m])])];
        ref.seg->PM(ref.k).ChangeP(to.seg->P(to.k));
        if (m + 1 < moves.size() && refs[std::size_t(moves[m + 1])].curI == ref.curI)
            continue;
        Cur& cur = curs.GetM(ref.curI);
        if (cur.IsBox())
            cur.CalcBox();
        mark(ref.curI);
    }
    return true;
}

// Step 3's merges of every later curve onto every earlier one, in the order
// of the pairs; through the grid only the pairs that can change anything.
// A few curves try every pair: the grid's tables cost more than the
// segment box tests it saves, and the pairs it leaves out change nothing.
template <class Mark>
void MergeCursPairs(Container<Cur>& curs, const Points<double>& pnts, double tol, bool pairwise, PntRename& rename,
                    Mark mark)
{
    constexpr int c_few_curs = 48;
    const int n = curs.Count();
    if (pairwise || n <= c_few_curs) {
        for (int i = 0; i < n; i++)
            for (int j = i + 1; j < n; j++)
                if (!curs.IsEmpty(i) && !curs.IsEmpty(j) &&
                    curs.GetM(j).MergeCoincidentPntsWith(curs.Get(i), tol, rename))
                    mark(j);
        return;
    }
    // Lines on coincident points, as a grid of them is: their result at once.
    // It reads the references as they stand, so the renames so far come in
    // first.
    FollowRenames(curs, rename, mark);
    if (MergeEqualPnts(curs, pnts, tol, mark))
        return;
    const double margin = std::fabs(tol);
    std::vector<BoxGrid::Box> boxes(static_cast<std::size_t>(n));
    for (int i = 0; i < n; i++)
        boxes[std::size_t(i)] = WidenedCurBox(curs, i, margin);
    BoxGrid grid(std::move(boxes));
    std::vector<int> later;
    for (int i = 0; i < n; i++) {
        grid.Candidates(i, later);
        for (int j : later)
            if (curs.GetM(j).MergeCoincidentPntsWith(curs.Get(i), tol, rename)) {
                mark(j);
                // A merge mostly leaves the curve's box as it was.
                grid.Refile(j, WidenedCurBox(curs, j, margin));
            }
    }
}

// Step 7: of two single segments over the same points only the first
// stays. A later segment over the same points has an end at the first
// point of the earlier one, so the fast pass looks only at that point's
// ends in the topology, which follows every curve that exists.
template <class Drop>
void DropDuplicateSegs(const Container<Cur>& curs, const CurTopo<Cur, BaseSegment<double>>& topo, bool pairwise,
                       Drop drop)
{
    const int n = curs.Count();
    auto is_dup = [&curs](int j, int k) {
        const BaseSegment<double>& seg = curs.Get(j).m_seg.Get(0);
        const BaseSegment<double>& other = curs.Get(k).m_seg.Get(0);
        return SEG::IsEqualPntI(seg, other) || SEG::IsEqualPntIRev(seg, other);
    };
    for (int j = 0; j < n; j++) {
        if (!IsSingleSegCur(curs, j))
            continue;
        // The walk's choice: the first later duplicate.
        int first = n;
        if (pairwise) {
            for (int k = j + 1; k < n && first == n; k++)
                if (IsSingleSegCur(curs, k) && is_dup(j, k))
                    first = k;
        } else {
            const DynamicArray<e_PntCurTopo>& ends = topo.pntcur.Get(curs.Get(j).m_seg.Get(0).FirstPnt());
            for (int e = 0; e < ends.Count(); e++) {
                const int k = ends.Get(e).m_curI;
                if (k > j && k < first && IsSingleSegCur(curs, k) && is_dup(j, k))
                    first = k;
            }
        }
        if (first != n)
            drop(first);
    }
}

// Whether the topology steps leave a set of one curve as it is: nothing to
// join with, and no split, which comes at a joint that breaks the chain, turns
// straight back or meets more ends. Whatever these cannot tell (corners of
// fewer than two points, indices outside the store) takes the steps.
bool LoneCurveStays(const Container<Cur>& curs, int pntcount)
{
    if (curs.Count() != 1)
        return false;
    if (curs.IsEmpty(0))
        return true;
    const Container<BaseSegment<double>>& segs = curs.Get(0).Segs();
    const int n = segs.Count();
    for (int i = 0; i < n; i++) {
        const BaseSegment<double>& seg = segs.Get(i);
        if (seg.Count() < 2 || seg.FirstPnt() < 0 || seg.FirstPnt() >= pntcount || seg.LastPnt() < 0 ||
            seg.LastPnt() >= pntcount)
            return false;
    }
    if (n < 2)
        return true;
    std::vector<int> ends(static_cast<std::size_t>(pntcount), 0);
    for (int i = 0; i < n; i++) {
        ends[static_cast<std::size_t>(segs.Get(i).FirstPnt())]++;
        ends[static_cast<std::size_t>(segs.Get(i).LastPnt())]++;
    }
    for (int k = 0; k + 1 < n; k++) {
        const int joint = segs.Get(k).LastPnt();
        if (joint != segs.Get(k + 1).FirstPnt() || ends[static_cast<std::size_t>(joint)] != 2 ||
            segs.Get(k).FirstPnt() == segs.Get(k + 1).LastPnt())
            return false;
    }
    return true;
}

// The steps on the point topology: splits at gaps and turns, duplicate
// segments dropped, curves joined at their shared ends.
template <class Mark>
void SplitAndJoin(Curs& set, bool pairwise, Mark mark)
{
    Container<Cur>& curs = set.m_curs;
    CurTopo<Cur, BaseSegment<double>> topo(curs);
    topo.Alloc(set.Pnts().Count());

    // Breaks at gaps and at points of class 4 and 5; the pieces go to the end.
    const int count = curs.Count();
    for (int i = 0; i < count; i++) {
        if (curs.IsEmpty(i))
            continue;
        DynamicArray<Interval> intervals;
        if (!topo.CalcSplitIntervals(i, intervals))
            continue;
        topo.RemoveCur(i, false);
        DynamicArray<int> pieces;
        curs.GetM(i).SplitByIntervals(set.PntsM(), curs, pieces, intervals);
        for (int k = 0; k < pieces.Count(); k++) {
            topo.AddCur(pieces.Get(k));
            topo.ClassifyCurPnts(pieces.Get(k));
        }
        DeleteCurSlot(curs, i);
        mark(i);
    }

    DropDuplicateSegs(curs, topo, pairwise, [&](int k) {
        topo.RemoveCur(k, true);
        DeleteCurSlot(curs, k);
        mark(k);
    });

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
            curs.GetM(a.m_curI).JoinCurveExclude(set.PntsM(), curs, curs.GetM(b.m_curI), a, b, curs.Count());
        DeleteCurSlot(curs, a.m_curI);
        DeleteCurSlot(curs, b.m_curI);
        mark(a.m_curI);
        mark(b.m_curI);
        topo.AddCur(joinedI);
        // Only the joint and the joined curve's two ends can change class:
        // every other end keeps its count, its curves told apart as before
        // and its segments' far ends.
        const Container<BaseSegment<double>>& segs = curs.Get(joinedI).Segs();
        topo.ClassifyPnt(pntI);
        topo.ClassifyPnt(segs.Get(0).FirstPnt());
        topo.ClassifyPnt(segs.Get(segs.LastI()).LastPnt());
    }
}

int JoinCurs(Curs& set, double tol, bool pairwise)
{
    Container<Cur>& curs = set.m_curs;
    const int n = curs.Count();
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
    // earlier one's. A merged point is merged for every curve on it, so
    // that curves sharing points stay connected. Sparse: a join merges few
    // of its store's points, and a table over the store would cost its size
    // at every join of a large mesh's curves.
    PntRename rename;
    for (int i = 0; i < n; i++)
        if (!curs.IsEmpty(i) && curs.GetM(i).MergeCoincidentPnts(tol, rename))
            mark(i);
    MergeCursPairs(curs, set.Pnts(), tol, pairwise, rename, mark);
    FollowRenames(curs, rename, mark);
    // Segments collapsed onto one point go; so do curves left without any.
    for (int i = 0; i < n; i++) {
        if (curs.IsEmpty(i) || !curs.GetM(i).RemoveSingularSegs())
            continue;
        mark(i);
        if (curs.Get(i).m_seg.Count() == 0)
            DeleteCurSlot(curs, i);
    }

    if (!LoneCurveStays(curs, set.Pnts().Count()))
        SplitAndJoin(set, pairwise, mark);

    if (!any)
        return 0;
    int kept = 0;
    for (int i = 0; i < curs.Count(); i++)
        if (curs.m_array[i] != nullptr)
            curs.m_array[kept++] = curs.m_array[i];
    curs.m_count = kept;
    for (int i = 0; i < curs.Count(); i++) {
        // A curve that came without segments has no closed state to refresh.
        if (curs.Get(i).m_seg.Count() > 0)
            curs.GetM(i).RefreshClosed();
    }
    int answer = 0;
    for (int i = 0; i < n; i++)
        if (changed.Get(i))
            answer++;
    return answer;
}

}  // namespace

int Curs::Join(double tol)
{
    return JoinCurs(*this, tol, false);
}

int Curs::JoinPairwise(double tol)
{
    return JoinCurs(*this, tol, true);
}
