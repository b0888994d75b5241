#include "Scene/Modules/Choice/Derived/GObj/GObj.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "Scene/Modules/BUndo.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/QuadElem.h"
#include "Scene/Modules/Choice/Modules/Tool/BTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "Scene/Modules/Focus.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/Scene.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Geometry/PntSegDist.h"

namespace {

// The normals of the faces at each corner of a mesh, by position.
using CutFacing = std::map<std::tuple<double, double, double>, std::vector<Vec3<double>>>;

// A polygon's plane and outline, for how far a point stands off it.
struct CutPlane {
    std::vector<Vec3<double>> corners;
    Vec3<double> n;
    BBox<double> box;

    // The distance of v from the polygon where its foot lies within the
    // outline (edges and corners are asked as edges), else past reach.
    double Distance(const Vec3<double>& v, double reach) const
    {
        const double d = n.Dot(v - corners[0]);
        const Vec3<double> f = v - n * d;
        // The outline seen along the normal's largest axis.
        const int ax = std::fabs(n.x) >= std::fabs(n.y) && std::fabs(n.x) >= std::fabs(n.z)
                           ? 0
                           : (std::fabs(n.y) >= std::fabs(n.z) ? 1 : 2);
        const auto u = [ax](const Vec3<double>& q) { return ax == 0 ? q.y : q.x; };
        const auto w = [ax](const Vec3<double>& q) { return ax == 2 ? q.y : q.z; };
        bool in = false;
        for (std::size_t k = 0, j = corners.size() - 1; k < corners.size(); j = k++) {
            const Vec3<double>& a = corners[k];
            const Vec3<double>& b = corners[j];
            if ((w(a) > w(f)) != (w(b) > w(f)) && u(f) < (u(b) - u(a)) * (w(f) - w(a)) / (w(b) - w(a)) + u(a))
                in = !in;
        }
        return in ? std::fabs(d) : reach * 2;
    }

    // How far v's foot on the plane stands from the nearest edge of the
    // outline where another face of the mesh (facing, by corner) turns off
    // this one's plane.
    double TurnDistance(const Vec3<double>& v, const CutFacing& facing) const;
};

struct CutEdge {
    Vec3<double> s, e;
    BBox<double> box;
};

std::tuple<double, double, double> CutKey(const Vec3<double>& v) { return {v.x, v.y, v.z}; }

void AddCutPol(const Pol& pol, std::vector<CutPlane>& planes, std::vector<CutEdge>& edges, CutFacing& facing)
{
    CutPlane plane;
    plane.box.SetEmpty();
    Vec3<double> n(0, 0, 0);
    for (int k = 0; k < pol.Count(); k++) {
        const Vec3<double>& a = pol.PntPos(k);
        const Vec3<double>& b = pol.PntPos((k + 1) % pol.Count());
        n = n + Vec3<double>((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
        plane.corners.push_back(a);
        plane.box.AddPnt(a);
        CutEdge edge{a, b, BBox<double>()};
        edge.box.Set2Pnt(a, b);
        edges.push_back(edge);
    }
    const double l = n.Length();
    if (l == 0 || pol.Count() < 3)
        return;
    plane.n = n * (1 / l);
    for (const Vec3<double>& a : plane.corners)
        facing[CutKey(a)].push_back(plane.n);
    planes.push_back(plane);
}

// Whether a face at corner v runs parallel to n (within a milliradian) and
// faces the same way, so that the tolerance may weld the gap between them:
// one built to reach the other, a drill's end at the wall's face. Two that
// face each other bound a gap of air, or a layer both solids hold, which the
// cut leaves or takes off whole: that gap is the geometry's own.
bool CutParallel(const CutFacing& facing, const Vec3<double>& v, const Vec3<double>& n)
{
    const auto at = facing.find(CutKey(v));
    if (at != facing.end())
        for (const Vec3<double>& m : at->second)
            if (m.Dot(n) > 0.9999995)
                return true;
    return false;
}

// The normals of the faces along edge e: those at both of its ends.
std::vector<Vec3<double>> CutAlong(const CutFacing& facing, const CutEdge& e)
{
    std::vector<Vec3<double>> out;
    const auto s = facing.find(CutKey(e.s)), t = facing.find(CutKey(e.e));
    if (s != facing.end() && t != facing.end())
        for (const Vec3<double>& n : s->second)
            if (std::find(t->second.begin(), t->second.end(), n) != t->second.end())
                out.push_back(n);
    return out;
}

double CutPlane::TurnDistance(const Vec3<double>& v, const CutFacing& facing) const
{
    const Vec3<double> f = v - n * n.Dot(v - corners[0]);
    double out = std::numeric_limits<double>::max();
    for (std::size_t k = 0; k < corners.size(); k++) {
        const CutEdge e{corners[k], corners[(k + 1) % corners.size()], BBox<double>()};
        for (const Vec3<double>& m : CutAlong(facing, e))
            if (m.Dot(n) < 0.9999995) {
                out = std::min(out, CalcPntSegDist(f, e.s, e.e));
                break;
            }
    }
    return out;
}

// Whether a face along edge a of one mesh runs parallel to one along edge b
// of the other, the gap between them one to weld. Faces that only meet an
// edge's end (a drill's end beside a wall's end) say nothing of the gap
// across the edges.
bool CutParallel(const CutFacing& at_a, const CutEdge& a, const CutFacing& at_b, const CutEdge& b)
{
    CutFacing along_a;
    along_a[CutKey(a.s)] = CutAlong(at_a, a);
    for (const Vec3<double>& n : CutAlong(at_b, b))
        if (CutParallel(along_a, a.s, n))
            return true;
    return false;
}

bool SameFrame(const CSys<double>& a, const CSys<double>& b)
{
    return a.m_o == b.m_o && a.m_i == b.m_i && a.m_j == b.m_j && a.m_k == b.m_k;
}

// A tool frame always turns as the host's frames do; a mirrored node turns
// the other way, and its tool took its matrix with j turned. The node set
// from the tool keeps its reflection, as a read-back document has it.
CSys<double> NodeFrame(const CSys<double>& tool, const CSys<double>& node)
{
    CSys<double> out = tool;
    if (CsTool::TurnsAgainstHost(node) != CsTool::TurnsAgainstHost(tool))
        out.m_j = -tool.m_j;
    return out;
}

// The node a tool frame sets. A tool frame that is the node's own to
// rounding leaves the matrix as it is: set anew it would differ in its last
// bits by the path the tool's frame took (a document read back rebuilds it
// from the node), and the frames composed under it with it.
CSys<double> SetNodeFrame(const CSys<double>& tool, const CSys<double>& node)
{
    return CsTool::IsNodeFrame(tool, node) ? node : NodeFrame(tool, node);
}

} // namespace

GObj::GObj(Elements* sink) : ex_elems(sink), m_polys(sink), m_cgroups(&m_curs)
{
    AllocTags();
}

// The caches go before the links, in the reverse of their making.
GObj::~GObj()
{
    // Its wrap no longer reports itself valid.
    if (m_wrap.IsObj())
        m_wrap.ObjM().SceneM().m_snap_index.ObjLost(m_wrap.ObjM());
}

bool GObj::HasMesh() const
{
    return m_curs.m_curs.Count() != 0 || m_polys.m_pnts.Count() != 0 || m_polys.m_pols.Count() != 0 ||
           m_polys.m_surfs.Count() != 0 || m_polys.m_shpinsts.Count() != 0 || m_volumes.Count() != 0;
}

void GObj::FreeMesh()
{
    m_volumes.Free();
    ClearPolygonSet(m_polys);
    m_curs.m_curs.DeleteItems();
    Points<double>& pnts = m_curs.PntsM();
    pnts.PntsArrayM().Reset();
    pnts.PtM().Reset();
    pnts.UvM().Reset();
    m_cgroups.Free();
    m_build_note.Reset();
}

void GObj::NoteHolesLost()
{
    m_build_note.SetString("Warning: a face of the cut could not take all its openings; they are closed.");
}

bool GObj::RefuseBuildPnts(std::int64_t count)
{
    if (count <= kMaxBuildPnts)
        return false;
    m_build_note.SetString("Refused: the mesh would have ");
    DynamicString<char> n;
    m_build_note.AddString(n.SetU64(static_cast<std::uint64_t>(count)));
    m_build_note.AddString(" points, more than 1048576.");
    return true;
}

bool GObj::RefuseNonFiniteMesh()
{
    if (m_polys.m_pnts.AllFinite())
        return false;
    FreeMesh();
    m_build_note.SetString("Refused: a point of the mesh is not finite.");
    return true;
}

bool GObj::RefuseNonFiniteOutput()
{
    if (m_polys.m_pnts.AllFinite() && m_curs.Pnts().AllFinite())
        return false;
    m_build_note.SetString("Refused: a point of the mesh is not finite.");
    return true;
}

void GObj::RefreshMesh(std::int32_t flags)
{
    if ((flags & 0x1) != 0) {
        m_curs.Reset(ElemM());
        if ((flags & 0x2) != 0)
            m_cgroups.AllocCurGroups(m_curs.CalcFlatAxis(), 1e-10);
    }
    if ((flags & 0x4) != 0) {
        m_polys.ReadSink((flags & 0x10) != 0, true, true, true);
        if ((flags & 0x20) != 0) {
            for (int i = 0; i < m_polys.m_surfs.Count(); i++) {
                if (m_polys.m_surfs.IsEmpty(i))
                    continue;
                Surf& surf = m_polys.m_surfs.GetM(i);
                surf.RefreshPnts();
                surf.RefreshBox();
            }
            m_polys.poltop.AllocPntPolI();
            m_polys.surftop.AllocPntSurfI();
        }
    }
    if ((flags & 0x8) != 0)
        m_volumes.AllocVolumesUV(ElemM(), (flags & 0x10) != 0);
}

bool GObj::AllocVolumes(bool uv, bool refresh_curves)
{
    if (refresh_curves)
        m_curs.Reset(ElemM());
    m_volumes.AllocVolumesUV(ElemM(), uv, true);
    return true;
}

bool GObj::ElemBox(BBox<double>& box) const
{
    if (ex_elems != nullptr && ex_elems->HasOutBox()) {
        box = ex_elems->OutBox();
        return true;
    }
    box.Set2Pnt(Vec3<double>(), Vec3<double>());
    return false;
}

bool GObj::CalcObjCSys(CSys<double>& out) const
{
    if (ObjCSysMode() != 0)
        return false;
    ASRT(IsTool());
    return Tool().ToolCs(out);
}

bool GObj::IsToolDepthOff() const
{
    return IsToolDepthTypeZero(*this);
}

double GObj::WriteModifier(Wrap&, double tol)
{
    return tol;
}

double GObj::ModifierTol(const BBox<double>& box)
{
    return std::max(1e-10, box.CalcDiagonal() / 10000);
}

double GObj::CutTol(const Polys& mesh, double tol)
{
    double shortest = tol * 16;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const Pol* pol = mesh.m_pols.GetP(p);
        if (pol == nullptr)
            continue;
        for (int c = 0; c < pol->Count(); c++) {
            const double l = (pol->PntPos((c + 1) % pol->Count()) - pol->PntPos(c)).Length();
            if (l > 0 && l < shortest)
                shortest = l;
        }
    }
    // Not into the rounding: an edge far below the tolerance is a sliver,
    // not a division to keep apart.
    return std::min(tol, std::max(shortest / 16, tol * 1e-4));
}

double GObj::CutTol(const Polys& mesh, const CVolumes& target, double tol)
{
    const double least = tol * 1e-4;
    const double reach = tol * 16;
    BBox<double> box;
    mesh.CalcBox(box);
    if (!box.IsActive())
        return CutTol(mesh, tol);
    std::vector<CutPlane> planes[2];
    std::vector<CutEdge> edges[2];
    CutFacing facing[2];
    // The target's polygons the mesh does not reach: a neighbour of one it
    // reaches may still run off that one's plane far from the mesh.
    std::vector<CutPlane> beyond;
    std::vector<CutEdge> beyond_edges;
    CutFacing beyond_facing;
    // Each target polygon's run of edges.
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (int p = 0; p < mesh.m_pols.Count(); p++)
        if (const Pol* pol = mesh.m_pols.GetP(p))
            AddCutPol(*pol, planes[0], edges[0], facing[0]);
    for (int i = 0; i < target.Count(); i++) {
        const Polys& vol = target.obj.Get(i);
        for (int p = 0; p < vol.m_pols.Count(); p++) {
            const Pol* pol = vol.m_pols.GetP(p);
            if (pol == nullptr || pol->Count() < 3)
                continue;
            BBox<double> pb;
            pb.SetEmpty();
            for (int k = 0; k < pol->Count(); k++)
                pb.AddPnt(pol->PntPos(k));
            if (pb.IsBoxOverlap(box, reach)) {
                const std::size_t first = edges[1].size();
                AddCutPol(*pol, planes[1], edges[1], facing[1]);
                spans.emplace_back(first, edges[1].size());
            } else {
                AddCutPol(*pol, beyond, beyond_edges, beyond_facing);
            }
        }
    }
    // A gap between faces at an angle to each other is the geometry's own
    // (a corner dragged turns a neighbouring face to stand a millimetre off
    // a reveal's corner), and the cut must keep it; where the two run
    // parallel, it is how far a face built to reach the other (a drill's
    // end at the wall's face) misses it, and the tolerance welds it.
    double shortest = reach;
    for (int m = 0; m < 2; m++)
        for (const CutPlane& face : planes[m])
            for (const CutPlane& other : planes[1 - m]) {
                if (!face.box.IsBoxOverlap(other.box, reach))
                    continue;
                for (const Vec3<double>& v : other.corners) {
                    const double d = face.Distance(v, reach);
                    if (d <= least || d >= shortest)
                        continue;
                    if (!CutParallel(facing[1 - m], v, face.n)) {
                        shortest = d;
                        continue;
                    }
                    // Welded onto the face, the corner moves again along it
                    // onto an edge where the face turns, if its foot stands
                    // within the tolerance of one (a box's corner a tolerance
                    // under a sill and off its jamb): the two welds carry it
                    // further than the tolerance, the pieces cut at either
                    // end of its edges no longer meet, and the wall is open.
                    // Both gaps are kept.
                    if (d >= tol)
                        continue;
                    const double e = face.TurnDistance(v, facing[m]);
                    if (e > least && e < tol)
                        shortest = std::min(shortest, std::max(d, e));
                }
            }
    for (const CutEdge& a : edges[0])
        for (const CutEdge& b : edges[1]) {
            if (!a.box.IsBoxOverlap(b.box, reach))
                continue;
            const double d = CalcSegSegDist(a.s, a.e, b.s, b.e);
            if (d > least && d < shortest && !CutParallel(facing[0], a, facing[1], b))
                shortest = d;
        }
    // The target's own detail where the mesh reaches is kept as the mesh's
    // own edges are: a corner of a near-degenerate outline cut a fraction of
    // the tolerance off (a face that narrow, an edge that short, a corner
    // that far off the line of its neighbours), or a corner turning the wall
    // by a fraction of a degree (the next face that far off this one's
    // plane). A cut at a larger tolerance welds such a face's sides, or the
    // faces, where it crosses them, which ones following the points' order
    // (an earlier cut renumbers them): pieces were left uncut, the wall open.
    const auto near = [&](const BBox<double>& b) { return b.IsBoxOverlap(box, reach); };
    const auto keep = [&](double d) {
        if (d > least && d < shortest)
            shortest = d;
    };
    // Every edge of a polygon the mesh reaches counts, not only those near
    // the mesh: the cut rebuilds the polygon whole, and welds a hole's side
    // to the face's end a fraction of the tolerance off it (a window flush
    // with the wall's end) however far from the mesh they stand.
    for (const auto& [first, end] : spans)
        for (std::size_t a = first; a < end; a++) {
            const CutEdge& e = edges[1][a];
            keep((e.e - e.s).Length());
            keep(CalcPntSegDist(e.s, edges[1][a == first ? end - 1 : a - 1].s, e.e));
            for (std::size_t b = a + 2; b < end; b++)
                if (!(a == first && b + 1 == end) && e.box.IsBoxOverlap(edges[1][b].box, shortest))
                    keep(CalcSegSegDist(e.s, e.e, edges[1][b].s, edges[1][b].e));
        }
    // A neighbour near enough this face's plane for the cut's merge to take
    // the two as one face (their normals within its angle) is measured
    // along its whole outline: the corners of a long face beyond a turn of
    // a fraction of a degree stand furthest off, far from where the faces
    // meet. Merged at the tolerance, the two faces turn into one polygon that
    // is not flat, and its triangles cut across the turn (the wall's volume
    // off) and a later cut puts one face's hole on the other's plane.
    const double merge_cos = std::cos(kCutMergeAngle);
    for (const CutPlane& a : planes[1]) {
        if (!near(a.box))
            continue;
        for (const std::vector<CutPlane>* others : {&planes[1], &beyond})
            for (const CutPlane& b : *others) {
                if (&a == &b || !b.box.IsBoxOverlap(a.box, reach))
                    continue;
                const bool merges = a.n.Dot(b.n) > merge_cos;
                if (!merges && (others == &beyond || !near(b.box)))
                    continue;
                for (const Vec3<double>& v : b.corners)
                    if (merges || a.box.IsPntInside(v, reach))
                        keep(std::fabs(a.n.Dot(v - a.corners[0])));
            }
    }
    return std::min(CutTol(mesh, tol), std::max(shortest / 16, least));
}

bool GObj::IsFocusObj() const
{
    const Scene& scene = m_wrap.Obj().SceneM();
    return scene.IsFocusChoice() && scene.FocusC().m_choice.ObjP() == this;
}

void GObj::SetDirt()
{
    m_applied_by_parent = false;
    Choice::SetDirt();
}

bool GObj::Build()
{
    if (!m_connected || m_wrap.IsEmpty())
        return false;
    if (!IsDirt())
        return true;
    const bool applied_by_parent = m_applied_by_parent;
    m_applied_by_parent = false;
    FollowNodeFrame();
    Refresh();
    if (IsDirt())
        return false;
    Wrap& wrap = m_wrap.ObjM();
    Elements& sink = ElemM();
    const bool own_mesh = HasOwnGeom() && HasMesh() && !RefuseNonFiniteOutput();
    if (own_mesh) {
        m_modifier = SSlave<GObj>();
        sink.ResetIn();
        sink.BeginBuild(wrap);
        OutElements();
        // A sink that could not build keeps its last output; its materials
        // and the modifiers would work on what the host no longer shows.
        if (!sink.BuildEnd())
            return false;
        sink.WriteMat(wrap);
    } else {
        sink.Reset(true);
    }
    const double tol = own_mesh ? ModifierTol(sink.OutBox()) : 0;
    Container<SSlave<Wrap>> children = wrap.ChildrenSL();
    // Every modifier's tool takes its node's frame before any of them
    // refreshes: an opening places itself among its siblings where they
    // stand, and a move of this node or of a sibling's moved them.
    if (own_mesh)
        for (int i = 0; i < children.Count(); i++) {
            SSlave<Wrap>& child = children.GetM(i);
            if (child.IsEmpty() || !child.Obj().IsValid() || !child.Obj().Type().IsGObj())
                continue;
            GObj& g = child.ObjM().GObjM();
            if (g.IsModifier()) {
                g.SetDirt();
                g.FollowNodeFrame();
            }
        }
    // A run of drills in a row is cut in one pass, where the next other
    // modifier comes or at the end.
    DynamicArray<GObj*> drills;
    const auto cut_drills = [&]() {
        if (drills.Count() == 0)
            return;
        SinkOutToIn(sink);
        CutByDrills(drills, wrap, tol);
        drills.SetCount(0);
    };
    for (int i = 0; i < children.Count(); i++) {
        SSlave<Wrap>& child = children.GetM(i);
        if (child.IsEmpty() || !child.Obj().IsValid() || !child.Obj().Type().IsGObj())
            continue;
        GObj& g = child.ObjM().GObjM();
        if (own_mesh && g.IsModifier()) {
            // The modifier measures the mesh it cuts: made against this
            // object's earlier mesh (an empty one, one of another size) its
            // cut would be stale. A modifier that has nothing to cut leaves
            // the output as it is: taking the output back first would lose it.
            g.SetDirt();
            g.FollowNodeFrame();
            g.Refresh();
            if (g.HasMesh()) {
                if (g.IsDrill()) {
                    drills.AddItemToArray(&g, 16);
                } else {
                    cut_drills();
                    SinkOutToIn(sink);
                    ApplyModifier(g, wrap, tol);
                }
                m_modifier = &g;
            }
        }
        // Also under a parent that came out empty: the children show what
        // the parent is now, not what it was.
        if (g.HasOwnGeom() && g.m_wrap.IsObj()) {
            g.m_wrap.ObjM().DirtyPlatfObj();
            g.SetDirt();
            // This output holds each modifier as it is now, in order.
            g.m_applied_by_parent = g.IsModifier();
        }
    }
    cut_drills();
    if (!IsModifier())
        return true;
    SSlave<Wrap> parent = wrap.ParentSL();
    if (parent.IsEmpty() || !parent.Obj().IsValid() || !parent.Obj().Type().IsGObj())
        return true;
    Container<SSlave<Wrap>> parent_children = parent.ObjM().ChildrenSL();
    ASRT(parent_children.Count()>0);
    bool is_last = false;
    for (int i = parent_children.Count() - 1; i >= 0; i--) {
        ASRT(parent_children[i].IsObj());
        Wrap& child = parent_children[i].ObjM();
        if (child.Type().IsGObj() && child.GObjC().IsModifier()) {
            is_last = child.GObjP() == this;
            break;
        }
    }
    GObj& p = parent.ObjM().GObjM();
    if (applied_by_parent) {
        // The parent's output already holds this modifier's cut, in order.
    } else if (!HasMesh()) {
        // A cut that became empty may still show in the parent's output:
        // the parent builds again, with its other modifiers only.
        p.SetDirt();
    } else if (!is_last || IsDrill()) {
        // A drill is cut in one pass with the others: cut on its own after
        // them, the wall's points would be numbered by the order of edits.
        p.SetDirt();
    } else if (p.m_modifier.ObjP() != this) {
        // The parent's input holds its mesh before its last modifier only
        // for the modifier it last applied: its output may hold a cut of an
        // earlier object in this one's place (an undo or a load reads a new
        // one), so it builds again with all its modifiers in order.
        p.SetDirt();
    } else {
        ApplyModifier(*this, parent.ObjM(), ModifierTol(p.ElemM().OutBox()));
    }
    parent.ObjM().DirtyPlatfObj();
    return true;
}

bool GObj::ApplyModifier(GObj& m, Wrap& target, double tol)
{
    m.Refresh();
    if (!m.HasMesh() || !target.Type().IsGObj())
        return false;
    if (m.IsDrill()) {
        DynamicArray<GObj*> one;
        one.AddItemToArray(&m, 1);
        CutByDrills(one, target, tol);
        return true;
    }
    Elements& sink = target.GObjM().ElemM();
    sink.BeginBuild(target);
    m.WriteModifier(target, tol);
    if (!sink.BuildEnd())
        return false;
    sink.WriteMat(target);
    return true;
}

void GObj::Refresh()
{
    if (!IsDirt())
        return;
    if (m_wrap.IsObj())
        RefreshLinkToParent();
    if (IsDirt())
        HCell::Refresh();
    if (m_wrap.IsObj() && IsFocusObj()) {
        CSys<double> cs;
        if (ObjCSysMode() == 0) {
            ASRT(IsTool());
            if (ToolM().ToolCs(cs))
                m_wrap.ObjM().SetPlatfObjCSys(SetNodeFrame(cs, m_wrap.Obj().GetPlatfObjCSys()), false);
        }
        if (ObjCSysMode() == 1) {
            CalcParentCSys(cs);
            m_wrap.ObjM().SetPlatfObjCSys(cs, false);
        }
    }
    // Moving the node may have marked the object again.
    if (IsDirt())
        HCell::Refresh();
}

bool GObj::OwnToolFrame(CSys<double>& cs)
{
    return m_wrap.IsObj() && ObjCSysMode() == 0 && IsTool() && ToolM().ToolCs(cs);
}

void GObj::FollowToolFrame(const CSys<double>& before)
{
    // The focus object's node follows its tool on every refresh anyway.
    CSys<double> cs;
    if (IsFocusObj() || !OwnToolFrame(cs) || SameFrame(before, cs))
        return;
    m_wrap.ObjM().SetPlatfObjCSys(SetNodeFrame(cs, m_wrap.Obj().GetPlatfObjCSys()), false);
}

CSys<double> GObj::NodeBuildFrame(const CSys<double>& cs)
{
    if (m_wrap.IsEmpty() || !m_wrap.Obj().IsValid())
        return cs;
    CSys<double> own;
    if (IsFocusObj() && OwnToolFrame(own))
        m_wrap.ObjM().SetPlatfObjCSys(SetNodeFrame(own, m_wrap.Obj().GetPlatfObjCSys()), false);
    const CSys<double> node = m_wrap.Obj().GetPlatfObjCSys();
    return CsTool::IsNodeFrame(cs, node) ? CsTool::HostHanded(node) : cs;
}

bool GObj::FollowsNodeFrame() const
{
    if (ObjCSysMode() != 0 || !IsTool() || m_wrap.IsEmpty() || !m_wrap.Obj().IsValid())
        return false;
    const BTool& tool = Tool();
    return Cell::IsInherited(tool.CellSKey(), CsTool::CellSKeyStat()) &&
           static_cast<const CsTool&>(tool).FollowsMovedFrame(m_wrap.Obj().GetPlatfObjCSys());
}

bool GObj::FollowNodeFrame()
{
    CSys<double> cs;
    if (!IsDirt() || m_wrap.IsEmpty() || !m_wrap.Obj().IsValid() || IsFocusObj() || !OwnToolFrame(cs))
        return false;
    BTool& tool = ToolM();
    if (!Cell::IsInherited(tool.CellSKey(), CsTool::CellSKeyStat()))
        return false;
    const CSys<double> node = m_wrap.Obj().GetPlatfObjCSys();
    // A mirror across the frame's j through its origin leaves the frame, but
    // not the data the tool keeps in it.
    CsTool& cs_tool = static_cast<CsTool&>(tool);
    if (SameFrame(node, NodeFrame(cs, node)) && !cs_tool.TurnedSinceTaken(node))
        return false;
    return cs_tool.FollowMovedNode(node);
}

bool GObj::RefreshLinkToParent()
{
    const SSlave<Wrap>& ex_wrap = m_wrap;
    ASRT(ex_wrap.IsObj());
    Scene& scene = m_wrap.Obj().SceneM();
    if (!IsDirt() || !IsFocusObj() || !scene.UndoC().IsActive())
        return false;
    SSlave<Wrap> parent = m_wrap.Obj().ParentSL();
    SSlave<Wrap> suggested = scene.FocusC().m_suggest_parent;
    if (IsParentDependent() && suggested.IsObj()) {
        if (parent.IsObj() && parent.Obj().IsSameNode(suggested.Obj()))
            return true;
        if (parent.IsObj())
            m_wrap.ObjM().DetachFromParent();
        suggested.ObjM().AttachChild(m_wrap.ObjM());
    }
    return true;
}

void GObj::RefreshSuggest(bool want_parent)
{
    if (!want_parent) {
        SetSuggestTagM().SetDirt();
        if (SetSuggest().Get() != 0)
            SetSuggestM() = 0;
        return;
    }
    if (SetSuggest().Get() != 0)
        return;
    ASRT(m_wrap.IsObj());
    if (IsFocusObj() && m_wrap.Obj().SceneM().FocusC().m_suggest_parent.IsEmpty())
        SetSuggestM() = 1;
}

std::int32_t GObj::PickAutoParentMode()
{
    return g_opt.IsObj() ? g_opt.Obj().PickAutoParent().Mode().Get() : 0;
}

bool GObj::IsPickAutoParent(const SSlave<Wrap>& parent)
{
    if (PickAutoParentMode() == 0)
        return true;
    return !parent.IsEmpty() && parent.Obj().Type().e != e_Wrap::nodeM;
}

bool GObj::IsOwnGeomParent(const SSlave<Wrap>& parent)
{
    if (parent.IsEmpty() || !parent.Obj().IsValid())
        return true;
    if (!parent.Obj().HasGObj())
        return false;
    return parent.Obj().GObjC().HasOwnGeom();
}

bool GObj::FollowHostParent()
{
    if (!m_wrap.IsEmpty() && m_wrap.Obj().HasParent() && m_wrap.Obj().ParentSL().IsEmpty())
        m_wrap.ObjM().SceneM().SyncAll();
    return !m_wrap.IsEmpty();
}

void GObj::CalcParentCSys(CSys<double>& out) const
{
    if (m_wrap.IsEmpty()) {
        out.SetIdentity();
        return;
    }
    SSlave<Wrap> parent = m_wrap.Obj().ParentSL();
    out = parent.IsObj() ? parent.Obj().CalcCSys() : m_wrap.Obj().GetPlatfObjCSys();
}

bool GObj::SyncPlatfCSys(const CSys<double>& cs, int mode)
{
    if (ObjCSysMode() != 0)
        return false;
    ASRT(IsTool());
    BTool& tool = ToolM();
    // Only construction tools keep a work UCS.
    if (Cell::IsInherited(tool.CellSKey(), CsTool::CellSKeyStat()))
        static_cast<CsTool&>(tool).SyncWorkUcs(cs, mode, m_wrap.IsObj() ? &m_wrap.Obj().SceneM() : nullptr);
    return true;
}

void GObj::Draw(Viewport& vp, Scene& scene)
{
    Choice::Draw(vp, scene);
    if (m_wrap.IsEmpty())
        return;
    SSlave<Wrap> parent = m_wrap.Obj().ParentSL();
    if (parent.IsEmpty())
        return;
    const CSys<double> cs = m_wrap.Obj().CalcCSys();
    const CSys<double> parent_cs = parent.Obj().CalcCSys();
    const BBox<double> box = m_wrap.Obj().CalcPlatfBox(&cs);
    const BBox<double> parent_box = parent.Obj().CalcPlatfBox(&parent_cs);
    // An empty object or parent has no centre to link.
    if (!box.IsActive() || !parent_box.IsActive())
        return;
    vp.DrawDottedLine(box.CalcCenter(), parent_box.CalcCenter(), 10, 0, 2);
}
