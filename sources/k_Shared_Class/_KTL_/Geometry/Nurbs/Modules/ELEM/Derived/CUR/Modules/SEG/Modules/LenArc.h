// LenArc<T>: one piece of a segment's arc-length table, the circular arc
// through the curve points at its start, middle and end parameter.
//
// A table (Container<LenArc<T>>) covers the valid range of a curved segment
// in pieces ordered by parameter, each starting where the one before ends;
// a zero-length knot span gives pieces of length 0. m_length_before is the
// sum of the lengths of all earlier pieces. A segment of two control points
// never has pieces: its lengths are chords. The table is built once on an
// empty table and not kept in step with later edits of the segment.
#pragma once

#include <cstddef>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Geometry/Vec.h"

template <class T>
class LenArc {
public:
    LenArc() = default;
    LenArc(const LenArc&) = default;
    virtual ~LenArc() {}

    // Tables of many pieces are built and copied with every curved segment.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    Vec3<T> m_p0;
    Vec3<T> m_pm;
    Vec3<T> m_p1;
    T m_t0 = T(0);
    T m_tm = T(0);
    T m_t1 = T(0);
    T m_length = T(0);
    T m_length_before = T(0);
    // The tolerance the table was built with.
    T m_tol = T(0);
    bool m_done = false;

    // Halves every piece that has not converged until the two halves of each
    // add up to it within tol, or until the table reaches 16 p S pieces (S
    // spans); the cap is checked after whole passes. len must be empty.
    static void AllocLen(Container<LenArc>& len, const BaseSegment<T>& seg, const BKnot<T>& U, T tol);
    // len (empty) becomes a copy of src when src was built with tol; false
    // (len still empty) otherwise. The caller vouches for the curve.
    static bool CopyLen(Container<LenArc>& len, const Container<LenArc>& src, T tol);
    // The length of the circular arc through A, M and B, M taken as the
    // arc's middle; the chord when A, M and B are (nearly) on one line.
    static T CalcArcLen3P(const Vec3<T>& A, const Vec3<T>& M, const Vec3<T>& B);
    // The last piece starting at or before t (0 below the first); -1 for none.
    static int FindAtT(const Container<LenArc>& len, T t);
    // The last piece whose length before is at most l (0 below); -1 for none.
    static int FindAtLength(const Container<LenArc>& len, T l);
    static T CalcLength(const Container<LenArc>& len, const BaseSegment<T>& seg);
    // From StartT to t.
    static T CalcLength(const Container<LenArc>& len, const BaseSegment<T>& seg, T t);
    // The parameter at arc length l from StartT.
    static T CalcLengthT(const Container<LenArc>& len, const BaseSegment<T>& seg, T l);

private:
    // pnt gives the segment's point at a parameter.
    template <class Pnt>
    static void Set(LenArc& a, Pnt& pnt, const Vec3<T>& p0, T t0, const Vec3<T>& p1, T t1);
};

extern template class LenArc<double>;
extern template class LenArc<float>;
