// BBtree: a node of a box tree over the polygons of a mesh. A leaf names its
// polygon slot; an inner node has slot -1 and owns its children. A new node
// has slot -1, an inactive box, an unset bubble and no children.
//
// The tree splits at the middle of the longest axis of a node's box; a
// polygon whose box reaches into the tenth of the extent on either side of
// the middle is never split but stays a leaf of that node, so every polygon
// is one leaf. Groups of fewer than 3 polygons become leaves directly.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/BBubble.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/BBtreeChildIndex.h"

template <class P>
class BBtree {
public:
    BBtree() = default;
    BBtree(const BBtree&) = delete;
    BBtree& operator=(const BBtree&) = delete;
    virtual ~BBtree() = default;

    // Fills an empty node with every polygon of pols (each with an active
    // box); an inner node that has children, or no polygons, changes nothing.
    void AddPols(const Container<P>& pols);
    // This node over the listed polygons, within box (active); list is
    // released.
    void Alloc(const Container<P>& pols, const BBox<double>& box, DynamicArray<int>& list);

    bool IsLeaf() const { return m_polI != -1; }

    // The members, in this order.

    int m_polI = -1;
    BBox<double> m_box;
    BBubble<double> m_bubble;
    // Grown 4 at a time.
    Container<BBtree> m_children;
    // Over the children's bubbles, once Alloc has added them: a segment
    // query tests only the children near it.
    BBtreeChildIndex m_near;

private:
    void AddLeaf(const P& pol, int polI);
};

// Appends the polygon of every leaf under node whose box meets box grown by
// tol.
template <class P>
void BBtreeCollectOverlaps(const BBtree<P>& node, DynamicArray<int>& out, const BBox<double>& box, double tol)
{
    if (!node.m_box.IsActive() || !node.m_box.IsBoxOverlap(box, tol))
        return;
    if (node.IsLeaf()) {
        out.AddItemToArray(node.m_polI, 16);
        return;
    }
    for (int k = 0; k < node.m_children.Count(); k++)
        BBtreeCollectOverlaps(node.m_children.Get(k), out, box, tol);
}

class Pol;
extern template class BBtree<Pol>;
