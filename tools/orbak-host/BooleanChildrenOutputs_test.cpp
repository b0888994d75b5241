// The outputs of the script boolean-children.orbs, read back by an
// independent OBJ reader: an Add over a two-part target, a cutter joined by a
// pick and one moved by the Move utility under a roof or a box, each parent
// as the step that changed its children leaves it, and as an undo and a redo
// of a later step leave it.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace BooleanChildrenOutputs_test {

namespace {

std::string g_out;

using orbak_objcheck::IsClosed;
using orbak_objcheck::Mesh;
using orbak_objcheck::SignedVolume;
using orbak_objcheck::measure::Area;
using orbak_objcheck::measure::ExpectBounds;

Mesh Read(const std::string& rel)
{
    return orbak_objcheck::ReadObj(g_out + "/" + rel);
}

// The box of the points at height z (the third coordinate).
std::array<double, 4> BoxAtHeight(const Mesh& m, double z)
{
    std::array<double, 4> box{1e300, -1e300, 1e300, -1e300};
    for (const auto& p : m.v) {
        if (std::fabs(p[2] - z) > 1e-6)
            continue;
        box[0] = std::fmin(box[0], p[0]);
        box[1] = std::fmax(box[1], p[0]);
        box[2] = std::fmin(box[2], p[1]);
        box[3] = std::fmax(box[3], p[1]);
    }
    return box;
}

} // namespace

// The ring P with the box Bq in its hole, and C added over both: C itself
// (5 x 4 x 2); C as a 0.25 slab joins the ring and the box at their feet.
// The volumes and areas are the union's, as CGAL's corefinement gives them.
TEST(BooleanChildrenOutputs, AnAddOverTwoPartsIsTheirUnion)
{
    struct Case {
        const char* rel;
        double volume;
        double area;
    };
    for (const Case& c : {Case{"all-add/all-add/P.obj", 40, 76}, Case{"all-add-slab/all-add/P.obj", 11.8, 61.3}}) {
        SCOPED_TRACE(c.rel);
        const Mesh p = Read(c.rel);
        ASSERT_FALSE(p.v.empty());
        EXPECT_TRUE(IsClosed(p));
        EXPECT_NEAR(SignedVolume(p), c.volume, 1e-6);
        EXPECT_NEAR(Area(p), c.area, 1e-6);
        ExpectBounds(p, {-2.5, -2, 0}, {2.5, 2, c.volume == 40 ? 2.0 : 1.0});
    }
}

// The small "Sub" box joined by the pick: standing on the big box's top
// face it only touches it, and the big box stays whole; reaching 0.5 down
// into it, it takes its pocket out in the step of the click.
TEST(BooleanChildrenOutputs, ACutterJoinedByAPickCutsInTheSameStep)
{
    const Mesh touching = Read("picked/touching/Box.obj");
    EXPECT_TRUE(IsClosed(touching));
    EXPECT_EQ(touching.v.size(), 8u);
    EXPECT_NEAR(SignedVolume(touching), 8, 1e-6);

    const Mesh pocket = Read("picked/pocket/Box.obj");
    ASSERT_FALSE(pocket.v.empty());
    EXPECT_TRUE(IsClosed(pocket));
    EXPECT_NEAR(SignedVolume(pocket), 8 - 0.6 * 0.6 * 0.5, 1e-6);
    ExpectBounds(pocket, {-2, -1, 0}, {2, 1, 1});
    const std::array<double, 4> floor = BoxAtHeight(pocket, 0.5);
    const std::array<double, 4> drawn{-1.7, -1.1, 0.1, 0.7};
    for (int i = 0; i < 4; i++)
        EXPECT_NEAR(floor[i], drawn[i], 1e-6) << i;
}

// The box through the roof's ridge, moved 0.5 down the slope by the Move
// utility: the roof's union follows it in the same step, and stays so in
// the roof's frame when the roof is moved with it. Over the roof the column
// 0.4 x 0.4 reaches from the slope z = 1 - |y| to 1.5.
TEST(BooleanChildrenOutputs, AChildMovedByTheMoveUtilityCutsWhereItStands)
{
    struct Case {
        const char* rel;
        double y;
        double volume;
    };
    // 0.4 times the integral of 0.5 + |y| across the column's width.
    for (const Case& c : {Case{"roof-added/roof/Rect_Roof.obj", 0, 2 + 0.4 * 0.24},
                          Case{"roof-moved/roof/Rect_Roof.obj", 0.5, 2 + 0.4 * 0.4},
                          Case{"roof-parent-moved/roof/Rect_Roof.obj", 0.5, 2 + 0.4 * 0.4}}) {
        SCOPED_TRACE(c.rel);
        const Mesh roof = Read(c.rel);
        ASSERT_FALSE(roof.v.empty());
        EXPECT_TRUE(IsClosed(roof));
        EXPECT_NEAR(SignedVolume(roof), c.volume, 1e-6);
        const std::array<double, 4> top = BoxAtHeight(roof, 1.5);
        EXPECT_NEAR(top[0], -0.2, 1e-6);
        EXPECT_NEAR(top[1], 0.2, 1e-6);
        EXPECT_NEAR(std::fabs(top[2] + top[3]) / 2, c.y, 1e-6);
        EXPECT_NEAR(top[3] - top[2], 0.4, 1e-6);
    }
}

// The hole of the "Sub" box K through the box (-2, -1) to (2, 1), 1 deep,
// moved 0.5 along y by the Move utility: the box is cut where K stands now.
TEST(BooleanChildrenOutputs, AChildMovedUnderABoxCutsWhereItStands)
{
    const Mesh box = Read("box-moved/box/Box.obj");
    ASSERT_FALSE(box.v.empty());
    EXPECT_TRUE(IsClosed(box));
    EXPECT_NEAR(SignedVolume(box), 8 - 0.4 * 0.4, 1e-6);
    ExpectBounds(box, {-2, -1, 0}, {2, 1, 1});
    std::array<double, 4> hole{1e300, -1e300, 1e300, -1e300};
    for (const auto& p : box.v) {
        if (std::fabs(p[0]) > 1.9)
            continue;
        hole[0] = std::fmin(hole[0], p[0]);
        hole[1] = std::fmax(hole[1], p[0]);
        hole[2] = std::fmin(hole[2], p[1]);
        hole[3] = std::fmax(hole[3], p[1]);
    }
    const std::array<double, 4> moved{-0.2, 0.2, 0.3, 0.7};
    for (int i = 0; i < 4; i++)
        EXPECT_NEAR(hole[i], moved[i], 1e-6) << i;
}

// The box P (-0.5, -0.5, 0) to (0.5, 0.5, 1) with the "Add" box T1, 3 x 0.5
// x 0.5, moved 3 along x by the Move utility, then cut by the "Sub" box K0
// (0.5 x 2 x 2): the undo of the cut gives back the union with T1 where it
// was moved to, and the redo the cut of it, never T1 back at the origin.
TEST(BooleanChildrenOutputs, AnUndoAfterAChildMovedKeepsItWhereItWasMoved)
{
    struct Case {
        const char* rel;
        double volume;
    };
    for (const Case& c : {Case{"undo-moved-moved/undo-moved/P.obj", 1.75}, Case{"undo-moved-cut/undo-moved/P.obj", 1.25},
                          Case{"undo-moved-undone/undo-moved/P.obj", 1.75},
                          Case{"undo-moved-redone/undo-moved/P.obj", 1.25}}) {
        SCOPED_TRACE(c.rel);
        const Mesh p = Read(c.rel);
        ASSERT_FALSE(p.v.empty());
        EXPECT_TRUE(IsClosed(p));
        EXPECT_NEAR(SignedVolume(p), c.volume, 1e-6);
        ExpectBounds(p, {-0.5, -0.5, 0}, {4.5, 0.5, 1});
    }
}

} // namespace BooleanChildrenOutputs_test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    BooleanChildrenOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
