#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/InterpolateSegFnc.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Geometry/ChordParams.h"
#include "_KTL_/Geometry/Collinear.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/RefineSegFnc.h"
#include "_KTL_/NumMethods/LinearEquationsLUD.h"

template <class T>
void InterpolateBSpline(NurbsSegment<T>& seg, const DynamicArray<Vec3<T>>& Q, const DynamicArray<T>& t, int p,
                        bool closed)
{
    const int n = Q.Count();
    ASRT(n>=2);
    ASRT(p>=1 && p<=3);
    p = std::min(p, n - 1);
    BKnot<T>& U = seg.m_U;
    U.AllocKnotEq98(t, n, p, closed, false, false);
    DynamicArray<Vec3<T>> P;
    if (!closed) {
        BandGrid<T> A;
        A.Alloc(n, p + 1);
        for (int k = 0; k < n; k++) {
            const T u = t.Get(k);
            const int span = U.FindSpan(u);
            A.FirstM(k) = span - p;
            BKnot<T>::BasisFunsP(A[k], span, U, u);
        }
        LinearEquationsBandSolverVec3(A, Q, P);
    } else {
        DynamicGrid<T> A;
        DynamicGrid<T> B;
        A.Alloc(n, n + p);
        B.Alloc(n, 3);
        for (int k = 0; k < n; k++) {
            const T u = t.Get(k);
            const int span = U.FindSpan(u);
            BKnot<T>::BasisFunsP(A[k] + (span - p), span, U, u);
            for (int c = 0; c < 3; c++)
                B[k][c] = Q.Get(k)[c];
        }
        // Columns n .. n + p - 1 weigh the repeats of the first p points.
        for (int k = 0; k < n; k++)
            for (int j = 0; j < p; j++)
                A[k][j] += A[k][n + j];
        LinearEquationsSolverVec3(A, B, P);
    }
    seg.AllocP(closed ? n + p : n);
    for (int k = 0; k < n; k++)
        seg.m_pw.GetM(k).Alloc(P.Get(k), -1);
    if (closed) {
        for (int j = 0; j < p; j++)
            seg.m_pw.GetM(n + j).Alloc(P.Get(j), -1);
    }
    if (closed && p % 2 == 0) {
        // The first parameter lies inside the first span: as a knot, one
        // place on, it starts the range, and the seam sits at Q[0].
        InsertCurvKnotFnc(seg.m_pw, U, t.Get(0), 1);
        seg.ShiftClosed(1);
    }
}

namespace {

template <class T>
bool IsRepeatedPnt(const Vec3<T>& a, const Vec3<T>& b)
{
    return static_cast<double>((a - b).Length()) <= 1e-10;
}

// Q without the points within 1e-10 of the point kept before them, closed
// also without last points on the first, and params (when given) without
// their parameters. An open list's last point takes the place of the one
// it repeats, so the curve still ends where it was asked to, at its
// parameter.
template <class T>
void DropRepeatedPnts(DynamicArray<Vec3<T>>& pnts, DynamicArray<T>& params, const DynamicArray<Vec3<T>>& Q,
                      const DynamicArray<T>* given, bool closed)
{
    const int n = Q.Count();
    pnts.ReAllocArrayMem(n);
    if (given)
        params.ReAllocArrayMem(given->Count());
    for (int k = 0; k < n; k++) {
        const Vec3<T>& q = Q.Get(k);
        if (pnts.Count() > 0 && IsRepeatedPnt(q, pnts.Last())) {
            if (!closed && k == n - 1) {
                pnts.GetM(pnts.LastI()) = q;
                if (given)
                    params.GetM(params.LastI()) = given->Get(k);
            }
            continue;
        }
        pnts.AddFastToArray(q);
        if (given)
            params.AddFastToArray(given->Get(k));
    }
    if (closed) {
        while (pnts.Count() > 1 && IsRepeatedPnt(pnts.Last(), pnts.First())) {
            pnts.DeleteLast();
            if (given)
                params.DeleteLast();
        }
        if (given)
            params.AddFastToArray(given->Get(n));
    }
}

template <class T>
bool IsFinitePw(const ObjectArray<PntPw<T>>& pw)
{
    for (int i = 0; i < pw.Count(); i++) {
        const Vec4<T>& h = pw.Get(i).m_posw;
        if (!std::isfinite(h.x) || !std::isfinite(h.y) || !std::isfinite(h.z) || !std::isfinite(h.w))
            return false;
    }
    return true;
}

// Whether the interpolating segment passes through every point at its
// parameter within the fitting tolerance.
template <class T>
bool PassesThroughPnts(const NurbsSegment<T>& seg, const DynamicArray<Vec3<T>>& Q, const DynamicArray<T>& t)
{
    double scale = 0;
    for (int k = 0; k < Q.Count(); k++)
        for (int c = 0; c < 3; c++)
            scale = std::max(scale, std::fabs(static_cast<double>(Q.Get(k)[c])));
    const double tol = InterpolationFitTol<T>(scale);
    for (int k = 0; k < Q.Count(); k++) {
        const double gap = static_cast<double>((seg.CalcPnt(t.Get(k)) - Q.Get(k)).Length());
        if (!(gap <= tol))
            return false;
    }
    return true;
}

} // namespace

template <class T>
void NurbsSegment<T>::FitPnts(const DynamicArray<Vec3<T>>& Q, const DynamicArray<T>* params, int p, bool closed)
{
    if (Q.Count() < 2)
        return;
    ASRT(!params || params->Count()==Q.Count()+(closed ? 1 : 0));
    // Repeated points would give equal parameters and a singular system, and
    // a repeated first point would pass the collinearity test.
    DynamicArray<Vec3<T>> pnts;
    DynamicArray<T> t;
    DropRepeatedPnts(pnts, t, Q, params, closed);
    if (pnts.Count() <= 2 || ArePntsCollinear(pnts, T(0.001))) {
        AllocLinePos(Q.First(), Q.Last());
        return;
    }
    if (!params)
        CalcPolyLengthParams(t, pnts, closed);
    InterpolateBSpline(*this, pnts, t, p, closed);
    if (!IsFinitePw(m_pw) || !PassesThroughPnts(*this, pnts, t)) {
        // The system is singular (the caller's parameters, or an even count
        // of points the degree cannot tell apart): the polyline through the
        // points, at their chord lengths, instead.
        m_U.Reset();
        m_U.ResetMemArray();
        m_pw.m_count = 0;
        ::ResetMemArray(m_pw.m_array, m_pw.m_count, m_pw.m_count_mem);
        const int n = pnts.Count();
        CalcPolyLengthParams(t, pnts, closed);
        m_U.AllocKnotEq98(t, n, 1, closed, false, false);
        AllocP(closed ? n + 1 : n);
        for (int k = 0; k < n; k++)
            m_pw.GetM(k).Alloc(pnts.Get(k), -1);
        if (closed)
            m_pw.GetM(n).Alloc(pnts.Get(0), -1);
    }
    this->m_closed = closed;
    RefreshBox();
}

template <class T>
void NurbsSegment<T>::AllocArc(const Vec3<T>& P0, const Vec3<T>& P1, const Vec3<T>& P2, int i0, int i1, int i2)
    requires std::is_same_v<T, double>
{
    // The chord and the leg to the corner enclose half the sweep; coincident
    // points give the angle -1.
    const T w = std::cos(CalcVecAngle(P2 - P0, P1 - P0));
    AllocP(3);
    m_pw.GetM(0).Alloc(P0, i0);
    m_pw.GetM(1).Alloc(P1, i1);
    m_pw.GetM(1).m_posw = Vec4<T>(P1.x * w, P1.y * w, P1.z * w, w);
    m_pw.GetM(2).Alloc(P2, i2);
    m_U.AllocDefKnot(2, false, 3);
    this->ResetBubble();
    this->m_box.SetEmpty();
    this->m_box.AddPnt(P0);
    this->m_box.AddPnt(P1);
    this->m_box.AddPnt(P2);
}

template <class T>
void NurbsSegment<T>::CalcMidCpFromTans(const BRay<T>& start, const BRay<T>& end)
{
    const int n = Count();
    if (n < 3)
        return;
    const Vec3<T>& o1 = start.m_pnt;
    const Vec3<T>& d1 = start.m_norm;
    const Vec3<T>& o2 = end.m_pnt;
    const Vec3<T>& d2 = end.m_norm;
    if (n == 3) {
        const Vec3<T> nrm = d1.Cross(d2);
        const T nn = nrm.Dot(nrm);
        // Parallel (or zero) tangents meet nowhere, nearly parallel ones
        // beyond any use: the point stays.
        if (static_cast<double>(nn) <=
            1e-20 * static_cast<double>(d1.Dot(d1)) * static_cast<double>(d2.Dot(d2)))
            return;
        const T s = (o2 - o1).Cross(d2).Dot(nrm) / nn;
        m_pw.GetM(1).ChangeCp(o1 + d1 * s);
    } else {
        const T dd1 = d1.Dot(d1);
        const T s1 = dd1 == 0 ? T(0) : (CalcCP(1) - o1).Dot(d1) / dd1;
        m_pw.GetM(1).ChangeCp(o1 + d1 * s1);
        const T dd2 = d2.Dot(d2);
        const T s2 = dd2 == 0 ? T(0) : (CalcCP(n - 2) - o2).Dot(d2) / dd2;
        m_pw.GetM(n - 2).ChangeCp(o2 + d2 * s2);
    }
    RefreshBox();
}

template void InterpolateBSpline<double>(NurbsSegment<double>&, const DynamicArray<Vec3<double>>&,
                                         const DynamicArray<double>&, int, bool);
template void InterpolateBSpline<float>(NurbsSegment<float>&, const DynamicArray<Vec3<float>>&,
                                        const DynamicArray<float>&, int, bool);
template void NurbsSegment<double>::FitPnts(const DynamicArray<Vec3<double>>&, const DynamicArray<double>*, int, bool);
template void NurbsSegment<float>::FitPnts(const DynamicArray<Vec3<float>>&, const DynamicArray<float>*, int, bool);
template void NurbsSegment<double>::AllocArc(const Vec3<double>&, const Vec3<double>&, const Vec3<double>&, int, int,
                                             int);
template void NurbsSegment<double>::CalcMidCpFromTans(const BRay<double>&, const BRay<double>&);
template void NurbsSegment<float>::CalcMidCpFromTans(const BRay<float>&, const BRay<float>&);
