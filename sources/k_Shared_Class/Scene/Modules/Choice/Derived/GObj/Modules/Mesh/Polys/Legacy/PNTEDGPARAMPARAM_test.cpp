#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/PNTEDGPARAMPARAM.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"
#include "testing/AsrtDeath.h"

namespace PNTEDGPARAMPARAM_test {

namespace {

using Rec = PNTEDGPARAMPARAM;

// The cutter's dispatch over the whole list.
void SortCrossings(std::vector<Rec>& v)
{
    const int n = static_cast<int>(v.size());
    if (n > 15)
        SmoothSort<Rec>(v.data(), 0, n - 1);
    else if (n >= 2)
        SortNetwork<Rec>(v.data(), 0, n - 1);
}

// The crossings of the cut from (-1, 0.5) to (3, 0.5) with the boundary of
// the polygon through the corners, listed edge by edge from corner `first`:
// edge k runs from corner k to corner k + 1.
std::vector<Rec> CrossCut(const std::vector<Vec3<double>>& corners, int first)
{
    const double y = 0.5, x0 = -1, x1 = 3;
    const int n = static_cast<int>(corners.size());
    std::vector<Rec> out;
    for (int j = 0; j < n; j++) {
        const int e = (first + j) % n;
        const Vec3<double>& a = corners[e];
        const Vec3<double>& b = corners[(e + 1) % n];
        if ((a.y - y) * (b.y - y) >= 0)
            continue;
        const double u = (y - a.y) / (b.y - a.y);
        const Vec3<double> p(a.x + u * (b.x - a.x), y, 0);
        out.push_back({-1, -1, p, e, u, (p.x - x0) / (x1 - x0)});
    }
    return out;
}

// Whatever edge the polygon's list starts at, the crossings come out along
// the cut, each record whole.
TEST(CrossingSort, CrossingsComeOutAlongTheCutWhateverTheEdgeOrder)
{
    // A comb: the line y = 0.5 crosses its boundary six times.
    const std::vector<Vec3<double>> comb = {{0, 0, 0}, {2.5, 0, 0}, {2.5, 1, 0}, {2, 1, 0}, {1.75, 0.25, 0},
                                            {1.5, 1, 0}, {1, 1, 0}, {0.75, 0.25, 0}, {0.5, 1, 0}, {0, 1, 0}};
    std::vector<double> xs;
    for (int first = 0; first < static_cast<int>(comb.size()); first++) {
        std::vector<Rec> v = CrossCut(comb, first);
        ASSERT_EQ(v.size(), 6u);
        SortCrossings(v);
        for (size_t i = 1; i < v.size(); i++)
            EXPECT_LT(v[i - 1].segparam, v[i].segparam) << first << " " << i;
        for (const Rec& r : v) {
            // The edge and the parameter along it still belong to the position.
            const Vec3<double>& a = comb[r.edg];
            const Vec3<double>& b = comb[(r.edg + 1) % comb.size()];
            EXPECT_NEAR(a.x + r.param * (b.x - a.x), r.pos.x, 1e-12);
            EXPECT_NEAR(-1 + 4 * r.segparam, r.pos.x, 1e-12);
        }
        if (first == 0) {
            for (const Rec& r : v)
                xs.push_back(r.pos.x);
        } else {
            for (size_t i = 0; i < v.size(); i++)
                EXPECT_EQ(v[i].pos.x, xs[i]) << first << " " << i;
        }
    }
}

// Crossings with a cutting plane all carry the key -1: neither sort moves
// them, so the list keeps the order in which it was made.
TEST(CrossingSort, EqualKeysKeepTheListedOrderInBothSorts)
{
    for (int n : {2, 3, 15, 16, 40}) {
        std::vector<Rec> v;
        for (int i = 0; i < n; i++)
            v.push_back({i, n - i, Vec3<double>(i, -i, 2 * i), i % 4, 0.25 * i, -1});
        SortCrossings(v);
        for (int i = 0; i < n; i++) {
            EXPECT_EQ(v[i].pnt, i) << n;
            EXPECT_EQ(v[i].polpnt, n - i) << n;
            EXPECT_EQ(v[i].pos.z, 2.0 * i) << n;
        }
    }
}

// The network orders crossings by their keys and a slot each, then moves
// every record once: each list must end as exchanging whole records leaves
// it, ties (many crossings of one plane at -1) included.
TEST(CrossingSort, NetworkEndsAsIfItExchangedWholeRecords)
{
    const double keys[] = {-1, -1, 0, 0.5, 0.5, 1};
    std::mt19937 rng(11);
    for (int n = 2; n <= 15; n++) {
        for (int trial = 0; trial < 200; trial++) {
            std::vector<Rec> v(n);
            for (int i = 0; i < n; i++)
                v[i] = Rec{i, 100 + i, Vec3<double>(i, 2 * i, 3 * i), i % 3, 0.125 * i, keys[rng() % 6]};
            std::vector<Rec> whole = v;
            SortNetwork<Rec>(v.data(), 0, n - 1);
            ASSERT_TRUE((SortKernel<Rec, SortOrder<Rec> >::Network(whole.data(), n - 1)));
            for (int i = 0; i < n; i++) {
                const Rec& a = v[i];
                const Rec& b = whole[i];
                ASSERT_TRUE(a.pnt == b.pnt && a.polpnt == b.polpnt && a.pos == b.pos && a.edg == b.edg &&
                            a.param == b.param && a.segparam == b.segparam)
                    << n << " " << trial << " " << i;
            }
        }
    }
}

TEST(CrossingSort, FifteenByTheNetworkSixteenByTheSmoothsortAndNoMoreToTheNetwork)
{
    for (int n : {15, 16}) {
        std::vector<Rec> v;
        for (int i = 0; i < n; i++)
            v.push_back({i, -1, Vec3<double>(), -1, -1, double((i * 11) % n)});
        SortCrossings(v);
        for (int i = 0; i < n; i++) {
            EXPECT_EQ(v[i].segparam, double(i)) << n;
            EXPECT_EQ((v[i].pnt * 11) % n, i) << n;
        }
    }
    std::vector<Rec> v(16, Rec{-1, -1, Vec3<double>(), -1, -1, 0});
    EXPECT_ASRT(SortNetwork<Rec>(v.data(), 0, 15), "SortNetwork", "(right-left) < 1");
}

} // namespace

}  // namespace PNTEDGPARAMPARAM_test
