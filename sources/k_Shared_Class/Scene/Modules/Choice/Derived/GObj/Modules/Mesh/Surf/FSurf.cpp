#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/NSurf.h"

#include <algorithm>
#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/CpDivTCache.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/SurfTopo.h"

#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/NurbsSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

// Construction and copies

FSurf::FSurf(Points<double>& pnts) : m_pnts(&pnts) {}

FSurf::FSurf(Points<double>& pnts, const FSurf& other, bool clear) : m_pnts(&pnts)
{
    CopyAttrs(other);
    AddLoopClones(other, clear);
}

FSurf::FSurf(Points<double>& pnts, const Container<BaseSegment<double>>& chain) : m_pnts(&pnts)
{
    AddHoleSegs(*this, chain, 1);
}

FSurf::~FSurf() = default;

void FSurf::AddLoopClones(const FSurf& other, bool clear)
{
    const Container<Cur>& ih_old = other.ih3D;
    ih3D.Reserve(ih3D.Count() + ih_old.Count());
    for (int i = 0; i < ih_old.Count(); i++) {
        ASRT(ih_old[i].IsClosedLocked());
        ASRT(ih_old[i].IsBox());
        Cur* loop = static_cast<Cur*>(ih_old[i].Clone(*m_pnts));
        if (clear)
            for (int k = 0; k < loop->SegCount(); k++)
                loop->m_seg.GetM(k).ResetPntI();
        ih3D.m_array = MoveItemToCont(ih3D.m_array, ih3D.m_count, ih3D.m_count_mem, loop, 1);
    }
}

void FSurf::Copy(const Surf& old, bool clear)
{
    ASRT(old.IsFSurf());
    AddLoopClones(static_cast<const FSurf&>(old), clear);
    CopyAttrs(old);
}

Surf* FSurf::Clone(Points<double>& pnts) const
{
    return new FSurf(pnts, *this, false);
}

Surf* FSurf::CloneClearPntI(Points<double>& pnts) const
{
    return new FSurf(pnts, *this, true);
}

Cur& FSurf::AddHoleCur(int countplus)
{
    Cur* loop = new Cur(*m_pnts, -1, -1);
    ih3D.m_array = MoveItemToCont(ih3D.m_array, ih3D.m_count, ih3D.m_count_mem, loop, countplus);
    return *loop;
}

void FSurf::AllocEdgCurve(FSurf& surf, const DynamicArray<int>& indices)
{
    surf.AddHoleCur(1).AllocPolyLine(indices, true);
}

void FSurf::AddCurSegs(const Surf& surf, Container<BaseSegment<double>>& out, bool clear)
{
    int n = 0;
    for (int ih = 0; ih < surf.IhCount(); ih++)
        n += surf.EdgCount(ih);
    out.Reserve(out.Count() + n);
    for (int ih = 0; ih < surf.IhCount(); ih++)
        for (int i = 0; i < surf.EdgCount(ih); i++) {
            if (!surf.IsEdgOuterNotSing(ih, i))
                continue;
            const BaseSegment<double>& seg = surf.Edgs(ih).Get(i);
            BaseSegment<double>* copy = clear ? seg.CloneClearRemap() : seg.Clone();
            out.m_array = MoveItemToCont(out.m_array, out.m_count, out.m_count_mem, copy, n);
        }
}

// The store

void FSurf::RefreshNewPnt(Points<double>& points)
{
    for (int ih = 0; ih < ih3D.Count(); ih++) {
        Cur& loop = ih3D.GetM(ih);
        ASRT(points.IsThisPoints(this->Pnts()));
        loop.BaseCurve<double>::RefreshNewPnt(points, true);
        for (int i = 0; i < loop.SegCount(); i++)
            loop.m_seg.GetM(i).RefreshPos(points);
    }
}

void FSurf::RefreshPnts()
{
    for (int ih = 0; ih < ih3D.Count(); ih++) {
        Cur& loop = ih3D.GetM(ih);
        for (int i = 0; i < loop.SegCount(); i++)
            loop.m_seg.GetM(i).RefreshPos(*m_pnts);
    }
}

void FSurf::RefreshBox()
{
    for (int ih = 0; ih < ih3D.Count(); ih++) {
        Cur& loop = ih3D.GetM(ih);
        for (int i = 0; i < loop.SegCount(); i++)
            loop.m_seg.GetM(i).RefreshBox(*m_pnts);
        loop.RefreshBox();
    }
}

void FSurf::RemapPntLegacy(Remap<double>& remap)
{
    for (int ih = 0; ih < ih3D.Count(); ih++) {
        ih3D.GetM(ih).RemapPnts(remap);
        ASRT(ih3D[ih].IsClosedLocked());
    }
}

void FSurf::RemapElemPnt(const Points<double>& points)
{
    for (int ih = 0; ih < ih3D.Count(); ih++) {
        Cur& loop = ih3D.GetM(ih);
        for (int i = 0; i < loop.SegCount(); i++) {
            BaseSegment<double>& seg = loop.m_seg.GetM(i);
            for (int k = 0; k < seg.Count(); k++) {
                PRef<double>& p = seg.PM(k);
                if (p.Pnt() >= 0)
                    p.SetPntNoRemap(points.PntsArray().Get(p.Pnt()).m_elempnt);
            }
        }
    }
}

void FSurf::DirtyOldPnt()
{
    for (int ih = 0; ih < ih3D.Count(); ih++) {
        Cur& loop = ih3D.GetM(ih);
        for (int i = 0; i < loop.SegCount(); i++) {
            BaseSegment<double>& seg = loop.m_seg.GetM(i);
            for (int k = 0; k < seg.Count(); k++)
                seg.PM(k).DirtyOldPnt();
        }
    }
}

void FSurf::OffsetPntRefs(int offset)
{
    for (int ih = 0; ih < ih3D.Count(); ih++)
        ih3D.GetM(ih).OffsetPntRefs(offset);
}

// Control points

const BaseSegment<double>& FSurf::PickSeg(const GeomPick<double>& pick) const
{
    return ih3D.Get(pick.Ih()).Segs().Get(pick.EdgI());
}

void FSurf::SetPickWeight(const GeomPick<double>& pick, double weight)
{
    ih3D.GetM(pick.Ih()).m_seg.GetM(pick.EdgI()).ChangeWeight(pick.EdgPntI(), weight);
}

int FSurf::PickPntI(const GeomPick<double>& pick) const
{
    return PickSeg(pick).Pnt(pick.EdgPntI());
}

double FSurf::PickWeight(const GeomPick<double>& pick) const
{
    return PickSeg(pick).Weight(pick.EdgPntI());
}

void FSurf::MergeEdg(const BaseSegment<double>& seg, int, int ih, int edgI)
{
    BaseSegment<double>& edg = ih3D.GetM(ih).m_seg.GetM(edgI);
    if (edg.Count() != seg.Count())
        return;
    for (int k = 0; k < seg.Count(); k++)
        edg.PM(k).ChangeP(seg.P(k));
}

void FSurf::Move(const Vec3<double>& v)
{
    for (int ih = 0; ih < ih3D.Count(); ih++) {
        Cur& loop = ih3D.GetM(ih);
        for (int i = 0; i < loop.SegCount(); i++)
            loop.m_seg.GetM(i).Move(v);
        if (loop.Box().IsActive())
            loop.RefreshBox();
    }
}

// Merging control points

bool WeldSegPnt(const Points<double>& points, int a, BaseSegment<double>& seg, int k, double tol)
{
    const int b = seg.Pnt(k);
    // A free control point has no stored position to compare.
    if (b == a || b < 0)
        return false;
    const Vec3<double>& p = points.PntsArray().Get(a).m_pos;
    const Vec3<double>& q = points.PntsArray().Get(b).m_pos;
    if (!(std::fabs(p.x - q.x) < tol && std::fabs(p.y - q.y) < tol && std::fabs(p.z - q.z) < tol))
        return false;
    seg.PM(k).SetPntNoRemap(a);
    seg.PM(k).RefreshPos(points);
    return true;
}

bool FSurf::MergePnts(double tol)
{
    bool changed = false;
    for (int ih = 0; ih < ih3D.Count(); ih++)
        if (ih3D.GetM(ih).MergeCoincidentPnts(tol))
            changed = true;
    for (int j = 0; j < ih3D.Count(); j++)
        for (int k = j + 1; k < ih3D.Count(); k++)
            if (ih3D.GetM(k).MergeCoincidentPntsWith(ih3D.Get(j), tol))
                changed = true;
    return changed;
}

bool FSurf::IsBoxNear(const BBox<double>& box, double tol) const
{
    const BBox<double>& own = Box();
    ASRT(own.m_active);
    return own.IsBoxOverlap(box, tol);
}

bool FSurf::IsLoopNear(int ih, const BBox<double>& box, double tol) const
{
    return ih3D.Get(ih).Box().IsBoxOverlap(box, tol);
}

bool FSurf::MergePntsSurf(const Surf& other, double tol)
{
    if (!IsBoxNear(other.Box(), tol))
        return false;
    // A NURBS surface's net is merged through its grid.
    if (other.IsNSurf())
        return MergePntsGrid(static_cast<const NSurf&>(other).Patch(), tol);
    bool changed = false;
    for (int ih = 0; ih < other.IhCount(); ih++) {
        const Container<BaseSegment<double>>& segs = other.Edgs(ih);
        for (int i = 0; i < segs.Count(); i++)
            if (MergePntsSeg(segs.Get(i), tol))
                changed = true;
    }
    return changed;
}

// The box pre-test, then merge on every segment of every loop near box;
// true when any merge changed a control point.
template <class F>
bool FSurf::MergeNearSegs(const BBox<double>& box, double tol, F merge)
{
    if (!IsBoxNear(box, tol))
        return false;
    bool changed = false;
    for (int ih = 0; ih < ih3D.Count(); ih++) {
        if (!IsLoopNear(ih, box, tol))
            continue;
        Cur& loop = ih3D.GetM(ih);
        for (int i = 0; i < loop.SegCount(); i++)
            if (merge(loop.m_seg.GetM(i)))
                changed = true;
    }
    return changed;
}

bool FSurf::MergePntsSeg(const BaseSegment<double>& seg, double tol)
{
    return MergeNearSegs(seg.Box(), tol, [&](BaseSegment<double>& own) {
        return MergeCoincidentSegPnts(*m_pnts, own, seg, tol) != 0;
    });
}

bool FSurf::MergePntsPol(const BBox<double>& box, const DynamicArray<int>& polpnt, double tol)
{
    return MergeNearSegs(box, tol, [&](BaseSegment<double>& own) {
        bool changed = false;
        for (int p = 0; p < polpnt.Count(); p++)
            for (int k = 0; k < own.Count(); k++)
                if (WeldSegPnt(*m_pnts, polpnt.Get(p), own, k, tol))
                    changed = true;
        return changed;
    });
}

bool FSurf::MergePntsGrid(const NurbsSurface<double>& grid, double tol)
{
    return MergeNearSegs(grid.Box(), tol, [&](BaseSegment<double>& own) {
        bool changed = false;
        for (int u = 0; u < grid.CountU(); u++)
            for (int v = 0; v < grid.CountV(); v++)
                for (int k = 0; k < own.Count(); k++)
                    if (WeldSegPnt(*m_pnts, grid.m_net.Get(u, v).Pnt(), own, k, tol))
                        changed = true;
        return changed;
    });
}

// Orientation and the outline's order

void FSurf::FlipNorm()
{
    for (int ih = 0; ih < ih3D.Count(); ih++)
        ih3D.GetM(ih).ReverseSegs();
}

void FSurf::RotateOutline()
{
    Container<BaseSegment<double>>& segs = ih3D.GetM(0).m_seg;
    RotateLastToFirstInCont(segs.m_array, segs.m_count);
}

bool FSurf::CalcNorm(Vec3<double>& out) const
{
    return ih3D.Get(0).CalcPlaneNorm(out);
}

bool FSurf::CalcCSys(CSys<double>& out) const
{
    return ih3D.Get(0).CalcCSysAt(out);
}

void FSurf::AlignSurf(const Vec3<double>& dir)
{
    ASRT(ih3D.Count());
    const int n = ih3D.Get(0).SegCount();
    for (int tries = 0; tries < n; tries++) {
        Vec3<double> norm;
        if (!CalcNorm(norm)) {
            RotateOutline();
            continue;
        }
        const double len = norm.Length() * dir.Length();
        if (len == 0)
            return;
        double c = norm.Dot(dir) / len;
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        if (std::acos(c) > 1.5707963267948966)
            FlipNorm();
        return;
    }
}

bool FSurf::FixDegeneratedNorm(bool& still_degenerate)
{
    ASRT(ih3D.Count());
    still_degenerate = false;
    Vec3<double> norm;
    if (CalcNorm(norm))
        return false;
    const int n = ih3D.Get(0).SegCount();
    if (n >= 2) {
        for (int tries = 0; tries < n - 1; tries++) {
            RotateOutline();
            if (CalcNorm(norm))
                return true;
        }
    }
    still_degenerate = true;
    return true;
}

// Edits of edges and loops

int FSurf::ReplaceEdg(const BaseSegment<double>& seg, int ih, int edgI)
{
    const int m_ih = ih;
    const int m_pntI = edgI;
    ASRT(m_ih>=0);
    ASRT(m_pntI>=0);
    Container<BaseSegment<double>>& segs = ih3D.GetM(m_ih).m_seg;
    const BaseSegment<double>& edg = segs.Get(m_pntI);
    const int a = seg.FirstPnt();
    const int b = seg.LastPnt();
    const bool fwd = edg.FirstPnt() == a && edg.LastPnt() == b;
    const bool rev = edg.FirstPnt() == b && edg.LastPnt() == a;
    if (!fwd && !rev)
        return -1;
    BaseSegment<double>* copy = seg.Clone();
    if (!fwd)
        copy->Reverse();
    ReplaceInCont(segs.m_array, segs.m_count, m_pntI, copy);
    return -1;
}

bool FSurf::CleanDegenerated(bool& collapsed)
{
    collapsed = false;
    bool removed = false;
    int left = 0;
    for (int ih = 0; ih < ih3D.Count(); ih++) {
        if (ih3D.GetM(ih).RemoveSingularSegs())
            removed = true;
        if (ih3D.Get(ih).SegCount() > 0)
            left++;
    }
    // The surface goes as a whole: its emptied loops stay where they were, so
    // that no loop slot is ever empty.
    if (left == 0 || ih3D.Get(0).SegCount() == 0) {
        collapsed = true;
        return removed;
    }
    for (int ih = ih3D.Count() - 1; ih > 0; ih--)
        if (ih3D.Get(ih).SegCount() == 0)
            DeleteItemInCont(ih3D.m_array, ih3D.m_count, ih);
    return removed;
}

// What the mesh's extrusion and freezing build on

void FSurf::AllocPolygon(FSurf& surf, const Pol& pol, const SurfTopo& surftop)
{
    ASRT(surftop.IsPntEdg());
    Container<DynamicArray<int>> lists;
    pol.ExtractLoops(lists, true, false);
    const Points<double>& store = *surf.m_pnts;
    for (int l = 0; l < lists.Count(); l++) {
        const DynamicArray<int>& list = lists.Get(l);
        Cur& loop = surf.AddHoleCur(lists.Count());
        if (list.Count() < 2)
            continue;
        for (int k = 0; k + 1 < list.Count(); k++) {
            const int a = list.Get(k);
            const int b = list.Get(k + 1);
            LineSegment<double> probe;
            probe.AllocLine(store, a, b);
            const TopoEdg edg = surftop.FindEdg(probe);
            if (!edg.Idx().Is()) {
                loop.AddLineSeg(a, b, list.Count());
                continue;
            }
            SObject<BaseSegment<double>> nseg;
            surftop.ExportEdgNSeg(edg, nseg);
            // The owner keeps its copy; the loop takes one of its own.
            loop.AddSeg(nseg.Obj().Clone(), list.Count());
        }
        loop.RefreshClosed();
    }
}

namespace {

// The points of a segment for its topology edge, in the segment's own
// direction: a straight one its two ends, another its control-point division
// points, the inner ones (and for a closed one all but the repeated last)
// new stored points.
void AddFreezePnts(DynamicArray<int>& out, Points<double>& points, const BaseSegment<double>& seg, int div)
{
    if (seg.Count() == 2) {
        out.AddItemToArray(seg.FirstPnt(), 2);
        out.AddItemToArray(seg.LastPnt(), 2);
        return;
    }
    thread_local CpDivTCache cache;
    const DynamicArray<double>& params = cache.Get(seg.Knot(), div, seg.IsClosedXXX(), false, nullptr);
    const int n = params.Count();
    for (int i = 0; i < n; i++) {
        int pntI;
        if (seg.IsClosedXXX())
            pntI = i == n - 1 ? out.Get(0) : points.AddPnt(seg.CalcPnt(params.Get(i)));
        else if (i == 0)
            pntI = seg.FirstPnt();
        else if (i == n - 1)
            pntI = seg.LastPnt();
        else
            pntI = points.AddPnt(seg.CalcPnt(params.Get(i)));
        out.AddItemToArray(pntI, n);
    }
}

void ReverseList(DynamicArray<int>& list)
{
    for (int i = 0, j = list.Count() - 1; i < j; i++, j--) {
        const int t = list.Get(i);
        list.GetM(i) = list.Get(j);
        list.GetM(j) = t;
    }
}

} // namespace

void FSurf::Freeze(Container<Pol>& pols, Points<double>& points, Container<DynamicArray<int>>& edgpnts,
                   const SurfTopo& surftop, int div)
{
    if (IhCount() == 0)
        return;
    if (div < 2)
        div = 2;
    if (edgpnts.Count() == 0)
        edgpnts.ReAllocNew(surftop.EdgCount());
    Vec3<double> norm;
    CalcNorm(norm);
    // The loops' segments read as ih3D[i][j], the way the assertion names them.
    struct LoopSegs {
        const Container<Cur>& loops;
        const Container<BaseSegment<double>>& operator[](int i) const { return loops.Get(i).Segs(); }
    } const ih3D{this->ih3D};
    // The loops' lists of the surfaces before serve again, emptied with their
    // room kept: a mesh freezes its flat surfaces one after another.
    thread_local Container<DynamicArray<int>> loops;
    loops.ReAllocNew(IhCount());
    for (int i = 0; i < IhCount(); i++) {
        DynamicArray<int>& looppnts = loops.GetM(i);
        looppnts.Reset();
        for (int j = 0; j < EdgCount(i); j++) {
            const BaseSegment<double>& seg = ih3D[i].Get(j);
            const TopoEdg edg = surftop.FindEdg(seg);
            if (!edg.Idx().Is())
                continue;
            DynamicArray<int>& list = edgpnts.GetM(edg.Idx());
            if (list.Count() == 0) {
                ASRT(ih3D[i][j].Count()>1);
                AddFreezePnts(list, points, seg, div);
                if (edg.Orient() == 1)
                    ReverseList(list);
            }
            const int n = list.Count();
            for (int k = 0; k < n; k++)
                looppnts.AddItemToArray(list.Get(edg.Orient() == 1 ? n - 1 - k : k), n);
            looppnts.Reset(looppnts.Count() - 1);
        }
    }
    Pol* pol = new Pol(points);
    // A polygon that would hold nothing is not appended.
    if (!pol->AllocPol(loops, 1e-10)) {
        delete pol;
        return;
    }
    pol->RotateStartToCorner(norm);
    pol->SetAttrs(Attr1, Attr2, Attr3, 0);
    // The mesh's one list: grown by its own length, not copied every few surfaces.
    pols.m_array = MoveItemToCont(pols.m_array, pols.m_count, pols.m_count_mem, pol, std::max(4, pols.Count()));
}

std::int64_t FSurf::FreezeNewPnts(std::vector<char>& frozen, const SurfTopo& surftop, int div) const
{
    if (IhCount() == 0)
        return 0;
    if (div < 2)
        div = 2;
    std::int64_t count = 0;
    for (int i = 0; i < IhCount(); i++)
        for (int j = 0; j < EdgCount(i); j++) {
            const BaseSegment<double>& seg = ih3D.Get(i).Segs().Get(j);
            const TopoEdg edg = surftop.FindEdg(seg);
            if (!edg.Idx().Is() || frozen[std::size_t(edg.Idx().Int())] != 0)
                continue;
            frozen[std::size_t(edg.Idx().Int())] = 1;
            if (seg.Count() == 2)
                continue;
            // As AddFreezePnts: the ends are the segment's own points, a
            // closed one's last sample its first.
            const bool closed = seg.IsClosedXXX();
            const std::int64_t n = seg.Knot().CpDivTCount(div, closed, false);
            count += std::max<std::int64_t>(0, closed ? n - 1 : n - 2);
        }
    return count;
}

// Edges

void FSurf::EvalEdgPnt(Vec3<double>& out, int ih, int edgI, double t) const
{
    ih3D.Get(ih).EvalSeg(out, edgI, t);
}

void FSurf::EvalEdgPntTan(BRay<double>& out, int ih, int edgI, double t) const
{
    out = ih3D.Get(ih).Segs().Get(edgI).CalcRay(t);
}

void FSurf::CalcEdgNorm(Vec3<double>& out, int, int, double) const
{
    CalcNorm(out);
}

bool FSurf::IsEdgSingular(int ih, int edgI) const
{
    ASRT(ih<IhCount() && edgI<EdgCount(ih));
    // The raw index: edges are also asked while their points are remapped.
    const BaseSegment<double>& seg = ih3D.Get(ih).Segs().Get(edgI);
    for (int k = 1; k < seg.Count(); k++)
        if (seg.P(k).m_pnt != seg.P(0).m_pnt)
            return false;
    return true;
}

bool FSurf::IsPolygonal() const
{
    for (int ih = 0; ih < ih3D.Count(); ih++) {
        const Container<BaseSegment<double>>& segs = ih3D.Get(ih).Segs();
        for (int i = 0; i < segs.Count(); i++)
            if (segs.Get(i).Count() != 2)
                return false;
    }
    return true;
}

bool FSurf::IsFlat(double) const
{
    ASRT(false);
    return false;
}

bool FSurf::IsNaN() const
{
    for (int ih = 0; ih < ih3D.Count(); ih++) {
        const Container<BaseSegment<double>>& segs = ih3D.Get(ih).Segs();
        for (int i = 0; i < segs.Count(); i++)
            if (segs.Get(i).IsNan())
                return true;
    }
    return false;
}

// Exports

void FSurf::ExportPnt(DynamicArray<int>& out, int ih) const
{
    const Cur& loop = ih3D.Get(ih);
    const Container<BaseSegment<double>>& m_seg = loop.Segs();
    if (out.CountMem() == 0) {
        ASRT(out.Count()==0);
        int n = 0;
        for (int segI = 0; segI < m_seg.Count(); segI++)
            n += m_seg.Get(segI).Count();
        out.ReAllocArrayMem(n);
    }
    for (int segI = 0; segI < m_seg.Count(); segI++) {
        ASRT(m_seg[segI].Count()>1);
        const BaseSegment<double>& seg = m_seg.Get(segI);
        for (int k = 0; k + 1 < seg.Count(); k++)
            out.AddItemToArray(seg.Pnt(k), seg.Count());
    }
    if (out.Count() > 0 && !loop.IsClosedLocked())
        out.AddItemToArray(m_seg.Get(m_seg.LastI()).LastPnt(), 1);
}

void FSurf::ExportPos(DynamicArray<Vec3<double>>& out) const
{
    for (int ih = 0; ih < ih3D.Count(); ih++)
        SegsToPnts(out, ih3D.Get(ih).Segs(), ih3D.Get(ih).IsClosedLocked());
}

void SegsToPnts(DynamicArray<Vec3<double>>& out, const Container<BaseSegment<double>>& chain, bool closed)
{
    int n = 0;
    for (int i = 0; i < chain.Count(); i++)
        n += chain.Get(i).PntCount();
    out.ReAllocArrayMem(out.Count() + n);
    if (chain.Count() == 1) {
        const BaseSegment<double>& seg = chain.Get(0);
        for (int k = 0; k < seg.Count(); k++)
            out.AddItemToArray(seg.CalcCP(k), n);
        return;
    }
    for (int i = 0; i < chain.Count(); i++) {
        const BaseSegment<double>& seg = chain.Get(i);
        const bool last = i == chain.LastI();
        const int m = last && !closed ? seg.Count() : seg.Count() - 1;
        for (int k = 0; k < m; k++)
            out.AddItemToArray(seg.CalcCP(k), n);
    }
}

// Bubbles

const BBubble<double>& FSurf::Bubble(e_PAxis axis) const
{
    const BBubble<double>& m_bubble = ih3D.Get(0).Bubble();
    ASRT(m_bubble.PAxis()==axis);
    return m_bubble;
}

const BBubble<double>& FSurf::CalcBubble(e_PAxis axis) const
{
    // The bubble is a cache of the outline: computing it leaves the surface
    // as it was. A perspective axis is recorded as the one perspective axis.
    const_cast<Cur&>(ih3D.Get(0)).CalcBubble(axis);
    return ih3D.Get(0).Bubble();
}

const BBubble<double>& FSurf::EdgBubble(int ih, int edgI, e_PAxis axis) const
{
    return ih3D.Get(ih).Segs().Get(edgI).Bubble(axis);
}
