#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/QuadElem.h"

#include <utility>

#include "Scene/Modules/BUndo.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Scene.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ContainerAssign.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ContainerSwap.h"

void QuadElem::ResetIn()
{
    quad.Reset(0);
    quad_topo.Free();
    quad_map.DeleteItems();
    elem_quad.DeleteItems();
    track_pnt.Reset(0);
    track_quad.Reset(0);
    track_pnt_outpnt.Reset(0);
    m_grouped = false;
    Elements::ResetIn();
}

void QuadElem::EmptyOut()
{
    out_pntpos.Reset(0);
    out_box.SetEmpty();
    out_quad.Reset(0);
    out_quad_map.DeleteItems();
}

void QuadElem::ResetOut()
{
    EmptyOut();
}

void QuadElem::CopyIn(const Elements& elem, bool copy_mats)
{
    ASRT("Invalid input type!" && dynamic_cast<const QuadElem*>(&elem));
    const QuadElem& src = static_cast<const QuadElem&>(elem);
    // The arrays held are reused: an edit copies its backup in at every step.
    CopyArray(quad, src.quad);
    AssignArrays(quad_topo.m_pntquad, src.quad_topo.m_pntquad);
    CopyArray(quad_topo.m_quadedg, src.quad_topo.m_quadedg);
    AssignArrays(quad_topo.m_edgquad, src.quad_topo.m_edgquad);
    quad_map = src.quad_map;
    AssignArrays(elem_quad, src.elem_quad);
    track_pnt.Reset(0);
    track_quad.Reset(0);
    track_pnt_outpnt.Reset(0);
    m_grouped = src.m_grouped;
    m_loop_pnts = src.m_loop_pnts;
    m_loop_at = src.m_loop_at;
    Elements::CopyIn(elem, copy_mats);
}

void QuadElem::BeginBuild(Wrap& wrap)
{
    BUndo& undo = wrap.SceneM().UndoM();
    if (undo.IsActive())
        undo.WrapMeshWillBeModified(wrap);
    StartBuild();
}

void QuadElem::StartBuild()
{
    track_pnt.Reset(0);
    track_pnt.ReAllocArrayMem(PntCount());
    for (int i = 0; i < PntCount(); i++)
        track_pnt.AddFastToArray(e_MeshElem_Kept);
    track_quad.Reset(0);
    track_quad.ReAllocArrayMem(quad.Count());
    for (int i = 0; i < quad.Count(); i++)
        track_quad.AddFastToArray(e_MeshElem_Kept);
    EmptyOut();
    track_pnt_outpnt.Reset(0);
    track_pnt_outpnt.ReAllocArrayMem(PntCount());
    for (int i = 0; i < PntCount(); i++)
        track_pnt_outpnt.AddFastToArray(-1);
}

namespace {

// One output face: fields without meaning for it are -1, 0, -1.
PlatfQuad OutFace(int count, const int* ids, const uint8_t* vis, int matI, int smg)
{
    PlatfQuad f;
    f.m_count = count;
    for (int k = 0; k < 4; k++) {
        f.m_pnt[k] = k < count ? ids[k] : -1;
        f.m_edgvis[k] = k < count ? vis[k] : 0;
    }
    f.m_matI = matI;
    f.m_smgpol = smg;
    f.m_elem = -1;
    return f;
}

bool AreNeighbours(int a, int b, int n)
{
    return (a + 1) % n == b || (b + 1) % n == a;
}

} // namespace

void QuadElem::WritePolys(Container<Pol>& polys, const Container<UVMap<Polys, Pol, double>>& uv_maps,
                          const DynamicArray<int>* polI_ext)
{
    const int count = polI_ext != nullptr ? polI_ext->Count() : polys.Count();
    WritePolysPart(polys, uv_maps, polI_ext, 0, count, WriteBase(), count);
}

void QuadElem::WritePolysPart(Container<Pol>& polys, const MeshUVMaps& uv_maps, const DynamicArray<int>* polI_ext,
                              int first, int end, int base, int expected)
{
    ASRT(first>=0 && first<=end && end<=(polI_ext != nullptr ? polI_ext->Count() : polys.Count()));
    DynamicArray<int> map_index;
    for (int m = 0; m < uv_maps.Count(); m++)
        MatchOutMap(out_quad_map, map_index, uv_maps.Get(m).Name(), m, out_quad.Count());
    // Maps of earlier calls that no mesh map feeds get zeros.
    while (map_index.Count() < out_quad_map.Count())
        map_index.AddItemToArray(-1, 4);
    // Every polygon gives a face or more: the faces and their map entries
    // grow by as many as the polygons at first, then by doubling, so that
    // no pass over the polygons counts them beforehand.
    const auto grow_by = [&] { return out_quad.Count() > expected ? out_quad.Count() : expected; };
    // One buffer of corner ids for all polygons, not one per polygon.
    DynamicArray<int> ids;
    DynamicArray<Vec3<int>> tri_pos;
    const int* listed = polI_ext != nullptr && end > 0 ? polI_ext->GetP(0) : nullptr;
    for (int pos = first; pos < end; pos++) {
        const int polI = listed != nullptr ? listed[pos] : pos;
        ASRT(polI>=0 && polI<polys.Count());
        if (!polys.IsObj(polI) || polys.Get(polI).Count() <= 2)
            continue;
        Pol& pol = polys.GetM(polI);
        const int n = pol.Count();
        ids.Reset(0);
        if (ids.CountMem() < n)
            ids.ReAllocArrayMem(n);
        ids.SetCount(n);
        int* id = ids.GetMP(0);
        const int* corner = pol.m_polpnt.GetP(0);
        DynamicArray<Pnt<double>>& pnts = pol.PntsM().PntsArrayM();
        for (int k = 0; k < n; k++) {
            Pnt<double>& rec = pnts.GetM(corner[k]);
            if (rec.m_elempnt == -1) {
                const int id = track_pnt_outpnt.Count();
                rec.SetNewWritten(id);
                track_pnt_outpnt.AddItemToArray(out_pntpos.Count(), PntCount() + 16);
                out_pntpos.AddItemToArray(rec.m_pos, 16);
                out_box.AddPnt(rec.m_pos);
            } else if (rec.m_elempnt >= 0 && rec.m_elempnt < PntCount()) {
                track_pnt.GetM(rec.m_elempnt) = e_MeshElem_Used;
            }
            id[k] = rec.m_elempnt;
        }
        int matI;
        int smg;
        if (pol.Attr1 == -1) {
            matI = pol.Attr3 == -1 ? 0 : pol.Attr3;
            smg = pol.Attr4 == -1 ? 0 : base + pos;
        } else {
            const PlatfQuad& head = quad.Get(elem_quad.Get(pol.Attr1).Get(0));
            matI = head.MatI();
            smg = head.SmgPol();
        }
        const int grow = grow_by();
        if (n == 4) {
            // The face made in its slot: OutFace of four visible sides.
            PlatfQuad& f = out_quad.AddEmptyItemToArray(grow);
            f.m_count = 4;
            for (int k = 0; k < 4; k++) {
                f.m_pnt[k] = id[k];
                f.m_edgvis[k] = 1;
            }
            f.m_matI = matI;
            f.m_smgpol = smg;
            f.m_elem = -1;
            WritePolQuadUv(map_index, uv_maps, polI, grow);
            continue;
        }
        tri_pos.Reset(0);
        pol.Triangulate(nullptr, &tri_pos);
        // The triangles face the side the polygon faces, its area vector. The
        // projection's orientation only says how the loop turns about the
        // normal of its first corner, which a loop starting at a reflex
        // corner (a face bridged out to its holes from a hole's corner) turns
        // the other way. Summed about the first corner: about the origin, a
        // small face far from it would lose its area in the products.
        Vec3<double> area(0, 0, 0);
        const Vec3<double> o = pnts.Get(corner[0]).m_pos;
        for (int k = 1; k + 1 < n; k++)
            area += (pnts.Get(corner[k]).m_pos - o).Cross(pnts.Get(corner[k + 1]).m_pos - o);
        Vec3<double> tris(0, 0, 0);
        for (int t = 0; t < tri_pos.Count(); t++) {
            const Vec3<int>& c = tri_pos.Get(t);
            const Vec3<double>& a = pnts.Get(corner[c.x]).m_pos;
            tris += (pnts.Get(corner[c.y]).m_pos - a).Cross(pnts.Get(corner[c.z]).m_pos - a);
        }
        if (tris.Dot(area) < 0)
            for (int t = 0; t < tri_pos.Count(); t++)
                std::swap(tri_pos.GetM(t).x, tri_pos.GetM(t).z);
        // Two corners of one point (the runs of a bridge) span no area: such
        // a face would only lay a third and a fourth face on an edge.
        int kept = 0;
        for (int t = 0; t < tri_pos.Count(); t++) {
            const Vec3<int> c = tri_pos.Get(t);
            if (id[c.x] != id[c.y] && id[c.y] != id[c.z] && id[c.z] != id[c.x] && kept++ != t)
                tri_pos.GetM(kept - 1) = c;
        }
        tri_pos.SetCount(kept);
        const int corners = pol.Count();
        for (int t = 0; t < tri_pos.Count(); t++) {
            const Vec3<int>& c = tri_pos.Get(t);
            const int tid[3] = {ids.Get(c.x), ids.Get(c.y), ids.Get(c.z)};
            const uint8_t vis[3] = {uint8_t(AreNeighbours(c.x, c.y, corners)),
                                    uint8_t(AreNeighbours(c.y, c.z, corners)),
                                    uint8_t(AreNeighbours(c.z, c.x, corners))};
            out_quad.AddItemToArray(OutFace(3, tid, vis, matI, smg), grow);
        }
        if (out_quad.Count() > 0)
            WritePolTriplesUv(map_index, uv_maps, polI, tri_pos, grow);
    }
}

void QuadElem::DeleteElem(int elemI)
{
    if (elemI == -1)
        return;
    const DynamicArray<int>& faces = elem_quad.Get(elemI);
    for (int i = 0; i < faces.Count(); i++) {
        const int q = faces.Get(i);
        track_quad.GetM(q) = e_MeshElem_Deleted;
        const PlatfQuad& f = quad.Get(q);
        const int n = f.Count();
        for (int k = 0; k < n; k++) {
            e_MeshElem& s = track_pnt.GetM(f.m_pnt[k]);
            if (s == e_MeshElem_Kept)
                s = e_MeshElem_Deleted;
        }
    }
}

void QuadElem::DeleteElems(const DynamicArray<int>& elemIs)
{
    for (int i = 0; i < elemIs.Count(); i++)
        DeleteElem(elemIs.Get(i));
}

void QuadElem::DeleteAllElems()
{
    for (int i = 0; i < ElemCount(); i++)
        DeleteElem(i);
}

bool QuadElem::MapOutCorners(int first)
{
    for (int i = first; i < out_quad.Count(); i++) {
        PlatfQuad& f = out_quad.GetM(i);
        for (int k = 0; k < f.Count(); k++) {
            const int id = f[k];
            if (id < 0 || id >= track_pnt_outpnt.Count())
                return false;
            const int o = track_pnt_outpnt.Get(id);
            if (o < 0 || o >= out_pntpos.Count())
                return false;
            f[k] = o;
        }
    }
    return true;
}

bool QuadElem::BuildEnd()
{
    ASRT(track_quad.Count()==quad.Count());
    ASRT(track_pnt.Count()==m_pntpos.Count());
    ASRT(track_pnt_outpnt.Count()>=m_pntpos.Count());
    // A point of a kept face survives a deletion through a neighbouring element.
    for (int q = 0; q < quad.Count(); q++) {
        if (track_quad.Get(q) != e_MeshElem_Kept)
            continue;
        const PlatfQuad& f = quad.Get(q);
        for (int k = 0; k < f.Count(); k++)
            track_pnt.GetM(f[k]) = e_MeshElem_Kept;
    }
    for (int j = 0; j < PntCount(); j++) {
        if (track_pnt.Get(j) == e_MeshElem_Deleted)
            continue;
        track_pnt_outpnt.GetM(j) = out_pntpos.Count();
        out_pntpos.AddItemToArray(m_pntpos.Get(j), PntCount());
        out_box.AddPnt(m_pntpos.Get(j));
    }
    bool ok = MapOutCorners(0);
    const int written = out_quad.Count();
    DynamicArray<int> kept;
    for (int q = 0; ok && q < quad.Count(); q++) {
        if (track_quad.Get(q) == e_MeshElem_Deleted)
            continue;
        out_quad.AddItemToArray(quad.Get(q), quad.Count());
        kept.AddItemToArray(q, quad.Count());
        ok = MapOutCorners(out_quad.Count() - 1);
    }
    if (!ok) {
        // Not the virtual ResetOut: the host form keeps its last object.
        EmptyOut();
        return false;
    }
    CompleteOutMaps(kept, written);
    return true;
}

bool QuadElem::IsOutGroupedAsIn() const
{
    if (!m_grouped || out_quad.Count() != quad.Count() || out_pntpos.Count() != PntCount())
        return false;
    for (int q = 0; q < quad.Count(); q++) {
        const PlatfQuad& a = quad.Get(q);
        const PlatfQuad& b = out_quad.Get(q);
        if (a.m_count != b.m_count)
            return false;
        for (int k = 0; k < a.Count(); k++)
            if (a.m_pnt[k] != b.m_pnt[k] || a.m_edgvis[k] != b.m_edgvis[k])
                return false;
    }
    return true;
}

void QuadElem::CarryGroupsOver()
{
    ASRT(m_loop_at.size()==static_cast<std::size_t>(ElemCount())+1);
    for (int q = 0; q < quad.Count(); q++)
        out_quad.GetM(q).SetElem(quad.Get(q).Elem());
    quad_map.DeleteItems();
    track_pnt.Reset(0);
    track_quad.Reset(0);
    track_pnt_outpnt.Reset(0);
    SwapArrays<Vec3<double>>(m_pntpos, out_pntpos);
    SwapArrays(quad, out_quad);
    SwapContainers(quad_map, out_quad_map);
    for (int e = 0; e < ElemCount(); e++) {
        DynamicArray<int>& outline = m_elem_pnt.GetM(e);
        outline.Reset(0);
        const std::size_t end = static_cast<std::size_t>(m_loop_at[static_cast<std::size_t>(e) + 1]);
        for (std::size_t i = static_cast<std::size_t>(m_loop_at[static_cast<std::size_t>(e)]); i < end; i++)
            outline.AddItemToArray(m_loop_pnts[i], 8);
        OrientElemOutline(e);
    }
    ResetOut();
}

void QuadElem::OutToIn()
{
    if (IsOutGroupedAsIn()) {
        CarryGroupsOver();
        return;
    }
    ResetIn();
    SwapArrays<Vec3<double>>(m_pntpos, out_pntpos);
    SwapArrays(quad, out_quad);
    SwapContainers(quad_map, out_quad_map);
    if (PntCount() > 0 && quad.Count() > 0) {
        AddMeshPlatf_GroupQuads_Step3(0, quad.Count(), 0, PntCount());
        m_grouped = true;
    }
    ResetOut();
}

void QuadElem::ReadElemAttrs(DynamicArray<int>& mats, DynamicArray<int>& smg)
{
    mats.Reset(0);
    smg.Reset(0);
    for (int e = 0; e < ElemCount(); e++) {
        const PlatfQuad& f = quad.Get(elem_quad.Get(e).Get(0));
        mats.AddItemToArray(f.MatI(), ElemCount());
        smg.AddItemToArray(f.SmgPol(), ElemCount());
    }
}

int QuadElem::ElemMatI(int elemI) const
{
    return quad.Get(elem_quad.Get(elemI).Get(0)).MatI();
}

const BBox<double>& QuadElem::OutBox() const
{
    ASRT(out_box.IsActive());
    return out_box;
}

bool QuadElem::HasOutBox() const
{
    return out_box.IsActive() && out_box.m_max.x >= out_box.m_min.x && out_box.m_max.y >= out_box.m_min.y &&
           out_box.m_max.z >= out_box.m_min.z;
}

bool QuadElem::CollectUsedMats(DynamicArray<int>& mat_pos, DynamicArray<int>& used) const
{
    mat_pos.Reset(0);
    mat_pos.ReAllocArrayMem(m_mat.Count());
    for (int i = 0; i < m_mat.Count(); i++)
        mat_pos.AddFastToArray(0);
    bool unmatched = false;
    for (int f = 0; f < out_quad.Count(); f++) {
        const int m = out_quad.Get(f).MatI();
        // An index beyond the list (stored faces of a shorter list) counts
        // as no material rather than stopping the host's writer.
        if (m < 0 || m >= mat_pos.Count())
            unmatched = true;
        else
            mat_pos.GetM(m) = 1;
    }
    for (int i = 0; i < mat_pos.Count(); i++) {
        if (mat_pos.Get(i) == 0)
            continue;
        mat_pos.GetM(i) = used.Count();
        used.AddItemToArray(i, mat_pos.Count());
    }
    return unmatched;
}
