// The roof CGAL's interior straight skeleton makes over an outline.
#pragma once

#include <cstddef>
#include <vector>

namespace orbak_cgal {

// The volume under the skeleton's faces, each vertex lifted by its time x
// rise.
template <class Skeleton>
double LiftedSkeletonVolume(const Skeleton& skel, double rise)
{
    struct Lifted {
        double x, y, z;
    };
    double vol = 0;
    std::vector<Lifted> ring;
    for (auto f = skel.faces_begin(); f != skel.faces_end(); ++f) {
        ring.clear();
        auto h = f->halfedge();
        do {
            ring.push_back({h->vertex()->point().x(), h->vertex()->point().y(), h->vertex()->time() * rise});
            h = h->next();
        } while (h != f->halfedge());
        for (std::size_t i = 1; i + 1 < ring.size(); i++) {
            const Lifted& a = ring[0];
            const Lifted& b = ring[i];
            const Lifted& c = ring[i + 1];
            const double area = ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
            vol += area * (a.z + b.z + c.z) / 3;
        }
    }
    return vol;
}

} // namespace orbak_cgal
