// Random clamped rational surfaces against OpenCASCADE's
// Geom_BSplineSurface: points, first and second derivatives and normals at
// random parameters, and the poles, weights and flat knots of one knot
// inserted along U or V; the hits of random lines against GeomAPI_IntCS.
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <GeomAPI_IntCS.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Line.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/NurbsSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "testing/NurbsSurfaceTesting.h"

namespace NurbsSurfaceOcct_test {

namespace {

using V3 = Vec3<double>;

// One clamped direction: degree 1 to 3, 4 to 8 poles, simple inner knots of
// random spacing over [a, a + len].
struct Direction {
    int p = 1;
    std::vector<double> breaks;
    std::vector<int> mults;
    std::vector<double> flat;
};

Direction MakeDirection(std::mt19937_64& rng)
{
    std::uniform_real_distribution<double> unit(0, 1);
    Direction d;
    d.p = 1 + int(rng() % 3);
    const int n = 4 + int(rng() % 5);
    const int spans = n - d.p;
    const double a = 4 * unit(rng) - 2, len = 0.5 + 3 * unit(rng);
    std::vector<double> w(spans);
    double sum = 0;
    for (double& x : w)
        sum += (x = 0.2 + unit(rng));
    double t = a;
    for (int i = 0; i <= spans; i++) {
        d.breaks.push_back(i == spans ? a + len : t);
        d.mults.push_back(i == 0 || i == spans ? d.p + 1 : 1);
        if (i < spans)
            t += len * w[i] / sum;
    }
    for (size_t i = 0; i < d.breaks.size(); i++)
        for (int m = 0; m < d.mults[i]; m++)
            d.flat.push_back(d.breaks[i]);
    return d;
}

struct RandomSurface {
    Direction U, V;
    std::vector<std::vector<V3>> poles;
    std::vector<std::vector<double>> weights;
};

RandomSurface MakeSurface(std::mt19937_64& rng)
{
    std::uniform_real_distribution<double> coord(-10, 10), weight(0.5, 2);
    RandomSurface s;
    s.U = MakeDirection(rng);
    s.V = MakeDirection(rng);
    const int nU = int(s.U.flat.size()) - s.U.p - 1;
    const int nV = int(s.V.flat.size()) - s.V.p - 1;
    s.poles.assign(nU, std::vector<V3>(nV));
    s.weights.assign(nU, std::vector<double>(nV));
    for (int i = 0; i < nU; i++)
        for (int j = 0; j < nV; j++) {
            s.poles[i][j] = V3(coord(rng), coord(rng), coord(rng));
            s.weights[i][j] = weight(rng);
        }
    return s;
}

Handle(Geom_BSplineSurface) ToOcc(const RandomSurface& s)
{
    const int nU = int(s.poles.size());
    const int nV = int(s.poles[0].size());
    TColgp_Array2OfPnt poles(1, nU, 1, nV);
    TColStd_Array2OfReal weights(1, nU, 1, nV);
    for (int i = 0; i < nU; i++)
        for (int j = 0; j < nV; j++) {
            poles.SetValue(i + 1, j + 1, gp_Pnt(s.poles[i][j].x, s.poles[i][j].y, s.poles[i][j].z));
            weights.SetValue(i + 1, j + 1, s.weights[i][j]);
        }
    const auto knots = [](const Direction& d, TColStd_Array1OfReal& k, TColStd_Array1OfInteger& m) {
        for (size_t i = 0; i < d.breaks.size(); i++) {
            k.SetValue(int(i) + 1, d.breaks[i]);
            m.SetValue(int(i) + 1, d.mults[i]);
        }
    };
    TColStd_Array1OfReal uk(1, int(s.U.breaks.size())), vk(1, int(s.V.breaks.size()));
    TColStd_Array1OfInteger um(1, int(s.U.breaks.size())), vm(1, int(s.V.breaks.size()));
    knots(s.U, uk, um);
    knots(s.V, vk, vm);
    return new Geom_BSplineSurface(poles, weights, uk, vk, um, vm, s.U.p, s.V.p);
}

template <class T>
NurbsSurface<T>* ToKernel(Points<T>& store, const RandomSurface& s)
{
    return orbak_testing::NewNurbsSurface<T>(
        store, s.U.p, s.U.flat, s.V.p, s.V.flat,
        [&](int i, int j) { return Vec3<T>(T(s.poles[i][j].x), T(s.poles[i][j].y), T(s.poles[i][j].z)); },
        [&](int i, int j) { return s.weights[i][j]; });
}

template <class T>
double Gap(const Vec3<T>& a, const gp_Vec& b)
{
    const double n = std::max(1.0, b.Magnitude());
    return std::max({std::fabs(a.x - b.X()), std::fabs(a.y - b.Y()), std::fabs(a.z - b.Z())}) / n;
}

double Gap(const V3& a, const gp_Pnt& b)
{
    return Gap(a, gp_Vec(b.X(), b.Y(), b.Z()));
}

// 1000 random parameter pairs over the valid ranges, ends included.
std::vector<std::pair<double, double>> Params(std::mt19937_64& rng, const RandomSurface& s)
{
    std::uniform_real_distribution<double> u(s.U.breaks.front(), s.U.breaks.back());
    std::uniform_real_distribution<double> v(s.V.breaks.front(), s.V.breaks.back());
    std::vector<std::pair<double, double>> out;
    out.push_back({s.U.breaks.front(), s.V.breaks.front()});
    out.push_back({s.U.breaks.back(), s.V.breaks.back()});
    while (out.size() < 1000)
        out.push_back({u(rng), v(rng)});
    return out;
}

TEST(NurbsSurfaceOcct, PointsDerivativesAndNormalsMatch)
{
    std::mt19937_64 rng(2027);
    double worst = 0, worst_norm = 0, worst_float = 0;
    for (int c = 0; c < 60; c++) {
        const RandomSurface rs = MakeSurface(rng);
        Handle(Geom_BSplineSurface) occ = ToOcc(rs);
        Points<double> store;
        std::unique_ptr<NurbsSurface<double>> s(ToKernel(store, rs));
        Points<float> store_f;
        std::unique_ptr<NurbsSurface<float>> f(ToKernel(store_f, rs));
        for (const auto& [u, v] : Params(rng, rs)) {
            gp_Pnt P;
            gp_Vec Du, Dv, Duu, Dvv, Duv;
            occ->D2(u, v, P, Du, Dv, Duu, Dvv, Duv);
            V3 S;
            s->CalcPnt(S, u, v);
            BRay<double> ru, rv, ruu, rvv, n;
            ASSERT_TRUE(s->CalcDer1(ru, rv, u, v));
            ASSERT_TRUE(s->CalcDer2(ruu, rvv, u, v));
            const double gap = std::max({Gap(S, P), Gap(ru.m_pnt, P), Gap(ru.m_norm, Du), Gap(rv.m_norm, Dv),
                                         Gap(ruu.m_pnt, P), Gap(ruu.m_norm, Duu), Gap(rvv.m_norm, Dvv)});
            EXPECT_LT(gap, 1e-12) << "surface " << c << " at " << u << ", " << v;
            worst = std::max(worst, gap);
            gp_Vec N = Du.Crossed(Dv);
            if (N.Magnitude() > 1e-6 && s->CalcRayNorm(n, u, v)) {
                N.Normalize();
                const double g = std::max(Gap(n.m_norm, N), Gap(n.m_pnt, P));
                EXPECT_LT(g, 1e-12) << "normal of " << c << " at " << u << ", " << v;
                worst_norm = std::max(worst_norm, g);
            }
            // The float instance at the same (float) parameters.
            Vec3<float> Sf;
            f->CalcPnt(Sf, float(u), float(v));
            V3 Sd;
            s->CalcPnt(Sd, std::clamp(double(float(u)), rs.U.breaks.front(), rs.U.breaks.back()),
                       std::clamp(double(float(v)), rs.V.breaks.front(), rs.V.breaks.back()));
            worst_float = std::max(worst_float, Gap(Sf, gp_Vec(Sd.x, Sd.y, Sd.z)));
        }
    }
    EXPECT_LT(worst_float, 1e-5);
    RecordProperty("worst", std::to_string(worst));
    RecordProperty("worst_normal", std::to_string(worst_norm));
}

// The worst gap between the kernel's net and knots and the surface's.
double CompareNet(const NurbsSurface<double>& s, const Geom_BSplineSurface& occ)
{
    EXPECT_EQ(s.CountU(), occ.NbUPoles());
    EXPECT_EQ(s.CountV(), occ.NbVPoles());
    if (s.CountU() != occ.NbUPoles() || s.CountV() != occ.NbVPoles())
        return 1e300;
    double worst = 0;
    for (int i = 0; i < s.CountU(); i++)
        for (int j = 0; j < s.CountV(); j++) {
            const PntPw<double>& item = s.m_net.Get(i, j);
            const double w = occ.Weight(i + 1, j + 1);
            worst = std::max({worst, Gap(item.Pos(), occ.Pole(i + 1, j + 1)),
                              std::fabs(item.Weight() - w) / std::max(1.0, w)});
        }
    TColStd_Array1OfReal us(1, occ.NbUPoles() + occ.UDegree() + 1);
    TColStd_Array1OfReal vs(1, occ.NbVPoles() + occ.VDegree() + 1);
    occ.UKnotSequence(us);
    occ.VKnotSequence(vs);
    EXPECT_EQ(s.KnotU().Count(), us.Length());
    EXPECT_EQ(s.KnotV().Count(), vs.Length());
    for (int k = 0; k < std::min(s.KnotU().Count(), us.Length()); k++)
        worst = std::max(worst, std::fabs(s.KnotU().Get(k) - us(k + 1)) / std::max(1.0, std::fabs(us(k + 1))));
    for (int k = 0; k < std::min(s.KnotV().Count(), vs.Length()); k++)
        worst = std::max(worst, std::fabs(s.KnotV().Get(k) - vs(k + 1)) / std::max(1.0, std::fabs(vs(k + 1))));
    return worst;
}

TEST(NurbsSurfaceOcct, CloneInsertKnotMatchesInsertUAndVKnot)
{
    std::mt19937_64 rng(77);
    for (int c = 0; c < 100; c++) {
        const RandomSurface rs = MakeSurface(rng);
        Points<double> store;
        std::unique_ptr<NurbsSurface<double>> s(ToKernel(store, rs));
        for (int dir : {0, 1}) {
            const Direction& d = dir == 0 ? rs.U : rs.V;
            // A value inside a random span, away from its knots.
            const int span = int(rng() % (d.breaks.size() - 1));
            const double t = d.breaks[span] + (0.1 + 0.8 * std::uniform_real_distribution<double>(0, 1)(rng)) *
                                                  (d.breaks[span + 1] - d.breaks[span]);
            DynamicArray<double> k;
            k.AddItemToArray(t, 1);
            std::unique_ptr<NurbsSurface<double>> ins(static_cast<NurbsSurface<double>*>(
                dir == 0 ? s->CloneInsertKnot(&k, nullptr) : s->CloneInsertKnot(nullptr, &k)));
            Handle(Geom_BSplineSurface) occ = ToOcc(rs);
            if (dir == 0)
                occ->InsertUKnot(t, 1, 0.0);
            else
                occ->InsertVKnot(t, 1, 0.0);
            EXPECT_LT(CompareNet(*ins, *occ), 1e-12) << "surface " << c << " direction " << dir;
            for (const auto& [u, v] : {std::pair{0.3, 0.6}, std::pair{0.9, 0.1}, std::pair{0.5, 0.5}}) {
                const double pu = rs.U.breaks.front() + u * (rs.U.breaks.back() - rs.U.breaks.front());
                const double pv = rs.V.breaks.front() + v * (rs.V.breaks.back() - rs.V.breaks.front());
                V3 a, b;
                s->CalcPnt(a, pu, pv);
                ins->CalcPnt(b, pu, pv);
                EXPECT_LT(Gap(b, gp_Vec(a.x, a.y, a.z)), 1e-12) << "surface " << c << " direction " << dir;
            }
        }
    }
}

// A rational bicubic of 6 x 6 poles over clamped uniform knots: a height
// field, poles (2i, 2j, z) with random z, so that a line meets every span
// cell at most once, as the search of a cell assumes.
RandomSurface MakeBicubic(std::mt19937_64& rng)
{
    std::uniform_real_distribution<double> coord(-2, 2), weight(0.5, 2);
    RandomSurface s;
    for (Direction* d : {&s.U, &s.V}) {
        d->p = 3;
        d->breaks = {0, 1.0 / 3, 2.0 / 3, 1};
        d->mults = {4, 1, 1, 4};
        d->flat = {0, 0, 0, 0, 1.0 / 3, 2.0 / 3, 1, 1, 1, 1};
    }
    s.poles.assign(6, std::vector<V3>(6));
    s.weights.assign(6, std::vector<double>(6));
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 6; j++) {
            s.poles[i][j] = V3(2 * i, 2 * j, coord(rng));
            s.weights[i][j] = weight(rng);
        }
    return s;
}

// Lines through random surface points, steeper than the height field, so
// that each meets a span cell at most once (a cell yields one hit): every
// point the reference finds is a hit, and every hit is a point it finds.
TEST(NurbsSurfaceOcct, CalcRayHitsMatchesIntCS)
{
    std::mt19937_64 rng(31);
    std::normal_distribution<double> gauss;
    int matched = 0;
    for (int c = 0; c < 10; c++) {
        const RandomSurface rs = MakeBicubic(rng);
        Points<double> store;
        std::unique_ptr<NurbsSurface<double>> s(ToKernel(store, rs));
        Handle(Geom_BSplineSurface) occ = ToOcc(rs);
        const std::vector<std::pair<double, double>> at = Params(rng, rs);
        for (int l = 0; l < 30; l++) {
            V3 p, d(0.1 * gauss(rng), 0.1 * gauss(rng), 1);
            s->CalcPnt(p, at[l].first, at[l].second);
            d *= 1 / std::sqrt(d.Dot(d));
            DynamicArray<SurFoot<double>> hits;
            s->CalcRayHits(hits, BRay<double>(p, d), 1e-10);
            GeomAPI_IntCS inter(new Geom_Line(gp_Pnt(p.x, p.y, p.z), gp_Dir(d.x, d.y, d.z)), occ);
            ASSERT_TRUE(inter.IsDone());
            const auto dist = [](const V3& a, const gp_Pnt& b) { return b.Distance(gp_Pnt(a.x, a.y, a.z)); };
            const auto nearest_hit = [&](const gp_Pnt& q) {
                double best = 1e300;
                for (int h = 0; h < hits.Count(); h++)
                    best = std::min(best, dist(hits.Get(h).m_pnt, q));
                return best;
            };
            const auto nearest_occ = [&](const V3& q) {
                double best = 1e300;
                for (int k = 1; k <= inter.NbPoints(); k++)
                    best = std::min(best, dist(q, inter.Point(k)));
                return best;
            };
            for (int k = 1; k <= inter.NbPoints(); k++, matched++)
                EXPECT_LT(nearest_hit(inter.Point(k)), 1e-9) << "surface " << c << " line " << l << " point " << k;
            for (int h = 0; h < hits.Count(); h++)
                EXPECT_LT(nearest_occ(hits.Get(h).m_pnt), 1e-9) << "surface " << c << " line " << l << " hit " << h;
        }
    }
    EXPECT_GE(matched, 300);
}

} // namespace

}  // namespace NurbsSurfaceOcct_test
