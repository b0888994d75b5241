// The outputs of the script extend-roof.orbs, read back by an independent
// OBJ reader: each skin an open mesh in its parent's frame (z up) whose open
// edges run once round the gabled roof's two slopes, its faces one way round
// and outward, of the area and extent its thickness and extension give, and
// the same bytes after a save and a load.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ObjCheck.h"

namespace ExtendRoofOutputs_test {

namespace {

std::string g_out;

using orbak_objcheck::Mesh;
using orbak_objcheck::measure::Area;
using P = std::array<double, 3>;

const double kS = std::sqrt(0.5);

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

double SkinArea(double t, double e)
{
    const double slope = (kS + t + e) * (1 + 2 * e) + e + 2 * e * (kS + e) + t * (1 + 2 * e);
    const double gable = t * (2 * kS + t) / 2 + t * e;
    return 2 * slope + 4 * gable;
}

// The points the faces use, boxed.
std::pair<P, P> Box(const Mesh& m)
{
    P lo{1e300, 1e300, 1e300};
    P hi{-1e300, -1e300, -1e300};
    for (const auto& face : m.f)
        for (int i : face)
            for (int k = 0; k < 3; k++) {
                lo[k] = std::fmin(lo[k], m.v[static_cast<std::size_t>(i)][k]);
                hi[k] = std::fmax(hi[k], m.v[static_cast<std::size_t>(i)][k]);
            }
    return {lo, hi};
}

// The edges that one face runs; the number of loops they form, -1 when a
// point has other than two of them.
int OpenLoops(const Mesh& m, std::set<int>& points)
{
    std::map<std::pair<int, int>, int> runs;
    for (const auto& face : m.f)
        for (std::size_t k = 0; k < face.size(); k++) {
            const int a = face[k];
            const int b = face[(k + 1) % face.size()];
            runs[{std::min(a, b), std::max(a, b)}]++;
        }
    std::map<int, std::vector<int>> next;
    for (const auto& [e, n] : runs)
        if (n == 1) {
            next[e.first].push_back(e.second);
            next[e.second].push_back(e.first);
        }
    int loops = 0;
    for (const auto& [start, nb] : next) {
        if (nb.size() != 2)
            return -1;
        if (points.count(start) != 0)
            continue;
        loops++;
        int prev = -1;
        for (int at = start; points.insert(at).second;) {
            const int to = next[at][0] != prev ? next[at][0] : next[at][1];
            prev = at;
            at = to;
        }
    }
    return loops;
}

} // namespace

// Both skins of the defaults, the thicker one and the one not merged: open
// round the roof's eaves and gables, facing outward, of their areas and
// extents; the loose one all quadrilaterals.
TEST(ExtendRoofOutputs, EachSkinIsOpenRoundTheSlopesWithItsAreaAndExtent)
{
    const struct {
        const char* rel;
        double t;
        int quads;
    } cases[] = {
        {"skin/E/Extend_Roof.obj", 0.1, -1},
        {"skin/E/Skin.obj", 0.1, -1},
        {"skin-02/E/Skin.obj", 0.2, -1},
        {"skin-loose/E/Skin.obj", 0.2, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rel);
        const Mesh m = orbak_objcheck::ReadObj(g_out + "/" + c.rel);
        ASSERT_FALSE(m.f.empty());
        // No face turned against its neighbours, and all outward: closed by
        // the slopes beneath it the skin would enclose a solid, so its area
        // vector is that of the slopes facing up, the 1 by 1 plan.
        EXPECT_EQ(orbak_objcheck::EdgesUsedTwiceOneWay(m), 0);
        const auto plan = orbak_objcheck::measure::AreaVector(m);
        EXPECT_NEAR(plan[0], 0, 1e-9);
        EXPECT_NEAR(plan[1], 0, 1e-9);
        EXPECT_NEAR(plan[2], 1, 1e-9);
        const double area = SkinArea(c.t, 0.5);
        EXPECT_NEAR(Area(m), area, 1e-9 * area);
        if (c.quads > 0) {
            EXPECT_EQ(m.f.size(), static_cast<std::size_t>(c.quads));
            for (const auto& face : m.f)
                EXPECT_EQ(face.size(), 4u);
        }
        const auto [lo, hi] = Box(m);
        const P want_lo{-1, -(0.5 + (c.t + 0.5) * kS), -0.5 * kS};
        const P want_hi{1, 0.5 + (c.t + 0.5) * kS, 0.5 + 2 * c.t * kS};
        for (int k = 0; k < 3; k++) {
            EXPECT_NEAR(lo[k], want_lo[k], 1e-7) << k;
            EXPECT_NEAR(hi[k], want_hi[k], 1e-7) << k;
        }
        // One loop, on the roof's slopes, along its eaves and gables.
        std::set<int> open;
        EXPECT_EQ(OpenLoops(m, open), 1);
        int corners = 0;
        for (int i : open) {
            const P& p = m.v[static_cast<std::size_t>(i)];
            EXPECT_NEAR(p[2], 0.5 - std::fabs(p[1]), 1e-9);
            EXPECT_LE(std::fabs(p[0]), 0.5 + 1e-9);
            EXPECT_LE(std::fabs(p[1]), 0.5 + 1e-9);
            const bool on_eave = std::fabs(std::fabs(p[1]) - 0.5) < 1e-9;
            const bool on_gable = std::fabs(std::fabs(p[0]) - 0.5) < 1e-9;
            EXPECT_TRUE(on_eave || on_gable) << p[0] << " " << p[1];
            corners += on_gable && (on_eave || std::fabs(p[1]) < 1e-9);
        }
        // The four eave corners and the ridge's two ends.
        EXPECT_EQ(corners, 6);
    }
}

// The two skins of the defaults are alike, the one the command made keeps
// its bytes while the other changes, and each loaded object has the bytes it
// had.
TEST(ExtendRoofOutputs, SkinsAlikeAndLoadedWithTheirBytes)
{
    const std::string made = Contents(g_out + "/skin/E/Extend_Roof.obj");
    const std::string added = Contents(g_out + "/skin/E/Skin.obj");
    ASSERT_FALSE(made.empty());
    // Only the object's name line differs.
    EXPECT_EQ(made.substr(made.find('\n')), added.substr(added.find('\n')));
    const std::pair<const char*, const char*> pairs[] = {
        {"skin/E/Extend_Roof.obj", "skin-loose/E/Extend_Roof.obj"},
        {"skin/E/Extend_Roof.obj", "loaded/EL/Extend_Roof.obj"},
        {"skin-loose/E/Skin.obj", "loaded/EL/Skin.obj"},
        {"skin/E/Rect_Roof.obj", "loaded/EL/Rect_Roof.obj"},
    };
    for (const auto& [before, after] : pairs) {
        SCOPED_TRACE(after);
        const std::string bytes = Contents(g_out + "/" + before);
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(Contents(g_out + "/" + after), bytes);
    }
}

} // namespace ExtendRoofOutputs_test

// The script's output folder is the one argument.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    ExtendRoofOutputs_test::g_out = argv[1];
    return RUN_ALL_TESTS();
}
