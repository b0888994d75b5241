// BBtreeChildIndex: boxes over the bubbles of one tree node's children, for
// the segment query. A node keeps the polygons that straddle its middle as
// leaves of its own, and on a wall of many openings such a band holds a fair
// share of all polygons: a query testing each of them grew with the mesh.
//
// Invariants: every child's box is its bubble's centre plus and minus its
// radius; each box of the hierarchy holds the boxes of the children under
// it; leaves hold at most kBucket children. A query answers every child whose
// bubble may come within the pad of the segment (with the others of a leaf
// box that the segment meets), in ascending child order, so a caller that tests each as before meets the
// same children in the same order as a scan of them all.
#pragma once

#include <vector>

#include "_KTL_/Geometry/Vec.h"

class BBtreeChildIndex {
public:
    // Fewer children are scanned: the boxes would cost more than they pass over.
    static constexpr int kMinChildren = 8;
    static constexpr int kBucket = 4;

    // Over the bubbles (centres and radii, one per child in child order);
    // fewer than kMinChildren leave the index empty.
    void Build(const std::vector<Vec3<double>>& centres, const std::vector<double>& radii);
    bool IsBuilt() const { return !m_nodes.empty(); }

    // The positions of the children whose box comes within pad of the
    // segment a-b, ascending, into out (emptied first). False, and nothing
    // answered, where a or b or pad is not finite: the caller scans.
    bool Near(const Vec3<double>& a, const Vec3<double>& b, double pad, std::vector<int>& out) const;

private:
    struct Node {
        Vec3<double> lo, hi;
        int begin = 0, end = 0;  // children m_order[begin .. end)
        int right = -1;          // second half's node, -1 for a leaf; the first half follows
    };
    int BuildRange(const std::vector<Vec3<double>>& centres, const std::vector<double>& radii, int begin, int end);

    std::vector<int> m_order;
    std::vector<Node> m_nodes;
    double m_scale = 0;  // the largest coordinate of any box, for the rounding slack
};
