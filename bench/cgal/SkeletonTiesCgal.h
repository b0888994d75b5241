// Where CGAL's straight skeleton ties: the plan area of its faces that hold
// a vertex with another vertex (outline corners included) nearer than near.
// A roof that merges events within its tolerance may move over those faces
// only.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace orbak_cgal {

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

} // namespace orbak_cgal
