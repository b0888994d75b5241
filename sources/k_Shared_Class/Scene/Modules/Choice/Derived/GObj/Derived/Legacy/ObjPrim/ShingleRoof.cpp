#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/ShingleRoof.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/ShingleRoofPlace.h"
#include "Scene/Modules/Choice/Modules/LibView/LibView.h"
#include "Scene/Modules/Choice/Modules/LibView/Modules/LibOpt.h"
#include "Scene/Modules/Lib/Lib.h"
#include "Scene/Modules/Lib/Presets/ShinglesPreset.h"
#include "Scene/Modules/Lib/e_LibType.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"

namespace {

// The sink of a roof whose input holds more polygons than this is not
// covered.
constexpr int kShingleMaxSinkPols = 4096;
// The shingle-roof preset library.
constexpr int kShingleRoofLibType = 10;

Tag* FindShingleTag(GObj& obj, const char* name)
{
    const int i = obj.FindTagI(name);
    return i < 0 ? nullptr : static_cast<Tag*>(obj.TagsM().GetMP(i));
}

// The chosen shape of the view named view when the switch named on is set.
Shape3D* SwitchedShape(GObj& obj, const char* on, const char* view)
{
    Tag* sw = FindShingleTag(obj, on);
    Tag* lib = FindShingleTag(obj, view);
    if (sw == nullptr || lib == nullptr || !sw->IsData() || !lib->IsData() ||
        !Cell::IsInherited(sw->Get().CellSKey(), BoolCell::CellSKeyStat()) ||
        !Cell::IsInherited(lib->Get().CellSKey(), LibView::CellSKeyStat()))
        return nullptr;
    if (!sw->CellT<BoolCell>().m_value)
        return nullptr;
    return lib->CellTM<LibView>().ShapeDeferMP();
}

} // namespace

ShingleShapeSet::ShingleShapeSet(GObj& obj)
{
    struct Pair {
        const char* on;
        const char* view;
        Shape3D* ShingleShapeSet::* field;
    };
    static constexpr Pair kPairs[] = {
        {"Shingle", "ShingleLib", &ShingleShapeSet::m_shingle},
        {"Left", "LeftLib", &ShingleShapeSet::m_left},
        {"Right", "RightLib", &ShingleShapeSet::m_right},
        {"Top", "TopLib", &ShingleShapeSet::m_top},
        {"TopStart", "TopStartLib", &ShingleShapeSet::m_topStart},
        {"TopEnd", "TopEndLib", &ShingleShapeSet::m_topEnd},
        {"Slope", "SlopeLib", &ShingleShapeSet::m_slope},
        {"SlopeEnd", "SlopeEndLib", &ShingleShapeSet::m_slopeEnd},
    };
    for (const Pair& p : kPairs) {
        Shape3D* shape = SwitchedShape(obj, p.on, p.view);
        this->*p.field = shape;
        if (shape != nullptr && shape->m_materials != nullptr && obj.ElemP() != nullptr &&
            shape->m_materials != obj.ElemP()) {
            DynamicArray<int> map;
            obj.ElemM().MapMaterials(map, *shape->m_materials);
        }
    }
    MoveBargeShapes();
    Tag* list = FindShingleTag(obj, "ConnectorList");
    if (list == nullptr || !list->IsData() ||
        !Cell::IsInherited(list->Get().CellSKey(), LibOptContCell::CellSKeyStat()))
        return;
    Container<LibOpt>& opts = list->CellTM<LibOptContCell>().m_opts;
    for (int i = 0; i < opts.Count(); i++) {
        Shape3D* shape = nullptr;
        if (!opts.IsEmpty(i) && s_lib_root.IsObj()) {
            LibOpt& opt = opts.GetM(i);
            if (!opt.m_file.IsObj())
                s_lib_root.ObjM().ConnectSelection(opt);
            if (opt.m_file.IsObj()) {
                OldLibFile* payload = s_lib_root.ObjM().LoadShape(opt);
                shape = payload != nullptr ? payload->AsShape3D() : nullptr;
            }
        }
        m_connectors.AddItemToArray(shape, 4);
    }
}

void ShingleShapeSet::MoveBargeShapes()
{
    if (m_left != nullptr && m_left->m_shape_type_index == 8) {
        m_bargeLeft = m_left;
        m_left = nullptr;
    }
    if (m_right != nullptr && m_right->m_shape_type_index == 9) {
        m_bargeRight = m_right;
        m_right = nullptr;
    }
}

// The roof.

ShingleRoof::ShingleRoof(Elements* sink) : _ParamObj(sink)
{
    m_preset = new ShinglesPreset(kShingleRoofLibType);
}

ShingleRoof::~ShingleRoof()
{
    delete m_preset;
    m_preset = nullptr;
}

bool ShingleRoof::AddListFile(const char* path, int libraryType)
{
    if (!m_preset->AddListFile(path, libraryType, true))
        return false;
    RebuildListShapes(ElemP());
    return true;
}

bool ShingleRoof::ReplaceListFile(const char* path, int libraryType)
{
    if (!m_preset->IsListSelValid() || !m_preset->ReplaceListFile(path, libraryType, true))
        return false;
    const int sel = m_preset->ListSel();
    // A shape list behind the file list is read again in full.
    if (sel < m_list_shapes.Count())
        ReplaceListShape(sel, ElemP());
    else
        RebuildListShapes(ElemP());
    return true;
}

bool ShingleRoof::DeleteListFile()
{
    if (!m_preset->IsListSelValid())
        return false;
    m_preset->DeleteListFile(m_preset->ListSel());
    RebuildListShapes(ElemP());
    return true;
}

void ShingleRoof::LayShingles(Polys& out, const CSys<double>& cs, const ShinglesPreset& preset,
                              const ShingleShapeSet& shapes, double tol)
{
    if (ElemP() != nullptr && ElemP()->ElemCount() > kShingleMaxSinkPols)
        return;
    if (!IsFinitePreset(preset) || !cs.m_k.IsFinite())
        return;
    // The fields of every volume weighed together before one is laid: a
    // refusal leaves out as it was.
    std::vector<std::unique_ptr<ShingleRoofParts>> all(static_cast<std::size_t>(m_volumes.Count()));
    std::int64_t most = out.m_pnts.Count();
    for (int v = 0; v < m_volumes.Count(); v++) {
        if (m_volumes.obj.IsEmpty(v))
            continue;
        auto parts = std::make_unique<ShingleRoofParts>();
        if (!AllocRoofParts(*parts, m_volumes.obj.GetM(v), cs, tol))
            continue;
        for (int r = 0; r < parts->m_polygons.Count(); r++)
            most += parts->m_polygons.GetM(r).WeighField(preset, shapes, tol);
        all[static_cast<std::size_t>(v)] = std::move(parts);
    }
    if (RefuseBuildPnts(most))
        return;
    for (const std::unique_ptr<ShingleRoofParts>& laid : all) {
        if (laid == nullptr)
            continue;
        ShingleRoofParts& parts = *laid;
        for (int r = 0; r < parts.m_polygons.Count(); r++) {
            const std::int64_t refused = parts.m_polygons.GetM(r).LayField(out, preset, shapes, tol);
            if (refused > 0) {
                RefuseBuildPnts(refused);
                return;
            }
        }
        const Container<DynamicArray<int>>& pointEdges = parts.m_pointEdges;
        Container<RoofEdge>& edges = parts.m_edges;
        for (int p = 0; p < pointEdges.Count(); p++)
            if (pointEdges.Get(p).Count() >= 2)
                LayConnector(edges.Get(pointEdges.Get(p).Get(0)), out, preset, shapes, pointEdges, edges, p);
        for (int p = 0; p < pointEdges.Count(); p++)
            for (int i = 0; i < pointEdges.Get(p).Count(); i++)
                edges.GetM(pointEdges.Get(p).Get(i)).LayEnds(out, preset, shapes, pointEdges, p);
        for (int e = 0; e < edges.Count(); e++) {
            const RoofEdge& edge = edges.Get(e);
            if (edge.m_kind >= kRoofEdgRidge && edge.m_kind <= kRoofEdgBargeRight)
                edge.LayAlong(out, preset, shapes);
        }
    }
}

bool ShingleRoof::AllocRoofParts(ShingleRoofParts& parts, Polys& mesh, const CSys<double>& cs, double tol)
{
    // Without points the point lists cannot be sized.
    if (mesh.m_pnts.Count() == 0)
        return false;
    mesh.MergeCoplanar(true, true, kShingleLevelTol);
    mesh.FreeCache();
    mesh.surftop.Free();
    mesh.AllocTopo();
    if (!mesh.IsTopoPntPolI())
        return false;
    mesh.SelectPolsFacing(parts.m_selected, cs.m_k, kShingleBelowWall, kShingleLevelTol);
    if (parts.m_selected.Count() == 0)
        return false;
    const int polCount = mesh.m_pols.Count();
    for (int p = 0; p < polCount; p++) {
        parts.m_selectedFlags.AddItemToArray(false, polCount);
        parts.m_roofPolygonOf.AddItemToArray(-1, polCount);
    }
    for (int s = 0; s < parts.m_selected.Count(); s++)
        parts.m_selectedFlags.GetM(parts.m_selected.Get(s)) = true;

    Container<RoofPolygon>& polygons = parts.m_polygons;
    for (int s = 0; s < parts.m_selected.Count(); s++) {
        const int f = parts.m_selected.Get(s);
        parts.m_roofPolygonOf.GetM(f) = polygons.Count();
        RoofPolygon* rp = new RoofPolygon(mesh, parts.m_selected, f, cs, tol);
        polygons.m_array = MoveItemToCont(polygons.m_array, polygons.m_count, polygons.m_count_mem, rp, 16);
    }

    Container<DynamicArray<int>>& pointEdges = parts.m_pointEdges;
    for (int p = 0; p < mesh.m_pnts.Count(); p++)
        pointEdges.AddNew(mesh.m_pnts.Count());
    Container<RoofEdge>& edges = parts.m_edges;
    for (int r = 0; r < polygons.Count(); r++) {
        const RoofPolygon& rp = polygons.Get(r);
        const int n = rp.OutlineCount();
        for (int e = 0; e < n; e++) {
            const int a = rp.OutlinePnt(e);
            const int b = rp.OutlinePnt((e + 1) % n);
            const DynamicArray<int>& la = pointEdges.Get(a);
            const DynamicArray<int>& lb = pointEdges.Get(b);
            bool exists = false;
            for (int i = 0; i < la.Count() && !exists; i++)
                for (int k = 0; k < lb.Count() && !exists; k++)
                    exists = la.Get(i) == lb.Get(k);
            if (exists)
                continue;
            RoofEdge* edge = new RoofEdge(mesh, parts.m_selectedFlags, polygons, parts.m_roofPolygonOf, a, b, cs);
            const int index = edges.Count();
            edges.m_array = MoveItemToCont(edges.m_array, edges.m_count, edges.m_count_mem, edge, 16);
            if (edge->m_kind >= kRoofEdgRidge && edge->m_kind <= kRoofEdgBargeRight) {
                pointEdges.GetM(a).AddItemToArray(index, 4);
                pointEdges.GetM(b).AddItemToArray(index, 4);
            }
        }
    }
    return true;
}

// A roof face.

RoofPolygon::RoofPolygon(Polys& mesh, const DynamicArray<int>& selected, int polygonIndex, const CSys<double>& cs,
                         double tol)
    : m_mesh(&mesh), m_polI(polygonIndex)
{
    Pol& pol = mesh.m_pols.GetM(polygonIndex);
    Vec3<double> n;
    mesh.m_pnts.CalcIndexedPolygonNormal(pol.m_polpnt, n);
    const Vec3<double>& up = cs.m_k;
    m_cs.SetFromPntNormal(pol.PntPos(0), n, up);

    pol.Free2d();
    pol.Alloc2d(m_cs);
    pol.ExtractLoops(m_loops, false, true);
    if (m_loops.Count() == 0) {
        DynamicArray<int>& all = m_loops.AddNew(1);
        for (int c = 0; c < pol.Count(); c++)
            all.AddItemToArray(c, pol.Count());
    } else if (!pol.PolOrientation()) {
        Pol::ReverseKeepFirst(m_loops.GetM(0));
    }

    const DynamicArray<int>& outline = m_loops.Get(0);
    const int count = outline.Count();
    DynamicArray<Vec2<double>> xy;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int v = 0; v < count; v++) {
        const Vec3<double> d = pol.PntPos(outline.Get(v)) - m_cs.m_o;
        const Vec2<double> p(d.Dot(m_cs.m_i), d.Dot(m_cs.m_j));
        xy.AddItemToArray(p, count);
        if (v == 0 || p.x < minX)
            minX = p.x;
        if (v == 0 || p.x > maxX)
            maxX = p.x;
        if (v == 0 || p.y < minY)
            minY = p.y;
        if (v == 0 || p.y > maxY)
            maxY = p.y;
    }
    auto within = [tol](double value, double a, double b) {
        return value > a - tol && value < a + tol && value > b - tol && value < b + tol;
    };
    for (int e = 0; e < count; e++) {
        const Vec2<double>& p = xy.Get(e);
        const Vec2<double>& q = xy.Get((e + 1) % count);
        const int a = OutlinePnt(e);
        const int b = OutlinePnt((e + 1) % count);
        std::int32_t flags = 0;
        DynamicArray<SIEP> recs;
        mesh.poltop.TwoPntIncidPolys(a, b, recs, false);
        DynamicArray<SIEP> kept;
        for (int r = 0; r < recs.Count(); r++)
            for (int s = 0; s < selected.Count(); s++)
                if (selected.Get(s) == recs.Get(r).m_surfI) {
                    kept.AddItemToArray(recs.Get(r), 2);
                    break;
                }
        if (kept.Count() == 1) {
            flags |= kRoofEdgFree;
        } else if (kept.Count() == 2) {
            const double fold =
                mesh.PolAngleAt(kept.Get(0).m_surfI, kept.Get(1).m_surfI, kept.Get(0).m_surfEdg, kept.Get(1).m_surfEdg);
            if (fold < kShingleFoldMax && std::fabs(p.y - q.y) > tol)
                flags |= kRoofEdgValley;
        }
        if (within(minY, p.y, q.y)) {
            flags |= kRoofEdgBottom;
            m_bottomEdgs.AddItemToArray(e, 4);
        }
        if (within(maxX, p.x, q.x)) {
            flags |= kRoofEdgRight;
            m_rightEdgs.AddItemToArray(e, 4);
        }
        if (within(maxY, p.y, q.y)) {
            flags |= kRoofEdgTop;
            m_topEdgs.AddItemToArray(e, 4);
        }
        if (within(minX, p.x, q.x)) {
            flags |= kRoofEdgLeft;
            m_leftEdgs.AddItemToArray(e, 4);
        }
        m_edgFlags.AddItemToArray(flags, count);
    }
    m_slope = ShingleAngle(m_cs.m_k, up);
}

int RoofPolygon::OutlinePnt(int v) const
{
    return m_mesh->m_pols.Get(m_polI).PntI(m_loops.Get(0).Get(v));
}

namespace {

bool JoinsPnts(const RoofPolygon& rp, const DynamicArray<std::int32_t>& edgs, int a, int b)
{
    const int n = rp.OutlineCount();
    for (int k = 0; k < edgs.Count(); k++) {
        const int p = rp.OutlinePnt(edgs.Get(k));
        const int q = rp.OutlinePnt((edgs.Get(k) + 1) % n);
        if ((p == a && q == b) || (p == b && q == a))
            return true;
    }
    return false;
}

bool HasFreeEdg(const RoofPolygon& rp, const DynamicArray<std::int32_t>& edgs)
{
    for (int k = 0; k < edgs.Count(); k++)
        if ((rp.m_edgFlags.Get(edgs.Get(k)) & kRoofEdgFree) != 0)
            return true;
    return false;
}

} // namespace

bool RoofPolygon::IsLeftEdge(int a, int b) const
{
    return JoinsPnts(*this, m_leftEdgs, a, b);
}

bool RoofPolygon::IsRightEdge(int a, int b) const
{
    return JoinsPnts(*this, m_rightEdgs, a, b);
}

bool RoofPolygon::IsFreeLeft() const
{
    return HasFreeEdg(*this, m_leftEdgs);
}

bool RoofPolygon::IsFreeRight() const
{
    return HasFreeEdg(*this, m_rightEdgs);
}

// A roof edge.

RoofEdge::RoofEdge(Polys& mesh, const DynamicArray<bool>& selectedFlags, const Container<RoofPolygon>& roofPolygons,
                   const DynamicArray<int>& roofPolygonOfPolygon, int a, int b, const CSys<double>& cs)
    : m_mesh(&mesh), m_worldUp(cs.m_k), m_startI(a), m_endI(b)
{
    mesh.poltop.TwoPntIncidPolys(a, b, m_faces, false);
    for (int r = 0; r < m_faces.Count();) {
        if (!selectedFlags.Get(m_faces.Get(r).m_surfI)) {
            m_faces.GetM(r) = m_faces.Get(m_faces.Count() - 1);
            m_faces.DeleteLast();
        } else {
            r++;
        }
    }
    m_start = mesh.m_pnts.PntsArray().Get(a).m_pos;
    m_end = mesh.m_pnts.PntsArray().Get(b).m_pos;
    m_dir = m_end - m_start;
    m_dir.Normalize();
    const double alpha = ShingleAngle(m_dir, m_worldUp);
    auto reverse = [this] {
        std::swap(m_startI, m_endI);
        std::swap(m_start, m_end);
        m_dir = m_dir * -1.0;
    };
    if (m_faces.Count() == 1) {
        const int r = roofPolygonOfPolygon.Get(m_faces.Get(0).m_surfI);
        const RoofPolygon& rp = roofPolygons.Get(r);
        if (rp.IsLeftEdge(a, b))
            m_kind = kRoofEdgBargeLeft;
        else if (rp.IsRightEdge(a, b))
            m_kind = kRoofEdgBargeRight;
        else
            m_kind = kRoofEdgPlain;
        if (alpha > kShingleAboveWall) {
            m_sloped = true;
        } else if (alpha < kShingleBelowWall) {
            m_sloped = true;
            reverse();
        }
        m_edgUp = rp.m_cs.m_k;
    } else if (m_faces.Count() == 2) {
        if (alpha > kShingleAboveWall) {
            m_kind = kRoofEdgSlope;
            m_sloped = true;
        } else if (alpha < kShingleBelowWall) {
            m_kind = kRoofEdgSlope;
            m_sloped = true;
            reverse();
        } else {
            m_kind = kRoofEdgRidge;
        }
        const SIEP& f0 = m_faces.Get(0);
        const SIEP& f1 = m_faces.Get(1);
        if (mesh.PolAngleAt(f0.m_surfI, f1.m_surfI, f0.m_surfEdg, f1.m_surfEdg) < kShingleFoldMax)
            m_kind = kRoofEdgFold;
        m_edgUp = m_worldUp;
    } else {
        m_kind = kRoofEdgPlain;
        m_edgUp = m_worldUp;
    }
}
