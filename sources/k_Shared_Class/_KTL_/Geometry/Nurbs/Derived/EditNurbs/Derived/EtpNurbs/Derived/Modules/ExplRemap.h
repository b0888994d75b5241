// ExplRemap<T>: the point map of an explode. An old point used on several
// edges (each one incidence, a ptI: an entry of the old store's topology
// table) may become several new points, its explode points; every incidence
// gets the explode point it belongs to, and explode point i becomes point i
// of the new store.
//
// m_oldpnt_explcount: per old point, its explode points (0 at first).
// m_ptI_explpnt: per incidence, its explode point (-1 until assigned).
// m_explpnt_oldpnt: per explode point, its old point.
// m_explelem_oldptI: per point reference of the exploded elements, in the
// order the result holds them, the reference's incidence (-1 for none).
// The last two are reserved once and appended to without growing.
// Instances: double and float.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/Remap.h"

template <class T>
class Element;

template <class T>
class ExplRemap : public Remap<T> {
public:
    // Both incidence lists get room for every topology entry of the old
    // store, the reference list for ref_count references when that is more.
    ExplRemap(Points<T>& new_points, const Points<T>& old_points, int ref_count);

    bool IsPtUsed(int ptI) const { return m_ptI_explpnt.Get(ptI) != -1; }
    // The old point of incidence ptI.
    int PtOldPnt(int ptI) const { return this->OldPnts().Pt().Get(ptI).Pnt; }

    // A new explode point of ptI's old point, with ptI assigned to it.
    void AddOldPnt(int ptI);
    // ptI joins explode point explpnt, which stands for the same old point.
    void AssignPtIToExplPnt(int ptI, int explpnt);
    void AssignPtIToLastExplPnt(int ptI) { AssignPtIToExplPnt(ptI, m_explpnt_oldpnt.LastI()); }

    // Fills the empty new store: the explode points in order (a point split
    // in two or more loses its host link), then every reference of elems,
    // which are in the remap's old state, takes its incidence's explode
    // point, or the plain copy of its old point when it has no incidence.
    // The store's room must have been reserved.
    void RemapExplPnts(Container<Element<T>>& elems);

    DynamicArray<int> m_oldpnt_explcount;
    DynamicArray<int> m_ptI_explpnt;
    DynamicArray<int> m_explpnt_oldpnt;
    DynamicArray<int> m_explelem_oldptI;
};

extern template class ExplRemap<double>;
extern template class ExplRemap<float>;
