// Cur: the curve of a mesh's curve set, a NurbsCurve<double> with two
// integers its owner gives it: the owner index (what OwnerI answers) and a
// second owner index, both -1 when unset. A clone keeps the owner index and
// leaves the second one unset.
#pragma once

#include <cstdint>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"

class Cur : public NurbsCurve<double> {
public:
    Cur(Points<double>& pnts, int ownerI, int second_ownerI);
    // A curve of the one segment seg, which it takes over.
    Cur(Points<double>& pnts, BaseSegment<double>* seg, int ownerI);

    Element<double>* Clone(Points<double>& pnts) const override;
    // The curve copy, then the source's owner index.
    void Copy(const Element<double>& src) override;
    int OwnerI() const override { return m_ownerI; }

    int SecondOwnerI() const { return m_second_ownerI; }

    std::int32_t m_ownerI;
    std::int32_t m_second_ownerI;
};
