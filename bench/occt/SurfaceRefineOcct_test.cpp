// Knot refinement of random rational nets against OpenCASCADE's
// Geom_BSplineSurface: the poles, weights and flat knots of
// RefineSurKnotU_Legacy and RefineSurKnotV_Legacy against InsertUKnots and
// InsertVKnots, for homogeneous and for weighted-reference nets.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Pnt.hxx>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Interpolate/RefineSurFnc.h"
#include "RandomCurveOcct.h"

namespace SurfaceRefineOcct_test {

namespace {

using namespace orbak_occt;

struct RandomSurface {
    RandomCurve u, v;  // knot structures only
    std::vector<std::vector<V3>> poles;
    std::vector<std::vector<double>> weights;
};

RandomSurface MakeSurface(std::mt19937_64& rng)
{
    std::uniform_real_distribution<double> coord(-10, 10), weight(0.5, 2);
    RandomSurface s;
    s.u = MakeCurve(rng, false);
    s.v = MakeCurve(rng, false);
    const int nu = int(s.u.poles.size()), nv = int(s.v.poles.size());
    s.poles.assign(nu, std::vector<V3>(nv));
    s.weights.assign(nu, std::vector<double>(nv));
    for (int i = 0; i < nu; i++)
        for (int j = 0; j < nv; j++) {
            s.poles[i][j] = V3(coord(rng), coord(rng), coord(rng));
            s.weights[i][j] = weight(rng);
        }
    return s;
}

Handle(Geom_BSplineSurface) ToOccSurface(const RandomSurface& s)
{
    const int nu = int(s.poles.size()), nv = int(s.poles[0].size());
    TColgp_Array2OfPnt poles(1, nu, 1, nv);
    TColStd_Array2OfReal weights(1, nu, 1, nv);
    for (int i = 0; i < nu; i++)
        for (int j = 0; j < nv; j++) {
            poles.SetValue(i + 1, j + 1, gp_Pnt(s.poles[i][j].x, s.poles[i][j].y, s.poles[i][j].z));
            weights.SetValue(i + 1, j + 1, s.weights[i][j]);
        }
    auto knots = [](const RandomCurve& c, TColStd_Array1OfReal& k, TColStd_Array1OfInteger& m) {
        for (size_t i = 0; i < c.breaks.size(); i++) {
            k.SetValue(int(i) + 1, c.breaks[i]);
            m.SetValue(int(i) + 1, c.mults[i]);
        }
    };
    TColStd_Array1OfReal uk(1, int(s.u.breaks.size())), vk(1, int(s.v.breaks.size()));
    TColStd_Array1OfInteger um(1, int(s.u.breaks.size())), vm(1, int(s.v.breaks.size()));
    knots(s.u, uk, um);
    knots(s.v, vk, vm);
    return new Geom_BSplineSurface(poles, weights, uk, vk, um, vm, s.u.p, s.v.p);
}

void FillKnots(const RandomCurve& c, BKnot<double>& K)
{
    K.m_p = c.p;
    for (size_t i = 0; i < c.breaks.size(); i++)
        for (int m = 0; m < c.mults[i]; m++)
            K.AddItemToArray(c.breaks[i], 16);
}

const Vec4<double>& HomOf(const Vec4<double>& p)
{
    return p;
}
const Vec4<double>& HomOf(const PntPw<double>& p)
{
    return p.m_posw;
}
void SetHomOf(Vec4<double>& p, const Vec4<double>& h)
{
    p = h;
}
void SetHomOf(PntPw<double>& p, const Vec4<double>& h)
{
    p.m_posw = h;
}

// 1 to 8 ascending values strictly inside the valid range, each new value
// listed once or twice while the knot stays within multiplicity p.
std::vector<double> MakeValues(std::mt19937_64& rng, const RandomCurve& c)
{
    const double a = c.breaks.front(), b = c.breaks.back();
    std::uniform_real_distribution<double> param(a + 1e-6 * (b - a), b - 1e-6 * (b - a));
    std::vector<double> X;
    const int count = 1 + int(rng() % 8);
    for (int i = 0; i < count; i++) {
        const double x = param(rng);
        X.push_back(x);
        if (c.p > 1 && rng() % 3 == 0)
            X.push_back(x);
    }
    std::sort(X.begin(), X.end());
    return X;
}

// The worst gap of the net and knots against the surface's, relative to
// max(1, |value|); counts must agree.
template <class Item>
double Compare(const DynamicGrid<Item>& Q, const BKnot<double>& K, const Geom_BSplineSurface& occ, bool inU)
{
    EXPECT_EQ(Q.CountU(), occ.NbUPoles());
    EXPECT_EQ(Q.CountV(), occ.NbVPoles());
    if (Q.CountU() != occ.NbUPoles() || Q.CountV() != occ.NbVPoles())
        return 1e300;
    double worst = 0;
    for (int i = 0; i < Q.CountU(); i++)
        for (int j = 0; j < Q.CountV(); j++) {
            const Vec4<double>& h = HomOf(Q.Get(i, j));
            const gp_Pnt P = occ.Pole(i + 1, j + 1);
            const double w = occ.Weight(i + 1, j + 1);
            worst = std::max({worst, Gap(V3(h.x / h.w, h.y / h.w, h.z / h.w), P.X(), P.Y(), P.Z()),
                              std::fabs(h.w - w) / std::max(1.0, w)});
        }
    const int nk = inU ? occ.NbUPoles() + occ.UDegree() + 1 : occ.NbVPoles() + occ.VDegree() + 1;
    EXPECT_EQ(K.Count(), nk);
    if (K.Count() != nk)
        return 1e300;
    TColStd_Array1OfReal seq(1, nk);
    if (inU)
        occ.UKnotSequence(seq);
    else
        occ.VKnotSequence(seq);
    for (int k = 0; k < nk; k++)
        worst = std::max(worst, std::fabs(K.Get(k) - seq(k + 1)) / std::max(1.0, std::fabs(seq(k + 1))));
    return worst;
}

template <class Item>
void CompareRefine(bool inU, unsigned seed)
{
    std::mt19937_64 rng(seed);
    double worst = 0;
    for (int s = 0; s < 300; s++) {
        const RandomSurface rs = MakeSurface(rng);
        DynamicGrid<Item> P;
        P.Alloc(int(rs.poles.size()), int(rs.poles[0].size()));
        for (int i = 0; i < P.CountU(); i++)
            for (int j = 0; j < P.CountV(); j++) {
                const V3& q = rs.poles[i][j];
                const double w = rs.weights[i][j];
                SetHomOf(P.GetM(i, j), Vec4<double>(q.x * w, q.y * w, q.z * w, w));
            }
        BKnot<double> U, V;
        FillKnots(rs.u, U);
        FillKnots(rs.v, V);
        const std::vector<double> values = MakeValues(rng, inU ? rs.u : rs.v);
        DynamicArray<double> X;
        for (double x : values)
            X.AddItemToArray(x, 16);
        DynamicGrid<Item> Q;
        BKnot<double> bar;
        ASSERT_TRUE(inU ? RefineSurKnotU_Legacy(Q, bar, P, U, X) : RefineSurKnotV_Legacy(Q, bar, P, V, X));

        Handle(Geom_BSplineSurface) occ = ToOccSurface(rs);
        std::vector<double> distinct;
        std::vector<int> mults;
        for (double x : values) {
            if (!distinct.empty() && distinct.back() == x) {
                mults.back()++;
            } else {
                distinct.push_back(x);
                mults.push_back(1);
            }
        }
        TColStd_Array1OfReal k(1, int(distinct.size()));
        TColStd_Array1OfInteger m(1, int(distinct.size()));
        for (size_t i = 0; i < distinct.size(); i++) {
            k.SetValue(int(i) + 1, distinct[i]);
            m.SetValue(int(i) + 1, mults[i]);
        }
        if (inU)
            occ->InsertUKnots(k, m, 0.0, true);
        else
            occ->InsertVKnots(k, m, 0.0, true);
        worst = std::max(worst, Compare(Q, bar, *occ, inU));
    }
    EXPECT_LE(worst, 1e-12);
}

TEST(SurfaceRefineOcct, RefineUMatchesInsertUKnots)
{
    CompareRefine<Vec4<double>>(true, 301);
    CompareRefine<PntPw<double>>(true, 302);
}

TEST(SurfaceRefineOcct, RefineVMatchesInsertVKnots)
{
    CompareRefine<Vec4<double>>(false, 303);
    CompareRefine<PntPw<double>>(false, 304);
}

} // namespace

} // namespace SurfaceRefineOcct_test
