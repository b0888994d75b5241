// Side faces, profile slabs and the extrusion of flat surfaces.
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/SurfBuild.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/NSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/SEdg.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/SurfTopo.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

namespace {

// Sides come by the thousand (every tube of a railing, every wall of an
// extrusion): the list doubles rather than grow, and copy itself, per side.
int SideStep(const Container<Surf>& surfs) { return std::max(4, surfs.Count()); }

} // namespace

int Surf::AddRuledSide(Container<Surf>& surfs, Points<double>& points, const BaseSegment<double>& bottom,
                       const BaseSegment<double>& top)
{
    if (bottom.IsLine() && top.IsLine()) {
        // The corners' list of the sides before serves again.
        thread_local DynamicArray<int> indices;
        indices.Reset();
        indices.AddItemToArray(bottom.FirstPnt(), 4);
        indices.AddItemToArray(top.FirstPnt(), 4);
        indices.AddItemToArray(top.LastPnt(), 4);
        indices.AddItemToArray(bottom.LastPnt(), 4);
        FSurf* side = new FSurf(points);
        FSurf::AllocEdgCurve(*side, indices);
        return AppendSurf(surfs, side, SideStep(surfs));
    }
    if (bottom.IsLine() || top.IsLine())
        return -1;
    NSurf* side = new NSurf(points);
    side->PatchM().Alloc2SegU(bottom, top);
    side->RefreshEdgs();
    return AppendSurf(surfs, side, SideStep(surfs));
}

int Surf::AddSweptSide(Container<Surf>& surfs, Points<double>& points, const BaseSegment<double>& bottom,
                       const BaseSegment<double>& top)
{
    // A flat side faces (top - bottom) x (along the edge), a ruled patch the
    // other way round: the patch is laid from top to bottom.
    if (bottom.IsLine() && top.IsLine())
        return AddRuledSide(surfs, points, bottom, top);
    return AddRuledSide(surfs, points, top, bottom);
}

namespace {

// Room for more items, at least doubling a short block: a rebuild sweeps
// hundreds of small tubes into one mesh, and growing the store by each
// tube's share would copy it again every time.
template <class T>
void ReserveDoubling(DynamicArray<T>& array, int more)
{
    if (array.Count() + more > array.CountMem())
        array.ReAllocArrayMem(std::max(array.Count() + more, 2 * array.CountMem()));
}

bool SameStation(const CSys<double>& a, const CSys<double>& b)
{
    return a.m_o == b.m_o && a.m_i == b.m_i && a.m_j == b.m_j && a.m_k == b.m_k;
}

bool IsFramed(const CSys<double>& s)
{
    const double parts[] = {s.m_i.x, s.m_i.y, s.m_i.z, s.m_j.x, s.m_j.y, s.m_j.z,
                            s.m_k.x, s.m_k.y, s.m_k.z, s.m_o.x, s.m_o.y, s.m_o.z};
    for (double v : parts)
        if (!std::isfinite(v))
            return false;
    return s.m_i.Length() > 0 && s.m_j.Length() > 0;
}

// row becomes the profile's clones, each with free points and placed by
// the frame. A segment row holds already is copied over when it is of the
// clone's kind (a line, a NURBS curve), which leaves it as the clone would be.
void PlaceProfile(Container<BaseSegment<double>>& row, const Container<BaseSegment<double>>& profile,
                  const CSys<double>& placed)
{
    while (row.Count() > profile.Count())
        row.DeleteLast();
    for (int k = 0; k < profile.Count(); k++) {
        const BaseSegment<double>& src = profile.Get(k);
        BaseSegment<double>* seg = k < row.Count() ? &row.GetM(k) : nullptr;
        if (seg != nullptr && src.IsNSEG() && seg->IsNSEG()) {
            auto& curve = static_cast<NurbsSegment<double>&>(*seg);
            curve.m_pw.DeleteLast(curve.m_pw.Count());
            curve.Copy(src, false);
        } else if (seg != nullptr && src.IsLSEG() && seg->IsLSEG()) {
            seg->Copy(src, false);
        } else {
            seg = src.Clone();
            if (k < row.Count()) {
                delete row.m_array[k];
                row.m_array[k] = seg;
            } else {
                row.m_array = MoveItemToCont(row.m_array, row.m_count, row.m_count_mem, seg, profile.Count());
            }
        }
        // Placing frees the points too.
        BaseSegment<double>::ApplyCSys(*seg, placed);
    }
}

} // namespace

void Surf::RuledSurfs(Container<Surf>& surfs, Points<double>& points,
                      const Container<DynamicArray<CSys<double>>>& stations, DynamicArray<int>& made, bool closed,
                      const Container<BaseSegment<double>>& profile, double scale, int countplus)
{
    if (!(std::fabs(scale) > 1e-10) || profile.Count() == 0)
        return;
    // A rebuild sweeps its tubes one after another: the frame and row lists
    // keep their room for the next tube.
    thread_local std::vector<const CSys<double>*> frames;
    frames.clear();
    for (int j = 0; j < stations.Count(); j++)
        for (int i = 0; i < stations.Get(j).Count(); i++) {
            const CSys<double>& s = stations.Get(j).Get(i);
            if (!IsFramed(s))
                return;
            if (frames.empty() || !SameStation(*frames.back(), s))
                frames.push_back(&s);
        }
    if (frames.size() < 2)
        return;
    const bool wrap = closed && frames.size() > 2 && SameStation(*frames.front(), *frames.back());
    if (wrap)
        frames.pop_back();
    int row_pnts = 0;
    for (int k = 0; k < profile.Count(); k++)
        row_pnts += profile.Get(k).Count();
    ReserveDoubling(points.PntsArrayM(), int(frames.size()) * row_pnts);
    // A rebuild sweeps hundreds of short tubes: the first rows stay with the
    // thread, their segments copied over for the next tube, not made anew.
    constexpr std::size_t kKeptRows = 8;
    thread_local std::vector<std::unique_ptr<Container<BaseSegment<double>>>> kept;
    std::vector<std::unique_ptr<Container<BaseSegment<double>>>> own;
    thread_local std::vector<Container<BaseSegment<double>>*> rows;
    rows.clear();
    for (const CSys<double>* f : frames) {
        const std::size_t r = rows.size();
        std::vector<std::unique_ptr<Container<BaseSegment<double>>>>& store = r < kKeptRows ? kept : own;
        const std::size_t slot = r < kKeptRows ? r : r - kKeptRows;
        if (store.size() <= slot)
            store.push_back(std::make_unique<Container<BaseSegment<double>>>());
        Container<BaseSegment<double>>& row = *store[slot];
        PlaceProfile(row, profile, CSys<double>(f->m_i * scale, f->m_j * scale, f->m_k * scale, f->m_o));
        SEG::RefreshNewPnt(points, row, true);
        rows.push_back(&row);
    }
    const std::size_t spans = wrap ? rows.size() : rows.size() - 1;
    ReserveDoubling(made, int(spans) * profile.Count());
    for (std::size_t r = 0; r < spans; r++) {
        const Container<BaseSegment<double>>& bottom = *rows[r];
        const Container<BaseSegment<double>>& top = *rows[(r + 1) % rows.size()];
        for (int k = 0; k < bottom.Count(); k++) {
            const int s = AddSweptSide(surfs, points, bottom.Get(k), top.Get(k));
            if (s >= 0)
                made.AddItemToArray(s, countplus);
        }
    }
}

void Surf::AddSidesBetween(Container<Surf>& surfs, Points<double>& points, const FSurf& bottom, const FSurf& top)
{
    if (bottom.IhCount() != top.IhCount() || bottom.IhCount() == 0)
        return;
    const signed char orient = bottom.CalcOrient(0);
    if (orient == -1 || top.CalcOrient(0) != orient)
        return;
    for (int ih = 0; ih < bottom.IhCount(); ih++) {
        if (bottom.EdgCount(ih) != top.EdgCount(ih))
            continue;
        for (int i = 0; i < bottom.EdgCount(ih); i++) {
            if (!bottom.IsEdgOuterNotSing(ih, i) || !top.IsEdgOuterNotSing(ih, i))
                continue;
            const BaseSegment<double>& b = bottom.Edgs(ih).Get(i);
            const BaseSegment<double>& t = top.Edgs(ih).Get(i);
            if (b.Count() != t.Count())
                continue;
            const int s = AddRuledSide(surfs, points, b, t);
            ASRT(s>=0);
            Surf& side = surfs.GetM(s);
            side.CopyAttrs(bottom);
            BRay<double> perp;
            bottom.CalcEdgPerp(perp, orient, ih, i, b.StartT());
            side.AlignSurf(perp.m_norm);
        }
    }
}

void FSurf::AddHoleSegs(FSurf& surf, const Container<BaseSegment<double>>& chain, int countplus)
{
    Cur& loop = surf.AddHoleCur(countplus);
    loop.m_seg.Reserve(chain.Count());
    for (int i = 0; i < chain.Count(); i++) {
        BaseSegment<double>* seg = chain.Get(i).Clone();
        if (!seg->IsBox())
            seg->RefreshBox();
        loop.m_seg.m_array = MoveItemToCont(loop.m_seg.m_array, loop.m_seg.m_count, loop.m_seg.m_count_mem, seg, 1);
    }
    loop.RefreshBox();
    loop.m_closed_locked = true;
}

namespace {

// One face of a slab: the loops' clones, every point reference cleared when
// clear, moved by shift, on new points of its own.
std::unique_ptr<FSurf> SlabFace(Points<double>& points, const Container<Container<BaseSegment<double>>>& loops,
                                const Vec3<double>& shift, int material, bool clear)
{
    auto face = std::make_unique<FSurf>(points, loops.Get(0));
    for (int k = 1; k < loops.Count(); k++)
        FSurf::AddHoleSegs(*face, loops.Get(k), loops.Count());
    if (clear)
        for (int ih = 0; ih < face->IhCount(); ih++)
            for (int i = 0; i < face->EdgCount(ih); i++)
                face->EdgsM(ih).GetM(i).ResetPntI();
    if (shift.x != 0 || shift.y != 0 || shift.z != 0)
        face->Move(shift);
    face->RefreshNewPnt(points);
    face->Attr3 = material;
    return face;
}

} // namespace

void FSurf::AddFromSegs(Container<Surf>& surfs, Points<double>& points,
                        const Container<Container<BaseSegment<double>>>& loops, const Vec3<double>& dir, int material,
                        double length, double offset)
{
    if (loops.Count() == 0)
        return;
    const double sign = length > 0 ? -1.0 : (length < 0 ? 1.0 : 0.0);
    const Vec3<double> D = dir * sign;
    std::unique_ptr<FSurf> A = SlabFace(points, loops, dir * offset, material, false);
    if (length == 0) {
        AppendSurf(surfs, A.release(), 2);
        return;
    }
    std::unique_ptr<FSurf> B = SlabFace(points, loops, dir * (length + offset), material, true);
    Surf::AddSidesBetween(surfs, points, *A, *B);
    A->AlignSurf(D);
    B->AlignSurf(-D);
    AppendSurf(surfs, B.release(), 2);
    AppendSurf(surfs, A.release(), 2);
}

const BaseSegment<double>* TopEdg(const Container<Container<BaseSegment<double>>>& top, int x)
{
    if (x >= top.Count() || top.IsEmpty(x) || top.Get(x).Count() == 0)
        return nullptr;
    return &top.Get(x).Get(0);
}

void SetTopEdg(Container<Container<BaseSegment<double>>>& top, int x, int edgcount, BaseSegment<double>* seg)
{
    while (top.Count() <= x)
        top.m_array = MoveItemToCont(top.m_array, top.m_count, top.m_count_mem,
                                     static_cast<Container<BaseSegment<double>>*>(nullptr), edgcount);
    if (top.IsEmpty(x))
        top.m_array[x] = new Container<BaseSegment<double>>();
    Container<BaseSegment<double>>& slot = top.GetM(x);
    slot.m_array = MoveItemToCont(slot.m_array, slot.m_count, slot.m_count_mem, seg, 1);
}

BaseSegment<double>* CloneReversed(const BaseSegment<double>& seg, bool reversed)
{
    BaseSegment<double>* c = seg.Clone();
    if (reversed)
        c->Reverse();
    return c;
}

void FSurf::SealTopLoop(Cur& u, Points<double>& points)
{
    ASRT(points.IsThisPoints(this->Pnts()));
    u.m_closed_locked = true;
    SEG::RefreshNewPnt(points, u.m_seg, true);
    u.RefreshBox();
    u.RefreshClosed();
}

bool FSurf::Extrude(Container<Surf>& surfs, Remap<double>& remap, Container<Container<BaseSegment<double>>>& top,
                    SurfTopo& surftop, const DynamicArray<std::uint8_t>& selected, double dist,
                    const DynamicArray<Vec3<double>>& dirs, int countplus)
{
    Points<double>& points = remap.NewPnts();
    FSurf* U = new FSurf(points);
    U->CopyAttrs(*this);
    AppendSurf(surfs, U, countplus);
    bool answer = true;
    for (int ih = 0; ih < IhCount(); ih++) {
        const bool rev = CalcOrient(ih) != 1;
        const bool flip = rev != (ih != 0);
        Cur& u = U->AddHoleCur(IhCount());
        const int n = EdgCount(ih);
        std::vector<int> k(std::size_t(n), -1);
        for (int edgI = 0; edgI < n; edgI++) {
            if (!IsEdgOuterNotSing(ih, edgI))
                continue;
            const BaseSegment<double>& seg = Edgs(ih).Get(edgI);
            const TopoEdg top_edg = surftop.FindEdg(seg);
            ASRT(top_edg.Idx().Is());
            const BaseSegment<double>* shared = TopEdg(top, top_edg.Idx().Int());
            BaseSegment<double>* t =
                shared ? CloneReversed(*shared, top_edg.Orient() == 1) : seg.CloneOffset(dirs, dist);
            if (!t->IsBox())
                t->RefreshBox();
            k[std::size_t(edgI)] = u.SegCount();
            u.AddSeg(t, n);
        }
        U->SealTopLoop(u, points);
        for (int edgI = 0; edgI < n; edgI++) {
            if (k[std::size_t(edgI)] == -1 || !IsEdgOuterNotSing(ih, edgI))
                continue;
            const TopoEdg top_edg = surftop.FindEdg(Edgs(ih).Get(edgI));
            ASRT(top_edg.Idx().Is());
            const int x = top_edg.Idx().Int();
            if (!TopEdg(top, x))
                SetTopEdg(top, x, surftop.EdgCount(),
                          CloneReversed(u.Segs().Get(k[std::size_t(edgI)]), top_edg.Orient() == 1));
        }
        for (int edgI = 0; edgI < n; edgI++) {
            if (k[std::size_t(edgI)] == -1)
                continue;
            ASRT(IsEdgOuterNotSing(ih,edgI));
            const BaseSegment<double>& seg = Edgs(ih).Get(edgI);
            DynamicArray<SIEO> shared;
            SEdg::FindSharedEdges(surftop, shared, seg);
            int sum = 0;
            for (int e = 0; e < shared.Count(); e++)
                sum += selected.Get(shared.Get(e).m_surfI);
            if (sum != 1)
                continue;
            std::unique_ptr<BaseSegment<double>> bottom(BaseSegment<double>::CloneOrient(seg, e_Order(flip ? 1 : 0)));
            bottom->Remap(remap);
            std::unique_ptr<BaseSegment<double>> side_top(CloneReversed(u.Segs().Get(k[std::size_t(edgI)]), flip));
            AddRuledSide(surfs, points, *bottom, *side_top);
            if (answer)
                answer = shared.Count() < 2;
        }
    }
    return answer;
}
