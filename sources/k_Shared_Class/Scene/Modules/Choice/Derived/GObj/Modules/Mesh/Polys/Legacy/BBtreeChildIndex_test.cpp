#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/BBtreeChildIndex.h"

namespace BBtreeChildIndex_test {

namespace {

using V3 = Vec3<double>;

double DistToSeg(const V3& c, const V3& a, const V3& b)
{
    const V3 d = b - a;
    const double dd = d.Dot(d);
    const double t = dd == 0 ? 0.0 : std::clamp((c - a).Dot(d) / dd, 0.0, 1.0);
    return (c - (a + d * t)).Length();
}

// Bubbles on a band of a grid, as the straddling polygons of a wall's
// openings lie, then scattered ones of mixed sizes.
struct Bubbles {
    std::vector<V3> centres;
    std::vector<double> radii;
    explicit Bubbles(std::mt19937& rng)
    {
        for (int r = 0; r < 8; r++)
            for (int c = 0; c < 6; c++) {
                centres.push_back(V3(8.7 + c * 0.3, r % 2 * 0.25 - 0.125, 0.8 + r * 1.2));
                radii.push_back(0.5);
            }
        std::uniform_real_distribution<double> at(-20, 20);
        std::uniform_real_distribution<double> size(0, 3);
        for (int k = 0; k < 60; k++) {
            centres.push_back(V3(at(rng), at(rng), at(rng)));
            radii.push_back(k % 7 == 0 ? 0 : size(rng));
        }
    }
};

} // namespace

// Every bubble within the pad of the segment is answered, in child order:
// on points, segments along an axis, across the band, from inside it and
// far out past it.
TEST(BBtreeChildIndex, NearAnswersEveryBubbleWithinThePadInChildOrder)
{
    std::mt19937 rng(4242);
    const Bubbles b(rng);
    BBtreeChildIndex index;
    index.Build(b.centres, b.radii);
    ASSERT_TRUE(index.IsBuilt());
    std::uniform_real_distribution<double> at(-30, 30);
    struct Seg {
        V3 a, b;
        double pad;
    };
    std::vector<Seg> segs = {
        {V3(9, 0.125, 1.2), V3(9, 0.125, 1.2), 1e-4},                   // a point on the band
        {V3(9, 0.125, 1.2), V3(9.6, 0.8, 1.8), 1e-4},                   // a short ray off the band
        {V3(9, 0.125, 1.2), V3(9 + 60 * 0.5773, 60 * 0.6172, 60 * 0.5345), 1e-4},  // a long one
        {V3(-30, 0, 5), V3(30, 0, 5), 0},                               // along x through the band
        {V3(9.3, -5, 4.4), V3(9.3, 5, 4.4), 2},                         // across it, padded
        {V3(100, 100, 100), V3(100, 100, 100), 1},                      // far from everything
    };
    for (int k = 0; k < 200; k++)
        segs.push_back({V3(at(rng), at(rng), at(rng)), V3(at(rng), at(rng), at(rng)), k % 3 * 0.5});
    std::vector<int> got;
    for (std::size_t s = 0; s < segs.size(); s++) {
        const Seg& g = segs[s];
        ASSERT_TRUE(index.Near(g.a, g.b, g.pad, got));
        for (std::size_t i = 1; i < got.size(); i++)
            ASSERT_LT(got[i - 1], got[i]) << s;
        std::vector<bool> listed(b.centres.size(), false);
        for (const int k : got)
            listed[std::size_t(k)] = true;
        for (std::size_t i = 0; i < b.centres.size(); i++) {
            const double d = DistToSeg(b.centres[i], g.a, g.b);
            if (d <= b.radii[i] + g.pad) {
                EXPECT_TRUE(listed[i]) << "segment " << s << " bubble " << i;
            }
        }
    }
    // The band's point meets only the bubbles around it, not all 108.
    ASSERT_TRUE(index.Near(segs[0].a, segs[0].b, segs[0].pad, got));
    EXPECT_GT(got.size(), 0u);
    EXPECT_LT(got.size(), 20u);
}

TEST(BBtreeChildIndex, FewChildrenOrCoordinatesThatAreNoNumberLeaveTheScanToTheCaller)
{
    BBtreeChildIndex few;
    few.Build(std::vector<V3>(BBtreeChildIndex::kMinChildren - 1, V3(0, 0, 0)),
              std::vector<double>(BBtreeChildIndex::kMinChildren - 1, 1));
    EXPECT_FALSE(few.IsBuilt());

    std::mt19937 rng(7);
    const Bubbles b(rng);
    BBtreeChildIndex index;
    index.Build(b.centres, b.radii);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<int> got{1, 2};
    EXPECT_FALSE(index.Near(V3(nan, 0, 0), V3(0, 0, 0), 0, got));
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(index.Near(V3(0, 0, 0), V3(0, inf, 0), 0, got));
    EXPECT_FALSE(index.Near(V3(0, 0, 0), V3(0, 0, 0), inf, got));
}

} // namespace BBtreeChildIndex_test
