#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WallDepthEdg.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WindowObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CVolumes.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"
#include "testing/SolidsTesting.h"

namespace WallDepthEdg_test {

namespace {

using namespace orbak_testing;
using V3 = Vec3<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

constexpr double kTol = 1e-9;

const CSys<double> kFrame(V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1), V3());

// A wall whose section in the window's xz plane is the outline (x, z
// anticlockwise), 3 high (y from -1.5 to 1.5): its front faces at z = 0.
struct Wall {
    Polys mesh{nullptr};
    CVolumes vols;

    // tilt turns the wall about x, its faces' normals with it; a second
    // section stands beside the first in the same volume.
    explicit Wall(const std::vector<Vec2<double>>& section, double tilt = 0,
                  const std::vector<Vec2<double>>& beside = {})
    {
        for (const auto* s : {&section, &beside})
            if (!s->empty())
                AddSolid(Placed(OutlinePrism(*s, -1.5, 1.5), 0, std::numbers::pi / 2 + tilt, V3()), mesh);
        vols.AddCutEdg(mesh, 0, 1, nullptr);
    }
};

// A straight wall 0.3 deep from x = -2 to 2.
const std::vector<Vec2<double>> kStraight = {{-2, -0.3}, {2, -0.3}, {2, 0}, {-2, 0}};

WallDepth Measure(Wall& wall, int mode, double user_depth = 0)
{
    WindowObjOpt opt;
    opt.DrillModeM() = mode;
    opt.DrillDepthM().m_value = user_depth;
    return WallDepth(wall.vols, kFrame, opt, opt.Size(), 1e-6);
}

void ExpectDir(const V3& d, double x, double y, double z)
{
    EXPECT_NEAR(d.x, x, 1e-9);
    EXPECT_NEAR(d.y, y, 1e-9);
    EXPECT_NEAR(d.z, z, 1e-9);
}

} // namespace

TEST(WallDepth, TheDrillModeChoosesTheDepth)
{
    Wall wall(kStraight);
    const struct {
        int mode;
        double user;
        double depth;
    } cases[] = {{1, 0.7, 0.3}, {0, 0.7, 0.0}, {2, 0.25, 0.25}, {2, -0.5, 0.0}, {2, std::nan(""), 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.user);
        const WallDepth d = Measure(wall, c.mode, c.user);
        EXPECT_NEAR(d.m_depth, c.depth, kTol);
        EXPECT_EQ(d.m_front_vol, 0);
        EXPECT_EQ(d.m_back_vol, 0);
        EXPECT_GE(d.m_front_pol, 0);
        EXPECT_GE(d.m_back_pol, 0);
        EXPECT_NE(d.m_front_pol, d.m_back_pol);
        // The sides lie inside the front face: no directions.
        EXPECT_FALSE(d.m_left);
        EXPECT_FALSE(d.m_right);
    }
    CVolumes none;
    WindowObjOpt opt;
    const WallDepth empty(none, kFrame, opt, opt.Size(), 1e-6);
    EXPECT_EQ(empty.m_depth, 0);
    EXPECT_EQ(empty.m_front_vol, -1);
    EXPECT_EQ(empty.m_back_pol, -1);
}

// A window pressed onto the back face, facing into the wall, has nothing of
// the wall behind it: its rays leave through the face it sits on, at a
// distance within the tolerance, which is no depth (it was one of 1e-17 and
// tore the wall open), and it stands on the back of that face. A typed
// depth within the tolerance is none either.
TEST(WallDepth, NothingBehindTheWindowIsNoDepth)
{
    Wall wall(kStraight);
    const struct {
        double z;
        int mode;
        double user;
        double depth;
        bool on_back;
    } cases[] = {{-0.3, 1, 0, 0, true},       {-0.3 + 3e-17, 1, 0, 0, true}, {-0.3 + 5e-7, 1, 0, 0, true},
                 {-0.3 - 5e-7, 1, 0, 0, true}, {-0.3 + 1e-5, 1, 0, 1e-5, false}, {0, 2, 5e-7, 0, false},
                 {0, 2, 2e-6, 2e-6, false},   {0, 1, 0, 0.3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.z << " " << c.mode << " " << c.user);
        WindowObjOpt opt;
        opt.DrillModeM() = c.mode;
        opt.DrillDepthM().m_value = c.user;
        const CSys<double> frame(V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1), V3(0, 0, c.z));
        const WallDepth d(wall.vols, frame, opt, opt.Size(), 1e-6);
        EXPECT_NEAR(d.m_depth, c.depth, 1e-12);
        EXPECT_EQ(d.m_on_back, c.on_back);
    }
}

// Faces within 0.001 rad of the window's normal are its front and back
// faces; a face turned away further is where the ray leaves a wall at a
// slant to the window, which gives the depth when no back face does.
TEST(WallDepth, OnlyFacesAlmostSquareToTheRaysCount)
{
    Wall near(kStraight, 0.0005);
    const WallDepth seen = Measure(near, 1);
    EXPECT_NEAR(seen.m_depth, 0.3, 1e-3);
    EXPECT_GE(seen.m_front_pol, 0);
    Wall off(kStraight, 0.002);
    const WallDepth passed = Measure(off, 1);
    EXPECT_NEAR(passed.m_depth, 0.3, 1e-2);
    EXPECT_EQ(passed.m_front_pol, -1);
    EXPECT_EQ(passed.m_back_pol, -1);
}

// The near side of a ring leaning a little, the far side square 3 behind:
// the rays leave the near side through its leaning back face, and the far
// side's faces, square to them, are another segment's (a lean of a few
// thousandths drilled both sides).
TEST(WallDepth, ALeaningSegmentEndsTheRaysBeforeTheFarSide)
{
    for (const double lean : {0.0011, 0.002, 0.0033, 0.0066, 0.0099, 0.0133, 0.05, 0.3}) {
        SCOPED_TRACE(lean);
        const double t = std::tan(lean);
        Wall ring({{-2, -0.3 + 2 * t}, {2, -0.3 - 2 * t}, {2, 0}, {-2, 0}}, 0, {{-2, -3.3}, {2, -3.3}, {2, -3}, {-2, -3}});
        const WallDepth d = Measure(ring, 1);
        EXPECT_GT(d.m_depth, 0.3 - 2 * t - 1e-9);
        EXPECT_LT(d.m_depth, 0.3 + 2 * t + 1e-9);
        EXPECT_GE(d.m_front_pol, 0);
    }
}

// The window's plane (z = 0) in front of its wall's face at z = face (a
// width typed narrower) or inside the wall (typed wider), the wall square to
// the rays or leaning, and, at a sharp corner left of the window, a
// neighbouring segment rising across the plane over the window's left side:
// the left rays start inside the neighbour and leave it far ahead through a
// face at a slant to the wall's back. Only the window's own face, parallel to
// the back, stands in front of the plane; the neighbour's material ahead is
// no wall the drill begins in.
TEST(WallDepth, OnlyTheOwnFaceInFrontOfThePlaneMovesTheDrillsStart)
{
    const double c = std::cos(72 * std::numbers::pi / 180), s = std::sin(72 * std::numbers::pi / 180);
    const double h = WindowObjOpt().Size().Y().m_value;
    const struct {
        double face;
        bool neighbour;
        double tilt;
    } cases[] = {{-0.03, false, 0}, {0.05, false, 0}, {-0.03, true, 0}, {0.05, true, 0}, {0.05, false, 0.05}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.face << (k.neighbour ? " with the neighbour" : "") << " tilt " << k.tilt);
        std::vector<Vec2<double>> section = {{-2, -0.3}, {2, -0.3}, {2, k.face}, {-2, k.face}};
        if (k.neighbour) {
            // Its inner face from the corner at x = -0.45, 1 long and 0.16
            // thick, its outer face down to the wall's back.
            const Vec2<double> in0(-0.45, k.face), in1(-0.45 + c, k.face + s), out1(in1.x - 0.16 * s, in1.y + 0.16 * c);
            const double down = (out1.y + 0.3) / s;
            section = {{out1.x - down * c, -0.3}, {2, -0.3}, {2, k.face}, in0, in1, out1};
        }
        Wall wall(section, k.tilt);
        const WallDepth d = Measure(wall, 1);
        // Leaning, the face stands farthest ahead at the top or the foot.
        const double ahead = k.face > 0 ? (k.face + std::sin(k.tilt) * h / 2) / std::cos(k.tilt) : 0;
        EXPECT_NEAR(d.m_ahead, ahead, kTol);
        if (k.tilt == 0) {
            EXPECT_NEAR(d.m_depth, 0.3, kTol);
        }
    }
}

TEST(WallDepth, TheLongestRunOfEqualPairsWins)
{
    const struct {
        std::vector<Vec2<int>> list;
        Vec2<int> answer;
    } cases[] = {
        {{{1, 4}, {1, 5}, {1, 4}}, {1, 4}},
        {{{1, 5}, {1, 4}, {1, 4}}, {1, 4}},
        {{{0, 1}, {0, 1}, {0, 2}, {0, 2}, {0, 2}, {0, 1}, {0, 1}}, {0, 2}},
        {{{3, 3}}, {3, 3}},
    };
    for (const auto& c : cases) {
        DynamicArray<Vec2<int>> list;
        for (const Vec2<int>& v : c.list)
            list.AddItemToArray(v, 6);
        Vec2<int> out(-1, -1);
        ASSERT_TRUE(MostFrequentVec2i(list, out));
        EXPECT_EQ(out, c.answer);
    }
    DynamicArray<Vec2<int>> empty;
    Vec2<int> out(-1, -1);
    EXPECT_FALSE(MostFrequentVec2i(empty, out));
    EXPECT_EQ(out, Vec2<int>(-1, -1));
}

// The window's left side (x = -0.5) on a square end, on an end slanted by
// 45 degrees toward the opening; its right side (x = 0.5) on an outer corner
// where the wall turns back.
TEST(WallDepth, TheSideRaysFindTheWallsEndsAndCorners)
{
    Wall square({{-0.5, -0.3}, {2, -0.3}, {2, 0}, {-0.5, 0}});
    const WallDepth end = Measure(square, 1);
    EXPECT_NEAR(end.m_depth, 0.3, kTol);
    ASSERT_TRUE(end.m_left);
    EXPECT_FALSE(end.m_right);
    ExpectDir(end.m_left_dir, 0, 0, 1);

    Wall slanted({{-0.2, -0.3}, {2, -0.3}, {2, 0}, {-0.5, 0}});
    const WallDepth slant = Measure(slanted, 1);
    ASSERT_TRUE(slant.m_left);
    EXPECT_NEAR(slant.m_left_dir.x / slant.m_left_dir.z, -1, 1e-9);

    Wall corner({{-2, -0.3}, {0.2, -0.3}, {0.2, -3}, {0.5, -3}, {0.5, 0}, {-2, 0}});
    const WallDepth turn = Measure(corner, 1);
    EXPECT_NEAR(turn.m_depth, 0.3, kTol);
    ASSERT_TRUE(turn.m_right);
    ExpectDir(turn.m_right_dir, 1, 0, 1);
}

// Points only: each moves straight in x.
TEST(WallDepth, TheShearMovesThePointsBeyondTheSideLine)
{
    const std::vector<V3> pts = {{-0.5, 0, 0}, {-0.5, 0, -0.2}, {0.3, 0, -0.2}, {-0.45, 0.3, -0.3}};
    const struct {
        V3 dir;
        bool left;
        int side;
        std::vector<double> x;
    } cases[] = {
        {V3(-1, 0, 1), true, 0, {-0.5, -0.3, 0.3, -0.15}},
        {V3(0, 0, 1), true, 0, {-0.5, -0.5, 0.3, -0.45}},
        {V3(-1, 0, 1e-12), true, 0, {-0.5, -0.5, 0.3, -0.45}},
        {V3(-1, 0, 1), false, 0, {-0.5, -0.5, 0.3, -0.45}},
        {V3(-1, 0, 1), true, 1, {-0.5, -0.5, 0.3, -0.45}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        Polys mesh(nullptr);
        for (const V3& p : pts)
            mesh.m_pnts.AddPnt(p);
        WallDepth depth;
        depth.m_left = c.left;
        depth.m_left_dir = c.dir;
        BuildWallDepthEdgs(depth, mesh, c.side, 1.0);
        EXPECT_TRUE(mesh.surftop.IsPntSurfI());
        for (std::size_t i = 0; i < pts.size(); i++) {
            const V3& p = mesh.m_pnts.PntsArray().Get(static_cast<int>(i)).m_pos;
            EXPECT_NEAR(p.x, c.x[i], kTol) << i;
            EXPECT_EQ(p.z, pts[i].z) << i;
        }
    }
}

} // namespace WallDepthEdg_test
