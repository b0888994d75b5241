#include "_KTL_/Geometry/Nurbs/Legacy/JoinOffsetSegs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Geometry/Nurbs/Legacy/OffsetShortcuts.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

template <class T>
using Chain = Container<OffsetSegCS<T>>;
template <class T>
using Chains = Container<Container<OffsetSegCS<T>>>;

// Turns, crossings and bubbles are taken in the XY plane.
e_PAxis PlaneAxis()
{
    return e_PAxis(2);
}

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
bool IsCopy(const OffsetSegCS<T>& s)
{
    return s.m_kind == OffsetSegCS<T>::KindCopy;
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
    seg.Bubble(PlaneAxis());
    return cut.IntersectSeg(out, ray, side, PlaneAxis(), tol);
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

// Whether A, the last segment of the last chain, and B are joined; adds the
// connectors that join them.
template <class T>
bool JoinPair(Chains<T>& chains, const OffsetSegCS<T>& A, const OffsetSegCS<T>& B, const CSys<T>* cs, T tol)
{
    const bool copyA = IsCopy(A);
    const bool copyB = IsCopy(B);
    const int sideA = A.CalcOrient();
    const int sideB = B.CalcOrient();
    if (!copyA && !copyB && sideA != sideB)
        return false;
    const Vec3<T> EA = A.EndCP();
    const Vec3<T> SB = B.StartCP();
    const Vec3<T> TA = EndTan<T>(A, true);
    const Vec3<T> TB = EndTan<T>(B, false);
    if (copyA && copyB)
        return true;
    if (IsNear(EA, SB, tol) && &A != &B)
        return true;
    if (TA.Length() > T(0) && TB.Length() > T(0)) {
        // Strictly within 0.001 of 0 or of pi: the angle lies in [0, pi]
        // (acos's pi rounds below pi + 0.001), or is not a number and fails
        // every comparison, so the outer bounds hold whenever the inner do.
        if (kParallelCut.Below(TA, TB) || kAntiParallelCut.Above(TA, TB)) {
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
        const bool joined = JoinPair(chains, A, *B, cs, tol);
        if (i < n - 1) {
            OffsetSegCS<T>* moved = ExcludeItemFromCont(work.m_array, work.m_count, i + 1);
            AddOffsetSeg(joined ? chains.GetM(chains.LastI()) : NewChain(chains), moved);
        } else if (joined && chains.Count() >= 2) {
            MoveCont(chains.GetM(chains.LastI()), chains.GetM(0));
            DeleteItemInCont(chains.m_array, chains.m_count, 0);
        }
    }
}

// The segments of one chain by the cells of a uniform grid over the squares
// of their bubbles in the plane. A query looks at every index whose square
// shares a cell with the asked square widened by the tolerance (all that can
// pass the bubble pre-test, and more) and gives those that pass it.
template <class T>
class BubbleGrid {
public:
    // A segment's bubble in the plane and whether it is a copy.
    struct Disc {
        T x, y, r;
        bool copy;
    };

    static Disc DiscOf(const OffsetSegCS<T>& s)
    {
        const BBubble<T>& bb = s.Bubble(PlaneAxis());
        return {bb.Center().x, bb.Center().y, bb.Radius(), IsCopy(s)};
    }
    // The disc of segment b of the chain built, as DiscOf gives it while the
    // chain is unchanged.
    const Disc& DiscAt(int b) const { return m_disc[size_t(b)]; }

    // Short chains, and chains with bubbles that are not finite, are walked whole.
    void Build(const Chain<T>& K)
    {
        m_all = K.Count();
        m_n = 0;
        m_disc.resize(size_t(m_all));
        m_ends.resize(size_t(m_all));
        for (int b = 0; b < m_all; b++) {
            const OffsetSegCS<T>& s = K.Get(b);
            m_disc[size_t(b)] = DiscOf(s);
            Ends& e = m_ends[size_t(b)];
            e.unit = IsUnitLine<T>(s);
            if (e.unit) {
                const Vec4<T>& h0 = s.m_pw.Get(0).m_posw;
                const Vec4<T>& h1 = s.m_pw.Get(1).m_posw;
                e.p0 = Vec3<T>(h0.x, h0.y, h0.z);
                e.p1 = Vec3<T>(h1.x, h1.y, h1.z);
            }
        }
        if (m_all < kMinGrid)
            return;
        m_box.resize(size_t(m_all));
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (int b = 0; b < m_all; b++) {
            const Disc& d = m_disc[size_t(b)];
            const double cx = double(d.x);
            const double cy = double(d.y);
            const double r = double(d.r);
            Square& q = m_box[size_t(b)];
            q = {cx - r, cy - r, cx + r, cy + r};
            if (!(std::isfinite(q.x0) && std::isfinite(q.y0) && std::isfinite(q.x1) && std::isfinite(q.y1)))
                return;
            x0 = b == 0 ? q.x0 : std::min(x0, q.x0);
            y0 = b == 0 ? q.y0 : std::min(y0, q.y0);
            x1 = b == 0 ? q.x1 : std::max(x1, q.x1);
            y1 = b == 0 ? q.y1 : std::max(y1, q.y1);
        }
        // Cells about as wide as the bubbles, at most a few per segment.
        double mean = 0;
        for (const Square& q : m_box)
            mean += (q.x1 - q.x0) / m_all;
        const double extent = std::max(x1 - x0, y1 - y0);
        const double want = mean > 0 ? extent / (2 * mean) : 1.0;
        const double most = std::sqrt(double(kCellsPerSeg) * m_all);
        const int n = std::max(1, int(std::min({want, most, double(kMaxCells)})));
        m_x0 = x0;
        m_y0 = y0;
        m_fx = x1 > x0 ? n / (x1 - x0) : 0.0;
        m_fy = y1 > y0 ? n / (y1 - y0) : 0.0;
        m_slack = 1e-9 * (std::abs(x0) + std::abs(x1) + std::abs(y0) + std::abs(y1));
        m_n = n;
        m_start.assign(size_t(n * n + 1), 0);
        m_range.resize(size_t(m_all));
        long total = 0;
        for (int b = 0; b < m_all; b++) {
            const Range g = CellRange(m_box[size_t(b)], 0.0);
            m_range[size_t(b)] = g;
            total += long(g.i1 - g.i0 + 1) * long(g.j1 - g.j0 + 1);
            // Squares over most of the grid make it no better than the whole walk.
            if (total > long(kMaxItemsPerSeg) * m_all) {
                m_n = 0;
                return;
            }
            ForCells(g, [&](int c) { m_start[size_t(c + 1)]++; });
        }
        for (int c = 0; c < n * n; c++)
            m_start[size_t(c + 1)] += m_start[size_t(c)];
        m_items.resize(size_t(total));
        m_fill.assign(m_start.begin(), m_start.end() - 1);
        for (int b = 0; b < m_all; b++)
            ForCells(m_range[size_t(b)], [&](int c) { m_items[size_t(m_fill[size_t(c)]++)] = b; });
        m_seen.assign(size_t(m_all), 0);
        m_mark = 0;
    }

    // Whether segment b's bubble lies no farther than tol from bubble a, the
    // gap taken as BBubble::CalcDistXY takes it, on the values kept here.
    bool IsNear(int b, const Disc& a, T tol) const
    {
        const Disc& d = m_disc[size_t(b)];
        const T dx = a.x - d.x;
        const T dy = a.y - d.y;
        return !(T(std::sqrt(dx * dx + dy * dy)) - a.r - d.r > tol);
    }

    // MeetOnlyAtJoint of segments b and a, b directly before a, on the
    // points kept here.
    bool MeetOnlyAtJoint(int b, int a, T tol) const
    {
        const Ends& B = m_ends[size_t(b)];
        const Ends& A = m_ends[size_t(a)];
        return B.unit && A.unit && UnitLinesMeetOnlyAtJoint<T>(B.p0, B.p1, A.p0, A.p1, tol);
    }

    // The indices below bmax, ascending, whose segments pass the walk's
    // first tests against A of bubble a: not both copies, and near bubbles
    // (index 0 untested for nearness when keepFirst). The tests read the
    // segments' values kept side by side here, not the segments.
    void Query(std::vector<int>& out, const Disc& a, T tol, int bmax, bool keepFirst)
    {
        out.clear();
        auto passes = [&](int b) {
            if (a.copy && m_disc[size_t(b)].copy)
                return false;
            return (keepFirst && b == 0) || IsNear(b, a, tol);
        };
        const double cx = double(a.x);
        const double cy = double(a.y);
        const double r = double(a.r);
        const Square q = {cx - r, cy - r, cx + r, cy + r};
        const bool finite = std::isfinite(q.x0) && std::isfinite(q.y0) && std::isfinite(q.x1) &&
                            std::isfinite(q.y1) && std::isfinite(double(tol));
        if (m_n == 0 || !finite) {
            for (int b = 0; b < bmax; b++)
                if (passes(b))
                    out.push_back(b);
            return;
        }
        m_mark++;
        const double grow = std::abs(double(tol)) + m_slack;
        const Square wide = {q.x0 - grow, q.y0 - grow, q.x1 + grow, q.y1 + grow};
        ForCells(CellRange(q, grow), [&](int c) {
            // A cell lists its indices ascending.
            for (int k = m_start[size_t(c)]; k < m_start[size_t(c + 1)]; k++) {
                const int b = m_items[size_t(k)];
                if (b >= bmax)
                    break;
                if (m_seen[size_t(b)] == m_mark)
                    continue;
                m_seen[size_t(b)] = m_mark;
                // Squares apart by more than the widening hold no near
                // bubbles, the premise of the cells themselves.
                const Square& o = m_box[size_t(b)];
                if (o.x0 > wide.x1 || o.x1 < wide.x0 || o.y0 > wide.y1 || o.y1 < wide.y0) {
                    if (!(keepFirst && b == 0))
                        continue;
                }
                if (passes(b))
                    out.push_back(b);
            }
        });
        if (out.size() > 1)
            std::sort(out.begin(), out.end());
    }

private:
    struct Square {
        double x0, y0, x1, y1;
    };
    // A segment's points when it is a unit line.
    struct Ends {
        Vec3<T> p0, p1;
        bool unit;
    };
    // The cells [i0, i1] x [j0, j1] of a square.
    struct Range {
        int i0, i1, j0, j1;
    };
    static constexpr int kMinGrid = 16;
    static constexpr int kMaxCells = 512;
    static constexpr int kMaxItemsPerSeg = 16;
    static constexpr int kCellsPerSeg = 4;

    // floor, clamped to the grid: on [0, m_n) truncation is floor, and
    // floor(c) < 0 and floor(c) >= m_n exactly when c is.
    int Cell(double v, double v0, double f) const
    {
        const double c = (v - v0) * f;
        return c < 0 ? 0 : (c >= m_n ? m_n - 1 : int(c));
    }
    int CellX(double v) const { return Cell(v, m_x0, m_fx); }
    int CellY(double v) const { return Cell(v, m_y0, m_fy); }

    Range CellRange(const Square& q, double grow) const
    {
        return {CellX(q.x0 - grow), CellX(q.x1 + grow), CellY(q.y0 - grow), CellY(q.y1 + grow)};
    }

    template <class F>
    void ForCells(const Range& g, F f) const
    {
        for (int j = g.j0; j <= g.j1; j++)
            for (int i = g.i0; i <= g.i1; i++)
                f(j * m_n + i);
    }

    int m_all = 0;
    int m_n = 0;
    double m_x0 = 0, m_y0 = 0, m_fx = 0, m_fy = 0, m_slack = 0;
    std::vector<Disc> m_disc;
    std::vector<Ends> m_ends;
    std::vector<Square> m_box;
    std::vector<Range> m_range;
    std::vector<int> m_start;
    std::vector<int> m_items;
    std::vector<int> m_fill;
    std::vector<unsigned> m_seen;
    unsigned m_mark = 0;
};

// The walk of chain J (its segments from the last) against chain K (from its
// first; K may be J, then only the segments before). True once a crossing
// was trimmed: J's segments after the crossing and K's before it are gone.
template <class T>
bool TrimWalk(Chain<T>& J, Chain<T>& K, bool self, T tol)
{
    const e_PAxis axis = PlaneAxis();
    // One grid and list per thread, so that their storage is reused.
    thread_local BubbleGrid<T> grid;
    thread_local std::vector<int> near;
    grid.Build(K);
    for (int a = J.Count() - 1; a >= 0; a--) {
        OffsetSegCS<T>& A = J.GetM(a);
        // The lock test of the closing pair comes before the bubble test:
        // it asserts on closed segments.
        const bool closing = self && a == J.LastI();
        // A's own disc: J's segments are the grid's when the walk is on one chain.
        const typename BubbleGrid<T>::Disc discA = self ? grid.DiscAt(a) : BubbleGrid<T>::DiscOf(A);
        grid.Query(near, discA, tol, self ? a : K.Count(), closing);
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
                if (!IsCopy(last) && !IsCopy(first) && last.CalcOrient() != first.CalcOrient())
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

// A weighted point of a connector replaces one of its neighbour's.
template <class T>
void FoldPnt(OffsetSegCS<T>& into, int cpI, const OffsetSegCS<T>& link, int linkI)
{
    into.m_pw.GetM(cpI) = link.m_pw.Get(linkI);
    into.ResetBubble();
    into.RefreshBox();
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
    if (T1.Length() * T2.Length() == T(0))
        return false;
    return kFoldCut.Below(T1, T2);
}

template <class T>
void FoldConnectors(Chain<T>& C)
{
    const int n = C.Count();
    // Folded connectors leave empty slots, closed up at the end; a slot
    // behind the current one is never empty, one before may be.
    int lastLive = -1;
    for (int i = 0; i < n; i++) {
        OffsetSegCS<T>* S = C.m_array[i];
        if (S->m_kind == OffsetSegCS<T>::KindStart) {
            int k = i + 1;
            if (k == n)
                for (k = 0; k < i && C.m_array[k] == nullptr; k++) {
                }
            OffsetSegCS<T>* next = k < n && k != i ? C.m_array[k] : nullptr;
            if (next != nullptr && !IsCopy(*next) && IsFoldJoint(*S, *next)) {
                FoldPnt(*next, 0, *S, 0);
                OffsetSegCS<T>::Retire(S);
                C.m_array[i] = nullptr;
                continue;
            }
        } else if (S->m_kind == OffsetSegCS<T>::KindEnd) {
            const int k = i > 0 && lastLive >= 0 ? lastLive : n - 1;
            OffsetSegCS<T>* prev = k >= 0 && k != i ? C.m_array[k] : nullptr;
            if (prev != nullptr && !IsCopy(*prev) && IsFoldJoint(*prev, *S)) {
                FoldPnt(*prev, prev->Count() - 1, *S, S->Count() - 1);
                OffsetSegCS<T>::Retire(S);
                C.m_array[i] = nullptr;
                continue;
            }
        }
        lastLive = i;
    }
    int kept = 0;
    for (int i = 0; i < n; i++)
        if (C.m_array[i] != nullptr)
            C.m_array[kept++] = C.m_array[i];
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
    if (work.Count() == 1 && !work.Get(0).Knot().IsClampedStart()) {
        AddOffsetSeg(NewChain(chains), ExcludeItemFromCont(work.m_array, work.m_count, 0));
    } else {
        JoinNeighbours(chains, work, closed, cs, tol);
        TrimChainEnds(chains, tol);
        for (int c = chains.Count() - 1; c >= 0; c--)
            if (chains.Get(c).Count() == 0)
                DeleteItemInCont(chains.m_array, chains.m_count, c);
        for (int c = 0; c < chains.Count(); c++)
            FoldConnectors(chains.GetM(c));
    }
    MoveCont(out, chains);
}

template void JoinOffsetSegsCS<double>(Container<Container<OffsetSegCS<double>>>&, Container<OffsetSegCS<double>>&,
                                       bool, const CSys<double>*, double);
template bool DivideLeftRightOSegCS<double>(CutSegment<double>&, CutSegment<double>&, double);
