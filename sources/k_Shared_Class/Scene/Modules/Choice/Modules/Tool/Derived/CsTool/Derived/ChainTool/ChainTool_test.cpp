#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"

#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/NetToolActions.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/CsHnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/SeedWriters.h"
#include "testing/ChainToolFixture.h"
#include "testing/StreamBuilder.h"

namespace ChainTool_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

class ChainToolTest : public ChainToolFixture {};

} // namespace

TEST(NetTool, MadeByKeyItAppendsItsThirteenTagsAfterTheBase)
{
    const std::unique_ptr<Cell> cell = ExpectRegisteredClass(0xee7a389c9cc9edae, "NetTool", 0xb7ac79c6e1e21463u);
    ASSERT_NE(cell, nullptr);
    NetTool& tool = static_cast<NetTool&>(*cell);
    const char* const names[] = {"Mode",   "Side",  "Width",  "Locked",      "Start",  "End",     "Tangent",
                                 "Dist",   "Angle", "Points", "ToolValType", "Radius", "Platform"};
    ASSERT_EQ(tool.Tags().Count(), 29);
    for (int i = 0; i < 13; i++)
        EXPECT_STREQ(tool.Tags().Get(16 + i).Name().String(), names[i]) << i;
    EXPECT_EQ(tool.Start().m_value, 1);
    EXPECT_EQ(tool.End().m_value, 1);
    EXPECT_EQ(tool.Locked().m_value, 0);
    EXPECT_EQ(tool.PointsCount(), 0);
    EXPECT_FALSE(tool.HasBaseHnd());

    // The name lookup knows the first nine and the base's, never "Points".
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(NetTool::TagIndexByName(names[i]), 16 + i) << names[i];
    EXPECT_EQ(NetTool::TagIndexByName("StepOffset"), 15);
    EXPECT_EQ(NetTool::TagIndexByName("Step"), 13);
    EXPECT_EQ(NetTool::TagIndexByName("Phase"), 1);
    EXPECT_EQ(NetTool::TagIndexByName("Points"), -1);
    EXPECT_EQ(NetTool::TagIndexByName("Radius"), -1);

    tool.ModeM().m_value = 1;
    tool.StartM().m_value = 0;
    tool.SetDefault();
    EXPECT_EQ(tool.Mode().m_value, 0);
    EXPECT_EQ(tool.Start().m_value, 1);
}

// Binding a link to a second tag leaves only the second connected; a tag of
// the wrong class stops the program.
TEST_F(ChainToolTest, LinksBindReleaseAndRebind)
{
    Tag other{"Side2", &owner, new ec_LRC()};
    tool.SetSide(side_tag);
    EXPECT_TRUE(tool.IsSide());
    tool.SetSide(other);
    side_tag.SetDirt();
    tool.Refresh();
    EXPECT_FALSE(tool.IsDirt());
    side_tag.SetDirt();
    EXPECT_FALSE(tool.IsDirt());
    other.SetDirt();
    EXPECT_TRUE(tool.IsDirt());
    tool.ReleaseSide();
    EXPECT_FALSE(tool.IsSide());
    tool.ReleaseSide();
    EXPECT_DEATH(tool.SetWidth(side_tag), "EX_TAG is initalized with incompatible type!");
}

// ConnectLocked sets the mode, adds "LCK" and resets; the binders add their
// buttons at their cells.
TEST_F(ChainToolTest, BindersAddTheirButtons)
{
    Connect(1);
    tool.AddSideButs(side_tag);
    tool.ConnectTangent();
    tool.ConnectStartEnd();
    EXPECT_EQ(tool.Mode().m_value, 1);
    ASSERT_TRUE(tool.m_but_lck.IsObj() && tool.m_but_tan.IsObj());
    ASSERT_TRUE(tool.m_but_start.IsObj() && tool.m_but_end.IsObj());
    EXPECT_STREQ(tool.m_but_lck.Obj().Text(), "LCK");
    EXPECT_EQ(tool.m_but_lck.Obj().m_cells.min.x, 0);
    EXPECT_EQ(tool.m_but_lck.Obj().m_cells.min.y, 1);
    EXPECT_EQ(tool.m_but_end.Obj().m_cells.min.x, 2);
}

// A point made at a scene point stores it in the work UCS and stands there.
TEST_F(ChainToolTest, PointMadeAtAScenePointStoresItInTheWorkUcs)
{
    Connect(1);
    Place(V(0, 1, 0), V(-1, 0, 0), V(1, 2, 0));
    tool.RadiusM().m_value = 0.25;
    AddAt(V(1, 5, 3));
    ASSERT_EQ(tool.PointsCount(), 1);
    EXPECT_EQ(Pos(0), V(3, 0, 3));
    EXPECT_EQ(PntHnd(0).Pos(), V(1, 5, 3));
    EXPECT_EQ(tool.Pnt(0).CalcScenePos(), V(1, 5, 3));
    EXPECT_EQ(tool.Pnt(0).Radius().m_value, 0.25);
    EXPECT_TRUE(tool.HasBaseHnd());
    EXPECT_EQ(&tool.BaseHnd(), &PntHnd(0));
    EXPECT_TRUE(IsActive(PntHnd(0)));
}

// The handle kind: a construction handle for a planar chain or in the UCS
// modes Auto and Fix, a plain one otherwise.
TEST_F(ChainToolTest, HandleKindByModeAndUcsMode)
{
    struct Row {
        int mode, ucs;
        bool cs_hnd;
    };
    const Row rows[] = {{0, 0, false}, {0, 1, true}, {0, 2, true}, {0, 3, false},
                        {1, 0, true},  {1, 1, true}, {1, 2, true}, {1, 3, true}};
    for (const Row& row : rows) {
        NetTool t;
        t.WorkUcsM().Alloc(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 0)));
        t.ModeM().m_value = row.mode;
        UcsMode(row.ucs);
        NetPnt pnt(t, V(1, 1, 0));
        ASSERT_TRUE(pnt.m_hnd.IsObj());
        EXPECT_EQ(pnt.m_hnd.Obj().IsCsHnd(), row.cs_hnd) << row.mode << " " << row.ucs;
        EXPECT_EQ(t.m_hnd.Count(), 1);
        EXPECT_TRUE(t.ToolValTypeTag().IsDirt());
    }
}

// A point's edited radius goes to the tool, not to the other points; the
// next point takes it.
TEST_F(ChainToolTest, EditedRadiusGoesToTheToolOnly)
{
    Connect(0);
    tool.ToolValTypeM().TypeM().m_value = 1;
    tool.ToolValTypeTagM().SetDirt();
    Chain({V(0, 0, 0), V(1, 0, 0), V(2, 0, 0)});
    EXPECT_DOUBLE_EQ(PntHnd(1).TagDbl(), 0);
    tool.PntM(1).RadiusDirt().m_value = 0.4;
    tool.Refresh();
    EXPECT_EQ(tool.Radius().m_value, 0.4);
    EXPECT_EQ(tool.Pnt(0).Radius().m_value, 0);
    EXPECT_EQ(tool.Pnt(2).Radius().m_value, 0);
    EXPECT_DOUBLE_EQ(PntHnd(1).TagDbl(), 0.4);
    Click(V(3, 0, 0));
    EXPECT_EQ(tool.Pnt(3).Radius().m_value, 0.4);
}

// A bound point hands its scene position to a bare one; a bound one takes a
// bare one's in its own UCS; other cells change nothing.
TEST_F(ChainToolTest, PointExchangeThroughScenePositions)
{
    Connect(1);
    Place(V(1, 0, 0), V(0, 1, 0), V(0, 0, 2));
    AddAt(V(1, 2, 2));
    NetPnt bare;
    bare.Processing(tool.Pnt(0));
    EXPECT_EQ(bare.m_value, V(1, 2, 2));
    bare.Set(V(5, 5, 5));
    tool.PntM(0).Processing(bare);
    EXPECT_EQ(Pos(0), V(5, 5, 3));
    tool.PntM(0).Processing(IntCell());
    EXPECT_EQ(Pos(0), V(5, 5, 3));
    EXPECT_DEATH(tool.PntM(0).Processing(tool.Pnt(0)), "ex_tool\\.IsEmpty\\(\\)");
}

// "Close" and "Delete last" through the tool's message operation.
TEST_F(ChainToolTest, CloseAndDeleteLast)
{
    Connect(1);
    const NetTool_Close close;
    const NetTool_DeleteLast del;
    Chain({V(0, 0, 0), V(1, 0, 0)});
    tool.Processing(close);
    EXPECT_EQ(tool.Locked().m_value, 0);
    Chain({V(1, 1, 0)});
    tool.Processing(close);
    EXPECT_EQ(tool.Locked().m_value, 1);
    tool.Processing(close);
    EXPECT_EQ(tool.Locked().m_value, 1);

    Click(V(0, 1, 0));
    tool.LockedDirt().m_value = 1;
    tool.Refresh();
    ASSERT_EQ(tool.PointsCount(), 4);
    tool.Processing(del);
    EXPECT_EQ(tool.PointsCount(), 4);
    EXPECT_EQ(tool.Locked().m_value, 0);
    tool.Processing(del);
    EXPECT_EQ(tool.PointsCount(), 3);
    EXPECT_TRUE(IsActive(PntHnd(2)));
    // The three points' and the tool origin's.
    EXPECT_EQ(tool.m_hnd.Count(), 4);
    tool.Processing(IntCell());
    EXPECT_EQ(tool.PointsCount(), 3);

    tool.Processing(del);
    tool.Processing(del);
    tool.Refresh();
    tool.Processing(del);
    EXPECT_EQ(tool.PointsCount(), 0);
    EXPECT_TRUE(tool.active_hnd.IsEmpty());
    EXPECT_TRUE(tool.IsDirt());
    tool.Processing(del);
    EXPECT_EQ(tool.PointsCount(), 0);
}

TEST_F(ChainToolTest, ClosedWhenTheEndsAgreeWithinTheTolerance)
{
    Connect(1);
    Chain({V(0, 0, 0), V(1, 0, 0)});
    EXPECT_FALSE(tool.IsChainClosed());
    Chain({V(1, 1, 0), V(-1, 1, 0)});
    ASSERT_EQ(tool.PointsCount(), 4);
    struct Row {
        double dx;
        bool closed;
    };
    for (const Row& row : {Row{5e-11, true}, Row{1e-10, false}, Row{0, true}}) {
        tool.PntM(3).PosM().m_value = V(row.dx, 0, 0);
        EXPECT_EQ(tool.IsChainClosed(), row.closed) << row.dx;
    }
    tool.PhaseM().m_value = 0;
    EXPECT_FALSE(tool.IsChainClosed());

    NetTool two;
    two.PhaseM().m_value = 1;
    two.WorkUcsM().Alloc(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 0)));
    two.AddPnt(V(0, 0, 0));
    two.AddPnt(V(0, 0, 0));
    EXPECT_FALSE(two.IsChainClosed());
}

// Reset empties the chain and frees the extra handles; the buttons stay.
TEST_F(ChainToolTest, ResetEmptiesTheChain)
{
    Connect(1);
    BindWidth(0, 0.2);
    Chain({V(0, 0, 0), V(4, 0, 0)});
    ASSERT_TRUE(tool.m_width_hnd.IsObj());
    tool.active_hnd.Release();
    tool.Reset();
    EXPECT_EQ(tool.PointsCount(), 0);
    EXPECT_TRUE(tool.m_width_hnd.IsEmpty());
    EXPECT_EQ(tool.m_hnd.Count(), 0);
    EXPECT_TRUE(tool.m_but_lck.IsObj());
}

// The five records of old data are read and dropped; newer data is not
// taken by the table.
TEST(NetTool, LegacyRecordsAreReadAndDropped)
{
    NetTool tool;
    const double big = std::numeric_limits<double>::max();
    EXPECT_EQ(tool.FindLegacyTag("SingleAll", 5.5, big), 5);
    EXPECT_EQ(tool.FindLegacyTagKey("Point", CellKey::NetPnt, 5.5103, big), 4);
    EXPECT_EQ(tool.FindLegacyTagKey("Point", CellKey::IntCell, 5.5, big), -1);
    EXPECT_EQ(tool.FindLegacyTag("Point", 2018.31, big), -1);
    EXPECT_EQ(tool.FindLegacyTag("PointI", 5.0, 1.0), 3);
    EXPECT_EQ(tool.FindLegacyTag("PointI", 5.0, 0.1), -1);
    EXPECT_EQ(tool.FindLegacyTag("But2d", 5.2, big), 0);

    SObject<LegacyTag> holder;
    tool.AllocLegacyTag(2, holder);
    ASSERT_TRUE(holder.IsObj());
    EXPECT_STREQ(holder.Obj().Name().String(), "Width");
    EXPECT_EQ(holder.Obj().Get().CellSKey(), CellKey::DistCell);
    EXPECT_EQ(holder.Obj().TargetVersion(), 0);

    HCell host;
    Tag target{"W", &host, new DistCell()};
    target.CellTM<DistCell>().m_value = 0.7;
    NetTool stored;
    stored.SetWidth(target);
    const Bytes bytes =
        StreamBuilder().Count(1).Record("Width", CellKey::DistCell, ValueBytes(2.5), "5.5").Get();
    ASSERT_TRUE(ImportFrom(stored, bytes, 5.5));
    ASSERT_TRUE(stored.IsWidth());
    EXPECT_EQ(stored.Width().m_value, 0.7);
}

// Saved and loaded, a chain keeps its points, lock, mode and radii; a chain
// whose work UCS moved in its plane keeps its scene positions.
TEST_F(ChainToolTest, StoredChainLoadsBack)
{
    Connect(1);
    Chain({V(0, 0, 0), V(2, 0, 0), V(2, 1, 0)});
    tool.PntM(1).RadiusM().m_value = 0.3;
    tool.Processing(NetTool_Close());
    tool.Refresh();
    const Bytes bytes = Exported(tool);
    NetTool loaded;
    ASSERT_TRUE(ImportFrom(loaded, bytes));
    ASSERT_EQ(loaded.PointsCount(), 3);
    EXPECT_EQ(loaded.Locked().m_value, 1);
    EXPECT_EQ(loaded.Mode().m_value, 1);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(loaded.Pnt(i).Pos().m_value, Pos(i)) << i;
        EXPECT_EQ(loaded.Pnt(i).Radius().m_value, tool.Pnt(i).Radius().m_value) << i;
    }

    // The UCS origin moves by (1, 0) in its plane, as the work UCS does it.
    tool.OffsetToolCs(1, 0);
    tool.WorkUcsM().CSysM().m_o = V(1, 0, 0);
    NetTool moved;
    ASSERT_TRUE(ImportFrom(moved, Exported(tool)));
    ASSERT_EQ(moved.PointsCount(), 3);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(moved.Pnt(i).Pos().m_value, tool.WorkUcs().CSysC().CalcPntWorldToCs3(PntHnd(i).Pos())) << i;
}

// A stored tool direction off the work plane, of another length or of none
// gives the frame its setters would.
TEST(NetTool, LoadedToolDirectionIsAUnitInThePlane)
{
    struct Row {
        V stored, loaded;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Row& row : {Row{V(0, 2, 1), V(0, 1, 0)}, Row{V(0, 0, 3), V(1, 0, 0)}, Row{V(nan, 0, 0), V(1, 0, 0)}}) {
        NetTool tool;
        tool.ToolRayCsM().m_value.m_norm = row.stored;
        NetTool loaded;
        ASSERT_TRUE(ImportFrom(loaded, Exported(tool)));
        loaded.WorkUcsM().Alloc(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, 0)));
        CSys<double> cs;
        ASSERT_TRUE(loaded.ToolCs(cs));
        EXPECT_EQ(cs.m_i, row.loaded) << row.stored.z;
    }
}

// The fuzz target's seeds: the data version, then the tool's stream.
ORBAK_SEED_WRITER_F(ChainToolTest, ChainToolStreams)
{
    const auto with_version = [](double version, const Bytes& stream) {
        Bytes out = ValueBytes(version);
        out.insert(out.end(), stream.begin(), stream.end());
        return out;
    };
    const Bytes empty = Exported(tool);
    Connect(1);
    Chain({V(0, 0, 0), V(2, 0, 0), V(2, 1, 0)});
    tool.Processing(NetTool_Close());
    tool.Refresh();
    const Bytes width =
        StreamBuilder().Count(1).Record("Width", CellKey::DistCell, ValueBytes(2.5), "5.5").Get();
    WriteSeeds(SeedFolder("ChainToolStream").c_str(), {{"empty", with_version(kCellStreamVersion, empty)},
                                                         {"locked", with_version(kCellStreamVersion, Exported(tool))},
                                                         {"width-5.5", with_version(5.5, width)}});
}

} // namespace ChainTool_test
