// CGAL's interior straight skeleton of an outline as a roof's oracle: its
// volume lifted at a rise, and how far a roof that merges events within its
// tolerance may move from it. Each merged point moves by up to the
// tolerance in plan, so a roof point over a skeleton face that holds a
// vertex with another within ten tolerances (outline corners included) may
// rise or fall by up to twice the tolerance times the rise.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_2.h>
#include <CGAL/create_straight_skeleton_2.h>

#include "SkeletonCgal.h"
#include "_KTL_/Geometry/Vec.h"

namespace orbak_cgal {

// The plan area of the skeleton's faces that hold a vertex with another
// nearer than near.

template <class Skeleton>
double TiedSkeletonArea(const Skeleton& skel, double near)
{
    // The vertices sorted along x: only those within near of each other
    // along x are compared.
    std::vector<std::pair<std::pair<double, double>, int>> vertices;
    int maxId = 0;
    for (auto v = skel.vertices_begin(); v != skel.vertices_end(); ++v) {
        vertices.push_back({{v->point().x(), v->point().y()}, v->id()});
        maxId = std::max(maxId, v->id());
    }
    std::sort(vertices.begin(), vertices.end());
    std::vector<bool> tied(static_cast<std::size_t>(maxId) + 1, false);
    for (std::size_t i = 0; i < vertices.size(); i++) {
        const auto [x, y] = vertices[i].first;
        for (std::size_t k = i + 1; k < vertices.size() && vertices[k].first.first - x < near; k++)
            if (std::hypot(vertices[k].first.first - x, vertices[k].first.second - y) < near) {
                tied[static_cast<std::size_t>(vertices[i].second)] = true;
                tied[static_cast<std::size_t>(vertices[k].second)] = true;
            }
    }
    double area = 0;
    for (auto f = skel.faces_begin(); f != skel.faces_end(); ++f) {
        bool has = false;
        double twice = 0;
        auto h = f->halfedge();
        do {
            const auto& p = h->opposite()->vertex()->point();
            const auto& q = h->vertex()->point();
            twice += p.x() * q.y() - q.x() * p.y();
            has = has || tied[static_cast<std::size_t>(h->vertex()->id())];
            h = h->next();
        } while (h != f->halfedge());
        if (has)
            area += std::fabs(twice) / 2;
    }
    return area;
}

struct SkeletonOracle {
    double volume = 0;
    // What merging may move of the volume.
    double merged = 0;
};

// The oracle of the anticlockwise outline; a volume that is not a number
// when CGAL makes no skeleton of it.
inline SkeletonOracle LiftedSkeletonOracle(const std::vector<Vec2<double>>& outline, double rise, double tol)
{
    using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
    CGAL::Polygon_2<Kernel> poly;
    for (const Vec2<double>& p : outline)
        poly.push_back(Kernel::Point_2(p.x, p.y));
    const auto skel = CGAL::create_interior_straight_skeleton_2(poly.vertices_begin(), poly.vertices_end(), Kernel());
    if (skel == nullptr)
        return {std::numeric_limits<double>::quiet_NaN(), 0};
    return {LiftedSkeletonVolume(*skel, rise), 2 * tol * rise * TiedSkeletonArea(*skel, 10 * tol)};
}

} // namespace orbak_cgal
