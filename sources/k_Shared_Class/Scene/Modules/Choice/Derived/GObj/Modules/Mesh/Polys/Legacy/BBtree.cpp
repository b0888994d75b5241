#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/BBtree.h"

#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"

template <class P>
void BBtree<P>::AddPols(const Container<P>& pols)
{
    if ((m_polI == -1 && m_children.Count() > 0) || pols.Count() == 0)
        return;
    m_box.SetEmpty();
    for (int i = 0; i < pols.Count(); i++)
        m_box.AddBox(pols.Get(i).m_box);
    m_bubble.SetBoxPersp(m_box);
    DynamicArray<int> list;
    for (int i = 0; i < pols.Count(); i++)
        list.AddItemToArray(i, pols.Count());
    Alloc(pols, m_box, list);
}

template <class P>
void BBtree<P>::AddLeaf(const P& pol, int polI)
{
    ASRT(pol.m_box.IsActive());
    BBtree& leaf = m_children.AddNew(4);
    leaf.m_polI = polI;
    leaf.m_box = pol.m_box;
    leaf.m_bubble.SetBoxPersp(pol.m_box);
}

template <class P>
void BBtree<P>::Alloc(const Container<P>& pols, const BBox<double>& box, DynamicArray<int>& list)
{
    // The root comes with its own box.
    if (&box != &m_box)
        m_box = box;
    m_bubble.SetBoxPersp(m_box);
    const int axis = m_box.FindMaxAxis();
    const double mid = (m_box.m_min[axis] + m_box.m_max[axis]) * 0.5;
    const double dead = 0.2 * (mid - m_box.m_min[axis]);
    DynamicArray<int> lower;
    DynamicArray<int> upper;
    DynamicArray<int> straddle;
    BBox<double> lowbox;
    BBox<double> upbox;
    lowbox.SetEmpty();
    upbox.SetEmpty();
    for (int k = 0; k < list.Count(); k++) {
        const int polI = list.Get(k);
        const BBox<double>& pb = pols.Get(polI).m_box;
        if (pb.m_max[axis] < mid - dead) {
            lower.AddItemToArray(polI, list.Count());
            lowbox.AddBox(pb);
        } else if (pb.m_min[axis] > mid + dead) {
            upper.AddItemToArray(polI, list.Count());
            upbox.AddBox(pb);
        } else {
            straddle.AddItemToArray(polI, list.Count());
        }
    }
    list.ResetMemArray();
    auto side = [&](DynamicArray<int>& part, const BBox<double>& partbox) {
        if (part.Count() == 0)
            return;
        if (part.Count() < 3) {
            for (int k = 0; k < part.Count(); k++)
                AddLeaf(pols.Get(part.Get(k)), part.Get(k));
            return;
        }
        m_children.AddNew(4).Alloc(pols, partbox, part);
    };
    // Room for every child at once: a wide band of straddling polygons
    // would otherwise regrow the list every few leaves.
    m_children.Reserve(m_children.Count() + (lower.Count() < 3 ? lower.Count() : 1) +
                       (upper.Count() < 3 ? upper.Count() : 1) + straddle.Count());
    side(lower, lowbox);
    side(upper, upbox);
    for (int k = 0; k < straddle.Count(); k++)
        AddLeaf(pols.Get(straddle.Get(k)), straddle.Get(k));
    if (m_children.Count() >= BBtreeChildIndex::kMinChildren) {
        std::vector<Vec3<double>> centres;
        std::vector<double> radii;
        for (int k = 0; k < m_children.Count(); k++) {
            centres.push_back(m_children.Get(k).m_bubble.Center());
            radii.push_back(m_children.Get(k).m_bubble.Radius());
        }
        m_near.Build(centres, radii);
    }
}

template class BBtree<Pol>;
