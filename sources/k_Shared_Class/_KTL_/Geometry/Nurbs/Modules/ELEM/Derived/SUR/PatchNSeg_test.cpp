#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/PatchNSeg.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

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

} // namespace

} // namespace PatchNSeg_test
