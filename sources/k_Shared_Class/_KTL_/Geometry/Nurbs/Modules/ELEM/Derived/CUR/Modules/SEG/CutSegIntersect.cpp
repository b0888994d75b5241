// The intersection of cut segments: straight ones in closed form, curved
// ones range by range through their chord bubbles, and the ray test.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <type_traits>

#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/CUTSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/IterSegFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"

namespace {

constexpr int kIndexGrowth = 16;
constexpr int kMaxBubbles = 1024;
constexpr int kMaxRefine = 65;

// The projections search without a distance bound; float has infinity for it.
template <class T>
constexpr T NoBound()
{
    if constexpr (std::is_same_v<T, float>)
        return std::numeric_limits<T>::infinity();
    else
        return std::numeric_limits<T>::max();
}

// Strictly within tol in each coordinate.
template <class T>
bool IsNear(const Vec3<T>& a, const Vec3<T>& b, T tol)
{
    return std::abs(a.x - b.x) < tol && std::abs(a.y - b.y) < tol && std::abs(a.z - b.z) < tol;
}

// The distance in the view plane of an orthographic axis, else in space.
template <class T>
T ViewDist(const Vec3<T>& a, const Vec3<T>& b, e_PAxis axis)
{
    if (!axis.IsOrtho())
        return (a - b).Length();
    const T dx = a[axis.IndexX()] - b[axis.IndexX()];
    const T dy = a[axis.IndexY()] - b[axis.IndexY()];
    return T(std::sqrt(dx * dx + dy * dy));
}

// Adds the unlinked cut at t with point pos; the index of the cut that stands for it.
template <class T>
int AddCutAt(CutSegment<T>& cut, T t, const Vec3<T>& pos, T tol)
{
    SegCut<T> c;
    c.m_t = t;
    c.ChangePos(pos);
    return cut.AddCut(c, tol);
}

// One end point X of a segment against the straight segment Y0Y1 of cut:
// an X inside it (not at its ends) cuts it there with an Index of its own.
template <class T>
bool CutAtFoot(CutSegment<T>& cut, Container<Index>& indices, const Vec3<T>& X, const Vec3<T>& Y0,
               const Vec3<T>& Y1, T tol)
{
    const Vec3<T> e = Y1 - Y0;
    const T W = (X - Y0).Dot(e) / e.Dot(e);
    const Vec3<T> F = W <= T(0) ? Y0 : W >= T(1) ? Y1 : Y0 + e * W;
    if (!((X - F).Length() < tol) || IsNear(X, Y0, tol) || IsNear(X, Y1, tol))
        return false;
    const BaseSegment<T>& seg = cut.Seg();
    const T t = seg.StartT() + (seg.EndT() - seg.StartT()) * W;
    const int i = AddCutAt(cut, t, F, tol);
    cut.m_cut.GetM(i).m_pnt = &indices.AddNew(kIndexGrowth);
    return true;
}

// The nearest point of a cut segment's segment to a target within one
// search range, found the way the segment's own CalcNearPntRange finds it,
// with the cut segment's points; the middle of the range when none is found.
template <class T>
void Project(T& t, Vec3<T>& pnt, const CutSegment<T>& cut, const Vec3<T>& p, T t0, T t1)
{
    const BaseSegment<T>& seg = cut.Seg();
    SegCut<T> near;
    const bool found = seg.SegType() != 0 ? IterateSegPntFnc(near, p, cut.m_pnt_eval, t0, t1, NoBound<T>())
                                          : seg.CalcNearPntRange(near, p, t0, t1, NoBound<T>());
    if (found) {
        t = near.m_t;
        pnt = near.Pos();
    } else {
        t = (t0 + t1) * T(0.5);
        pnt = cut.m_pnt_eval.CalcPnt(t);
    }
}

// One try of bubble r1 of cut1 against r2 of cut2: a range that begins or
// ends a segment is searched at that end only; otherwise the chords'
// crossing starts the alternating projection.
template <class T>
bool TryBubblePair(CutSegment<T>& cut1, Container<Index>& indices, CutSegment<T>& cut2, const Bubble2Pnt<T>& r1,
                   const Bubble2Pnt<T>& r2, T tol, e_PAxis axis)
{
    const BaseSegment<T>& seg1 = cut1.Seg();
    const BaseSegment<T>& seg2 = cut2.Seg();
    T tA = 0;
    T tB = 0;
    T lo1 = r1.m_t0, hi1 = r1.m_t1;
    T lo2 = r2.m_t0, hi2 = r2.m_t1;
    if (r1.m_t0 == seg1.StartT()) {
        hi1 = lo1;
    } else if (r1.m_t1 == seg1.EndT()) {
        lo1 = hi1;
    } else if (r2.m_t0 == seg2.StartT()) {
        hi2 = lo2;
    } else if (r2.m_t1 == seg2.EndT()) {
        lo2 = hi2;
    } else {
        T s, u;
        if (!CUTSEG::IntersectLineLine(s, u, r1.m_p0, r1.m_p1, r2.m_p0, r2.m_p1, tol, axis))
            return false;
        tA = r1.m_t0 + (r1.m_t1 - r1.m_t0) * s;
        tB = r2.m_t0 + (r2.m_t1 - r2.m_t0) * u;
    }
    Vec3<T> A = cut1.m_pnt_eval.CalcPnt(lo1);
    Vec3<T> B = cut2.m_pnt_eval.CalcPnt(lo2);
    T prevA = tA;
    Vec3<T> prevApos = A;
    T prevB = T(-1);
    for (int k = 1; tB != prevB; k++) {
        Project(tA, A, cut1, B, lo1, hi1);
        prevB = tB;
        // The round ends here; B, projected from this very A last round,
        // would come out as it is.
        if (k > 1 && tA == prevA && A == prevApos)
            break;
        Project(tB, B, cut2, A, lo2, hi2);
        if (k >= kMaxRefine || tA == prevA)
            break;
        prevA = tA;
        prevApos = A;
    }
    if (!(ViewDist(A, B, axis) < T(10) * tol))
        return false;
    CutSegment<T>::AddIntersection(cut1, indices, cut2, tA, A, tB, B, tol);
    return true;
}

} // namespace

template <class T>
void CutSegment<T>::AddIntersection(CutSegment& cut1, Container<Index>& indices, CutSegment& cut2, T tA,
                                    const Vec3<T>& posA, T tB, Vec3<T> posB, T tol)
{
    if ((posA - posB).Length() < tol)
        posB = posA;
    int i1 = AddCutAt(cut1, tA, posA, tol);
    const int before = cut2.m_cut.Count();
    const int i2 = AddCutAt(cut2, tB, posB, tol);
    // A segment cut against itself: a cut inserted in front moves cut i1 up.
    if (&cut1 == &cut2 && cut2.m_cut.Count() > before && i2 <= i1)
        i1 = i1 + 1;
    SSlave<Index>& A = cut1.m_cut.GetM(i1).m_pnt;
    SSlave<Index>& B = cut2.m_cut.GetM(i2).m_pnt;
    if (!SSlave<Index>::Link(A, B))
        return;
    if (A.IsObj())
        return;
    ASRT(B.IsEmpty());
    B = &indices.AddNew(kIndexGrowth);
    A = B;
}

template <class T>
bool CUTSEG::IntersectLineLine(T& s, T& u, const Vec3<T>& P0, const Vec3<T>& P1, const Vec3<T>& Q0,
                               const Vec3<T>& Q1, T tol, e_PAxis axis)
{
    const Vec3<T> d1 = P1 - P0;
    const Vec3<T> d2 = Q1 - Q0;
    const Vec3<T> w = Q0 - P0;
    if (axis.IsOrtho()) {
        const int a = axis.IndexX();
        const int b = axis.IndexY();
        const T den = d1[a] * d2[b] - d1[b] * d2[a];
        s = (w[a] * d2[b] - w[b] * d2[a]) / den;
        u = (w[a] * d1[b] - w[b] * d1[a]) / den;
    } else {
        const Vec3<T> n = d1.Cross(d2);
        const T n2 = n.Dot(n);
        if (n2 == T(0)) {
            s = std::numeric_limits<T>::max();
            u = std::numeric_limits<T>::max();
        } else {
            s = w.Cross(d2).Dot(n) / n2;
            u = w.Cross(d1).Dot(n) / n2;
            if (!IsNear(P0 + d1 * s, Q0 + d2 * u, tol))
                return false;
        }
    }
    const T e1 = tol / d1.Length();
    if (-e1 < s && s < e1)
        s = T(0);
    if (T(1) - e1 < s && s < T(1) + e1)
        s = T(1);
    const T e2 = tol / d2.Length();
    if (-e2 < u && u < e2)
        u = T(0);
    if (T(1) - e2 < u && u < T(1) + e2)
        u = T(1);
    return T(0) <= s && s <= T(1) && T(0) <= u && u <= T(1);
}

template <class T>
int CutSegment<T>::IntersectLineSeg(CutSegment& cut1, Container<Index>& indices, CutSegment& cut2, bool same_cur,
                                    e_PAxis axis, T tol)
{
    const BaseSegment<T>& ex_seg = cut1.Seg();
    const CutSegment& cut_seg2 = cut2;
    ASRT(ex_seg.IsLine() && cut_seg2.Seg().IsLine());
    if (&cut1 == &cut2)
        return 0;
    const BaseSegment<T>& seg2 = cut2.Seg();
    const T s1 = ex_seg.StartT(), e1 = ex_seg.EndT();
    const T s2 = seg2.StartT(), e2 = seg2.EndT();
    const Vec3<T> A0 = ex_seg.CalcPnt(s1), A1 = ex_seg.CalcPnt(e1);
    const Vec3<T> B0 = seg2.CalcPnt(s2), B1 = seg2.CalcPnt(e2);
    if (same_cur && (A0 == B1 || A1 == B0))
        return 0;
    const Vec3<T> dA = A0 - A1;
    const Vec3<T> dB = B0 - B1;
    const T lens = dA.Length() * dB.Length();
    const T pi_less = T(3.141492653589793);
    bool parallel = lens == T(0);
    if (!parallel) {
        const T angle = dA.Angle(dB);
        parallel = angle < T(1e-4) || angle > pi_less;
    }
    if (!parallel) {
        T s, u;
        if (!CUTSEG::IntersectLineLine(s, u, A0, A1, B0, B1, tol, axis))
            return 0;
        const T tA = s1 + (e1 - s1) * s;
        const T tB = s2 + (e2 - s2) * u;
        const int iA = tA == s1 ? ex_seg.FirstPnt() : tA == e1 ? ex_seg.LastPnt() : -1;
        const int iB = tB == s2 ? seg2.FirstPnt() : tB == e2 ? seg2.LastPnt() : -1;
        if (iA != -1 && iA == iB)
            return 0;
        AddIntersection(cut1, indices, cut2, tA, ex_seg.CalcPnt(tA), tB, seg2.CalcPnt(tB), tol);
        return 1;
    }
    // Parallel or degenerate: every end inside the other segment cuts it.
    int n = 0;
    n += CutAtFoot(cut2, indices, A0, B0, B1, tol) ? 1 : 0;
    n += CutAtFoot(cut2, indices, A1, B0, B1, tol) ? 1 : 0;
    n += CutAtFoot(cut1, indices, B0, A0, A1, tol) ? 1 : 0;
    n += CutAtFoot(cut1, indices, B1, A0, A1, tol) ? 1 : 0;
    return n > 0 ? 1 : 0;
}

template <class T>
int CutSegment<T>::IntersectCurSegRange(CutSegment& cut1, Container<Index>& indices, CutSegment& cut2,
                                        bool same_cur, int rangeI, int rangeJ, T tol, e_PAxis axis)
{
    const BaseSegment<T>& ex_seg = cut1.Seg();
    const BaseSegment<T>& ex_seg2 = cut2.Seg();
    const int rI = rangeI;
    const int r2I = rangeJ;
    if (same_cur) {
        if (ex_seg.IsClosedXXX())
            return 0;
        if (&ex_seg == &ex_seg2) {
            ASRT(abs(rI-r2I)>1 && "IntersectCurSegRange2D() error!");
        } else {
            ASRT(ex_seg.FirstPnt()!=-1 && ex_seg.LastPnt()!=-1 && ex_seg2.FirstPnt()!=-1 && ex_seg2.LastPnt()!=-1);
            // Neighbours of one curve at their joint.
            if (rI == 0 && r2I == cut2.m_range.Count() - 1 && ex_seg.FirstPnt() == ex_seg2.LastPnt())
                return 0;
            if (r2I == 0 && rI == cut1.m_range.Count() - 1 && ex_seg.LastPnt() == ex_seg2.FirstPnt())
                return 0;
        }
    }
    cut1.InitPieceBubble(rI, axis);
    cut2.InitPieceBubble(r2I, axis);
    cut1.PruneBubbles(cut2, rI, r2I, axis);
    const Container<Bubble2Pnt<T>>& row1 = cut1.m_bubble.Get(rI);
    const Container<Bubble2Pnt<T>>& row2 = cut2.m_bubble.Get(r2I);
    while (row1.Count() > 0 && row2.Count() > 0 && cut1.m_radius.Get(rI) >= tol && cut2.m_radius.Get(r2I) >= tol) {
        const T rad1 = cut1.m_radius.Get(rI);
        const T rad2 = cut2.m_radius.Get(r2I);
        if (rad1 > T(2) * rad2) {
            cut1.CollectBubblePnts(rI);
        } else if (rad2 > T(2) * rad1) {
            cut2.CollectBubblePnts(r2I);
        } else {
            cut1.CollectBubblePnts(rI);
            cut2.CollectBubblePnts(r2I);
        }
        cut1.PruneBubbles(cut2, rI, r2I, axis);
        if (row1.Count() > kMaxBubbles || row2.Count() > kMaxBubbles)
            break;
    }
    cut1.SortBubblePnts(rI, axis);
    cut2.SortBubblePnts(r2I, axis);
    int count = 0;
    for (int a = 0; a < row1.Count(); a++) {
        for (int b = 0; b < row2.Count(); b++) {
            if (TryBubblePair(cut1, indices, cut2, row1.Get(a), row2.Get(b), tol, axis)) {
                count = count + 1;
                break;
            }
        }
    }
    return count;
}

template <class T>
int CUTSEG::IntersectCutSegs(CutSegment<T>& cut1, Container<Index>& indices, CutSegment<T>& cut2, bool same_cur,
                             e_PAxis axis, T tol)
{
    const int n1 = cut1.m_range.Count();
    const int n2 = cut2.m_range.Count();
    int count = 0;
    if (same_cur && &cut1.Seg() == &cut2.Seg()) {
        for (int i = 0; i < n1; i++)
            for (int j = i + 2; j < n2; j++)
                count += CutSegment<T>::IntersectCurSegRange(cut1, indices, cut2, true, i, j, tol, axis);
        return count;
    }
    if (IsEqualSeg(cut1.Seg(), cut2.Seg(), tol) || IsEqualSegRev(cut1.Seg(), cut2.Seg(), tol))
        return 0;
    for (int i = 0; i < n1; i++)
        for (int j = 0; j < n2; j++)
            count += CutSegment<T>::IntersectCurSegRange(cut1, indices, cut2, same_cur, i, j, tol, axis);
    return count;
}

namespace {

template <class T>
bool IsWithinW(const Vec4<T>& a, const Vec4<T>& b, T tol)
{
    return !(std::abs(a.x - b.x) > tol || std::abs(a.y - b.y) > tol || std::abs(a.z - b.z) > tol ||
             std::abs(a.w - b.w) > tol);
}

template <class T>
bool IsEqualSegDir(const BaseSegment<T>& a, const BaseSegment<T>& b, T tol, bool rev)
{
    const int n = a.Count();
    if (n != b.Count())
        return false;
    if (n == 2) {
        const Vec3<T> b0 = rev ? b.EndCP() : b.StartCP();
        const Vec3<T> b1 = rev ? b.StartCP() : b.EndCP();
        return IsNear(a.StartCP(), b0, tol) && IsNear(a.EndCP(), b1, tol);
    }
    for (int i = 0; i < n; i++)
        if (!IsWithinW(a.CalcCPw(i), b.CalcCPw(rev ? n - 1 - i : i), tol))
            return false;
    return true;
}

} // namespace

template <class T>
bool CUTSEG::IsEqualSeg(const BaseSegment<T>& a, const BaseSegment<T>& b, T tol)
{
    return IsEqualSegDir(a, b, tol, false);
}

template <class T>
bool CUTSEG::IsEqualSegRev(const BaseSegment<T>& a, const BaseSegment<T>& b, T tol)
{
    return IsEqualSegDir(a, b, tol, true);
}

template <class T>
T SEG::CalcJointAngle(const BaseSegment<T>& seg1, const BaseSegment<T>& seg2)
{
    const Vec3<T> T1 = seg1.CalcTan(seg1.EndT());
    const Vec3<T> T2 = seg2.CalcTan(seg2.StartT());
    if (T1.Length() * T2.Length() == T(0))
        return std::numbers::pi_v<T>;
    return T1.Angle(T2);
}

template <class T>
bool CutSegment<T>::IntersectSeg(Vec3<T>& out, const BRay<T>& ray, int side, e_PAxis axis, T tol)
    requires std::is_same_v<T, double>
{
    // The segment's bubble, under the name its check reports.
    const BBubble<T>& m_bubble = m_seg->m_bubble;
    ASRT(m_bubble.PAxis()==axis);
    if (m_bubble.CalcDistXY(ray) - m_bubble.Radius() > tol)
        return false;
    const T reach = m_bubble.Radius() + (m_bubble.Center() - ray.m_pnt).Length();
    LineSegment<T> probe;
    probe.AllocLinePos(ray.m_pnt, ray.m_pnt + ray.m_norm * reach);
    CutSegment<T> probe_cut(probe);
    probe_cut.AllocPieces();
    probe.Bubble(axis);
    Container<Index> indices;
    if (m_seg->IsLine()) {
        IntersectLineSeg(*this, indices, probe_cut, false, axis, tol);
    } else if (!CUTSEG::IsEqualSeg(*m_seg, static_cast<const BaseSegment<T>&>(probe), tol) &&
               !CUTSEG::IsEqualSegRev(*m_seg, static_cast<const BaseSegment<T>&>(probe), tol)) {
        for (int i = 0; i < m_range.Count(); i++)
            for (int j = 0; j < probe_cut.m_range.Count(); j++)
                IntersectCurSegRange(*this, indices, probe_cut, false, i, j, tol, axis);
    }
    if (probe_cut.m_cut.Count() == 0)
        return false;
    const Vec3<T> P = probe_cut.m_cut.Get(0).Pos();
    out = P;
    Vec3<T> d = ray.m_pnt - P;
    d.Normalize();
    const int X = axis.IndexX();
    const int Y = axis.IndexY();
    for (int i = 0; i < m_cut.Count(); i++) {
        const SegCut<T>& c = m_cut.Get(i);
        const Vec3<T>& Q = c.Pos();
        if (!(std::abs(Q[X] - P[X]) < tol && std::abs(Q[Y] - P[Y]) < tol))
            continue;
        if (side == -1)
            return true;
        if (side == 0 || side == 1) {
            const Vec3<T> tan = m_seg->CalcTan(c.m_t);
            const T turn = tan[X] * d[Y] - tan[Y] * d[X];
            return side == 1 ? turn > T(0) : turn < T(0);
        }
    }
    return false;
}

#define CUTSEG_INTERSECT_INSTANCES_(T)                                                                           \
    template void CutSegment<T>::AddIntersection(CutSegment<T>&, Container<Index>&, CutSegment<T>&, T,           \
                                                 const Vec3<T>&, T, Vec3<T>, T);                                 \
    template int CutSegment<T>::IntersectLineSeg(CutSegment<T>&, Container<Index>&, CutSegment<T>&, bool,        \
                                                 e_PAxis, T);                                                    \
    template int CutSegment<T>::IntersectCurSegRange(CutSegment<T>&, Container<Index>&, CutSegment<T>&, bool,    \
                                                     int, int, T, e_PAxis);                                      \
    template bool CUTSEG::IntersectLineLine<T>(T&, T&, const Vec3<T>&, const Vec3<T>&, const Vec3<T>&,           \
                                               const Vec3<T>&, T, e_PAxis);                                      \
    template int CUTSEG::IntersectCutSegs<T>(CutSegment<T>&, Container<Index>&, CutSegment<T>&, bool, e_PAxis,   \
                                             T);                                                                 \
    template bool CUTSEG::IsEqualSeg<T>(const BaseSegment<T>&, const BaseSegment<T>&, T);                        \
    template bool CUTSEG::IsEqualSegRev<T>(const BaseSegment<T>&, const BaseSegment<T>&, T);                     \
    template T SEG::CalcJointAngle<T>(const BaseSegment<T>&, const BaseSegment<T>&);

CUTSEG_INTERSECT_INSTANCES_(double)
CUTSEG_INTERSECT_INSTANCES_(float)
template bool CutSegment<double>::IntersectSeg(Vec3<double>&, const BRay<double>&, int, e_PAxis, double);
