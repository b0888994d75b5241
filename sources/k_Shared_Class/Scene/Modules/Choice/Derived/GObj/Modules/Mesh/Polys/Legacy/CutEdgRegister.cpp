// The registration of cut segments: between the polygons of two meshes
// (each registration adds to both tables in the same order, so that cut edge
// k is the same segment in both) or of curve pieces lying in a polygon.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CutEdg.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/PntPosT.h"
#include "_KTL_/Geometry/PntSegDist.h"

namespace {

// Just short of a right angle: an edge this close to parallel with a plane
// runs along it.
constexpr double kAlongPlane = 1.5697963267948967;
constexpr double kRightAngle = 1.5707963267948966;

// The angle between two vectors, 0 when either has no length.
double SafeAngle(const Vec3<double>& a, const Vec3<double>& b)
{
    const double l = a.Length() * b.Length();
    if (l == 0)
        return 0;
    double q = a.Dot(b) / l;
    q = q < -1 ? -1 : (q > 1 ? 1 : q);
    return std::acos(q);
}

bool IsWithinDistance(const Vec3<double>& a, const Vec3<double>& b, double tol) { return (a - b).Length() < tol; }

template <class T>
void SortRecords(DynamicArray<T>& list)
{
    if (list.Count() > 15)
        SmoothSort(list.m_array, 0, list.Count() - 1);
    else if (list.Count() > 1)
        SortNetwork(list.m_array, 0, list.Count() - 1);
}

PNTEDGPARAMPARAM FreeRec(const Vec3<double>& pos, int edg, double param, double segparam)
{
    return PNTEDGPARAMPARAM{-1, -1, pos, edg, param, segparam};
}

Vec3<double> EdgVec(const Pol& pol, int e)
{
    Vec3<double> d;
    pol.Pnts().CalcEdgeVec(pol.m_polpnt, d, e);
    return d;
}

// The loop's normal, turned to the side it faces.
Vec3<double> PolNormal(const Pol& pol)
{
    Vec3<double> n;
    CalcLoopFacing(pol.Pnts(), pol.m_polpnt, n);
    return n;
}

// A record's place; its segparam stays.
void Place(PNTEDGPARAMPARAM& r, int pnt, int polpnt, const Vec3<double>& pos, int edg, double param)
{
    r.pnt = pnt;
    r.polpnt = polpnt;
    r.pos = pos;
    r.edg = edg;
    r.param = param;
}

// The slot of mesh point p in the polygon, -1 when it is no corner.
int CornerOf(const Pol& pol, int p)
{
    for (int k = 0; k < pol.Count(); k++)
        if (pol.PntI(k) == p)
            return k;
    return -1;
}

// Point p of to, on polygon pol, within tol of r: r's point, placed as p
// lies on pol. False when p is not there.
bool PlaceAt(CutEdg& to, int pol, PNTEDGPARAMPARAM& r, int p, double tol)
{
    if (p == -1 || !IsWithinDistance(to.cutpnt.Get(p), r.pos, tol))
        return false;
    if (p < to.MeshPntCount()) {
        const int k = CornerOf(to.m_pols.Get(pol), p);
        if (k == -1)
            return false;
        Place(r, p, k, to.cutpnt.Get(p), -1, -1.0);
        return true;
    }
    const st_POLEDGPARAM* at = to.FindPntPos(p, pol);
    if (at == nullptr)
        return false;
    Place(r, p, -1, to.cutpnt.Get(p), at->edg, at->param);
    return true;
}

// A new end (r on polygon pa of A, s on polygon pb of B) at a place where
// both polygons already hold a cut point of one cut, or where one end is
// already cut and the other table has its answer: the ends take those
// points, so that one place is one point in both tables. A cut that meets
// a polygon twice at one place (along a bridge, once on each run) would
// otherwise leave two points there that the cut cannot join.
void ShareEnds(CutEdg& A, int pa, PNTEDGPARAMPARAM& r, CutEdg& B, int pb, PNTEDGPARAMPARAM& s, double tol)
{
    if (r.pnt == -1 && s.pnt != -1) {
        PlaceAt(A, pa, r, A.CorrespondingPnt(B, s.pnt), tol);
        return;
    }
    if (s.pnt == -1 && r.pnt != -1) {
        PlaceAt(B, pb, s, B.CorrespondingPnt(A, r.pnt), tol);
        return;
    }
    if (r.pnt != -1 || s.pnt != -1)
        return;
    int p = A.FindEdgPnt(pa, -1, r.pos, tol);
    if (p == -1)
        p = A.FindInnerPnt(pa, r.pos, tol);
    const int q = p == -1 ? -1 : B.CorrespondingPnt(A, p);
    PNTEDGPARAMPARAM r2 = r;
    PNTEDGPARAMPARAM s2 = s;
    if (q != -1 && PlaceAt(A, pa, r2, p, tol) && PlaceAt(B, pb, s2, q, tol)) {
        r = r2;
        s = s2;
    }
}

// Crossing x of the segment with edge x.edg of polygon pa, an edge that runs
// along pb's plane: the edge meets that plane anywhere along the stretch where
// it lies within tol of it, and each face of the edge, cut by a segment of its
// own, finds its own place in that stretch, more than tol apart where the
// edge's slant is small, so that the cut loop round the corner cannot close.
// A cut point already on the edge in that stretch and on pb's plane, which B
// holds on pb, is this crossing too: x and y take it. False where none is.
bool ShareAlongPlane(CutEdg& A, int pa, CutEdg& B, int pb, PNTEDGPARAMPARAM& x, PNTEDGPARAMPARAM& y, double tol)
{
    if (x.pnt != -1 || x.polpnt != -1 || x.edg == -1)
        return false;
    const Pol& a = A.m_pols.Get(pa);
    const Pol& b = B.m_pols.Get(pb);
    const Vec3<double> e0 = a.PntPos(x.edg);
    const Vec3<double> d = a.PntPos((x.edg + 1) % a.Count()) - e0;
    const CSys<double>& plane = b.m_pol2D->m_cs;
    const double ln = plane.m_k.Length();
    const double ang = SafeAngle(d, plane.m_k);
    if (ln == 0 || d.Length() == 0 || ang < kAlongPlane || ang > 2 * kRightAngle - kAlongPlane)
        return false;
    // Only an edge through the plane has such a stretch inside it.
    const double h0 = (e0 - plane.m_o).Dot(plane.m_k) / ln;
    const double h1 = h0 + d.Dot(plane.m_k) / ln;
    if (!((h0 < -tol && h1 > tol) || (h0 > tol && h1 < -tol)))
        return false;
    const double slant = std::fabs(d.Dot(plane.m_k)) / (d.Length() * ln);
    const double stretch = slant > 0 ? tol / slant : std::numeric_limits<double>::max();
    int best = -1;
    double nearest = stretch;
    for (int k = 0; k < A.poledgpnt.count_mem && pa < A.poledgpnt.count_mem && k < A.poledgpnt.countII[pa]; k++) {
        const int p = *A.poledgpnt.GetItemP(pa, k);
        const st_POLEDGPARAM* at = A.FindPntPos(p, pa);
        if (at == nullptr || !(at->edg == x.edg || a.IsEdgTwin(at->edg, x.edg)))
            continue;
        const Vec3<double> P = A.cutpnt.Get(p);
        const double dist = (P - x.pos).Length();
        if (dist > nearest || std::fabs((P - plane.m_o).Dot(plane.m_k)) / ln > tol)
            continue;
        const int q = B.CorrespondingPnt(A, p);
        if (q == -1 || (q < B.MeshPntCount() ? CornerOf(b, q) == -1 : B.FindPntPos(q, pb) == nullptr))
            continue;
        best = p;
        nearest = dist;
    }
    if (best == -1)
        return false;
    const st_POLEDGPARAM* at = A.FindPntPos(best, pa);
    Place(x, best, -1, A.cutpnt.Get(best), at->edg, at->param);
    const int q = B.CorrespondingPnt(A, best);
    if (q < B.MeshPntCount()) {
        Place(y, q, CornerOf(b, q), B.cutpnt.Get(q), -1, -1.0);
    } else {
        const st_POLEDGPARAM* on = B.FindPntPos(q, pb);
        Place(y, q, -1, B.cutpnt.Get(q), on->edg, on->param);
    }
    return true;
}

// Whether an edge of pol joins mesh points e0 and e1 (either way).
bool HasEdgeOf(const Pol& pol, int e0, int e1)
{
    for (int i = 0; i < pol.Count(); i++) {
        const int q0 = pol.PntI(i);
        const int q1 = pol.PntI((i + 1) % pol.Count());
        if ((q0 == e0 && q1 == e1) || (q0 == e1 && q1 == e0))
            return true;
    }
    return false;
}

// Whether new cut point q of c lies only inside one polygon that shares
// edge C.edg of polygon o, within tol of C's place on that edge.
bool IsInsideAcross(const CutEdg& c, int o, const PNTEDGPARAMPARAM& C, int q, double tol)
{
    if (C.edg == -1 || C.polpnt != -1 || q < c.MeshPntCount() || q >= c.pntpos.count_mem ||
        c.pntpos.countII[q] != 1 || !IsWithinDistance(c.cutpnt.Get(q), C.pos, tol))
        return false;
    const st_POLEDGPARAM& at = *c.pntpos.GetItemP(q, 0);
    if (at.edg != -1 || at.pol == o)
        return false;
    const Pol& po = c.m_pols.Get(o);
    return HasEdgeOf(c.m_pols.Get(at.pol), po.PntI(C.edg), po.PntI((C.edg + 1) % po.Count()));
}

}  // namespace

void CutEdg::MarkCutPols(CutEdg& B, const BBtree<Pol>& tree, double tol)
{
    DynamicArray<int> list;
    for (int a = 0; a < m_pols.Count(); a++) {
        list.Reset();
        if (list.CountMem() == 0 && B.m_pols.Count() > 0)
            list.ReAllocArrayMem(B.m_pols.Count());
        BBtreeCollectOverlaps(tree, list, m_pols.Get(a).m_box, tol);
        if (list.Count() > 0)
            CutPolByPols(B, list, *this, a, tol);
    }
    SplitCutEdgsAtPnts(B, tol);
}

namespace {

// The polygons of c holding cut point p: its places, or a mesh point's
// polygons.
void PntPols(const CutEdg& c, int p, DynamicArray<int>& out)
{
    out.Reset();
    if (p < c.MeshPntCount()) {
        const DynamicArray<PPI>& at = c.poltop.PntPolI(p);
        for (int k = 0; k < at.Count(); k++)
            out.AddItemToArray(at.Get(k).m_polI, 8);
        return;
    }
    for (int k = 0; k < c.pntpos.count_mem && p < c.pntpos.count_mem && k < c.pntpos.countII[p]; k++)
        out.AddItemToArray(c.pntpos.GetItemP(p, k)->pol, 8);
}

bool Holds(const DynamicArray<int>& list, int v)
{
    for (int k = 0; k < list.Count(); k++)
        if (list.Get(k) == v)
            return true;
    return false;
}

// Whether x lies on the segment a-b within tol and farther than tol from
// both ends.
bool OnSegmentInside(const Vec3<double>& x, const Vec3<double>& a, const Vec3<double>& b, double tol)
{
    return CalcPntSegDist(x, a, b) < tol && (x - a).Length() > tol && (x - b).Length() > tol;
}

// The polygons of c holding both a and b but not new point p (todo): p
// lies in each one's plane, away from its corners. False where it does not.
bool EdgPolsFor(const CutEdg& c, int p, int a, int b, double tol, DynamicArray<int>& todo)
{
    DynamicArray<int> pa;
    DynamicArray<int> pb;
    PntPols(c, a, pa);
    PntPols(c, b, pb);
    const Vec3<double> x = c.cutpnt.Get(p);
    todo.Reset();
    for (int k = 0; k < pa.Count(); k++) {
        const int q = pa.Get(k);
        if (!Holds(pb, q) || Holds(todo, q) || c.FindPntPos(p, q) != nullptr)
            continue;
        const Pol& pol = c.m_pols.Get(q);
        if (!pol.IsPntOnPlane(x, tol))
            return false;
        for (int i = 0; i < pol.Count(); i++)
            if ((pol.PntPos(i) - x).Length() <= tol)
                return false;
        todo.AddItemToArray(q, 8);
    }
    return true;
}

// p made a point of each polygon: on the polygon's edge where it lies within
// tol of one (and so on the neighbour across), else inside.
void PlaceOnPols(CutEdg& c, int p, const DynamicArray<int>& pols, double tol)
{
    const Vec3<double> x = c.cutpnt.Get(p);
    for (int k = 0; k < pols.Count(); k++) {
        const int q = pols.Get(k);
        if (c.FindPntPos(p, q) != nullptr)
            continue;
        int e = -1;
        double t = -1;
        if (c.m_pols.Get(q).FindEdgAtPnt(x, e, t, tol))
            c.RegisterPnt(q, p, e, t);
        else
            c.RegisterPnt(q, p, -1, -1.0);
    }
}

// Cut edge k of c ends at p instead of its second end; a new cut edge runs
// from p to that end.
void SplitEdg(CutEdg& c, int k, int p)
{
    const int b = c.edgpnt1.Get(k);
    const int k2 = c.edgpnt0.Count();
    for (int i = 0; i < c.pntedg.countII[b]; i++) {
        EDGPNTI& entry = *c.pntedg.GetItemP(b, i);
        if (entry.edg == k && entry.pnti == 1) {
            entry.edg = k2;
            break;
        }
    }
    c.edgpnt1.GetM(k) = p;
    c.pntedg.AddItem(p, EDGPNTI{k, 1});
    c.pntedg.AddItem(p, EDGPNTI{k2, 0});
    c.edgpnt0.AddItemToArray(p, c.MeshPntCount() + 1);
    c.edgpnt1.AddItemToArray(b, c.MeshPntCount() + 1);
}

}  // namespace

void CutEdg::SplitCutEdgsAtPnts(CutEdg& B, double tol)
{
    if (B.CutEdgCount() != CutEdgCount())
        return;
    DynamicArray<int> onA;
    DynamicArray<int> onB;
    // The new points by x, so that each edge asks only those within its
    // x-range (the splits add no point); each edge's candidates are then
    // taken in point order.
    std::vector<int> byx;
    for (int p = MeshPntCount(); p < cutpnt.Count(); p++)
        byx.push_back(p);
    std::sort(byx.begin(), byx.end(), [&](int l, int r) { return cutpnt.Get(l).x < cutpnt.Get(r).x; });
    std::vector<int> near;
    for (int k = 0; k < CutEdgCount(); k++) {
        const int a = edgpnt0.Get(k);
        const int b = edgpnt1.Get(k);
        const int ya = B.edgpnt0.Get(k);
        const int yb = B.edgpnt1.Get(k);
        const Vec3<double> pa = cutpnt.Get(a);
        const Vec3<double> pb = cutpnt.Get(b);
        BBox<double> box;
        box.Set2Pnt(pa, pb);
        near.clear();
        auto at = std::lower_bound(byx.begin(), byx.end(), box.m_min.x - tol,
                                   [&](int p, double v) { return cutpnt.Get(p).x < v; });
        for (; at != byx.end() && cutpnt.Get(*at).x <= box.m_max.x + tol; ++at)
            near.push_back(*at);
        std::sort(near.begin(), near.end());
        for (const int p : near) {
            if (p == a || p == b || RowCount(pntedg, p) == 0)
                continue;
            const Vec3<double> x = cutpnt.Get(p);
            if (!box.IsPntInside(x, tol) || !OnSegmentInside(x, pa, pb, tol))
                continue;
            const int y = B.CorrespondingPnt(*this, p);
            if (y < B.MeshPntCount() || y == ya || y == yb ||
                !OnSegmentInside(B.cutpnt.Get(y), B.cutpnt.Get(ya), B.cutpnt.Get(yb), tol))
                continue;
            if (!EdgPolsFor(*this, p, a, b, tol, onA) || !EdgPolsFor(B, y, ya, yb, tol, onB))
                continue;
            PlaceOnPols(*this, p, onA, tol);
            PlaceOnPols(B, y, onB, tol);
            SplitEdg(*this, k, p);
            SplitEdg(B, k, y);
            // Edge k, shorter now, may hold more such points.
            k--;
            break;
        }
    }
}

void CutEdg::CutPolByPols(CutEdg& B, const DynamicArray<int>& list, CutEdg& A, int a, double tol)
{
    const Pol& pa = A.m_pols.Get(a);
    for (int k = 0; k < list.Count(); k++) {
        const int b = list.Get(k);
        const Pol& pb = B.m_pols.Get(b);
        // Coplanar polygons are not cut against each other. Every corner
        // asked: the first ones run straight along the plane where a loop
        // starts at a corner on its edge in it.
        bool coplanar = true;
        for (int c = 0; c < pb.Count() && coplanar; c++)
            coplanar = pa.IsPntOnPlane(pb.PntPos(c), tol);
        if (coplanar)
            continue;
        CutPlaneSegs(b, a, B, A, tol);
    }
}

void CutEdg::CutPlaneSegs(int b, int a, CutEdg& B, CutEdg& A, double tol)
{
    DynamicArray<PNTEDGPARAMPARAM> X;
    B.m_pols.Get(b).intersectPolygonPlanePrecise(X, A.m_pols.Get(a).m_pol2D->m_cs, tol);
    // A crossing inside a bridge is no crossing of the face: the bridge
    // joins a hole to the outline and bounds nothing. Left in, it would
    // split the cut there, at a place that only the bridging chose.
    DynamicArray<int> twins;
    for (int i = 0; i < X.Count();) {
        twins.Reset();
        if (X.Get(i).pnt == -1 && X.Get(i).edg != -1)
            B.SameEdges(b, twins, X.Get(i).edg);
        if (twins.Count() > 1) {
            X.Delete(i);
        } else {
            i++;
        }
    }
    if (X.Count() < 2)
        return;
    SortRecords(X);
    B.FixCrossingOrder(b, X, tol);
    for (int i = 0; i + 1 < X.Count(); i++) {
        PNTEDGPARAMPARAM c0 = X.Get(i);
        PNTEDGPARAMPARAM c1 = X.Get(i + 1);
        if (c0.pnt != -1 && c0.pnt == c1.pnt && (c0.pos - c1.pos).Length() > tol) {
            c0.pnt = c0.polpnt = -1;
            c1.pnt = c1.polpnt = -1;
        }
        if (B.IsCutEdgInsidePol(b, c0, c1, tol))
            A.BuildBasePols(a, B, b, c0, c1, tol);
    }
}

void CutEdg::FixCrossingOrder(int polI, DynamicArray<PNTEDGPARAMPARAM>& X, double tol) const
{
    if (X.Count() < 2)
        return;
    const Pol& pol = m_pols.Get(polI);
    const PNTEDGPARAMPARAM first = X.First();
    const PNTEDGPARAMPARAM last = X.Last();
    int i = 0;
    while (i < X.Count() - 1) {
        PNTEDGPARAMPARAM& x0 = X.GetM(i);
        PNTEDGPARAMPARAM& x1 = X.GetM(i + 1);
        const Vec3<double> d = x0.pos - x1.pos;
        if (std::abs(d.x) <= tol && std::abs(d.y) <= tol && std::abs(d.z) <= tol && std::abs(x0.edg - x1.edg) >= 3 &&
            !pol.IsCutEdgInsidePolygon(x0, first, tol) && !pol.IsCutEdgInsidePolygon(x1, last, tol)) {
            const PNTEDGPARAMPARAM t = x0;
            x0 = x1;
            x1 = t;
            i += 2;
        } else {
            i += 1;
        }
    }
}

double CutEdg::EdgParam(int polI, int edg, const Vec3<double>& x) const
{
    const Pol& pol = m_pols.Get(polI);
    const Vec3<double> p0 = pol.PntPos(edg);
    const Vec3<double> d = pol.PntPos((edg + 1) % pol.Count()) - p0;
    const double l2 = d.Dot(d);
    if (l2 == 0)
        return 0;
    const double t = (x - p0).Dot(d) / l2;
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}

void CutEdg::SameEdges(int polI, DynamicArray<int>& out, int edg) const
{
    const Pol& pol = m_pols.Get(polI);
    for (int i = 0; i < pol.Count(); i++)
        if (pol.IsEdgTwin(edg, i))
            out.AddItemToArray(i, 4);
}

void CutEdg::solveCutEdgBasePol_FindExisting(int s, CutEdg& O, int o, PNTEDGPARAMPARAM& R, PNTEDGPARAMPARAM& C,
                                             double tol)
{
    ASRT(C.edg!=-1 && "solveCutEdgBasePol_FindExisting() error!");
    const Pol& ps = m_pols.Get(s);
    const Pol& po = O.m_pols.Get(o);
    const int no = po.Count();
    const Vec3<double> n = PolNormal(ps);
    const Vec3<double> d = EdgVec(po, C.edg);

    DynamicArray<PntPosT<double>> L;
    DynamicArray<int> edges;
    DynamicArray<Vec3<double>> edgvecs;
    if (C.polpnt != -1) {
        L.AddItemToArray(PntPosT<double>{C.pnt, n, 0.0}, 8);
        const int before = (C.polpnt + no - 1) % no;
        edges.AddItemToArray(before, 2);
        edgvecs.AddItemToArray(EdgVec(po, before), 2);
        edges.AddItemToArray(C.polpnt, 2);
        edgvecs.AddItemToArray(EdgVec(po, C.polpnt), 2);
    } else {
        for (int end = 0; end < 2; end++) {
            const int p = po.PntI((C.edg + end) % no);
            L.AddItemToArray(PntPosT<double>{p, d, (O.cutpnt.Get(p) - C.pos).Length()}, 8);
        }
        DynamicArray<int> same;
        O.SameEdges(o, same, C.edg);
        if (same.Count() == 1 || same.Count() == 2)
            for (int k = 0; k < same.Count(); k++) {
                edges.AddItemToArray(same.Get(k), 2);
                edgvecs.AddItemToArray(d, 2);
            }
    }
    for (int k = 0; k < RowCount(O.poledgpnt, o); k++) {
        const int p = *O.poledgpnt.GetItemP(o, k);
        const st_POLEDGPARAM* at = O.FindPntPos(p, o);
        for (int e = 0; at != nullptr && e < edges.Count(); e++)
            if (edges.Get(e) == at->edg) {
                L.AddItemToArray(PntPosT<double>{p, edgvecs.Get(e), (O.cutpnt.Get(p) - C.pos).Length()}, 8);
                break;
            }
    }
    if (SafeAngle(d, n) > kRightAngle)
        for (int k = 0; k < L.Count(); k++)
            L.GetM(k).pos = -L.Get(k).pos;
    SortRecords(L);

    bool resolved = false;
    for (int k = 0; k < L.Count() && !resolved; k++) {
        const PntPosT<double> cand = L.Get(k);
        if (cand.pos.Length() > 0 && SafeAngle(n, cand.pos) > kAlongPlane && cand.dist != 0)
            continue;
        const int p = CorrespondingPnt(O, cand.pnt);
        if (p == -1)
            continue;
        const int slot = p < MeshPntCount() ? CornerOf(ps, p) : -1;
        if (slot != -1) {
            Place(R, p, slot, cutpnt.Get(p), -1, -1.0);
            resolved = true;
            break;
        }
        if (const st_POLEDGPARAM* at = FindPntPos(p, s)) {
            Place(R, p, -1, cutpnt.Get(p), at->edg, at->param);
            resolved = true;
            break;
        }
        // A cut point of a neighbour is this end only where it lies: across
        // a concave polygon o's edge may leave through s and a neighbour at
        // distinct places.
        if (cand.dist > tol)
            continue;
        DynamicArray<int> around;
        poltop.PolIncidPols(s, around);
        for (int j = 0; j < around.Count(); j++) {
            const int N = around.Get(j);
            const Pol& pn = m_pols.Get(N);
            const Vec3<double> nn = PolNormal(pn);
            if (!(nn.Length() == 0 || SafeAngle(nn, cand.pos) < kAlongPlane))
                continue;
            const st_POLEDGPARAM* r = FindPntPos(p, N);
            if (r == nullptr)
                continue;
            if (r->edg == -1) {
                const int E = ps.NearestEdg(cutpnt.Get(p));
                if (HasEdgeOf(pn, ps.PntI(E), ps.PntI((E + 1) % ps.Count()))) {
                    const double t = EdgParam(s, E, cutpnt.Get(p));
                    if (p >= MeshPntCount()) {
                        UnlinkPnt(p);
                        RegisterPnt(s, p, E, t);
                    }
                    Place(R, p, -1, cutpnt.Get(p), E, t);
                    resolved = true;
                }
            } else {
                for (int end = 0; end < 2 && !resolved; end++) {
                    const int v = pn.PntI((r->edg + end) % pn.Count());
                    const int vk = CornerOf(ps, v);
                    if (vk == -1)
                        continue;
                    ReplacePnt(p, v, nullptr);
                    Place(R, v, vk, cutpnt.Get(v), -1, -1.0);
                    resolved = true;
                }
            }
            break;
        }
    }

    if (R.pnt == -1)
        return;
    const int q = O.CorrespondingPnt(*this, R.pnt);
    const int qk = q != -1 && q < O.MeshPntCount() ? CornerOf(po, q) : -1;
    if (qk != -1) {
        Place(C, q, qk, O.cutpnt.Get(q), -1, -1.0);
    } else if (q != -1) {
        if (const st_POLEDGPARAM* at = O.FindPntPos(q, o)) {
            Place(C, q, -1, O.cutpnt.Get(q), at->edg, at->param);
        } else if (IsInsideAcross(O, o, C, q, tol)) {
            // Made a rounding inside the neighbour across C's edge, where
            // another face of this cut crossed it, the point lies on that
            // edge: left inside, this end would make a second point there.
            const double t = O.EdgParam(o, C.edg, O.cutpnt.Get(q));
            O.UnlinkPnt(q);
            O.RegisterPnt(o, q, C.edg, t);
            Place(C, q, -1, O.cutpnt.Get(q), C.edg, t);
        }
    }
}

void CutEdg::BuildBasePols(int a, CutEdg& B, int b, PNTEDGPARAMPARAM& P0, PNTEDGPARAMPARAM& P1, double tol)
{
    const Pol& pa = m_pols.Get(a);
    const bool curve = b == -1;
    DynamicArray<PNTEDGPARAMPARAM> X;
    pa.intersectPolygonEdge(X, P0.pos, P1.pos, tol);
    if (X.Count() >= 2) {
        SortRecords(X);
        FixCrossingOrder(a, X, tol);
    }

    PNTEDGPARAMPARAM S0;
    PNTEDGPARAMPARAM S1;
    if (curve) {
        S0 = FreeRec(P0.pos, -1, -1, -1);
        S1 = FreeRec(P1.pos, -1, -1, -1);
        S0.pnt = FindInnerPnt(a, S0.pos, tol);
        S1.pnt = FindInnerPnt(a, S1.pos, tol);
    } else {
        auto end = [&](PNTEDGPARAMPARAM& S, PNTEDGPARAMPARAM& P, const PNTEDGPARAMPARAM* x, double segparam) {
            if (x != nullptr && IsWithinDistance(x->pos, P.pos, tol)) {
                S = *x;
                solveCutEdgBasePol_FindExisting(a, B, b, S, P, tol);
                return;
            }
            S = FreeRec(P.pos, -1, -1.0, segparam);
            if (pa.IsPntInsidePolygon(P.pos, tol))
                solveCutEdgBasePol_FindExisting(a, B, b, S, P, tol);
        };
        end(S0, P0, X.Count() > 0 ? X.GetP(0) : nullptr, 0);
        end(S1, P1, X.Count() > 0 ? X.GetP(X.LastI()) : nullptr, 1);
    }

    DynamicArray<PNTEDGPARAMPARAM> Y;
    if (curve) {
        for (int i = 0; i < X.Count(); i++)
            if (X.Get(i).pnt == -1)
                X.GetM(i).pnt = FindEdgPnt(a, X.Get(i).edg, X.Get(i).pos, tol);
    } else {
        const Pol& pb = B.m_pols.Get(b);
        const int nb = pb.Count();
        for (int i = 0; i < X.Count(); i++) {
            PNTEDGPARAMPARAM& x = X.GetM(i);
            if (IsWithinDistance(x.pos, S0.pos, tol)) {
                x.pnt = S0.pnt;
                Y.AddItemToArray(P0, X.Count());
                continue;
            }
            if (IsWithinDistance(x.pos, S1.pos, tol)) {
                x.pnt = S1.pnt;
                Y.AddItemToArray(P1, X.Count());
                continue;
            }
            PNTEDGPARAMPARAM y = FreeRec(x.pos, -1, -1, -1);
            if (ShareAlongPlane(*this, a, B, b, x, y, tol)) {
                Y.AddItemToArray(y, X.Count());
                continue;
            }
            // The segment runs along b's edge between the two corners; a
            // corner that a bridged loop passes more than once may meet the
            // other at any of its slots.
            for (int E = 0; P0.polpnt != -1 && P1.polpnt != -1 && E < nb && y.edg == -1; E++) {
                const int e0 = pb.PntI(E);
                const int e1 = pb.PntI((E + 1) % nb);
                if ((e0 == P0.pnt && e1 == P1.pnt) || (e0 == P1.pnt && e1 == P0.pnt)) {
                    y.edg = E;
                    y.param = B.EdgParam(b, E, x.pos);
                }
            }
            B.solveCutEdgBasePol_FindExisting(b, *this, a, y, x, tol);
            Y.AddItemToArray(y, X.Count());
        }
    }

    // One piece in both tables, unless either already has it.
    auto add = [&](PNTEDGPARAMPARAM& a0, PNTEDGPARAMPARAM& a1, PNTEDGPARAMPARAM& b0, PNTEDGPARAMPARAM& b1) {
        if (!curve) {
            ShareEnds(*this, a, a0, B, b, b0, tol);
            ShareEnds(*this, a, a1, B, b, b1, tol);
            if ((a0.pnt != -1 && a0.pnt == a1.pnt) || (b0.pnt != -1 && b0.pnt == b1.pnt))
                return false;
        }
        if (HasCutEdg(a0.pnt, a1.pnt) || (!curve && B.HasCutEdg(b0.pnt, b1.pnt)))
            return false;
        AddCutEdg(a, a0, a1);
        if (!curve)
            B.AddCutEdg(b, b0, b1);
        return true;
    };

    if (X.Count() == 0) {
        if (pa.IsPntInsidePolygon(P0.pos, tol) && pa.IsPntInsidePolygon(P1.pos, tol))
            add(S0, S1, P0, P1);
        return;
    }
    // The curve cut has no records on another polygon.
    PNTEDGPARAMPARAM none = FreeRec(P0.pos, -1, -1, -1);
    auto yrec = [&](int i) -> PNTEDGPARAMPARAM& { return curve ? none : Y.GetM(i); };
    const int last = X.LastI();
    if ((P0.pos - X.Get(0).pos).Length() > tol && X.Get(0).segparam > 0 &&
        pa.IsCutEdgInsidePolygon(X.Get(0), S0, tol))
        add(S0, X.GetM(0), P0, yrec(0));
    for (int i = 0; i < last; i++) {
        const bool added = pa.IsCutEdgInsidePolygon(X.Get(i), X.Get(i + 1), tol) &&
                           add(X.GetM(i), X.GetM(i + 1), yrec(i), yrec(i + 1));
        if (!added && pa.IsEdgTwin(X.Get(i).edg, X.Get(i + 1).edg))
            X.GetM(i + 1).pnt = X.Get(i).pnt;
    }
    if ((P1.pos - X.Get(last).pos).Length() > tol && X.Get(last).segparam < 1 &&
        pa.IsCutEdgInsidePolygon(X.Get(last), S1, tol))
        add(X.GetM(last), S1, yrec(last), P1);
}
