#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/AddLibTool.h"

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/Util/Derived/Building/AddLibView.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/WrapEventPick.h"
#include "testing/CellTesting.h"
#include "testing/CursTesting.h"
#include "testing/FakeCamera.h"
#include "testing/OptTesting.h"
#include "testing/RecordingViewport.h"
#include "testing/SceneTesting.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"
#include "testing/ToolStreamSeed.h"

namespace AddLibTool_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;
using Ranges = std::vector<std::pair<double, double>>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

Ranges RangesOf(const DynamicArray<Range<double>>& list)
{
    Ranges out;
    for (int i = 0; i < list.Count(); i++)
        out.emplace_back(list.Get(i).m_start, list.Get(i).m_end);
    return out;
}

// The tool on the utility's view in the world's work UCS, its tool CS the
// world frame, and an event without a viewport (pixel size 1/6300).
class AddLibToolTest : public ::testing::Test {
public:
    void SetUp() override
    {
        tool.SetLibEx(view_tag);
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V()));
        CSys<double> cs;
        ASSERT_TRUE(tool.ToolCs(cs));
    }
    void TearDown() override { tool.LibExTagM().ReleaseTag(); }
    AddLibView& view() { return view_tag.CellTM<AddLibView>(); }
    // The library type of the view's LibI, buttons built for it, in Phase 1.
    void Library(int lib_i)
    {
        view().LibIDirt().m_value = lib_i;
        view().Refresh();
        tool.PhaseM().m_value = 1;
        tool.AddButs(lib_i);
        tool.PhaseM().m_value = 1;
    }
    // A release after one (q unset) or two picked points.
    int Pick(const V& p, const V* q = nullptr)
    {
        tool.m_pnt1 = p;
        if (q != nullptr)
            tool.m_pnt2 = *q;
        tool.PhaseM().m_value = q != nullptr ? 3 : 2;
        return tool.ProcessUp(ev, scene);
    }
    int Pick(const V& p, const V& q) { return Pick(p, &q); }
    void Mode(Tag& tag)
    {
        tag.CellTDirt<IntCell>().m_value = 1;
        tool.Refresh();
    }
    bool Shown(int slot) const { return tool.m_buts[slot].IsObj() && tool.m_buts[slot]->m_visible; }

    LiveOpt opt;
    FakeDoc doc;
    TestScene scene{doc};
    HCell owner;
    Tag view_tag{"AddLib", &owner, new AddLibView()};
    FakeCameraEvent ev{nullptr, V(0, 0, 10)};
    AddLibTool tool;
};

} // namespace

TEST(AddLibToolCells, NewToolHasItsTagsAndNoMarks)
{
    std::unique_ptr<Cell> made(Cell::Create(0x733f94c4d21e006c));
    ASSERT_NE(made, nullptr);
    const AddLibTool& tool = static_cast<const AddLibTool&>(*made);
    EXPECT_EQ(tool.ParentSKey(), 0xb7ac79c6e1e21463u);
    EXPECT_STREQ(tool.CellName(), "AddLibTool");
    ASSERT_EQ(tool.Tags().Count(), 33);
    EXPECT_STREQ(tool.Tags().Get(16).Name().String(), "base_bool");
    EXPECT_STREQ(tool.Tags().Get(32).Name().String(), "hole_rect_line");
    EXPECT_FALSE(tool.m_settings.m_is_base || tool.m_settings.m_is_start_end || tool.m_settings.m_is_ground ||
                 tool.m_settings.m_is_pattern);
    EXPECT_EQ(tool.m_lib_i, -1);
    EXPECT_EQ(tool.m_shape_type, 0);
    EXPECT_EQ(tool.Phase().m_value, 0);
    EXPECT_EQ(tool.LibType(), -1);
    // Its tags through the stream.
    AddLibTool set;
    set.hole_rect_lineM().m_value = 1;
    set.int_axisM().m_value = 2;
    AddLibTool copy;
    ASSERT_TRUE(ImportFrom(copy, Exported(set)));
    EXPECT_EQ(copy.hole_rect_line().m_value, 1);
    EXPECT_EQ(copy.int_axis().m_value, 2);
}

// Stored types of any value read as one of the eleven; without an option
// shown the type is 10.
TEST_F(AddLibToolTest, LibraryTypeOfAnyStoredValue)
{
    const struct {
        int stored, type;
    } cases[] = {{3, 3}, {-1, 10}, {-12, 10}, {-11, 0}, {25, 3}, {-2147483647 - 1, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        view().PointerM().LTypeM().m_value = c.stored;
        EXPECT_EQ(tool.LibType(), c.type);
    }
    view().ReleasePointer();
    EXPECT_EQ(tool.LibType(), 10);
    tool.AddButs(0);
    EXPECT_EQ(tool.m_buttons.m_cur->Count(), 0);
}

TEST_F(AddLibToolTest, RepeatedButtonBuildKeepsMarksAndAddsNoDuplicates)
{
    Library(0);
    const int count = tool.m_buttons.m_cur->Count();
    EXPECT_EQ(count, 10);
    tool.m_settings.m_is_ground = true;
    tool.AddButs(0);
    EXPECT_EQ(tool.m_buttons.m_cur->Count(), count);
    EXPECT_TRUE(tool.m_settings.m_is_ground);
    Library(5);
    EXPECT_FALSE(tool.m_settings.m_is_ground);
    EXPECT_EQ(tool.m_buttons.m_cur->Count(), 9);
}

TEST_F(AddLibToolTest, OneModeStaysOnTheFirstInListOrderWinning)
{
    Library(0);
    Mode(tool.int_boolTagM());
    Mode(tool.pivotTagM());
    EXPECT_EQ(tool.int_bool().m_value, 0);
    EXPECT_EQ(tool.pivot().m_value, 1);
    tool.hole_boolTagM().CellTDirt<IntCell>().m_value = 1;
    Mode(tool.int_boolTagM());
    EXPECT_EQ(tool.int_bool().m_value, 1);
    EXPECT_EQ(tool.hole_bool().m_value, 0);
    EXPECT_EQ(tool.pivot().m_value, 0);
    EXPECT_TRUE(Shown(AddLibTool::kIntX));
    EXPECT_FALSE(Shown(AddLibTool::kHoleRect));
    // Outside a phase no rule runs.
    tool.PhaseM().m_value = 0;
    tool.hole_boolTagM().CellTDirt<IntCell>().m_value = 1;
    tool.Refresh();
    EXPECT_EQ(tool.int_bool().m_value, 1);
}

TEST_F(AddLibToolTest, PivotRowsFollowThePivotCount)
{
    Library(5);
    const struct {
        int pivots;
        bool pivot, pivot2, clr;
    } cases[] = {{0, true, false, false}, {1, false, true, true}, {2, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pivots);
        tool.m_settings.m_pivots.Reset(0);
        for (int i = 0; i < c.pivots; i++)
            tool.m_settings.m_pivots.AddItemToArray(V(i, 0, 0), 4);
        tool.Refresh();
        EXPECT_EQ(Shown(AddLibTool::kPivot), c.pivot);
        EXPECT_EQ(Shown(AddLibTool::kPivot2), c.pivot2);
        EXPECT_EQ(Shown(AddLibTool::kPivotClr), c.clr);
    }
    // A shingle shows its pivot row only for the connector.
    Library(4);
    tool.Refresh();
    for (int slot : {AddLibTool::kPivot, AddLibTool::kDirUp, AddLibTool::kDirStraight, AddLibTool::kDirDown,
                     AddLibTool::kPivotClr})
        EXPECT_FALSE(Shown(slot)) << slot;
    tool.m_shape_type = 10;
    tool.Refresh();
    EXPECT_TRUE(Shown(AddLibTool::kPivot));
    EXPECT_FALSE(Shown(AddLibTool::kDirUp));
}

TEST_F(AddLibToolTest, IntervalsMergeTouchingRangesAndDropNarrowOnes)
{
    Library(0);
    Mode(tool.int_boolTagM());
    const struct {
        double a, b;
        Ranges after;
    } steps[] = {
        {2, 4, {{2, 4}}},
        {3, 6, {{2, 6}}},
        {6, 8, {{2, 8}}},
        {10, 12, {{2, 8}, {10, 12}}},
        {0.5, 0.5 + 1.0 / 630000, {{2, 8}, {10, 12}}},
        {-5, -1, {{-5, -1}, {2, 8}, {10, 12}}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.a);
        EXPECT_EQ(Pick(V(s.a, 7, 0), V(s.b, 1, 0)), 9);
        EXPECT_EQ(RangesOf(tool.m_settings.m_intervals[0]), s.after);
        EXPECT_EQ(tool.Phase().m_value, 1);
        EXPECT_EQ(tool.int_bool().m_value, 1);
    }
    // Picked backwards; the tool's Y is the world's -Y (X x Z).
    tool.int_axisM().m_value = 1;
    Pick(V(0, -5, 0), V(0, -1, 0));
    EXPECT_EQ(RangesOf(tool.m_settings.m_intervals[1]), (Ranges{{1, 5}}));
}

// Twenty disjoint ranges (the smoothsort side of the sort) come out as
// std::sort orders them.
TEST(AddLibToolIntervals, ManyRangesEndSortedByLowerBound)
{
    std::mt19937 rng(7);
    std::vector<int> slots(40);
    for (int i = 0; i < 40; i++)
        slots[std::size_t(i)] = i;
    std::shuffle(slots.begin(), slots.end(), rng);
    DynamicArray<Range<double>> list;
    Ranges expected;
    for (int i = 0; i < 20; i++) {
        const double lo = slots[std::size_t(i)] * 3.0;
        MergeInterval(list, lo, lo + 1);
        expected.emplace_back(lo, lo + 1);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(RangesOf(list), expected);
    // One range over all of them leaves one.
    MergeInterval(list, -1, 200);
    EXPECT_EQ(RangesOf(list), (Ranges{{-1, 200}}));
}

TEST_F(AddLibToolTest, HoleOutlines)
{
    Library(0);
    Mode(tool.hole_boolTagM());
    tool.hole_rect_lineM().m_value = 1;
    for (const V& p : {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 0, 0)})
        Pick(p);
    EXPECT_EQ(tool.m_settings.m_hole.Count(), 4);
    Pick(V(5, 5, 0));
    ASSERT_EQ(tool.m_settings.m_hole.Count(), 1);
    ExpectVecNear(tool.m_settings.m_hole.Get(0), V(5, 5, 0), 0);

    tool.hole_rect_lineM().m_value = 0;
    Pick(V(1, 1, 0), V(3, 2, 0));
    const std::vector<V> rect = {V(1, 1, 0), V(1, 2, 0), V(3, 2, 0), V(3, 1, 0), V(1, 1, 0)};
    ASSERT_EQ(tool.m_settings.m_hole.Count(), 5);
    for (int i = 0; i < 5; i++)
        ExpectVecNear(tool.m_settings.m_hole.Get(i), rect[std::size_t(i)], 0);
    Pick(V(1, 1, 0), V(1, 1, 0));
    EXPECT_EQ(tool.m_settings.m_hole.Count(), 0);
    EXPECT_EQ(tool.hole_bool().m_value, 1);
}

TEST_F(AddLibToolTest, BaseLevelsOfOneAndTwoPoints)
{
    Library(0);
    tool.m_shape_type = 1;
    Mode(tool.base_boolTagM());
    // One point does not complete the two-plane wall.
    Pick(V(0, 0, 1));
    EXPECT_FALSE(tool.m_settings.m_is_base);
    Pick(V(0, 0, 1), V(4, 0, 3));
    EXPECT_TRUE(tool.m_settings.m_is_base);
    EXPECT_EQ(tool.m_settings.m_base, 3);
    EXPECT_EQ(tool.m_settings.m_base2, 1);
    EXPECT_EQ(tool.base_bool().m_value, 0);
    tool.m_shape_type = 0;
    Mode(tool.base_boolTagM());
    Pick(V(0, 0, 2));
    EXPECT_EQ(tool.m_settings.m_base, 2);
    EXPECT_EQ(tool.m_settings.m_base2, 2);
}

TEST_F(AddLibToolTest, DirectionPivotsWaitForAPivotAndMeasureTheirOwnDistance)
{
    Library(5);
    Mode(tool.dir_downTagM());
    Pick(V(3, 4, 0));
    EXPECT_EQ(tool.m_settings.m_pivots.Count(), 0);
    EXPECT_EQ(tool.dir_down().m_value, 1);
    tool.m_settings.m_pivots.AddItemToArray(V(0, 0, 0), 4);
    // Projected onto the work plane first, then lowered by 5.
    Pick(V(3, 4, 2));
    ASSERT_EQ(tool.m_settings.m_pivots.Count(), 2);
    ExpectVecNear(tool.m_settings.m_pivots.Get(1), V(3, 4, -5), 1e-12);
    EXPECT_EQ(tool.dir_down().m_value, 0);
    Mode(tool.dir_upTagM());
    Pick(V(0, 2, 7));
    ExpectVecNear(tool.m_settings.m_pivots.Get(2), V(0, 2, 2), 1e-12);
}

// Presses add a pick handle each while a mode is on, two at most; the
// release that completes the mode drops them.
TEST_F(AddLibToolTest, PressesAddUpToTwoPickHandles)
{
    Library(2);
    RecordingViewport vp;
    vp.SetProj(e_PAxis(2));
    vp.SetPixSize(0.01);
    FakeCameraEvent in_view{&vp, V(0, 0, 10)};
    const auto press = [&](const V& p) {
        in_view.ClearPicks();
        in_view.MovePick(new WrapEventPick(2, p, V(0, 0, 1), 0, 0, nullptr));
        in_view.SetChosenPick();
        tool.ProcessNextDown(in_view, scene);
    };
    press(V(1, 0, 0));
    EXPECT_EQ(tool.Phase().m_value, 1);
    EXPECT_FALSE(tool.HasBaseHnd());
    Mode(tool.pattern_boolTagM());
    press(V(1, 0, 0));
    EXPECT_EQ(tool.Phase().m_value, 2);
    ASSERT_TRUE(tool.HasBaseHnd());
    ExpectVecNear(tool.m_pnt1, V(1, 0, 0), 0);
    press(V(4, 0, 0));
    press(V(6, 0, 0));
    EXPECT_EQ(tool.Phase().m_value, 3);
    ExpectVecNear(tool.m_pnt2, tool.m_hnd2->Pos(), 0);
    EXPECT_EQ(tool.ProcessUp(ev, scene), 9);
    EXPECT_TRUE(tool.m_settings.m_is_pattern);
    EXPECT_EQ(tool.m_settings.m_pattern_start, 1);
    EXPECT_FALSE(tool.HasBaseHnd());
    EXPECT_FALSE(tool.m_hnd2.IsObj());
    EXPECT_EQ(tool.Phase().m_value, 1);
    for (int i = 0; i < tool.m_hnd.Count(); i++)
        EXPECT_TRUE(tool.m_hnd.Get(i).IsObj());
}

// The pick under way: nothing outside a phase; an open polyline hole its
// first point and the lines to both ends; a closed one its first point only.
TEST_F(AddLibToolTest, DrawShapeShowsThePickUnderWay)
{
    RecordingViewport vp;
    vp.SetProj(e_PAxis(2));
    vp.SetPixSize(0.01);
    tool.hole_boolM().m_value = 1;
    tool.hole_rect_lineM().m_value = 1;
    for (const V& p : {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0)})
        tool.m_settings.m_hole.AddItemToArray(p, 4);
    tool.m_pnt1 = V(0, 1, 0);
    tool.DrawShape(vp);
    EXPECT_TRUE(vp.pnts2d.empty());
    const struct {
        bool closed;
        std::size_t pnts, lines;
    } cases[] = {{false, 1, 2}, {true, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closed);
        if (c.closed)
            tool.m_settings.m_hole.AddItemToArray(V(0, 0, 0), 4);
        vp.pnts2d.clear();
        vp.lines2d.clear();
        tool.PhaseM().m_value = 2;
        tool.DrawShape(vp);
        ASSERT_EQ(vp.pnts2d.size(), c.pnts);
        EXPECT_EQ(vp.pnts2d[0].colour, 1);
        EXPECT_EQ(vp.lines2d.size(), c.lines);
    }
}

TEST_F(AddLibToolTest, ReleaseAnswers9WhateverFires)
{
    EXPECT_EQ(Pick(V(1, 0, 0)), 9);
    Library(2);
    Mode(tool.startend_boolTagM());
    EXPECT_EQ(Pick(V(1, 0, 0)), 9);
    EXPECT_FALSE(tool.m_settings.m_is_start_end);
    EXPECT_EQ(Pick(V(5, 0, 0), V(2, 0, 0)), 9);
    EXPECT_EQ(tool.m_settings.m_start, 2);
    EXPECT_EQ(tool.m_settings.m_end, 5);
    tool.WorkUcsM().SetActive(false);
    tool.m_tool_csys.ResetObj();
    EXPECT_EQ(Pick(V(1, 0, 0)), 9);
}

// The construction-tool stream target's seeds of the add-to-library tool
// (row 2): defaults, several modes on in a phase, also as data of 5.5 and
// with the legacy "But2d" of 5.2036.
ORBAK_SEED_WRITER(AddLibToolStreams)
{
    LiveOpt opt;
    AddLibTool plain;
    AddLibTool set;
    set.PhaseM().m_value = 2;
    set.int_boolM().m_value = 1;
    set.hole_boolM().m_value = 1;
    set.int_axisM().m_value = 7;
    set.hole_rect_lineM().m_value = 1;
    set.pivot_clrM().m_value = 1;
    const Bytes legacy =
        StreamBuilder().Count(1).Record("But2d", CellKey::IntCell, ValueBytes(std::int32_t{1}), "5.2036").Get();
    WriteSeeds(SeedFolder("ConstructionToolStream").c_str(),
               {{"addlib", ToolStreamSeed(3, kCellStreamVersion, Exported(plain))},
                {"addlib-set", ToolStreamSeed(3, kCellStreamVersion, Exported(set))},
                {"addlib-set-5.5", ToolStreamSeed(3, 5.5, Exported(set))},
                {"addlib-but2d-5.2036", ToolStreamSeed(3, 5.2036, legacy)}});
}

}  // namespace AddLibTool_test
