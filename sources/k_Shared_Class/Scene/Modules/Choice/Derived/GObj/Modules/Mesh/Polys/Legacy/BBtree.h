// BBtree: a node of a box tree over the polygons of a mesh. A leaf names its
// polygon slot; an inner node has slot -1. A new node has slot -1, an
// inactive box and an unset bubble.
//
// So far nodes are held and freed; the children of inner nodes come with
// the building of the trees.
#pragma once

#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/BBubble.h"

template <class P>
class BBtree {
public:
    BBtree() = default;
    BBtree(const BBtree&) = delete;
    BBtree& operator=(const BBtree&) = delete;
    virtual ~BBtree() = default;

    // The members, in this order.

    int m_polI = -1;
    BBox<double> m_box;
    BBubble<double> m_bubble;
};
