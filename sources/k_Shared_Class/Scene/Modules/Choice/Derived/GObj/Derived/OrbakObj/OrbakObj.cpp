#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObj.h"

#include <cstring>

#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/C4DNumPanel_OrbakObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/ObjPanel.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// The last version that stored the panel as an ObjPanel under "Pan".
constexpr double kObjPanelLastVersion = 5.5103;

bool IndicesBelow(const DynamicArray<int>& indices, int count)
{
    for (int i = 0; i < indices.Count(); i++)
        if (indices.m_array[i] < 0 || indices.m_array[i] >= count)
            return false;
    return true;
}

} // namespace

const VectorArray<Vec3<double>, double>& OrbakObj::NoPoints()
{
    static const VectorArray<Vec3<double>, double> none;
    return none;
}

const Container<PolygonRawData>& OrbakObj::NoPolys()
{
    static const Container<PolygonRawData> none;
    return none;
}

const Container<UVMapRawData>& OrbakObj::NoUVMaps()
{
    static const Container<UVMapRawData> none;
    return none;
}

const Container<BMaterial>& OrbakObj::NoMaterials()
{
    static const Container<BMaterial> none;
    return none;
}

void OrbakObj::Refresh()
{
    if (!IsDirt())
        return;
    GObj::Refresh();
    FreeMesh();
    ElemM().ResetIn();
    AllocGeom();
}

void OrbakObj::AllocLegacyTag(int index, SObject<LegacyTag>& holder)
{
    if (index == 0) {
        Choice::AllocLegacyTag(index, holder);
        return;
    }
    if (index != 1)
        return;
    // Target version 0: the old panel is read and dropped.
    holder.MoveObj(new LegacyTag("Pan", this, new ObjPanel(), kObjPanelLastVersion, 0));
}

int OrbakObj::FindLegacyTag(const char* name, double version, double bound) const
{
    if (std::strcmp(name, "Pan") == 0) {
        const double d = kObjPanelLastVersion - version;
        return d >= 0 && bound > d ? 1 : -1;
    }
    return Choice::FindLegacyTag(name, version, bound);
}

int OrbakObj::FindLegacyTagKey(const char* name, std::uint64_t value_key, double version, double bound) const
{
    if (std::strcmp(name, "Pan") == 0)
        return value_key == ObjPanel::CellSKeyStat() ? FindLegacyTag(name, version, bound) : -1;
    return Choice::FindLegacyTagKey(name, value_key, version, bound);
}

void OrbakObj::ConnectOpt()
{
    GObj::ConnectOpt();
    NumPanel& pan = PanM();
    pan.AddRootHCell(*this, 0);
    if (g_opt.IsObj())
        pan.AddRootHCell(g_opt.ObjM(), 1);
    pan.IniPanel(C4DNumPanel_OrbakObj::Instance());
}

bool OrbakObj::CalcObjCSys(CSys<double>& out) const
{
    if (m_wrap.IsObj()) {
        out = m_wrap.Obj().GetPlatfObjCSys();
        return true;
    }
    out.SetIdentity();
    return false;
}

void OrbakObj::OutElements()
{
    ElemM().WritePolys(m_polys.m_pols, m_polys.m_uvmaps, nullptr);
    m_polys.m_pnts.MarkAllNew();
    GObj::OutElements();
}

bool OrbakObj::IsGeomValid() const
{
    const int pnt_count = Points().m_value.Count();
    const int mat_count = Materials().m_value.Count();
    const Container<PolygonRawData>& pols = Polys().m_value;
    for (int i = 0; i < pols.Count(); i++) {
        const PolygonRawData* pol = pols.m_array[i];
        if (pol == nullptr)
            continue;
        if (!IndicesBelow(pol->m_polpnt, pnt_count))
            return false;
        if (pol->Attr3 != -1 && (pol->Attr3 < 0 || pol->Attr3 >= mat_count))
            return false;
    }
    const Container<UVMapRawData>& maps = UVMaps().m_value;
    for (int m = 0; m < maps.Count(); m++) {
        const UVMapRawData* map = maps.m_array[m];
        if (map == nullptr)
            continue;
        if (map->m_pols.Count() > pols.Count())
            return false;
        for (int p = 0; p < map->m_pols.Count(); p++)
            if (map->m_pols.m_array[p] != nullptr && !IndicesBelow(*map->m_pols.m_array[p], map->m_uv.Count()))
                return false;
    }
    return true;
}

bool OrbakObj::AllocGeom()
{
    ASRT("IsEmpty()" && !HasMesh());
    if (!IsGeomValid())
        return false;
    CloneMaterials(ElemM().m_mat, Materials().m_value);

    const VectorArray<Vec3<double>, double>& pos = Points().m_value;
    ::Points<double>& pnts = m_polys.m_pnts;
    pnts.PntsArrayM().ReAllocArrayMem(pos.Count());
    for (int i = 0; i < pos.Count(); i++)
        pnts.AddPnt(pos.m_array[i]);

    const Container<PolygonRawData>& pols = Polys().m_value;
    m_polys.m_pols.Reserve(pols.Count());
    for (int i = 0; i < pols.Count(); i++) {
        Pol* pol = new Pol(pnts);
        if (pols.m_array[i] != nullptr) {
            const PolygonRawData& rec = *pols.m_array[i];
            // Fewer than two corners leave the polygon without points.
            pol->AllocPol(rec.m_polpnt);
            pol->SetAttrs(-1, -1, rec.Attr3, rec.Attr4);
        }
        m_polys.m_pols.m_array[m_polys.m_pols.m_count] = pol;
        m_polys.m_pols.m_count = m_polys.m_pols.m_count + 1;
    }

    const Container<UVMapRawData>& maps = UVMaps().m_value;
    for (int m = 0; m < maps.Count(); m++) {
        if (maps.m_array[m] == nullptr)
            continue;
        MeshUVMaps& list = m_polys.m_uvmaps;
        list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, new MeshUVMap(*maps.m_array[m]), 4);
    }
    return true;
}

void OrbakObj::GeomValues(VectorArray<Vec3<double>, double>& pos, Container<PolygonRawData>& pols,
                          Container<UVMapRawData>& maps) const
{
    pos.Reset();
    const DynamicArray<Pnt<double>>& pnts = m_polys.m_pnts.PntsArray();
    pos.ReAllocArrayMem(pnts.Count());
    for (int i = 0; i < pnts.Count(); i++)
        pos.AddFastToArray(pnts.m_array[i].m_pos);

    pols.DeleteItems();
    pols.Reserve(m_polys.m_pols.Count());
    for (int i = 0; i < m_polys.m_pols.Count(); i++) {
        const Pol* pol = m_polys.m_pols.m_array[i];
        PolygonRawData* rec = nullptr;
        if (pol != nullptr) {
            rec = new PolygonRawData();
            CopyArray(rec->m_polpnt, pol->m_polpnt);
            // A material index the stored list does not hold would make the
            // tags refuse to build the mesh: such a polygon has none.
            rec->Attr3 = pol->Attr3 >= 0 && pol->Attr3 < ElemM().m_mat.Count() ? pol->Attr3 : -1;
            rec->Attr4 = pol->Attr4;
        }
        pols.m_array[pols.m_count] = rec;
        pols.m_count = pols.m_count + 1;
    }

    maps.DeleteItems();
    for (int m = 0; m < m_polys.m_uvmaps.Count(); m++) {
        if (m_polys.m_uvmaps.m_array[m] == nullptr)
            continue;
        const MeshUVMap& map = *m_polys.m_uvmaps.m_array[m];
        UVMapRawData& rec = maps.AddNew(4);
        rec.m_name.SetStringN(map.m_name.String(), map.m_name.StrCount());
        CopyArray(rec.m_uv, map.m_uv);
        rec.m_pols.AddCopies(map.m_pols.m_array, map.m_pols.Count());
    }
}

void OrbakObj::StoreGeom()
{
    MaterialsDirt().Set(ElemM().m_mat);
    GeomValues(PointsDirt().m_value, PolysDirt().m_value, UVMapsDirt().m_value);
}

bool OrbakObj::IsGeomStored() const
{
    MaterialsCell mats;
    mats.Set(ElemM().m_mat);
    if (!(mats == Materials()))
        return false;
    DAV3DCell pos;
    PolysCell pols;
    UVMapsCell maps;
    GeomValues(pos.m_value, pols.m_value, maps.m_value);
    return pos == Points() && pols == Polys() && maps == UVMaps();
}
