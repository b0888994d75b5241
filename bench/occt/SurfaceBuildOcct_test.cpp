// Degree raising of random rational NURBS surfaces against OpenCASCADE's
// Geom_BSplineSurface::IncreaseDegree: poles, weights and flat knots of
// NurbsSurface::DegreeElevateU and DegreeElevateV.
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Pnt.hxx>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/NurbsSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "RandomCurveOcct.h"
#include "testing/NurbsSurfaceTesting.h"

namespace SurfaceBuildOcct_test {

namespace {

using namespace orbak_occt;

// A random curve's knot structure of degree below 3.
RandomCurve LowCurve(std::mt19937_64& rng)
{
    RandomCurve c = MakeCurve(rng, false);
    while (c.p == 3)
        c = MakeCurve(rng, false);
    return c;
}

std::vector<double> Flat(const RandomCurve& c)
{
    std::vector<double> k;
    for (size_t i = 0; i < c.breaks.size(); i++)
        for (int m = 0; m < c.mults[i]; m++)
            k.push_back(c.breaks[i]);
    return k;
}

Handle(Geom_BSplineSurface) ToOccSurface(const RandomCurve& u, const RandomCurve& v,
                                         const std::vector<std::vector<V3>>& P,
                                         const std::vector<std::vector<double>>& W)
{
    const int nu = int(P.size()), nv = int(P[0].size());
    TColgp_Array2OfPnt poles(1, nu, 1, nv);
    TColStd_Array2OfReal weights(1, nu, 1, nv);
    for (int i = 0; i < nu; i++)
        for (int j = 0; j < nv; j++) {
            poles.SetValue(i + 1, j + 1, gp_Pnt(P[i][j].x, P[i][j].y, P[i][j].z));
            weights.SetValue(i + 1, j + 1, W[i][j]);
        }
    const auto knots = [](const RandomCurve& c, TColStd_Array1OfReal& k, TColStd_Array1OfInteger& m) {
        for (size_t i = 0; i < c.breaks.size(); i++) {
            k.SetValue(int(i) + 1, c.breaks[i]);
            m.SetValue(int(i) + 1, c.mults[i]);
        }
    };
    TColStd_Array1OfReal uk(1, int(u.breaks.size())), vk(1, int(v.breaks.size()));
    TColStd_Array1OfInteger um(1, int(u.breaks.size())), vm(1, int(v.breaks.size()));
    knots(u, uk, um);
    knots(v, vk, vm);
    return new Geom_BSplineSurface(poles, weights, uk, vk, um, vm, u.p, v.p);
}

TEST(DegreeElevateOcct, RaisedNetsMatchIncreaseDegree)
{
    std::mt19937_64 rng(2611);
    std::uniform_real_distribution<double> coord(-10, 10), weight(0.2, 5);
    for (int run = 0; run < 40; run++) {
        const bool along_u = run % 2 == 0;
        const RandomCurve a = LowCurve(rng);
        const RandomCurve b = MakeCurve(rng, false);
        const RandomCurve& u = along_u ? a : b;
        const RandomCurve& v = along_u ? b : a;
        const int nu = int(u.poles.size()), nv = int(v.poles.size());
        std::vector<std::vector<V3>> P(nu, std::vector<V3>(nv));
        std::vector<std::vector<double>> W(nu, std::vector<double>(nv));
        for (int i = 0; i < nu; i++)
            for (int j = 0; j < nv; j++) {
                P[i][j] = V3(coord(rng), coord(rng), coord(rng));
                W[i][j] = weight(rng);
            }
        Points<double> store;
        std::unique_ptr<NurbsSurface<double>> s(orbak_testing::NewNurbsSurface<double>(
            store, u.p, Flat(u), v.p, Flat(v), [&](int i, int j) { return P[i][j]; },
            [&](int i, int j) { return W[i][j]; }, false));
        Handle(Geom_BSplineSurface) occ = ToOccSurface(u, v, P, W);
        SCOPED_TRACE(testing::Message() << "run " << run << (along_u ? " U" : " V") << " from " << a.p);
        if (along_u) {
            ASSERT_TRUE(s->DegreeElevateU(3));
            occ->IncreaseDegree(3, v.p);
        } else {
            ASSERT_TRUE(s->DegreeElevateV(3));
            occ->IncreaseDegree(u.p, 3);
        }
        ASSERT_EQ(s->CountU(), occ->NbUPoles());
        ASSERT_EQ(s->CountV(), occ->NbVPoles());
        double worst = 0;
        for (int i = 0; i < s->CountU(); i++)
            for (int j = 0; j < s->CountV(); j++) {
                const PntPw<double>& q = s->m_net.Get(i, j);
                const gp_Pnt R = occ->Pole(i + 1, j + 1);
                const V3 p = q.Pos();
                worst = std::max({worst, std::fabs(p.x - R.X()), std::fabs(p.y - R.Y()), std::fabs(p.z - R.Z()),
                                  std::fabs(q.Weight() - occ->Weight(i + 1, j + 1))});
            }
        EXPECT_LT(worst, 1e-12);
        const BKnot<double>& K = along_u ? s->KnotU() : s->KnotV();
        const int n = along_u ? occ->NbUKnots() : occ->NbVKnots();
        std::vector<double> flat;
        for (int i = 1; i <= n; i++) {
            const int m = along_u ? occ->UMultiplicity(i) : occ->VMultiplicity(i);
            for (int k = 0; k < m; k++)
                flat.push_back(along_u ? occ->UKnot(i) : occ->VKnot(i));
        }
        ASSERT_EQ(K.Count(), int(flat.size()));
        EXPECT_EQ(K.Degree(), 3);
        for (int i = 0; i < K.Count(); i++)
            EXPECT_NEAR(K.Get(i), flat[i], 1e-12);
    }
}

} // namespace

} // namespace SurfaceBuildOcct_test
