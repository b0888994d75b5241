// The NURBS surface's merging of control points, edge fitting, extrusion,
// freezing into polygons and the patch from four boundary segments.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/CpDivTCache.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/NSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/SEdg.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/SurfBuild.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/SurfTopo.h"
#include "_KTL_/Data_Structures/DataTypes/IdxItem.h"
#include "_KTL_/Geometry/Nurbs/Legacy/OffsetShortcuts.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/Modules/KnotInsert.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"

// Merging

bool MergeNetPnt(const Points<double>& points, PntPw<double>& B, int a, double tol)
{
    const int b = B.m_pnt;
    if (b == a)
        return false;
    const DynamicArray<Pnt<double>>& store = points.PntsArray();
    const Vec3<double>& p = store.Get(a).m_pos;
    const Vec3<double>& q = store.Get(b).m_pos;
    if (!(std::fabs(p.x - q.x) < tol && std::fabs(p.y - q.y) < tol && std::fabs(p.z - q.z) < tol))
        return false;
    const double w = B.m_posw.w;
    B.m_remap = -1;
    B.m_pnt = a;
    B.m_duv = Interval1D();
    B.m_posw = Vec4<double>(p.x * w, p.y * w, p.z * w, w);
    return true;
}

namespace {

// Every net point, row by row.
std::vector<PntPw<double>*> NetItems(NurbsSurface<double>& patch)
{
    std::vector<PntPw<double>*> items;
    items.reserve(std::size_t(patch.CountU()) * std::size_t(patch.CountV()));
    for (int u = 0; u < patch.CountU(); u++)
        for (int v = 0; v < patch.CountV(); v++)
            items.push_back(&patch.m_net.GetM(u, v));
    return items;
}

// Merges every net point onto stored point a; the number merged.
int MergeNetOnto(const Points<double>& points, NurbsSurface<double>& patch, int a, double tol)
{
    int n = 0;
    for (int u = 0; u < patch.CountU(); u++)
        for (int v = 0; v < patch.CountV(); v++)
            n += MergeNetPnt(points, patch.m_net.GetM(u, v), a, tol) ? 1 : 0;
    return n;
}

// Cells 4 tol wide in a table of open addressing, each holding the list of
// the net points whose stored position lies in it. A position's neighbours
// strictly within tol (each coordinate) lie in the cells of the range
// widened by 1.25 tol: the extra quarter covers the rounding of the range's
// ends while cell numbers stay below 1e12 (a step of the position then
// errs by far less than tol / 4).
class NetCells {
public:
    NetCells(int items, double tol) : m_size(Slots(items)), m_tol(tol), m_step(4 * tol)
    {
        m_slots.resize(std::size_t(m_size));
        m_next.assign(std::size_t(items), -1);
        m_slotOf.assign(std::size_t(items), -1);
    }

    // False when p has no cell (not finite, or too far out for the steps),
    // or the tolerance gives no finite step.
    bool Cell(std::int64_t c[3], const Vec3<double>& p) const
    {
        if (!std::isfinite(m_step))
            return false;
        for (int d = 0; d < 3; d++) {
            const double x = std::floor(p[d] / m_step);
            if (!(std::fabs(x) < 1e12))
                return false;
            c[d] = std::int64_t(x);
        }
        return true;
    }
    void Add(int item, const std::int64_t c[3])
    {
        const int s = Slot(c, true);
        m_next[std::size_t(item)] = m_slots[std::size_t(s)].head;
        m_slots[std::size_t(s)].head = item;
        m_slotOf[std::size_t(item)] = s;
    }
    // Moves item into the cell of other.
    void MoveTo(int item, int other)
    {
        const int from = m_slotOf[std::size_t(item)];
        int* link = &m_slots[std::size_t(from)].head;
        while (*link != item)
            link = &m_next[std::size_t(*link)];
        *link = m_next[std::size_t(item)];
        const int to = m_slotOf[std::size_t(other)];
        m_next[std::size_t(item)] = m_slots[std::size_t(to)].head;
        m_slots[std::size_t(to)].head = item;
        m_slotOf[std::size_t(item)] = to;
    }
    // Calls f for every item of the cells around p.
    template <class F>
    void ForNear(const Vec3<double>& p, F f) const
    {
        std::int64_t lo[3], hi[3];
        for (int d = 0; d < 3; d++) {
            lo[d] = std::int64_t(std::floor((p[d] - 1.25 * m_tol) / m_step));
            hi[d] = std::int64_t(std::floor((p[d] + 1.25 * m_tol) / m_step));
        }
        std::int64_t c[3];
        for (c[0] = lo[0]; c[0] <= hi[0]; c[0]++)
            for (c[1] = lo[1]; c[1] <= hi[1]; c[1]++)
                for (c[2] = lo[2]; c[2] <= hi[2]; c[2]++) {
                    const int s = Slot(c, false);
                    if (s < 0)
                        continue;
                    for (int i = m_slots[std::size_t(s)].head; i >= 0; i = m_next[std::size_t(i)])
                        f(i);
                }
    }

private:
    struct Entry {
        std::int64_t c[3];
        int head = -1;
        bool used = false;
    };

    static int Slots(int items)
    {
        int n = 16;
        while (n < 2 * items)
            n *= 2;
        return n;
    }
    // The slot of cell c, made when add; -1 for a cell without one.
    int Slot(const std::int64_t c[3], bool add) const
    {
        std::uint64_t h = std::uint64_t(c[0]) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(c[1]) * 0xC2B2AE3D27D4EB4Full ^
                          std::uint64_t(c[2]) * 0x165667B19E3779F9ull;
        h ^= h >> 29;
        for (int s = int(h & std::uint64_t(m_size - 1));; s = (s + 1) & (m_size - 1)) {
            Entry& e = const_cast<Entry&>(m_slots[std::size_t(s)]);
            if (!e.used) {
                if (!add)
                    return -1;
                e.used = true;
                e.c[0] = c[0], e.c[1] = c[1], e.c[2] = c[2];
                return s;
            }
            if (e.c[0] == c[0] && e.c[1] == c[1] && e.c[2] == c[2])
                return s;
        }
    }

    int m_size;
    double m_tol;
    double m_step;
    std::vector<Entry> m_slots;
    std::vector<int> m_next;
    std::vector<int> m_slotOf;
};

} // namespace

bool NSurf::MergePnts(double tol)
{
    NurbsSurface<double>& patch = PatchM();
    const Points<double>& points = patch.Pnts();
    const DynamicArray<Pnt<double>>& store = points.PntsArray();
    std::vector<PntPw<double>*> items = NetItems(patch);
    const int n = int(items.size());
    for (PntPw<double>* q : items)
        ASRT(q->m_pnt>=0 && q->m_pnt<store.Count());
    // Nothing lies strictly within a tolerance of 0 or less.
    if (!(tol > 0))
        return false;

    int merged = 0;
    NetCells cells(n, tol);
    bool all = true;
    for (int b = 0; b < n && all; b++) {
        std::int64_t c[3];
        all = cells.Cell(c, store.Get(items[std::size_t(b)]->m_pnt).m_pos);
        if (all)
            cells.Add(b, c);
    }
    if (!all) {
        // A position without a cell: the pairs are walked one by one.
        for (int a = 0; a < n; a++)
            for (int b = 0; b < n; b++)
                merged += MergeNetPnt(points, *items[std::size_t(b)], items[std::size_t(a)]->m_pnt, tol) ? 1 : 0;
        return merged > 0;
    }

    // Within one A the comparisons do not depend on each other's merges (each
    // reads A's point and B's own), so A's hits are moved after its search.
    std::vector<int> hits;
    for (int a = 0; a < n; a++) {
        const int ia = items[std::size_t(a)]->m_pnt;
        hits.clear();
        cells.ForNear(store.Get(ia).m_pos, [&](int b) {
            if (MergeNetPnt(points, *items[std::size_t(b)], ia, tol))
                hits.push_back(b);
        });
        for (int b : hits)
            cells.MoveTo(b, a);
        merged += int(hits.size());
    }
    return merged > 0;
}

bool NSurf::IsBoxNear(const BBox<double>& box, double tol) const
{
    const BBox<double>& own = Box();
    ASRT(own.m_active);
    return own.IsBoxOverlap(box, tol);
}

bool NSurf::MergePntsSurf(const Surf& other, double tol)
{
    if (!IsBoxNear(other.Box(), tol))
        return false;
    if (other.IsNSurf())
        return MergePntsGrid(static_cast<const NSurf&>(other).Patch(), tol);
    bool merged = false;
    for (int ih = 0; ih < other.IhCount(); ih++) {
        const Container<BaseSegment<double>>& segs = other.Edgs(ih);
        for (int i = 0; i < segs.Count(); i++)
            merged = MergePntsSeg(segs.Get(i), tol) || merged;
    }
    return merged;
}

bool NSurf::MergePntsPol(const BBox<double>& box, const DynamicArray<int>& polpnt, double tol)
{
    if (!IsBoxNear(box, tol))
        return false;
    int merged = 0;
    for (int k = 0; k < polpnt.Count(); k++)
        merged += MergeNetOnto(Pnts(), PatchM(), polpnt.Get(k), tol);
    return merged > 0;
}

bool NSurf::MergePntsSeg(const BaseSegment<double>& seg, double tol)
{
    if (!IsBoxNear(seg.Box(), tol) || seg.Count() == 0)
        return false;
    int merged = 0;
    for (int k = 0; k < seg.Count(); k++)
        merged += MergeNetOnto(Pnts(), PatchM(), seg.Pnt(k), tol);
    return merged > 0;
}

bool NSurf::MergePntsGrid(const NurbsSurface<double>& grid, double tol)
{
    if (!IsBoxNear(grid.Box(), tol))
        return false;
    int merged = 0;
    for (int u = 0; u < grid.CountU(); u++)
        for (int v = 0; v < grid.CountV(); v++)
            merged += MergeNetOnto(Pnts(), PatchM(), grid.m_net.Get(u, v).Pnt(), tol);
    return merged > 0;
}

// Edge fitting

int NSurf::ReplaceEdg(const BaseSegment<double>& seg, int, int edgI)
{
    const int m_pntI = edgI;
    ASRT(m_pntI>=0);
    if (edgI > 3)
        return -1;
    static constexpr int oppos[4] = {2, 3, 0, 1};
    NurbsSurface<double>& patch = PatchM();
    const bool along_u = edgI % 2 == 0;
    std::unique_ptr<NurbsSegment<double>> copy(seg.ToNurbsSegment());
    const int first = copy->Pnt(0);
    const int last = copy->Pnt(copy->PntCount() - 1);
    const int at = edgI == 0 || edgI == 3 ? 0 : (along_u ? patch.CountV() - 1 : patch.CountU() - 1);
    const int L = along_u ? patch.CountU() - 1 - (patch.IsClosedU() ? patch.KnotU().Degree() : 0)
                          : patch.CountV() - 1 - (patch.IsClosedV() ? patch.KnotV().Degree() : 0);
    const int a = along_u ? patch.NetPntI(0, at) : patch.NetPntI(at, 0);
    const int b = along_u ? patch.NetPntI(L, at) : patch.NetPntI(at, L);
    if (first == b && last == a && !(first == a && last == b))
        copy->Reverse();
    else if (!(first == a && last == b))
        return -1;

    // The direction takes the copy's parameter range, degree and knots.
    const BKnot<double>& cK = copy->Knot();
    const int d = cK.Degree();
    BKnot<double>& K = along_u ? patch.KnotUM() : patch.KnotVM();
    K.ScaleParamRange(copy->IsClosedXXX(), cK.Get(d), cK.Get(cK.Count() - d - 1));
    if (K.Degree() < d) {
        if (along_u)
            patch.DegreeElevateU(d);
        else
            patch.DegreeElevateV(d);
    }
    BKnot<double>& R = along_u ? patch.KnotUM() : patch.KnotVM();
    R.RoundNumErr(cK, 1e-10);
    KnotInsert<double> add;
    add.AddKnotLegacy(R, cK);
    if (add.Count() > 0) {
        std::unique_ptr<GridSurface<double>> refined(
            patch.CloneInsertKnot(along_u ? &add : nullptr, along_u ? nullptr : &add));
        const NurbsSurface<double>& r = static_cast<const NurbsSurface<double>&>(*refined);
        patch.m_net.Set(r.m_net);
        R.Reset();
        R.AddArrayToArray((along_u ? r.KnotU() : r.KnotV()).m_array, (along_u ? r.KnotU() : r.KnotV()).Count(),
                          (along_u ? r.KnotU() : r.KnotV()).Count());
        R.m_p = (along_u ? r.KnotU() : r.KnotV()).Degree();
    }
    if (copy->Count() != (along_u ? patch.CountU() : patch.CountV()))
        return -1;
    for (int k = 0; k < copy->Count(); k++)
        (along_u ? patch.m_net.GetM(k, at) : patch.m_net.GetM(at, k)) = copy->m_pw.Get(k);
    patch.RefreshNewPnt(patch.PntsM());
    if (patch.m_edgseg.Count() > 0) {
        patch.m_edgseg.DeleteItems();
        patch.AllocEdg();
    }
    return oppos[edgI];
}

// Extrusion

namespace {

// The rays the offset shell reads, one per stored point of the patch's store:
// from the patch's point at the iso parameters of the control point naming
// it, along the point's direction.
void ShellRays(DynamicArray<BRay<double>>& rays, const NurbsSurface<double>& patch,
               const DynamicArray<Vec3<double>>& dirs)
{
    const int n = patch.Pnts().Count();
    rays.ReAllocArray(n);
    for (int i = 0; i < n; i++)
        new (&rays.GetM(i)) BRay<double>();
    // The iso items the shell walks.
    IdxItemArray<double> isoU, isoV;
    patch.KnotU().CalcIsoItems(isoU, !patch.KnotU().IsClampedStart());
    patch.KnotV().CalcIsoItems(isoV, !patch.KnotV().IsClampedStart());
    for (int a = 0; a < isoU.Count(); a++)
        for (int b = 0; b < isoV.Count(); b++) {
            const int pntI = patch.NetPntI(isoU.Get(a).m_index.Int(), isoV.Get(b).m_index.Int());
            BRay<double>& r = rays.GetM(pntI);
            patch.CalcPnt(r.m_pnt, isoU.Get(a).m_t, isoV.Get(b).m_t);
            r.m_norm = dirs.Get(pntI);
        }
}

} // namespace

bool NSurf::Extrude(Container<Surf>& surfs, Remap<double>& remap, Container<Container<BaseSegment<double>>>& top,
                    SurfTopo& surftop, const DynamicArray<std::uint8_t>& selected, double dist,
                    const DynamicArray<Vec3<double>>& dirs, int countplus)
{
    ASRT(countplus>0);
    Points<double>& points = remap.NewPnts();
    NSurf* U = new NSurf(points);
    U->CopyAttrs(*this);
    AppendSurf(surfs, U, countplus);
    NurbsSurface<double>& shell = U->PatchM();
    {
        DynamicArray<BRay<double>> rays;
        ShellRays(rays, Patch(), dirs);
        NurbsSurface<double>::AllocOffsetShell(shell, rays, Patch(), dist);
    }

    // A neighbour extruded first has decided the top edge they share.
    TopoEdg edg[4];
    for (int i = 0; i < 4; i++) {
        if (!IsEdgOuterNotSing(0, i))
            continue;
        const TopoEdg top_edg = surftop.FindEdg(EdgSeg(i));
        ASRT(top_edg.Idx().Is());
        edg[i] = top_edg;
        if (const BaseSegment<double>* shared = TopEdg(top, top_edg.Idx().Int())) {
            std::unique_ptr<BaseSegment<double>> t(CloneReversed(*shared, top_edg.Orient() == 1));
            shell.MergeEdg(i, *t);
        }
    }
    shell.RefreshNewPnt(points);
    shell.RefreshBox();
    U->RefreshEdgs();
    for (int i = 0; i < 4; i++) {
        const int x = edg[i].Idx().Is() ? edg[i].Idx().Int() : -1;
        if (x < 0 || TopEdg(top, x) || (edg[i].Orient() != 0 && edg[i].Orient() != 1))
            continue;
        SetTopEdg(top, x, surftop.EdgCount(), CloneReversed(U->EdgSeg(i), edg[i].Orient() == 1));
    }

    // Sides stand where the selection ends.
    bool answer = true;
    for (int i = 0; i < 4; i++) {
        if (!edg[i].Idx().Is())
            continue;
        DynamicArray<SIEO> shared;
        SEdg::FindSharedEdges(surftop, shared, EdgSeg(i));
        int sum = 0;
        for (int e = 0; e < shared.Count(); e++)
            sum += selected.Get(shared.Get(e).m_surfI);
        if (sum != 1)
            continue;
        std::unique_ptr<BaseSegment<double>> bottom(BaseSegment<double>::CloneOrient(EdgSeg(i), e_Order(0)));
        bottom->Remap(remap);
        std::unique_ptr<BaseSegment<double>> side_top(U->EdgSeg(i).Clone());
        AddRuledSide(surfs, points, *bottom, *side_top);
        if (answer)
            answer = shared.Count() < 2;
    }
    return answer;
}

// Freezing

namespace {

// Edge k of the sample grid runs along a closed direction: its list of points
// then repeats its first index at the end, as a flat surface's closed loop
// segment gives it.
bool IsGridEdgClosed(const NurbsSurface<double>& patch, int k)
{
    return k % 2 ? patch.IsClosedV() : patch.IsClosedU();
}

// The sample grid's point numbers, nu by nv, all -1 at first, in a block
// that the thread keeps for the surfaces that follow (one grid at a time);
// edge k runs as DynamicGrid's EdgPnt runs it.
class FreezeGrid {
public:
    FreezeGrid(int nu, int nv) : m_nu(nu), m_nv(nv)
    {
        thread_local std::vector<int> cells;
        cells.assign(std::size_t(nu) * std::size_t(nv), -1);
        m_cells = cells.data();
    }
    int& At(int i, int j)
    {
        ASRT(i>=0 && i<m_nu && j>=0 && j<m_nv);
        return m_cells[std::size_t(i) * std::size_t(m_nv) + std::size_t(j)];
    }
    // Edge k's cells, a run through the block with a fixed step, so that a
    // whole edge is read or written in one loop.
    struct Run {
        int* m_first;
        std::ptrdiff_t m_step;
        int& operator[](int i) const { return m_first[std::ptrdiff_t(i) * m_step]; }
    };
    Run Edg(int k)
    {
        const std::ptrdiff_t nv = m_nv;
        switch (k) {
        case 0: return {&At(0, 0), nv};
        case 1: return {&At(m_nu - 1, 0), 1};
        case 2: return {&At(m_nu - 1, m_nv - 1), -nv};
        case 3: return {&At(0, m_nv - 1), -1};
        default: ASRT(false); __builtin_unreachable();
        }
    }

private:
    int m_nu;
    int m_nv;
    int* m_cells;
};

} // namespace

void NSurf::Freeze(Container<Pol>& pols, Points<double>& points, Container<DynamicArray<int>>& edgpnts,
                   const SurfTopo& surftop, int div)
{
    if (edgpnts.Count() == 0)
        edgpnts.ReAllocNew(surftop.EdgCount());
    // As the flat surfaces do, so that a shared curved edge gets one subdivision.
    if (div < 2)
        div = 2;
    const NurbsSurface<double>& patch = Patch();
    const bool closedU = patch.IsClosedU();
    const bool closedV = patch.IsClosedV();
    thread_local CpDivTCache cache;
    const DynamicArray<double>& tu = cache.Get(patch.KnotU(), patch.CountU() < 3 ? 1 : div, closedU, closedU, nullptr);
    const DynamicArray<double>& tv = cache.Get(patch.KnotV(), patch.CountV() < 3 ? 1 : div, closedV, closedV, &tu);
    const int nu = tu.Count();
    const int nv = tv.Count();
    FreezeGrid G(nu, nv);
    // A neighbour that froze a shared edge first has decided its points.
    TopoEdg edg[4];
    for (int k = 0; k < 4; k++) {
        if (!IsEdgOuterNotSing(0, k))
            continue;
        edg[k] = surftop.FindEdg(EdgSeg(k));
        if (!edg[k].Idx().Is())
            continue;
        const DynamicArray<int>& list = edgpnts.Get(edg[k].Idx());
        if (list.Count() == 0)
            continue;
        const int n = k % 2 ? nv : nu;
        const int extra = IsGridEdgClosed(patch, k) ? 1 : 0;
        ASRT(list.Count() == n + extra);
        const FreezeGrid::Run run = G.Edg(k);
        const int* src = list.m_array;
        if (edg[k].Orient() == 1)
            for (int i = 0; i < n; i++)
                run[i] = src[n + extra - 1 - i];
        else
            for (int i = 0; i < n; i++)
                run[i] = src[i];
    }
    if (!closedU && !closedV && &patch.Pnts() == &points) {
        const int CU = patch.CountU() - 1, CV = patch.CountV() - 1;
        const int corner[4][4] = {{0, 0, 0, 0}, {0, nv - 1, 0, CV}, {nu - 1, 0, CU, 0}, {nu - 1, nv - 1, CU, CV}};
        for (const auto& c : corner)
            if (G.At(c[0], c[1]) == -1)
                G.At(c[0], c[1]) = patch.NetPntI(c[2], c[3]);
    }
    for (int k = 0; k < 4; k++)
        if (GridFunction::IsPGridEdgSingularFnc(patch, k)) {
            const int n = k % 2 ? nv : nu;
            const FreezeGrid::Run run = G.Edg(k);
            const int first = run[0];
            for (int i = 1; i < n; i++)
                run[i] = first;
        }
    // Only the samples no edge has decided are evaluated (the grid gives each
    // as CalcPnt would); the buffers of the surfaces before serve again,
    // every sample read being written first.
    const std::size_t cells = std::size_t(nu) * std::size_t(nv);
    thread_local std::vector<Vec3<double>> pos;
    thread_local std::unique_ptr<bool[]> want;
    thread_local std::size_t want_size = 0;
    if (pos.size() < cells)
        pos.resize(cells);
    if (want_size < cells) {
        want.reset(new bool[cells]);
        want_size = cells;
    }
    bool any = false;
    for (int j = 0; j < nv; j++)
        for (int i = 0; i < nu; i++) {
            const bool open = G.At(i, j) == -1;
            want[std::size_t(j) * std::size_t(nu) + std::size_t(i)] = open;
            any = any || open;
        }
    if (any)
        patch.CalcPntGrid(pos.data(), tu.m_array, nu, tv.m_array, nv, want.get());
    for (int j = 0; j < nv; j++)
        for (int i = 0; i < nu; i++)
            if (G.At(i, j) == -1)
                G.At(i, j) = points.AddPnt(pos[std::size_t(j) * std::size_t(nu) + std::size_t(i)]);

    // The first surface to reach an edge leaves its points for the neighbours,
    // in the topology edge's direction.
    for (int k = 0; k < 4; k++) {
        if (!edg[k].Idx().Is())
            continue;
        DynamicArray<int>& list = edgpnts.GetM(edg[k].Idx());
        if (list.Count() != 0)
            continue;
        const int n = k % 2 ? nv : nu;
        const int extra = IsGridEdgClosed(patch, k) ? 1 : 0;
        const bool rev = edg[k].Orient() == 1;
        const FreezeGrid::Run run = G.Edg(k);
        list.ReAllocArray(n + extra);
        int* dst = list.m_array;
        for (int i = 0; i < n + extra; i++) {
            const int at = rev ? n + extra - 1 - i : i;
            dst[i] = run[at < n ? at : at - n];
        }
    }

    // Every surface of the mesh appends to one list: it grows by at least its
    // own length, so a freeze of many surfaces does not copy it per surface.
    const int grow = std::max(nu * nv, pols.Count());
    const int rows = closedU ? nu : nu - 1;
    const int cols = closedV ? nv : nv - 1;
    for (int m = 0; m < rows; m++)
        for (int t = 0; t < cols; t++) {
            const int m1 = (m + 1) % nu;
            const int t1 = (t + 1) % nv;
            const int corners[4] = {G.At(m, t), G.At(m1, t), G.At(m1, t1), G.At(m, t1)};
            int kept[4];
            int n = 0;
            for (int c : corners)
                if (n == 0 || c != kept[n - 1])
                    kept[n++] = c;
            if (n > 1 && kept[n - 1] == kept[0])
                n--;
            // A cell collapsed to one point has no polygon.
            if (n < 2)
                continue;
            Pol* pol = new Pol(points);
            pol->AllocPol(kept, n);
            pol->SetAttrs(Attr1, Attr2, Attr3, 0);
            pols.m_array = MoveItemToCont(pols.m_array, pols.m_count, pols.m_count_mem, pol, grow);
        }
}

std::int64_t NSurf::FreezeNewPnts(const Points<double>& points, std::vector<char>& frozen, const SurfTopo& surftop,
                                  int div) const
{
    if (div < 2)
        div = 2;
    const NurbsSurface<double>& patch = Patch();
    const bool closedU = patch.IsClosedU();
    const bool closedV = patch.IsClosedV();
    const std::int64_t nu = patch.KnotU().CpDivTCount(patch.CountU() < 3 ? 1 : div, closedU, closedU);
    const std::int64_t nv = patch.KnotV().CpDivTCount(patch.CountV() < 3 ? 1 : div, closedV, closedV);
    TopoEdg edg[4];
    for (int k = 0; k < 4; k++)
        if (IsEdgOuterNotSing(0, k))
            edg[k] = surftop.FindEdg(EdgSeg(k));
    auto leave = [&] {
        for (const TopoEdg& e : edg)
            if (e.Idx().Is())
                frozen[std::size_t(e.Idx().Int())] = 1;
    };
    if (nu <= 0 || nv <= 0) {
        leave();
        return 0;
    }
    // Beyond this the grid's points are more than any build takes, whoever
    // decided its edges: its inside alone, or its long edges a neighbour made.
    if (nu * nv > (std::int64_t{1} << 22)) {
        leave();
        return nu * nv;
    }
    // The grid's cells, numbered as FreezeGrid numbers them, that some point
    // already stands for.
    std::vector<std::int64_t> known;
    auto cell = [&](int k, std::int64_t i) {
        switch (k) {
        case 0: return i * nv;
        case 1: return (nu - 1) * nv + i;
        case 2: return (nu - 1 - i) * nv + (nv - 1);
        default: return nv - 1 - i;
        }
    };
    auto run = [&](int k) {
        const std::int64_t n = k % 2 ? nv : nu;
        for (std::int64_t i = 0; i < n; i++)
            known.push_back(cell(k, i));
    };
    auto sorted = [&] {
        std::sort(known.begin(), known.end());
        known.erase(std::unique(known.begin(), known.end()), known.end());
    };
    for (int k = 0; k < 4; k++)
        if (edg[k].Idx().Is() && frozen[std::size_t(edg[k].Idx().Int())] != 0)
            run(k);
    if (!closedU && !closedV && &patch.Pnts() == &points)
        for (int k = 0; k < 4; k++)
            known.push_back(cell(k, 0));
    sorted();
    // A singular edge is its first sample's point: one decided decides it,
    // in the order Freeze walks them.
    for (int k = 0; k < 4; k++)
        if (GridFunction::IsPGridEdgSingularFnc(patch, k) &&
            std::binary_search(known.begin(), known.end(), cell(k, 0))) {
            run(k);
            sorted();
        }
    leave();
    return nu * nv - std::int64_t(known.size());
}

// Patch from four segments

namespace {

// Whether a straight NURBS segment holds what its conversion would: open and
// a unit line (weights 1, so its positions are its control points exactly,
// and the knots 0 0 1 1).
bool IsOpenUnitLine(const NurbsSegment<double>& seg)
{
    return !seg.m_closed && IsUnitLine(seg);
}

} // namespace

bool NSurf::AllocFrom4Segs(NurbsSurface<double>& patch, const BaseSegment<double>& U0, const BaseSegment<double>& U1,
                           const BaseSegment<double>& V0, const BaseSegment<double>& V1)
{
    // A NURBS boundary of more than two points serves as it is, since its
    // conversion would be an exact copy, and so does a straight one already
    // in the form its conversion gives; the patch only reads it, and the
    // containers give it back before they delete what they own.
    Container<NurbsSegment<double>> segU, segV;
    const BaseSegment<double>* const segs[4] = {&U0, &U1, &V0, &V1};
    bool borrowed[4];
    for (int k = 0; k < 4; k++) {
        const BaseSegment<double>& s = *segs[k];
        borrowed[k] = s.IsNSEG() && (s.Count() != 2 || IsOpenUnitLine(static_cast<const NurbsSegment<double>&>(s)));
        NurbsSegment<double>* seg = borrowed[k]
                                        ? const_cast<NurbsSegment<double>*>(static_cast<const NurbsSegment<double>*>(&s))
                                        : s.ToNurbsSegment();
        Container<NurbsSegment<double>>& to = k < 2 ? segU : segV;
        to.m_array = MoveItemToCont(to.m_array, to.m_count, to.m_count_mem, seg, 2);
    }
    DynamicGrid<Vec3<double>> corners;
    corners.Alloc(2, 2);
    corners.GetM(0, 0) = U0.StartCP();
    corners.GetM(1, 0) = U0.EndCP();
    corners.GetM(0, 1) = U1.StartCP();
    corners.GetM(1, 1) = U1.EndCP();
    // The boundaries keep their stored points, so the patch shares them.
    const bool made = patch.AllocPatch(segU, segV, corners, true, 1e-10);
    for (int k = 0; k < 4; k++)
        if (borrowed[k])
            (k < 2 ? segU : segV).m_array[k % 2] = nullptr;
    return made;
}
