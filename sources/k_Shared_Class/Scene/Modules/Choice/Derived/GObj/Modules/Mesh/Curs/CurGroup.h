// CurGroup and CGroups: the groups of a curve set in a plane. A group holds
// its open curves, its outer loop and its inner loops, each set on its own
// point store; CGroups partitions a source set into groups and maps each
// source segment to its curve. Plane modes 0 to 5 name the plane by its
// normal (+X, +Y, +Z, -X, -Y, -Z); -1 is unset.
//
// So far the groups are held and freed; building them comes with the curve
// work.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/BBox.h"

class CurGroup {
public:
    CurGroup() = default;
    CurGroup(const CurGroup&) = delete;
    CurGroup& operator=(const CurGroup&) = delete;

    // The members, in this order.

    Curs m_open;
    Curs m_outer;
    Curs m_inner;
    bool m_built = false;
    int m_plane = -1;
    BBox<double> m_box;
};

class CGroups {
public:
    // Groups of src, which must outlive them.
    explicit CGroups(Curs* src) : ex_curs(src) {}
    CGroups(const CGroups&) = delete;
    CGroups& operator=(const CGroups&) = delete;

    int Count() const { return m_groups.Count(); }
    // Every group goes and the segment map empties; capacities stay.
    void Free();

    // The members, in this order.

    Curs* ex_curs;
    DynamicArray<int> m_seg_cur;
    Container<CurGroup> m_groups;
};
