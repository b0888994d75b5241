#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/st_CURPNT.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <utility>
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

// The links of one end as the group sorts them: keyed by key(own, link),
// the end itself (index -1) at 0; whether every two lie apart, and the
// order of the link indices.
template <class Key>
std::pair<bool, std::vector<int>> SortedTurns(const st_CGDIR& own, const std::vector<st_CGDIR>& links, Key key,
                                              double period)
{
    std::vector<CurEnd> v;
    for (size_t k = 0; k < links.size(); ++k)
        v.push_back({key(own, links[k]), {static_cast<int32_t>(k), 0}});
    v.push_back({0.0, {-1, 0}});
    const int n = static_cast<int>(v.size());
    if (n > 15)
        SmoothSort<CurEnd>(v.data(), 0, n - 1);
    else
        SortNetwork<CurEnd>(v.data(), 0, n - 1);
    std::vector<int> order;
    for (const CurEnd& r : v)
        order.push_back(r.m_second.m_curI);
    return {IsEveryAngleApart(v.data(), n, 0.017453292519943295, period), order};
}

st_CGDIR Dir(double angle) { return {std::cos(angle), std::sin(angle)}; }

TEST(CurEndSort, TurnKeysApartOrderTheLinksAsTheAnglesDo)
{
    const double deg = 0.017453292519943295;
    const double quarter = 0.5 * std::numbers::pi;
    auto angle = [](const st_CGDIR& m, const st_CGDIR& v) {
        return AcwAngle(m, std::sqrt(m.u * m.u + m.v * m.v), v, std::sqrt(v.u * v.u + v.v * v.v));
    };
    // Fans as angles from the end's own direction at the first angle.
    std::vector<std::vector<double>> fans = {
        {0.0, quarter, 2 * quarter, 3 * quarter},
        {0.3, 0.3 + quarter, 0.3 + 2 * quarter},
        {1.0, 1.0 + 3 * quarter},
        // Neighbours a degree apart and a little more, across the axes, where
        // a key grows as fast as its angle, and across the turn.
        {0.0, deg, 2.0},
        {0.0, 1.0000001 * deg, 2.0},
        {0.0, 1.01 * deg, 2.0},
        {0.0, 1.02 * deg, 2.0},
        {quarter - 0.5 * deg, 0.0, quarter + 0.51 * deg},
        {quarter - 0.5 * deg, 0.0, quarter + 0.6 * deg},
        {0.0, -1.01 * deg, 2.0},
        {0.0, -1.02 * deg, 2.0},
        {0.0, -0.99 * deg, 2.0},
        {0.0, 0.0, 2.0},
    };
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> any(0.0, 2.0 * std::numbers::pi);
    std::uniform_real_distribution<double> near(0.9 * deg, 1.1 * deg);
    for (int run = 0; run < 2000; ++run) {
        std::vector<double> fan = {any(rng)};
        const int n = 1 + int(rng() % 17);
        for (int k = 0; k < n; ++k)
            fan.push_back(rng() % 3 == 0 ? fan[rng() % fan.size()] + (rng() % 2 == 0 ? 1 : -1) * near(rng) : any(rng));
        fans.push_back(fan);
    }
    int apart = 0;
    for (const std::vector<double>& fan : fans) {
        const st_CGDIR own = Dir(fan[0]);
        std::vector<st_CGDIR> links;
        for (size_t k = 1; k < fan.size(); ++k)
            links.push_back(Dir(fan[k]));
        const auto [keys_apart, by_key] = SortedTurns(own, links, TurnKey, 4.0);
        const auto [angles_apart, by_angle] = SortedTurns(own, links, angle, 2.0 * std::numbers::pi);
        if (!keys_apart)
            continue;
        apart++;
        EXPECT_TRUE(angles_apart) << fan.size() << " " << fan[0];
        EXPECT_EQ(by_angle, by_key) << fan.size() << " " << fan[0];
    }
    // The table's first fans and many random ones take the keys.
    EXPECT_GT(apart, 250);
    const auto grid = SortedTurns(Dir(0.0), {Dir(quarter), Dir(2 * quarter), Dir(3 * quarter)}, TurnKey, 4.0);
    EXPECT_TRUE(grid.first);
    EXPECT_EQ((std::vector<int>{-1, 0, 1, 2}), grid.second);
}

} // namespace

}  // namespace st_CURPNT_test
