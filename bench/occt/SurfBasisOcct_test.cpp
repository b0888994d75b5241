// Net evaluation against OpenCASCADE's Geom_BSplineSurface: on random
// clamped bicubic nets (6 x 7 to 9 x 9, non-uniform knots) the point and the
// first partial derivatives at random parameter pairs against D0 and D1, and
// knot insertion along U and V against InsertUKnot / InsertVKnot. Also the
// degree elevation of plain homogeneous rows against IncreaseDegree.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/DegreeSegFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Basis/SurfBasis.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Knot/SurfKnotFnc.h"
#include "RandomCurveOcct.h"
#include "testing/NetTesting.h"

namespace SurfBasisOcct_test {

namespace {

using namespace orbak_occt;

// The distinct knots and their multiplicities of a knot vector.
void Breaks(const BKnot<double>& U, TColStd_Array1OfReal*& knots, TColStd_Array1OfInteger*& mults)
{
    std::vector<double> k;
    std::vector<int> m;
    for (int i = 0; i < U.Count(); i++) {
        if (!k.empty() && k.back() == U.Get(i)) {
            m.back()++;
        } else {
            k.push_back(U.Get(i));
            m.push_back(1);
        }
    }
    knots = new TColStd_Array1OfReal(1, int(k.size()));
    mults = new TColStd_Array1OfInteger(1, int(k.size()));
    for (size_t i = 0; i < k.size(); i++) {
        knots->SetValue(int(i) + 1, k[i]);
        mults->SetValue(int(i) + 1, m[i]);
    }
}

struct RandomNet {
    DynamicGrid<PntP<double>> net;
    BKnot<double> U, V;
    Handle(Geom_BSplineSurface) occ;
    double size = 0;  // the diagonal of the net's box

    explicit RandomNet(std::mt19937_64& rng)
    {
        const int nu = 6 + int(rng() % 4);
        const int nv = 7 + int(rng() % 3);
        std::uniform_real_distribution<double> start(-5, 5), len(0.5, 4);
        const double a = start(rng), c = start(rng);
        orbak_testing::FillNet(net, orbak_testing::RandomNetPos(nu, nv, 0, 0, rng));
        orbak_testing::FillRandomClampedKnots(U, 3, nu, a, a + len(rng), rng);
        orbak_testing::FillRandomClampedKnots(V, 3, nv, c, c + len(rng), rng);
        TColgp_Array2OfPnt poles(1, nu, 1, nv);
        Vec3<double> lo(1e300, 1e300, 1e300), hi(-1e300, -1e300, -1e300);
        for (int u = 0; u < nu; u++)
            for (int v = 0; v < nv; v++) {
                const Vec3<double>& q = net.Get(u, v).m_pos;
                poles.SetValue(u + 1, v + 1, gp_Pnt(q.x, q.y, q.z));
                for (int k = 0; k < 3; k++) {
                    lo[k] = std::min(lo[k], q[k]);
                    hi[k] = std::max(hi[k], q[k]);
                }
            }
        size = (hi - lo).Length();
        TColStd_Array1OfReal *uk, *vk;
        TColStd_Array1OfInteger *um, *vm;
        Breaks(U, uk, um);
        Breaks(V, vk, vm);
        occ = new Geom_BSplineSurface(poles, *uk, *vk, *um, *vm, 3, 3);
        delete uk;
        delete vk;
        delete um;
        delete vm;
    }

    double U0() const { return U.Get(3); }
    double U1() const { return U.Get(U.Count() - 4); }
    double V0() const { return V.Get(3); }
    double V1() const { return V.Get(V.Count() - 4); }
};

double Gap(const Vec3<double>& a, const gp_Pnt& b)
{
    return (a - Vec3<double>(b.X(), b.Y(), b.Z())).Length();
}
double Gap(const Vec3<double>& a, const gp_Vec& b)
{
    return (a - Vec3<double>(b.X(), b.Y(), b.Z())).Length();
}

TEST(SurfBasisAgainstOcct, PointAndFirstDerivativesOfBicubicNets)
{
    std::mt19937_64 rng(2023);
    double worst = 0;
    for (int n = 0; n < 100; n++) {
        const RandomNet s(rng);
        std::uniform_real_distribution<double> pu(s.U0(), s.U1()), pv(s.V0(), s.V1());
        for (int k = 0; k < 100; k++) {
            // The corners and the knot lines are parameters too.
            const double u = k == 0 ? s.U0() : k == 1 ? s.U1() : k == 2 ? s.U.Get(5) : pu(rng);
            const double v = k == 0 ? s.V0() : k == 1 ? s.V1() : k == 2 ? s.V.Get(4) : pv(rng);
            SurfBasis<double> b;
            SurfBasis<double>::CalcBasis(b, s.U, s.V, u, v);
            Vec3<double> S;
            EvalPnt(b, S, s.net);
            SurfBasisDer1<double> b1;
            SurfBasisDer1<double>::CalcBasis(b1, s.U, s.V, u, v);
            SurfDerMatrix<double, 2> m;
            CalcDerMatrix1(b1, m, s.net);
            gp_Pnt P0, P1;
            gp_Vec Du, Dv;
            s.occ->D0(u, v, P0);
            s.occ->D1(u, v, P1, Du, Dv);
            const double gap = std::max({Gap(S, P0), Gap(m.Get(0, 0), P1), Gap(m.Get(1, 0), Du), Gap(m.Get(0, 1), Dv)});
            worst = std::max(worst, gap / s.size);
            ASSERT_LE(gap, 1e-12 * s.size) << "net " << n << " at " << u << ", " << v;
        }
    }
    ::testing::Test::RecordProperty("worst", std::to_string(worst));
}

// The poles and the flat knots of a net after insertion against the surface's.
double CompareNet(const DynamicGrid<PntP<double>>& net, const BKnot<double>& U, const BKnot<double>& V,
                  const Geom_BSplineSurface& occ)
{
    EXPECT_EQ(net.CountU(), occ.NbUPoles());
    EXPECT_EQ(net.CountV(), occ.NbVPoles());
    if (net.CountU() != occ.NbUPoles() || net.CountV() != occ.NbVPoles())
        return 1e300;
    double worst = 0;
    for (int u = 0; u < net.CountU(); u++)
        for (int v = 0; v < net.CountV(); v++)
            worst = std::max(worst, Gap(net.Get(u, v).m_pos, occ.Pole(u + 1, v + 1)));
    TColStd_Array1OfReal useq(1, occ.NbUPoles() + 4), vseq(1, occ.NbVPoles() + 4);
    occ.UKnotSequence(useq);
    occ.VKnotSequence(vseq);
    EXPECT_EQ(U.Count(), useq.Length());
    EXPECT_EQ(V.Count(), vseq.Length());
    for (int k = 0; k < U.Count() && k < useq.Length(); k++)
        worst = std::max(worst, std::fabs(U.Get(k) - useq(k + 1)));
    for (int k = 0; k < V.Count() && k < vseq.Length(); k++)
        worst = std::max(worst, std::fabs(V.Get(k) - vseq(k + 1)));
    return worst;
}

TEST(SurfBasisAgainstOcct, KnotInsertionAlongBothDirections)
{
    std::mt19937_64 rng(99);
    double worst = 0;
    for (int n = 0; n < 50; n++) {
        RandomNet s(rng);
        std::uniform_real_distribution<double> pu(s.U0(), s.U1()), pv(s.V0(), s.V1());
        // A value inside a span and one on an inner knot, in each direction.
        const double us[2] = {pu(rng), s.U.Get(4 + int(rng() % (s.U.Count() - 8)))};
        const double vs[2] = {pv(rng), s.V.Get(4 + int(rng() % (s.V.Count() - 8)))};
        for (int i = 0; i < 2; i++) {
            InsertKnotU(s.net, s.U, us[i], 2);
            s.occ->InsertUKnot(us[i], 1, 0.0, Standard_True);
        }
        for (int i = 0; i < 2; i++) {
            InsertKnotV(s.net, s.V, vs[i], 2);
            s.occ->InsertVKnot(vs[i], 1, 0.0, Standard_True);
        }
        const double gap = CompareNet(s.net, s.U, s.V, *s.occ);
        worst = std::max(worst, gap / s.size);
        ASSERT_LE(gap, 1e-12 * s.size) << "net " << n;
    }
    ::testing::Test::RecordProperty("worst", std::to_string(worst));
}

// Rows of plain homogeneous points (x·w, y·w, z·w, w) of degree 1 and 2
// raised to every higher degree up to 3.
TEST(DegreeRowsAgainstOcct, IncreaseDegreeOfHomogeneousRows)
{
    std::mt19937_64 rng(515);
    double worst = 0;
    int rows = 0;
    while (rows < 400) {
        const RandomCurve c = MakeCurve(rng, true);
        if (c.p == 3)
            continue;
        for (int p_new = c.p + 1; p_new <= 3; p_new++) {
            DynamicArray<Vec4<double>> Pw, Qw;
            BKnot<double> U, Uh;
            for (size_t i = 0; i < c.poles.size(); i++) {
                const double w = c.weights[i];
                Pw.AddItemToArray(Vec4<double>(c.poles[i].x * w, c.poles[i].y * w, c.poles[i].z * w, w), 8);
            }
            U.m_p = c.p;
            for (size_t i = 0; i < c.breaks.size(); i++)
                for (int m = 0; m < c.mults[i]; m++)
                    U.AddItemToArray(c.breaks[i], 16);
            DegreeElevateSeg(Qw, Uh, Pw, U, p_new);
            const Handle(Geom_BSplineCurve) occ = ToOcc(c);
            occ->IncreaseDegree(p_new);
            ASSERT_EQ(Uh.Degree(), p_new);
            ASSERT_EQ(Qw.Count(), occ->NbPoles());
            ASSERT_EQ(Uh.Count(), occ->NbPoles() + p_new + 1);
            double gap = 0;
            for (int i = 0; i < Qw.Count(); i++) {
                const Vec4<double>& q = Qw.Get(i);
                const gp_Pnt P = occ->Pole(i + 1);
                const double w = occ->Weight(i + 1);
                gap = std::max({gap, orbak_occt::Gap(Vec3<double>(q.x / q.w, q.y / q.w, q.z / q.w), P.X(), P.Y(), P.Z()),
                                std::fabs(q.w - w) / std::max(1.0, w)});
            }
            TColStd_Array1OfReal seq(1, Uh.Count());
            occ->KnotSequence(seq);
            for (int k = 0; k < Uh.Count(); k++)
                gap = std::max(gap, std::fabs(Uh.Get(k) - seq(k + 1)) / std::max(1.0, std::fabs(seq(k + 1))));
            worst = std::max(worst, gap);
            ASSERT_LE(gap, 1e-12) << "row " << rows << " degree " << c.p << " to " << p_new;
            rows++;
        }
    }
    ::testing::Test::RecordProperty("worst", std::to_string(worst));
}

} // namespace

}  // namespace SurfBasisOcct_test
