#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"

#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/LibView/Derived/LibTypeView.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/CsHnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/OriginHnd.h"
#include "Scene/Modules/Lib/Modules/LibItem.h"
#include "Scene/Modules/Lib/Modules/OldLibFile.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/CellStream.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "_KTL_/Lang/MemBlock.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/LibFolderTesting.h"
#include "testing/OptTesting.h"
#include "testing/StreamBuilder.h"
#include "testing/TestCsTool.h"

namespace CsTool_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

// The default working plane (X along x, Y along z, Z along y) moved to
// (0, 0, 0) or to origin.
CSys<double> WorkPlane(const V& origin = V())
{
    return CSys<double>(V(1, 0, 0), V(0, 0, 1), V(0, 1, 0), origin);
}

void ExpectNear(const V& got, const V& want)
{
    EXPECT_NEAR(got.x, want.x, 1e-12);
    EXPECT_NEAR(got.y, want.y, 1e-12);
    EXPECT_NEAR(got.z, want.z, 1e-12);
}

// Clears every mark of the tool and its tags.
void ClearMarks(CsTool& tool)
{
    tool.SetDirtRecur();
    tool.Refresh();
}

// An owner of a tool: its step switch, step distance, step offset and
// library view, and an integer option tag as its "Fix" default.
class Owner : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("CsToolTestOwner"), HCell::CellSKeyStat(), "CsToolTestOwner")
    static Cell* Create() { return new Owner(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE(9961, Base, Step, IntCell, 0, 0)
    TAG_VALUE(9962, 9961, StepDist, DblCell, 0.25, 0.25)
    TAG_VALUE(9963, 9962, StepOffset, DistCell, 0.0, 0.0)
    TAG_GROUP(9964, 9963, Lib, LibTypeView)
    TAG_VALUE_OPT(9965, 9964, FixOpt, IntCell, 1, 1)
    TAGS_BLOCK_END(9965)

    Owner() { AllocTags(); }
};

// A payload that says it is a 3D shape; the tool only asks whether one
// loads.
class ShapePayload : public OldLibFile {
public:
    ShapePayload() : OldLibFile(4) {}
    bool LoadFile(const char*, const char*, const char*) override { return true; }
    bool ReadText(TextFile&) override { return false; }
    bool SaveFile(const char*) override { return false; }
    bool HasData() const override { return true; }
    const char* FileExt() const override { return ".s3d"; }
    Shape3D* AsShape3D() override { return reinterpret_cast<Shape3D*>(this); }
};

// A library file item whose load gives the payload.
class ShapeItem : public LibItem {
public:
    ShapeItem() : LibItem(4, "x.s3d") {}
    OldLibFile* LoadShape(const char*, const char*, const char*) override { return &m_payload; }
    ShapePayload m_payload;
};

// A tool in Phase 1 on a placed work UCS, its marks cleared.
void StartPhase(CsTool& tool, const CSys<double>& ucs)
{
    tool.WorkUcsM().Alloc(ucs);
    tool.PhaseM().m_value = 1;
    ClearMarks(tool);
}

} // namespace

// The block: BTool's "Fix", then fifteen tags in item order with their value
// classes; the four links hold nothing. A second allocation adds none.
TEST(CsTool, SixteenTagsInItemOrder)
{
    TestCsTool tool;
    struct Row {
        const char* name;
        std::uint64_t key; // 0: a link
    } const rows[] = {
        {"Fix", CellKey::IntCell},        {"Phase", CellKey::IntCell},     {"Def", CellKey::IntCell},
        {"WorkUcs", CellKey::Ucs},        {"ToolRayCs", CellKey::RayDCell}, {"ToolRayBuff", CellKey::Cell},
        {"DepthType", CellKey::ec_2D3D},  {"Depth", CellKey::DistCell},    {"DepthButt", CellKey::BoolCell},
        {"OrientHV", CellKey::ec_HV},     {"Area", CellKey::CsArea},       {"Clone", CellKey::CsCloned},
        {"LibEx", 0},                     {"Step", 0},                     {"StepDist", 0},
        {"StepOffset", 0},
    };
    ASSERT_EQ(tool.Tags().Count(), 16);
    for (int i = 0; i < 16; i++) {
        const BTag& tag = tool.Tags().Get(i);
        EXPECT_STREQ(tag.Name().String(), rows[i].name) << i;
        if (rows[i].key == 0) {
            EXPECT_TRUE(tag.IsExTag()) << rows[i].name;
            continue;
        }
        ASSERT_TRUE(tag.IsTag()) << rows[i].name;
        EXPECT_EQ(static_cast<const Tag&>(tag).Get().CellSKey(), rows[i].key) << rows[i].name;
    }
    tool.AllocTags();
    EXPECT_EQ(tool.Tags().Count(), 16);
    // Made unset, not as the last value that -1 names in an assignment.
    EXPECT_EQ(tool.DepthType().m_value, -1);
    EXPECT_EQ(tool.OrientHV().m_value, -1);
    EXPECT_TRUE(tool.DepthButt().m_value);

    // The modules' parent is their tag, whose owner is the tool.
    EXPECT_EQ(&CsTool::OfModule(tool.Area()), &tool);
    EXPECT_EQ(&CsTool::OfModule(tool.Clone()), &tool);
    EXPECT_EQ(tool.Clone().Count().m_value, 1);
}

TEST(CsTool, TagIndexByNameIsExactAndStopsAtLibEx)
{
    struct Case {
        const char* name;
        int index;
    } const cases[] = {{"Fix", 0},        {"Phase", 1},     {"WorkUcs", 3}, {"Depth", 7},
                       {"depth", -1},     {"DepthType", 6}, {"Clone", 11},  {"LibEx", 12},
                       {"Step", -1},      {"StepDist", -1}, {"StepOffset", -1}, {"", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(CsTool::TagIndexByName(c.name), c.index) << c.name;
    // The derived tools' own lookup reaches the links too.
    EXPECT_EQ(CsTool::TagIndexByNameInBlock("StepOffset"), 15);
}

// Defaults without a depth: no handle nor buttons follow until an object
// sets "DepthType"; every tag holding a value is marked.
TEST(CsTool, SetDefaultRestoresAndMarksEveryTag)
{
    TestCsTool tool;
    tool.PhaseM().m_value = 2;
    tool.DepthTypeM() = 1;
    tool.DepthTagM().DblM() = 4;
    tool.DepthButtM().m_value = false;
    tool.OrientHVM() = 1;
    tool.ToolRayCsM().m_value = BRay<double>(V(1, 2, 3), V(0, 1, 0));
    tool.CloneM().CountM().m_value = 5;
    tool.AreaM().EnabledM().m_value = 1;
    tool.WorkUcsM().CornerM() = 2;
    ClearMarks(tool);

    tool.SetDefault();
    EXPECT_EQ(tool.Phase().m_value, 0);
    EXPECT_EQ(tool.DepthType().m_value, -1);
    EXPECT_EQ(tool.DepthTag().Dbl(), 0);
    EXPECT_TRUE(tool.DepthButt().m_value);
    EXPECT_EQ(tool.OrientHV().m_value, -1);
    EXPECT_EQ(tool.ToolRayCs().m_value.m_pnt.x, 0);
    EXPECT_EQ(tool.ToolRayCs().m_value.m_norm.x, 1);
    EXPECT_EQ(tool.Clone().Count().m_value, 1);
    EXPECT_EQ(tool.Area().Enabled().m_value, 0);
    EXPECT_EQ(tool.WorkUcs().Corner().Get(), 0);
    for (int i = 0; i < tool.Tags().Count(); i++) {
        const BTag& tag = tool.Tags().Get(i);
        if (tag.IsTag()) {
            EXPECT_TRUE(tag.IsDirt()) << tag.Name().String();
        }
    }
}

// "But2d" stands for "DepthType" in data of 5.2036 or older only, and only
// as an integer.
TEST(CsTool, LegacyBut2dLandsInDepthType)
{
    TestCsTool tool;
    EXPECT_EQ(tool.FindLegacyTag("But2d", 5.2036, 0.0001), 0);
    EXPECT_EQ(tool.FindLegacyTag("But2d", 5.5, 0.0001), -1);
    EXPECT_EQ(tool.FindLegacyTag("But2d", 5.1, 0.0001), -1);
    EXPECT_EQ(tool.FindLegacyTag("But2D", 5.2036, 1), -1);
    EXPECT_EQ(tool.FindLegacyTagKey("But2d", CellKey::IntCell, 5.2, std::numeric_limits<double>::max()), 0);
    EXPECT_EQ(tool.FindLegacyTagKey("But2d", CellKey::DblCell, 5.2, std::numeric_limits<double>::max()), -1);

    SObject<LegacyTag> holder;
    tool.AllocLegacyTag(1, holder);
    EXPECT_TRUE(holder.IsEmpty());
    tool.AllocLegacyTag(0, holder);
    ASSERT_TRUE(holder.IsObj());
    EXPECT_STREQ(holder.Obj().Name().String(), "But2d");
    EXPECT_EQ(holder.Obj().Get().CellSKey(), CellKey::IntCell);
    EXPECT_EQ(holder.Obj().LastVersion(), 5.2036);
    EXPECT_EQ(holder.Obj().TargetVersion(), 5.2038);
    EXPECT_STREQ(holder.Obj().TagPathC().Text().String(), "CsTool(b7ac79c6e1e21463)->DepthType(0)");

    const Bytes bytes =
        StreamBuilder().Count(1).Record("But2d", CellKey::IntCell, ValueBytes(std::int32_t{1}), "5.2036").Get();
    for (const double version : {5.2036, 5.5}) {
        TestCsTool stored;
        MemBlock mb(64);
        {
            MemBlockWriter writer(mb);
            writer.WriteNextRaw(bytes.data(), bytes.size());
        }
        MemBlockReader reader(mb);
        ASSERT_TRUE(stored.Import(reader, version)) << version;
        EXPECT_EQ(stored.DepthType().m_value, version == 5.2036 ? 1 : -1) << version;
    }
}

// The tool's parameters travel in the cell stream of its object, links and
// the ray's value-less buffer included (they write no value).
TEST(CsTool, StreamCarriesTheParameters)
{
    TestCsTool tool;
    tool.DepthTypeM().m_value = 1;
    tool.DepthTagM().DblM() = 2.5;
    tool.ToolRayCsM().m_value = BRay<double>(V(1, 2, 3), V(0, 1, 0));
    tool.WorkUcsM().CornerM() = 2;
    tool.CloneM().CountM().m_value = 4;
    MemBlock mb(64);
    {
        MemBlockWriter writer(mb);
        ASSERT_TRUE(tool.Export(writer));
    }
    TestCsTool back;
    MemBlockReader reader(mb);
    ASSERT_TRUE(back.Import(reader, kCellStreamVersion));
    EXPECT_EQ(back.DepthType().m_value, 1);
    EXPECT_EQ(back.DepthTag().Dbl(), 2.5);
    EXPECT_EQ(back.ToolRayCs().m_value.m_pnt, V(1, 2, 3));
    EXPECT_EQ(back.ToolRayCs().m_value.m_norm, V(0, 1, 0));
    EXPECT_EQ(back.WorkUcs().Corner().m_value, 2);
    EXPECT_EQ(back.Clone().Count().m_value, 4);
    EXPECT_EQ(back.Tags().Count(), 16);
}

TEST(CsTool, HndsBoxSpansTheHandles)
{
    TestCsTool tool;
    const BBox<double> none = tool.HndsBox();
    EXPECT_EQ(none.m_min.x, std::numeric_limits<double>::max());
    EXPECT_EQ(none.m_max.z, -std::numeric_limits<double>::max());

    Hnd a(V(1, 2, 3));
    tool.m_hnd.AddNew(4) = &a;
    BBox<double> one = tool.HndsBox();
    ExpectNear(one.m_min, V(1, 2, 3));
    ExpectNear(one.m_max, V(1, 2, 3));

    Hnd b(V(-1, 5, 0));
    tool.m_hnd.AddNew(4) = &b;
    const BBox<double> two = tool.HndsBox();
    ExpectNear(two.m_min, V(-1, 2, 0));
    ExpectNear(two.m_max, V(1, 5, 3));

    // The work plane's origin, far from what was drawn, widens nothing.
    OriginHnd origin(V(-1e5, 0, 1e5), tool);
    tool.m_hnd.AddNew(4) = &origin;
    const BBox<double> drawn = tool.HndsBox();
    ExpectNear(drawn.m_min, V(-1, 2, 0));
    ExpectNear(drawn.m_max, V(1, 5, 3));

    tool.m_hnd.AddNew(4);
    EXPECT_ASRT(tool.HndsBox(), "HndsBox", "link != nullptr && link->IsObj()");
}

TEST(CsTool, OffsetToolCsShiftsTheRayOriginUnmarked)
{
    TestCsTool tool;
    tool.ToolRayCsM().m_value.m_pnt = V(5, 5, 5);
    ClearMarks(tool);
    const Vec2<double> xy = tool.OffsetToolCs(1, 2);
    EXPECT_EQ(xy.x, 4);
    EXPECT_EQ(xy.y, 3);
    EXPECT_EQ(tool.ToolRayCs().m_value.m_pnt, V(4, 3, 5));
    EXPECT_FALSE(tool.ToolRayCsTag().IsDirt());
}

// Before the work UCS is placed there is no tool CS: the identity, and the
// setters change nothing.
TEST(CsTool, NoToolCsBeforePlacement)
{
    TestCsTool tool;
    CSys<double> cs(V(9, 9, 9), V(9, 9, 9), V(9, 9, 9), V(9, 9, 9));
    EXPECT_FALSE(tool.ToolCs(cs));
    EXPECT_EQ(cs.m_i, V(1, 0, 0));
    EXPECT_EQ(cs.m_j, V(0, 1, 0));
    EXPECT_EQ(cs.m_k, V(0, 0, 1));
    EXPECT_EQ(cs.m_o, V());
    EXPECT_FALSE(tool.RefreshToolCsys());

    ClearMarks(tool);
    tool.SetToolCsOrigin(V(1, 2, 3));
    tool.SetToolCsDir(V(0, 0, 1));
    tool.SetToolCsByPnts(V(1, 2, 3), V(4, 5, 6));
    EXPECT_EQ(tool.ToolRayCs().m_value.m_pnt, V());
    EXPECT_EQ(tool.ToolRayCs().m_value.m_norm, V(1, 0, 0));
    EXPECT_FALSE(tool.IsDirt());
}

// The tool CS from the ray in work-UCS coordinates: origin and X carried
// into the scene, Z the UCS's, Y = X x Z.
TEST(CsTool, ToolCsIsBuiltFromTheRayInTheWorkUcs)
{
    TestCsTool tool;
    tool.WorkUcsM().Alloc(WorkPlane(V(10, 0, 0)));
    tool.ToolRayCsM().m_value = BRay<double>(V(1, 2, 0), V(0, 1, 0));
    tool.ToolRayCsTagM().SetDirt();
    CSys<double> cs;
    ASSERT_TRUE(tool.ToolCs(cs));
    ExpectNear(cs.m_o, V(11, 0, 2));
    ExpectNear(cs.m_i, V(0, 0, 1));
    ExpectNear(cs.m_k, V(0, 1, 0));
    ExpectNear(cs.m_j, V(-1, 0, 0));
    EXPECT_FALSE(tool.ToolRayCsTag().IsDirt());

    // An unmarked ray is not read again.
    tool.ToolRayCsM().m_value.m_pnt = V(7, 7, 7);
    ASSERT_TRUE(tool.ToolCs(cs));
    ExpectNear(cs.m_o, V(11, 0, 2));
}

// A work UCS read from a document that is not orthonormal (an axis of
// length 2, two axes not square) gives no tool CS instead of a stop.
TEST(CsTool, AWorkUcsThatIsNotOrthonormalGivesNoToolCs)
{
    const CSys<double> frames[] = {
        CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 2), V(0, 0, 0)),
        CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0.6, 0, 0.8), V(0, 0, 0)),
    };
    for (const CSys<double>& frame : frames) {
        TestCsTool tool;
        tool.WorkUcsM().Alloc(frame);
        tool.ToolRayCsM().m_value = BRay<double>(V(1, 2, 0), V(1, 0, 0));
        tool.ToolRayCsTagM().SetDirt();
        CSys<double> cs;
        EXPECT_FALSE(tool.ToolCs(cs));
        EXPECT_FALSE(tool.HasToolCsys());
    }
}

TEST(CsTool, SettersWriteTheRayInWorkUcsCoordinates)
{
    TestCsTool tool;
    tool.WorkUcsM().Alloc(WorkPlane(V(10, 0, 0)));
    CSys<double> cs;
    ASSERT_TRUE(tool.ToolCs(cs));

    ClearMarks(tool);
    tool.SetToolCsOrigin(V(12, 5, 3));
    EXPECT_EQ(tool.ToolRayCs().m_value.m_pnt, V(2, 3, 5));
    EXPECT_TRUE(tool.ToolRayCsTag().IsDirt());
    // The ray's buffer follows every change of the ray, and the area
    // module is told of the new placement.
    EXPECT_TRUE(tool.ToolRayBuffTag().IsDirt());
    EXPECT_TRUE(tool.Area().IsDirt());
    ExpectNear(tool.m_tool_csys.Obj().m_o, V(12, 5, 3));

    // A direction off the plane is flattened onto it.
    tool.SetToolCsDir(V(0, 4, 3));
    ExpectNear(tool.ToolRayCs().m_value.m_norm, V(0, 1, 0));
    ASSERT_TRUE(tool.ToolCs(cs));
    ExpectNear(cs.m_i, V(0, 0, 1));

    tool.SetToolCsByPnts(V(10, 0, 0), V(13, 1, 4));
    EXPECT_EQ(tool.ToolRayCs().m_value.m_pnt, V(0, 0, 0));
    ExpectNear(tool.ToolRayCs().m_value.m_norm, V(0.6, 0.8, 0));
}

// A direction along the UCS normal has nothing in the plane: the ray keeps a
// zero direction, which the next rebuild turns into the UCS X axis.
TEST(CsTool, DirectionAlongTheNormalBecomesXAtTheRebuild)
{
    TestCsTool tool;
    tool.WorkUcsM().Alloc(WorkPlane());
    CSys<double> cs;
    ASSERT_TRUE(tool.ToolCs(cs));
    tool.SetToolCsDir(V(0, 2, 0));
    EXPECT_EQ(tool.ToolRayCs().m_value.m_norm, V(0, 0, 0));
    ASSERT_TRUE(tool.ToolCs(cs));
    EXPECT_EQ(tool.ToolRayCs().m_value.m_norm, V(1, 0, 0));
    ExpectNear(cs.m_i, V(1, 0, 0));
}

// A direction read from a document may be anything: off the plane or of
// another length it is brought back into the plane at length 1, and without
// a length in the plane, or not finite, it becomes X. No assertion stops.
TEST(CsTool, AStoredDirectionIsBroughtBackAtTheRebuild)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        V stored, dir;
    } const cases[] = {
        {V(0, 2, 0), V(0, 1, 0)},     {V(0.6, 0, 0.8), V(1, 0, 0)}, {V(3, -4, 7), V(0.6, -0.8, 0)},
        {V(0, 0, 5), V(1, 0, 0)},     {V(nan, 1, 0), V(1, 0, 0)},
        {V(std::numeric_limits<double>::infinity(), 0, 0), V(1, 0, 0)},
    };
    for (const Case& c : cases) {
        TestCsTool tool;
        tool.WorkUcsM().Alloc(WorkPlane());
        tool.ToolRayCsM().m_value.m_norm = c.stored;
        CSys<double> cs;
        ASSERT_TRUE(tool.ToolCs(cs));
        ExpectNear(tool.ToolRayCs().m_value.m_norm, c.dir);
        EXPECT_NEAR(cs.m_j.Length(), 1, 1e-12);
    }
}

// The depth's followers hear of a new tool CS only while the tool has a
// depth.
TEST(CsTool, SetToolCsTellsTheDepthFollowersOnlyWithADepth)
{
    struct Case {
        int depth_type;
        bool told;
    } const cases[] = {{-1, false}, {0, true}, {1, true}};
    for (const Case& c : cases) {
        TestCsTool tool;
        HCell follower;
        follower.AllocTags();
        tool.DepthTagM().SynapserM().AddAndShrink(follower.ThisSMM());
        tool.DepthTypeM().m_value = c.depth_type;
        ClearMarks(tool);
        follower.Refresh();
        tool.SetToolCs();
        EXPECT_TRUE(tool.ToolRayCsTag().IsDirt());
        EXPECT_EQ(follower.IsDirt(), c.told) << c.depth_type;
        EXPECT_FALSE(tool.DepthTag().IsDirt());
        tool.DepthTagM().SynapserM().Disconnect(follower.ThisSM());
    }
}

// A new tool is idle and a refresh only clears its mark: no tool CS, no
// handle, no button.
TEST(CsTool, ANewToolIsIdle)
{
    LiveOpt opt;
    TestCsTool tool;
    EXPECT_EQ(tool.Phase().m_value, 0);
    EXPECT_FALSE(tool.IsPhase());
    tool.SetDirt();
    tool.Refresh();
    EXPECT_FALSE(tool.IsDirt());
    EXPECT_FALSE(tool.HasToolCsys());
    EXPECT_TRUE(tool.m_origin_hnd.IsEmpty());
    EXPECT_TRUE(tool.m_depth_hnd.IsEmpty());
    EXPECT_TRUE(tool.m_hnd.IsEmpty());
    EXPECT_FALSE(tool.m_hnd_box.active);
}

// The first refresh in a phase builds the tool CS, the handle box over the
// construction handles only, the origin handle at the work UCS origin and,
// with a depth, the "2D" and "3D" buttons and the depth handle above the
// base handle. Without a construction handle the box stays inactive.
TEST(CsTool, RefreshInAPhaseMakesTheToolsParts)
{
    LiveOpt opt;
    TestCsTool tool;
    tool.DepthTypeM().m_value = 1;
    tool.DepthTagM().DblM() = 2;
    StartPhase(tool, CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(1, 1, 0)));
    tool.m_tool_csys.ResetObj();
    tool.ToolRayCsTagM().SetDirt();
    tool.Refresh();
    EXPECT_TRUE(tool.HasToolCsys());
    EXPECT_FALSE(tool.m_hnd_box.active) << "no construction handle";
    ASSERT_TRUE(tool.m_origin_hnd.IsObj());
    EXPECT_EQ(tool.m_origin_hnd->Pos(), V(1, 1, 0));
    EXPECT_TRUE(tool.m_but_2d.IsObj());
    EXPECT_TRUE(tool.m_but_3d.IsObj());
    ASSERT_TRUE(tool.m_depth_hnd.IsObj());
    EXPECT_TRUE(tool.m_depth_hnd->IsActive());
    EXPECT_EQ(tool.m_hnd.Count(), 2);

    CsHnd a(V(3, 2, 5), tool, 0, 0);
    CsHnd b(V(0, 4, 0), tool, 0, 0);
    Hnd plain(V(9, 9, 9));
    for (Hnd* h : {static_cast<Hnd*>(&a), static_cast<Hnd*>(&b), &plain})
        tool.m_hnd.AddNew(4) = h;
    tool.m_base = &a;
    tool.DepthTypeM().m_value = 0;
    tool.DepthTypeTagM().SetDirt();
    tool.Refresh();
    ASSERT_TRUE(tool.m_hnd_box.active);
    EXPECT_EQ(tool.m_hnd_box.min, Vec2<double>(-1, 1));
    EXPECT_EQ(tool.m_hnd_box.max, Vec2<double>(2, 3));
    EXPECT_FALSE(tool.m_depth_hnd->IsActive()) << "2D";
    EXPECT_EQ(tool.m_depth_hnd->Pos(), V(3, 2, 7));
    EXPECT_EQ(tool.m_hnd.Count(), 5) << "made once";
    EXPECT_EQ(tool.m_buttons.m_cur->Count(), 2);
    EXPECT_FALSE(tool.IsDirt());
}

// Reset ends the phase and drops the tool CS and the tool's own handles;
// the ray stays, so the next refresh in a phase builds the same tool CS. A
// handle of the concrete tool still alive stops it.
TEST(CsTool, ResetKeepsTheRayAndDropsTheRest)
{
    LiveOpt opt;
    TestCsTool tool;
    tool.DepthTypeM().m_value = 1;
    StartPhase(tool, CSys<double>(V(0, 1, 0), V(-1, 0, 0), V(0, 0, 1), V(2, 0, 0)));
    tool.ToolRayCsM().m_value = BRay<double>(V(1, 1, 0), V(0, 1, 0));
    tool.ToolRayCsTagM().SetDirt();
    tool.Refresh();
    CSys<double> before;
    ASSERT_TRUE(tool.ToolCs(before));
    tool.Reset();
    tool.Reset();
    EXPECT_EQ(tool.Phase().m_value, 0);
    EXPECT_FALSE(tool.HasToolCsys());
    EXPECT_TRUE(tool.m_origin_hnd.IsEmpty());
    EXPECT_TRUE(tool.m_depth_hnd.IsEmpty());
    EXPECT_TRUE(tool.m_hnd.IsEmpty());
    EXPECT_EQ(tool.ToolRayCs().m_value.m_norm, V(0, 1, 0));
    tool.PhaseM().m_value = 1;
    tool.SetDirt();
    tool.Refresh();
    CSys<double> after;
    ASSERT_TRUE(tool.ToolCs(after));
    EXPECT_EQ(after.m_o, before.m_o);
    EXPECT_EQ(after.m_i, before.m_i);

    CsHnd left(V(0, 0, 0), tool, 0, 0);
    tool.m_hnd.AddNew(4) = &left;
    EXPECT_ASRT(tool.Reset(), "Reset", "active_hnd.IsEmpty() && m_hnd.IsEmpty()");
    tool.m_hnd.DeleteItems();
}

// Each link takes a tag of its class only; a second binding releases the
// first, so the tool follows the second tag alone, and a change of the
// bound tag marks the tool.
TEST(CsToolLinks, BindingRule)
{
    Owner first, second;
    TestCsTool tool;
    EXPECT_ASRT(tool.SetStep(first.StepDistTagM()), "BindLink",
                "\"EX_TAG is initalized with incompatible type!\" && tag.IsData() && tag.Get().IsInherited<T>()");
    EXPECT_FALSE(tool.IsStep());
    tool.SetStep(first.StepTagM());
    tool.SetStep(second.StepTagM());
    EXPECT_EQ(&tool.StepTag().TagC(), &second.StepTag());
    EXPECT_FALSE(first.StepTag().SynapserP()->IsConnected(tool.StepTag().ThisSM()));
    EXPECT_EQ(second.StepTag().SynapserP()->Count(), 1);
    EXPECT_TRUE(second.StepTag().SynapserP()->IsConnected(tool.StepTag().ThisSM()));

    ClearMarks(tool);
    first.StepTagM().SetDirt();
    EXPECT_FALSE(tool.IsDirt());
    second.StepTagM().SetDirt();
    EXPECT_TRUE(tool.IsDirt());

    tool.SetStepDist(second.StepDistTagM());
    tool.SetStepOffset(second.StepOffsetTagM());
    EXPECT_EQ(tool.StepDist().m_value, 0.25);
    EXPECT_TRUE(tool.IsStepOffset());
    tool.ReleaseStep();
    tool.ReleaseStep();
    EXPECT_FALSE(tool.IsStep());
    EXPECT_EQ(second.StepTag().SynapserP()->Count(), 0);
    tool.ReleaseStepDist();
    tool.ReleaseStepOffset();
    EXPECT_FALSE(tool.IsStepOffset());
}

// A notified change of the snapping mode marks the tool; the work UCS's
// corner takes the options' corner.
TEST(CsToolLinks, TheToolFollowsTheSnappingOptions)
{
    LiveOpt opt;
    opt.Tree().SnapDataM().CornerM().m_value = 2;
    TestCsTool tool;
    EXPECT_EQ(tool.WorkUcs().Corner().m_value, 2);
    ClearMarks(tool);
    opt.Tree().SnapDataM().ModeTagM().SetDirt();
    EXPECT_TRUE(tool.IsDirt());
}

// "Fix" takes the owner's option value and gets its button; "step" shows
// the owner's switch; "Def" shows only while the linked view's shape loads.
TEST(CsToolLinks, ButtonsOfTheOwnersTags)
{
    LiveOpt opt;
    LibFolder lib;
    Owner owner;
    TestCsTool tool;
    tool.ConnectFix(owner.FixOptTagM());
    EXPECT_EQ(tool.Fix().m_value, 1);
    ASSERT_TRUE(tool.m_but_fix.IsObj());
    EXPECT_STREQ(tool.m_but_fix->m_text.String(), "Fix");
    tool.AddStepBut(owner.StepTagM(), owner.StepDistTagM(), 4, 1);
    EXPECT_TRUE(tool.IsStep());
    EXPECT_EQ(tool.m_buttons.m_cur->Count(), 2);
    tool.AddDefBut();
    ASSERT_TRUE(tool.m_but_def.IsObj());

    StartPhase(tool, CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 0)));
    const auto def_shown = [&tool]() {
        tool.SetDirt();
        tool.Refresh();
        return tool.m_but_def->m_visible;
    };
    EXPECT_FALSE(def_shown()) << "no view linked";
    tool.SetLibEx(owner.LibTagM());
    EXPECT_TRUE(tool.IsLibEx());
    EXPECT_FALSE(def_shown()) << "no file chosen";
    LibOpt& chosen = owner.LibM().LOptM();
    SetNames(chosen, 4, "b", "x.s3d");
    ShapeItem item;
    chosen.m_file = &item;
    EXPECT_TRUE(def_shown());
    tool.ReleaseLibEx();
    EXPECT_FALSE(def_shown());
}

} // namespace CsTool_test
