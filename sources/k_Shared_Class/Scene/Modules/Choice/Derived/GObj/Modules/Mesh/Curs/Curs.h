// Curs: the curve set of a mesh: a store of points and the curves (Cur) on
// it, owned, in insertion order; a curve's index in the container is its
// identity. A new set's store pointer names its own embedded store. The
// curves go before the store.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

// The segments a builder hands to a curve set: two single segments and two
// lists, each optional (null); empty slots of a list are passed over.
struct CurSegSet {
    const BaseSegment<double>* m_seg1 = nullptr;
    const BaseSegment<double>* m_seg2 = nullptr;
    const Container<BaseSegment<double>>* m_segs1 = nullptr;
    const Container<BaseSegment<double>>* m_segs2 = nullptr;
};

class Curs {
public:
    Curs() : m_pnts(&m_own_pnts) {}
    Curs(const Curs&) = delete;
    Curs& operator=(const Curs&) = delete;
    virtual ~Curs() = default;

    Points<double>& PntsM() { return *m_pnts; }
    const Points<double>& Pnts() const { return *m_pnts; }

    // A new empty curve on the store with the two owner indices, appended
    // with the growth step; its index.
    int AddCur(int ownerI, int second_ownerI, int countplus);
    // One new open curve per segment of the set, in the order single,
    // single, first list, second list: a clone whose free points became
    // store points. The container grows by 512.
    void AddSegCurs(const CurSegSet& set);

    Points<double>* m_pnts;
    Points<double> m_own_pnts;
    Container<Cur> m_curs;
};
