// The boolean application of the object base: a cutter's mesh against a
// target's volumes, the result written into the target's sink.
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/QuadElem.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// The area vector of a polygon's loop.
Vec3<double> AreaVector(const Pol& pol)
{
    Vec3<double> n(0, 0, 0);
    const Vec3<double>& o = pol.PntPos(0);
    for (int k = 1; k + 1 < pol.Count(); k++)
        n = n + (pol.PntPos(k) - o).Cross(pol.PntPos(k + 1) - o);
    return n;
}

// A result that touches itself along an edge (a hole meeting the air there
// alone) runs that edge twice each way: four faces about one line, which no
// check of a closed solid takes. Each sheet but the first gets the edge of
// its own, through a point of its own at the edge's middle, so that every
// edge is run once each way. The faces about the line pair up by the
// material between them, found from their turn about it; a line whose faces
// do not alternate in and out is left alone.
void SplitSheets(Polys& mesh)
{
    // The maps keep a list per polygon's corners, which a split would
    // outgrow: a mapped mesh is written as it came.
    if (mesh.m_uvmaps.Count() > 0)
        return;
    // Most results run no edge twice the same way: a sorted list of their
    // edges says so before any map is built.
    std::vector<std::pair<int, int>> edges;
    for (int i = 0; i < mesh.m_pols.Count(); i++) {
        if (!mesh.m_pols.IsObj(i))
            continue;
        const Pol& pol = mesh.m_pols.Get(i);
        // Only a mesh whose polygons all index its own points is split.
        if (&pol.Pnts() != &mesh.m_pnts || pol.Count() < 3)
            return;
        for (int k = 0; k < pol.Count(); k++) {
            if (pol.PntI(k) < 0 || pol.PntI(k) >= mesh.m_pnts.Count())
                return;
            edges.emplace_back(pol.PntI(k), pol.PntI((k + 1) % pol.Count()));
        }
    }
    std::sort(edges.begin(), edges.end());
    if (std::adjacent_find(edges.begin(), edges.end()) == edges.end())
        return;
    struct Run {
        int pol, corner;
    };
    std::map<std::pair<int, int>, std::vector<Run>> runs;
    for (int i = 0; i < mesh.m_pols.Count(); i++) {
        if (!mesh.m_pols.IsObj(i))
            continue;
        const Pol& pol = mesh.m_pols.Get(i);
        for (int k = 0; k < pol.Count(); k++)
            runs[{pol.PntI(k), pol.PntI((k + 1) % pol.Count())}].push_back({i, k});
    }
    // Per polygon, the corners after which a new point goes.
    std::map<int, std::vector<std::pair<int, int>>> inserts;
    for (const auto& [edge, forth] : runs) {
        if (edge.first >= edge.second || forth.size() < 2)
            continue;
        const auto back_at = runs.find({edge.second, edge.first});
        if (back_at == runs.end() || back_at->second.size() != forth.size())
            continue;
        const Vec3<double> a = mesh.m_pnts.PntsArray().Get(edge.first).m_pos;
        const Vec3<double> b = mesh.m_pnts.PntsArray().Get(edge.second).m_pos;
        Vec3<double> d = b - a;
        if (d.Length() == 0)
            continue;
        d = d / d.Length();
        // A frame about the line.
        Vec3<double> u = std::fabs(d.x) < 0.6 ? Vec3<double>(1, 0, 0) : Vec3<double>(0, 1, 0);
        u = u - d * d.Dot(u);
        u = u / u.Length();
        const Vec3<double> v = d.Cross(u);
        struct About {
            Run run;
            bool forward;
            double angle;
            bool ahead; // the material lies toward the next face round
        };
        std::vector<About> about;
        bool sound = true;
        for (const bool forward : {true, false})
            for (const Run& r : forward ? forth : back_at->second) {
                const Vec3<double> n = AreaVector(mesh.m_pols.Get(r.pol));
                // Into the face from the line, square to it.
                Vec3<double> t = n.Cross(forward ? d : d * -1.0);
                t = t - d * d.Dot(t);
                if (t.Length() == 0 || n.Length() == 0) {
                    sound = false;
                    continue;
                }
                about.push_back({r, forward, std::atan2(t.Dot(v), t.Dot(u)), n.Dot(d.Cross(t)) < 0});
            }
        if (!sound)
            continue;
        std::sort(about.begin(), about.end(), [](const About& p, const About& q) { return p.angle < q.angle; });
        const std::size_t m = about.size();
        const std::size_t first = about[0].ahead ? 0 : 1;
        for (std::size_t k = 0; k < m && sound; k++) {
            const About& p = about[(first + k) % m];
            const About& q = about[(first + k + 1) % m];
            sound = k % 2 == 1 || (p.ahead && !q.ahead && p.forward != q.forward && p.angle != q.angle);
        }
        if (!sound)
            continue;
        for (std::size_t k = 2; k < m; k += 2) {
            const int mid = mesh.m_pnts.AddPnt((a + b) * 0.5);
            for (const std::size_t j : {k, k + 1}) {
                const About& s = about[(first + j) % m];
                inserts[s.run.pol].push_back({s.run.corner, mid});
            }
        }
    }
    for (auto& [polI, list] : inserts) {
        Pol& pol = mesh.m_pols.GetM(polI);
        std::sort(list.begin(), list.end());
        DynamicArray<int> loop;
        std::size_t next = 0;
        for (int k = 0; k < pol.Count(); k++) {
            loop.AddItemToArray(pol.PntI(k), 8);
            for (; next < list.size() && list[next].first == k; next++)
                loop.AddItemToArray(list[next].second, 8);
        }
        pol.m_polpnt.ResetMemArray();
        for (int k = 0; k < loop.Count(); k++)
            pol.m_polpnt.AddItemToArray(loop.Get(k), 8);
        pol.Free2d();
        pol.RefreshBounds();
    }
    // A point where sheets meet (an end of such an edge at the solid's
    // outline) splits too: one point per fan of faces about it, the fans
    // told apart by the edges now run once each way. A fan that leaves the
    // written faces (through a kept face of the target) keeps the point, and
    // so does the first where every fan stays within them.
    std::map<std::pair<int, int>, std::pair<int, int>> after;
    std::vector<std::vector<std::pair<int, int>>> at(static_cast<std::size_t>(mesh.m_pnts.Count()));
    // The loops before any point splits, which the edges are read from.
    std::vector<std::vector<int>> loops(static_cast<std::size_t>(mesh.m_pols.Count()));
    for (int i = 0; i < mesh.m_pols.Count(); i++) {
        if (!mesh.m_pols.IsObj(i))
            continue;
        const Pol& pol = mesh.m_pols.Get(i);
        for (int k = 0; k < pol.Count(); k++) {
            const int p = pol.PntI(k), q = pol.PntI((k + 1) % pol.Count());
            if (!after.emplace(std::make_pair(p, q), std::make_pair(i, k)).second)
                return;
            at[static_cast<std::size_t>(p)].push_back({i, k});
            loops[static_cast<std::size_t>(i)].push_back(p);
        }
    }
    for (std::size_t p = 0; p < at.size(); p++) {
        const std::vector<std::pair<int, int>>& corners = at[p];
        if (corners.size() < 2)
            continue;
        const CornerFans fans = FansOfCorners(corners.size(), [&](std::size_t c) {
            // Across a corner's incoming edge to the face that runs it the
            // other way, at that face's corner here.
            const std::vector<int>& loop = loops[static_cast<std::size_t>(corners[c].first)];
            const int prev = loop[(static_cast<std::size_t>(corners[c].second) + loop.size() - 1) % loop.size()];
            const auto twin = after.find({static_cast<int>(p), prev});
            const auto next = twin == after.end() ? corners.end()
                                                  : std::find(corners.begin(), corners.end(), twin->second);
            return next == corners.end() ? -1 : static_cast<int>(next - corners.begin());
        });
        bool kept = std::find(fans.open.begin(), fans.open.end(), true) != fans.open.end();
        std::map<int, int> copies;
        for (std::size_t c = 0; c < corners.size(); c++) {
            const int r = fans.fan[c];
            if (fans.open[static_cast<std::size_t>(r)])
                continue;
            auto it = copies.find(r);
            if (it == copies.end()) {
                int id = static_cast<int>(p);
                if (kept) {
                    // A copy first: the store may move as it grows.
                    const Vec3<double> at = mesh.m_pnts.PntsArray().Get(static_cast<int>(p)).m_pos;
                    id = mesh.m_pnts.AddPnt(at);
                }
                kept = true;
                it = copies.emplace(r, id).first;
            }
            if (it->second == static_cast<int>(p))
                continue;
            Pol& pol = mesh.m_pols.GetM(corners[c].first);
            pol.m_polpnt.GetM(corners[c].second) = it->second;
            pol.Free2d();
        }
    }
}

} // namespace

void GObj::WriteMeshAsNew(Polys& mesh, Elements& sink)
{
    mesh.m_pnts.MarkAllNew();
    sink.WritePolys(mesh.m_pols, mesh.m_uvmaps, nullptr);
    sink.WriteSurfs(mesh.m_surfs, mesh.m_pnts);
}

void GObj::WriteCutResult(Polys& result, const DynamicArray<int>& replaced, bool merge, double angle, double dist,
                          const Polys* cutter)
{
    Elements& sink = *result.ex_elems;
    if (result.m_pnts.Count() > 0) {
        result.poltop.FreePntPolI();
        result.poltop.AllocPntPolI();
    }
    sink.DeleteElems(replaced);
    if (!merge) {
        SplitSheets(result);
        sink.WritePolys(result.m_pols, result.m_uvmaps, nullptr);
        sink.WriteSurfs(result.m_surfs, result.m_pnts);
        return;
    }
    Polys merged(result.ex_elems);
    DynamicArray<int> gone;
    result.MergeCoplanarPols(merged, gone, true, true, angle, dist, cutter);
    // The merged polygons index a copy of the result's points, so they fit
    // its numbering; the null slots they leave are not written.
    result.RemapShpInstPols(gone);
    result.AddPolsCopies(merged);
    SplitSheets(result);
    sink.WritePolys(result.m_pols, result.m_uvmaps, nullptr);
}

bool GObj::ApplyBoolean(GObj& cutter, int mode, bool, int reduce, GObj& target, const CSys<double>&, double, double tol,
                        bool, const UVParams*)
{
    if (mode == 0) {
        WriteMeshAsNew(cutter.m_polys, cutter.ElemM());
        return true;
    }
    Polys result(target.ElemP());
    DynamicArray<int> replaced;
    const bool kept = target.m_volumes.CutPolysByEdges(result, &replaced, cutter.m_polys, nullptr, mode, tol);
    // The angle lets the pieces of one face merge across the cut's rounding;
    // the tolerance keeps a finely divided curved face from merging as flat.
    WriteCutResult(result, replaced, reduce != 0, kCutMergeAngle, tol, &cutter.m_polys);
    return kept;
}

void GObj::ArrangeDrills(const DynamicArray<const Polys*>& drills, double tol, Polys& apart,
                         DynamicArray<const Polys*>& rest)
{
    struct Placed {
        BBox<double> box;
        const Polys* mesh;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < drills.Count(); i++) {
        Placed d{BBox<double>(), drills.Get(i)};
        d.mesh->CalcBox(d.box);
        if (d.box.IsActive())
            placed.push_back(d);
    }
    // On the grid of the tolerance: the openings on one face stand a rounding
    // apart in depth, and that rounding (which comes from what was cut
    // before them) must not decide the order the face's holes are bridged in.
    const auto key = [tol](const Vec3<double>& v) {
        const auto at = [tol](double c) { return tol > 0 ? std::round(c / tol) : c; };
        return std::make_tuple(at(v.x), at(v.y), at(v.z));
    };
    std::stable_sort(placed.begin(), placed.end(), [&](const Placed& a, const Placed& b) {
        if (key(a.box.m_min) != key(b.box.m_min))
            return key(a.box.m_min) < key(b.box.m_min);
        return key(a.box.m_max) < key(b.box.m_max);
    });
    // Sorted by their low x, a drill's box meets only those after it that
    // start before it ends.
    std::vector<bool> meets(placed.size(), false);
    for (std::size_t i = 0; i < placed.size(); i++)
        for (std::size_t j = i + 1; j < placed.size() && placed[j].box.m_min.x <= placed[i].box.m_max.x + tol; j++)
            if (placed[i].box.IsBoxOverlap(placed[j].box, tol))
                meets[i] = meets[j] = true;
    for (std::size_t i = 0; i < placed.size(); i++) {
        if (meets[i])
            rest.AddItemToArray(placed[i].mesh, 16);
        else
            apart.AddPolysNurbsUV(*placed[i].mesh, true, true, false);
    }
}

void GObj::CutByDrills(const DynamicArray<GObj*>& drills, Wrap& target, double tol)
{
    GObj& p = target.GObjM();
    Elements& sink = p.ElemM();
    std::vector<std::unique_ptr<Polys>> meshes;
    DynamicArray<const Polys*> list;
    for (int i = 0; i < drills.Count(); i++) {
        ASRT(drills.Get(i)->IsDrill());
        auto mesh = std::make_unique<Polys>(p.ElemP());
        drills.Get(i)->AddDrill(target, tol, *mesh);
        if (mesh->m_pols.Count() == 0)
            continue;
        list.AddItemToArray(mesh.get(), 16);
        meshes.push_back(std::move(mesh));
    }
    Polys apart(p.ElemP());
    DynamicArray<const Polys*> rest;
    ArrangeDrills(list, tol, apart, rest);
    // One tolerance for every cut, taken against the wall as it stands
    // before the first: a later cut at another would take what an earlier
    // one welded for geometry.
    double at = -1;
    const auto cut = [&](const Polys& drill) {
        if (drill.m_pols.Count() == 0)
            return;
        GObj vols(p.ElemP());
        vols.AllocVolumes(true, true);
        if (at < 0) {
            at = tol;
            for (int i = 0; i < list.Count(); i++)
                at = std::min(at, CutTol(*list.Get(i), vols.m_volumes, tol));
        }
        // Made after the target, so it goes first.
        GObj cutter(p.ElemP());
        cutter.m_polys.AddPolysNurbsUV(drill, true, true, false);
        if (!ApplyBoolean(cutter, 2, false, 1, vols, CSys<double>(), 1.0, at, false, nullptr))
            p.NoteHolesLost();
    };
    // The drills apart from one another are one closed mesh of disjoint
    // shells: one difference bridges each face's holes once.
    sink.BeginBuild(target);
    cut(apart);
    if (!sink.BuildEnd())
        return;
    sink.WriteMat(target);
    for (int i = 0; i < rest.Count(); i++) {
        SinkOutToIn(sink);
        sink.BeginBuild(target);
        cut(*rest.Get(i));
        if (!sink.BuildEnd())
            return;
        sink.WriteMat(target);
    }
}

void GObj::BoolCutEdges(GObj& target, const Polys& mesh, double tol)
{
    if (mesh.m_pols.Count() == 0)
        return;
    CutEdg cutter(mesh, false, nullptr);
    BBox<double> cbox;
    mesh.CalcBox(cbox);
    CVolumes& vols = target.m_volumes;
    for (int i = 0; i < vols.Count(); i++) {
        CutEdg& vol = vols.obj.GetM(i);
        if (vol.m_pols.Count() == 0)
            continue;
        const BBox<double>& box = vols.objBB.Get(i).m_box;
        ASRT(box.IsActive());
        if (!box.IsBoxOverlap(cbox, tol)) {
            for (int p = 0; p < vol.m_pols.Count(); p++) {
                if (vol.m_pols.Get(p).Attr1 == -1) {
                    vol.ex_elems->WritePolys(vol.m_pols, vol.m_uvmaps, nullptr);
                    break;
                }
            }
            continue;
        }
        vol.ResetTables();
        cutter.ResetTables();
        cutter.MarkCutPols(vol, vols.objBB.Get(i), tol);
        Polys pieces(target.ElemP());
        DynamicArray<int> cut;
        vol.CutPolsByEdges(pieces, cut, false, tol);
        for (int k = 0; k < cut.Count(); k++)
            target.ElemM().DeleteElem(vol.m_pols.Get(cut.Get(k)).Attr1);
        target.ElemM().WritePolys(pieces.m_pols, pieces.m_uvmaps, nullptr);
    }
}
