// Near pairs of points: every two points of a list whose coordinates all
// differ by at most a tolerance, found by sorting rather than by testing
// every pair.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "_KTL_/Geometry/Vec.h"

// The indices in order sorted ascending along one coordinate: a radix sort
// on the bit patterns of the finite coordinates, a byte a pass, passing
// over the digits all of them share. Thousands of points take fewer steps
// than a comparison sort; equal coordinates keep their order.
void SortAlong(const std::vector<Vec3<double>>& pnts, double Vec3<double>::*axis, std::vector<int>& order);

// Calls near(i, k) once for every pair of points whose coordinates all
// differ by at most tol (by less than tol when strict). Sorted along x, the
// points fall into runs whose neighbours lie within tol in x; the two points
// of a pair lie in one run, which is swept along y. A grid's columns are
// long runs in x but short ones in y. A point with a coordinate that is not
// finite is near nothing.
template <class Near>
void ForEachNearPair(const std::vector<Vec3<double>>& pnts, double tol, bool strict, Near near)
{
    auto within = [tol, strict](double d) { return strict ? d < tol : d <= tol; };
    std::vector<int> order;
    order.reserve(pnts.size());
    for (std::size_t i = 0; i < pnts.size(); i++) {
        const Vec3<double>& p = pnts[i];
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
            order.push_back(int(i));
    }
    auto at = [&pnts](int i) -> const Vec3<double>& { return pnts[std::size_t(i)]; };
    SortAlong(pnts, &Vec3<double>::x, order);
    // The runs of the x order; then every point, in y order, goes to its
    // run's place, so that each run lies sorted along y.
    std::vector<int> run_of(pnts.size(), -1);
    std::vector<int> run_at;
    for (std::size_t i = 0; i < order.size(); i++) {
        if (i == 0 || !within(at(order[i]).x - at(order[i - 1]).x))
            run_at.push_back(int(i));
        run_of[std::size_t(order[i])] = int(run_at.size()) - 1;
    }
    run_at.push_back(int(order.size()));
    std::vector<int> by_y = order;
    SortAlong(pnts, &Vec3<double>::y, by_y);
    std::vector<int> fill(run_at.begin(), run_at.end() - 1);
    for (const int i : by_y)
        order[std::size_t(fill[std::size_t(run_of[std::size_t(i)])]++)] = i;
    for (std::size_t r = 0; r + 1 < run_at.size(); r++) {
        const auto run = order.begin() + run_at[r];
        const auto end = order.begin() + run_at[r + 1];
        if (end - run < 2)
            continue;
        for (auto i = run; i != end; ++i) {
            const Vec3<double>& p = at(*i);
            for (auto k = i + 1; k != end && within(at(*k).y - p.y); ++k) {
                const Vec3<double>& q = at(*k);
                if (within(std::fabs(q.x - p.x)) && within(std::fabs(q.z - p.z)))
                    near(*i, *k);
            }
        }
    }
}
