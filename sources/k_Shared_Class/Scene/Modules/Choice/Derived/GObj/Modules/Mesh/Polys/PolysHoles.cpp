// Holes punched into mesh polygons from rings of point indices.
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"

#include <utility>

#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

namespace {

using Pol2D = Pol::Pol2D;

bool IsNear(const BBox2D<double>& a, const BBox2D<double>& b, double tol)
{
    return a.min.x - tol <= b.max.x && b.min.x - tol <= a.max.x && a.min.y - tol <= b.max.y &&
           b.min.y - tol <= a.max.y;
}

bool IsSame(const BBox2D<double>& a, const BBox2D<double>& b)
{
    return a.min == b.min && a.max == b.max;
}

// Odd crossings of the segment from p to a point beyond the ring's box, p
// not exactly one of the ring's corners. A point off the box is outside
// whatever the crossings: in rows of holes the segment from a neighbour's
// corner runs along the ring's edges, where the count is no answer.
bool IsInside(const Pol2D& ring, const Vec2<double>& p, double tol)
{
    if (p.x < ring.m_box.min.x - tol || p.x > ring.m_box.max.x + tol || p.y < ring.m_box.min.y - tol ||
        p.y > ring.m_box.max.y + tol)
        return false;
    for (int k = 0; k < ring.polpntpos2D.Count(); k++)
        if (ring.polpntpos2D.Get(k) == p)
            return false;
    const Vec2<double> far(ring.m_box.max.x + 1000 * tol, ring.m_box.max.y + 1234 * tol);
    return Pol2D::CrossCount(ring, p, far, tol) % 2 == 1;
}

bool IsRingInside(const Pol2D& a, const Pol2D& b, double tol)
{
    return a.polpntpos2D.Count() > 0 && IsInside(b, a.polpntpos2D.Get(0), tol);
}

}  // namespace

bool Polys::AddPolygon2D(const DynamicArray<int>& polIs, const Container<DynamicArray<int>>& rings, bool remove,
                         const CSys<double>& cs, double tol)
{
    bool joined = true;
    for (int k = 0; k < polIs.Count(); k++)
        m_pols.GetM(polIs.Get(k)).Alloc2d(cs);
    // Each ring's own copy of its indices, which its projection refers to.
    Container<DynamicArray<int>> lists(rings);
    Container<Pol2D> ring2D;
    ring2D.Reserve(rings.Count());
    for (int r = 0; r < lists.Count(); r++)
        ring2D.m_array[ring2D.m_count++] = new Pol2D(m_pnts, lists.GetM(r), false, false, false, &cs);
    const int n = ring2D.Count();
    for (int a = 0; a < n; a++)
        for (int b = a + 1; b < n; b++)
            if (IsNear(ring2D.Get(a).m_box, ring2D.Get(b).m_box, tol) &&
                IsRingInside(ring2D.Get(a), ring2D.Get(b), tol)) {
                std::swap(ring2D.m_array[a], ring2D.m_array[b]);
                std::swap(lists.m_array[a], lists.m_array[b]);
            }
    DynamicArray<int> inside;
    if (remove) {
        for (int k = 0; k < polIs.Count(); k++) {
            const Pol2D& pol2D = *m_pols.Get(polIs.Get(k)).m_pol2D;
            int count = 0;
            for (int r = 0; r < n; r++)
                if (IsNear(ring2D.Get(r).m_box, pol2D.m_box, tol) && !IsSame(ring2D.Get(r).m_box, pol2D.m_box) &&
                    IsInside(ring2D.Get(r), pol2D.polpntpos2D.Get(0), tol))
                    count++;
            inside.AddItemToArray(count, polIs.Count());
        }
    }
    DynamicArray<bool> used;
    used.ReAllocArray(n);
    for (int r = 0; r < n; r++)
        used.GetM(r) = false;
    for (int k = 0; k < polIs.Count(); k++) {
        const int polI = polIs.Get(k);
        if (remove && inside.Get(k) % 2 == 1) {
            ClearPol(polI);
            continue;
        }
        Pol& pol = m_pols.GetM(polI);
        const Pol2D& pol2D = *pol.m_pol2D;
        Container<Pol2D> holes;
        Container<DynamicArray<int>> hole_lists;
        for (int r = 0; r < n; r++) {
            const Pol2D& ring = ring2D.Get(r);
            if (used.Get(r) || !IsNear(ring.m_box, pol2D.m_box, tol) || IsSame(ring.m_box, pol2D.m_box) ||
                !IsInside(pol2D, ring.polpntpos2D.Get(0), tol))
                continue;
            bool in_hole = false;
            for (int h = 0; h < holes.Count() && !in_hole; h++)
                in_hole = IsRingInside(ring, holes.Get(h), tol);
            if (in_hole)
                continue;
            // In the polygon's own frame, turning against it. A cut edge that
            // ends inside the face runs out and back along the ring; the
            // orientation judges such a ring by its area.
            DynamicArray<int>& list = hole_lists.AddNew(4);
            list.AddArrayToArray(lists.Get(r).m_array, lists.Get(r).Count(), lists.Get(r).CountMem());
            Pol2D* hole = new Pol2D(m_pnts, list, false, true, true, &pol2D.m_cs, pol2D.Orient());
            holes.m_array = MoveItemToCont(holes.m_array, holes.m_count, holes.m_count_mem, hole, 4);
            used.GetM(r) = true;
        }
        if (holes.Count() > 0 && !pol.AddPolHoles(holes, tol))
            joined = false;
    }
    return joined;
}
