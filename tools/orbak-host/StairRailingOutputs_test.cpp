// The outputs of the script stair-railing.orbs, read back by an independent
// OBJ reader. Each object's OBJ is in its own frame (z up); the railing's is
// its parent stair's: the stair over [-1, 1] x [-0.5, 0.5], 7 steps of 0.15,
// its side lines rising one step height per step from 0.15 at x = -1 to 1.2
// at x = 1.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace StairRailingOutputs_test {

namespace {

std::string g_out;

using orbak_objcheck::EulerCharacteristic;
using orbak_objcheck::IsClosed;
using orbak_objcheck::Mesh;
using orbak_objcheck::SignedVolume;
using orbak_objcheck::measure::BoundaryLoops;
using orbak_objcheck::measure::Extent;
using orbak_objcheck::measure::ExtentOf;
using orbak_objcheck::measure::ExpectBounds;
using orbak_objcheck::measure::Parts;
using P = std::array<double, 3>;

Mesh Read(const std::string& rel)
{
    return orbak_objcheck::ReadObj(g_out + "/" + rel);
}

// The side line's height over x.
double SideLine(double x)
{
    return 0.15 + (x + 1) * 0.525;
}

// Distance of p from the line through a along the unit u, and p's position
// along it.
void FromAxis(const P& p, const P& a, const P& u, double& dist, double& along)
{
    const P w{p[0] - a[0], p[1] - a[1], p[2] - a[2]};
    along = w[0] * u[0] + w[1] * u[1] + w[2] * u[2];
    dist = std::hypot(w[0] - along * u[0], w[1] - along * u[1], w[2] - along * u[2]);
}

// The rail of side y: an open tube of radius 0.02 around the axis 0.9 above
// the side line, from 0.1 before its start to 0.1 past its end.
void ExpectRail(const Mesh& rail, double y)
{
    EXPECT_FALSE(IsClosed(rail));
    EXPECT_EQ(EulerCharacteristic(rail), 0);
    EXPECT_EQ(BoundaryLoops(rail), 2);
    const P a{-1, y, SideLine(-1) + 0.9};
    const double len = std::hypot(2.0, SideLine(1) - SideLine(-1));
    const P u{2 / len, 0, (SideLine(1) - SideLine(-1)) / len};
    double lo = 1e300, hi = -1e300;
    for (const P& v : rail.v) {
        double dist = 0, along = 0;
        FromAxis(v, a, u, dist, along);
        EXPECT_NEAR(dist, 0.02, 1e-9);
        lo = std::min(lo, along);
        hi = std::max(hi, along);
    }
    EXPECT_NEAR(lo, -0.1, 1e-9);
    EXPECT_NEAR(hi - lo, len + 0.2, 1e-9);
    EXPECT_NEAR(hi - lo, 2.458871, 1e-6);
}

// A post at (x, y): an open vertical tube of radius 0.025 from the side
// line up to 0.9 above it.
void ExpectPost(const Mesh& post, double x, double y)
{
    EXPECT_EQ(EulerCharacteristic(post), 0);
    EXPECT_EQ(BoundaryLoops(post), 2);
    for (const P& v : post.v)
        EXPECT_NEAR(std::hypot(v[0] - x, v[1] - y), 0.025, 1e-9);
    const Extent e = ExtentOf(post);
    EXPECT_NEAR(e.lo[2], SideLine(x), 1e-9);
    EXPECT_NEAR(e.hi[2], SideLine(x) + 0.9, 1e-9);
}

// The railing's parts of side y (by the sign of their y): the rail (the
// longest) and the posts, by x.
struct Side {
    Side(const Mesh& m, double y)
    {
        for (Mesh& part : Parts(m)) {
            const Extent e = ExtentOf(part);
            if ((e.lo[1] + e.hi[1]) * y < 0)
                continue;
            if (e.Size(0) > 1)
                rails.push_back(part);
            else
                posts.push_back(part);
        }
        std::sort(posts.begin(), posts.end(),
                  [](const Mesh& a, const Mesh& b) { return ExtentOf(a).lo[0] < ExtentOf(b).lo[0]; });
    }
    std::vector<Mesh> rails, posts;
};

void ExpectRailsOnly(const Mesh& m)
{
    EXPECT_EQ(Parts(m).size(), 2u);
    EXPECT_EQ(BoundaryLoops(m), 4);
    for (const double y : {-0.5, 0.5}) {
        SCOPED_TRACE(y);
        const Side side(m, y);
        ASSERT_EQ(side.rails.size(), 1u);
        EXPECT_TRUE(side.posts.empty());
        ExpectRail(side.rails[0], y);
    }
}

void ExpectRailsAndPosts(const Mesh& m)
{
    for (const double y : {-0.5, 0.5}) {
        SCOPED_TRACE(y);
        const Side side(m, y);
        ASSERT_EQ(side.rails.size(), 1u);
        ExpectRail(side.rails[0], y);
        ASSERT_EQ(side.posts.size(), 8u);
        for (int k = 0; k < 8; k++) {
            SCOPED_TRACE(k);
            ExpectPost(side.posts[static_cast<std::size_t>(k)], -1 + 2.0 * k / 7, y);
        }
    }
}

// The stair: closed, facing out, no railing of its own above its top step.
void ExpectStair(const Mesh& stair)
{
    EXPECT_TRUE(IsClosed(stair));
    EXPECT_EQ(EulerCharacteristic(stair), 2);
    EXPECT_GT(SignedVolume(stair), 0);
    ExpectBounds(stair, {-1, -0.5, 0}, {1, 0.5, 1.05});
}

} // namespace

// Linked to the stair, the railing takes its two side lines: two open tubes,
// four boundary loops; the stair builds none itself.
TEST(StairRailingOutputs, TwoRailsAlongTheStairsSides)
{
    ExpectStair(Read("rail/A/Rect_Stair.obj"));
    ExpectRailsOnly(Read("rail/A/Stair_Rail.obj"));
}

// "Posts" set to "Circ": a vertical post at either end of each step's side.
TEST(StairRailingOutputs, RoundPostsStandAtEveryStepsEnds)
{
    ExpectStair(Read("posts/A/Rect_Stair.obj"));
    ExpectRailsAndPosts(Read("posts/A/Stair_Rail.obj"));
}

// Saved and loaded into a second document: the same objects.
TEST(StairRailingOutputs, TheLoadedDocumentIsTheSame)
{
    ExpectStair(Read("loaded/B/Rect_Stair.obj"));
    const Mesh loaded = Read("loaded/B/Stair_Rail.obj");
    ExpectRailsAndPosts(loaded);
    EXPECT_EQ(loaded.f.size(), Read("posts/A/Stair_Rail.obj").f.size());
}

// The railing's rebuild marks the stair once: every evaluation settles
// within the host's passes.
TEST(StairRailingOutputs, EveryEvaluationSettles)
{
    std::ifstream in(g_out + "/calls.log");
    ASSERT_TRUE(in.good());
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_EQ(log.str().find("not settled"), std::string::npos);
    EXPECT_NE(log.str().find("GetVirtualObjects(Stair Rail)"), std::string::npos);
}

} // namespace StairRailingOutputs_test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT\n", argv[0]);
        return 2;
    }
    StairRailingOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
