// BBSnapNurbs<T>: the first pass of the NURBS pick search (SnapNurbs<T>), as
// the parallel loop's client over every element of the object, on the
// calling thread alone up to 99,999 elements. In an axis view an element is
// a candidate when the event's point lies in its box widened by the radius
// on the two visible axes; in perspective and isometric views when the
// event's ray reaches its perspective bubble within the radius.
//
// CalcEventPicks is the whole search as the edit tool runs it for one event.
// Instance: double.
#pragma once

#include "_KTL_/Geometry/Nurbs/Derived/SnapNurbs/SnapNurbs.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

template <class T>
class BBSnapNurbs : public SnapNurbs<T> {
public:
    using SnapNurbs<T>::SnapNurbs;

    int CountTR() const { return this->m_nurbs->ElemCount(); }
    int SerialLimitTR() const { return 99999; }
    // Reads the object's bounds table when it is current for the view;
    // otherwise every element's box must be active and, in views 6 and 7,
    // its bubble a perspective one.
    void EvalTR(Interval range);
    Container<DynamicArray<int>>& ThreadListsTR() { return this->m_tr_elemI; }
    DynamicArray<int>& ListTR() { return this->m_elemI; }

    // Makes what the first pass reads current, on the calling thread: the
    // box of every element whose box is inactive and, in views 6 and 7, the
    // bubble of every element that has no perspective one; then the
    // object's bounds table (Nurbs::RefreshBounds).
    static void RefreshBounds(Nurbs<T>& nurbs, e_PAxis axis);

    // The picks of nurbs under the event within rad (scene units) of the
    // kinds that flags asks for, appended to picks: the bounds refreshed,
    // both passes, and in views 6 and 7 only the picks nearest the camera
    // (NearClipping mode 1, tolerance 1e-10).
    static void CalcEventPicks(Container<GeomEventPick<T>>& picks, Nurbs<T>& nurbs, int flags, const BEvent& event,
                               double rad);
};

extern template class BBSnapNurbs<double>;
