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

// The mitred chain made directly: the least |sin| of the angle between the
// tangents at a corner, the margin for rounding in units of the
// coordinates' size, and the most pieces tested pair by pair without a grid.
constexpr double kMitreCross = 1e-6;
constexpr double kMitreMargin = 1e-7;
constexpr int kMitreWalkAll = 32;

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

// The Z part of the cross product of the X and Y parts.
template <class T>
T CrossZ(const Vec3<T>& u, const Vec3<T>& v)
{
    return u.x * v.y - u.y * v.x;
}

// From u to v: 1 a left turn, 0 a right turn, -1 none.
template <class T>
int Turn(const Vec3<T>& u, const Vec3<T>& v)
{
    const T z = CrossZ(u, v);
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

// Where the offsets of an outer corner meet, X: 1 where the tangent lines
// meet ahead of A's end and behind B's start, 2 where B's tangent line meets
// the normal through A's end, 3 where A's meets the one through B's start, 0
// nowhere.
template <class T>
int OuterMeet(Vec3<T>& X, const OffsetSegCS<T>& A, const OffsetSegCS<T>& B, const Vec3<T>& EA, const Vec3<T>& SB,
              const Vec3<T>& TA, const Vec3<T>& TB, const CSys<T>* cs)
{
    // E_A + s T_A = S_B + r W, W = -T_B.
    const Vec3<T> W = -TB;
    const T det = W.x * TA.y - TA.x * W.y;
    if (IsTiny(det))
        return 0;
    const Vec3<T> D = SB - EA;
    const T s = (W.x * D.y - D.x * W.y) / det;
    const T r = (TA.x * D.y - D.x * TA.y) / det;
    if (s >= T(0) && r >= T(0)) {
        X = EA + TA * s;
        return 1;
    }
    if (r > T(0) && s < T(0)) {
        // B's tangent line meets the normal through A's end.
        const Vec3<T> V = SourceCornerCS(A, true, cs) - EA;
        const T det2 = W.y * V.x - W.x * V.y;
        if (IsTiny(det2) || IsTiny(det2 * (W.y * (EA.x - SB.x) - W.x * (EA.y - SB.y))))
            return 0;
        const Vec3<T> F = EA - SB;
        X = SB + W * ((V.x * F.y - F.x * V.y) / det2);
        return 2;
    }
    if (r <= T(0) && s > T(0)) {
        // A's tangent line meets the normal through B's start.
        const Vec3<T> V = SourceCornerCS(B, false, cs) - SB;
        const T det3 = TA.y * V.x - TA.x * V.y;
        if (IsTiny(det3) || IsTiny(det3 * (TA.y * (SB.x - EA.x) - TA.x * (SB.y - EA.y))))
            return 0;
        const Vec3<T> G = SB - EA;
        X = EA + TA * ((V.x * G.y - G.x * V.y) / det3);
        return 3;
    }
    return 0;
}

// An outer corner, where the offsets leave a gap: connectors to the point
// where they meet.
template <class T>
bool JoinOuter(Chains<T>& chains, const OffsetSegCS<T>& A, const OffsetSegCS<T>& B, const Vec3<T>& EA,
               const Vec3<T>& SB, const Vec3<T>& TA, const Vec3<T>& TB, const CSys<T>* cs, T tol)
{
    Vec3<T> X;
    if (OuterMeet(X, A, B, EA, SB, TA, TB, cs) == 0)
        return false;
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

// Whether ends of tangents TA and TB are joined by a parallel bridge.
template <class T>
bool IsBridged(const Vec3<T>& TA, const Vec3<T>& TB)
{
    const T lenA = TA.Length();
    const T lenB = TB.Length();
    if (!(lenA > T(0) && lenB > T(0)))
        return false;
    // Strictly within 0.001 of 0 or of pi: the angle lies in [0, pi]
    // (acos's pi rounds below pi + 0.001), or is not a number and fails
    // every comparison, so the outer bounds hold whenever the inner do.
    const T lengths = lenA * lenB;
    return kParallelCut.Below(TA, TB, lengths) || kAntiParallelCut.Above(TA, TB, lengths);
}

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
    if (IsBridged(TA, TB)) {
        AddOffsetSeg(chains.GetM(chains.LastI()), NewLink(OffsetSegCS<T>::KindBridge, A, EA, SB));
        return true;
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

// The angle between the tangents T1 and T2 below kFoldAngle; no tangent
// (angle pi) never folds.
template <class T>
bool IsFoldTan(const Vec3<T>& T1, const Vec3<T>& T2)
{
    const T lengths = T1.Length() * T2.Length();
    if (lengths == T(0))
        return false;
    return kFoldCut.Below(T1, T2, lengths);
}

// IsFoldJoint of the unit lines from A0 to A1 and from B0 to B1, finite.
template <class T>
bool IsFoldJointOfLines(const Vec3<T>& A0, const Vec3<T>& A1, const Vec3<T>& B0, const Vec3<T>& B1)
{
    const int quick = UnitLineJointBelow<T>(A0, A1, B0, B1, kFoldCut);
    if (quick != -1)
        return quick == 1;
    const T one(1);
    return IsFoldTan(UnitLineTan(Vec4<T>(A0.x, A0.y, A0.z, one), Vec4<T>(A1.x, A1.y, A1.z, one), true),
                     UnitLineTan(Vec4<T>(B0.x, B0.y, B0.z, one), Vec4<T>(B1.x, B1.y, B1.z, one), false));
}

// SEG::CalcJointAngle(a, b) < kFoldAngle.
template <class T>
bool IsFoldJoint(const OffsetSegCS<T>& a, const OffsetSegCS<T>& b)
{
    Vec3<T> A0, A1, B0, B1;
    if (UnitLineEnds(a, A0, A1) && UnitLineEnds(b, B0, B1))
        return IsFoldJointOfLines(A0, A1, B0, B1);
    return IsFoldTan(EndTan<T>(a, true), EndTan<T>(b, false));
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

// Whether the corner from A to B, of the end tangent TA and start tangent TB,
// is joined in JoinPair by an end and a start connector through X where the
// tangent lines meet ahead of A's end and behind B's start, with tangents far
// enough from parallel that X is found to within a few rounding units of the
// coordinates.
template <class T>
bool IsMitreCorner(Vec3<T>& X, const OffsetSegCS<T>& A, const OffsetSegCS<T>& B, const Vec3<T>& TA,
                   const Vec3<T>& TB, const CSys<T>* cs, T tol)
{
    const Vec3<T> EA = A.EndCP();
    const Vec3<T> SB = B.StartCP();
    if (IsNear(EA, SB, tol) || IsBridged(TA, TB) || Turn(TA, TB) == CombineOrient(A.CalcOrient(), B.CalcOrient()))
        return false;
    if (!(std::abs(CrossZ(TA, TB)) >= T(kMitreCross)))
        return false;
    if (OuterMeet(X, A, B, EA, SB, TA, TB, cs) != 1)
        return false;
    return !IsNear(X, EA, tol) && !IsNear(X, SB, tol);
}

// A closed chain of straight offsets that meet only at mitre corners gets,
// the general way, an end and a start connector at every corner, which the
// trim walk passes over and the fold takes into the pieces beside them: the
// pieces run on to the corners. Where every step of that is certain
// beforehand, the mitred chain is made directly, bit for bit the same, and
// true; else false, work as it was.
//
// The walk passes over every pair of the chain with connectors when all of
// them lie apart (their discs farther than tol) but neighbours that meet only
// at their joint and the closing pair, locked. The pairs around one corner
// are tested here as the walk would test them. Every other pair lies within
// two mitred pieces that are not neighbours: each connector and piece lies on
// the mitred piece that takes it in, so its disc within that piece's, and
// mitred pieces farther apart than tol and a margin for rounding keep their
// parts apart.
template <class T>
bool JoinMitredLoop(Chains<T>& chains, Container<OffsetSegCS<T>>& work, const CSys<T>* cs, T tol)
{
    using Grid = OffsetBubbleGrid<T>;
    using Disc = typename Grid::Disc;
    const int n = work.Count();
    if (n < 3 || !(tol > T(0)) || !std::isfinite(tol))
        return false;
    // The ends of piece i, its tangent, and X[i] the corner after it.
    thread_local std::vector<Vec3<T>> P0, P1, Tan, X;
    P0.resize(size_t(n));
    P1.resize(size_t(n));
    Tan.resize(size_t(n));
    X.resize(size_t(n));
    const int side = work.Get(0).CalcOrient();
    for (int i = 0; i < n; i++) {
        const OffsetSegCS<T>& s = work.Get(i);
        if (s.m_kind != OffsetSegCS<T>::KindPiece || s.IsClosedXXX() || s.CalcOrient() != side ||
            !UnitLineEnds(s, P0[size_t(i)], P1[size_t(i)]))
            return false;
        // A unit line of finite points has one tangent at both ends.
        Tan[size_t(i)] = UnitLineTan(s, true);
    }
    T scale = 0;
    for (int i = 0; i < n; i++) {
        const int j = (i + 1) % n;
        Vec3<T>& x = X[size_t(i)];
        if (!IsMitreCorner(x, work.Get(i), work.Get(j), Tan[size_t(i)], Tan[size_t(j)], cs, tol) ||
            !std::isfinite(x.x) || !std::isfinite(x.y) || !std::isfinite(x.z))
            return false;
        const Vec3<T>& a = P0[size_t(i)];
        const Vec3<T>& e = P1[size_t(i)];
        const Vec3<T>& b = P0[size_t(j)];
        // The chain with connectors runs a, e (end connector) x (start connector) b.
        if (!UnitLinesMeetOnlyAtJoint(a, e, e, x, tol) || !UnitLinesMeetOnlyAtJoint(e, x, x, b, tol) ||
            (j != 0 && !UnitLinesMeetOnlyAtJoint(x, b, b, P1[size_t(j)], tol)))
            return false;
        scale = std::max({scale, std::abs(a.x) + std::abs(a.y), std::abs(e.x) + std::abs(e.y),
                          std::abs(x.x) + std::abs(x.y)});
    }
    // The fold in its order, on the points its earlier folds left.
    for (int i = 0; i < n; i++) {
        const int j = (i + 1) % n;
        const Vec3<T>& start = i == 0 ? P0[0] : X[size_t(i - 1)];
        if (!IsFoldJointOfLines(start, P1[size_t(i)], P1[size_t(i)], X[size_t(i)]))
            return false;
        const Vec3<T>& end = j == 0 ? X[0] : P1[size_t(j)];
        if (!IsFoldJointOfLines(X[size_t(i)], P0[size_t(j)], P0[size_t(j)], end))
            return false;
    }
    // The discs of the chain with connectors: piece i at 3i, its end
    // connector after it, the next piece's start connector after that.
    thread_local std::vector<Disc> D;
    D.resize(size_t(3 * n));
    for (int i = 0; i < n; i++) {
        const int j = (i + 1) % n;
        D[size_t(3 * i)] = Grid::DiscOf(work.Get(i));
        D[size_t(3 * i + 1)] = Grid::DiscOfLine(P1[size_t(i)], X[size_t(i)]);
        D[size_t(3 * i + 2)] = Grid::DiscOfLine(X[size_t(i)], P0[size_t(j)]);
    }
    auto apart = [&](int ka, int kb) {
        return ka < kb ? !Grid::DiscsNear(D[size_t(ka)], D[size_t(kb)], tol)
                       : !Grid::DiscsNear(D[size_t(kb)], D[size_t(ka)], tol);
    };
    for (int i = 0; i < n; i++) {
        const int h = (i + n - 1) % n;
        const int j = (i + 1) % n;
        // What mitred pieces i and j take in: the pairs around corner i.
        const int G[2][3] = {{3 * h + 2, 3 * i, 3 * i + 1}, {3 * i + 2, 3 * j, 3 * j + 1}};
        // Within piece i only its start and end connectors are no neighbours.
        if (!apart(G[0][0], G[0][2]))
            return false;
        for (int u = 0; u < 3; u++)
            for (int v = 0; v < 3; v++)
                if (!(u == 2 && v == 0) && !apart(G[0][u], G[1][v]))
                    return false;
    }
    // Mitred, for the test of the pieces apart; put back when they are not.
    thread_local std::vector<PntPw<T>> kept_pw;
    thread_local std::vector<BBox<T>> kept_box;
    thread_local std::vector<BBubble<T>> kept_bubble;
    kept_pw.resize(size_t(2 * n));
    kept_box.resize(size_t(n));
    kept_bubble.resize(size_t(n));
    for (int i = 0; i < n; i++) {
        OffsetSegCS<T>& s = work.GetM(i);
        kept_pw[size_t(2 * i)] = s.m_pw.Get(0);
        kept_pw[size_t(2 * i + 1)] = s.m_pw.Get(1);
        kept_box[size_t(i)] = s.m_box;
        kept_bubble[size_t(i)] = s.m_bubble;
        s.m_pw.GetM(0) = OffsetSegCS<T>::LinePnt(X[size_t((i + n - 1) % n)]);
        s.m_pw.GetM(1) = OffsetSegCS<T>::LinePnt(X[size_t(i)]);
        s.RefreshBox();
    }
    const T wide = tol + T(kMitreMargin) * scale;
    thread_local Grid grid;
    thread_local std::vector<typename Grid::Pair> pairs;
    grid.Build(work, wide, false);
    bool mitred = std::isfinite(wide);
    if (mitred && grid.FarPairs(pairs, wide)) {
        for (const typename Grid::Pair& p : pairs)
            mitred = mitred && p.a == n - 1 && p.b == 0;
    } else if (mitred && n <= kMitreWalkAll) {
        for (int a = 2; a < n && mitred; a++)
            for (int b = a == n - 1 ? 1 : 0; b < a - 1 && mitred; b++)
                mitred = !grid.IsNear(b, grid.DiscAt(a), wide);
    } else {
        mitred = false;
    }
    if (!mitred) {
        for (int i = 0; i < n; i++) {
            OffsetSegCS<T>& s = work.GetM(i);
            s.m_pw.GetM(0) = kept_pw[size_t(2 * i)];
            s.m_pw.GetM(1) = kept_pw[size_t(2 * i + 1)];
            s.m_box = kept_box[size_t(i)];
            s.m_bubble = kept_bubble[size_t(i)];
        }
        return false;
    }
    Chain<T>& chain = NewChain(chains);
    for (int i = 0; i < n; i++)
        AddOffsetSeg(chain, ExcludeItemFromCont(work.m_array, work.m_count, i));
    return true;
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
    if (joined->Count() > 0 && !(closed && JoinMitredLoop(chains, *joined, cs, tol))) {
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
