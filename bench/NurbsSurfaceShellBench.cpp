// The offset shell: points of the quarter-cylinder shell against OpenCASCADE's
// Geom_OffsetSurface::D0 at a million random parameter pairs, and the shell
// of a gentle 10 x 10 bicubic against the bare surface-point calls its fit
// makes (passes x targets at the iso parameters).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <utility>
#include <vector>

#include <Geom_OffsetSurface.hxx>
#include <gp_Pnt.hxx>

#include <benchmark/benchmark.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/NurbsSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "bench/SideBySide.h"
#include "bench/occt/QuarterCylinderOcct.h"

namespace {

using ShellV3 = Vec3<double>;

// A surface on its store with one normal ray per store point (at the iso
// parameters of the control point naming it).
struct ShellSource {
    Points<double> store;
    std::unique_ptr<NurbsSurface<double>> surf;
    DynamicArray<BRay<double>> rays;
    IdxItemArray<double> iu;
    IdxItemArray<double> iv;

    ShellSource(int p, const std::vector<double>& U, int q, const std::vector<double>& V, int nU, int nV,
                ShellV3 (*pos)(int, int), double (*weight)(int, int))
    {
        surf = std::make_unique<NurbsSurface<double>>(store);
        surf->m_U.m_p = p;
        for (double k : U)
            surf->m_U.AddItemToArray(k, int(U.size()));
        surf->m_V.m_p = q;
        for (double k : V)
            surf->m_V.AddItemToArray(k, int(V.size()));
        surf->RefreshClosed();
        surf->m_net.Alloc(nU, nV);
        for (int i = 0; i < nU; i++)
            for (int j = 0; j < nV; j++) {
                const ShellV3 at = pos(i, j);
                surf->m_net.GetM(i, j).Alloc(at, store.AddPnt(at));
                surf->m_net.GetM(i, j).ChangeWeight(weight(i, j));
            }
        surf->RefreshBox();
        surf->AllocEdg();
        rays.ReAllocArray(nU * nV);
        for (int k = 0; k < nU * nV; k++)
            new (&rays.GetM(k)) BRay<double>();
        surf->m_U.CalcIsoItems(iu, false);
        surf->m_V.CalcIsoItems(iv, false);
        for (int i = 0; i < iu.Count(); i++)
            for (int j = 0; j < iv.Count(); j++) {
                BRay<double> r;
                surf->CalcRayNorm(r, iu.Get(i).m_t, iv.Get(j).m_t);
                rays.GetM(surf->NetPntI(iu.Get(i).m_index.Int(), iv.Get(j).m_index.Int())) = r;
            }
    }
};

struct ShellCylinder {
    ShellSource src{2, {0, 0, 0, 1, 1, 1}, 1, {0, 0, 1, 1}, 3, 2, quarter_cylinder_occt::Pole,
                    quarter_cylinder_occt::Weight};
    std::unique_ptr<NurbsSurface<double>> shell;
    Handle(Geom_OffsetSurface) occ;
    std::vector<std::pair<double, double>> params;

    ShellCylinder()
    {
        shell = std::make_unique<NurbsSurface<double>>(src.store);
        NurbsSurface<double>::AllocOffsetShell(*shell, src.rays, *src.surf, 0.5);
        occ = new Geom_OffsetSurface(quarter_cylinder_occt::Occ(), 0.5);
        std::mt19937_64 rng(29);
        std::uniform_real_distribution<double> param(0, 1);
        params.resize(1000000);
        for (auto& uv : params)
            uv = {param(rng), param(rng)};
        // Both must be the same surface before their times mean anything.
        for (int i = 0; i < 1000; i++) {
            ShellV3 p;
            shell->CalcPnt(p, params[i].first, params[i].second);
            const gp_Pnt q = occ->Value(params[i].first, params[i].second);
            if ((p - ShellV3(q.X(), q.Y(), q.Z())).Length() > 1e-9) {
                std::fprintf(stderr, "shell and offset surface differ\n");
                std::abort();
            }
        }
    }
};

void NurbsSurfaceShellCalcPnt_vs_OccOffsetSurfaceD0(benchmark::State& state)
{
    static const ShellCylinder c;
    orbak_bench::SideBySide(
        state, 0.3,
        [&] {
            ShellV3 sum;
            for (const auto& [u, v] : c.params) {
                ShellV3 p;
                c.shell->CalcPnt(p, u, v);
                sum += p;
            }
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            double sum = 0;
            for (const auto& [u, v] : c.params) {
                gp_Pnt p;
                c.occ->D0(u, v, p);
                sum += p.X() + p.Y() + p.Z();
            }
            benchmark::DoNotOptimize(sum);
        });
}

ShellV3 ShellGentlePole(int i, int j)
{
    return ShellV3(i, j, 0.15 * std::sin(0.6 * i) * std::cos(0.5 * j));
}

double ShellGentleWeight(int i, int j)
{
    return 1.0 + 0.1 * ((i + 2 * j) % 3);
}

std::vector<double> ShellClamped(int p, int n)
{
    std::vector<double> k(p + 1, 0.0);
    for (int i = 1; i < n - p; i++)
        k.push_back(i);
    k.insert(k.end(), p + 1, double(n - p));
    return k;
}

void NurbsSurfaceAllocOffsetShell_vs_BareCalcPnt(benchmark::State& state)
{
    static const ShellSource src(3, ShellClamped(3, 10), 3, ShellClamped(3, 10), 10, 10, ShellGentlePole,
                                 ShellGentleWeight);
    // The passes the fit takes, counted once on a copy with the same stop.
    static const int passes = [] {
        NurbsSurface<double> fit(const_cast<Points<double>&>(src.store));
        fit.Copy(*src.surf);
        for (int u = 0; u < fit.CountU(); u++)
            for (int v = 0; v < fit.CountV(); v++) {
                fit.m_net.GetM(u, v).m_pnt = -1;
                fit.m_net.GetM(u, v).m_remap = -1;
            }
        int n = 0;
        while (n < 64) {
            n++;
            double worst = 0;
            for (int i = 0; i < src.iu.Count(); i++)
                for (int j = 0; j < src.iv.Count(); j++) {
                    const BRay<double>& r =
                        src.rays.Get(src.surf->NetPntI(src.iu.Get(i).m_index.Int(), src.iv.Get(j).m_index.Int()));
                    worst = std::max(worst, NurbsSurface<double>::ReposIsoCp(fit, r.m_pnt + r.m_norm * 0.3,
                                                                             src.iu.Get(i), src.iv.Get(j),
                                                                             src.iu.Count(), src.iv.Count()));
                }
            if (worst <= 1e-10)
                break;
        }
        return n;
    }();
    Points<double>& store = const_cast<Points<double>&>(src.store);
    state.counters["passes"] = passes;
    orbak_bench::SideBySide(
        state, 2.5,
        [&] {
            NurbsSurface<double> shell(store);
            NurbsSurface<double>::AllocOffsetShell(shell, src.rays, *src.surf, 0.3);
            benchmark::DoNotOptimize(shell.m_net.Get(0, 0).m_posw);
        },
        [&] {
            ShellV3 sum;
            for (int k = 0; k < passes; k++)
                for (int i = 0; i < src.iu.Count(); i++)
                    for (int j = 0; j < src.iv.Count(); j++) {
                        ShellV3 p;
                        src.surf->CalcPnt(p, src.iu.Get(i).m_t, src.iv.Get(j).m_t);
                        sum += p;
                    }
            benchmark::DoNotOptimize(sum);
        });
}

} // namespace

BENCHMARK(NurbsSurfaceShellCalcPnt_vs_OccOffsetSurfaceD0)->Unit(benchmark::kMillisecond);
BENCHMARK(NurbsSurfaceAllocOffsetShell_vs_BareCalcPnt)->Unit(benchmark::kMicrosecond);
