// SnapNurbs<T>: the search for the picks under one view event on a NURBS
// object, a plain record that the caller builds for the event. It runs in two
// passes through the parallel loop (Lang/Thread.h): the first (BBSnapNurbs<T>,
// the same record seen as the loop's client of that pass) keeps the indices
// of the elements whose box or bubble the event reaches within m_rad; the
// second (this class as the client) asks each kept element for its event
// picks. Every thread of a pass writes only its own list; the loop appends
// the lists in thread order, so candidates and picks come out in element
// order however many threads ran.
//
// The object and the event are borrowed, and only read by both passes: the
// boxes and bubbles must be up to date before the first (see
// BBSnapNurbs<T>::RefreshBounds). The picks belong to the record. Instance:
// double.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EventPick.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"

class BEvent;

template <class T>
class SnapNurbs {
public:
    // rad: the pick radius in scene units (the pixel radius times the
    // event's pixel size).
    SnapNurbs(const Nurbs<T>& nurbs, int flags, const BEvent& event, double rad)
        : m_nurbs(&nurbs), m_flags(flags), m_event(&event), m_rad(rad)
    {
    }
    SnapNurbs(const SnapNurbs&) = delete;
    SnapNurbs& operator=(const SnapNurbs&) = delete;

    // The second pass as the parallel loop runs it: over the candidates,
    // on the calling thread alone up to 15 of them.
    int CountTR() const { return m_elemI.Count(); }
    int SerialLimitTR() const { return 15; }
    void EvalTR(Interval range);
    Container<Container<GeomEventPick<T>>>& ThreadListsTR() { return m_tr_picks; }
    Container<GeomEventPick<T>>& ListTR() { return m_picks; }

    // Thins the picks to the one nearest the camera among those that face it
    // (a zero direction counts as facing), none when no pick faces it. Mode
    // 1 keeps, behind that one, every pick whose camera distance is within
    // tol of its own, in list order; mode 0 keeps that one alone.
    void NearClipping(int mode, double tol);

    const Nurbs<T>* m_nurbs;
    std::int32_t m_flags;
    const BEvent* m_event;
    double m_rad;
    Container<DynamicArray<int>> m_tr_elemI;
    DynamicArray<int> m_elemI;
    Container<Container<GeomEventPick<T>>> m_tr_picks;
    Container<GeomEventPick<T>> m_picks;
};

extern template class SnapNurbs<double>;
