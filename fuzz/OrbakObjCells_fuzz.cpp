// Arbitrary bytes as the own stream of the own mesh object's polygon, UV-map
// and material cells, each imported into an empty cell and into one already
// holding data. A refused stream leaves the cell's exported bytes as they
// were. An accepted one exports as many bytes as it consumed, equal to them
// up to what the readers normalise (any non-zero presence byte is a present
// entry, a name keeps the low byte of each character); that export, read back
// into a new cell, must export the same bytes again.
//
// Then the bytes as the object's four mesh tags one after the other (points,
// polygons, UV maps, materials): when all four read, the object builds its
// mesh from them. A refused build leaves no mesh and the tags' bytes as they
// were; an accepted one indexes only points and coordinates that exist and
// keeps one UV entry per polygon at most.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/MaterialsCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/PolysCell.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/UVMapsCell.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/CellStream.h"
#include "fuzz/ExportBytes.h"
#include "testing/TestMaterial.h"

namespace {

// The exported bytes of cell, read into a new cell of its class, export the
// same again.
template <class C>
void CheckStable(const C& cell)
{
    const std::vector<unsigned char> out = ExportBytes(cell);
    C again;
    if (ImportOrKeep(again, out.data(), out.size()) != static_cast<long>(out.size()) || ExportBytes(again) != out)
        std::abort();
}

template <class C>
void Check(C& cell, const uint8_t* data, size_t size)
{
    const long used = ImportOrKeep(cell, data, size);
    if (used < 0)
        return;
    if (ExportBytes(cell).size() != static_cast<size_t>(used))
        std::abort();
    CheckStable(cell);
}

void FillPolys(PolysCell& cell)
{
    PolygonRawData tri;
    for (int i : {0, 1, 2})
        tri.m_polpnt.AddItemToArray(i, 3);
    tri.Attr3 = 1;
    const PolygonRawData* records[] = {&tri, nullptr};
    cell.m_value.AddCopies(records, 2);
}

void FillUVMaps(UVMapsCell& cell)
{
    UVMapRawData map;
    map.m_name.SetString("UVW");
    map.m_uv.AddItemToArray(Vec2<double>(0.5, 0.25), 1);
    map.m_pols.AddNew(1).AddItemToArray(0, 1);
    const UVMapRawData* records[] = {&map};
    cell.m_value.AddCopies(records, 1);
}

void FillMaterials(MaterialsCell& cell)
{
    const orbak_testing::TestMaterial wood("wood", Vec3<double>(0.5, 0.25, 0));
    const BMaterial* records[] = {&wood, nullptr};
    Container<BMaterial> list;
    for (const BMaterial* m : records)
        list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, m != nullptr ? m->Clone() : nullptr, 2);
    cell.Set(list);
}

std::vector<unsigned char> TagBytes(const OrbakObj& o)
{
    std::vector<unsigned char> out;
    for (const Cell* c : {static_cast<const Cell*>(&o.Points()), static_cast<const Cell*>(&o.Polys()),
                          static_cast<const Cell*>(&o.UVMaps()), static_cast<const Cell*>(&o.Materials())}) {
        const std::vector<unsigned char> b = ExportBytes(*c);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

void CheckMesh(const OrbakObj& o)
{
    const Polys& mesh = o.m_polys;
    const int pnts = mesh.m_pnts.Count();
    for (int i = 0; i < mesh.m_pols.Count(); i++) {
        const Pol* pol = mesh.m_pols.m_array[i];
        for (int k = 0; pol != nullptr && k < pol->m_polpnt.Count(); k++)
            if (pol->m_polpnt.m_array[k] < 0 || pol->m_polpnt.m_array[k] >= pnts)
                std::abort();
    }
    for (int m = 0; m < mesh.m_uvmaps.Count(); m++) {
        const MeshUVMap& map = mesh.m_uvmaps.Get(m);
        if (map.m_pols.Count() > mesh.m_pols.Count())
            std::abort();
        for (int p = 0; p < map.m_pols.Count(); p++)
            for (int k = 0; map.m_pols.m_array[p] != nullptr && k < map.m_pols.m_array[p]->Count(); k++)
                if (map.m_pols.m_array[p]->m_array[k] < 0 || map.m_pols.m_array[p]->m_array[k] >= map.m_uv.Count())
                    std::abort();
    }
    if (o.ElemM().m_mat.Count() != o.Materials().Count())
        std::abort();
}

void BuildMesh(const uint8_t* data, size_t size)
{
    static OrbakObj* obj = [] {
        s_cell_table.Alloc(64);
        RegisterCells();
        return new OrbakObj();
    }();
    obj->FreeMesh();
    obj->ElemM().m_mat.DeleteItems();
    MemBlock block(1024);
    MemBlockWriter writer(block);
    if (size > 0 && !writer.WriteNextRaw(data, size))
        std::abort();
    MemBlockReader reader(block);
    for (Cell* c : {static_cast<Cell*>(&obj->PointsM()), static_cast<Cell*>(&obj->PolysM()),
                    static_cast<Cell*>(&obj->UVMapsM()), static_cast<Cell*>(&obj->MaterialsM())})
        if (!c->Import(reader, kCellStreamVersion))
            return;
    const std::vector<unsigned char> before = TagBytes(*obj);
    if (!obj->AllocGeom()) {
        if (obj->HasMesh() || obj->ElemM().m_mat.Count() != 0 || TagBytes(*obj) != before)
            std::abort();
        return;
    }
    CheckMesh(*obj);
    if (TagBytes(*obj) != before)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        PolysCell empty;
        Check(empty, data, size);
        PolysCell held;
        FillPolys(held);
        Check(held, data, size);
    }
    {
        UVMapsCell empty;
        Check(empty, data, size);
        UVMapsCell held;
        FillUVMaps(held);
        Check(held, data, size);
    }
    {
        MaterialsCell empty;
        Check(empty, data, size);
        MaterialsCell held;
        FillMaterials(held);
        Check(held, data, size);
    }
    BuildMesh(data, size);
    return 0;
}
