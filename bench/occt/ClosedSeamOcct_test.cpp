// Closed (periodic) curves and surfaces whose seam knot is repeated, against
// OpenCASCADE's periodic B-splines of the same geometry: the seam knot
// inserted up to multiplicity p, and a repeated inner knot moved onto the
// seam by whole knot positions, so that the valid range starts or ends with
// a span of zero length. Points at both ends of the range, at every knot and
// at random parameters.
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Pnt.hxx>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/NurbsSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "testing/NurbsSurfaceTesting.h"

namespace ClosedSeamOcct_test {

namespace {

using V3 = Vec3<double>;

// One period: degree 1 to 3, L = 4 to 8 distinct control points and L simple
// knots of random spacing from a random start.
struct Period {
    int p = 1;
    std::vector<double> breaks;  // L + 1 values, the last one period on
    std::vector<double> flat;    // the kernel's closed vector, L + 2p + 1 knots
};

Period MakePeriod(std::mt19937_64& rng)
{
    std::uniform_real_distribution<double> unit(0, 1);
    Period d;
    d.p = 1 + int(rng() % 3);
    const int L = 4 + int(rng() % 5);
    double t = 4 * unit(rng) - 2;
    for (int i = 0; i <= L; i++) {
        d.breaks.push_back(t);
        t += 0.2 + unit(rng);
    }
    const double T = d.breaks.back() - d.breaks.front();
    for (int j = d.p; j >= 1; j--)
        d.flat.push_back(d.breaks[L - j] - T);
    for (double b : d.breaks)
        d.flat.push_back(b);
    for (int j = 1; j <= d.p; j++)
        d.flat.push_back(d.breaks[j] + T);
    return d;
}

int Distinct(const Period& d) { return int(d.breaks.size()) - 1; }

// Drawn one by one, so that every compiler builds the same poles.
template <class Dist>
V3 Draw(std::mt19937_64& rng, Dist& coord)
{
    const double x = coord(rng), y = coord(rng), z = coord(rng);
    return V3(x, y, z);
}

void OccKnots(const Period& d, TColStd_Array1OfReal& k, TColStd_Array1OfInteger& m)
{
    for (int i = 0; i <= Distinct(d); i++) {
        k.SetValue(i + 1, d.breaks[i]);
        m.SetValue(i + 1, 1);
    }
}

double Gap(const V3& a, const gp_Pnt& b)
{
    const double n = std::max(1.0, std::sqrt(b.X() * b.X() + b.Y() * b.Y() + b.Z() * b.Z()));
    return std::max({std::fabs(a.x - b.X()), std::fabs(a.y - b.Y()), std::fabs(a.z - b.Z())}) / n;
}

// The parameters to compare at: the ends of the valid range of K, every knot
// inside it and random ones.
std::vector<double> Params(std::mt19937_64& rng, const BKnot<double>& K)
{
    const double a = K.Get(K.Degree());
    const double b = K.Get(K.Count() - K.Degree() - 1);
    std::vector<double> ts = {a, b};
    for (int i = K.Degree(); i < K.Count() - K.Degree(); i++)
        ts.push_back(K.Get(i));
    std::uniform_real_distribution<double> t(a, b);
    for (int i = 0; i < 20; i++)
        ts.push_back(t(rng));
    return ts;
}

// The variants of one closed knot vector whose valid range starts or ends
// with a repeated knot: the seam knot inserted 1 .. p - 1 times (multiplicity
// 2 .. p), and an inner knot raised to multiplicity 2 .. p and then moved
// onto the seam by every whole shift. make (knots to insert, shift) builds
// one; compare checks it.
template <class Make, class Compare>
void ForEachRepeatedSeam(const Period& d, Make make, Compare compare)
{
    const int p = d.p;
    compare(make(std::vector<double>{}, 0), "as built");
    for (int m = 1; m < p; m++) {
        compare(make(std::vector<double>(m, d.breaks[0]), 0), "seam knot of multiplicity " + std::to_string(m + 1));
        const int L = Distinct(d);
        for (int shift = 0; shift < L + m; shift++)
            compare(make(std::vector<double>(m, d.breaks[2]), shift),
                    "inner knot of multiplicity " + std::to_string(m + 1) + " shifted by " + std::to_string(shift));
    }
}

TEST(ClosedSeamAgainstOcct, CurvesEvaluateLikeThePeriodicForm)
{
    std::mt19937_64 rng(42105);
    std::uniform_real_distribution<double> coord(-10, 10), weight(0.3, 3);
    double worst = 0;
    int compared = 0;
    for (int curve = 0; curve < 200; curve++) {
        const Period d = MakePeriod(rng);
        const int L = Distinct(d);
        std::vector<V3> poles(L);
        std::vector<double> weights(L);
        for (int i = 0; i < L; i++) {
            poles[i] = Draw(rng, coord);
            weights[i] = curve % 2 == 0 ? 1.0 : weight(rng);
        }
        TColgp_Array1OfPnt P(1, L);
        TColStd_Array1OfReal W(1, L);
        for (int i = 0; i < L; i++) {
            P.SetValue(i + 1, gp_Pnt(poles[i].x, poles[i].y, poles[i].z));
            W.SetValue(i + 1, weights[i]);
        }
        TColStd_Array1OfReal K(1, L + 1);
        TColStd_Array1OfInteger M(1, L + 1);
        OccKnots(d, K, M);
        const Handle(Geom_BSplineCurve) occ = new Geom_BSplineCurve(P, W, K, M, d.p, true);

        ObjectArray<PntPw<double>> pw;
        ::ReAllocObjArray(pw.m_array, L + d.p, pw.m_count, pw.m_count_mem);
        for (int i = 0; i < L + d.p; i++) {
            pw.GetM(i).Alloc(poles[i % L], -1);
            pw.GetM(i).ChangeWeight(weights[i % L]);
        }
        BKnot<double> U;
        U.m_p = d.p;
        for (double k : d.flat)
            U.AddItemToArray(k, 16);
        NurbsSegment<double> seg(pw, U);
        seg.RefreshClosed();
        ASSERT_TRUE(seg.Knot().IsValid());
        ASSERT_TRUE(seg.m_closed);

        ForEachRepeatedSeam(
            d,
            [&](const std::vector<double>& knots, int shift) {
                DynamicArray<double> k;
                for (double t : knots)
                    k.AddItemToArray(t, 4);
                std::unique_ptr<BaseSegment<double>> c(knots.empty() ? seg.Clone() : seg.CloneInsertKnot(k));
                if (shift > 0)
                    c->ShiftClosed(shift);
                return c;
            },
            [&](const std::unique_ptr<BaseSegment<double>>& c, const std::string& what) {
                ASSERT_TRUE(c->Knot().IsValid()) << what;
                for (double t : Params(rng, c->Knot())) {
                    const V3 S = c->CalcPnt(t);
                    ASSERT_TRUE(std::isfinite(S.x) && std::isfinite(S.y) && std::isfinite(S.z))
                        << "curve " << curve << ", " << what << ", t " << t;
                    gp_Pnt Q;
                    occ->D0(t, Q);
                    const double g = Gap(S, Q);
                    EXPECT_LE(g, 1e-12) << "curve " << curve << " of degree " << d.p << ", " << what << ", t " << t;
                    worst = std::max(worst, g);
                    compared++;
                }
            });
    }
    EXPECT_GT(compared, 20000);
    RecordProperty("worst", std::to_string(worst));
}

TEST(ClosedSeamAgainstOcct, SurfacesClosedInVEvaluateLikeThePeriodicForm)
{
    std::mt19937_64 rng(42106);
    std::uniform_real_distribution<double> coord(-10, 10), weight(0.5, 2);
    double worst = 0;
    int compared = 0;
    for (int surface = 0; surface < 60; surface++) {
        const Period d = MakePeriod(rng);
        const int L = Distinct(d);
        // Along U an open direction of degree 1 or 2 with one inner knot.
        const int pU = 1 + int(rng() % 2);
        const std::vector<double> ub = {0, 0.4, 1};
        std::vector<double> uflat(pU + 1, 0.0);
        uflat.push_back(0.4);
        uflat.insert(uflat.end(), pU + 1, 1.0);
        const int nU = int(uflat.size()) - pU - 1;
        std::vector<std::vector<V3>> poles(nU, std::vector<V3>(L));
        std::vector<std::vector<double>> weights(nU, std::vector<double>(L));
        for (int i = 0; i < nU; i++)
            for (int j = 0; j < L; j++) {
                poles[i][j] = Draw(rng, coord);
                weights[i][j] = weight(rng);
            }
        TColgp_Array2OfPnt P(1, nU, 1, L);
        TColStd_Array2OfReal W(1, nU, 1, L);
        for (int i = 0; i < nU; i++)
            for (int j = 0; j < L; j++) {
                P.SetValue(i + 1, j + 1, gp_Pnt(poles[i][j].x, poles[i][j].y, poles[i][j].z));
                W.SetValue(i + 1, j + 1, weights[i][j]);
            }
        TColStd_Array1OfReal uk(1, 3), vk(1, L + 1);
        TColStd_Array1OfInteger um(1, 3), vm(1, L + 1);
        for (int i = 0; i < 3; i++) {
            uk.SetValue(i + 1, ub[i]);
            um.SetValue(i + 1, i == 1 ? 1 : pU + 1);
        }
        OccKnots(d, vk, vm);
        const Handle(Geom_BSplineSurface) occ = new Geom_BSplineSurface(P, W, uk, vk, um, vm, pU, d.p, false, true);

        Points<double> store;
        std::unique_ptr<NurbsSurface<double>> s(orbak_testing::NewNurbsSurface<double>(
            store, pU, uflat, d.p, d.flat, [&](int i, int j) { return poles[i][j]; },
            [&](int i, int j) { return weights[i][j]; }));
        ASSERT_TRUE(s->IsClosedV());

        ForEachRepeatedSeam(
            d,
            [&](const std::vector<double>& knots, int shift) {
                DynamicArray<double> k;
                for (double t : knots)
                    k.AddItemToArray(t, 4);
                std::unique_ptr<NurbsSurface<double>> c(
                    static_cast<NurbsSurface<double>*>(knots.empty() ? s->Clone(store) : s->CloneInsertKnot(nullptr, &k)));
                if (shift > 0)
                    c->ShiftClosedV(shift);
                return c;
            },
            [&](const std::unique_ptr<NurbsSurface<double>>& c, const std::string& what) {
                ASSERT_TRUE(c->KnotV().IsValid()) << what;
                for (double v : Params(rng, c->KnotV()))
                    for (double u : {0.0, 0.25, 0.4, 1.0}) {
                        V3 S;
                        c->CalcPnt(S, u, v);
                        ASSERT_TRUE(std::isfinite(S.x) && std::isfinite(S.y) && std::isfinite(S.z))
                            << "surface " << surface << ", " << what << ", at " << u << ", " << v;
                        const gp_Pnt Q = occ->Value(u, v);
                        const double g = Gap(S, Q);
                        EXPECT_LE(g, 1e-12) << "surface " << surface << ", " << what << ", at " << u << ", " << v;
                        worst = std::max(worst, g);
                        compared++;
                    }
            });
    }
    EXPECT_GT(compared, 10000);
    RecordProperty("worst", std::to_string(worst));
}

} // namespace

}  // namespace ClosedSeamOcct_test
