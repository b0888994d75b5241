#include "C4D/PlatfC4d/Panel/Control/Derived/C4dHiddenDataControl.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dMaterial.h"
#include "C4D/_Tools/C4dPlatfChoiceToolHCell.h"
#include "C4D/_Objects/C4dObject/C4dObject.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/OrbakObj.h"
#include "platform/host/sdk/BaseMaterial.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/Dialogs.h"
#include "platform/host/sim/ContainerFile.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/HostModule.h"
#include "testing/SeedWriters.h"
#include "testing/ValuePanelFixture.h"

namespace C4dHiddenDataControl_test {

namespace {

using orbak_testing::BlobCell;
using orbak_testing::FixturePath;
using orbak_testing::H;
using orbak_testing::PanelFixture;
using orbak_testing::PanelFixtureObj;
using Kind = C4dHiddenDataControl::Kind;

constexpr std::uint64_t kOwner = 0x7e57c00000065601;

// No control of its own: the hidden pass gives every value tag its control.
struct Hidden : PanelFixture {
    Hidden() : PanelFixture(kOwner, [](C4dNumPanel&, s_PanGenHelper&) {}) {}

    // The hidden control bound to the tag of index.
    C4dHiddenDataControl& Of(int index)
    {
        C4dHiddenDataControl* control = orbak_testing::HiddenControlOf(panel, obj, index);
        if (control == nullptr)
            ADD_FAILURE() << "no hidden control for tag " << index;
        return control != nullptr ? *control : static_cast<C4dHiddenDataControl&>(panel.ChildM(0));
    }
    std::int32_t IdOf(int index) { return Of(index).m_id; }
};

// Every value of the fixture set away from its defaults.
void Fill(PanelFixtureObj& obj)
{
    obj.OnM().m_value = true;
    obj.CountM().m_value = -17;
    obj.ModeM() = 3;
    obj.RatioM().m_value = 0.125;
    obj.WidthM().m_value = 2.5;
    obj.TurnM().m_value = 1.25;
    obj.LabelM().m_value.SetString("na\xC3\xAFve");
    obj.FileM().m_value.SetString("/tmp/x y/z.lib");
    obj.AxisM().m_value = BRay<double>(Vec3<double>(1, 2, 3), Vec3<double>(0, 0, -1));
    for (int i = 0; i < 5; i++)
        obj.PointsM().m_value.AddItemToArray(Vec3<double>(i, -i, 0.5 * i), 5);
    obj.WeightsM().m_value.ReAllocNew(2);
    obj.WeightsM().m_value.GetM(1).m_value = Vec4<double>(1, 2, 3, 0.5);
    obj.PairM().m_value = Vec2<int>(4, -4);
    obj.BlobM().m_bytes.assign(3000, 0x5a);
}

// The tags every round trip compares.
const int kCompared[] = {PanelFixtureObj::TAGS_BLOCK_INDEX_96501, PanelFixtureObj::TAGS_BLOCK_INDEX_96502,
                         PanelFixtureObj::TAGS_BLOCK_INDEX_96503, PanelFixtureObj::TAGS_BLOCK_INDEX_96504,
                         PanelFixtureObj::TAGS_BLOCK_INDEX_96505, PanelFixtureObj::TAGS_BLOCK_INDEX_96506,
                         PanelFixtureObj::TAGS_BLOCK_INDEX_96507, PanelFixtureObj::TAGS_BLOCK_INDEX_96508,
                         PanelFixtureObj::TAGS_BLOCK_INDEX_96509, PanelFixtureObj::TAGS_BLOCK_INDEX_96510,
                         PanelFixtureObj::TAGS_BLOCK_INDEX_96511, PanelFixtureObj::TAGS_BLOCK_INDEX_96512,
                         PanelFixtureObj::TAGS_BLOCK_INDEX_96513, PanelFixtureObj::TAGS_BLOCK_INDEX_96514,
                         PanelFixtureObj::TAGS_BLOCK_INDEX_96515};

bool SameValues(PanelFixtureObj& a, PanelFixtureObj& b)
{
    bool same = true;
    for (int index : kCompared) {
        const bool equal = a.TagAt(index).Get() == b.TagAt(index).Get();
        EXPECT_TRUE(equal) << a.TagAt(index).Name().String();
        same = same && equal;
    }
    return same;
}

void ClearMarks(PanelFixtureObj& obj)
{
    for (int index : kCompared)
        obj.TagAt(index).Refresh();
}

} // namespace

// Every kind, written and read back, gives an equal cell: the container is
// all a copy needs.
TEST(C4dHiddenDataControl, ExportThenImportGivesEqualCellsOfEveryKind)
{
    Hidden from;
    Fill(from.obj);
    BaseContainer bc;
    from.panel.ExportToContainer(bc);
    Hidden to;
    EXPECT_FALSE(to.obj.On().m_value);
    to.panel.ImportFromContainer(bc);
    EXPECT_TRUE(SameValues(from.obj, to.obj));
    EXPECT_TRUE(to.obj.BlobTag().IsDirt());
    // The link and the panel get no control.
    EXPECT_EQ(to.panel.ChildCount(), static_cast<int>(std::size(kCompared)));
}

// The kinds compare exact keys (an enum by inheritance), which choose the
// map's item type and the number of ids.
TEST(C4dHiddenDataControl, KindsByExactKeyGiveItemTypes)
{
    orbak_testing::RegisterPanelFixture();
    const struct {
        std::uint64_t key;
        std::int32_t type;
    } cases[] = {{CellKey::BoolCell, 1},  {CellKey::IntCell, 2},        {CellKey::ec_RailProfile, 2}, {CellKey::DblCell, 4},
                 {CellKey::DistCell, 5},  {CellKey::AngleCell, 29},     {CellKey::RayDCell, 4},       {CellKey::StringCell, 8},
                 {CellKey::PathCell, 8},  {CellKey::DAV3DCell, 25},     {CellKey::ContVec4DCell, 26}, {CellKey::MaterialsCell, 27},
                 {CellKey::Vec2ICell, 29}, {BlobCell::CellSKeyStat(), 29}};
    for (const auto& c : cases)
        EXPECT_EQ(C4dHiddenDataControl::ItemType(C4dHiddenDataControl::KindOf(c.key)), c.type) << std::hex << c.key;
    C4dHiddenDataControl materials(-1, FixturePath(0, CellKey::MaterialsCell, "Materials"));
    C4dHiddenDataControl plain(-1, FixturePath(0, CellKey::DistCell, "Width"));
    EXPECT_EQ(materials.IdCount(), 3);
    EXPECT_EQ(plain.IdCount(), 1);
}

// The stored forms: a ray and lists as sub-containers, a stream in chunks
// of 1024 bytes; an empty list is its count alone.
TEST(C4dHiddenDataControl, StoredFormsOfListsRaysAndStreams)
{
    Hidden f;
    Fill(f.obj);
    f.obj.PointsM().m_value.Reset();
    BaseContainer bc;
    f.panel.ExportToContainer(bc);
    const BaseContainer* ray = bc.GetContainerInstance(f.IdOf(PanelFixtureObj::TAGS_BLOCK_INDEX_96509));
    ASSERT_NE(ray, nullptr);
    EXPECT_EQ(ray->GetVector(0), Vector(1, 2, 3));
    EXPECT_EQ(ray->GetVector(1), Vector(0, 0, -1));
    const BaseContainer* points = bc.GetContainerInstance(f.IdOf(PanelFixtureObj::TAGS_BLOCK_INDEX_96510));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->GetCount(), 1);
    EXPECT_EQ(points->GetInt32(0, -1), 0);
    const BaseContainer* weights = bc.GetContainerInstance(f.IdOf(PanelFixtureObj::TAGS_BLOCK_INDEX_96511));
    ASSERT_NE(weights, nullptr);
    EXPECT_EQ(weights->GetInt32(0), 2);
    EXPECT_EQ(weights->GetVector(3), Vector(1, 2, 3));
    EXPECT_EQ(weights->GetFloat(4), 0.5);
    f.obj.PointsM().m_value.AddItemToArray(Vec3<double>(1, 1, 1), 1);
    Hidden g;
    g.obj.PointsM().m_value.AddItemToArray(Vec3<double>(9, 9, 9), 1);
    g.panel.ImportFromContainer(bc);
    EXPECT_EQ(g.obj.Points().m_value.Count(), 0);

    const struct {
        std::size_t bytes;
        std::int32_t chunks;
        Int64 last;
    } cases[] = {{0, 0, 0}, {1024, 1, 1024}, {1025, 2, 1}, {3000, 3, 952}};
    const std::int32_t blob = f.IdOf(PanelFixtureObj::TAGS_BLOCK_INDEX_96514);
    for (const auto& c : cases) {
        f.obj.BlobM().m_bytes.assign(c.bytes, 0x11);
        BaseContainer out;
        f.Of(PanelFixtureObj::TAGS_BLOCK_INDEX_96514).ExportTagsToPanelAndParamMap(&out);
        const BaseContainer* sub = out.GetContainerInstance(blob);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->GetInt32(0), 1024);
        EXPECT_EQ(sub->GetInt32(1, -1), c.chunks) << c.bytes;
        EXPECT_EQ(sub->GetCount(), 2 + c.chunks);
        Int64 size = 0;
        if (c.chunks > 0) {
            EXPECT_NE(sub->GetMemory(1 + c.chunks, size), nullptr);
            EXPECT_EQ(size, c.last);
        }
    }
}

// Data that breaks its own counts, values that are not finite, an enum
// value out of range and a stream the cell refuses: each control takes all
// or nothing, its cell unchanged and its tag unmarked.
TEST(C4dHiddenDataControl, BrokenContainersLeaveTheCellUnchangedAndUnmarked)
{
    Hidden source;
    Fill(source.obj);
    BaseContainer good;
    source.panel.ExportToContainer(good);
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        int tag;
        std::function<void(BaseContainer& sub)> breaks;
        bool sub_container;
    };
    const auto set = [](Int32 id, const GeData& v) { return [=](BaseContainer& c) { c.SetData(id, v); }; };
    const Case cases[] = {
        {"count below 0", PanelFixtureObj::TAGS_BLOCK_INDEX_96510, set(0, GeData(static_cast<Int32>(-1))), true},
        {"count above the entries", PanelFixtureObj::TAGS_BLOCK_INDEX_96510, set(0, GeData(static_cast<Int32>(6))), true},
        {"vector not finite", PanelFixtureObj::TAGS_BLOCK_INDEX_96510, set(3, GeData(Vector(0, nan, 0))), true},
        {"4D count above the entries", PanelFixtureObj::TAGS_BLOCK_INDEX_96511, set(0, GeData(static_cast<Int32>(3))), true},
        {"4D weight infinite", PanelFixtureObj::TAGS_BLOCK_INDEX_96511, set(2, GeData(inf)), true},
        {"ray not finite", PanelFixtureObj::TAGS_BLOCK_INDEX_96509, set(1, GeData(Vector(-inf, 0, 0))), true},
        {"chunk missing", PanelFixtureObj::TAGS_BLOCK_INDEX_96514, [](BaseContainer& c) { c.RemoveData(3); }, true},
        {"chunk count below 0", PanelFixtureObj::TAGS_BLOCK_INDEX_96514, set(1, GeData(static_cast<Int32>(-2))), true},
        {"chunk count above the entries", PanelFixtureObj::TAGS_BLOCK_INDEX_96514, set(1, GeData(static_cast<Int32>(9))), true},
        {"stream refused", PanelFixtureObj::TAGS_BLOCK_INDEX_96514,
         [](BaseContainer& c) {
             void* bad = NewMemClear(4);
             std::memset(bad, 0xEE, 4);
             c.SetMemory(2, bad, 4);
         },
         true},
        {"float not finite", PanelFixtureObj::TAGS_BLOCK_INDEX_96504, nullptr, false},
        {"distance not finite", PanelFixtureObj::TAGS_BLOCK_INDEX_96505, nullptr, false},
        {"enum out of range", PanelFixtureObj::TAGS_BLOCK_INDEX_96503, nullptr, false},
    };
    for (const Case& c : cases) {
        Hidden f;
        Fill(f.obj);
        f.obj.PointsM().m_value.AddItemToArray(Vec3<double>(7, 7, 7), 1);
        f.obj.BlobM().m_bytes.assign(10, 1);
        f.obj.RatioM().m_value = 9.0;
        f.obj.WidthM().m_value = 9.0;
        f.obj.ModeM() = 0;
        PanelFixtureObj before;
        for (int index : kCompared)
            before.TagAt(index).GetM().Copy(f.obj.TagAt(index).Get());
        ClearMarks(f.obj);
        BaseContainer bc = good;
        const std::int32_t id = f.IdOf(c.tag);
        if (c.sub_container) {
            BaseContainer sub = *bc.GetContainerInstance(id);
            c.breaks(sub);
            bc.SetContainer(id, sub);
        } else if (c.tag == PanelFixtureObj::TAGS_BLOCK_INDEX_96503) {
            bc.SetInt32(id, 4);
        } else {
            bc.SetFloat(id, c.tag == PanelFixtureObj::TAGS_BLOCK_INDEX_96504 ? nan : -inf);
        }
        f.Of(c.tag).ImportTagsFromPanelAndParamMap(&bc, -1);
        EXPECT_TRUE(f.obj.TagAt(c.tag).Get() == before.TagAt(c.tag).Get()) << c.what;
        const bool marked_anyway = c.tag == PanelFixtureObj::TAGS_BLOCK_INDEX_96509 || c.tag == PanelFixtureObj::TAGS_BLOCK_INDEX_96510 ||
                                   c.tag == PanelFixtureObj::TAGS_BLOCK_INDEX_96511;
        if (!marked_anyway) {
            EXPECT_FALSE(f.obj.TagAt(c.tag).IsDirt()) << c.what;
        }
    }
}

// A stored chunk size is not trusted: 0, negative or huge, the chunks read
// as they are.
TEST(C4dHiddenDataControl, StoredChunkSizesAreIgnored)
{
    Hidden source;
    source.obj.BlobM().m_bytes.assign(2049, 0x33);
    BaseContainer good;
    source.panel.ExportToContainer(good);
    const std::int32_t id = source.IdOf(PanelFixtureObj::TAGS_BLOCK_INDEX_96514);
    for (Int32 size : {0, -1, 2147483647}) {
        BaseContainer bc = good;
        BaseContainer sub = *bc.GetContainerInstance(id);
        sub.SetInt32(0, size);
        bc.SetContainer(id, sub);
        Hidden f;
        f.Of(PanelFixtureObj::TAGS_BLOCK_INDEX_96514).ImportTagsFromPanelAndParamMap(&bc, -1);
        EXPECT_EQ(f.obj.Blob().m_bytes.size(), 2049u) << size;
    }
}

// The host refusing a chunk's memory stops the export: the entry written
// before stays as it was.
TEST(C4dHiddenDataControl, AnAllocationFaultKeepsThePreviousEntry)
{
    Hidden f;
    f.obj.BlobM().m_bytes.assign(1500, 0x44);
    C4dHiddenDataControl& blob = f.Of(PanelFixtureObj::TAGS_BLOCK_INDEX_96514);
    BaseContainer bc;
    blob.ExportTagsToPanelAndParamMap(&bc);
    const BaseContainer before = bc;
    f.obj.BlobM().m_bytes.assign(5000, 0x55);
    H().SetFault("allocation", 3, false);
    blob.ExportTagsToPanelAndParamMap(&bc);
    EXPECT_TRUE(bc == before);
}

// An empty container, as a new node has, changes no cell and marks no tag.
TEST(C4dHiddenDataControl, AnEmptyContainerKeepsTheInitialValues)
{
    Hidden f;
    Fill(f.obj);
    PanelFixtureObj before;
    for (int index : kCompared)
        before.TagAt(index).GetM().Copy(f.obj.TagAt(index).Get());
    ClearMarks(f.obj);
    BaseContainer empty;
    f.panel.ImportFromContainer(empty);
    EXPECT_TRUE(SameValues(f.obj, before));
    for (int index : kCompared)
        EXPECT_FALSE(f.obj.TagAt(index).IsDirt()) << index;
}

// The dialog is never looked at: the container given is written.
TEST(C4dHiddenDataControl, ExportIgnoresTheDialog)
{
    Hidden f;
    f.obj.CountM().m_value = 5;
    GeDialog dlg;
    C4dHiddenDataControl& count = f.Of(PanelFixtureObj::TAGS_BLOCK_INDEX_96502);
    count.SetDlg(&dlg);
    BaseContainer bc;
    count.ExportTagsToPanelAndParamMap(&bc);
    EXPECT_EQ(bc.GetInt32(count.m_id), 5);
}

namespace {

// An own mesh object bound in a document of its own, with two host
// materials; its panel's "Materials" control.
struct MeshDoc {
    orbak_host::Document* doc = H().NewDocument("materials");
    orbak_host::Node* node = H().NewPluginObject(1037423);
    MeshDoc()
    {
        H().InsertObject(doc, node, nullptr, nullptr);
        Obj().BindWrap(orbak_host::Out<BaseObject>(node), 256);
        Obj().BindScene(orbak_host::Out<BaseObject>(node));
    }
    C4dObject& Obj() { return *static_cast<C4dObject*>(node->plugin); }
    OrbakObj& Mesh() { return static_cast<OrbakObj&>(Obj().GObjM()); }
    BaseMaterial* AddHostMat(const char* name)
    {
        orbak_host::Node* m = H().NewMaterial(Mmaterial);
        m->name = name;
        H().InsertMaterial(doc, m, doc->mat_last);
        return orbak_host::Out<BaseMaterial>(m);
    }
    C4dHiddenDataControl& Materials()
    {
        NumPanel& pan = Mesh().PanM();
        for (int i = 0; i < pan.ChildCount(); i++)
            if (pan.Child(i).CellSKey() == CellKey::C4dHiddenDataControl &&
                std::strcmp(static_cast<const C4dControl&>(pan.Child(i)).m_path.LastName(), "Materials") == 0)
                return static_cast<C4dHiddenDataControl&>(pan.ChildM(i));
        ADD_FAILURE() << "no materials control";
        return static_cast<C4dHiddenDataControl&>(pan.ChildM(0));
    }
    void Add(BMaterial* mat)
    {
        Container<BMaterial>& list = Mesh().MaterialsM().m_value;
        list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, mat, 1);
    }
};

} // namespace

// Materials in three containers: names, colours and links to the host
// materials, read back into an equal list; broken counts, a missing
// container or no scene change nothing and mark nothing.
TEST(C4dHiddenDataControl, MaterialsTravelAsNamesColoursAndLinks)
{
    MeshDoc d;
    BaseMaterial* brick = d.AddHostMat("Brick");
    auto* linked = new C4dMaterial(brick);
    linked->SetColor(Vec3<double>(0.5, 0.25, 1));
    d.Add(linked);
    auto* loose = static_cast<C4dMaterial*>(CreateMaterial());
    loose->m_value.SetString("Loose");
    d.Add(loose);
    C4dHiddenDataControl& control = d.Materials();
    EXPECT_EQ(control.m_id, 2004);
    BaseContainer bc;
    control.ExportTagsToPanelAndParamMap(&bc);
    const BaseContainer* names = bc.GetContainerInstance(2004);
    const BaseContainer* colours = bc.GetContainerInstance(2005);
    const BaseContainer* links = bc.GetContainerInstance(2006);
    ASSERT_TRUE(names != nullptr && colours != nullptr && links != nullptr);
    EXPECT_EQ(names->GetInt32(0), 2);
    EXPECT_EQ(names->GetString(1).Text(), "Brick");
    EXPECT_EQ(names->GetString(2).Text(), "Loose");
    EXPECT_EQ(colours->GetVector(1), Vector(0.5, 0.25, 1));
    EXPECT_EQ(links->GetLink(1, orbak_host::Out<BaseDocument>(d.doc), Mmaterial), static_cast<BaseList2D*>(brick));
    EXPECT_EQ(links->GetLink(2, orbak_host::Out<BaseDocument>(d.doc)), nullptr);

    MeshDoc other;
    other.Mesh().MaterialsTagM().Refresh();
    // Broken: colour count, a missing link container.
    BaseContainer wrong = bc;
    BaseContainer c = *wrong.GetContainerInstance(2005);
    c.SetInt32(0, 1);
    wrong.SetContainer(2005, c);
    BaseContainer missing = bc;
    missing.RemoveData(2006);
    for (BaseContainer* broken : {&wrong, &missing}) {
        other.Materials().ImportTagsFromPanelAndParamMap(broken, -1);
        EXPECT_EQ(other.Mesh().Materials().m_value.Count(), 0);
        EXPECT_FALSE(other.Mesh().MaterialsTag().IsDirt());
    }
    // The link resolves in the importing object's document only.
    other.Materials().ImportTagsFromPanelAndParamMap(&bc, -1);
    ASSERT_EQ(other.Mesh().Materials().m_value.Count(), 2);
    EXPECT_STREQ(other.Mesh().Materials().m_value[0].Name(), "Brick");
    EXPECT_EQ(other.Mesh().Materials().m_value[0].Color(), Vec3<double>(0.5, 0.25, 1));
    EXPECT_EQ(static_cast<const C4dMaterial&>(other.Mesh().Materials().m_value[0]).LinkedMatMP(orbak_host::Out<BaseDocument>(d.doc)),
              nullptr);
    d.Mesh().MaterialsM().m_value.DeleteItems();
    d.Materials().ImportTagsFromPanelAndParamMap(&bc, -1);
    ASSERT_EQ(d.Mesh().Materials().m_value.Count(), 2);
    EXPECT_EQ(static_cast<const C4dMaterial&>(d.Mesh().Materials().m_value[0]).LinkedMatMP(orbak_host::Out<BaseDocument>(d.doc)), brick);

    // A refused host link keeps the old list.
    H().SetFault("allocation", 1, false);
    d.Mesh().MaterialsM().m_value.DeleteLast();
    d.Materials().ImportTagsFromPanelAndParamMap(&bc, -1);
    EXPECT_EQ(d.Mesh().Materials().m_value.Count(), 1);
}

// A material read back from a record has no link: its export links it to
// the document's material of its name, as its build's texture tag would, and
// makes none.
TEST(C4dHiddenDataControl, AMaterialReadBackExportsTheLinkOfItsName)
{
    MeshDoc d;
    BaseMaterial* glass = d.AddHostMat("Glass");
    for (const char* name : {"Glass", "Loose"}) {
        auto* read = static_cast<C4dMaterial*>(CreateMaterial());
        read->m_value.SetString(name);
        d.Add(read);
    }
    const std::size_t materials = H().Materials(d.doc).size();
    BaseContainer bc;
    d.Materials().ExportTagsToPanelAndParamMap(&bc);
    const BaseContainer* links = bc.GetContainerInstance(2006);
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(links->GetLink(1, orbak_host::Out<BaseDocument>(d.doc), Mmaterial), static_cast<BaseList2D*>(glass));
    EXPECT_EQ(links->GetLink(2, orbak_host::Out<BaseDocument>(d.doc)), nullptr);
    EXPECT_EQ(H().Materials(d.doc).size(), materials);
    // Linked now: a rename in the host keeps the link.
    orbak_host::In(glass)->name = "Renamed";
    d.Materials().ExportTagsToPanelAndParamMap(&bc);
    EXPECT_EQ(bc.GetContainerInstance(2006)->GetLink(1, orbak_host::Out<BaseDocument>(d.doc), Mmaterial),
              static_cast<BaseList2D*>(glass));
}

// Without a scene the materials are neither written nor read.
TEST(C4dHiddenDataControl, MaterialsWithoutASceneAreLeftAlone)
{
    (void)orbak_testing::Module();
    OrbakObj o;
    o.ConnectOpt();
    auto* loose = static_cast<C4dMaterial*>(CreateMaterial());
    Container<BMaterial>& list = o.MaterialsM().m_value;
    list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, static_cast<BMaterial*>(loose), 1);
    C4dNumPanel& pan = static_cast<C4dNumPanel&>(o.PanM());
    BaseContainer bc;
    pan.ExportToContainer(bc);
    EXPECT_EQ(bc.GetContainerInstance(2004), nullptr);
    MeshDoc d;
    BaseContainer full;
    d.Materials().ExportTagsToPanelAndParamMap(&full);
    o.MaterialsTagM().Refresh();
    pan.ImportFromContainer(full);
    EXPECT_EQ(o.Materials().m_value.Count(), 1);
    EXPECT_FALSE(o.MaterialsTag().IsDirt());
}

// The choice tool's options cell: its "Editing" travels hidden, at the
// table's id.
TEST(C4dHiddenDataControl, TheOptionsCellsEditingTakesTheTablesId)
{
    (void)orbak_testing::Module();
    ASSERT_TRUE(C4dPlatfChoiceToolHCell::s_holder.IsObj());
    C4dPlatfChoiceToolHCell& cell = C4dPlatfChoiceToolHCell::s_holder.ObjM();
    cell.ConnectPanel();
    const NumPanel& pan = cell.PanelM();
    std::int32_t editing = -1;
    for (int i = 0; i < pan.ChildCount(); i++)
        if (pan.Child(i).CellSKey() == CellKey::C4dHiddenDataControl &&
            std::strcmp(static_cast<const C4dControl&>(pan.Child(i)).m_path.LastName(), "Editing") == 0)
            editing = static_cast<const C4dControl&>(pan.Child(i)).m_id;
    EXPECT_EQ(editing, 6218);
}

// Seeds of the panel container's fuzz target: the fixture's container with
// its defaults and with every value set, in the stand-in's file encoding.
ORBAK_SEED_WRITER(PanelContainer)
{
    Hidden plain;
    Hidden filled;
    Fill(filled.obj);
    BaseContainer a, b;
    plain.panel.ExportToContainer(a);
    filled.panel.ExportToContainer(b);
    orbak_testing::WriteSeeds(orbak_testing::SeedFolder("PanelContainer").c_str(),
                              {{"defaults", orbak_host::EncodeContainer(a)}, {"filled", orbak_host::EncodeContainer(b)}});
}

TEST(C4dHiddenDataControlDeathTest, BindsOnlyTagsOfItsClass)
{
    orbak_testing::RegisterPanelFixture();
    PanelFixtureObj obj;
    C4dHiddenDataControl wrong(-1, FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96501, CellKey::IntCell, "On"));
    EXPECT_ASRT(wrong.IniExTag(obj, obj.TagsM().GetM(PanelFixtureObj::TAGS_BLOCK_INDEX_96501)), "IniExTag",
                "tag.Get().CellSKey() == m_tag_short_key");
    C4dHiddenDataControl link(-1, FixturePath(PanelFixtureObj::TAGS_BLOCK_INDEX_96516, CellKey::BoolCell, "Link"));
    EXPECT_ASRT(link.IniExTag(obj, obj.TagsM().GetM(PanelFixtureObj::TAGS_BLOCK_INDEX_96516)), "IniExTag", "btag.IsTag()");
}

} // namespace C4dHiddenDataControl_test
