#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/CRail/CRail.h"

#include <cmath>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"
#include "testing/RailTesting.h"

namespace CRail_test {

namespace {

using orbak_testing::RailPath;
using V3 = Vec3<double>;

constexpr double kTol = 1e-12;

void ExpectVec(const V3& got, const V3& want, const char* what)
{
    EXPECT_NEAR(got.x, want.x, kTol) << what;
    EXPECT_NEAR(got.y, want.y, kTol) << what;
    EXPECT_NEAR(got.z, want.z, kTol) << what;
}

// Unit axes at right angles with Y = X x Z, the frame's handedness.
void ExpectOrthonormal(const CSys<double>& f, int i)
{
    EXPECT_NEAR(f.m_i.Length(), 1, 1e-12) << i;
    EXPECT_NEAR(f.m_j.Length(), 1, 1e-12) << i;
    EXPECT_NEAR(f.m_k.Length(), 1, 1e-12) << i;
    const V3 y = f.m_i.Cross(f.m_k);
    EXPECT_NEAR((y - f.m_j).Length(), 0, 1e-12) << i;
}

CRail Frames(const RailPath& path, int axis, bool flatten = false)
{
    CRail rail;
    rail.AllocFrames(path.Get(), axis, flatten);
    return rail;
}

} // namespace

TEST(CRail, StraightPathCopiesTheSeedFrameAlong)
{
    RailPath path({V3(0, 0, 0), V3(1, 0, 0), V3(3, 0, 0)}, false);
    const CRail rail = Frames(path, 1);
    EXPECT_EQ(rail.m_closed, 0);
    ASSERT_EQ(rail.m_frames.Count(), 3);
    ASSERT_EQ(rail.m_miters.Count(), 3);
    const double xs[3] = {0, 1, 3};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        const CSys<double>& f = rail.m_frames.Get(i);
        ExpectVec(f.m_o, V3(xs[i], 0, 0), "origin");
        ExpectVec(f.m_k, V3(1, 0, 0), "Z");
        ExpectVec(f.m_i, V3(0, 0, 1), "X");
        ExpectVec(f.m_j, V3(0, 1, 0), "Y");
        EXPECT_EQ(rail.m_miters.Get(i), V3());
    }
}

// A turn by 90 degrees in the XZ plane: the bend's normal is -Y, reversed
// towards up, and every frame stands on it.
TEST(CRail, QuarterTurnMitresTheJointAndKeepsUp)
{
    RailPath path({V3(0, 0, 0), V3(2, 0, 0), V3(2, 0, 2)}, false);
    const CRail rail = Frames(path, 1);
    ASSERT_EQ(rail.m_frames.Count(), 3);
    const double s = std::sqrt(0.5);
    ExpectVec(rail.m_frames.Get(1).m_k, V3(s, 0, s), "bisector");
    const V3& m = rail.m_miters.Get(1);
    EXPECT_NEAR(m.Length(), 1.41421356, 1e-8);
    ExpectVec(m, V3(-1, 0, 1), "mitre along dOut - dIn");
    EXPECT_EQ(rail.m_miters.Get(0), V3());
    EXPECT_EQ(rail.m_miters.Get(2), V3());
    ExpectVec(rail.m_frames.Get(2).m_k, V3(0, 0, 1), "last Z");
    for (int i = 0; i < 3; i++) {
        ExpectVec(rail.m_frames.Get(i).m_j, V3(0, 1, 0), "Y");
        ExpectOrthonormal(rail.m_frames.Get(i), i);
    }
}

// A path along the up vector takes its side axis from the fallback vector.
TEST(CRail, VerticalPathSeedsFromTheFallbackAxis)
{
    const struct {
        int axis;
        V3 dir;
        V3 X;
        V3 Y;
    } cases[] = {
        {1, V3(0, 1, 0), V3(0, 0, -1), V3(1, 0, 0)},
        {1, V3(0, -1, 0), V3(0, 0, 1), V3(1, 0, 0)},
        {2, V3(0, 0, 1), V3(0, -1, 0), V3(-1, 0, 0)},
        // Across up: the side axis is Z x U.
        {2, V3(1, 0, 0), V3(0, -1, 0), V3(0, 0, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axis);
        RailPath path({V3(), c.dir, c.dir * 3}, false);
        const CRail rail = Frames(path, c.axis);
        for (int i = 0; i < 3; i++) {
            ExpectVec(rail.m_frames.Get(i).m_k, c.dir, "Z");
            ExpectVec(rail.m_frames.Get(i).m_i, c.X, "X");
            ExpectVec(rail.m_frames.Get(i).m_j, c.Y, "Y");
        }
    }
}

TEST(CRail, ClosedSquareHasAFramePerCornerMitredBySqrt2)
{
    RailPath path({V3(0, 0, 0), V3(10, 0, 0), V3(10, 0, 10), V3(0, 0, 10)}, true);
    const CRail rail = Frames(path, 1);
    EXPECT_EQ(rail.m_closed, 1);
    ASSERT_EQ(rail.m_frames.Count(), 4);
    const double s = std::sqrt(0.5);
    // Frame 0 comes in along the last side, -Z, and leaves along +X.
    ExpectVec(rail.m_frames.Get(0).m_k, V3(s, 0, -s), "frame 0 bisects the closing joint");
    ExpectVec(rail.m_frames.Get(0).m_o, V3(0, 0, 0), "origin");
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(rail.m_miters.Get(i).Length(), std::sqrt(2.0), 1e-12);
        EXPECT_NEAR(rail.m_miters.Get(i).Dot(rail.m_frames.Get(i).m_k), 0, 1e-12);
        ExpectVec(rail.m_frames.Get(i).m_j, V3(0, 1, 0), "Y");
        ExpectOrthonormal(rail.m_frames.Get(i), i);
    }
}

// Joints within a degree of straight get no mitre; so does a joint that
// turns back on itself, where 1/sin(phi/2) has no finite value. A frame that
// turns by less than a degree still turns onto its own tangent, the bisector,
// its axes turned with it about the turn's axis.
TEST(CRail, NearlyStraightAndHairpinJointsGetNoMitre)
{
    const double small = 0.5 * 0.017453292519943295;
    const struct {
        const char* what;
        V3 third;
    } cases[] = {
        {"half a degree", V3(1 + std::cos(small), std::sin(small), 0)},
        {"hairpin", V3(0, 0, 0)},
        {"half a degree short of a hairpin", V3(1 - std::cos(small), std::sin(small), 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RailPath path({V3(0, 0, 0), V3(1, 0, 0), c.third}, false);
        const CRail rail = Frames(path, 2);
        const V3& m = rail.m_miters.Get(1);
        EXPECT_EQ(m, V3());
    }
    RailPath slight({V3(0, 0, 0), V3(1, 0, 0), cases[0].third}, false);
    const CRail rail = Frames(slight, 2);
    for (int i = 1; i < 3; i++) {
        SCOPED_TRACE(i);
        const double a = i * small / 2;
        const auto turned = [a](const V3& v) {
            return V3(v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a), v.z);
        };
        const CSys<double>& f0 = rail.m_frames.Get(0);
        ExpectVec(rail.m_frames.Get(i).m_k, turned(f0.m_k), "Z");
        ExpectVec(rail.m_frames.Get(i).m_i, turned(f0.m_i), "X");
        ExpectVec(rail.m_frames.Get(i).m_j, turned(f0.m_j), "Y");
    }
}

// A winding path in space: every frame is a right-handed unit frame, and no
// side axis flips against its neighbour's.
TEST(CRail, SpacePathFramesAreOrthonormalAndFollowEachOther)
{
    RailPath path({V3(0, 0, 0), V3(4, 0, 0), V3(6, 3, 1), V3(6, 6, 4), V3(2, 7, 6), V3(0, 5, 9)}, false);
    for (int axis = 0; axis < 6; axis++) {
        SCOPED_TRACE(axis);
        const CRail rail = Frames(path, axis);
        ASSERT_EQ(rail.m_frames.Count(), 6);
        for (int i = 0; i < 6; i++)
            ExpectOrthonormal(rail.m_frames.Get(i), i);
        for (int i = 0; i + 1 < 6; i++) {
            const CSys<double>& a = rail.m_frames.Get(i);
            const CSys<double>& b = rail.m_frames.Get(i + 1);
            EXPECT_LT(a.m_i.Angle(b.m_i), a.m_k.Angle(b.m_k) + 0.01) << i;
        }
    }
}

// With flatten the tangents lose their climb and every frame stands on up.
TEST(CRail, FlattenStandsEveryFrameOnUp)
{
    RailPath path({V3(0, 0, 0), V3(4, 1, 0), V3(4, 2, 4), V3(0, 3, 4)}, false);
    const CRail rail = Frames(path, 1, true);
    ASSERT_EQ(rail.m_frames.Count(), 4);
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        const CSys<double>& f = rail.m_frames.Get(i);
        ExpectVec(f.m_j, V3(0, 1, 0), "Y");
        EXPECT_NEAR(f.m_k.y, 0, kTol);
        ExpectOrthonormal(f, i);
    }
}

// A closed curve of one segment has one frame, seeded as a straight path.
TEST(CRail, ClosedSingleSegmentGetsTheStraightSeed)
{
    Points<double> store;
    const double w = std::sqrt(0.5);
    const double c[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    int p[8];
    for (int i = 0; i < 8; i++)
        p[i] = store.AddPnt(V3(c[i][0], 0, c[i][1]));
    Cur circle(store, -1, -1);
    circle.AddSeg(orbak_testing::NewNurbs(store, {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[0]}, 2,
                                          {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4}, {1, w, 1, w, 1, w, 1, w, 1}),
                  4);
    circle.RefreshClosed();
    ASSERT_TRUE(circle.IsClosedLocked());
    CRail rail;
    rail.AllocFrames(circle, 1, false);
    EXPECT_EQ(rail.m_closed, 1);
    ASSERT_EQ(rail.m_frames.Count(), 1);
    const CSys<double>& f = rail.m_frames.Get(0);
    ExpectVec(f.m_o, V3(1, 0, 0), "origin");
    ExpectVec(f.m_k, V3(0, 0, 1), "Z");
    ExpectVec(f.m_i, V3(-1, 0, 0), "X = Z x U");
    ExpectVec(f.m_j, V3(0, 1, 0), "Y");
    EXPECT_EQ(rail.m_miters.Get(0), V3());
}

TEST(CRail, FillOffsetsGivesEveryFrameTheSizeAndNoTwist)
{
    RailPath path({V3(0, 0, 0), V3(1, 0, 0), V3(1, 1, 0), V3(2, 1, 0)}, false);
    CRail rail = Frames(path, 1);
    rail.FillOffsets(Vec2<double>(0.2, 0.2));
    ASSERT_EQ(rail.m_sizes.Count(), 4);
    ASSERT_EQ(rail.m_twists.Count(), 4);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(rail.m_sizes.Get(i), Vec2<double>(0.2, 0.2));
        EXPECT_EQ(rail.m_twists.Get(i), 0);
    }
}

TEST(CRailDeathTest, FramesAreMadeOnce)
{
    RailPath path({V3(0, 0, 0), V3(1, 0, 0)}, false);
    CRail rail = Frames(path, 1);
    EXPECT_ASRT(rail.AllocFrames(path.Get(), 1, false), "AllocArray", "m_count==0 && m_count_mem==0");
}

} // namespace CRail_test
