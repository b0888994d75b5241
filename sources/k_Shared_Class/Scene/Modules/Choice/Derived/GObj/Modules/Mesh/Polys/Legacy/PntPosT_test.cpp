#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/PntPosT.h"

#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace PntPosT_test {

namespace {

using Rec = PntPosT<double>;

void SortMet(std::vector<Rec>& v)
{
    const int n = static_cast<int>(v.size());
    if (n > 15)
        SmoothSort<Rec>(v.data(), 0, n - 1);
    else if (n >= 2)
        SortNetwork<Rec>(v.data(), 0, n - 1);
}

// The points met by a cut order by their distance alone: a negated list of
// directions sorts as before, each direction staying with its point.
TEST(MetPointSort, PointsOrderByDistanceAndCarryTheirDirection)
{
    for (int n : {2, 7, 15, 16, 33}) {
        for (double sign : {1.0, -1.0}) {
            std::vector<Rec> v;
            for (int i = 0; i < n; i++) {
                const double d = (i * 13) % n;
                v.push_back({i, Vec3<double>(sign * d, sign, 0), d});
            }
            SortMet(v);
            for (int i = 0; i < n; i++) {
                EXPECT_EQ(v[i].dist, double(i)) << n;
                EXPECT_EQ(v[i].pos.x, sign * i) << n;
                EXPECT_EQ((v[i].pnt * 13) % n, i) << n;
            }
        }
    }
}

TEST(MetPointSort, EqualDistancesKeepTheirOrderAndSixteenStopTheNetwork)
{
    for (int n : {2, 15, 16}) {
        std::vector<Rec> v;
        for (int i = 0; i < n; i++)
            v.push_back({i, Vec3<double>(), -1});
        SortMet(v);
        for (int i = 0; i < n; i++)
            EXPECT_EQ(v[i].pnt, i) << n;
    }
    std::vector<Rec> v(16, Rec{0, Vec3<double>(), 0});
    EXPECT_ASRT(SortNetwork<Rec>(v.data(), 0, 15), "SortNetwork", "(right-left) < 1");
}

} // namespace

}  // namespace PntPosT_test
