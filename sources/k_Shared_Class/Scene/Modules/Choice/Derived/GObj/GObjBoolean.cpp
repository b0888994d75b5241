// The boolean application of the object base: a cutter's mesh against a
// target's volumes, the result written into the target's sink.
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/QuadElem.h"
#include "_KTL_/Lang/Asrt.h"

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
