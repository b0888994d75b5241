#include "Scene/Modules/Lib/Shapes/Shape3D.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/Shape3dSettings.h"
#include "Scene/Modules/Lib/e_LibType.h"
#include "testing/SceneTesting.h"
#include "testing/Shape3DTesting.h"

namespace Shape3DCapture_test {

namespace {

using orbak_testing::AddBox;
using orbak_testing::CallsSince;
using orbak_testing::H;
using orbak_testing::TestObj;
using orbak_testing::ExpectVec;
using orbak_testing::FrameAt;
using orbak_testing::TestShape;

// An object holding the box (1, 2, 3) .. (3, 6, 4), and a fresh shape of a
// library type to build from it.
struct Capture : ::testing::Test {
    void SetUp() override { AddBox(obj.m_polys, Vec3<double>(1, 2, 3), Vec3<double>(3, 6, 4)); }
    bool Build(TestShape& s, int kind = 1, int* cutI = nullptr)
    {
        return s->AllocFromPolys("/lib/", obj, cutI, kind, 0, placed, FrameAt({0, 0, 0}), settings, true);
    }
    bool started = (orbak_testing::Module(), true);
    TestObj obj;
    Shape3dSettings settings;
    CSys<double> placed;
};

TEST_F(Capture, PlainShapeFillsTheUnitBoxOnItsBase)
{
    TestShape s(e_LibType::shape3d);
    ASSERT_TRUE(Build(s));
    ExpectVec(s->m_dims, {2, 4, 1});
    ExpectVec(placed.m_o, {1, 2, 3});
    ExpectVec(placed.m_i, {2, 0, 0});
    ExpectVec(placed.m_j, {0, 4, 0});
    ExpectVec(placed.m_k, {0, 0, 1});
    ExpectVec(s->m_box.m_min, {0, 0, 0});
    ExpectVec(s->m_box.m_max, {1, 1, 1});
    const Vec3<double> square[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    ASSERT_EQ(s->m_outline.Count(), 5);
    for (int i = 0; i < 5; i++)
        ExpectVec(s->m_outline.Get(i), square[i]);
    EXPECT_TRUE(s->m_is_loaded);
    EXPECT_STREQ(s->RootPath(), "/lib/");
    // Every polygon turned round, its first corner kept.
    const Pol& first = s->m_polys.m_pols.Get(0);
    const Pol& src = obj.m_polys.m_pols.Get(0);
    EXPECT_EQ(first.PntI(0), src.PntI(0));
    EXPECT_EQ(first.PntI(1), src.PntI(3));
}

// A fence is measured from its middle height; it has no outline.
TEST_F(Capture, FenceStandsOnItsMiddleHeight)
{
    TestShape s(e_LibType::fence);
    ASSERT_TRUE(Build(s));
    ExpectVec(placed.m_o, {1, 2, 3.5});
    EXPECT_DOUBLE_EQ(s->m_box.m_min.z, -0.5);
    EXPECT_DOUBLE_EQ(s->m_box.m_max.z, 0.5);
    EXPECT_EQ(s->m_outline.Count(), 0);
}

// Pattern positions beyond the start-end range clamp the span to 0 .. 1;
// intervals and pivots go into the unit frame, the first pivot on the base.
TEST_F(Capture, FenceMarksGoIntoTheUnitFrame)
{
    settings.m_is_start_end = true;
    settings.m_start = 1.5;
    settings.m_end = 2.5;
    settings.m_is_pattern = true;
    settings.m_pattern_start = 0;
    settings.m_pattern_end = 2;
    settings.m_intervals[0].AddItemToArray({1.5, 1.6}, 1);
    settings.m_pivots.AddItemToArray(Vec3<double>(2, 3, 9), 2);
    settings.m_pivots.AddItemToArray(Vec3<double>(2.5, 3, 10), 2);
    TestShape s(e_LibType::fence);
    ASSERT_TRUE(Build(s));
    EXPECT_DOUBLE_EQ(s->m_dims.x, 1);
    EXPECT_DOUBLE_EQ(s->m_repeat_lo, 0);
    EXPECT_DOUBLE_EQ(s->m_repeat_hi, 0.5);
    ASSERT_EQ(s->m_fix_ranges[0].Count(), 1);
    EXPECT_NEAR(s->m_fix_ranges[0].Get(0).m_start, 0, 1e-12);
    EXPECT_NEAR(s->m_fix_ranges[0].Get(0).m_end, 0.1, 1e-12);
    ASSERT_EQ(s->m_pivots.Count(), 2);
    ExpectVec(s->m_pivots.Get(0), {0.5, 0.25, 0});
    ExpectVec(s->m_pivots.Get(1), {1, 0.25, 1});
}

// A window's outline is its hole; a front-back opening with two base
// heights spans between them.
TEST_F(Capture, WindowTakesItsHoleAndBaseHeights)
{
    for (const Vec3<double>& p : {Vec3<double>(1, 2, 4), Vec3<double>(5, 2, 4), Vec3<double>(5, 6, 4)})
        settings.m_hole.AddItemToArray(p, 3);
    settings.m_is_base = true;
    settings.m_base = 4;
    settings.m_base2 = 2;
    TestShape s(e_LibType::window);
    ASSERT_TRUE(s->AllocFromPolys("", obj, nullptr, 1, 1, placed, FrameAt({0, 0, 0}), settings, true));
    ExpectVec(s->m_dims, {4, 4, 2});
    ExpectVec(placed.m_o, {1, 2, 4});
    ASSERT_EQ(s->m_outline.Count(), 4);
    ExpectVec(s->m_outline.Get(2), {1, 1, 0});
    ExpectVec(s->m_outline.Get(3), {0, 0, 0});
    EXPECT_EQ(s->m_shape_type_index, 1);
}

// Without cut meshes mode 1; one closed one 0; two 1; an open edge in any 2.
TEST_F(Capture, ModeFollowsTheCutMeshes)
{
    GxElements sink;
    Polys closed(&sink), open(&sink);
    AddBox(closed, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
    AddBox(open, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
    open.ClearPol(5);
    open.CompactPols();
    struct Case {
        std::vector<const Polys*> cuts;
        int mode;
    } const cases[] = {{{}, 1}, {{&closed}, 0}, {{&closed, &closed}, 1}, {{&closed, &open}, 2}};
    for (const Case& c : cases) {
        TestObj o;
        AddBox(o.m_polys, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
        for (const Polys* cut : c.cuts)
            o.m_volumes.AddCutEdg(*cut, 1, 2, nullptr);
        TestShape s(e_LibType::shape3d);
        ASSERT_TRUE(s->AllocFromPolys("", o, nullptr, 0, 0, placed, FrameAt({0, 0, 0}), settings, false));
        EXPECT_EQ(s->m_mode, c.mode) << c.cuts.size();
    }
    // Kind 2 is mode 2 whatever the cut meshes.
    TestShape s(e_LibType::shape3d);
    ASSERT_TRUE(Build(s, 2));
    EXPECT_EQ(s->m_mode, 2);
}

// With an index the cut meshes are taken one per call; without cut meshes
// the index is not used (it would be taken modulo 0).
TEST_F(Capture, CutIndexWalksTheCutMeshes)
{
    GxElements sink;
    Polys small(&sink);
    AddBox(small, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
    int cutI = 3;
    TestShape none(e_LibType::shape3d);
    ASSERT_TRUE(Build(none, 0, &cutI));
    EXPECT_EQ(cutI, 3);
    EXPECT_EQ(none->m_mode, 1);
    ExpectVec(none->m_dims, {2, 4, 1});

    obj.m_volumes.AddCutEdg(small, 1, 2, nullptr);
    TestShape one(e_LibType::shape3d);
    ASSERT_TRUE(Build(one, 0, &cutI));
    EXPECT_EQ(cutI, 4);
    EXPECT_EQ(one->m_mode, 0);
    ExpectVec(one->m_dims, {1, 1, 1});
}

TEST_F(Capture, EmptyObjectAndShapelessTypesFail)
{
    TestObj empty;
    TestShape s(e_LibType::shape3d);
    s->m_is_loaded = false;
    const std::size_t mark = H().Calls().size();
    EXPECT_FALSE(s->AllocFromPolys("", empty, nullptr, 0, 0, placed, FrameAt({0, 0, 0}), settings, true));
    EXPECT_EQ(CallsSince(mark), std::vector<std::string>{"MessageDialog(\"No polygons in scene!\n\")"});
    EXPECT_FALSE(s->m_is_loaded);
    for (const int type : {int(e_LibType::shape1d), int(e_LibType::shape2d), int(e_LibType::shingle_roof)}) {
        TestShape other(type);
        other->m_is_loaded = false;
        EXPECT_FALSE(Build(other)) << type;
        EXPECT_EQ(other->m_polys.m_pols.Count(), 0);
        EXPECT_FALSE(other->m_is_loaded);
    }
}

// A map without coordinates does not come along; one with them does.
TEST_F(Capture, UvMapsWithoutCoordinatesDisappear)
{
    for (const char* name : {"empty", "used"}) {
        MeshUVMap* map = new MeshUVMap();
        map->m_name.SetString(name);
        for (int p = 0; p < obj.m_polys.m_pols.Count(); p++)
            map->AllocPolys(4, 6);
        obj.m_polys.m_uvmaps.m_array =
            MoveItemToCont(obj.m_polys.m_uvmaps.m_array, obj.m_polys.m_uvmaps.m_count,
                           obj.m_polys.m_uvmaps.m_count_mem, map, 2);
    }
    obj.m_polys.m_uvmaps.GetM(1).m_uv.AddItemToArray(Vec2<double>(0.5, 0.5), 1);
    TestShape s(e_LibType::shape3d);
    ASSERT_TRUE(Build(s));
    ASSERT_EQ(s->m_polys.m_uvmaps.Count(), 1);
    EXPECT_STREQ(s->m_polys.m_uvmaps.Get(0).Name().String(), "used");
}

} // namespace

} // namespace Shape3DCapture_test
