// nanoflann's k-d tree over a vector of points, the reference of the point
// merge benchmarks; the tree computes no box of its own.
#pragma once

#include <cstddef>
#include <vector>

#include <nanoflann.hpp>

#include "_KTL_/Geometry/Vec.h"

namespace orbak_bench {

struct PointCloud {
    const std::vector<Vec3<double>>& pts;
    std::size_t kdtree_get_point_count() const { return pts.size(); }
    double kdtree_get_pt(std::size_t i, std::size_t d) const { return pts[i][int(d)]; }
    template <class B>
    bool kdtree_get_bbox(B&) const
    {
        return false;
    }
};

using PointCloudTree =
    nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<double, PointCloud>, PointCloud, 3, int>;

} // namespace orbak_bench
