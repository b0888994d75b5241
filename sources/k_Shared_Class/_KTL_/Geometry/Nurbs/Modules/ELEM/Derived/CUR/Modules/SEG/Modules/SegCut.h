// SegCut<T>: a found curve point, the answer of a near-point search and the
// record of a cut between two curves: its parameter on the segment, its
// distance from what was searched (the largest value of T while nothing was
// measured), its position, owned and present once a search accepted a point,
// and a link to the shared index object of its store point (none: index -1).
//
// CalcNearPntLine is the distance primitive the straight pieces of the
// searches rest on. Instances: double and float.
#pragma once

#include <limits>

#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class SegCut {
public:
    SegCut() : m_t(0), m_dist(std::numeric_limits<T>::max()) {}
    SegCut(const SegCut&) = delete;
    SegCut& operator=(const SegCut&) = delete;

    bool IsPos() const { return m_pos.IsObj(); }
    const Vec3<T>& Pos() const
    {
        ASRT(m_pos.IsObj());
        return m_pos.Obj();
    }
    // A new position object takes the place of the old one.
    void ChangePos(const Vec3<T>& p)
    {
        m_pos.ResetObj();
        m_pos.MoveObj(new Vec3<T>(p));
    }

    // Cut lists are ordered by parameter.
    bool operator>(const SegCut& other) const { return m_t > other.m_t; }

    // The store index of the linked point: -1 without a link or object, and
    // for the value -2; a value below -2 is an error.
    int PntI() const
    {
        if (!m_pnt.IsObj())
            return -1;
        const Index& index = m_pnt.Obj();
        return index.Is() ? index.Int() : -1;
    }

    T m_t;
    T m_dist;
    SObject<Vec3<T>> m_pos;
    SSlave<Index> m_pnt;
};

// The foot Q = A + t (B - A) of the perpendicular from P on the line through
// A and B, t not clamped (0 for A = B). Accepted when bound >= |Q - P|: r then
// holds t, the distance and a new position Q, and the answer is true; else r
// stays as it was.
template <class T>
bool CalcNearPntLine(SegCut<T>& r, const Vec3<T>& P, const Vec3<T>& A, const Vec3<T>& B, T bound);

extern template class SegCut<double>;
extern template class SegCut<float>;
extern template bool CalcNearPntLine<double>(SegCut<double>&, const Vec3<double>&, const Vec3<double>&,
                                             const Vec3<double>&, double);
extern template bool CalcNearPntLine<float>(SegCut<float>&, const Vec3<float>&, const Vec3<float>&,
                                            const Vec3<float>&, float);
