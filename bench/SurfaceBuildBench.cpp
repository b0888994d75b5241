// Degree raising of a NURBS surface against its reference: DegreeElevateU
// from 1 to 3 of a rational 16 x 16 net (V degree 3) on a fresh copy, against
// Copy + IncreaseDegree of OpenCASCADE's Geom_BSplineSurface. Both results are
// compared before timing.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Pnt.hxx>

#include <benchmark/benchmark.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/NurbsSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "bench/SideBySide.h"

namespace {

// n x n free points with weights over clamped uniform knots, U degree 1 and
// V degree 3, on both sides.
struct BuildBenchSurface {
    Points<double> store;
    NurbsSurface<double> surf{store};
    Handle(Geom_BSplineSurface) occ;

    explicit BuildBenchSurface(int n)
    {
        std::mt19937_64 rng(31);
        std::uniform_real_distribution<double> coord(-10, 10), weight(0.5, 2);
        const int pU = 1, pV = 3;
        surf.m_U.AllocDefKnot(pU, false, n);
        surf.m_V.AllocDefKnot(pV, false, n);
        surf.RefreshClosed();
        surf.m_net.Alloc(n, n);
        TColgp_Array2OfPnt poles(1, n, 1, n);
        TColStd_Array2OfReal weights(1, n, 1, n);
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++) {
                const double x = coord(rng), y = coord(rng), z = coord(rng), w = weight(rng);
                PntPw<double>& item = surf.m_net.GetM(i, j);
                item.Alloc(Vec3<double>(x, y, z), -1);
                item.m_posw = Vec4<double>(x * w, y * w, z * w, w);
                poles.SetValue(i + 1, j + 1, gp_Pnt(x, y, z));
                weights.SetValue(i + 1, j + 1, w);
            }
        surf.RefreshBox();
        const auto knots = [](const BKnot<double>& K, TColStd_Array1OfReal& k, TColStd_Array1OfInteger& m) {
            const int p = K.Degree();
            const int spans = K.Count() - 2 * p - 1;
            for (int i = 0; i <= spans; i++) {
                k.SetValue(i + 1, K.Get(p + i));
                m.SetValue(i + 1, i == 0 || i == spans ? p + 1 : 1);
            }
        };
        TColStd_Array1OfReal uk(1, n - pU + 1), vk(1, n - pV + 1);
        TColStd_Array1OfInteger um(1, n - pU + 1), vm(1, n - pV + 1);
        knots(surf.m_U, uk, um);
        knots(surf.m_V, vk, vm);
        occ = new Geom_BSplineSurface(poles, weights, uk, vk, um, vm, pU, pV);
    }
};

void BuildBenchCheck(const NurbsSurface<double>& s, const Geom_BSplineSurface& occ)
{
    bool same = s.CountU() == occ.NbUPoles() && s.CountV() == occ.NbVPoles();
    for (int i = 0; same && i < s.CountU(); i++)
        for (int j = 0; same && j < s.CountV(); j++) {
            const Vec3<double> p = s.m_net.Get(i, j).Pos();
            const gp_Pnt R = occ.Pole(i + 1, j + 1);
            same = std::fabs(p.x - R.X()) + std::fabs(p.y - R.Y()) + std::fabs(p.z - R.Z()) < 1e-9 &&
                   std::fabs(s.Weight(i, j) - occ.Weight(i + 1, j + 1)) < 1e-9;
        }
    if (!same) {
        std::fprintf(stderr, "raised surfaces differ\n");
        std::abort();
    }
}

void BM_DegreeElevateU_vs_OccCopyIncreaseDegree(benchmark::State& state)
{
    const BuildBenchSurface src(16);
    const auto module = [&] {
        std::unique_ptr<NurbsSurface<double>> s(static_cast<NurbsSurface<double>*>(src.surf.New()));
        s->Copy(src.surf);
        s->DegreeElevateU(3);
        return s;
    };
    const auto reference = [&] {
        Handle(Geom_BSplineSurface) copy = Handle(Geom_BSplineSurface)::DownCast(src.occ->Copy());
        copy->IncreaseDegree(3, 3);
        return copy;
    };
    BuildBenchCheck(*module(), *reference());
    const int reps = 50;
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            for (int r = 0; r < reps; r++) {
                std::unique_ptr<NurbsSurface<double>> s = module();
                benchmark::DoNotOptimize(s.get());
            }
        },
        [&] {
            for (int r = 0; r < reps; r++) {
                Handle(Geom_BSplineSurface) out = reference();
                benchmark::DoNotOptimize(out.get());
            }
        });
}

} // namespace

BENCHMARK(BM_DegreeElevateU_vs_OccCopyIncreaseDegree)
    ->Name("DegreeElevateU_vs_OccCopyIncreaseDegree")
    ->Unit(benchmark::kMicrosecond);
