// Rational surface evaluation against OpenCASCADE's Geom_BSplineSurface on
// the same bicubic net of 6 x 6 poles (clamped uniform knots, weights in
// [0.5, 2]) at a million random parameter pairs: the point (D0), the point
// with both first derivatives (D1), and the unit normal (D1, the cross
// product and its normalisation); eight knots inserted along U into a clone
// of the net; and every hit of 300 random lines through the surface. The two
// kernels are compared first. The lines meet a second net of the same kind, a
// height field (poles (2i, 2j, z)), steeply: each span cell at most once, so
// that both kernels find the same points (bench/occt checks it).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <GeomAPI_IntCS.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Line.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Dir.hxx>
#include <gp_Lin.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <benchmark/benchmark.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/NurbsSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "bench/SideBySide.h"

namespace {

constexpr int kSurfPoles = 6;
constexpr int kSurfDegree = 3;
constexpr int kSurfParams = 1000000;
constexpr int kSurfLines = 300;

struct RationalBicubic {
    Points<double> store;
    std::unique_ptr<NurbsSurface<double>> surf;
    Handle(Geom_BSplineSurface) occ;
    std::vector<std::pair<double, double>> params;
    // Knots to insert, inside the spans and away from their ends, ascending.
    DynamicArray<double> inserted;
    // Steep lines through random points of the surface.
    std::vector<BRay<double>> lines;

    explicit RationalBicubic(bool heightField)
    {
        std::mt19937_64 rng(13);
        std::uniform_real_distribution<double> coord(-10, 10), height(-2, 2), weight(0.5, 2), param(0, 1);
        surf = std::make_unique<NurbsSurface<double>>(store);
        const std::vector<double> flat{0, 0, 0, 0, 1.0 / 3, 2.0 / 3, 1, 1, 1, 1};
        for (BKnot<double>* k : {&surf->m_U, &surf->m_V}) {
            k->m_p = kSurfDegree;
            for (double t : flat)
                k->AddItemToArray(t, int(flat.size()));
        }
        surf->RefreshClosed();
        surf->m_net.Alloc(kSurfPoles, kSurfPoles);
        TColgp_Array2OfPnt poles(1, kSurfPoles, 1, kSurfPoles);
        TColStd_Array2OfReal weights(1, kSurfPoles, 1, kSurfPoles);
        for (int i = 0; i < kSurfPoles; i++)
            for (int j = 0; j < kSurfPoles; j++) {
                const Vec3<double> p = heightField ? Vec3<double>(2 * i, 2 * j, height(rng))
                                                   : Vec3<double>(coord(rng), coord(rng), coord(rng));
                const double w = weight(rng);
                surf->m_net.GetM(i, j).Alloc(p, store.AddPnt(p));
                surf->m_net.GetM(i, j).ChangeWeight(w);
                poles.SetValue(i + 1, j + 1, gp_Pnt(p.x, p.y, p.z));
                weights.SetValue(i + 1, j + 1, w);
            }
        surf->RefreshBox();
        TColStd_Array1OfReal knots(1, 4);
        TColStd_Array1OfInteger mults(1, 4);
        for (int i = 0; i < 4; i++) {
            knots.SetValue(i + 1, i / 3.0);
            mults.SetValue(i + 1, i == 0 || i == 3 ? kSurfDegree + 1 : 1);
        }
        occ = new Geom_BSplineSurface(poles, weights, knots, knots, mults, mults, kSurfDegree, kSurfDegree);
        params.resize(kSurfParams);
        for (auto& uv : params)
            uv = {param(rng), param(rng)};
        for (int i = 0; i < 8; i++)
            inserted.AddItemToArray((i + 0.5) / 8 + 0.01, 8);
        std::normal_distribution<double> gauss;
        for (int i = 0; i < kSurfLines; i++) {
            Vec3<double> at;
            surf->CalcPnt(at, param(rng), param(rng));
            Vec3<double> dir(0.1 * gauss(rng), 0.1 * gauss(rng), 1);
            dir *= 1 / std::sqrt(dir.Dot(dir));
            lines.emplace_back(at, dir);
        }
        Compare();
    }

    // Both kernels must evaluate the same surface before their times mean anything.
    void Compare() const
    {
        for (int i = 0; i < 1000; i++) {
            const auto [u, v] = params[i];
            BRay<double> ru, rv, n;
            surf->CalcDer1(ru, rv, u, v);
            surf->CalcRayNorm(n, u, v);
            gp_Pnt P;
            gp_Vec Du, Dv;
            occ->D1(u, v, P, Du, Dv);
            gp_Vec N = Du.Crossed(Dv);
            N.Normalize();
            const double dp = std::fabs(ru.m_pnt.x - P.X()) + std::fabs(ru.m_pnt.y - P.Y()) + std::fabs(ru.m_pnt.z - P.Z());
            const double dv = std::fabs(ru.m_norm.x - Du.X()) + std::fabs(rv.m_norm.y - Dv.Y());
            const double dn = std::fabs(n.m_norm.x - N.X()) + std::fabs(n.m_norm.y - N.Y()) + std::fabs(n.m_norm.z - N.Z());
            if (dp > 1e-9 || dv > 1e-7 || dn > 1e-9) {
                std::fprintf(stderr, "surfaces differ at %g, %g: %g %g %g\n", u, v, dp, dv, dn);
                std::abort();
            }
        }
    }
};

const RationalBicubic& TheBicubic()
{
    static const RationalBicubic s(false);
    return s;
}

const RationalBicubic& TheHeightField()
{
    static const RationalBicubic s(true);
    return s;
}

void NurbsSurfaceCalcPnt_vs_OccBSplineSurfaceD0(benchmark::State& state)
{
    const RationalBicubic& s = TheBicubic();
    orbak_bench::SideBySide(
        state, 0.5,
        [&] {
            Vec3<double> sum;
            for (const auto& [u, v] : s.params) {
                Vec3<double> p;
                s.surf->CalcPnt(p, u, v);
                sum += p;
            }
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            double sum = 0;
            for (const auto& [u, v] : s.params) {
                gp_Pnt p;
                s.occ->D0(u, v, p);
                sum += p.X() + p.Y() + p.Z();
            }
            benchmark::DoNotOptimize(sum);
        });
}

void NurbsSurfaceCalcDer1_vs_OccBSplineSurfaceD1(benchmark::State& state)
{
    const RationalBicubic& s = TheBicubic();
    orbak_bench::SideBySide(
        state, 0.5,
        [&] {
            Vec3<double> sum;
            for (const auto& [u, v] : s.params) {
                BRay<double> ru, rv;
                s.surf->CalcDer1(ru, rv, u, v);
                sum += ru.m_pnt;
                sum += ru.m_norm;
                sum += rv.m_norm;
            }
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            double sum = 0;
            for (const auto& [u, v] : s.params) {
                gp_Pnt p;
                gp_Vec du, dv;
                s.occ->D1(u, v, p, du, dv);
                sum += p.X() + p.Y() + p.Z() + du.X() + du.Y() + du.Z() + dv.X() + dv.Y() + dv.Z();
            }
            benchmark::DoNotOptimize(sum);
        });
}

void NurbsSurfaceCalcRayNorm_vs_OccBSplineSurfaceNormal(benchmark::State& state)
{
    const RationalBicubic& s = TheBicubic();
    orbak_bench::SideBySide(
        state, 0.6,
        [&] {
            Vec3<double> sum;
            for (const auto& [u, v] : s.params) {
                BRay<double> n;
                s.surf->CalcRayNorm(n, u, v);
                sum += n.m_pnt;
                sum += n.m_norm;
            }
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            double sum = 0;
            for (const auto& [u, v] : s.params) {
                gp_Pnt p;
                gp_Vec du, dv;
                s.occ->D1(u, v, p, du, dv);
                gp_Vec n = du.Crossed(dv);
                n.Normalize();
                sum += p.X() + p.Y() + p.Z() + n.X() + n.Y() + n.Z();
            }
            benchmark::DoNotOptimize(sum);
        });
}

void NurbsSurfaceCloneInsertKnot_vs_OccBSplineSurfaceInsertUKnot(benchmark::State& state)
{
    const RationalBicubic& s = TheBicubic();
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            std::unique_ptr<GridSurface<double>> clone(s.surf->CloneInsertKnot(&s.inserted, nullptr));
            benchmark::DoNotOptimize(clone.get());
        },
        [&] {
            Handle(Geom_BSplineSurface) copy = Handle(Geom_BSplineSurface)::DownCast(s.occ->Copy());
            for (int i = 0; i < s.inserted.Count(); i++)
                copy->InsertUKnot(s.inserted.Get(i), 1, 0.0);
            benchmark::DoNotOptimize(copy.get());
        });
}

void NurbsSurfaceCalcRayHits_vs_OccIntCS(benchmark::State& state)
{
    const RationalBicubic& s = TheHeightField();
    orbak_bench::SideBySide(
        state, 0.5,
        [&] {
            int count = 0;
            DynamicArray<SurFoot<double>> hits;
            for (const BRay<double>& line : s.lines) {
                hits.SetCount(0);
                s.surf->CalcRayHits(hits, line, 1e-10);
                count += hits.Count();
            }
            benchmark::DoNotOptimize(count);
        },
        [&] {
            int count = 0;
            for (const BRay<double>& line : s.lines) {
                Handle(Geom_Line) occLine = new Geom_Line(
                    gp_Pnt(line.m_pnt.x, line.m_pnt.y, line.m_pnt.z), gp_Dir(line.m_norm.x, line.m_norm.y, line.m_norm.z));
                GeomAPI_IntCS inter(occLine, s.occ);
                count += inter.IsDone() ? inter.NbPoints() : 0;
            }
            benchmark::DoNotOptimize(count);
        });
}

} // namespace

BENCHMARK(NurbsSurfaceCalcPnt_vs_OccBSplineSurfaceD0)->Unit(benchmark::kMillisecond);
BENCHMARK(NurbsSurfaceCalcDer1_vs_OccBSplineSurfaceD1)->Unit(benchmark::kMillisecond);
BENCHMARK(NurbsSurfaceCalcRayNorm_vs_OccBSplineSurfaceNormal)->Unit(benchmark::kMillisecond);
BENCHMARK(NurbsSurfaceCloneInsertKnot_vs_OccBSplineSurfaceInsertUKnot)->Unit(benchmark::kMicrosecond);
BENCHMARK(NurbsSurfaceCalcRayHits_vs_OccIntCS)->Unit(benchmark::kMillisecond);
