// GridRecord: the rules every grid surface stream keeps, shared by the
// readers of the grid kinds. Document bytes are untrusted; a reader asks
// IsNetInBlock before it allocates the net and IsNetKnots once both knot
// vectors are read, and refuses the record when either answers false.
#pragma once

#include <cstdint>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"

struct GridRecord {
    // A net of countU x countV items of itemBytes each that the bytes left
    // can hold (the product taken in 64 bits). Every degree is at least 1, so
    // a count below 2 is below degree + 1 whatever the knots say.
    static bool IsNetInBlock(std::int32_t countU, std::int32_t countV, std::uint64_t itemBytes,
                             std::uint64_t remaining)
    {
        if (countU < 2 || countV < 2)
            return false;
        return std::uint64_t(countU) * std::uint64_t(countV) <= remaining / itemBytes;
    }

    // Each direction a readable knot vector (degree 1 to 3, finite and never
    // decreasing) that weighs exactly its count of rows, count = knots -
    // degree - 1 >= degree + 1, and a closed direction more rows than its
    // degree, so that it keeps distinct rows besides its overlap.
    template <class T>
    static bool IsNetKnots(int countU, int countV, const BKnot<T>& U, const BKnot<T>& V)
    {
        const auto direction = [](int count, const BKnot<T>& knot) {
            if (!BaseSegment<T>::IsRecordKnot(knot, count))
                return false;
            return !knot.IsClosed() || count > knot.Degree();
        };
        return direction(countU, U) && direction(countV, V);
    }
};
