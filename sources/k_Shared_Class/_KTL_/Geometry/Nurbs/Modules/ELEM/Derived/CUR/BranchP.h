// BranchP: one curve end met at a point of the curve-loop builder's network,
// in a double and a float form. The builder sorts each point's block of records
// by the angle at which the curves leave the point; its loop walk depends on
// that order, ties and near-ties included.
//
// The order compares the first angle within a tolerance of 1e-10, taken in
// double precision (a float key is widened first), and lets the second angle
// decide within it. It does not wrap around at 2 pi, and it is not transitive:
// the sorts neither detect nor repair that, their fixed steps decide the output.
#pragma once

#include <cstddef>
#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortOrder.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/ELEM.h"

template <class T>
class NurbsCurve;

// E and C name the builder's element and curve classes; the record holds none.
template <class T, class E, class C>
struct BranchP {
    int32_t m_elemI;  // the curve's index in the builder's curve container
    e_End m_end;      // which end of the curve lies at the point
    T m_angle;        // angle of the direction leaving the point: the key
    T m_angle2;       // the same one control-polygon leg further on: the second key
    bool m_used;      // taken by the loop walk

    bool IsUsed() const { return m_used; }
};

template <class T, class E, class C>
struct SortOrder<BranchP<T, E, C> > {
    using Rec = BranchP<T, E, C>;

    // The constant goes with the left operand's key; a NaN key is within
    // tolerance of every key.
    static bool Apart(const Rec& x, const Rec& y)
    {
        const double kx = x.m_angle;
        const double ky = y.m_angle;
        return kx - 1e-10 > ky || ky > kx + 1e-10;
    }
    // x after y
    static bool Greater(const Rec& x, const Rec& y)
    {
        return Apart(x, y) ? x.m_angle > y.m_angle : x.m_angle2 > y.m_angle2;
    }
    // x not before y
    static bool GreaterEq(const Rec& x, const Rec& y)
    {
        return Apart(x, y) ? x.m_angle >= y.m_angle : x.m_angle2 >= y.m_angle2;
    }
};

// The records are stream items; their images must stay as they are.
static_assert([] {
    using R = BranchP<double, Element<double>, NurbsCurve<double> >;
    return sizeof(R) == 32 && offsetof(R, m_elemI) == 0 && offsetof(R, m_end) == 4 && offsetof(R, m_angle) == 8 &&
           offsetof(R, m_angle2) == 16 && offsetof(R, m_used) == 24;
}());
static_assert([] {
    using R = BranchP<float, Element<float>, NurbsCurve<float> >;
    return sizeof(R) == 20 && offsetof(R, m_elemI) == 0 && offsetof(R, m_end) == 4 && offsetof(R, m_angle) == 8 &&
           offsetof(R, m_angle2) == 12 && offsetof(R, m_used) == 16;
}());

// The instances live in BranchP.cpp.
extern template void SortNetwork<BranchP<double, Element<double>, NurbsCurve<double> > >(
    BranchP<double, Element<double>, NurbsCurve<double> >*, int, int);
extern template void SmoothSort<BranchP<double, Element<double>, NurbsCurve<double> > >(
    BranchP<double, Element<double>, NurbsCurve<double> >*, int, int);
extern template void SortNetwork<BranchP<float, Element<float>, NurbsCurve<float> > >(
    BranchP<float, Element<float>, NurbsCurve<float> >*, int, int);
extern template void SmoothSort<BranchP<float, Element<float>, NurbsCurve<float> > >(
    BranchP<float, Element<float>, NurbsCurve<float> >*, int, int);
