// BBtree: a node of a box tree over the polygons of a mesh. A leaf names its
// polygon slot; an inner node has slot -1 and owns its children. A new node
// has slot -1, an inactive box, an unset bubble and no children.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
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
    Container<BBtree<P>> m_child;
};
