// MPNTS: the merged-point table of a merge. Each group is a run of old point
// indices in m_mpnt_oldpntI, its range given by its m_mpnt entry; the first
// point of a run represents the group. m_oldpnt_mpntI gives, per old point,
// the index of its group or -1.
//
// Invariants: a point belongs to at most one group; every group has at least
// two points; only the group made last may still grow.
//
// Alloc builds the table from the points of selected edges, element after
// chosen element. Its result is defined by a walk in collection order: each
// collected point of the element, while in no group, takes every later
// collected point that lies within tol of it on each axis (strictly) into
// its group. Alloc gives that walk's arrays by a hashed grid of cell size tol
// and walks literally only where the cells cannot be numbered. Instances of
// the templates: double and float.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/DataTypes/Interval.h"

template <class T>
class Container;
template <class T>
class Element;
template <class T>
class Points;
struct EtpI;

class MPNTS {
public:
    // The group of old point oldI, -1 for none.
    int MPntI(int oldI) const { return m_oldpnt_mpntI.Get(oldI); }
    bool IsMerged(int oldI) const { return MPntI(oldI) >= 0; }

    // The representative of old point oldI's group, -1 when it is in none.
    int FirstPnt(int oldI) const
    {
        const int g = MPntI(oldI);
        return g < 0 ? -1 : m_mpnt_oldpntI.Get(m_mpnt.Get(g).StartI());
    }

    // Groups the points of the edges marked 1 in the edge tables etpIs (one
    // slot per element) of the elements listed in elemIs, none when it is
    // empty; an element's points meet those of every later listed element
    // whose box lies within tol of its own.
    template <class T>
    void Alloc(const Points<T>& points, const Container<Element<T>>& elements, const DynamicArray<int>& elemIs,
               const Container<DynamicArray<EtpI>>& etpIs, T tol);

    // Adds old point B to old point A's group (made when A has none) when B
    // is in none and the two lie within tol on every axis.
    template <class T>
    bool Merge2Pnt(const Points<T>& points, int A, int B, T tol);

    // The point lists of two edges: 1 the same points forward or backward
    // (a closed B from any start), 0 the same once grouped points count as
    // one, 2 no match.
    int Is2EdgMerged(const DynamicArray<int>& Aedgpnt, const DynamicArray<int>& Bedgpnt, bool closed) const;

    DynamicArray<Interval1D> m_mpnt;
    DynamicArray<int> m_mpnt_oldpntI;
    DynamicArray<int> m_oldpnt_mpntI;
};
