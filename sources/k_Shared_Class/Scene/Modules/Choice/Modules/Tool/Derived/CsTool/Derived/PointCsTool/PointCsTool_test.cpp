#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/PointCsTool/PointCsTool.h"

#include <memory>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/CellStream.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/CsToolScene.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"
#include "testing/ToolStreamSeed.h"

namespace PointCsTool_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

using PointTool = CsToolScene<PointCsTool>;

} // namespace

// Made by its key: the construction tool's sixteen tags and nothing else,
// idle; a refresh only clears its mark.
TEST(PointCsToolCell, MadeByKeyIdle)
{
    LiveOpt opt;
    std::unique_ptr<Cell> cell = ExpectRegisteredClass(0x5e70874fa2ee0270, "PointCsTool", 0xb7ac79c6e1e21463);
    ASSERT_NE(cell, nullptr);
    PointCsTool& tool = static_cast<PointCsTool&>(*cell);
    EXPECT_EQ(tool.Tags().Count(), 16);
    EXPECT_EQ(tool.Phase().m_value, 0);
    EXPECT_FALSE(tool.HasBaseHnd());
    tool.SetDirt();
    tool.Refresh();
    EXPECT_FALSE(tool.IsDirt());
    EXPECT_TRUE(tool.m_hnd.IsEmpty());
    EXPECT_TRUE(tool.m_origin_hnd.IsEmpty());
    EXPECT_FALSE(tool.HasToolCsys());
    EXPECT_ASRT(tool.BaseHnd(), "BaseHnd", "m_pnt_hnd.IsObj()");
}

// The first press: Phase 1, both handles at the snapped point with the point
// handle active and holding the press's pick, and the tool CS the work UCS
// itself. A later press makes the point handle active again.
TEST_F(PointTool, FirstPressPlacesBothHandles)
{
    EXPECT_EQ(Down(V(2, 3, 0)), 7);
    EXPECT_EQ(tool.Phase().m_value, 1);
    ASSERT_TRUE(tool.m_pnt_hnd.IsObj() && tool.m_dir_hnd.IsObj());
    EXPECT_EQ(tool.m_pnt_hnd->Pos(), V(2, 3, 0));
    EXPECT_EQ(tool.m_dir_hnd->Pos(), V(2, 3, 0));
    EXPECT_EQ(tool.m_pnt_hnd->CsFlags(), PointCsTool::kCross);
    EXPECT_EQ(tool.m_dir_hnd->CsFlags(), 0);
    EXPECT_EQ(&tool.active_hnd.Obj(), &tool.m_pnt_hnd.Obj());
    EXPECT_NE(tool.m_pnt_hnd->PickP(), nullptr);
    EXPECT_EQ(&tool.BaseHnd(), &tool.m_pnt_hnd.Obj());
    CSys<double> cs;
    ASSERT_TRUE(tool.ToolCs(cs));
    EXPECT_EQ(cs.m_o, V(0, 0, 0));
    EXPECT_EQ(cs.m_i, V(1, 0, 0));

    tool.active_hnd = &tool.m_dir_hnd.ObjM();
    EXPECT_EQ(Down(V(7, 7, 0)), 8);
    EXPECT_EQ(&tool.active_hnd.Obj(), &tool.m_pnt_hnd.Obj());
    EXPECT_EQ(tool.m_pnt_hnd->Pos(), V(2, 3, 0)) << "a press moves no handle";
}

// Dragging the point handle moves the tool CS origin; dragging the direction
// handle turns the X axis, and the next refresh puts the handle back one
// unit along it. A drag with a button held changes nothing; every drag
// answers 9.
TEST_F(PointTool, DragsPlaceAndTurnTheToolCs)
{
    ASSERT_EQ(Down(V(2, 3, 0)), 7);
    EXPECT_EQ(Drag(V(1, 1, 0)), 9);
    CSys<double> cs;
    ASSERT_TRUE(tool.ToolCs(cs));
    EXPECT_EQ(cs.m_o, V(1, 1, 0));

    tool.active_hnd = &tool.m_dir_hnd.ObjM();
    EXPECT_EQ(Drag(V(1, 5, 0)), 9);
    EXPECT_EQ(tool.m_dir_hnd->Pos(), V(1, 5, 0));
    tool.Refresh();
    ASSERT_TRUE(tool.ToolCs(cs));
    EXPECT_EQ(cs.m_i, V(0, 1, 0));
    EXPECT_EQ(tool.m_dir_hnd->Pos(), V(1, 2, 0));

    std::unique_ptr<Tag> tag = IntTag(0);
    tool.AddTagBut(0, 0, 0, 0, 0, "b", tag.get());
    Ev().PressAtPix(PixFromCorner(20, 40));
    ASSERT_EQ(tool.ProcessDown(Ev(), scene), 2);
    tool.active_hnd = &tool.m_pnt_hnd.ObjM();
    EXPECT_EQ(Drag(V(4, 4, 0)), 9);
    EXPECT_EQ(tool.m_pnt_hnd->Pos(), V(1, 1, 0)) << "the button held the drag";
    tool.active_hnd.Release();
    EXPECT_EQ(Drag(V(4, 4, 0)), 9);
}

// The line between the handles, then the handles; after a reset neither.
TEST_F(PointTool, DrawAndReset)
{
    ASSERT_EQ(Down(V(2, 3, 0)), 7);
    tool.Refresh();
    RecordingViewport& vp = scene.View();
    vp.Clear();
    tool.Draw(vp, false);
    ASSERT_FALSE(vp.lines2d.empty());
    EXPECT_EQ(vp.lines2d[0].a, vp.WorldToPix(V(2, 3, 0)));
    EXPECT_EQ(vp.lines2d[0].b, vp.WorldToPix(V(1, 0, 0)));
    EXPECT_EQ(vp.lines2d[0].colour, 0);
    EXPECT_GT(vp.lines2d.size() + vp.pnts2d.size(), 1u) << "the handles are drawn too";

    tool.Reset();
    EXPECT_FALSE(tool.HasBaseHnd());
    EXPECT_TRUE(tool.m_dir_hnd.IsEmpty());
    EXPECT_TRUE(tool.m_hnd.IsEmpty());
    EXPECT_EQ(tool.Phase().m_value, 0);
    vp.Clear();
    tool.Draw(vp, true);
    EXPECT_TRUE(vp.lines2d.empty());
}

// The construction-tool stream target's seeds of the point tool (row 0);
// fuzz/make-seeds writes them. The legacy "But2d" record as data of 5.2036,
// where it is read, and of 5.5, where it is not.
ORBAK_SEED_WRITER(PointCsToolStreams)
{
    LiveOpt opt;
    PointCsTool plain;
    PointCsTool set;
    set.DepthTypeM().m_value = 1;
    set.DepthTagM().DblM() = 2.5;
    set.PhaseM().m_value = 1;
    set.ToolRayCsM().m_value = BRay<double>(V(1, 2, 3), V(0, 1, 0));
    set.WorkUcsM().CornerM() = 2;
    set.CloneM().EnabledM().m_value = 1;
    const Bytes legacy =
        StreamBuilder().Count(1).Record("But2d", CellKey::IntCell, ValueBytes(std::int32_t{1}), "5.2036").Get();
    WriteSeeds(SeedFolder("ConstructionToolStream").c_str(),
               {{"point", ToolStreamSeed(0, kCellStreamVersion, Exported(plain))},
                {"point-set", ToolStreamSeed(0, kCellStreamVersion, Exported(set))},
                {"point-set-5.5", ToolStreamSeed(0, 5.5, Exported(set))},
                {"point-but2d-5.2036", ToolStreamSeed(0, 5.2036, legacy)},
                {"point-but2d-5.5", ToolStreamSeed(0, 5.5, legacy)}});
}

} // namespace PointCsTool_test
