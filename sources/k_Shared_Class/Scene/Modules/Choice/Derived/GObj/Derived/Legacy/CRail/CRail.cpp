#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/CRail/CRail.h"

#include <cmath>

#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/SweepFrames.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

using V3 = Vec3<double>;

constexpr double kOneDegree = 0.017453292519943295;
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;

V3 Unit(V3 v)
{
    v.Normalize();
    return v;
}

bool HasSide(const CSys<double>& f)
{
    return !(f.m_i == V3());
}

void AxisVectors(int axis, V3& U, V3& V)
{
    switch (axis) {
    case 0: U = V3(1, 0, 0); V = V3(0, 0, 1); break;
    case 1: U = V3(0, 1, 0); V = V3(1, 0, 0); break;
    case 2: U = V3(0, 0, 1); V = V3(-1, 0, 0); break;
    case 3: U = V3(-1, 0, 0); V = V3(0, 0, -1); break;
    case 4: U = V3(0, -1, 0); V = V3(1, 0, 0); break;
    default: U = V3(0, 0, -1); V = V3(1, 0, 0); break;
    }
}

// The mitre across a joint from dIn to dOut, both unit. A straight joint
// (within 1 degree) has none; neither has a hairpin, which turns back on
// itself, since no finite stretch carries the profile through it.
V3 Miter(const V3& dIn, const V3& dOut)
{
    const double phi = AngleOrPi(-dIn, dOut);
    if ((3.12413936106985 < phi && phi < 3.159045946109736) || phi < kOneDegree)
        return V3();
    return Unit(dOut - dIn) / std::sin(phi / 2);
}

// Frame 0 of a path without bends: the side axis across U, or across V when
// the path runs along U.
void SeedStraight(CSys<double>& f, const V3& U, const V3& V)
{
    const double a = AngleOrPi(f.m_k, U);
    f.m_i = Unit(f.m_k.Cross(a < kOneDegree || a > kPi - kOneDegree ? V : U));
    f.m_j = Unit(f.m_i.Cross(f.m_k));
}

// to takes from's axes and turns to tan, then to its own tangent, however
// small each turn: a frame left up to a degree off its tangent tilts its
// profile as much, and where a fine bend's stations lie closer than the
// tilt moves the profile's inner side, its jump back folds the faces there.
void Follow(CSys<double>& to, const CSys<double>& from, const V3& tan)
{
    const V3 s = to.m_k;
    to.m_i = from.m_i;
    to.m_j = from.m_j;
    to.m_k = from.m_k;
    RotateFrameToTangent(to, tan, 0);
    RotateFrameToTangent(to, s, 0);
}

// Side axes more than a quarter turn apart: the follower starts over.
bool Opposed(const CSys<double>& a, const CSys<double>& b)
{
    return HasSide(a) && HasSide(b) && AngleOrPi(a.m_i, b.m_i) > kHalfPi;
}

} // namespace

void CRail::AllocFrames(const Cur& cur, int axis, bool flatten)
{
    const bool closed = cur.IsClosedLocked();
    m_closed = closed ? 1 : 0;
    const Container<BaseSegment<double>>& segs = cur.Segs();
    const int nseg = segs.Count();
    ASRT(nseg>0);
    const int n = nseg + (closed ? 0 : 1);
    m_frames.AllocArray(n);
    m_miters.AllocArray(n);
    V3 U;
    V3 V;
    AxisVectors(axis, U, V);

    DynamicArray<V3> dIns;
    DynamicArray<V3> dOuts;
    dIns.AllocArray(n);
    dOuts.AllocArray(n);
    const auto flat = [&](V3 d) { return flatten ? Unit(d - U * d.Dot(U)) : d; };
    for (int i = 0; i < nseg; i++) {
        const BaseSegment<double>& seg = segs.Get(i);
        const BRay<double> start = seg.CalcRay(seg.StartT());
        V3 dOut = Unit(start.m_norm);
        V3 dIn = dOut;
        if (i > 0 || closed) {
            const BaseSegment<double>& prev = segs.Get((i + nseg - 1) % nseg);
            dIn = Unit(prev.CalcRay(prev.EndT()).m_norm);
        }
        dOut = flat(dOut);
        dIn = flat(dIn);
        dIns.GetM(i) = dIn;
        dOuts.GetM(i) = dOut;
        m_frames.GetM(i) = CSys<double>(V3(), V3(), Unit(dOut + dIn), start.m_pnt);
        m_miters.GetM(i) = Miter(dIn, dOut);
    }
    if (!closed) {
        BRay<double> last;
        cur.LastPnt(last);
        m_frames.GetM(n - 1) = CSys<double>(V3(), V3(), last.m_norm, last.m_pnt);
        m_miters.GetM(n - 1) = V3();
        dIns.GetM(n - 1) = last.m_norm;
        dOuts.GetM(n - 1) = last.m_norm;
    }
    if (n < 2) {
        // A closed curve of one segment: its only frame has nothing to follow.
        SeedStraight(m_frames.GetM(0), U, V);
        return;
    }

    if (flatten) {
        for (int i = 0; i < n; i++) {
            CSys<double>& f = m_frames.GetM(i);
            if (!(AngleOrPi(f.m_k, U) > kOneDegree))
                continue;
            f.m_j = U;
            f.m_i = Unit(f.m_k.Cross(f.m_j));
            f.m_k = Unit(f.m_j.Cross(f.m_i));
        }
    } else {
        // The bend whose plane lies most nearly across U seeds the frames.
        int bendI = -1;
        V3 bendN;
        double best = kPi;
        for (int i = 0; i < n; i++) {
            const V3& dIn = dIns.Get(i);
            const V3& dOut = dOuts.Get(i);
            if (!(AngleOrPi(dIn, dOut) > kOneDegree))
                continue;
            V3 nrm = Unit(dIn.Cross(dOut));
            if (nrm.Dot(U) < 0)
                nrm = -nrm;
            const double a = AngleOrPi(nrm, U);
            if (a < best) {
                best = a;
                bendI = i;
                bendN = nrm;
            }
        }
        if (bendI >= 0) {
            CSys<double>& f = m_frames.GetM(bendI);
            f.m_i = Unit(f.m_k.Cross(bendN));
            f.m_j = Unit(f.m_i.Cross(f.m_k));
        } else {
            SeedStraight(m_frames.GetM(0), U, V);
        }
    }

    // The frames follow along the backward tangents, as the frame turn expects.
    for (int i = 0; i < n; i++)
        m_frames.GetM(i).m_k = -m_frames.Get(i).m_k;
    for (int k = 0; k <= n - 2; k++) {
        const CSys<double>& F = m_frames.Get(k);
        CSys<double>& G = m_frames.GetM(k + 1);
        if (Opposed(F, G)) {
            G.m_i = V3();
            G.m_j = V3();
        }
        if (!HasSide(G) && HasSide(F))
            Follow(G, F, -dOuts.Get(k));
    }
    for (int k = n - 2; k >= 0; k--) {
        CSys<double>& F = m_frames.GetM(k);
        const CSys<double>& G = m_frames.Get(k + 1);
        if (Opposed(F, G)) {
            F.m_i = V3();
            F.m_j = V3();
        }
        if (!HasSide(F) && HasSide(G))
            Follow(F, G, -dIns.Get(k + 1));
    }
    for (int i = 0; i < n; i++)
        m_frames.GetM(i).m_k = -m_frames.Get(i).m_k;
}

void CRail::FillOffsets(const Vec2<double>& size)
{
    const int n = m_frames.Count();
    m_sizes.ReAllocArray(n);
    m_twists.ReAllocArray(n);
    for (int i = 0; i < n; i++) {
        m_sizes.GetM(i) = size;
        m_twists.GetM(i) = 0;
    }
}
