// Short ways to the values the legacy offset asks of its straight segments,
// each giving exactly what the general way gives, bit for bit or branch for
// branch, only without the NURBS basis, acos or the cut records.
//
// A unit line is a two-point NURBS segment of weights 1 over the knots
// 0 0 1 1: the form of every line offset, connector and bridge. At its two
// ends the basis values are exactly 1 and 0 and their derivatives -1 and 1,
// so the general evaluation multiplies and adds exactly these numbers; the
// short forms below repeat those operations in the same order.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/CUTSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"

template <class T>
inline bool IsUnitLine(const NurbsSegment<T>& s)
{
    // The members themselves, not the virtual Count and Knot.
    if (s.m_pw.Count() != 2)
        return false;
    const BKnot<T>& U = s.m_U;
    if (U.Degree() != 1 || U.Count() != 4)
        return false;
    const T* K = U.m_array;
    return K[0] == T(0) && K[1] == T(0) && K[2] == T(1) && K[3] == T(1) && s.m_pw.Get(0).m_posw.w == T(1) &&
           s.m_pw.Get(1).m_posw.w == T(1);
}

// CalcTan of a unit line at its start or end parameter, from its two
// weighted points.
template <class T>
inline Vec3<T> UnitLineTan(const Vec4<T>& h0, const Vec4<T>& h1, bool end)
{
    const T n0 = end ? T(0) : T(1);
    const T n1 = end ? T(1) : T(0);
    // The sums of the value row and of the derivative row (-1, 1).
    const Vec3<T> A0((T(0) + n0 * h0.x) + n1 * h1.x, (T(0) + n0 * h0.y) + n1 * h1.y,
                     (T(0) + n0 * h0.z) + n1 * h1.z);
    const T w0 = (T(0) + n0 * h0.w) + n1 * h1.w;
    const Vec3<T> A1((T(0) + T(-1) * h0.x) + T(1) * h1.x, (T(0) + T(-1) * h0.y) + T(1) * h1.y,
                     (T(0) + T(-1) * h0.z) + T(1) * h1.z);
    const T w1 = (T(0) + T(-1) * h0.w) + T(1) * h1.w;
    Vec3<T> D;
    if (std::isfinite(h0.x) && std::isfinite(h0.y) && std::isfinite(h0.z) && std::isfinite(h1.x) &&
        std::isfinite(h1.y) && std::isfinite(h1.z)) {
        // w0 is exactly 1, and dividing by 1 changes no number.
        D = A1 - A0 * w1;
    } else {
        const Vec3<T> C = A0 / w0;
        D = (A1 - C * w1) / w0;
    }
    D.Normalize();
    return D;
}

template <class T>
inline Vec3<T> UnitLineTan(const NurbsSegment<T>& s, bool end)
{
    return UnitLineTan(s.m_pw.Get(0).m_posw, s.m_pw.Get(1).m_posw, end);
}

// UnitLineTan(s, true) and UnitLineTan(s, false) are one vector, bit for
// bit, when s is a unit line with finite points: its derivative row does not
// depend on the end, and the value row times w1 = +0 that is taken from it
// changes none of its components, which are -0 nowhere (the first term of
// each, 0 + -h0, is never -0, so neither is a sum with it).
template <class T>
inline bool IsUnitLineTanOneAtBothEnds(const NurbsSegment<T>& s)
{
    if (!IsUnitLine(s))
        return false;
    const Vec4<T>& h0 = s.m_pw.Get(0).m_posw;
    const Vec4<T>& h1 = s.m_pw.Get(1).m_posw;
    return std::isfinite(h0.x) && std::isfinite(h0.y) && std::isfinite(h0.z) && std::isfinite(h1.x) &&
           std::isfinite(h1.y) && std::isfinite(h1.z);
}

// The unit tangent at the start or end parameter, as CalcTan gives it.
template <class T>
inline Vec3<T> EndTan(const NurbsSegment<T>& s, bool end)
{
    if (IsUnitLine(s))
        return UnitLineTan(s, end);
    return s.CalcTan(end ? s.EndT() : s.StartT());
}

// A comparison of Vec3::Angle with a constant c in (0, pi), decided on the
// cosine the angle is taken from. Away from cos(c) the order of the cosines
// is the order of the angles: the band kept for acos is about 1e-12 wide,
// thousands of times the error of cos and acos, so both sides agree.
class AngleCut {
public:
    explicit AngleCut(double c) : m_c(c), m_cos(std::cos(c)) {}

    // u.Angle(v) < c. Each test also takes lengths = u.Length() * v.Length()
    // where the caller has it.
    template <class T>
    bool Below(const Vec3<T>& u, const Vec3<T>& v) const
    {
        return Below(u, v, u.Length() * v.Length());
    }
    template <class T>
    bool Below(const Vec3<T>& u, const Vec3<T>& v, T lengths) const
    {
        const T q = u.Dot(v) / lengths;
        if (q > m_cos + kBand)
            return true;
        if (q < m_cos - kBand)
            return false;
        return u.Angle(v) < T(m_c);
    }
    // u.Angle(v) > c.
    template <class T>
    bool Above(const Vec3<T>& u, const Vec3<T>& v) const
    {
        return Above(u, v, u.Length() * v.Length());
    }
    template <class T>
    bool Above(const Vec3<T>& u, const Vec3<T>& v, T lengths) const
    {
        const T q = u.Dot(v) / lengths;
        if (q < m_cos - kBand)
            return true;
        if (q > m_cos + kBand)
            return false;
        return u.Angle(v) > T(m_c);
    }
    // u.Angle(v) >= c.
    template <class T>
    bool AtLeast(const Vec3<T>& u, const Vec3<T>& v) const
    {
        return AtLeast(u, v, u.Length() * v.Length());
    }
    template <class T>
    bool AtLeast(const Vec3<T>& u, const Vec3<T>& v, T lengths) const
    {
        const T q = u.Dot(v) / lengths;
        if (q < m_cos - kBand)
            return true;
        if (q > m_cos + kBand)
            return false;
        return u.Angle(v) >= T(m_c);
    }

    // u.Angle(v) < c for unit directions u and v, judged on q, a cosine of
    // their angle taken from unnormalised directions: 1 or 0 where q lies
    // so far from cos(c) that the few rounding units between q and the
    // cosine Below takes cannot matter, -1 where Below must decide.
    template <class T>
    int BelowByCosine(T q) const
    {
        if (q > m_hi)
            return 1;
        if (q < m_lo)
            return 0;
        return -1;
    }

    // BelowByCosine of q = uv / sqrt(uu vv), uu and vv far from underflow
    // and overflow: where cos(c) lies clear of 0, on the squares instead of
    // the root. They move q by a few rounding units more, far inside the band.
    template <class T>
    int BelowByCosine(T uv, T uu, T vv) const
    {
        if (!(m_lo > 0))
            return BelowByCosine(uv / T(std::sqrt(uu * vv)));
        if (std::isnan(uv))
            return -1;
        if (uv <= T(0))
            return 0;
        const T p = uv * uv;
        const T w = uu * vv;
        if (p > T(m_hi * m_hi) * w)
            return 1;
        if (p < T(m_lo * m_lo) * w)
            return 0;
        return -1;
    }

private:
    static constexpr double kBand = 1.0 / (1LL << 40);
    double m_c;
    double m_cos;
    // The bounds BelowByCosine decides outside of.
    double m_lo = m_cos - 2 * kBand;
    double m_hi = m_cos + 2 * kBand;
};

// The points of a unit line, finite: its end points as CalcPnt gives them.
template <class T>
inline bool UnitLineEnds(const NurbsSegment<T>& s, Vec3<T>& p0, Vec3<T>& p1)
{
    if (!IsUnitLine(s))
        return false;
    const Vec4<T>& h0 = s.m_pw.Get(0).m_posw;
    const Vec4<T>& h1 = s.m_pw.Get(1).m_posw;
    p0 = Vec3<T>(h0.x, h0.y, h0.z);
    p1 = Vec3<T>(h1.x, h1.y, h1.z);
    for (int i = 0; i < 3; i++)
        if (!std::isfinite(p0[i]) || !std::isfinite(p1[i]))
            return false;
    return true;
}

// Whether the straight intersection of the unit lines a and b (in this
// order) is bound to give nothing the trim can use, decided by its own
// steps on the same values: (nearly) parallel lines record only end points
// lying inside the other line, each cut with an index of its own, so no cut
// of one shares an index with a cut of the other and none pairs up; other
// lines record a crossing only where CUTSEG::IntersectLineLine finds one.
template <class T>
bool LinesGiveNoCrossing(const NurbsSegment<T>& a, const NurbsSegment<T>& b, e_PAxis axis, T tol)
{
    Vec3<T> A0, A1, B0, B1;
    if (!UnitLineEnds(a, A0, A1) || !UnitLineEnds(b, B0, B1))
        return false;
    const Vec3<T> dA = A0 - A1;
    const Vec3<T> dB = B0 - B1;
    const T lengths = dA.Length() * dB.Length();
    if (lengths == T(0))
        return true;
    static const AngleCut parallel(1e-4);
    static const AngleCut antiparallel(3.141492653589793);
    if (parallel.Below(dA, dB, lengths) || antiparallel.Above(dA, dB, lengths))
        return true;
    T s, u;
    return !CUTSEG::IntersectLineLine(s, u, A0, A1, B0, B1, tol, axis);
}

// Whether the trim walk, meeting the unit line `after` and the unit line
// `before` that directly precedes it in one chain, is bound to find no
// crossing to trim: `before` ends bit for bit where `after` starts (the
// joint J), every coordinate is finite, tol >= 0, and `before` does not
// start within tol of J. The straight intersection then records:
//  - for (nearly) parallel lines, only end points lying inside the other
//    line, each cut with an index of its own, so no cut of one shares an
//    index with a cut of the other and none pairs up;
//  - otherwise the lines' crossing from s = (w x d2) / (d1 x d2) and
//    u = (w x d1) / (d1 x d2) with w = before's start - J = -d2 exactly:
//    the products of s's numerator cancel exactly and u's numerator is its
//    denominator term for term, so s = 0 and u = 1 (or both not a number:
//    nothing found). Both cuts lie at J, the start cut of `after` and, as
//    before's start is not within tol of J, the end cut of `before`: the
//    joint the walk drops.
// The cancellation needs products rounded on their own: where the compiler
// may fuse multiply and add, the walk always takes the full way.
//
// This form takes the two unit lines by their points: `before` from B0 to
// E, `after` from J to A1; MeetOnlyAtJoint below takes the segments.
template <class T>
bool UnitLinesMeetOnlyAtJoint(const Vec3<T>& B0, const Vec3<T>& E, const Vec3<T>& J, const Vec3<T>& A1, T tol)
{
#if defined(__FMA__) || defined(__FP_FAST_FMA) || defined(__aarch64__)
    (void)B0;
    (void)E;
    (void)J;
    (void)A1;
    (void)tol;
    return false;
#else
    if (!(tol >= T(0)))
        return false;
    for (int i = 0; i < 3; i++) {
        if (std::bit_cast<std::uint64_t>(double(J[i])) != std::bit_cast<std::uint64_t>(double(E[i])))
            return false;
        if (!std::isfinite(J[i]) || !std::isfinite(B0[i]) || !std::isfinite(A1[i]))
            return false;
    }
    return !(std::abs(J.x - B0.x) <= tol && std::abs(J.y - B0.y) <= tol && std::abs(J.z - B0.z) <= tol);
#endif
}

template <class T>
bool MeetOnlyAtJoint(const NurbsSegment<T>& before, const NurbsSegment<T>& after, T tol)
{
    if (!IsUnitLine(before) || !IsUnitLine(after))
        return false;
    // Weights 1: the weighted points are the points.
    auto at = [](const NurbsSegment<T>& s, int i) {
        const Vec4<T>& h = s.m_pw.Get(i).m_posw;
        return Vec3<T>(h.x, h.y, h.z);
    };
    return UnitLinesMeetOnlyAtJoint(at(before, 0), at(before, 1), at(after, 0), at(after, 1), tol);
}

// Whether the angle between EndTan(a, true) and EndTan(b, false) is below
// cut, for two unit lines with finite points (or for the finite points A0 to
// A1 and B0 to B1 of two): 1 or 0, and -1 where it takes the tangents
// themselves (other segments, lengths out of the safe range, angles near the
// cut). A unit line's tangent is its point difference normalised
// (UnitLineTan), so the cosine of the differences is the tangents' cosine
// within a few rounding units.
template <class T>
inline int UnitLineJointBelow(const Vec3<T>& A0, const Vec3<T>& A1, const Vec3<T>& B0, const Vec3<T>& B1,
                              const AngleCut& cut)
{
    const Vec3<T> u = A1 - A0;
    const Vec3<T> v = B1 - B0;
    const T uu = u.Dot(u);
    const T vv = v.Dot(v);
    // Far from underflow and overflow, both of the squares and their product.
    if (!(uu > T(1e-100) && uu < T(1e100) && vv > T(1e-100) && vv < T(1e100)))
        return -1;
    return cut.BelowByCosine(u.Dot(v), uu, vv);
}

template <class T>
inline int UnitLineJointBelow(const NurbsSegment<T>& a, const NurbsSegment<T>& b, const AngleCut& cut)
{
    Vec3<T> A0, A1, B0, B1;
    if (!UnitLineEnds(a, A0, A1) || !UnitLineEnds(b, B0, B1))
        return -1;
    return UnitLineJointBelow(A0, A1, B0, B1, cut);
}
