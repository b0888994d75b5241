// The quad sink's UV maps: filled per written face from the mesh's maps,
// completed from the build maps for the kept faces, and read back into a
// mesh.
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/QuadElem.h"

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"

namespace {

// The index list of polygon polI in map, empty when the map has none for it
// (a map may be shorter than its mesh).
const DynamicArray<int>* PolUvList(const MeshUVMap& map, int polI)
{
    if (!map.m_pols.IsObj(polI))
        return nullptr;
    const DynamicArray<int>* list = map.m_pols.m_array[polI];
    return list->Count() == 0 ? nullptr : list;
}

void AddZeros(QuadMap<double>& map, int n, int grow)
{
    for (int i = 0; i < n; i++)
        map.m_quads.AddItemToArray(UvQuad<double>{}, grow > n ? grow : n);
}

} // namespace

int QuadElem::AddUVMapName(Container<QuadMap<double>>& maps, const DynamicString<char>& name)
{
    QuadMap<double>& map = maps.AddNew(4);
    map.m_name.SetString(name);
    return maps.Count() - 1;
}

void QuadElem::MatchOutMap(Container<QuadMap<double>>& maps, DynamicArray<int>& map_index,
                           const DynamicString<char>& name, int source, int face_count)
{
    int found = -1;
    for (int i = 0; i < maps.Count() && found == -1; i++)
        if (maps.Get(i).m_name.Cmp(name) == 0)
            found = i;
    if (found == -1) {
        found = AddUVMapName(maps, name);
        AddZeros(maps.GetM(found), face_count, face_count);
    }
    while (map_index.Count() < maps.Count())
        map_index.AddItemToArray(-1, 4);
    map_index.GetM(found) = source;
}

void QuadElem::WritePolQuadUv(const DynamicArray<int>& map_index, const MeshUVMaps& uv_maps, int polI, int grow)
{
    ASRT(out_quad.Count());
    for (int i = 0; i < out_quad_map.Count(); i++) {
        const int s = map_index.Get(i);
        const MeshUVMap* map = s != -1 ? &uv_maps.Get(s) : nullptr;
        const DynamicArray<int>* list = map != nullptr ? PolUvList(*map, polI) : nullptr;
        // The entry made in its slot; a corner without a coordinate, or a
        // polygon without an entry, gives (0, 0).
        UvQuad<double>& entry = out_quad_map.GetM(i).m_quads.AddEmptyItemToArray(grow);
        if (list == nullptr) {
            entry = UvQuad<double>{};
            continue;
        }
        ASRT(list->Count()>=4);
        const int* uvI = list->GetP(0);
        for (int k = 0; k < 4; k++)
            entry.m_uv[k] = uvI[k] != -1 ? map->m_uv.Get(uvI[k]) : Vec2<double>();
    }
}

void QuadElem::WritePolTriplesUv(const DynamicArray<int>& map_index, const MeshUVMaps& uv_maps, int polI,
                                 const DynamicArray<Vec3<int>>& triangles, int grow)
{
    ASRT(out_quad.Count());
    for (int i = 0; i < out_quad_map.Count(); i++) {
        QuadMap<double>& out = out_quad_map.GetM(i);
        const int s = map_index.Get(i);
        const MeshUVMap* map = s != -1 ? uv_maps.GetP(s) : nullptr;
        const DynamicArray<int>* list = map != nullptr ? PolUvList(*map, polI) : nullptr;
        if (list == nullptr) {
            AddZeros(out, triangles.Count(), grow);
            continue;
        }
        for (int t = 0; t < triangles.Count(); t++) {
            const Vec3<int>& c = triangles.Get(t);
            const int corner[3] = {c.x, c.y, c.z};
            UvQuad<double> entry;
            // A corner without a coordinate takes the map's first one.
            for (int k = 0; k < 3; k++) {
                const int uvI = list->Get(corner[k]);
                entry.m_uv[k] = map->m_uv.Get(uvI == -1 ? 0 : uvI);
            }
            out.m_quads.AddItemToArray(entry, grow);
        }
    }
}

void QuadElem::CompleteOutMaps(const DynamicArray<int>& kept, int written)
{
    DynamicArray<int> map_index;
    for (int l = 0; l < quad_map.Count(); l++)
        MatchOutMap(out_quad_map, map_index, quad_map.Get(l).m_name, l, written);
    for (int i = 0; i < out_quad_map.Count(); i++) {
        const int s = i < map_index.Count() ? map_index.Get(i) : -1;
        if (s == -1)
            continue;
        const QuadMap<double>& src = quad_map.Get(s);
        QuadMap<double>& out = out_quad_map.GetM(i);
        if (src.QuadCount() == 0) {
            AddZeros(out, kept.Count(), kept.Count());
            continue;
        }
        out.m_quads.ReAllocArrayMem(out.QuadCount() + kept.Count());
        for (int k = 0; k < kept.Count(); k++)
            out.m_quads.AddFastToArray(src.m_quads.Get(kept.Get(k)));
    }
    for (int i = 0; i < out_quad_map.Count(); i++) {
        QuadMap<double>& out = out_quad_map.GetM(i);
        AddZeros(out, out_quad.Count() - out.QuadCount(), out_quad.Count());
    }
}

void QuadElem::ReadUv(Polys& obj_polys)
{
    if (obj_polys.m_pols.Count() == 0)
        return;
    ASRT(obj_polys.UvMaps().Count()==0);
    DynamicArray<Vec2<double>> pnt_uv;
    pnt_uv.ReAllocArrayMem(PntCount());
    for (int i = 0; i < PntCount(); i++)
        pnt_uv.AddFastToArray(Vec2<double>());
    for (int l = 0; l < quad_map.Count(); l++) {
        const QuadMap<double>& src = quad_map.Get(l);
        const int m = UVMaps::AddUVMap(obj_polys.m_uvmaps, src.m_name.String(), obj_polys.m_pols.Count());
        MeshUVMap& map = obj_polys.m_uvmaps.GetM(m);
        for (int p = 0; p < obj_polys.m_pols.Count(); p++) {
            if (!obj_polys.m_pols.IsObj(p) || obj_polys.m_pols.Get(p).Attr1 == -1)
                continue;
            const int elemI = obj_polys.m_pols.Get(p).Attr1;
            const DynamicArray<int>& faces = elem_quad.Get(elemI);
            for (int i = 0; i < faces.Count(); i++) {
                const int quadI = faces.Get(i);
                ASRT(quad[quadI].IsCount());
                const PlatfQuad& f = quad.Get(quadI);
                for (int k = 0; k < f.Count(); k++)
                    pnt_uv.GetM(f[k]) = src.QuadCount() > 0 ? src.m_quads.Get(quadI).m_uv[k] : Vec2<double>();
            }
            const DynamicArray<int>& outline = m_elem_pnt.Get(elemI);
            DynamicArray<int>& entry = map.m_pols.GetM(p);
            entry.Reset(0);
            entry.ReAllocArrayMem(outline.Count());
            for (int i = 0; i < outline.Count(); i++) {
                entry.AddFastToArray(map.m_uv.Count());
                map.m_uv.AddItemToArray(pnt_uv.Get(outline.Get(i)), outline.Count());
            }
        }
    }
}
