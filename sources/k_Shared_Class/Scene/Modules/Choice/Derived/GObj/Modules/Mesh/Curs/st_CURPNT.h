// st_CURPNT: a reference to one end of one curve of a curve group. The group
// orders the curve ends met at a point anticlockwise around it by sorting
// Pair<double, st_CURPNT> records, angle first, ascending by the angle alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"
#include "_KTL_/Data_Structures/DataTypes/Pair.h"

struct st_CURPNT {
    int32_t m_curI;  // the curve's position in the group's table of curve ends
    int32_t m_end;   // 0 the curve's start, 1 its end
};

template <>
struct SortOrder<Pair<double, st_CURPNT> >
    : SortOrderByKey<Pair<double, st_CURPNT>, &Pair<double, st_CURPNT>::m_first> {};

// Whether no two of the count records, sorted by angle, are near: for every
// two angles a before b, |a - b|, |a + 2pi - b| and |b + 2pi - a|, as the group
// computes them, all exceed tol. Rounding keeps each of them growing with the
// distance of a and b in the order, so the gaps between neighbours and the
// one across the turn (first + 2pi - last) decide it; a NaN answers false.
bool IsEveryAngleApart(const Pair<double, st_CURPNT>* ends, int count, double tol);
// The same for keys of one turn of length period in [0, period).
bool IsEveryAngleApart(const Pair<double, st_CURPNT>* ends, int count, double tol, double period);

// A direction in the group's plane: its first and second coordinates, of
// unit length or zero.
struct st_CGDIR {
    double u = 0.0;
    double v = 0.0;
    bool IsZero() const { return u == 0.0 && v == 0.0; }
};

// The anticlockwise angle from m to v in [0, 2pi), -1 when either is zero;
// with their lengths known (a direction in many comparisons has its length
// taken once).
double AcwAngle(const st_CGDIR& m, double m_len, const st_CGDIR& v, double v_len);

// A key of the anticlockwise turn from m to v, neither zero, in [0, 4): each
// quarter turn adds 1, and within one the key is cross / (dot + cross) or its
// like, which grows with the angle by 1 / (sin + cos)^2 per radian, never
// faster than the angle itself and slower away from the axes. So keys more
// than a degree apart are angles more than a degree apart, by far more than
// AcwAngle's rounding, and they sort as AcwAngle's answers do; no arc cosine.
inline double TurnKey(const st_CGDIR& m, const st_CGDIR& v)
{
    const double dot = m.u * v.u + m.v * v.v;
    const double cross = m.u * v.v - m.v * v.u;
    if (cross >= 0.0)
        return dot > 0.0 ? cross / (dot + cross) : 1.0 + -dot / (cross - dot);
    return dot < 0.0 ? 2.0 + -cross / (-dot - cross) : 3.0 + dot / (dot - cross);
}

// Stream items: the images must stay as they are.
static_assert(sizeof(st_CURPNT) == 8 && offsetof(st_CURPNT, m_end) == 4);
static_assert([] {
    using R = Pair<double, st_CURPNT>;
    return sizeof(R) == 16 && offsetof(R, m_first) == 0 && offsetof(R, m_second) == 8;
}());

// The instances live in st_CURPNT.cpp.
extern template void SortNetwork<Pair<double, st_CURPNT> >(Pair<double, st_CURPNT>*, int, int);
extern template void SmoothSort<Pair<double, st_CURPNT> >(Pair<double, st_CURPNT>*, int, int);
