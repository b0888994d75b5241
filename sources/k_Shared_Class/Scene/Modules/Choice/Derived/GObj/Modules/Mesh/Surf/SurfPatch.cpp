// Four-sided patches: one flat surface for a planar region, else a strip of
// patches between two rails.
#include <memory>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/NSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/SurfBuild.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

namespace {

// The first point with the largest measure of its offset from the first
// point, and that measure.
template <class F>
int ArgMax(const DynamicArray<Vec3<double>>& pos, double& best, F measure)
{
    int at = 0;
    best = -1;
    for (int i = 0; i < pos.Count(); i++) {
        const double m = measure(pos.Get(i) - pos.Get(0));
        if (m > best) {
            best = m;
            at = i;
        }
    }
    return at;
}

} // namespace

int ClassifyPlanar(const DynamicArray<Vec3<double>>& pos, double tol)
{
    const int n = pos.Count();
    if (n < 3)
        return -1;
    const Vec3<double>& p0 = pos.Get(0);
    const double tol2 = tol * tol;
    double far2;
    const int far = ArgMax(pos, far2, [&](const Vec3<double>& e) { return e.Dot(e); });
    if (far2 < tol2)
        return -1;
    Vec3<double> u = pos.Get(far) - p0;
    u.Normalize();
    double off2;
    const int off = ArgMax(pos, off2, [&](const Vec3<double>& e) { return e.Dot(e) - e.Dot(u) * e.Dot(u); });
    if (off2 < tol2)
        return -1;
    Vec3<double> v = pos.Get(off) - p0;
    v.Normalize();
    Vec3<double> nrm = u.Cross(v);
    nrm.Normalize();
    const double n2 = nrm.Dot(nrm);
    if (n2 == 0)
        return tol >= 0 ? 0 : 1;
    for (int i = 1; i < n; i++) {
        const double d = (pos.Get(i) - p0).Dot(nrm) / n2;
        if (d > tol || d < -tol)
            return 1;
    }
    return 0;
}

namespace {

using PSeg = BaseSegment<double>;
using PSegPtr = std::unique_ptr<PSeg>;

PSegPtr ToNurbs(const PSeg& seg)
{
    return PSegPtr(seg.ToNurbsSegment());
}

// The straight NURBS segment between two stored points.
PSegPtr StraightNurbs(const Points<double>& points, int a, int b)
{
    LineSegment<double> line;
    line.AllocLine(points, a, b);
    return ToNurbs(line);
}

// A boundary of point count and knots of opposite, every control point on
// stored point corner with weight 1.
PSegPtr CollapsedLike(const Points<double>& points, const PSeg& opposite, int corner)
{
    auto seg = std::make_unique<NurbsSegment<double>>();
    seg->AllocP(opposite.Count());
    const Vec3<double>& p = points.PntsArray().Get(corner).m_pos;
    for (int i = 0; i < opposite.Count(); i++)
        seg->m_pw.GetM(i).Alloc(p, corner);
    // Copied, not changed: the new segment has no knots to match.
    opposite.CopyKnot(seg->m_U);
    seg->RefreshClosed();
    seg->RefreshBox(points);
    return seg;
}

// The positions of the boundaries in order, each without its last control
// point.
void BoundaryPnts(DynamicArray<Vec3<double>>& out, std::initializer_list<const PSeg*> segs)
{
    for (const PSeg* s : segs)
        if (s)
            for (int k = 0; k + 1 < s->Count(); k++)
                out.AddItemToArray(s->CalcCP(k), 8);
}

void AddClone(Cur& loop, const PSeg& seg)
{
    PSeg* c = seg.Clone();
    if (!c->IsBox())
        c->RefreshBox();
    loop.AddSeg(c, 4);
}

// One flat surface whose loop runs through the segments in order, those
// collapsed within tol left out.
int AddFlatLoop(Container<Surf>& surfs, Points<double>& points, const std::vector<const PSeg*>& segs, double tol)
{
    auto surf = std::make_unique<FSurf>(points);
    Cur& loop = surf->AddHoleCur(1);
    loop.m_seg.Reserve(int(segs.size()));
    for (const PSeg* s : segs)
        if (s && !s->IsCollapsed(tol))
            AddClone(loop, *s);
    loop.RefreshBox();
    loop.RefreshClosed();
    return AppendSurf(surfs, surf.release(), 4);
}

// The flat surface of the whole region: the sides' own segments make its
// loop (each as its copy would be), those collapsed within tol stay behind.
int TakeFlatLoop(Container<Surf>& surfs, Points<double>& points, Container<PSeg> (&sides)[4], int segs, double tol)
{
    auto surf = std::make_unique<FSurf>(points);
    Cur& loop = surf->AddHoleCur(1);
    loop.m_seg.Reserve(segs);
    for (Container<PSeg>& side : sides)
        for (int i = 0; i < side.Count(); i++) {
            PSeg*& s = side.m_array[i];
            if (s == nullptr || s->IsCollapsed(tol))
                continue;
            if (!s->IsBox())
                s->RefreshBox();
            loop.AddSeg(s, 4);
            s = nullptr;
        }
    loop.RefreshBox();
    loop.RefreshClosed();
    return AppendSurf(surfs, surf.release(), 4);
}

} // namespace

void CreatePatch(Container<Surf>& surfs, Points<double>& points, DynamicArray<int>& indices,
                 Container<BaseSegment<double>> (&sides)[4], double tol)
{
    // Room for every side's points at once.
    DynamicArray<Vec3<double>> pos;
    int pnts = 0;
    for (const Container<PSeg>& side : sides)
        for (int i = 0; i < side.Count(); i++)
            pnts += side.Get(i).PntCount();
    pos.ReAllocArrayMem(pnts);
    for (const Container<PSeg>& side : sides)
        if (side.Count() > 0)
            SegsToPnts(pos, side, false);
    CreatePatch(surfs, points, indices, sides, pos, tol);
}

void CreatePatch(Container<Surf>& surfs, Points<double>& points, DynamicArray<int>& indices,
                 Container<BaseSegment<double>> (&sides)[4], const DynamicArray<Vec3<double>>& boundary, double tol)
{
    int segs = 0;
    for (const Container<PSeg>& side : sides)
        segs += side.Count();
    if (ClassifyPlanar(boundary, tol) == 0) {
        indices.AddItemToArray(TakeFlatLoop(surfs, points, sides, segs, tol), 4);
        return;
    }

    const PSeg* railA;
    const PSeg* railB;
    const Container<PSeg>* upper;
    const Container<PSeg>* lower;
    if (sides[1].Count() == 1 && sides[3].Count() == 1) {
        railA = &sides[3].Get(0);
        railB = &sides[1].Get(0);
        upper = &sides[0];
        lower = &sides[2];
    } else if (sides[0].Count() == 1 && sides[2].Count() == 1) {
        railA = &sides[0].Get(0);
        railB = &sides[2].Get(0);
        upper = &sides[1];
        lower = &sides[3];
    } else
        return;
    const int g = upper->Count();
    const int h = lower->Count();
    if (g != h && g != 0 && h != 0)
        return;
    const int N = g > h ? g : h;

    DynamicArray<Vec3<double>> pos;
    PSegPtr prev_right;
    for (int l = 0; l < N; l++) {
        PSegPtr left;
        if (l == 0)
            left = ToNurbs(*railA);
        else {
            left = PSegPtr(prev_right->Clone());
            left->Reverse();
        }
        SObject<PSeg> up, down;
        if (g > 0)
            up.MoveObj(upper->Get(l).ToNurbsSegment());
        if (h > 0)
            down.MoveObj(lower->Get(N - 1 - l).ToNurbsSegment());
        PSegPtr right = l == N - 1 ? ToNurbs(*railB)
                                  : StraightNurbs(points, up.IsObj() ? up.Obj().LastPnt() : left->LastPnt(),
                                                  down.IsObj() ? down.Obj().FirstPnt() : left->FirstPnt());
        const PSeg* up_p = up.IsObj() ? &up.Obj() : nullptr;
        const PSeg* down_p = down.IsObj() ? &down.Obj() : nullptr;
        pos.Reset();
        BoundaryPnts(pos, {up_p, right.get(), down_p, left.get()});
        const int kind = ClassifyPlanar(pos, tol);
        if (kind == 0)
            indices.AddItemToArray(AddFlatLoop(surfs, points, {up_p, right.get(), down_p, left.get()}, tol), 4);
        else if (kind == 1) {
            ASRT(up.IsObj() || down.IsObj());
            if (down.IsObj())
                down.ObjM().Reverse();
            left->Reverse();
            // The reversed left runs from the up side to the down side.
            if (!up.IsObj())
                up.MoveObj(CollapsedLike(points, down.Obj(), left->FirstPnt()).release());
            if (!down.IsObj())
                down.MoveObj(CollapsedLike(points, up.Obj(), left->LastPnt()).release());
            up.ObjM().ChangeKnot(down.Obj().Knot());
            left->ChangeKnot(right->Knot());
            // Its edges are left to the mesh, which makes every surface's
            // edges once its points are numbered (RefreshSurfTop).
            auto surf = std::make_unique<NSurf>(points);
            if (NSurf::AllocFrom4Segs(surf->PatchM(), up.Obj(), down.Obj(), *left, *right))
                indices.AddItemToArray(AppendSurf(surfs, surf.release(), 4), 4);
        }
        prev_right = std::move(right);
    }
}
