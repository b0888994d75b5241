#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/OffsetSegFnc.h"

#include <cmath>
#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Data_Structures/Arrays/StaticArray.h"
#include "_KTL_/Data_Structures/DataTypes/IdxItem.h"
#include "_KTL_/Geometry/Nurbs/Legacy/NurbsBOOKTemplates.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegPntFnc.h"

namespace {

// The part of a world vector in the offset plane.
template <class T>
Vec2<T> InPlane(const CSys<T>* cs, const Vec3<T>& v)
{
    return cs ? cs->CalcVectorWorldToCs(v) : Vec2<T>(v.x, v.y);
}

// Unit length, or zero when the length is not above the precision's zero.
template <class T>
void NormalizeOrZero(Vec2<T>& v)
{
    const double zero = std::is_same_v<T, float> ? 1e-5 : 1e-10;
    const T len = v.Length();
    if (static_cast<double>(len) > zero)
        v /= len;
    else
        v = Vec2<T>();
}

// A non-empty run goes to the end of runs, which grows by twice its count.
template <class T>
void MoveRun(Container<DynamicArray<T>>& runs, DynamicArray<T>* run)
{
    if (run->Count() == 0) {
        delete run;
        return;
    }
    runs.m_array = MoveItemToCont(runs.m_array, runs.m_count, runs.m_count_mem, run, 2 * runs.Count());
}

} // namespace

namespace offset_seg_fnc {

template <class T>
void AllocOffsetIsoSegCS(NurbsSegment<T>& seg, int side, const BaseSegment<T>& src, const CSys<T>* cs, T dist)
{
    ASRT(side==0 || side==1);
    ASRT(seg.m_pw.IsEmpty());
    // A Bezier source (or a piece of one) is offset as the NURBS segment of
    // weights 1 that it equals.
    if (src.IsBSEG()) {
        NurbsSegment<T> as_nurbs;
        as_nurbs.Copy(src, false);
        AllocOffsetIsoSegCS(seg, side, as_nurbs, cs, dist);
        return;
    }
    ASRT(src.IsNSEG());
    const NurbsSegment<T>& S = static_cast<const NurbsSegment<T>&>(src);
    seg.m_closed = S.m_closed;
    seg_pnt_fnc::CopyKnotVector(seg.m_U, S.m_U);
    IdxItemArray<T> iso;
    seg.m_U.CalcIsoItems(iso, seg.m_closed);
    const int m = iso.Count();
    // The normals at the iso parameters are the directions the control points
    // move along; the end tangents are kept for the open result.
    DynamicArray<Vec3<T>> V;
    V.ReAllocArray(m);
    Vec3<T> tan0, tan1;
    for (int i = 0; i < m; i++) {
        BRay<T> ray;
        Vec3<T> tan;
        BaseSegment<T>::CalcPntTanCS(S, ray, tan, side, cs, iso.Get(i).m_t);
        V.GetM(i) = ray.m_norm;
        if (i == 0)
            tan0 = tan;
        if (i == m - 1)
            tan1 = tan;
    }
    const int n = S.Count();
    DynamicArray<Vec4<T>> Pw;
    Pw.ReAllocArray(n);
    for (int j = 0; j < n; j++) {
        if (cs)
            EvalSegCoordFnc(S, Pw.GetM(j), j, *cs);
        else
            Pw.GetM(j) = S.CalcCPw(j);
    }
    DynamicArray<T> b;
    b.ReAllocArray(m);
    for (int i = 0; i < m; i++)
        b.GetM(i) = dist;
    GlobalCurveAproxVn(V, iso, seg.m_U, b, Pw, seg.m_pw);
    const int count = seg.Count();
    if (seg.IsOpenXXX() && count >= 3)
        seg.CalcMidCpFromTans(BRay<T>(seg.CalcCP(0), tan0), BRay<T>(seg.CalcCP(count - 1), tan1));
    seg.RefreshBox();
}

template <class T>
T CalcOffsetPntVelocityAcwCS(const NurbsSegment<T>& seg, Vec2<T>& v, int side, const CSys<T>* cs, T t, T dist)
{
    ASRT(side==0 || side==1);
    StaticArray<Vec3<T>, 4> C;
    seg.CalcDerivs(C, 2, t);
    const Vec2<T> d1 = InPlane(cs, C.Get(1));
    const Vec2<T> d2 = InPlane(cs, C.Get(2));
    const T s = d1.Length();
    const T s2 = s * s;
    // A point where the curve stops in the plane has no normal to turn.
    if (!(s2 > T(0))) {
        v = d1;
        return v.Length();
    }
    const T ds = d1.Dot(d2) / s;
    const T f = side == 1 ? T(1) : T(-1);
    v = d1 + Vec2<T>((ds * d1.y - s * d2.y) / s2, (s * d2.x - ds * d1.x) / s2) * (dist * f);
    return v.Length();
}

template <class T>
bool IsOffsetParamValid(const NurbsSegment<T>& seg, int side, const CSys<T>* cs, T t, T dist)
{
    ASRT(side==0 || side==1);
    if (seg.Degree() == 1)
        return true;
    Vec2<T> v;
    CalcOffsetPntVelocityAcwCS(seg, v, side, cs, t, dist);
    StaticArray<Vec3<T>, 4> A;
    StaticArray<T, 4> w;
    seg.CalcHomDerivs(1, t, A, w);
    const Vec3<T> C = A.Get(0) / w.Get(0);
    Vec2<T> d = InPlane(cs, (A.Get(1) - C * w.Get(1)) / w.Get(0));
    NormalizeOrZero(v);
    NormalizeOrZero(d);
    if (v.Length() * d.Length() == T(0))
        return true;
    T c = v.Dot(d);
    c = c < T(-1) ? T(-1) : (c > T(1) ? T(1) : c);
    return static_cast<double>(std::acos(c)) < 0.001;
}

template <class T>
bool IsOffsetSubSegValid(const BaseSegment<T>& seg, DynamicArray<bool>& flags, const DynamicArray<T>& params,
                         int side, const CSys<T>* cs, T dist)
{
    ASRT(side==0 || side==1);
    ASRT(flags.IsEmpty());
    const int n = params.Count();
    flags.ReAllocArray(n);
    bool all = true;
    for (int i = 0; i < n; i++) {
        const bool f = seg.IsOffsetParamValid(side, cs, params.Get(i), dist);
        flags.GetM(i) = f;
        all = all && f;
    }
    return all;
}

template <class T>
void CalculateValidOffsetSubIntervals(const BaseSegment<T>& seg, Container<DynamicArray<T>>& runs,
                                      const DynamicArray<T>& params, const DynamicArray<bool>& flags, int side,
                                      const CSys<T>* cs, T dist)
{
    ASRT(side==0 || side==1);
    ASRT(params.Count()>0 && flags.Count()==params.Count());
    ASRT(runs.Count()>0);
    const int c = params.Count();
    DynamicArray<T> wt;
    DynamicArray<bool> wf;
    wt.AddItemToArray(params.Get(0), 2 * c);
    wf.AddItemToArray(flags.Get(0), 2 * c);
    for (int i = 1; i < c; i++) {
        const T t0 = params.Get(i - 1);
        const T t1 = params.Get(i);
        const bool fa = flags.Get(i - 1);
        if (fa != flags.Get(i)) {
            T a = t0;
            T b = t1;
            // The width is taken in T: a float bracket seldom gets below 1e-10.
            for (int k = 0; k < 64 && static_cast<double>(b - a) > 1e-10; k++) {
                const T m = (a + b) * T(0.5);
                if (seg.IsOffsetParamValid(side, cs, m, dist) == fa)
                    a = m;
                else
                    b = m;
            }
            const T bound = fa ? a : b;
            if (bound > t0 && bound < t1) {
                wt.AddItemToArray(bound, 2 * c);
                wf.AddItemToArray(true, 2 * c);
            }
        }
        wt.AddItemToArray(t1, 2 * c);
        wf.AddItemToArray(flags.Get(i), 2 * c);
    }
    DynamicArray<T>* run = new DynamicArray<T>();
    for (int j = 0; j < wt.Count(); j++) {
        if (wf.Get(j)) {
            run->AddItemToArray(wt.Get(j), wt.Count());
        } else {
            MoveRun(runs, run);
            run = new DynamicArray<T>();
        }
    }
    MoveRun(runs, run);
}

#define OFFSET_SEG_FNC_INSTANCES(T)                                                                               \
    template void AllocOffsetIsoSegCS(NurbsSegment<T>&, int, const BaseSegment<T>&, const CSys<T>*, T);           \
    template T CalcOffsetPntVelocityAcwCS(const NurbsSegment<T>&, Vec2<T>&, int, const CSys<T>*, T, T);          \
    template bool IsOffsetParamValid(const NurbsSegment<T>&, int, const CSys<T>*, T, T);                         \
    template bool IsOffsetSubSegValid(const BaseSegment<T>&, DynamicArray<bool>&, const DynamicArray<T>&, int,   \
                                      const CSys<T>*, T);                                                        \
    template void CalculateValidOffsetSubIntervals(const BaseSegment<T>&, Container<DynamicArray<T>>&,           \
                                                   const DynamicArray<T>&, const DynamicArray<bool>&, int,       \
                                                   const CSys<T>*, T);

OFFSET_SEG_FNC_INSTANCES(double)
OFFSET_SEG_FNC_INSTANCES(float)

#undef OFFSET_SEG_FNC_INSTANCES

} // namespace offset_seg_fnc
