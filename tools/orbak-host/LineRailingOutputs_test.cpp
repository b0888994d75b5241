// The outputs of the script line-railing.orbs, read back by an independent
// OBJ reader in world coordinates (y up): the round rail along (0, 0) to
// (2, 0), then with round posts at both points, then with the filling slab
// between them, and the same loaded into a second document; then the round
// rail of a closed path.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace LineRailingOutputs_test {

namespace {

std::string g_out;

using orbak_objcheck::measure::BoundaryLoops;
using orbak_objcheck::EulerCharacteristic;
using orbak_objcheck::measure::Extent;
using orbak_objcheck::measure::ExtentOf;
using orbak_objcheck::IsClosed;
using orbak_objcheck::Mesh;
using orbak_objcheck::measure::Parts;
using orbak_objcheck::SignedVolume;

Mesh Read(const std::string& rel)
{
    return orbak_objcheck::ReadObj(g_out + "/" + rel);
}

using P3 = std::array<double, 3>;

// The faces whose normal (Newell's) turns towards the nearest point of the
// polyline through path: a tube's faces all face away from its axis. Faces
// within skip of an inner corner of the path are left out: at a mitre the
// nearest point may lie on the other leg.
int FacesTowardsPath(const Mesh& m, const std::vector<P3>& path, bool closed, double skip = 0)
{
    int towards = 0;
    for (const auto& face : m.f) {
        P3 n{0, 0, 0};
        P3 c{0, 0, 0};
        for (std::size_t k = 0; k < face.size(); k++) {
            const P3& a = m.v[static_cast<std::size_t>(face[k])];
            const P3& b = m.v[static_cast<std::size_t>(face[(k + 1) % face.size()])];
            n[0] += (a[1] - b[1]) * (a[2] + b[2]);
            n[1] += (a[2] - b[2]) * (a[0] + b[0]);
            n[2] += (a[0] - b[0]) * (a[1] + b[1]);
            for (std::size_t i = 0; i < 3; i++)
                c[i] += a[i] / static_cast<double>(face.size());
        }
        bool near_corner = false;
        for (std::size_t k = closed ? 0 : 1; k + (closed ? 0 : 1) < path.size(); k++)
            near_corner = near_corner || std::hypot(c[0] - path[k][0], c[1] - path[k][1], c[2] - path[k][2]) < skip;
        if (near_corner)
            continue;
        double best = 1e300;
        P3 foot{};
        const std::size_t legs = closed ? path.size() : path.size() - 1;
        for (std::size_t k = 0; k < legs; k++) {
            const P3& a = path[k];
            const P3& b = path[(k + 1) % path.size()];
            double t = 0, len2 = 0;
            for (std::size_t i = 0; i < 3; i++) {
                t += (c[i] - a[i]) * (b[i] - a[i]);
                len2 += (b[i] - a[i]) * (b[i] - a[i]);
            }
            t = std::clamp(t / len2, 0.0, 1.0);
            double d = 0;
            P3 q{};
            for (std::size_t i = 0; i < 3; i++) {
                q[i] = a[i] + t * (b[i] - a[i]);
                d += (c[i] - q[i]) * (c[i] - q[i]);
            }
            if (d < best) {
                best = d;
                foot = q;
            }
        }
        double dot = 0;
        for (std::size_t i = 0; i < 3; i++)
            dot += n[i] * (c[i] - foot[i]);
        if (!(dot > 0))
            towards++;
    }
    return towards;
}

// The rail: an open tube of radius 0.02 around the axis y = 0.9, z = 0,
// from x = -0.1 to 2.1, facing away from it.
void ExpectRail(const Mesh& rail)
{
    EXPECT_EQ(FacesTowardsPath(rail, {{-0.1, 0.9, 0}, {2.1, 0.9, 0}}, false), 0);
    EXPECT_FALSE(IsClosed(rail));
    EXPECT_EQ(EulerCharacteristic(rail), 0);
    EXPECT_EQ(BoundaryLoops(rail), 2);
    for (const auto& v : rail.v)
        EXPECT_NEAR(std::hypot(v[1] - 0.9, v[2]), 0.02, 1e-9);
    const Extent e = ExtentOf(rail);
    EXPECT_NEAR(e.lo[0], -0.1, 1e-9);
    EXPECT_NEAR(e.hi[0], 2.1, 1e-9);
    EXPECT_NEAR(e.Size(1), 0.04, 1e-9);
    EXPECT_NEAR(e.Size(2), 0.04, 1e-9);
}

// A post: an open tube of radius 0.025 around the vertical through x,
// from the chain up to the rail's axis, facing away from it.
void ExpectPost(const Mesh& post, double x)
{
    EXPECT_EQ(FacesTowardsPath(post, {{x, 0, 0}, {x, 0.9, 0}}, false), 0);
    EXPECT_EQ(EulerCharacteristic(post), 0);
    EXPECT_EQ(BoundaryLoops(post), 2);
    for (const auto& v : post.v)
        EXPECT_NEAR(std::hypot(v[0] - x, v[2]), 0.025, 1e-9);
    const Extent e = ExtentOf(post);
    EXPECT_NEAR(e.lo[1], 0.0, 1e-9);
    EXPECT_NEAR(e.hi[1], 0.9, 1e-9);
}

// The parts of a railing: the rail (the longest), the posts by their x, the
// closed slab.
struct Railing {
    explicit Railing(const Mesh& m)
    {
        for (Mesh& part : Parts(m)) {
            const Extent e = ExtentOf(part);
            if (IsClosed(part))
                slabs.push_back(std::move(part));
            else if (e.Size(0) > 1)
                rails.push_back(std::move(part));
            else
                posts.emplace_back((e.lo[0] + e.hi[0]) / 2, std::move(part));
        }
        std::sort(posts.begin(), posts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    std::vector<Mesh> rails, slabs;
    std::vector<std::pair<double, Mesh>> posts;
};

} // namespace

TEST(LineRailingOutputs, TheDefaultRailingIsOneOpenTube)
{
    const Mesh m = Read("rail/A/scene.obj");
    EXPECT_EQ(Parts(m).size(), 1u);
    ExpectRail(m);
    EXPECT_EQ(Read("rail/A/Line_Rail.obj").f.size(), m.f.size());
}

// "Posts" set to "Circ": three open tubes, six boundary loops, the box 0.92
// high from the chain to the rail's top.
TEST(LineRailingOutputs, RoundPostsStandAtBothPoints)
{
    const Mesh m = Read("posts/A/scene.obj");
    EXPECT_EQ(EulerCharacteristic(m), 0);
    EXPECT_EQ(BoundaryLoops(m), 6);
    const Railing r(m);
    ASSERT_EQ(r.rails.size(), 1u);
    ASSERT_EQ(r.posts.size(), 2u);
    EXPECT_TRUE(r.slabs.empty());
    ExpectRail(r.rails[0]);
    ExpectPost(r.posts[0].second, 0.0);
    ExpectPost(r.posts[1].second, 2.0);
    const Extent e = ExtentOf(m);
    EXPECT_NEAR(e.Size(0), 2.2, 1e-9);
    EXPECT_NEAR(e.Size(1), 0.92, 1e-9);
    EXPECT_NEAR(e.Size(2), 0.05, 1e-9);
}

// "Filling" on: one more part, a closed slab facing out, 1.96 x 0.86 x 0.01
// between the posts' faces; saved and loaded, the same.
TEST(LineRailingOutputs, TheFillingIsAClosedSlabAndLoadsTheSame)
{
    for (const char* rel : {"filling/A/scene.obj", "loaded/B/scene.obj"}) {
        SCOPED_TRACE(rel);
        const Mesh m = Read(rel);
        const Railing r(m);
        ASSERT_EQ(r.rails.size(), 1u);
        ASSERT_EQ(r.posts.size(), 2u);
        ASSERT_EQ(r.slabs.size(), 1u);
        ExpectRail(r.rails[0]);
        ExpectPost(r.posts[0].second, 0.0);
        ExpectPost(r.posts[1].second, 2.0);
        const Mesh& slab = r.slabs[0];
        EXPECT_EQ(EulerCharacteristic(slab), 2);
        EXPECT_NEAR(SignedVolume(slab), 1.96 * 0.01 * 0.86, 1e-9);
        const Extent e = ExtentOf(slab);
        EXPECT_NEAR(e.lo[0], 0.02, 1e-9);
        EXPECT_NEAR(e.hi[0], 1.98, 1e-9);
        EXPECT_NEAR(e.lo[1], 0.02, 1e-9);
        EXPECT_NEAR(e.hi[1], 0.88, 1e-9);
        EXPECT_NEAR(e.Size(2), 0.01, 1e-9);
        EXPECT_EQ(EulerCharacteristic(m), 2);
    }
    EXPECT_EQ(Read("loaded/B/Line_Rail.obj").f.size(), Read("filling/A/Line_Rail.obj").f.size());
}

// Along the closed path (0, 0), (2, 0), (2.4, 1.5), (0.3, 1.9) of the plan
// (world z = -y): the round rail is one closed ring 0.9 up, every face turned
// away from the path (but at the mitres, which the volume covers), its volume
// the section's times the path's length (a
// polygon of 32 sides inside the circle of radius 0.02).
TEST(LineRailingOutputs, TheRailOfAClosedPathIsARingFacingOut)
{
    const Mesh m = Read("closed/C/scene.obj");
    EXPECT_EQ(Parts(m).size(), 1u);
    EXPECT_TRUE(IsClosed(m));
    EXPECT_EQ(EulerCharacteristic(m), 0);
    const std::vector<P3> path = {{0, 0.9, 0}, {2, 0.9, 0}, {2.4, 0.9, -1.5}, {0.3, 0.9, -1.9}};
    EXPECT_EQ(FacesTowardsPath(m, path, true, 0.1), 0);
    double length = 0;
    for (std::size_t k = 0; k < path.size(); k++)
        length += std::hypot(path[(k + 1) % 4][0] - path[k][0], path[(k + 1) % 4][2] - path[k][2]);
    const double tube = M_PI * 0.02 * 0.02 * length;
    EXPECT_GT(SignedVolume(m), 0.99 * tube);
    EXPECT_LT(SignedVolume(m), tube);
    for (const auto& v : m.v)
        EXPECT_NEAR(v[1], 0.9, 0.02 + 1e-9);
}

} // namespace LineRailingOutputs_test

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT\n", argv[0]);
        return 2;
    }
    LineRailingOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
