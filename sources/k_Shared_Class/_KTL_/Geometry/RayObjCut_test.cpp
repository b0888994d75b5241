#include "_KTL_/Geometry/RayObjCut.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace RayObjCut_test {

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A hit whose every field derives from its tag, so a torn record shows.
RayObjCut Hit(int tag, double dist)
{
    return RayObjCut{tag, 100 + tag, tag % 3 - 1, 0.25 * tag, 7 * tag, Vec3<double>(tag, -tag, 0.5), dist};
}

bool IsWhole(const RayObjCut& h)
{
    const int t = h.objI;
    return h.polI == 100 + t && h.edgI == t % 3 - 1 && h.edgParam == 0.25 * t && h.polAttr == 7 * t &&
           h.norm.x == t && h.norm.y == -t && h.norm.z == 0.5;
}

// The wall drill's dispatch, once per ray.
void SortHits(std::vector<RayObjCut>& hits)
{
    const int n = static_cast<int>(hits.size());
    if (n < 2)
        return;
    if (n > 15)
        SmoothSortByDist(hits.data(), 0, n - 1);
    else
        SortNetwork<RayObjCut>(hits.data(), 0, n - 1);
}

// Hits tagged 0, 1, 2, ... in casting order; answers the tags nearest first.
std::vector<int> Walk(const std::vector<double>& dists)
{
    std::vector<RayObjCut> hits;
    for (size_t k = 0; k < dists.size(); ++k)
        hits.push_back(Hit(static_cast<int>(k), dists[k]));
    SortHits(hits);
    std::vector<int> out;
    for (const RayObjCut& h : hits) {
        EXPECT_TRUE(IsWhole(h)) << h.objI;
        const double own = dists.at(h.objI);
        EXPECT_TRUE((std::isnan(own) && std::isnan(h.dist)) || own == h.dist);
        out.push_back(h.objI);
    }
    return out;
}

TEST(RayObjCutSort, OrdersHitsNearestFirstAsTheNetworkLeavesTies)
{
    struct Case {
        std::vector<double> dists;
        std::vector<int> order;
    };
    const Case cases[] = {
        {{0.5, 0.5}, {0, 1}},
        {{-0.0, 0.0}, {0, 1}},
        {{0.0, -0.0}, {0, 1}},
        {{1, 0, 0}, {2, 1, 0}},
        {{2, kNaN, 1}, {2, 1, 0}},
        {{0.3, 0.1}, {1, 0}},
        {{-1, -1, -1, -1, -1, -1}, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.order, Walk(c.dists));
}

TEST(RayObjCutSort, FifteenHitsTakeTheNetworkAndSixteenSmoothSortByDist)
{
    for (int n : {15, 16, 40}) {
        std::vector<double> dists;
        for (int k = 0; k < n; ++k)
            dists.push_back(0.1 * ((k * 11) % n));
        std::vector<int> order = Walk(dists);
        for (int k = 1; k < n; ++k)
            EXPECT_LT(dists[order[k - 1]], dists[order[k]]) << "n=" << n;
    }
    std::vector<double> equal(20, -1.0);
    std::vector<int> kept;
    for (int k = 0; k < 20; ++k)
        kept.push_back(k);
    EXPECT_EQ(kept, Walk(equal));
}

TEST(RayObjCutSort, TouchesNothingOutsideTheRange)
{
    std::vector<RayObjCut> hits;
    for (int k = 0; k < 20; ++k)
        hits.push_back(Hit(k, 20.0 - k));
    SortNetwork<RayObjCut>(hits.data(), 2, 8);
    SmoothSortByDist(hits.data(), 10, 17);
    SortNetwork<RayObjCut>(hits.data(), 19, 19);
    SmoothSortByDist(hits.data(), 19, 18);
    const int expected[20] = {0, 1, 8, 7, 6, 5, 4, 3, 2, 9, 17, 16, 15, 14, 13, 12, 11, 10, 18, 19};
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(expected[k], hits[k].objI) << k;
        EXPECT_TRUE(IsWhole(hits[k]));
    }
    EXPECT_ASRT(SortNetwork<RayObjCut>(hits.data(), 0, 15), "SortNetwork", "(right-left) < 1");
}

} // namespace

}  // namespace RayObjCut_test
