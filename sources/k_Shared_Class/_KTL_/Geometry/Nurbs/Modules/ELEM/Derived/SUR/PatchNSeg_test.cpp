#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/PatchNSeg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Interpolate/InterpolateSurFnc.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace PatchNSeg_test {

namespace {

using V3 = Vec3<double>;
using V4 = Vec4<double>;

BKnot<double> Knots(int p, std::initializer_list<double> values)
{
    BKnot<double> U;
    U.m_p = p;
    for (double v : values)
        U.AddItemToArray(v, 8);
    return U;
}

// The homogeneous point of the curve over U at t whose control point i is cp(i).
V4 CurvePw(const BKnot<double>& U, double t, const std::function<V4(int)>& cp)
{
    const int p = U.Degree();
    const int span = U.FindSpan(t);
    double N[4];
    BKnot<double>::BasisFunsP(N, span, U, t);
    V4 s(0, 0, 0, 0);
    for (int k = 0; k <= p; k++)
        s = s + cp(span - p + k) * N[k];
    return s;
}

V3 Cartesian(const V4& pw)
{
    return V3(pw.x / pw.w, pw.y / pw.w, pw.z / pw.w);
}

// The surface point of a homogeneous net over U and V at (u, v).
template <class Net, class Pw>
V3 SurfPnt(const Net& net, const BKnot<double>& U, const BKnot<double>& V, double u, double v, Pw pw)
{
    return Cartesian(CurvePw(U, u, [&](int i) { return CurvePw(V, v, [&](int j) { return pw(net.Get(i, j)); }); }));
}

V3 SurfPnt(const DynamicGrid<V4>& net, const BKnot<double>& U, const BKnot<double>& V, double u, double v)
{
    return SurfPnt(net, U, V, u, v, [](const V4& q) { return q; });
}

double Dist(const V3& a, const V3& b)
{
    return (a - b).Length();
}

// The global interpolation of a column: the curve over the solved control
// points passes through every data point at its parameter, also when a
// closed knot vector folds its last p basis columns onto the first p.
TEST(InterpolatePntColumnsU, ColumnCurvesPassThroughTheirPoints)
{
    struct Case {
        const char* name;
        BKnot<double> U;
        std::vector<double> t;
    };
    const Case cases[] = {
        {"quadratic through three", Knots(2, {0, 0, 0, 1, 1, 1}), {0, 0.4, 1}},
        {"cubic through five", Knots(3, {0, 0, 0, 0, 0.45, 1, 1, 1, 1}), {0, 0.2, 0.45, 0.7, 1}},
        {"closed quadratic through four", Knots(2, {-0.5, -0.25, 0, 0.25, 0.5, 0.75, 1, 1.25, 1.5}),
         {0.125, 0.375, 0.625, 0.875}},
    };
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coord(-3, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = int(c.t.size());
        DynamicGrid<V3> pnts;
        pnts.Alloc(n, 2);
        for (int r = 0; r < n; r++)
            for (int v = 0; v < 2; v++)
                pnts.GetM(r, v) = V3(coord(rng), coord(rng), coord(rng));
        DynamicArray<double> params;
        for (double t : c.t)
            params.AddItemToArray(t, 8);
        DynamicGrid<V4> out;
        InterpolatePntColumnsU(out, pnts, params, c.U);
        ASSERT_EQ(out.CountU(), n);
        ASSERT_EQ(out.CountV(), 2);
        for (int v = 0; v < 2; v++) {
            for (int r = 0; r < n; r++) {
                EXPECT_EQ(out.Get(r, v).w, 1.0);
                const V4 q = CurvePw(c.U, c.t[r], [&](int i) { return out.Get(i % n, v); });
                EXPECT_LT(Dist(Cartesian(q), pnts.Get(r, v)), 1e-12) << "column " << v << " point " << r;
            }
        }
    }
}

// A random rational net of countU x countV items.
void RandomNet(DynamicGrid<V4>& net, int countU, int countV, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> coord(-2, 2);
    std::uniform_real_distribution<double> weight(0.5, 2);
    net.Alloc(countU, countV);
    for (int i = 0; i < countU; i++) {
        for (int j = 0; j < countV; j++) {
            const double w = weight(rng);
            net.GetM(i, j) = V4(coord(rng) * w, coord(rng) * w, coord(rng) * w, w);
        }
    }
}

// Whether every item of the net is finite.
bool IsFinite(const DynamicGrid<V4>& net)
{
    for (int u = 0; u < net.CountU(); u++)
        for (int v = 0; v < net.CountV(); v++)
            for (double c : {net.Get(u, v).x, net.Get(u, v).y, net.Get(u, v).z, net.Get(u, v).w})
                if (!std::isfinite(c))
                    return false;
    return true;
}

// Whether two nets hold the same items, bit for bit.
bool SameBits(const DynamicGrid<V4>& a, const DynamicGrid<V4>& b)
{
    if (a.CountU() != b.CountU() || a.CountV() != b.CountV())
        return false;
    for (int u = 0; u < a.CountU(); u++)
        for (int v = 0; v < a.CountV(); v++)
            if (std::memcmp(&a.Get(u, v), &b.Get(u, v), sizeof(V4)) != 0)
                return false;
    return true;
}

// The patch's interpolations take two lines at 0 and 1 over 0 0 1 1 as they
// are: the nets and answers of the general solves, bit for bit, also for
// zeros of either sign, far magnitudes and data that is not finite, and for
// the lines that still go to the solves (three of them, other parameters, a
// closed direction across).
TEST(LoftPw, TwoLinesAtTheEndsAreTheGeneralInterpolationsBitForBit)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        std::vector<double> params;
        BKnot<double> across;
        std::vector<V3> special;  // values written over the first items
    } cases[] = {
        {"random cubic lines", {0, 1}, Knots(3, {0, 0, 0, 0, 1, 1, 1, 1}), {}},
        {"zeros of either sign", {0, 1}, Knots(1, {0, 0, 0.5, 1, 1}),
         {V3(-0.0, 0, -0.0), V3(0, -0.0, 0), V3(-1, -0.0, 2), V3(-0.0, -3, -0.0)}},
        {"far magnitudes", {0, 1}, Knots(2, {0, 0, 0, 1, 1, 1}), {V3(1e300, -1e-300, 5e-324), V3(-1e300, 1, 0)}},
        {"infinite", {0, 1}, Knots(1, {0, 0, 1, 1}), {V3(inf, 0, 0)}},
        {"not a number", {0, 1}, Knots(1, {0, 0, 1, 1}), {V3(1, 2, 3), V3(0, nan, 0)}},
        {"three lines", {0, 0.4, 1}, Knots(1, {0, 0, 1, 1}), {}},
        {"another parameter", {0, 0.999}, Knots(1, {0, 0, 1, 1}), {}},
        {"closed across", {0, 1}, Knots(2, {-0.5, -0.25, 0, 0.25, 0.5, 0.75, 1, 1.25, 1.5}), {}},
    };
    unsigned seed = 11;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DynamicArray<double> params;
        for (double t : c.params)
            params.AddItemToArray(t, 8);
        BKnot<double> along;
        along.AllocKnotEq98(params, params.Count(), 0, false, false, false);
        const int lines = params.Count();
        const int n = c.across.IsClosed() ? c.across.Count() - 2 * c.across.Degree() - 1
                                          : c.across.Count() - c.across.Degree() - 1;
        DynamicGrid<V4> rows, cols;
        RandomNet(rows, n, lines, seed++);
        RandomNet(cols, lines, n, seed++);
        DynamicGrid<V3> pnts;
        pnts.Alloc(lines, n);
        for (int i = 0; i < lines; i++)
            for (int j = 0; j < n; j++)
                pnts.GetM(i, j) = Cartesian(cols.Get(i, j));
        for (std::size_t k = 0; k < c.special.size(); k++) {
            const V3& q = c.special[k];
            const int i = int(k) % lines, j = int(k) / lines % n;
            rows.GetM(j, i) = V4(q.x, q.y, q.z, 1);
            cols.GetM(i, j) = V4(q.x, q.y, q.z, 1);
            pnts.GetM(i, j) = q;
        }
        const DynamicArray<V3> noDer;
        DynamicGrid<V4> fast, slow;
        EXPECT_EQ(LoftPwFromRu(fast, params, c.across, along, rows),
                  InterpolatePwFromRu(slow, params, c.across, along, rows, noDer, noDer));
        EXPECT_TRUE(!IsFinite(rows) || SameBits(fast, slow)) << "along V";
        EXPECT_EQ(LoftPwFromRv(fast, params, along, c.across, cols),
                  InterpolatePwFromRv(slow, params, along, c.across, cols, noDer, noDer));
        EXPECT_TRUE(!IsFinite(cols) || SameBits(fast, slow)) << "along U";
        if (c.across.IsClosed())
            continue;
        LoftPntColumnsU(fast, pnts, params, along);
        InterpolatePntColumnsU(slow, pnts, params, along);
        EXPECT_TRUE(!IsFinite(cols) || SameBits(fast, slow)) << "columns";
    }
}


std::vector<double> Values(const DynamicArray<double>& a)
{
    return std::vector<double>(a.m_array, a.m_array + a.Count());
}

// Raising either direction keeps the surface and raises every interior
// knot's multiplicity with the degree; the other direction is untouched.
TEST(ElevateDegreeNet, RaisesOneDirectionAndKeepsTheSurface)
{
    const BKnot<double> U = Knots(1, {0, 0, 0.5, 1, 1});
    const BKnot<double> V = Knots(2, {0, 0, 0, 0.3, 1, 1, 1});
    DynamicGrid<V4> net;
    RandomNet(net, 3, 4, 11);
    for (bool along_u : {true, false}) {
        SCOPED_TRACE(along_u ? "U" : "V");
        DynamicGrid<V4> out;
        BKnot<double> raised;
        if (along_u)
            ElevateDegreeNetU(out, raised, net, U, 3);
        else
            ElevateDegreeNetV(out, raised, net, V, 3);
        const BKnot<double>& Uh = along_u ? raised : U;
        const BKnot<double>& Vh = along_u ? V : raised;
        if (along_u) {
            EXPECT_EQ(Values(raised), (std::vector<double>{0, 0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1, 1}));
            EXPECT_EQ(out.CountU(), 7);
            EXPECT_EQ(out.CountV(), 4);
        } else {
            EXPECT_EQ(Values(raised), (std::vector<double>{0, 0, 0, 0, 0.3, 0.3, 1, 1, 1, 1}));
            EXPECT_EQ(out.CountU(), 3);
            EXPECT_EQ(out.CountV(), 6);
        }
        EXPECT_EQ(raised.Degree(), 3);
        std::mt19937 rng(3);
        std::uniform_real_distribution<double> t(0, 1);
        for (int k = 0; k < 200; k++) {
            const double u = t(rng);
            const double v = t(rng);
            EXPECT_LT(Dist(SurfPnt(out, Uh, Vh, u, v), SurfPnt(net, U, V, u, v)), 1e-12) << u << " " << v;
        }
    }
}

// On weighted references the first item of each line keeps its store point
// and the raised points are free: the form the NURBS surface raises with.
TEST(ElevateDegreeNet, ReferenceLinesKeepOnlyTheirFirstPoint)
{
    const BKnot<double> U = Knots(1, {0, 0, 1, 1});
    DynamicGrid<PntPw<double>> net;
    net.Alloc(2, 3);
    for (int i = 0; i < 2; i++) {
        for (int j = 0; j < 3; j++) {
            net.GetM(i, j).Alloc(V3(i, j, i * j), 10 * i + j);
            net.GetM(i, j).ChangeWeight(1 + i);
        }
    }
    DynamicGrid<PntPw<double>> out;
    BKnot<double> Uh;
    ElevateDegreeNetU(out, Uh, net, U, 2);
    ASSERT_EQ(out.CountU(), 3);
    ASSERT_EQ(out.CountV(), 3);
    for (int j = 0; j < 3; j++) {
        EXPECT_EQ(out.Get(0, j).Pnt(), j);
        EXPECT_EQ(out.Get(1, j).Pnt(), -1);
        EXPECT_EQ(out.Get(2, j).Pnt(), -1);
        // The raised line of a degree-1 line: its middle point is the mean of the ends.
        const V4 mid = (net.Get(0, j).m_posw + net.Get(1, j).m_posw) * 0.5;
        EXPECT_LT((out.Get(1, j).m_posw - mid).Length(), 1e-15);
        EXPECT_LT((out.Get(2, j).m_posw - net.Get(1, j).m_posw).Length(), 1e-15);
    }
    BKnot<double> full = Knots(1, {0});
    DynamicGrid<PntPw<double>> out2;
    EXPECT_ASRT(ElevateDegreeNetU(out2, full, net, U, 2), "ElevateDegreeNetLines", "Kh.Count()==0");
}

using Segs = Container<NurbsSegment<double>>;

// Appends a segment through the control points P (weight 1) over the knots;
// its references name store points first, first + 1, ... (-1: free).
void AddSeg(Segs& segs, const std::vector<V3>& P, int p, std::initializer_list<double> knots, int first = -1)
{
    NurbsSegment<double>& s = segs.AddNew(4);
    s.AllocP(int(P.size()));
    for (int i = 0; i < int(P.size()); i++)
        s.PM(i).Alloc(P[i], first >= 0 ? first + i : -1);
    orbak_testing::FillKnotVector(s.KnotM(), p, knots);
    s.RefreshClosed();
    s.RefreshBox();
}

V3 PatchPnt(const DynamicGrid<PntPw<double>>& net, const BKnot<double>& U, const BKnot<double>& V, double u,
            double v)
{
    return SurfPnt(net, U, V, u, v, [](const PntPw<double>& q) { return q.m_posw; });
}

// The largest distance of the patch's line at v (or at u, when along_u is
// false) from seg, over 100 parameters.
double LineDist(const DynamicGrid<PntPw<double>>& net, const BKnot<double>& U, const BKnot<double>& V,
                const NurbsSegment<double>& seg, bool along_u, double at)
{
    double d = 0;
    for (int k = 0; k <= 99; k++) {
        const double t = k / 99.0;
        const V3 s = along_u ? PatchPnt(net, U, V, t, at) : PatchPnt(net, U, V, at, t);
        d = std::max(d, Dist(s, seg.CalcPnt(t)));
    }
    return d;
}

constexpr std::initializer_list<double> kBezier3 = {0, 0, 0, 0, 1, 1, 1, 1};

// The four boundary curves of a random bicubic Bezier patch, U segments at
// v = 0 and 1 (store points 10.. and 20..), V segments at u = 0 and 1 (30..
// and 40..), with their corners as the crossing grid.
struct BezierNetwork {
    explicit BezierNetwork(unsigned seed)
    {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> coord(-1, 1);
        V3 P[4][4];
        for (auto& row : P)
            for (V3& q : row)
                q = V3(coord(rng), coord(rng), coord(rng));
        for (int k = 0; k < 2; k++) {
            const int j = 3 * k;
            AddSeg(segU, {P[0][j], P[1][j], P[2][j], P[3][j]}, 3, kBezier3, 10 + 10 * k);
            AddSeg(segV, {P[j][0], P[j][1], P[j][2], P[j][3]}, 3, kBezier3, 30 + 10 * k);
        }
        pnts.Alloc(2, 2);
        for (int i = 0; i < 2; i++)
            for (int k = 0; k < 2; k++)
                pnts.GetM(i, k) = P[3 * i][3 * k];
    }

    Segs segU;
    Segs segV;
    DynamicGrid<V3> pnts;
};

// Bilinear lofts and corner net are raised to the segments' degree 3 in
// both directions, and the patch reproduces its four boundary curves.
TEST(Patch_NSegU_NSegV, BicubicBoundaryCurvesAreReproduced)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        BezierNetwork nw(seed);
        DynamicGrid<PntPw<double>> net;
        BKnot<double> U;
        BKnot<double> V;
        ASSERT_TRUE(Patch_NSegU_NSegV(net, U, V, nw.segU, nw.segV, nw.pnts, 1e-10, false));
        EXPECT_EQ(U.Degree(), 3);
        EXPECT_EQ(V.Degree(), 3);
        EXPECT_EQ(Values(U), std::vector<double>(kBezier3));
        EXPECT_EQ(Values(V), std::vector<double>(kBezier3));
        ASSERT_EQ(net.CountU(), 4);
        ASSERT_EQ(net.CountV(), 4);
        EXPECT_LT(LineDist(net, U, V, nw.segU.Get(0), true, 0), 1e-12);
        EXPECT_LT(LineDist(net, U, V, nw.segU.Get(1), true, 1), 1e-12);
        EXPECT_LT(LineDist(net, U, V, nw.segV.Get(0), false, 0), 1e-12);
        EXPECT_LT(LineDist(net, U, V, nw.segV.Get(1), false, 1), 1e-12);
        for (int u = 0; u < 4; u++) {
            for (int v = 0; v < 4; v++) {
                EXPECT_EQ(net.Get(u, v).m_pnt, -1);
                EXPECT_EQ(net.Get(u, v).m_remap, -1);
                EXPECT_EQ(net.Get(u, v).m_duv.m_startI, -1);
                EXPECT_EQ(net.Get(u, v).m_duv.m_count, 0);
            }
        }
    }
}

// Sharing gives the boundary the segments' indices, the V segments last, so
// each corner carries its V segment's; inner items stay free.
TEST(Patch_NSegU_NSegV, SharedBoundaryTakesTheSegmentIndices)
{
    BezierNetwork nw(5);
    DynamicGrid<PntPw<double>> net;
    BKnot<double> U;
    BKnot<double> V;
    ASSERT_TRUE(Patch_NSegU_NSegV(net, U, V, nw.segU, nw.segV, nw.pnts, 1e-10, true));
    const int expected[4][4] = {{30, 31, 32, 33}, {11, -1, -1, 21}, {12, -1, -1, 22}, {40, 41, 42, 43}};
    for (int u = 0; u < 4; u++)
        for (int v = 0; v < 4; v++)
            EXPECT_EQ(net.Get(u, v).m_pnt, expected[u][v]) << u << " " << v;
}

// Three U segments start at one point, so the first row of their control
// points has no length: the other rows alone give the V parameters 0, 0.3
// and 1, at which the patch passes through the middle segment.
TEST(Patch_NSegU_NSegV, CollapsedRowDoesNotCount)
{
    const double y[] = {0, 0.3, 1};
    Segs segU;
    Segs segV;
    for (double yk : y)
        AddSeg(segU, {V3(0, 0, 0), V3(0.3, yk, 0.2), V3(0.7, yk, -0.1), V3(1, yk, 0.4)}, 3, kBezier3);
    AddSeg(segV, {V3(0, 0, 0), V3(0, 0, 0), V3(0, 0, 0)}, 2, {0, 0, 0, 1, 1, 1});
    AddSeg(segV, {V3(1, 0, 0.4), V3(1, 0.5, 0.4), V3(1, 1, 0.4)}, 2, {0, 0, 0, 1, 1, 1});
    DynamicGrid<V3> pnts;
    pnts.Alloc(2, 3);
    for (int k = 0; k < 3; k++) {
        pnts.GetM(0, k) = V3(0, 0, 0);
        pnts.GetM(1, k) = V3(1, y[k], 0.4);
    }
    DynamicGrid<PntPw<double>> net;
    BKnot<double> U;
    BKnot<double> V;
    ASSERT_TRUE(Patch_NSegU_NSegV(net, U, V, segU, segV, pnts, 1e-10, false));
    EXPECT_EQ(U.Degree(), 3);
    EXPECT_EQ(V.Degree(), 2);
    for (int k = 0; k < 3; k++)
        EXPECT_LT(LineDist(net, U, V, segU.Get(k), true, y[k]), 1e-12) << "U segment " << k;
    EXPECT_LT(LineDist(net, U, V, segV.Get(0), false, 0), 1e-12);
    EXPECT_LT(LineDist(net, U, V, segV.Get(1), false, 1), 1e-12);
}

// Five V segments put the tensor knot 0.5 into U; the U segments' knot
// 1e-12 above it snaps onto it within the tolerance, so no knot is added,
// and stays a knot of its own without one.
TEST(Patch_NSegU_NSegV, LoftKnotsWithinTheToleranceSnapToTheTensorKnots)
{
    const double near = 0.5 + 1e-12;
    Segs segU;
    Segs segV;
    for (int k = 0; k < 2; k++)
        AddSeg(segU, {V3(0, k, 0), V3(0.2, k, 0), V3(0.5, k, 0), V3(0.8, k, 0), V3(1, k, 0)}, 3,
               {0, 0, 0, 0, near, 1, 1, 1, 1});
    DynamicGrid<V3> pnts;
    pnts.Alloc(5, 2);
    for (int i = 0; i < 5; i++) {
        AddSeg(segV, {V3(i / 4.0, 0, 0), V3(i / 4.0, 1, 0)}, 1, {0, 0, 1, 1});
        for (int k = 0; k < 2; k++)
            pnts.GetM(i, k) = V3(i / 4.0, k, 0);
    }
    struct Case {
        double tol;
        std::vector<double> knots;
    };
    const Case cases[] = {
        {1e-10, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}},
        {1e-13, {0, 0, 0, 0, 0.5, near, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tol);
        DynamicGrid<PntPw<double>> net;
        BKnot<double> U;
        BKnot<double> V;
        ASSERT_TRUE(Patch_NSegU_NSegV(net, U, V, segU, segV, pnts, c.tol, false));
        EXPECT_EQ(Values(U), c.knots);
        EXPECT_EQ(Values(V), (std::vector<double>{0, 0, 1, 1}));
        EXPECT_EQ(net.CountU(), int(c.knots.size()) - 4);
        EXPECT_LT(LineDist(net, U, V, segU.Get(0), true, 0), 1e-12);
    }
}

// The network cannot give a patch: the answer is false and the outputs are
// as they were.
TEST(Patch_NSegU_NSegV, UnbuildableNetworksAnswerFalseAndChangeNothing)
{
    const std::vector<V3> line3 = {V3(0, 0, 0), V3(0.3, 0.1, 0), V3(0.7, -0.1, 0), V3(1, 0, 0)};
    const auto shifted = [](std::vector<V3> P, double y) {
        for (V3& q : P)
            q.y += y;
        return P;
    };
    // A loop starts and ends at one point, so both V segments coincide.
    const std::vector<V3> loop = {V3(0, 0, 0), V3(0.5, 0.2, 0), V3(0.5, -0.2, 0), V3(0, 0, 0)};
    enum Shape { kLine, kPoint, kLoop };
    struct Case {
        const char* name;
        std::vector<double> ys;  // the U segments: their shape moved by y
        Shape shape;
    };
    const Case cases[] = {
        {"one U segment", {0}, kLine},
        {"every point coincides", {0, 1}, kPoint},
        {"the V segments coincide", {0, 1}, kLoop},
        {"two U segments coincide (singular system)", {0, 1, 1}, kLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Segs segU;
        Segs segV;
        const int n = int(c.ys.size());
        DynamicGrid<V3> pnts;
        pnts.Alloc(2, n);
        for (int k = 0; k < n; k++) {
            const std::vector<V3> P = c.shape == kPoint ? std::vector<V3>(4, V3(0, 0, 0))
                                                        : shifted(c.shape == kLoop ? loop : line3, c.ys[k]);
            AddSeg(segU, P, 3, kBezier3);
            pnts.GetM(0, k) = P.front();
            pnts.GetM(1, k) = P.back();
        }
        for (int i = 0; i < 2; i++) {
            std::vector<V3> P;
            for (int k = 0; k < n; k++)
                P.push_back(pnts.Get(i, k));
            if (n == 1)
                P.push_back(P.front() + V3(0, 1, 0));
            AddSeg(segV, P, int(P.size()) - 1, P.size() == 2 ? std::initializer_list<double>{0, 0, 1, 1}
                                                             : std::initializer_list<double>{0, 0, 0, 1, 1, 1});
        }
        DynamicGrid<PntPw<double>> net;
        BKnot<double> U = Knots(1, {0, 0, 1, 1});
        BKnot<double> V = Knots(1, {0, 0, 2, 2});
        EXPECT_FALSE(Patch_NSegU_NSegV(net, U, V, segU, segV, pnts, 1e-10, true));
        EXPECT_EQ(net.CountU(), 0);
        EXPECT_EQ(net.CountMemU(), 0);
        EXPECT_EQ(Values(U), (std::vector<double>{0, 0, 1, 1}));
        EXPECT_EQ(Values(V), (std::vector<double>{0, 0, 2, 2}));
        EXPECT_EQ(U.Degree(), 1);
    }
}

} // namespace

} // namespace PatchNSeg_test
