#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/st_CURPNT.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace st_CURPNT_test {

namespace {

using CurEnd = Pair<double, st_CURPNT>;

// Records keyed by angle, payload (k, k % 2); the curve group's dispatch; answers
// the curve indices in slot order after checking each payload kept its key.
std::vector<int> Around(const std::vector<double>& angles)
{
    std::vector<CurEnd> v;
    for (size_t k = 0; k < angles.size(); ++k)
        v.push_back({angles[k], {static_cast<int32_t>(k), static_cast<int32_t>(k % 2)}});
    const int n = static_cast<int>(v.size());
    if (n > 15)
        SmoothSort<CurEnd>(v.data(), 0, n - 1);
    else if (n >= 2)
        SortNetwork<CurEnd>(v.data(), 0, n - 1);
    std::vector<int> out;
    for (const CurEnd& r : v) {
        EXPECT_EQ(r.m_second.m_curI % 2, r.m_second.m_end);
        const double own = angles.at(r.m_second.m_curI);
        EXPECT_TRUE(own == r.m_first || (own != own && r.m_first != r.m_first));
        out.push_back(r.m_second.m_curI);
    }
    return out;
}

TEST(CurEndSort, OrdersByAngleAloneWithTheEndItselfAtZero)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ((std::vector<int>{1, 2, 0, 3}), Around({1.0, 0.0, 0.0, 1.0}));
    // A direction of zero length gives key -1 to every entry: all before the end's own 0.
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Around({-1.0, -1.0, 0.0}));
    EXPECT_EQ((std::vector<int>{15, 0, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}),
              Around({nan, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST(CurEndSort, FifteenAndSixteenEndsComeOutAscending)
{
    for (int n : {15, 16}) {
        std::vector<double> angles;
        for (int k = 0; k < n; ++k)
            angles.push_back(6.283185307179586 * ((k * 7 + 3) % n) / n);
        std::vector<int> order = Around(angles);
        for (int k = 1; k < n; ++k)
            EXPECT_LT(angles[order[k - 1]], angles[order[k]]) << "n=" << n;
    }
}

// The group's own test of every two sorted angles, pair by pair.
bool EveryPairApart(const std::vector<CurEnd>& v, double tol)
{
    const double two_pi = 2.0 * std::numbers::pi;
    for (size_t i = 0; i < v.size(); ++i) {
        for (size_t k = i + 1; k < v.size(); ++k) {
            const double f = v[i].m_first;
            const double g = v[k].m_first;
            if (std::fabs(f - g) <= tol || std::fabs(f + two_pi - g) <= tol || std::fabs(g + two_pi - f) <= tol)
                return false;
        }
    }
    return true;
}

TEST(CurEndSort, EveryAngleApartEqualsThePairTest)
{
    const double two_pi = 2.0 * std::numbers::pi;
    const double deg = 0.017453292519943295;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::vector<double>> cases = {
        {},
        {0.0},
        {0.0, 1.5707963267948966, 3.141592653589793, 4.71238898038469},
        {0.0, deg},
        {0.0, std::nextafter(deg, 1.0)},
        {0.0, 1.0, 1.0 + deg},
        {0.0, 1.0, std::nextafter(1.0 + deg, 2.0)},
        // Across the turn: near 2pi and near 0 (the end's own 0, or -1).
        {0.0, 2.0, two_pi - 0.5 * deg},
        {0.0, 2.0, two_pi - deg},
        {0.0, 2.0, std::nextafter(two_pi - deg, 0.0)},
        {0.0, 3.0, two_pi},
        {0.3 * deg, 3.0, two_pi - 0.8 * deg},
        {-1.0, 0.0, 3.0, two_pi - 1.0 - 0.5 * deg},
        {-1.0, 0.0, 3.0, two_pi - 1.0 + 0.5 * deg},
        {-1.0, -1.0, 0.0},
        {0.0, 0.0},
        {0.0, 2.0, nan},
        {nan, 0.0, 2.0},
    };
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> angle(0.0, two_pi);
    std::uniform_real_distribution<double> near(-2.0 * deg, 2.0 * deg);
    for (int run = 0; run < 400; ++run) {
        std::vector<double> a = {0.0};
        const int n = 1 + int(rng() % 6);
        for (int k = 0; k < n; ++k)
            a.push_back(rng() % 3 == 0 ? std::fmod(a.back() + near(rng) + two_pi, two_pi) : angle(rng));
        if (rng() % 4 == 0)
            a.push_back(-1.0);
        cases.push_back(a);
    }
    for (const std::vector<double>& angles : cases) {
        std::vector<CurEnd> v;
        for (size_t k = 0; k < angles.size(); ++k)
            v.push_back({angles[k], {static_cast<int32_t>(k), 0}});
        if (v.size() >= 2)
            SortNetwork<CurEnd>(v.data(), 0, static_cast<int>(v.size()) - 1);
        const bool fast = IsEveryAngleApart(v.data(), static_cast<int>(v.size()), deg);
        // Apart only where the pair test finds no near pair; with every
        // angle in [0, 2pi] exactly there. A -1 across the turn from an angle
        // near 2pi, or a NaN, may leave the pairs to the pair test.
        bool in_turn = true;
        for (double x : angles)
            in_turn = in_turn && x >= 0.0 && x <= two_pi;
        if (fast || in_turn) {
            EXPECT_EQ(fast, EveryPairApart(v, deg)) << angles.size() << " " << (angles.empty() ? 0.0 : angles.back());
        }
    }
}

} // namespace

}  // namespace st_CURPNT_test
