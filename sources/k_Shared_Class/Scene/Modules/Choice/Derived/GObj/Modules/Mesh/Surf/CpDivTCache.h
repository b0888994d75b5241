#pragma once

#include <cstring>
#include <vector>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"

// The parameters at which a knot vector is sampled, kept for the surfaces and
// edges that follow: a sweep's surfaces share a few vectors, and each control
// point's peak is a numerical search. A handful of vectors, replaced in turn.
class CpDivTCache {
public:
    // keep: an answer of this cache still in use, which a new vector must not replace.
    const DynamicArray<double>& Get(const BKnot<double>& knot, int div, bool closed, bool without_last,
                                    const DynamicArray<double>* keep)
    {
        for (Entry& e : m_entries)
            if (e.m_used && e.m_div == div && e.m_closed == closed && e.m_without_last == without_last &&
                e.m_p == knot.Degree() && IsSame(e, knot))
                return e.m_t;
        if (&m_entries[m_next].m_t == keep)
            m_next = (m_next + 1) % kCount;
        Entry& e = m_entries[m_next];
        m_next = (m_next + 1) % kCount;
        e.m_used = true;
        e.m_div = div;
        e.m_closed = closed;
        e.m_without_last = without_last;
        e.m_p = knot.Degree();
        e.m_knots.assign(knot.m_array, knot.m_array + knot.Count());
        knot.CalcCpDivT(e.m_t, div, closed, without_last);
        return e.m_t;
    }

private:
    struct Entry {
        std::vector<double> m_knots;
        DynamicArray<double> m_t;
        int m_div = 0;
        int m_p = 0;
        bool m_closed = false;
        bool m_without_last = false;
        bool m_used = false;
    };
    static constexpr int kCount = 8;

    static bool IsSame(const Entry& e, const BKnot<double>& knot)
    {
        if (int(e.m_knots.size()) != knot.Count())
            return false;
        // Bitwise, so that a cached answer is the one the search would give.
        return knot.Count() == 0 ||
               std::memcmp(e.m_knots.data(), knot.m_array, sizeof(double) * std::size_t(knot.Count())) == 0;
    }

    Entry m_entries[kCount];
    int m_next = 0;
};
