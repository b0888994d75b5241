#include "_KTL_/Geometry/Nurbs/Legacy/JoinOffsetSegs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Geometry/Nurbs/Legacy/OffsetBubbleGrid.h"
#include "_KTL_/Geometry/Nurbs/Legacy/OffsetShortcuts.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

template <class T>
using Chain = Container<OffsetSegCS<T>>;
template <class T>
using Chains = Container<Container<OffsetSegCS<T>>>;

constexpr double kParallel = 0.001;
constexpr double kPiLess = 3.1405926535897932;
constexpr double kFoldAngle = 0.7853981633974483;
constexpr double kDet = 1e-10;

const AngleCut kParallelCut(kParallel);
const AngleCut kAntiParallelCut(kPiLess);
const AngleCut kFoldCut(kFoldAngle);

template <class T>
bool IsNear(const Vec3<T>& a, const Vec3<T>& b, T tol)
{
    return std::abs(a.x - b.x) < tol && std::abs(a.y - b.y) < tol && std::abs(a.z - b.z) < tol;
}

// Strictly between -kDet and kDet.
template <class T>
bool IsTiny(T v)
{
    return v > T(-kDet) && v < T(kDet);
}

// From u to v: 1 a left turn, 0 a right turn, -1 none.
template <class T>
int Turn(const Vec3<T>& u, const Vec3<T>& v)
{
    const T z = u.x * v.y - u.y * v.x;
    return z > T(0) ? 1 : (z < T(0) ? 0 : -1);
}

template <class T>
Chain<T>& NewChain(Chains<T>& chains)
{
    return chains.AddNew(chains.Count() > 8 ? chains.Count() : 8);
}

// A straight connector or bridge from a to b that belongs to owner.
template <class T>
OffsetSegCS<T>* NewLink(int kind, const OffsetSegCS<T>& owner, const Vec3<T>& a, const Vec3<T>& b)
{
    return OffsetSegCS<T>::NewLine(owner.Src(), owner.m_param, kind, a, b);
}

// The corner of the source chain at the end (or start) of the range the
// offset covers, in cs. A whole closed segment offset at once keeps no
// range: its source's own end then.
template <class T>
Vec3<T> SourceCornerCS(const OffsetSegCS<T>& s, bool end, const CSys<T>* cs)
{
    const BaseSegment<T>& src = s.Src();
    T t;
    if (s.m_uk.Count() > 0)
        t = end ? s.m_uk.Last() : s.m_uk.First();
    else
        t = end ? src.EndT() : src.StartT();
    const Vec3<T> p = src.CalcPnt(t);
    return cs ? cs->CalcPntWorldToCs3(p) : p;
}

// The first crossing of the ray with seg seen along z, counted on side.
template <class T>
bool CrossRay(Vec3<T>& out, const OffsetSegCS<T>& seg, const BRay<T>& ray, int side, T tol)
{
    CutSegment<T> cut(seg);
    cut.AllocPieces();
    seg.Bubble(OffsetPlaneAxis());
    return cut.IntersectSeg(out, ray, side, OffsetPlaneAxis(), tol);
}

// An inner corner, where the offsets overlap: the offset farther out runs on
// to the nearer one's line.
template <class T>
bool JoinInner(Chains<T>& chains, const OffsetSegCS<T>& A, const OffsetSegCS<T>& B, const Vec3<T>& EA,
               const Vec3<T>& SB, const Vec3<T>& TA, const Vec3<T>& TB, const CSys<T>* cs, T tol)
{
    const T dA = std::abs(A.m_param.m_dist);
    const T dB = std::abs(B.m_param.m_dist);
    Vec3<T> X;
    if (dA > dB) {
        const bool found = CrossRay(X, B, BRay<T>(EA, TA), B.CalcOrient(), tol);
        if (!found)
            X = SourceCornerCS(A, true, cs);
        if (!found || !IsNear(X, EA, tol))
            AddOffsetSeg(chains.GetM(chains.LastI()), NewLink(OffsetSegCS<T>::KindEnd, A, EA, X));
        return false;
    }
    if (dA < dB) {
        const bool found = CrossRay(X, A, BRay<T>(SB, -TB), A.CalcOrient(), tol);
        if (found && IsNear(X, SB, tol))
            return false;
        if (!found)
            X = SourceCornerCS(B, false, cs);
        AddOffsetSeg(NewChain(chains), NewLink(OffsetSegCS<T>::KindStart, B, X, SB));
        return true;
    }
    return false;
}

// An outer corner, where the offsets leave a gap: connectors to the point
// where the tangent lines (or one tangent line and the other end's normal)
// meet.
template <class T>
bool JoinOuter(Chains<T>& chains, const OffsetSegCS<T>& A, const OffsetSegCS<T>& B, const Vec3<T>& EA,
               const Vec3<T>& SB, const Vec3<T>& TA, const Vec3<T>& TB, const CSys<T>* cs, T tol)
{
    // E_A + s T_A = S_B + r W, W = -T_B.
    const Vec3<T> W = -TB;
    const T det = W.x * TA.y - TA.x * W.y;
    if (IsTiny(det))
        return false;
    const Vec3<T> D = SB - EA;
    const T s = (W.x * D.y - D.x * W.y) / det;
    const T r = (TA.x * D.y - D.x * TA.y) / det;
    Vec3<T> X;
    if (s >= T(0) && r >= T(0)) {
        X = EA + TA * s;
    } else if (r > T(0) && s < T(0)) {
        // B's tangent line meets the normal through A's end.
        const Vec3<T> V = SourceCornerCS(A, true, cs) - EA;
        const T det2 = W.y * V.x - W.x * V.y;
        if (IsTiny(det2) || IsTiny(det2 * (W.y * (EA.x - SB.x) - W.x * (EA.y - SB.y))))
            return false;
        const Vec3<T> F = EA - SB;
        X = SB + W * ((V.x * F.y - F.x * V.y) / det2);
    } else if (r <= T(0) && s > T(0)) {
        // A's tangent line meets the normal through B's start.
        const Vec3<T> V = SourceCornerCS(B, false, cs) - SB;
        const T det3 = TA.y * V.x - TA.x * V.y;
        if (IsTiny(det3) || IsTiny(det3 * (TA.y * (SB.x - EA.x) - TA.x * (SB.y - EA.y))))
            return false;
        const Vec3<T> G = SB - EA;
        X = EA + TA * ((V.x * G.y - G.x * V.y) / det3);
    } else {
        return false;
    }
    Chain<T>& last = chains.GetM(chains.LastI());
    const bool end = !IsNear(X, EA, tol);
    const bool start = !IsNear(X, SB, tol);
    if (end)
        AddOffsetSeg(last, NewLink(OffsetSegCS<T>::KindEnd, A, EA, X));
    if (start)
        AddOffsetSeg(last, NewLink(OffsetSegCS<T>::KindStart, B, X, SB));
    return end || start;
}

// The start tangent of the last B of the walk over neighbours, when it is
// also that segment's end tangent: B is the next pair's A.
template <class T>
struct NextEndTan {
    const OffsetSegCS<T>* seg = nullptr;
    Vec3<T> tan;
};

// Whether A, the last segment of the last chain, and B are joined; adds the
// connectors that join them.
template <class T>
bool JoinPair(Chains<T>& chains, const OffsetSegCS<T>& A, const OffsetSegCS<T>& B, NextEndTan<T>& next,
              const CSys<T>* cs, T tol)
{
    const bool copyA = IsOffsetCopy(A);
    const bool copyB = IsOffsetCopy(B);
    const int sideA = A.CalcOrient();
    const int sideB = B.CalcOrient();
    if (!copyA && !copyB && sideA != sideB)
        return false;
    const Vec3<T> EA = A.EndCP();
    const Vec3<T> SB = B.StartCP();
    const Vec3<T> TA = next.seg == &A ? next.tan : EndTan<T>(A, true);
    const Vec3<T> TB = EndTan<T>(B, false);
    next.seg = IsUnitLineTanOneAtBothEnds<T>(B) ? &B : nullptr;
    next.tan = TB;
    if (copyA && copyB)
        return true;
    if (IsNear(EA, SB, tol) && &A != &B)
        return true;
    const T lenA = TA.Length();
    const T lenB = TB.Length();
    if (lenA > T(0) && lenB > T(0)) {
        // Strictly within 0.001 of 0 or of pi: the angle lies in [0, pi]
        // (acos's pi rounds below pi + 0.001), or is not a number and fails
        // every comparison, so the outer bounds hold whenever the inner do.
        const T lengths = lenA * lenB;
        if (kParallelCut.Below(TA, TB, lengths) || kAntiParallelCut.Above(TA, TB, lengths)) {
            AddOffsetSeg(chains.GetM(chains.LastI()), NewLink(OffsetSegCS<T>::KindBridge, A, EA, SB));
            return true;
        }
    }
    if (Turn(TA, TB) == CombineOrient(sideA, sideB))
        return JoinInner(chains, A, B, EA, SB, TA, TB, cs, tol);
    return JoinOuter(chains, A, B, EA, SB, TA, TB, cs, tol);
}

template <class T>
void JoinNeighbours(Chains<T>& chains, Container<OffsetSegCS<T>>& work, bool closed, const CSys<T>* cs, T tol)
{
    const int n = work.Count();
    AddOffsetSeg(NewChain(chains), ExcludeItemFromCont(work.m_array, work.m_count, 0));
    NextEndTan<T> next;
    for (int i = 0; i < n; i++) {
        Chain<T>& tail = chains.GetM(chains.LastI());
        const OffsetSegCS<T>& A = tail.Get(tail.LastI());
        const OffsetSegCS<T>* B;
        if (i < n - 1)
            B = work.GetMP(i + 1);
        else if (closed)
            B = &chains.Get(0).Get(0);
        else
            break;
        const bool joined = JoinPair(chains, A, *B, next, cs, tol);
        if (i < n - 1) {
            OffsetSegCS<T>* moved = ExcludeItemFromCont(work.m_array, work.m_count, i + 1);
            AddOffsetSeg(joined ? chains.GetM(chains.LastI()) : NewChain(chains), moved);
        } else if (joined && chains.Count() >= 2) {
            MoveCont(chains.GetM(chains.LastI()), chains.GetM(0));
            DeleteItemInCont(chains.m_array, chains.m_count, 0);
        }
    }
}

// The walk of chain J (its segments from the last) against chain K (from its
// first; K may be J, then only the segments before). True once a crossing
// was trimmed: J's segments after the crossing and K's before it are gone.
template <class T>
bool TrimWalk(Chain<T>& J, Chain<T>& K, bool self, T tol)
{
    const e_PAxis axis = OffsetPlaneAxis();
    // One grid and list per thread, so that their storage is reused.
    thread_local OffsetBubbleGrid<T> grid;
    thread_local std::vector<int> near;
    grid.Build(K, tol, self);
    for (int a = J.Count() - 1; a >= 0; a--) {
        OffsetSegCS<T>& A = J.GetM(a);
        // The lock test of the closing pair comes before the bubble test.
        const bool closing = self && a == J.LastI();
        // A's own disc: J's segments are the grid's when the walk is on one chain.
        const typename OffsetBubbleGrid<T>::Disc discA = self ? grid.DiscAt(a) : OffsetBubbleGrid<T>::DiscOf(A);
        if (self)
            grid.NearInChain(near, a, closing, tol);
        else
            grid.Query(near, discA, tol, K.Count(), false);
        for (const int b : near) {
            OffsetSegCS<T>& B = K.GetM(b);
            if (closing && b == 0 && (SEG::IsLock<T>(A, B, tol) || !grid.IsNear(0, discA, tol)))
                continue;
            // Neighbours whose only meeting is their joint: the full way
            // below would record it and drop it again.
            if (self && b == a - 1 && grid.MeetOnlyAtJoint(b, a, tol))
                continue;
            if (A.IsLine() && B.IsLine() && LinesGiveNoCrossing<T>(A, B, axis, tol))
                continue;
            // The links of the cuts name these indices: they go last.
            Container<Index> indices;
            CutSegment<T> cutA(A);
            CutSegment<T> cutB(B);
            int found;
            if (A.IsLine() && B.IsLine()) {
                found = CutSegment<T>::IntersectLineSeg(cutA, indices, cutB, false, axis, tol);
            } else {
                cutA.AllocPieces();
                cutB.AllocPieces();
                found = CUTSEG::IntersectCutSegs(cutA, indices, cutB, false, axis, tol);
            }
            if (found == 0)
                continue;
            // Neighbours meet at their joint; that is no crossing.
            if (self && b == a - 1 && cutA.IsStartCut() && cutB.IsEndCut()) {
                DeleteItemInCont(cutA.m_cut.m_array, cutA.m_cut.m_count, 0);
                cutB.m_cut.DeleteLast();
            }
            if (!DivideLeftRightOSegCS(cutA, cutB, tol))
                continue;
            const bool clearedA = A.Count() == 0;
            const bool clearedB = B.Count() == 0;
            if (a < J.LastI())
                DeleteContInterval(J.m_array, J.m_count, a + 1, J.LastI());
            if (b > 0)
                DeleteContInterval(K.m_array, K.m_count, 0, b - 1);
            if (clearedA)
                DeleteItemInCont(J.m_array, J.m_count, self ? a - b : a);
            if (clearedB)
                DeleteItemInCont(K.m_array, K.m_count, 0);
            return true;
        }
    }
    return false;
}

template <class T>
void TrimChainEnds(Chains<T>& chains, T tol)
{
    const int nc = chains.Count();
    for (int j = 0; j < nc; j++) {
        Chain<T>& J = chains.GetM(j);
        bool again = true;
        while (again && J.Count() > 0) {
            again = false;
            for (int step = 1; step <= nc; step++) {
                const int k = (j + step) % nc;
                Chain<T>& K = chains.GetM(k);
                if (K.Count() == 0)
                    continue;
                if (J.Count() == 0)
                    break;
                const OffsetSegCS<T>& last = J.Get(J.LastI());
                const OffsetSegCS<T>& first = K.Get(0);
                if (!IsOffsetCopy(last) && !IsOffsetCopy(first) && last.CalcOrient() != first.CalcOrient())
                    continue;
                if (!TrimWalk(J, K, k == j, tol))
                    continue;
                if (k == j)
                    break;
                MoveCont(J, K);
                again = true;
            }
        }
    }
}

// A weighted point of a connector replaces one of its neighbour's; the
// neighbour's box and bubble are refreshed once the folds are done.
template <class T>
void FoldPnt(OffsetSegCS<T>& into, int cpI, const OffsetSegCS<T>& link, int linkI)
{
    into.m_pw.GetM(cpI) = link.m_pw.Get(linkI);
}

// SEG::CalcJointAngle(a, b) < kFoldAngle: no tangent (angle pi) never folds.
template <class T>
bool IsFoldJoint(const OffsetSegCS<T>& a, const OffsetSegCS<T>& b)
{
    const int quick = UnitLineJointBelow<T>(a, b, kFoldCut);
    if (quick != -1)
        return quick == 1;
    const Vec3<T> T1 = EndTan<T>(a, true);
    const Vec3<T> T2 = EndTan<T>(b, false);
    const T lengths = T1.Length() * T2.Length();
    if (lengths == T(0))
        return false;
    return kFoldCut.Below(T1, T2, lengths);
}

template <class T>
void FoldConnectors(Chain<T>& C)
{
    const int n = C.Count();
    // Folded connectors leave empty slots, closed up at the end; a slot
    // behind the current one is never empty, one before may be.
    int lastLive = -1;
    int firstLive = -1;
    // The slots whose points changed: a segment folded into at both ends
    // gets its box once. The folds read points only.
    thread_local std::vector<char> changed;
    changed.assign(size_t(n), 0);
    auto refresh = [&](int k) {
        changed[size_t(k)] = 0;
        C.m_array[k]->ResetBubble();
        C.m_array[k]->RefreshBox();
    };
    for (int i = 0; i < n; i++) {
        OffsetSegCS<T>* S = C.m_array[i];
        if (S->m_kind == OffsetSegCS<T>::KindStart) {
            int k = i + 1;
            if (k == n)
                for (k = 0; k < i && C.m_array[k] == nullptr; k++) {
                }
            OffsetSegCS<T>* next = k < n && k != i ? C.m_array[k] : nullptr;
            if (next != nullptr && !IsOffsetCopy(*next) && IsFoldJoint(*S, *next)) {
                FoldPnt(*next, 0, *S, 0);
                changed[size_t(k)] = 1;
                OffsetSegCS<T>::Retire(S);
                C.m_array[i] = nullptr;
                continue;
            }
        } else if (S->m_kind == OffsetSegCS<T>::KindEnd) {
            const int k = i > 0 && lastLive >= 0 ? lastLive : n - 1;
            OffsetSegCS<T>* prev = k >= 0 && k != i ? C.m_array[k] : nullptr;
            if (prev != nullptr && !IsOffsetCopy(*prev) && IsFoldJoint(*prev, *S)) {
                FoldPnt(*prev, prev->Count() - 1, *S, S->Count() - 1);
                changed[size_t(k)] = 1;
                OffsetSegCS<T>::Retire(S);
                C.m_array[i] = nullptr;
                continue;
            }
        }
        // A live slot left behind takes no more folds, but for the first
        // one, into which the last start connector folds: its box is final
        // now, while its points are still in the cache.
        if (lastLive >= 0 && lastLive != firstLive && changed[size_t(lastLive)])
            refresh(lastLive);
        if (firstLive < 0)
            firstLive = i;
        lastLive = i;
    }
    int kept = 0;
    for (int i = 0; i < n; i++) {
        OffsetSegCS<T>* S = C.m_array[i];
        if (S == nullptr)
            continue;
        if (changed[size_t(i)])
            refresh(i);
        C.m_array[kept++] = S;
    }
    C.m_count = kept;
}

template <class T>
OffsetSegCS<T>& OffsetOf(CutSegment<T>& cut)
{
    // The cut segments of the join name the chains' own offset segments.
    return static_cast<OffsetSegCS<T>&>(const_cast<BaseSegment<T>&>(cut.Seg()));
}

} // namespace

template <class T>
bool DivideLeftRightOSegCS(CutSegment<T>& cutA, CutSegment<T>& cutB, T tol)
{
    OffsetSegCS<T>& A = OffsetOf(cutA);
    OffsetSegCS<T>& B = OffsetOf(cutB);
    const int sideA = A.CalcOrient();
    const int sideB = B.CalcOrient();
    if (sideA != -1 && sideB != -1 && sideA != sideB)
        return false;
    const int side = CombineOrient(sideA, sideB);
    const SegCut<T>* ca = nullptr;
    const SegCut<T>* cb = nullptr;
    for (int i = cutA.m_cut.Count() - 1; i >= 0 && ca == nullptr; i--) {
        const SegCut<T>& x = cutA.m_cut.Get(i);
        for (int j = 0; j < cutB.m_cut.Count(); j++) {
            const SegCut<T>& y = cutB.m_cut.Get(j);
            // One crossing: both name one shared index, or neither has one.
            if (x.m_pnt.ObjP() != y.m_pnt.ObjP())
                continue;
            if (Turn(A.CalcTan(x.m_t), B.CalcTan(y.m_t)) != side)
                continue;
            ca = &x;
            cb = &y;
            break;
        }
    }
    if (ca == nullptr)
        return false;
    {
        CutSegment<T> one(A);
        one.AddCut(*ca, tol);
        Container<BaseSegment<T>> right_split;
        A.Divide(right_split, one.m_cut, 0);
        if (one.IsStartCut()) {
            ASRT(right_split.Count()==1);
            A.Reset();
        } else if (one.IsEndCut()) {
            ASRT(right_split.Count()==1);
        } else {
            ASRT(right_split.Count()==2);
            A.Reset();
            A.Copy(right_split.Get(0), true);
            A.RefreshBox();
        }
    }
    CutSegment<T> one(B);
    one.AddCut(*cb, tol);
    Container<BaseSegment<T>> left_split;
    B.Divide(left_split, one.m_cut, 0);
    if (one.IsEndCut()) {
        ASRT(left_split.Count()==1);
        B.Reset();
    } else if (one.IsStartCut()) {
        ASRT(left_split.Count()==1);
    } else {
        ASRT(left_split.Count()==2);
        B.Reset();
        B.Copy(left_split.Get(1), true);
        B.RefreshBox();
    }
    return true;
}

template <class T>
void JoinOffsetSegsCS(Container<Container<OffsetSegCS<T>>>& out, Container<OffsetSegCS<T>>& work, bool closed,
                      const CSys<T>* cs, T tol)
{
    if (work.Count() == 0)
        return;
    Chains<T> chains;
    // A periodic offset, of a closed source segment, is a loop by itself
    // with no end to join: a chain of its own, after those of the others,
    // also when a chain of several holds it.
    Chains<T> loops;
    Container<OffsetSegCS<T>> open;
    Container<OffsetSegCS<T>>* joined = &work;
    for (int i = 0; i < work.Count(); i++) {
        if (work.Get(i).Knot().IsClampedStart())
            continue;
        for (int k = 0; k < work.Count(); k++) {
            OffsetSegCS<T>* s = ExcludeItemFromCont(work.m_array, work.m_count, k);
            AddOffsetSeg(s->Knot().IsClampedStart() ? open : NewChain(loops), s);
        }
        joined = &open;
        break;
    }
    if (joined->Count() > 0) {
        JoinNeighbours(chains, *joined, closed, cs, tol);
        TrimChainEnds(chains, tol);
        for (int c = chains.Count() - 1; c >= 0; c--)
            if (chains.Get(c).Count() == 0)
                DeleteItemInCont(chains.m_array, chains.m_count, c);
        for (int c = 0; c < chains.Count(); c++)
            FoldConnectors(chains.GetM(c));
    }
    MoveCont(chains, loops);
    MoveCont(out, chains);
}

template void JoinOffsetSegsCS<double>(Container<Container<OffsetSegCS<double>>>&, Container<OffsetSegCS<double>>&,
                                       bool, const CSys<double>*, double);
template bool DivideLeftRightOSegCS<double>(CutSegment<double>&, CutSegment<double>&, double);
