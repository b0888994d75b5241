#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/BoxObj/BoxObj.h"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/Control/Derived/C4dComboControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dDblControl.h"
#include "PluginDesc/EntryHostClasses.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/_PrimObj/_PrimObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Modules/Panel/Control/NumPanelControl.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "platform/host/sdk/HostTypes.h"
#include "platform/host/sim/HyperFileStream.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/HostModule.h"
#include "testing/PolysTesting.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"
#include "testing/TempDir.h"

namespace BoxObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

// A connected box of x by y, "3D" of depth z unless z is 0, of kind.
struct Box {
    Box(double x, double y, double z, std::int32_t kind = 0)
    {
        box.ConnectOpt();
        box.SizeM().XM().m_value = x;
        box.SizeM().YM().m_value = y;
        box.RecTM().DepthTypeM() = z != 0 ? 1 : 0;
        box.RecTM().DepthM().m_value = z;
        box.DataM().PrimM() = kind;
    }
    bool Build()
    {
        box.FreeMesh();
        return box.BuildMesh();
    }
    const Polys& Mesh() const { return box.m_polys; }
    bool started = (Module(), true);
    BoxObj box;
};

std::vector<int> Loop(const Pol& pol)
{
    std::vector<int> loop;
    for (int k = 0; k < pol.Count(); k++)
        loop.push_back(pol.PntI(k));
    return loop;
}

V Normal(const Pol& pol)
{
    return (pol.PntPos(1) - pol.PntPos(0)).Cross(pol.PntPos(2) - pol.PntPos(1));
}

// The box's faces in the Part's order, each reversed with its first index
// kept (so facing out), for Z > 0 and Z < 0.
const std::vector<std::vector<int>> kBoxUp = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                              {1, 3, 7, 5}, {3, 2, 6, 7}, {2, 0, 4, 6}};
const std::vector<std::vector<int>> kBoxDown = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                                {1, 5, 7, 3}, {3, 7, 6, 2}, {2, 6, 4, 0}};

} // namespace

// The shapes of the table: points, faces in order, the first face, the
// signed volume; an empty mesh for a side of zero or a kind the box does not
// name.
TEST(BoxObj, BuildsTheShapesOfTheTable)
{
    const struct {
        const char* name;
        double x, y, z;
        std::int32_t kind;
        bool built;
        int pnts;
        std::vector<std::vector<int>> faces;
        double volume;
    } cases[] = {
        {"default rectangle", 1, 1, 0, 0, true, 4, {{0, 1, 3, 2}}, 0},
        {"box", 2, 3, 1, 0, true, 8, kBoxUp, 6},
        {"box down", 2, 3, -1, 0, true, 8, kBoxDown, 6},
        {"pyramid", 2, 3, 1, 1, true, 9, {{0, 2, 3, 1}, {0, 1, 8}, {1, 3, 8}, {3, 2, 8}, {2, 0, 8}}, 2},
        {"nearly flat pyramid", 2, 3, 9.99e-6, 1, true, 4, {{0, 1, 3, 2}}, 0},
        {"zero width", 0, 3, 1, 0, true, 0, {}, 0},
        {"width of 1e-10", 1e-10, 3, 1, 0, true, 0, {}, 0},
        {"length just below 1e-10", 2, 0.99e-10, 1, 0, true, 0, {}, 0},
        {"kind 2", 2, 3, 1, 2, false, 0, {}, 0},
        {"kind -1", 2, 3, 1, -1, false, 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Box b(c.x, c.y, c.z, c.kind);
        EXPECT_EQ(b.Build(), c.built);
        const Polys& mesh = b.Mesh();
        ASSERT_EQ(mesh.m_pnts.Count(), c.pnts);
        ASSERT_EQ(mesh.m_pols.Count(), static_cast<int>(c.faces.size()));
        for (int p = 0; p < mesh.m_pols.Count(); p++) {
            EXPECT_EQ(Loop(mesh.m_pols.Get(p)), c.faces[p]) << p;
            EXPECT_EQ(mesh.m_pols.Get(p).Attr2, -1);
        }
        EXPECT_NEAR(SignedVolume(mesh), c.volume, 1e-12);
        EXPECT_EQ(mesh.m_uvmaps.Count(), 0);
        if (c.faces.size() == 1) {
            EXPECT_GT(Normal(mesh.m_pols.Get(0)).z, 0);
        }
        EXPECT_TRUE(b.box.BuildNote().IsEmpty());
    }
    Box pyramid(2, 3, 1, 1);
    pyramid.Build();
    EXPECT_EQ(pyramid.Mesh().m_pnts.PntsArray().Get(8).m_pos, V(0, 0, 1));
    Box box(2, 3, 1);
    box.Build();
    EXPECT_EQ(box.Mesh().m_pnts.PntsArray().Get(0).m_pos, V(-1, -1.5, 0));
    EXPECT_EQ(box.Mesh().m_pnts.PntsArray().Get(7).m_pos, V(1, 1.5, 1));
}

// The legacy holder and the box build the same faces from one function.
TEST(BoxObj, TheLegacyHolderBuildsTheSameFaces)
{
    for (const double z : {1.0, -1.0, 0.0})
        for (const std::int32_t kind : {0, 1}) {
            SCOPED_TRACE(z);
            Box b(2, 3, z, kind);
            b.Build();
            _PrimObj legacy(nullptr);
            UVParams uv;
            legacy.BuildBoxPrim(0, kind, -1, nullptr, uv, 2, 3, z);
            ASSERT_EQ(legacy.m_polys.m_pols.Count(), b.Mesh().m_pols.Count());
            for (int p = 0; p < b.Mesh().m_pols.Count(); p++)
                EXPECT_EQ(Loop(legacy.m_polys.m_pols.Get(p)), Loop(b.Mesh().m_pols.Get(p)));
        }
}

// With "Make UV Map" on: one map "1" with a list per face; a negative width
// mirrors U of the face and top grids, never the side band; the object's
// "StretchMode" stays.
TEST(BoxObj, UvMapsFollowTheGridsAndMirrorWithANegativeWidth)
{
    const struct {
        double x, z;
        std::int32_t kind;
        int lists;
    } cases[] = {{1, 0, 0, 1}, {2, 1, 0, 6}, {2, 1, 1, 5}};
    for (const auto& c : cases) {
        Box b(c.x, 3, c.z, c.kind);
        b.box.UVM().ActiveM().m_value = 1;
        b.Build();
        ASSERT_EQ(b.Mesh().m_uvmaps.Count(), 1);
        EXPECT_STREQ(b.Mesh().m_uvmaps.Get(0).Name().String(), "1");
        EXPECT_EQ(b.Mesh().m_uvmaps.Get(0).m_pols.Count(), c.lists);
        EXPECT_EQ(b.box.UV().StretchMode().Get(), 0);
    }
    // The UV of point at its corner of face.
    const auto uv_of = [](const Polys& mesh, int face, int point) {
        const MeshUVMap& map = mesh.m_uvmaps.Get(0);
        const Pol& pol = mesh.m_pols.Get(face);
        for (int k = 0; k < pol.Count(); k++)
            if (pol.PntI(k) == point)
                return map.m_uv.Get(map.m_pols.Get(face).Get(k));
        ADD_FAILURE() << point << " is no corner of " << face;
        return Vec2<double>();
    };
    Box plus(2, 3, 1);
    Box minus(-2, 3, 1);
    for (Box* b : {&plus, &minus}) {
        b->box.UVM().ActiveM().m_value = 1;
        b->Build();
    }
    for (int face : {0, 1})
        for (int point : {0, 1, 4, 5}) {
            if ((face == 0) != (point < 4))
                continue;
            const Vec2<double> a = uv_of(plus.Mesh(), face, point);
            const Vec2<double> b = uv_of(minus.Mesh(), face, point ^ 1);
            EXPECT_EQ(a, b) << face << " " << point;
        }
    for (int face = 2; face < 6; face++)
        for (int k = 0; k < 4; k++) {
            const int point = plus.Mesh().m_pols.Get(face).PntI(k);
            EXPECT_EQ(uv_of(plus.Mesh(), face, point), uv_of(minus.Mesh(), face, point)) << face;
        }
}

// Typed sizes at their limits never stop and never build a coordinate that
// is not finite; a build that would, is refused with a note.
TEST(BoxObj, TypedSizesAtTheirLimitsBuildFiniteMeshesOrNone)
{
    const double values[] = {0, -1, 1, DBL_MAX, -DBL_MAX, DBL_MIN, 1e300};
    for (double x : values)
        for (double y : {1.0, DBL_MAX, -2.0})
            for (double z : {0.0, DBL_MAX, -DBL_MAX, -1.0}) {
                Box b(x, y, z);
                b.box.UVM().ActiveM().m_value = 1;
                b.Build();
                const Polys& mesh = b.Mesh();
                for (int i = 0; i < mesh.m_pnts.Count(); i++) {
                    const V p = mesh.m_pnts.PntsArray().Get(i).m_pos;
                    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << x << " " << y;
                }
            }
    Box nan(std::numeric_limits<double>::quiet_NaN(), 1, 1);
    nan.Build();
    EXPECT_EQ(nan.Mesh().m_pnts.Count(), 0);
    EXPECT_STREQ(nan.box.BuildNote().String(), "Refused: a point of the mesh is not finite.");
    nan.box.SizeM().XM().m_value = 1;
    nan.Build();
    EXPECT_EQ(nan.Mesh().m_pnts.Count(), 8);
    EXPECT_TRUE(nan.box.BuildNote().IsEmpty());
}

// A new box: its seven tags, the options' initial values, the lookup; its
// defaults give the same values.
TEST(BoxObj, ANewBoxHoldsItsSevenTagsAndTheInitialOptions)
{
    Module();
    EXPECT_EQ(BoxObj::CellSKeyStat(), 0xbcdf0cb64ec15917u);
    std::unique_ptr<Cell> cell = ExpectRegisteredClass(CellKey::BoxObj, "BoxObj", CellKey::BoolObj);
    BoxObj& box = static_cast<BoxObj&>(*cell);
    const char* const names[] = {"SetSuggest", "UV", "BoolOpt", "RecT", "Size", "Data", "Pan"};
    ASSERT_EQ(box.Tags().Count(), 7);
    for (int i = 0; i < 7; i++) {
        EXPECT_STREQ(box.Tags().Get(i).Name().String(), names[i]);
        EXPECT_EQ(BoxObj::TagIndexByName(names[i]), i);
    }
    EXPECT_EQ(BoxObj::TagIndexByName("Prim"), -1);
    box.AllocTags();
    EXPECT_EQ(box.Tags().Count(), 7);
    for (int pass = 0; pass < 2; pass++) {
        EXPECT_EQ(box.Data().Mode().Get(), 1);
        EXPECT_EQ(box.Data().OrientHV().Get(), 0);
        EXPECT_EQ(box.Data().Prim().Get(), 0);
        EXPECT_EQ(box.Data().ShowDim().m_value, 0);
        box.SetDefault();
    }
    EXPECT_FALSE(box.IsConnected());
    EXPECT_STREQ(box.CursorCaption(), "Create Box");
    EXPECT_EQ(&box.Tool(), &box.RecT());
    EXPECT_EQ(box.ObjCSysMode(), 0);
    EXPECT_TRUE(box.IsTool());
}

// Old records: "Prim" of 5.5 as an ec_BoxPrim reaches "Data"; as another
// class or in newer data it is skipped; the old panel, "PolygonsNurbs" and
// "FreezeErr" are read and dropped, the current panel untouched.
TEST(BoxObj, OlderDataCarriesItsKindIntoData)
{
    Module();
    const double max = std::numeric_limits<double>::max();
    const struct {
        const char* name;
        std::uint64_t key;
        Bytes value;
        const char* version;
        double data_version;
        std::int32_t kind;
    } cases[] = {
        {"Prim", CellKey::ec_BoxPrim, ValueBytes(std::int32_t{1}), "5.5", 5.5, 1},
        {"Prim", CellKey::IntCell, ValueBytes(std::int32_t{1}), "5.5", 5.5, 0},
        {"Prim", CellKey::ec_BoxPrim, ValueBytes(std::int32_t{1}), "5.6", 5.6, 0},
        {"PolygonsNurbs", CellKey::ec_PolysType, ValueBytes(std::int32_t{1}), "5.5103", 5.5103, 0},
        {"FreezeErr", CellKey::DistCell, ValueBytes(0.5), "5.5103", 5.5103, 0},
        {"Pan", CellKey::ObjPanel, StreamBuilder().Count(0).Get(), "5.5103", 5.5103, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.version);
        BoxObj box;
        box.ConnectOpt();
        const Cell* pan = &box.Pan();
        const Bytes stream = StreamBuilder().Count(1).Record(c.name, c.key, c.value, c.version).Get();
        EXPECT_TRUE(ImportFrom(box, stream, c.data_version));
        EXPECT_EQ(box.Data().Prim().Get(), c.kind);
        EXPECT_EQ(box.Tags().Count(), 7);
        EXPECT_EQ(&box.Pan(), pan);
    }
    BoxObj box;
    EXPECT_EQ(box.FindLegacyTagKey("Prim", CellKey::ec_BoxPrim, 5.5103, max), 4);
    EXPECT_EQ(box.FindLegacyTagKey("ParentName", CellKey::StringCell, 5.5, max), 0);
    EXPECT_EQ(box.FindLegacyTag("FreezeErr", 5.5, max), 3);
    EXPECT_EQ(box.FindLegacyTag("FreezeErr", 5.6, max), -1);
    SObject<LegacyTag> holder;
    box.AllocLegacyTag(5, holder);
    EXPECT_FALSE(holder.IsObj());
}

// Connecting: "Data" takes the tree's "Box" (a tree set to the pyramid makes
// pyramids), the tool its depth; once only. A box never connected never
// builds, and a flat one leaves a parent's mesh alone.
TEST(BoxObj, ConnectingTakesTheTreesValuesOnce)
{
    Module();
    Opt& opt = g_opt.ObjM();
    opt.BoxM().PrimM() = 1;
    opt.PrimM().DepthTypeM() = 1;
    opt.PrimM().DepthM().m_value = 0.5;
    BoxObj box;
    EXPECT_FALSE(box.Build());
    box.ConnectOpt();
    EXPECT_TRUE(box.IsConnected());
    EXPECT_EQ(box.Data().Prim().Get(), 1);
    EXPECT_EQ(box.Data().Mode().Get(), 1);
    EXPECT_EQ(box.RecT().Mode().Get(), 1);
    EXPECT_EQ(box.RecT().DepthType().Get(), 1);
    EXPECT_EQ(box.RecT().Depth().m_value, 0.5);
    box.ConnectOpt();
    EXPECT_EQ(box.Data().Prim().Get(), 1);
    EXPECT_FALSE(box.IsToolDepthOff());
    box.RecTM().DepthTypeDirt() = 0;
    EXPECT_TRUE(box.IsToolDepthOff());
    opt.BoxM().PrimM() = 0;
    opt.PrimM().DepthTypeM() = 0;
    opt.PrimM().DepthM().m_value = 0;
    opt.Refresh();
}

// The rows after the three shared sections: kind, label, path, limits and
// condition; both "Height" rows keep their own ids; the depth "Height" is
// enabled only in "3D", reading only its own box.
TEST(BoxObj, ThePanelRowsFollowTheSharedSections)
{
    Module();
    BoxObj box;
    box.ConnectOpt();
    BoxObj other;
    other.ConnectOpt();
    EXPECT_EQ(&C4DNumPanel_BoxObj::Instance(), &C4DNumPanel_BoxObj::Instance());
    const NumPanel& pan = box.Pan();
    int first = -1;
    for (int i = 0; i < pan.ChildCount() && first < 0; i++)
        if (static_cast<const NumPanelControl&>(pan.Child(i)).m_name.Cmp("Box") == 0)
            first = i;
    ASSERT_GT(first, 0);
    const std::string box_key = "BoxObj(bcdf0cb64ec15917)->";
    const struct {
        std::uint64_t kind;
        const char* label;
        std::string path;
        double min, max;
        bool conditioned;
    } rows[] = {
        {CellKey::C4dGroupControl, "Box", "", 0, 0, false},
        {CellKey::C4dEnumControl, "", box_key + "Data(a338cffb59cca072)->Prim(d9861f4b628dd5af)", 0, 0, false},
        {CellKey::C4dGroupControl, "Tool", "", 0, 0, false},
        {CellKey::C4dEnumControl, "", box_key + "Data(a338cffb59cca072)->Mode(64f16b900d28cd3c)", 0, 0, false},
        {CellKey::C4dComboControl, "", box_key + "Size(61300ef98eeb8bca)", 0, 0, false},
        {CellKey::C4dDblControl, "Width", box_key + "Size(61300ef98eeb8bca)->X(c192119123276a27)", 0, DBL_MAX, false},
        {CellKey::C4dDblControl, "Height", box_key + "Size(61300ef98eeb8bca)->Y(c192119123276a27)", 0, DBL_MAX, false},
        {CellKey::C4dEnumControl, "", box_key + "RecT(2b792b227ece4418)->DepthType(9296da6965713ad5)", 0, 0, false},
        {CellKey::C4dDblControl, "Height", box_key + "RecT(2b792b227ece4418)->Depth(c192119123276a27)", -DBL_MAX,
         DBL_MAX, true},
        {CellKey::C4dSeparatorControl, "", "", 0, 0, false},
        {CellKey::C4dBoolControl, "Show Dimension", box_key + "Data(a338cffb59cca072)->ShowDim(df95f7aa8d070204)", 0, 0,
         false},
        {CellKey::C4dGroupControl, "UV Maps", "", 0, 0, false},
    };
    ASSERT_GE(pan.ChildCount(), first + static_cast<int>(std::size(rows)));
    for (std::size_t r = 0; r < std::size(rows); r++) {
        SCOPED_TRACE(rows[r].path);
        const auto& control = static_cast<const NumPanelControl&>(pan.Child(first + static_cast<int>(r)));
        EXPECT_EQ(control.CellSKey(), rows[r].kind);
        EXPECT_STREQ(control.m_name.String(), rows[r].label);
        EXPECT_STREQ(control.m_path.Text().String(), rows[r].path.c_str());
        EXPECT_EQ(control.m_condition.IsObj(), rows[r].conditioned);
        if (rows[r].kind == CellKey::C4dDblControl) {
            EXPECT_EQ(static_cast<const C4dDblControl&>(control).m_min, rows[r].min);
            EXPECT_EQ(static_cast<const C4dDblControl&>(control).m_max, rows[r].max);
        }
    }
    const auto& size_y = static_cast<const NumPanelControl&>(pan.Child(first + 6));
    const auto& depth = static_cast<const NumPanelControl&>(pan.Child(first + 8));
    // Both from the box's rows of the parameter map, each its own.
    EXPECT_NE(size_y.m_id, depth.m_id);
    for (const NumPanelControl* c : {&size_y, &depth}) {
        EXPECT_GE(c->m_id, 5381);
        EXPECT_LE(c->m_id, 5404);
    }
    other.RecTM().DepthTypeM() = 1;
    for (std::int32_t type : {0, 1, 0}) {
        box.RecTM().DepthTypeM() = type;
        EXPECT_EQ(depth.IsEnabled(), type == 1);
    }
    other.RecTM().DepthTypeM() = 0;
}

namespace {

// The size's preset pop-up of a connected box's panel (row 5 after the
// group "Box").
C4dComboControl& SizePresets(BoxObj& box)
{
    NumPanel& pan = box.PanM();
    for (int i = 0; i < pan.ChildCount(); i++)
        if (static_cast<const NumPanelControl&>(pan.Child(i)).m_name.Cmp("Box") == 0)
            return static_cast<C4dComboControl&>(pan.ChildM(i + 4));
    ADD_FAILURE() << "no group Box";
    return static_cast<C4dComboControl&>(pan.ChildM(0));
}

} // namespace

// A preset saved from a 3 by 2 box under a temporary preset folder, chosen
// in a new box, gives it 3 by 2.
TEST(BoxObj, ASizePresetOfOneBoxSizesAnother)
{
    Module();
    TempHome home;
    GlobalOpt& global = g_opt.ObjM().GlobalM();
    const std::int32_t old_type = global.PresetPathType().m_value;
    const DynamicString<char> old_path(global.PresetPath().m_value);
    const std::string presets = home.Path() + "/Presets";
    global.PresetPathTypeM().m_value = 1;
    global.PresetPathM().Set(DynamicString<char>(presets.c_str()));

    BoxObj first;
    first.ConnectOpt();
    first.SizeM().XM().m_value = 3;
    first.SizeM().YM().m_value = 2;
    C4dComboControl& save = SizePresets(first);
    Container<DynamicString<char>> names;
    save.CalcPopupNames(names);
    ASSERT_EQ(names.Count(), 2);
    BaseContainer bc;
    bc.SetInt32(save.m_id, 0);
    H().Answer("dialog", "ok Wide");
    save.ImportTagsFromPanelAndParamMap(&bc, save.m_id);
    EXPECT_TRUE(std::filesystem::exists(presets + "/RectSize/Wide.orbak"));

    BoxObj second;
    second.ConnectOpt();
    second.SizeM().XM().m_value = 1;
    second.SizeM().YM().m_value = 1;
    C4dComboControl& choose = SizePresets(second);
    Container<DynamicString<char>> listed;
    choose.CalcPopupNames(listed);
    ASSERT_EQ(listed.Count(), 3);
    EXPECT_STREQ(listed[0].String(), "Wide.orbak");
    bc.SetInt32(choose.m_id, 0);
    choose.ImportTagsFromPanelAndParamMap(&bc, choose.m_id);
    EXPECT_EQ(second.Size().X().m_value, 3);
    EXPECT_EQ(second.Size().Y().m_value, 2);

    global.PresetPathTypeM().m_value = old_type;
    global.PresetPathM().Set(old_path);
}

namespace {

// A host record of the box as a document stores it: its stream's length,
// the stream, the matrix; first the fuzz target's class byte (0, the box).
std::vector<std::uint8_t> HostRecord(const Bytes& stream)
{
    orbak_host::RecordWriter w;
    orbak_host::HyperFileStream hf(w, -1);
    HyperFile* file = reinterpret_cast<HyperFile*>(&hf);
    EXPECT_TRUE(file->WriteInt64(static_cast<Int64>(stream.size())));
    EXPECT_TRUE(file->WriteMemory(stream.data(), static_cast<Int64>(stream.size())));
    EXPECT_TRUE(file->WriteMatrix(Matrix()));
    std::vector<std::uint8_t> out = {0};
    out.insert(out.end(), w.Data(), w.Data() + w.Size());
    return out;
}

std::vector<std::uint8_t> Written(C4dObj_BoxObj& obj, orbak_host::Node* node)
{
    orbak_host::RecordWriter w;
    orbak_host::HyperFileStream hf(w, -1);
    EXPECT_TRUE(obj.Write(orbak_host::Out<GeListNode>(node), reinterpret_cast<HyperFile*>(&hf)));
    std::vector<std::uint8_t> out = {0};
    out.insert(out.end(), w.Data(), w.Data() + w.Size());
    return out;
}

} // namespace

// Seeds of the primitive record reader: a fresh box, a "3D" pyramid with its
// UV map, and data of 5.5 whose kind and dropped records the legacy tags
// read.
ORBAK_SEED_WRITER(PrimitiveRecords)
{
    orbak_host::Document* doc = H().NewDocument("seeds");
    orbak_host::Node* node = H().NewPluginObject(1037406);
    ASSERT_NE(node, nullptr);
    H().InsertObject(doc, node, nullptr, nullptr);
    auto& obj = *static_cast<C4dObj_BoxObj*>(static_cast<C4dObject*>(node->plugin));
    const std::vector<std::uint8_t> fresh = Written(obj, node);
    BoxObj& box = obj.ObjM();
    box.DataM().PrimM() = 1;
    box.RecTM().DepthTypeM() = 1;
    box.RecTM().DepthM().m_value = 1.5;
    box.UVM().ActiveM().m_value = 1;
    const std::vector<std::uint8_t> pyramid = Written(obj, node);
    Bytes old = StreamBuilder().Text("5.5").Get();
    const Bytes records = StreamBuilder()
                              .Count(3)
                              .Record("Prim", CellKey::ec_BoxPrim, ValueBytes(std::int32_t{1}), "5.5")
                              .Record("PolygonsNurbs", CellKey::ec_PolysType, ValueBytes(std::int32_t{0}), "5.5")
                              .Record("FreezeErr", CellKey::DistCell, ValueBytes(0.05), "5.5")
                              .Get();
    old.insert(old.end(), records.begin(), records.end());
    WriteSeeds(SeedFolder("PrimitiveRecord").c_str(),
               {{"box-fresh", fresh}, {"box-pyramid-uv", pyramid}, {"box-5.5", HostRecord(old)}});
}

} // namespace BoxObj_test
