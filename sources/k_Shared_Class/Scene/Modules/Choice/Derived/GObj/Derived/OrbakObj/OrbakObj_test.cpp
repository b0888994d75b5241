#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObj.h"

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/C4DNumPanel_OrbakObj.h"
#include "_KTL_/Data_Structures/Cell/CellClassList.h"

#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "testing/CellTesting.h"
#include "testing/HostModule.h"
#include "testing/SeedWriters.h"
#include "testing/TestMaterial.h"

namespace OrbakObj_test {

namespace {

using orbak_testing::TestMaterial;

void AddPoint(OrbakObj& o, double x, double y, double z)
{
    o.PointsM().m_value.AddItemToArray(Vec3<double>(x, y, z), 4);
}

PolygonRawData& AddPol(OrbakObj& o, std::initializer_list<int> indices, int mat = -1, int smooth = -1)
{
    PolygonRawData& pol = o.PolysM().m_value.AddNew(1);
    for (int i : indices)
        pol.m_polpnt.AddItemToArray(i, 4);
    pol.Attr3 = mat;
    pol.Attr4 = smooth;
    return pol;
}

UVMapRawData& AddMap(OrbakObj& o, const char* name, int coords)
{
    UVMapRawData& map = o.UVMapsM().m_value.AddNew(1);
    map.m_name.SetString(name);
    for (int i = 0; i < coords; i++)
        map.m_uv.AddItemToArray(Vec2<double>(0.25 * i, 0.5), 4);
    return map;
}

void AddList(UVMapRawData& map, std::initializer_list<int> indices)
{
    DynamicArray<int>& list = map.m_pols.AddNew(1);
    for (int i : indices)
        list.AddItemToArray(i, 4);
}

// Through the cells' virtual comparison.
bool SameCell(const Cell& a, const Cell& b)
{
    return a == b;
}

// The tags' bytes, to see that a refused build changed none.
std::vector<std::uint8_t> TagBytes(const OrbakObj& o)
{
    std::vector<std::uint8_t> out;
    for (const Cell* c : {static_cast<const Cell*>(&o.Points()), static_cast<const Cell*>(&o.Polys()),
                          static_cast<const Cell*>(&o.UVMaps()), static_cast<const Cell*>(&o.Materials())}) {
        const std::vector<std::uint8_t> b = orbak_testing::Exported(*c);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

void AddMaterial(OrbakObj& o, const char* name)
{
    o.MaterialsM().m_value.m_array = MoveItemToCont(o.MaterialsM().m_value.m_array, o.MaterialsM().m_value.m_count,
                                                    o.MaterialsM().m_value.m_count_mem,
                                                    static_cast<BMaterial*>(new TestMaterial(name, Vec3<double>(0.5, 0.25, 0))), 4);
}

} // namespace

TEST(OrbakObj, FreshObjectHasSevenTagsAndAnEmptyMesh)
{
    orbak_testing::Module();
    OrbakObj o;
    ASSERT_EQ(o.Tags().Count(), 7);
    const char* names[] = {"SetSuggest", "UV", "Points", "Polys", "UVMaps", "Materials", "Pan"};
    for (int i = 0; i < 7; i++) {
        EXPECT_STREQ(o.Tags().Get(i).Name().String(), names[i]);
        EXPECT_EQ(OrbakObj::TagIndexByNameInBlock(names[i]), i);
    }
    EXPECT_EQ(OrbakObj::TagIndexByNameInBlock("Mesh"), -1);
    EXPECT_EQ(&o.PanM(), &static_cast<Choice&>(o).PanM());
    EXPECT_EQ(o.Points().m_value.Count() + o.Polys().m_value.Count() + o.UVMaps().m_value.Count() + o.Materials().Count(), 0);
    EXPECT_TRUE(o.AllocGeom());
    EXPECT_FALSE(o.HasMesh());
    // Made by its key, as the cell table makes it.
    Cell* made = Cell::Create(CellKey::OrbakObj);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<OrbakObj*>(made)->Tags().Count(), 7);
    delete made;
}

TEST(OrbakObj, BuildsFromTheTagsAndStoresBack)
{
    orbak_testing::Module();
    OrbakObj o;
    for (int i = 0; i < 3; i++)
        AddPoint(o, i, 2 * i, 0);
    AddPol(o, {0, 1, 1, 2}, 0, 1);
    AddPol(o, {2});
    AddMaterial(o, "wood");
    UVMapRawData& map = AddMap(o, "UVW", 3);
    AddList(map, {0, 1, 2});
    ASSERT_TRUE(o.AllocGeom());

    const Polys& mesh = o.m_polys;
    ASSERT_EQ(mesh.m_pnts.Count(), 3);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(mesh.m_pnts.PntsArray().Get(i).m_pos, Vec3<double>(i, 2 * i, 0));
        EXPECT_EQ(mesh.m_pnts.PntsArray().Get(i).m_state, 2);
        EXPECT_EQ(mesh.m_pnts.PntsArray().Get(i).m_elempnt, -1);
    }
    ASSERT_EQ(mesh.m_pols.Count(), 2);
    const Pol& tri = mesh.m_pols.Get(0);
    ASSERT_EQ(tri.Count(), 3);
    EXPECT_EQ(tri.m_polpnt.Get(0), 0);
    EXPECT_EQ(tri.m_polpnt.Get(1), 1);
    EXPECT_EQ(tri.m_polpnt.Get(2), 2);
    EXPECT_EQ(tri.Attr1, -1);
    EXPECT_EQ(tri.Attr2, -1);
    EXPECT_EQ(tri.Attr3, 0);
    EXPECT_EQ(tri.Attr4, 1);
    // Fewer than two corners: a polygon without points, keeping its slot.
    EXPECT_EQ(mesh.m_pols.Get(1).Count(), 0);
    ASSERT_EQ(mesh.m_uvmaps.Count(), 1);
    EXPECT_EQ(mesh.m_uvmaps.Get(0).m_name.Cmp("UVW"), 0);
    EXPECT_EQ(mesh.m_uvmaps.Get(0).m_uv.Count(), 3);
    ASSERT_EQ(o.ElemM().m_mat.Count(), 1);
    EXPECT_NE(o.ElemM().m_mat.m_array[0], o.Materials().m_value.m_array[0]);
    EXPECT_STREQ(o.ElemM().m_mat.Get(0).Name(), "wood");

    o.StoreGeom();
    ASSERT_EQ(o.Polys().m_value.Count(), 2);
    EXPECT_EQ(o.Polys().m_value.Get(0).m_polpnt.Count(), 3);
    EXPECT_EQ(o.Polys().m_value.Get(0).Attr3, 0);
    EXPECT_EQ(o.Polys().m_value.Get(0).Attr4, 1);
    EXPECT_TRUE(o.PolysTag().IsDirt());

    // Storing again from a mesh built from the stored tags changes nothing.
    const std::vector<std::uint8_t> once = TagBytes(o);
    o.FreeMesh();
    ASSERT_TRUE(o.AllocGeom());
    o.StoreGeom();
    o.StoreGeom();
    EXPECT_EQ(TagBytes(o), once);
}

// A mesh whose polygon names a material the sink lacks (read back from a
// sink without materials) stores the polygon without one, so that the
// stored geometry builds again instead of leaving the object empty.
TEST(OrbakObj, StoringAMaterialTheListLacksStoresNone)
{
    orbak_testing::Module();
    OrbakObj o;
    for (int i = 0; i < 3; i++)
        AddPoint(o, i, 2 * i, 0);
    AddPol(o, {0, 1, 2});
    ASSERT_TRUE(o.AllocGeom());
    o.m_polys.m_pols.GetM(0).Attr3 = 0;
    o.StoreGeom();
    EXPECT_EQ(o.Polys().m_value.Get(0).Attr3, -1);
    o.FreeMesh();
    ASSERT_TRUE(o.AllocGeom());
    EXPECT_EQ(o.m_polys.m_pols.Count(), 1);
}

// An edit is announced to the undo only when storing it would change the
// tags: a mesh built from them holds them, and a change to any of its parts
// (one the store would not take back) is seen.
TEST(OrbakObj, TheTagsHoldTheMeshUntilAPartOfItChanges)
{
    orbak_testing::Module();
    struct Case {
        const char* change;
        std::function<void(OrbakObj&)> apply;
        bool stored;
    };
    const Case cases[] = {
        {"none", [](OrbakObj&) {}, true},
        {"a point moved", [](OrbakObj& o) { o.m_polys.m_pnts.PntsArrayM().GetM(1).m_pos.z = 1e-12; }, false},
        {"a polygon's smoothing", [](OrbakObj& o) { o.m_polys.m_pols.GetM(0).Attr4 = 2; }, false},
        {"a polygon's material", [](OrbakObj& o) { o.m_polys.m_pols.GetM(0).Attr3 = 0; }, false},
        // Stored without a material, as the tags already hold it.
        {"a material the list lacks", [](OrbakObj& o) { o.m_polys.m_pols.GetM(0).Attr3 = 1; }, true},
        {"a UV coordinate", [](OrbakObj& o) { o.m_polys.m_uvmaps.GetM(0).m_uv.GetM(0).x = 0.75; }, false},
        {"a material more", [](OrbakObj& o) { o.ElemM().AddMaterialByName("stone", Vec3<double>(1, 1, 1)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        OrbakObj o;
        for (int i = 0; i < 3; i++)
            AddPoint(o, i, 2 * i, 0);
        AddPol(o, {0, 1, 2}, -1, 1);
        AddMaterial(o, "wood");
        AddList(AddMap(o, "UVW", 3), {0, 1, 2});
        ASSERT_TRUE(o.AllocGeom());
        c.apply(o);
        EXPECT_EQ(o.IsGeomStored(), c.stored);
        o.StoreGeom();
        EXPECT_TRUE(o.IsGeomStored());
    }
    // A polygon that repeats a corner is stored with it once: its tags do
    // not hold what storing writes.
    OrbakObj o;
    for (int i = 0; i < 3; i++)
        AddPoint(o, i, 2 * i, 0);
    AddPol(o, {0, 1, 1, 2});
    ASSERT_TRUE(o.AllocGeom());
    EXPECT_FALSE(o.IsGeomStored());
}

TEST(OrbakObj, IndexOutOfRangeBuildsNothingAndKeepsTheTags)
{
    orbak_testing::Module();
    struct Case {
        const char* what;
        std::function<void(OrbakObj&)> spoil;
    };
    const Case cases[] = {
        {"point index at the count", [](OrbakObj& o) { AddPol(o, {0, 1, 3}); }},
        {"negative point index", [](OrbakObj& o) { AddPol(o, {0, -1, 2}); }},
        {"material beyond the list", [](OrbakObj& o) { AddPol(o, {0, 1, 2}, 1); }},
        {"material below -1", [](OrbakObj& o) { AddPol(o, {0, 1, 2}, -2); }},
        {"UV index at the coordinate count", [](OrbakObj& o) { AddList(AddMap(o, "m", 2), {0, 1, 2}); }},
        {"negative UV index", [](OrbakObj& o) { AddList(AddMap(o, "m", 3), {0, -1, 2}); }},
        {"more UV lists than polygons", [](OrbakObj& o) {
             UVMapRawData& map = AddMap(o, "m", 3);
             AddList(map, {0, 1, 2});
             AddList(map, {0, 1, 2});
         }},
    };
    for (const Case& c : cases) {
        OrbakObj o;
        for (int i = 0; i < 3; i++)
            AddPoint(o, i, 0, 0);
        AddPol(o, {0, 1, 2}, 0);
        AddMaterial(o, "only");
        c.spoil(o);
        const std::vector<std::uint8_t> before = TagBytes(o);
        EXPECT_FALSE(o.AllocGeom()) << c.what;
        EXPECT_FALSE(o.HasMesh()) << c.what;
        EXPECT_EQ(o.ElemM().m_mat.Count(), 0) << c.what;
        EXPECT_EQ(TagBytes(o), before) << c.what;
    }
    // The edges of the ranges are accepted.
    OrbakObj o;
    for (int i = 0; i < 3; i++)
        AddPoint(o, i, 0, 0);
    AddPol(o, {2, 1, 0}, -1);
    AddList(AddMap(o, "m", 3), {2, 1, 0});
    EXPECT_TRUE(o.AllocGeom());
}

TEST(OrbakObj, MaterialsCopyDeepAndCompareByMaterial)
{
    MaterialsCell a;
    const BMaterial* mats[] = {new TestMaterial("wood", Vec3<double>(1, 0, 0)), nullptr,
                               new TestMaterial("", Vec3<double>(0, 1, 0))};
    Container<BMaterial> list;
    for (const BMaterial* m : mats)
        list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, m != nullptr ? m->Clone() : nullptr, 4);
    a.Set(list);
    EXPECT_EQ(a.Count(), 3);
    EXPECT_STREQ(a.ItemName(0), "wood");
    EXPECT_STREQ(a.ItemName(1), "");
    EXPECT_STREQ(a.ItemName(2), "");
    EXPECT_NE(a.m_value.m_array[0], list.m_array[0]);

    MaterialsCell b;
    b.Copy(a);
    EXPECT_TRUE(SameCell(b, a));
    MaterialsCell c;
    c.Processing(a);
    EXPECT_TRUE(SameCell(c, a));
    a.Set(a.m_value);
    EXPECT_TRUE(SameCell(a, b));
    list.DeleteItems();
    a.m_value.GetM(0).SetColor(Vec3<double>(0, 0, 1));
    EXPECT_FALSE(SameCell(b, a));
    EXPECT_TRUE(SameCell(b, c));
    // Bytes: an empty list, and the empty entry kept as absent.
    MaterialsCell none;
    EXPECT_EQ(orbak_testing::Exported(none), std::vector<std::uint8_t>({0, 0, 0, 0}));
    const std::vector<std::uint8_t> bytes = orbak_testing::Exported(c);
    EXPECT_EQ(bytes[4 + 1 + 4 + 8 + 24], 0);
    for (const BMaterial* m : mats)
        delete m;
}

TEST(OrbakObj, LegacyPanelAndParentNameAreRecognised)
{
    orbak_testing::Module();
    OrbakObj o;
    const double inf = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        double version, bound;
        int index;
    };
    const Case cases[] = {
        {"Pan", 5.5, inf, 1},      {"Pan", 5.5103, inf, 1}, {"Pan", 5.6, inf, -1},
        {"Pan", 5.5, 0.001, -1},   {"ParentName", 5.2, inf, 0}, {"ParentName", 5.51, inf, -1},
        {"Points", 5.0, inf, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(o.FindLegacyTag(c.name, c.version, c.bound), c.index) << c.name << " " << c.version;
    EXPECT_EQ(o.FindLegacyTagKey("Pan", CellKey::ObjPanel, 5.5, inf), 1);
    EXPECT_EQ(o.FindLegacyTagKey("Pan", CellKey::StringCell, 5.5, inf), -1);
    EXPECT_EQ(o.FindLegacyTagKey("ParentName", CellKey::StringCell, 5.0, inf), 0);
    EXPECT_EQ(o.FindLegacyTagKey("ParentName", CellKey::ObjPanel, 5.0, inf), -1);
    SObject<LegacyTag> holder;
    o.AllocLegacyTag(1, holder);
    ASSERT_TRUE(holder.IsObj());
    EXPECT_STREQ(holder.Obj().Name().String(), "Pan");
}

TEST(OrbakObj, ConnectingGivesThePanelItsRootsAndTemplate)
{
    orbak_testing::Module();
    OrbakObj o;
    EXPECT_FALSE(o.IsConnected());
    o.ConnectOpt();
    EXPECT_TRUE(o.IsConnected());
    const NumPanel& pan = o.PanM();
    EXPECT_EQ(pan.OwnerKey(), CellKey::OrbakObj);
    ASSERT_GE(pan.Roots().Count(), 1);
    EXPECT_EQ(pan.Roots().Get(0).m_cell.ObjP(), &o);
    EXPECT_EQ(pan.Roots().Get(0).m_level, 0);
    EXPECT_EQ(&C4DNumPanel_OrbakObj::Instance(), &C4DNumPanel_OrbakObj::Instance());
    EXPECT_EQ(C4DNumPanel_OrbakObj::Instance().OwnerKey(), CellKey::OrbakObj);
    CSys<double> cs(Vec3<double>(0, 1, 0), Vec3<double>(1, 0, 0), Vec3<double>(0, 0, 1), Vec3<double>(5, 5, 5));
    EXPECT_FALSE(o.CalcObjCSys(cs));
    EXPECT_EQ(cs.m_i, Vec3<double>(1, 0, 0));
    EXPECT_EQ(cs.m_j, Vec3<double>(0, 1, 0));
    EXPECT_EQ(cs.m_k, Vec3<double>(0, 0, 1));
    EXPECT_EQ(cs.m_o, Vec3<double>());
}

// A seed of the mesh part of the cells' fuzz target: the four mesh tags'
// bytes one after the other, of a triangle with a material and a UV map.
ORBAK_SEED_WRITER(OrbakObjMeshTags)
{
    orbak_testing::Module();
    OrbakObj o;
    for (int i = 0; i < 3; i++)
        AddPoint(o, i, 2 * i, 0);
    AddPol(o, {0, 1, 2}, 0, 1);
    AddMaterial(o, "wood");
    AddList(AddMap(o, "UVW", 3), {0, 1, 2});
    orbak_testing::WriteSeeds(orbak_testing::SeedFolder("OrbakObjCells").c_str(), {{"mesh-tags-triangle", TagBytes(o)}});
}

} // namespace OrbakObj_test
