#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/NearPairs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace NearPairs_test {

// Ascending by value, -0 before +0, equal values in their given order.
std::vector<int> StableOrder(const std::vector<Vec3<double>>& pnts, const std::vector<int>& order)
{
    std::vector<int> out = order;
    std::stable_sort(out.begin(), out.end(), [&pnts](int a, int b) {
        const double u = pnts[std::size_t(a)].x;
        const double v = pnts[std::size_t(b)].x;
        return u < v || (u == v && std::signbit(u) && !std::signbit(v));
    });
    return out;
}

struct SortCase {
    std::string name;
    std::vector<Vec3<double>> pnts;
};

std::vector<SortCase> SortCases()
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> wide(-1e6, 1e6);
    std::uniform_int_distribution<int> few(-3, 3);
    std::vector<SortCase> cases;
    auto add = [&cases](std::string name, int n, auto x_of) {
        SortCase c{std::move(name), {}};
        for (int i = 0; i < n; i++)
            c.pnts.push_back(Vec3<double>(x_of(i), double(i), 0.0));
        cases.push_back(std::move(c));
    };
    // Both sides of the insertion sort's limit, and long lists.
    for (const int n : {2, 48, 49, 2000}) {
        add("random " + std::to_string(n), n, [&](int) { return wide(rng); });
        add("repeats " + std::to_string(n), n, [&](int) { return double(few(rng)) * 0.5; });
        add("signed zeros " + std::to_string(n), n, [&](int i) { return i % 3 == 0 ? -0.0 : i % 3 == 1 ? 0.0 : -1e-300; });
    }
    // A grid's coordinates share their low bytes: only the top digits differ.
    add("grid", 2024, [](int i) { return double((i * 37) % 23); });
    add("all equal", 500, [](int) { return 4.25; });
    add("subnormal and huge", 300, [&](int i) {
        return i % 2 == 0 ? std::numeric_limits<double>::denorm_min() * (i % 7) : -1e300 * (i % 5);
    });
    return cases;
}

TEST(NearPairs, SortAlongEqualsStableSortOnTableOfCases)
{
    for (const SortCase& c : SortCases()) {
        std::vector<int> order(c.pnts.size());
        std::iota(order.begin(), order.end(), 0);
        // A shuffled subset, so that the order given is not the points' own.
        std::mt19937 rng(11);
        std::shuffle(order.begin(), order.end(), rng);
        order.resize(order.size() - order.size() / 5);
        const std::vector<int> want = StableOrder(c.pnts, order);
        SortAlong(c.pnts, &Vec3<double>::x, order);
        EXPECT_EQ(order, want) << c.name;
    }
}

std::set<std::pair<int, int>> BrutePairs(const std::vector<Vec3<double>>& pnts, double tol, bool strict)
{
    auto within = [tol, strict](double d) { return strict ? d < tol : d <= tol; };
    auto finite = [](const Vec3<double>& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); };
    std::set<std::pair<int, int>> out;
    for (int i = 0; i < int(pnts.size()); i++)
        for (int k = i + 1; k < int(pnts.size()); k++) {
            const Vec3<double>& p = pnts[std::size_t(i)];
            const Vec3<double>& q = pnts[std::size_t(k)];
            if (finite(p) && finite(q) && within(std::fabs(p.x - q.x)) && within(std::fabs(p.y - q.y)) &&
                within(std::fabs(p.z - q.z)))
                out.insert({i, k});
        }
    return out;
}

TEST(NearPairs, ForEachNearPairFindsEveryPairOnceAsTestingAllPairs)
{
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> cell(0, 9);
    std::uniform_real_distribution<double> jitter(-0.1, 0.1);
    std::vector<Vec3<double>> pnts;
    // Points on a coarse lattice, jittered, so that many lie near another;
    // some exactly a tolerance apart and some not finite.
    for (int i = 0; i < 400; i++)
        pnts.push_back(Vec3<double>(cell(rng) + jitter(rng), cell(rng) + jitter(rng), i % 4 == 0 ? 0.25 : 0.0));
    pnts.push_back(Vec3<double>(20.0, 20.0, 0.0));
    pnts.push_back(Vec3<double>(20.25, 20.0, 0.0));
    pnts.push_back(Vec3<double>(std::numeric_limits<double>::quiet_NaN(), 20.0, 0.0));
    pnts.push_back(Vec3<double>(20.0, std::numeric_limits<double>::infinity(), 0.0));
    for (const bool strict : {true, false}) {
        std::set<std::pair<int, int>> got;
        int calls = 0;
        ForEachNearPair(pnts, 0.25, strict, [&](int i, int k) {
            calls++;
            got.insert({std::min(i, k), std::max(i, k)});
        });
        EXPECT_EQ(calls, int(got.size())) << strict;
        EXPECT_EQ(got, BrutePairs(pnts, 0.25, strict)) << strict;
    }
}

} // namespace NearPairs_test
