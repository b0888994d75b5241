// CurTopo<C, S>: the point incidence of one curve set: per point of its
// store, the segment ends that lie on it (e_PntCurTopo records: a segment's
// first and last control points only, never its inner ones), and per point
// a class:
//   0 no end, 1 a free end, 2 two ends of two curves (a joint to join),
//   3 two ends of one curve whose segments' far ends differ (a joint inside
//   the curve or its closing point), 4 two ends of one curve whose
//   segments' far ends are one point, 5 three ends or more (a branch).
// pntcur and pntflag always have one entry per point of the store. The
// table lives during one join of the set; curve indices are the set's.
// Instantiated for the curve set's Cur and BaseSegment<double>.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/e_PntCurTopo.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/PntLists.h"

template <class C, class S>
class CurTopo {
public:
    explicit CurTopo(Container<C>& curs) : ex_curs(curs) {}
    CurTopo(const CurTopo&) = delete;
    CurTopo& operator=(const CurTopo&) = delete;
    virtual ~CurTopo() = default;

    // One empty list per point, every existing curve entered, every point
    // classified.
    void Alloc(int pntcount);
    // Enters the ends of every segment of curve curI, which must exist.
    void AddCur(int curI);
    // Takes every record of curve curI off the lists of its segments' ends;
    // with reclassify those points get their classes anew.
    void RemoveCur(int curI, bool reclassify);
    void ClassifyPnt(int pntI);
    // Every control point of every segment of curve curI.
    void ClassifyCurPnts(int curI);
    // The runs (first segment, count) of curve curI between the joints at
    // which it must break: where segments do not share their joint point,
    // or where that point has class 4 or 5. False, out untouched, when there
    // is no break (or the curve has fewer than two segments).
    bool CalcSplitIntervals(int curI, DynamicArray<Interval>& out) const;
    // The store index at the other end of the segment of a record.
    int CalculateOppositeSegPnt(const e_PntCurTopo& pnt_incid) const;

    Container<C>& ex_curs;
    // One block of lists: most points of a set end no segment, and their
    // lists cost no allocation of their own.
    PntLists<e_PntCurTopo> pntcur;
    DynamicArray<std::int32_t> pntflag;
};

class Cur;
template <class T>
class BaseSegment;
extern template class CurTopo<Cur, BaseSegment<double>>;
