#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/SweepFrames.h"

#include <cmath>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"

namespace {

using V3 = Vec3<double>;

constexpr double kOneDegree = 0.017453292519943295;
constexpr double kPi = 3.141592653589793;

V3 Normalized(V3 v)
{
    v.Normalize();
    return v;
}

bool HasFrame(const CSys<double>& s)
{
    return !(s.m_i == V3());
}

// The predecessor's axes, then turned towards the station's own tangent.
void FollowFrame(CSys<double>& s, const CSys<double>& from)
{
    const V3 tan = s.m_k;
    s.m_i = from.m_i;
    s.m_j = from.m_j;
    s.m_k = from.m_k;
    RotateFrameToTangent(s, tan, kOneDegree);
}

void AllocStations(DynamicArray<CSys<double>>& stations, const BaseSegment<double>& seg, int div)
{
    DynamicArray<double> params;
    if (seg.SegType() == 0) {
        params.AllocArray(2);
        params.GetM(0) = 0;
        params.GetM(1) = 1;
    } else {
        int d = div;
        if (d == 0)
            d = int(std::floor(CalcMaxCpTurnAngle(seg) / 0.5235987755982988)) + 1;
        if (seg.Count() <= 2)
            d = 1;
        seg.Knot().CalcCpDivT(params, d, seg.m_closed, false);
    }
    stations.ReAllocArrayMem(params.Count());
    for (int i = 0; i < params.Count(); i++) {
        const BRay<double> ray = seg.CalcRay(params.Get(i));
        stations.AddFastToArray(CSys<double>(V3(), V3(), -ray.m_norm, ray.m_pnt));
    }
}

void MovingFrames(Container<DynamicArray<CSys<double>>>& out, const V3& up, const V3& alt, bool closed)
{
    const int n = out.Count();
    // The corner whose axis stands most nearly along up seeds the frames.
    int cornerK = -1;
    V3 cornerN;
    double best = kPi;
    for (int k = closed ? 0 : 1; k < n; k++) {
        const DynamicArray<CSys<double>>& prev = out.Get((k + n - 1) % n);
        const DynamicArray<CSys<double>>& cur = out.Get(k);
        if (prev.IsEmpty() || cur.IsEmpty())
            continue;
        const V3& P = prev.Last().m_k;
        const V3& C = cur.First().m_k;
        if (!(AngleOrPi(P, C) > kOneDegree))
            continue;
        V3 N = Normalized(P.Cross(C));
        if (N.Dot(up) < 0)
            N = -N;
        const double a = AngleOrPi(N, up);
        if (a < best) {
            best = a;
            cornerK = k;
            cornerN = N;
        }
    }
    CSys<double>* seed = nullptr;
    if (cornerK >= 0) {
        seed = &out.GetM(cornerK).GetM(0);
        seed->m_i = cornerN.Cross(seed->m_k);
    } else if (!out.Get(0).IsEmpty()) {
        seed = &out.GetM(0).GetM(0);
        const double a = AngleOrPi(seed->m_k, up);
        const V3& from = (a < kOneDegree || a > 3.12413936106985) ? alt : up;
        seed->m_i = from.Cross(seed->m_k);
    }
    if (seed) {
        seed->m_i.Normalize();
        seed->m_j = Normalized(seed->m_k.Cross(seed->m_i));
    }

    const CSys<double>* framed = nullptr;
    for (int j = 0; j < n; j++) {
        DynamicArray<CSys<double>>& list = out.GetM(j);
        for (int i = 0; i < list.Count(); i++) {
            CSys<double>& s = list.GetM(i);
            if (!HasFrame(s) && framed)
                FollowFrame(s, *framed);
            if (HasFrame(s))
                framed = &s;
        }
    }
    if (!framed)
        return;
    const CSys<double>* before = nullptr;
    for (int j = n - 1; j >= 0; j--) {
        DynamicArray<CSys<double>>& list = out.GetM(j);
        for (int i = list.Count() - 1; i >= 0; i--) {
            CSys<double>& s = list.GetM(i);
            if (!HasFrame(s) && before)
                FollowFrame(s, *before);
            before = &s;
        }
    }
}

void UprightFrames(Container<DynamicArray<CSys<double>>>& out, const V3& up)
{
    for (int j = 0; j < out.Count(); j++) {
        DynamicArray<CSys<double>>& list = out.GetM(j);
        for (int i = 0; i < list.Count(); i++) {
            CSys<double>& s = list.GetM(i);
            if (!(AngleOrPi(s.m_k, up) > kOneDegree))
                continue;
            s.m_j = up;
            s.m_i = Normalized(up.Cross(s.m_k));
            s.m_k = Normalized(s.m_i.Cross(up));
        }
    }
}

void MitreJoints(Container<DynamicArray<CSys<double>>>& out, bool closed)
{
    const int n = out.Count();
    const int joints = closed ? n : n - 1;
    for (int j = 0; j < joints; j++) {
        DynamicArray<CSys<double>>& a_list = out.GetM(j);
        DynamicArray<CSys<double>>& b_list = out.GetM((j + 1) % n);
        if (a_list.IsEmpty() || b_list.IsEmpty())
            continue;
        CSys<double>& a = a_list.GetM(a_list.LastI());
        CSys<double>& b = b_list.GetM(0);
        if (!HasFrame(a) || !HasFrame(b))
            continue;
        CSys<double> m = a;
        CalcMiterVec(m.m_i, a.m_i, b.m_i);
        CalcMiterVec(m.m_j, a.m_j, b.m_j);
        CalcMiterVec(m.m_k, a.m_k, b.m_k);
        a.m_i = m.m_i;
        a.m_j = m.m_j;
        a.m_k = m.m_k;
        b.m_i = m.m_i;
        b.m_j = m.m_j;
        b.m_k = m.m_k;
    }
}

} // namespace

void SweepProfileAlongSegs(Container<DynamicArray<CSys<double>>>& out, const Container<BaseSegment<double>>& path,
                           const Vec3<double>& up, const Vec3<double>& alt, bool upright, int div, bool closed)
{
    const int n = path.Count();
    if (n == 0)
        return;
    AllocContNew(out.m_array, out.m_count, out.m_count_mem, n);
    for (int j = 0; j < n; j++)
        AllocStations(out.GetM(j), path.Get(j), div);
    if (upright)
        UprightFrames(out, up);
    else
        MovingFrames(out, up, alt, closed);
    MitreJoints(out, closed);
}

double AngleOrPi(const Vec3<double>& a, const Vec3<double>& b)
{
    if (a.Length() * b.Length() == 0)
        return kPi;
    return a.Angle(b);
}

double RotateFrameToTangent(CSys<double>& frame, const Vec3<double>& tan, double threshold)
{
    const double theta = AngleOrPi(frame.m_k, tan);
    if (theta <= threshold)
        return theta;
    V3 X;
    const double beta = AngleOrPi(tan, frame.m_j);
    if (threshold < beta && beta < kPi - threshold) {
        X = Normalized(frame.m_j.Cross(tan));
        // Y x T may point either way; the bisector of the old and the new
        // tangent against Y picks the sense.
        const V3 M = Normalized(frame.m_k + tan);
        const double gamma = AngleOrPi(frame.m_j, M);
        if (gamma < 0.7853981633974483 || gamma > 2.356194490192345)
            X = -X;
    } else {
        X = frame.m_i;
    }
    V3 Y = tan.Cross(X);
    const double len = Y.Length();
    Y.Normalize();
    frame.m_i = X;
    frame.m_j = Y;
    frame.m_k = tan;
    return len;
}

double CalcMaxCpTurnAngle(const BaseSegment<double>& seg)
{
    const int n = seg.Count();
    if (n < 3)
        return 0;
    double best = 0;
    const auto turn = [&](const V3& a, const V3& b, const V3& c) {
        const double t = AngleOrPi(b - a, c - b);
        if (t > best)
            best = t;
    };
    for (int i = 1; i <= n - 2; i++)
        turn(seg.CalcCP(i - 1), seg.CalcCP(i), seg.CalcCP(i + 1));
    if (seg.m_closed)
        turn(seg.CalcCP(n - 2), seg.CalcCP(n - 1), seg.CalcCP(0));
    return best;
}

double FindParamAtLength(const Container<BaseSegment<double>>& chain, int& segI, double& t, double len)
{
    segI = 0;
    double rest = len;
    for (;;) {
        const BaseSegment<double>& seg = chain.Get(segI);
        const double l = seg.CalcLength();
        if (!(rest > l))
            break;
        rest -= l;
        if (segI + 1 >= chain.Count()) {
            t = seg.EndT();
            return t;
        }
        segI++;
    }
    t = chain.Get(segI).CalcTAtLength(rest);
    return t;
}

double CalcMiterVec(Vec3<double>& out, const Vec3<double>& a, const Vec3<double>& b)
{
    const V3 n = Normalized(a + b);
    const double ab = a.Length() * b.Length();
    // Without two directions there is no corner: the mitre is the one
    // direction there is, unit, and is not stretched.
    if (ab == 0) {
        out = n;
        return 1;
    }
    double c = a.Dot(b) / ab;
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    const double u = std::cos(std::acos(c) / 2);
    out = n / u;
    return u;
}
