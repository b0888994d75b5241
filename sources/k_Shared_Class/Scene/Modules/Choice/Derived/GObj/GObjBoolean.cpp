// The boolean application of the object base: a cutter's mesh against a
// target's volumes, the result written into the target's sink.
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "_KTL_/Lang/Asrt.h"

void GObj::WriteMeshAsNew(Polys& mesh, Elements& sink)
{
    mesh.m_pnts.MarkAllNew();
    sink.WritePolys(mesh.m_pols, mesh.m_uvmaps, nullptr);
    sink.WriteSurfs(mesh.m_surfs, mesh.m_pnts);
}

void GObj::WriteCutResult(Polys& result, const DynamicArray<int>& replaced, bool merge, double angle, double dist)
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
    result.MergeCoplanarPols(merged, gone, true, true, angle, dist);
    // The merged polygons index a copy of the result's points, so they fit
    // its numbering; the null slots they leave are not written.
    result.RemapShpInstPols(gone);
    result.AddPolsCopies(merged);
    sink.WritePolys(result.m_pols, result.m_uvmaps, nullptr);
}

void GObj::ApplyBoolean(GObj& cutter, int mode, bool, int reduce, GObj& target, const CSys<double>&, double, double tol,
                        bool, const UVParams*)
{
    if (mode == 0) {
        WriteMeshAsNew(cutter.m_polys, cutter.ElemM());
        return;
    }
    Polys result(target.ElemP());
    DynamicArray<int> replaced;
    target.m_volumes.CutPolysByEdges(result, &replaced, cutter.m_polys, nullptr, mode, tol);
    // The angle lets the pieces of one face merge across the cut's rounding;
    // the tolerance keeps a finely divided curved face from merging as flat.
    WriteCutResult(result, replaced, reduce != 0, 0.1, tol);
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
