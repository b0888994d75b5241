// The pieces of a cut result, where a piece lies against the other mesh, and
// the weld of the second mesh's result onto the first mesh's points.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CutEdg.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

void CutEdg::SplitPieceLists(Container<DynamicArray<int>>& lists, DynamicArray<int>& label,
                             DynamicArray2D<int, 1, 1>& free, Container<DynamicArray<int>>& edges, Polys& R) const
{
    const int npols = R.m_pols.Count();
    DynamicArray<bool> visited;
    visited.AllocArray(npols);
    label.ReAllocArray(npols);
    for (int i = 0; i < npols; i++) {
        visited.GetM(i) = false;
        label.GetM(i) = -1;
    }
    DynamicArray<int> owner;
    owner.AllocArray(CutEdgCount());
    for (int e = 0; e < CutEdgCount(); e++)
        owner.GetM(e) = -1;
    DynamicArray<int> stack;
    DynamicArray<SIEP> incid;
    DynamicArray<Pnt<double>>& rpnts = R.m_pnts.PntsArrayM();
    DynamicArray<int> members;

    for (int i = 0; i < npols; i++) {
        if (visited.Get(i))
            continue;
        const int number = lists.Count();
        members.Reset();
        DynamicArray<int> cuts;
        DynamicArray<int> frees;
        stack.Reset();
        stack.AddItemToArray(i, 16);
        visited.GetM(i) = true;
        while (stack.Count() > 0) {
            const int o = stack.Last();
            stack.DeleteLast();
            const Pol& pol = R.m_pols.Get(o);
            const int n = pol.Count();
            for (int k = 0; k < n; k++) {
                const int a = pol.PntI(k);
                const int b = pol.PntI((k + 1) % n);
                const int e = PntEdgCount(a) > 0 && PntEdgCount(b) > 0 ? FindCutEdg(a, b) : -1;
                if (e != -1) {
                    for (int p : {a, b}) {
                        rpnts.GetM(p).m_state = 2;
                        rpnts.GetM(p).m_platf_pnt = -1;
                    }
                    if (owner.Get(e) != number) {
                        cuts.AddItemToArray(e, 16);
                        owner.GetM(e) = number;
                    }
                    continue;
                }
                if (PntEdgCount(a) == 0)
                    frees.AddItemToArray(a, 16);
                incid.Reset();
                R.poltop.TwoPntIncidPolys(a, b, incid, false);
                for (int r = 0; r < incid.Count(); r++) {
                    const int q = incid.Get(r).m_surfI;
                    if (!visited.Get(q)) {
                        stack.AddItemToArray(q, 16);
                        visited.GetM(q) = true;
                    }
                }
            }
            // A polygon of fewer than two corners is nobody's.
            if (n >= 2)
                members.AddItemToArray(o, members.Count() + 16);
        }
        if (members.Count() == 0)
            continue;
        for (int k = 0; k < members.Count(); k++)
            label.GetM(members.Get(k)) = number;
        lists.AddNew(16).AddArrayToArray(members.m_array, members.Count(), members.Count());
        edges.AddNew(16).AddArrayToArray(cuts.m_array, cuts.Count(), cuts.Count());
        free.AllocRows(number + 5);
        free.AddArray(number, frees.m_array, frees.Count());
    }
    // A row for every piece, also for the last ones without free points.
    free.AllocRows(lists.Count());
    if (free.count < lists.Count())
        free.count = lists.Count();
}

void CutEdg::SplitPieces(Container<Polys>& pieces, DynamicArray2D<int, 1, 1>& free,
                         Container<DynamicArray<int>>& edges, Polys& R) const
{
    Container<DynamicArray<int>> lists;
    DynamicArray<int> label;
    SplitPieceLists(lists, label, free, edges, R);
    const int npols = R.m_pols.Count();
    const DynamicArray<Pnt<double>>& rpnts = R.m_pnts.PntsArray();
    for (int k = 0; k < lists.Count(); k++) {
        Polys* piece = new Polys(R.ex_elems);
        piece->m_pnts.PntsArrayM().AddArrayToArray(rpnts.m_array, rpnts.Count(), rpnts.Count());
        UVMaps::AddPolyMaps(piece->m_uvmaps, R.m_uvmaps, 0);
        const DynamicArray<int>& list = lists.Get(k);
        for (int j = 0; j < list.Count(); j++) {
            piece->AddPolCopy(R.m_pols.Get(list.Get(j)), npols);
            UVMaps::AddUVPol_pntext(piece->m_uvmaps, list.Get(j), npols, R.m_uvmaps);
        }
        pieces.m_array = MoveItemToCont(pieces.m_array, pieces.m_count, pieces.m_count_mem, piece, 16);
    }
}

namespace {

constexpr double kPi = std::numbers::pi;

double Angle2D(const Vec2<double>& a, const Vec2<double>& b, bool& degenerate)
{
    const double l = a.Length() * b.Length();
    degenerate = l == 0;
    if (degenerate)
        return 0;
    double q = a.Dot(b) / l;
    q = q < -1 ? -1 : (q > 1 ? 1 : q);
    return std::acos(q);
}

// A polygon along a cut edge: its normal, the unit direction of its own
// edge there, and its side vector pointing into it.
struct EdgeSide {
    Vec3<double> n;
    Vec3<double> d;
    Vec3<double> s;
};

EdgeSide SideAt(Pol& pol, int edg)
{
    if (pol.m_pol2D.IsEmpty())
        pol.Alloc2d();
    EdgeSide r;
    CalcLoopNormal(pol.Pnts(), pol.m_polpnt, r.n);
    r.d = pol.PntPos((edg + 1) % pol.Count()) - pol.PntPos(edg);
    if (r.d.Length() > 0)
        r.d.Normalize();
    else
        r.d = Vec3<double>(0, 0, 0);
    // The loop's own facing: the corner normal turns over at a reflex first
    // corner, and a projection in its source's frame need not turn with it.
    // The loop runs anticlockwise about it, so its inside lies to the left.
    if (TurnToLoopArea(pol.Pnts(), pol.m_polpnt, r.n))
        r.s = r.n.Cross(r.d);
    else if (pol.m_pol2D->orientbool)
        r.s = pol.PolOrientation() ? r.n.Cross(r.d) : r.d.Cross(r.n);
    else
        // A sliver with neither an area nor three corners apart in its
        // projection (a finely divided arch) has no inside to point to: the
        // side goes by the faces' normals alone.
        r.s = Vec3<double>(0, 0, 0);
    return r;
}

// The classification of booleanAB; pick chooses, among the polygons of P at
// a cut edge, the index of the piece's own (-1 for none).
template <class Pick>
int ClassifyPiece(Polys& P, Pick&& pick, Polys& Q, const DynamicArray<int>& list, const CutEdg& X, const CutEdg& Y)
{
    DynamicArray<SIEP> incidPolA;
    DynamicArray<SIEP> incidPolB;
    for (int k = 0; k < list.Count(); k++) {
        const int e = list.Get(k);
        if (e == -1)
            continue;
        incidPolA.Reset();
        Q.poltop.TwoPntIncidPolys(Y.edgpnt0.Get(e), Y.edgpnt1.Get(e), incidPolA, false);
        if (incidPolA.Count() == 0)
            continue;
        const SIEP b1 = incidPolA.Get(0);
        const SIEP b2 = incidPolA.Count() > 1 ? incidPolA.Get(1) : b1;
        incidPolB.Reset();
        P.poltop.TwoPntIncidPolys(X.edgpnt0.Get(e), X.edgpnt1.Get(e), incidPolB, false);
        const int own = pick(incidPolB);
        ASRT(own >= 0);
        const SIEP sp = incidPolB.Get(own);
        const EdgeSide B1 = SideAt(Q.m_pols.GetM(b1.m_surfI), b1.m_surfEdg);
        const EdgeSide B2 = SideAt(Q.m_pols.GetM(b2.m_surfI), b2.m_surfEdg);
        const EdgeSide S = SideAt(P.m_pols.GetM(sp.m_surfI), sp.m_surfEdg);

        Vec3<double> u = B1.s;
        if (u.Length() > 0)
            u.Normalize();
        const Vec3<double> w = B1.d.Cross(u);
        auto to2D = [&](const Vec3<double>& v) { return Vec2<double>(u.Dot(v), w.Dot(v)); };
        const Vec2<double> p1 = to2D(u);
        const Vec2<double> p2 = to2D(B2.s);
        const Vec2<double> p3 = to2D(S.s);
        bool zero = false;
        auto facing = [&](const EdgeSide& on) {
            bool flat = false;
            const double a = Angle2D(to2D(on.n), to2D(S.n), flat);
            return flat || a < kPi / 2 ? 3 : 5;
        };
        if (Angle2D(p3, p1, zero) < 0.001 || zero)
            return facing(B1);
        if (Angle2D(p3, p2, zero) < 0.001 || zero)
            return facing(B2);
        const double c = w.Dot(B1.n);
        auto around = [&](const Vec2<double>& p) {
            bool flat = false;
            const double a = Angle2D(p1, p, flat);
            const double cross = p1.x * p.y - p1.y * p.x;
            if ((c > 0 && cross < 0) || (c <= 0 && cross > 0))
                return 2 * kPi - a;
            return a;
        };
        return around(p3) <= around(p2) ? 4 : 2;
    }
    return 4;
}

}  // namespace

int booleanAB(Polys& P, Polys& Q, const DynamicArray<int>& list, const CutEdg& X, const CutEdg& Y)
{
    return ClassifyPiece(P, [](const DynamicArray<SIEP>& at) { return at.Count() > 0 ? 0 : -1; }, Q, list, X, Y);
}

int booleanAB(Polys& R, const DynamicArray<int>& label, int piece, Polys& Q, const DynamicArray<int>& list,
              const CutEdg& X, const CutEdg& Y)
{
    const auto own = [&](const DynamicArray<SIEP>& at) {
        for (int k = 0; k < at.Count(); k++)
            if (label.Get(at.Get(k).m_surfI) == piece)
                return k;
        return -1;
    };
    return ClassifyPiece(R, own, Q, list, X, Y);
}

void CutEdg::FloodUncutPols(DynamicArray<int>& out, const int* pnts, int n)
{
    if (n == 0)
        return;
    ASRT(poltop.IsTopoPntPolI());
    const int first = out.Count();
    auto take = [&](int p) {
        const DynamicArray<PPI>& at = poltop.PntPolI(p);
        for (int k = 0; k < at.Count(); k++) {
            const int q = at.Get(k).m_polI;
            if (!polcut.Get(q)) {
                out.AddItemToArray(q, 16);
                polcut.GetM(q) = true;
            }
        }
    };
    for (int i = 0; i < n; i++)
        take(pnts[i]);
    for (int i = first; i < out.Count(); i++) {
        const Pol& pol = m_pols.Get(out.Get(i));
        for (int k = 0; k < pol.Count(); k++)
            take(pol.PntI(k));
    }
}

void CutEdg::UnifyPointsAobj_withBobj(const CutEdg& Bedges, Polys& R)
{
    ASRT(edgpnt0.Count()==Bedges.edgpnt0.Count());
    const DynamicArray<Pnt<double>>& rpnts = R.m_pnts.PntsArray();
    DynamicArray<int> map;
    map.AllocArray(rpnts.Count());
    for (int i = 0; i < rpnts.Count(); i++)
        map.GetM(i) = -1;
    for (int e = 0; e < edgpnt0.Count(); e++) {
        map.GetM(Bedges.edgpnt0.Get(e)) = edgpnt0.Get(e);
        map.GetM(Bedges.edgpnt1.Get(e)) = edgpnt1.Get(e);
    }
    DynamicArray<Pnt<double>>& apnts = m_pnts.PntsArrayM();
    // Each table may have taken a cut end within the tolerance to a point of
    // its own: B's corner, or A's corner on B's edge or in B's polygon. The
    // end lies where B has it, so that B's polygons round it (those beyond a
    // mitre too) stay in their planes and the cut does not fold a face's
    // sliver into them.
    for (int e = 0; e < edgpnt0.Count(); e++)
        for (int end = 0; end < 2; end++) {
            const int a = (end == 0 ? edgpnt0 : edgpnt1).Get(e);
            const int b = (end == 0 ? Bedges.edgpnt0 : Bedges.edgpnt1).Get(e);
            Vec3<double> at;
            const bool corner = RowCount(pntpos, a) == 0;
            // Off B's edge by more than the rounding: welded there, not
            // a crossing of B's edge with A's face computed twice.
            if (Bedges.HeldPos(b, corner, at) &&
                (corner || (at - apnts.Get(a).m_pos).Length() > 1e-10 * (1 + at.Length())))
                apnts.GetM(a).m_pos = at;
        }
    for (int i = 0; i < rpnts.Count(); i++)
        if (map.Get(i) == -1)
            map.GetM(i) = apnts.AddItemToArray(rpnts.Get(i), rpnts.Count());
    for (int p = 0; p < R.m_pols.Count(); p++) {
        Pol* pol = R.m_pols.GetMP(p);
        if (pol == nullptr)
            continue;
        for (int k = 0; k < pol->Count(); k++)
            pol->m_polpnt.GetM(k) = map.Get(pol->m_polpnt.Get(k));
    }
}

bool CutEdg::HeldPos(int p, bool corner, Vec3<double>& at) const
{
    if (p < MeshPntCount()) {
        at = cutpnt.Get(p);
        return true;
    }
    if (RowCount(pntpos, p) == 0)
        return false;
    const st_POLEDGPARAM& rec = *pntpos.GetItemP(p, 0);
    // A crossing of A's edge with B's edge lies on B's: where the faces run
    // within the tolerance of each other (a cutter's face welded onto a
    // wall's), A's edge is off B's by as much, and B's face round the point
    // left its plane, a wedge of the whole face lost.
    if (!corner && rec.edg == -1)
        return false;
    const Pol& pol = m_pols.Get(rec.pol);
    if (rec.edg == -1) {
        Vec3<double> n;
        if (!CalcPolNormal(rec.pol, n))
            return false;
        n.Normalize();
        at = cutpnt.Get(p) - n * (cutpnt.Get(p) - cutpnt.Get(pol.PntI(0))).Dot(n);
        return true;
    }
    const Vec3<double>& s = cutpnt.Get(pol.PntI(rec.edg));
    const Vec3<double> d = cutpnt.Get(pol.PntI((rec.edg + 1) % pol.Count())) - s;
    const double len2 = d.Dot(d);
    if (len2 == 0)
        return false;
    const double t = std::clamp((cutpnt.Get(p) - s).Dot(d) / len2, 0.0, 1.0);
    at = s + d * t;
    return true;
}
