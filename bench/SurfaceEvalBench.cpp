// Grid surface evaluation and knot insertion against OpenCASCADE's
// Geom_BSplineSurface on the same clamped bicubic 8 x 8 net (non-uniform
// knots): the Bezier surface's CalcPnt against D0 and CalcDer1 against D1 at
// a million random parameter pairs, and InsertKnotU on fresh copies of the
// net against InsertUKnot on fresh copies of the surface (the copies are
// made outside the timed runs). The results are compared before timing.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <benchmark/benchmark.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/BezierSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Knot/SurfKnotFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "bench/SideBySide.h"
#include "testing/NetTesting.h"

namespace {

constexpr int kSurfN = 8;
constexpr int kSurfParams = 1000000;
constexpr int kSurfInserts = 1000;

// The distinct values of a clamped knot vector with their multiplicities.
void SurfBenchBreaks(const BKnot<double>& U, std::vector<double>& k, std::vector<int>& m)
{
    for (int i = 0; i < U.Count(); i++) {
        if (!k.empty() && k.back() == U.Get(i)) {
            m.back()++;
        } else {
            k.push_back(U.Get(i));
            m.push_back(1);
        }
    }
}

Handle(Geom_BSplineSurface) SurfBenchToOcc(const DynamicGrid<PntP<double>>& net, const BKnot<double>& U,
                                            const BKnot<double>& V)
{
    TColgp_Array2OfPnt poles(1, net.CountU(), 1, net.CountV());
    for (int u = 0; u < net.CountU(); u++)
        for (int v = 0; v < net.CountV(); v++) {
            const Vec3<double>& q = net.Get(u, v).m_pos;
            poles.SetValue(u + 1, v + 1, gp_Pnt(q.x, q.y, q.z));
        }
    std::vector<double> uk, vk;
    std::vector<int> um, vm;
    SurfBenchBreaks(U, uk, um);
    SurfBenchBreaks(V, vk, vm);
    TColStd_Array1OfReal UK(1, int(uk.size())), VK(1, int(vk.size()));
    TColStd_Array1OfInteger UM(1, int(um.size())), VM(1, int(vm.size()));
    for (size_t i = 0; i < uk.size(); i++) {
        UK.SetValue(int(i) + 1, uk[i]);
        UM.SetValue(int(i) + 1, um[i]);
    }
    for (size_t i = 0; i < vk.size(); i++) {
        VK.SetValue(int(i) + 1, vk[i]);
        VM.SetValue(int(i) + 1, vm[i]);
    }
    return new Geom_BSplineSurface(poles, UK, VK, UM, VM, U.Degree(), V.Degree());
}

struct BenchSurface {
    Points<double> store;
    BezierSurface<double> surf;
    Handle(Geom_BSplineSurface) occ;
    std::vector<double> us, vs;

    BenchSurface() : surf(store)
    {
        std::mt19937_64 rng(8);
        orbak_testing::FillNet(surf.m_net, orbak_testing::RandomNetPos(kSurfN, kSurfN, 0, 0, rng));
        orbak_testing::FillRandomClampedKnots(surf.m_U, 3, kSurfN, 0, 1, rng);
        orbak_testing::FillRandomClampedKnots(surf.m_V, 3, kSurfN, -1, 2, rng);
        surf.RefreshClosed();
        surf.RefreshBox();
        occ = SurfBenchToOcc(surf.m_net, surf.m_U, surf.m_V);
        std::uniform_real_distribution<double> pu(0, 1), pv(-1, 2);
        us.resize(kSurfParams);
        vs.resize(kSurfParams);
        for (int i = 0; i < kSurfParams; i++) {
            us[i] = pu(rng);
            vs[i] = pv(rng);
        }
        Compare();
    }

    // Both kernels must evaluate the same surface before their times mean anything.
    void Compare() const
    {
        for (int i = 0; i < 1000; i++) {
            Vec3<double> S;
            surf.CalcPnt(S, us[i], vs[i]);
            BRay<double> ru, rv;
            surf.CalcDer1(ru, rv, us[i], vs[i]);
            gp_Pnt P;
            gp_Vec Du, Dv;
            occ->D1(us[i], vs[i], P, Du, Dv);
            const double dp = (S - Vec3<double>(P.X(), P.Y(), P.Z())).Length();
            const double du = (ru.m_norm - Vec3<double>(Du.X(), Du.Y(), Du.Z())).Length();
            const double dv = (rv.m_norm - Vec3<double>(Dv.X(), Dv.Y(), Dv.Z())).Length();
            if (dp > 1e-10 || du > 1e-9 || dv > 1e-9) {
                std::fprintf(stderr, "surfaces differ at %g, %g: %g %g %g\n", us[i], vs[i], dp, du, dv);
                std::abort();
            }
        }
    }
};

const BenchSurface& TheBenchSurface()
{
    static const BenchSurface s;
    return s;
}

void SurfacePointD0_vs_OccBSplineSurfaceD0(benchmark::State& state)
{
    const BenchSurface& s = TheBenchSurface();
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            Vec3<double> sum;
            for (int i = 0; i < kSurfParams; i++) {
                Vec3<double> p;
                s.surf.CalcPnt(p, s.us[i], s.vs[i]);
                sum += p;
            }
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            double sum = 0;
            for (int i = 0; i < kSurfParams; i++) {
                gp_Pnt p;
                s.occ->D0(s.us[i], s.vs[i], p);
                sum += p.X() + p.Y() + p.Z();
            }
            benchmark::DoNotOptimize(sum);
        });
}

void SurfaceDer1_vs_OccBSplineSurfaceD1(benchmark::State& state)
{
    const BenchSurface& s = TheBenchSurface();
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            Vec3<double> sum;
            for (int i = 0; i < kSurfParams; i++) {
                BRay<double> ru, rv;
                s.surf.CalcDer1(ru, rv, s.us[i], s.vs[i]);
                sum += ru.m_pnt;
                sum += ru.m_norm;
                sum += rv.m_norm;
            }
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            double sum = 0;
            for (int i = 0; i < kSurfParams; i++) {
                gp_Pnt p;
                gp_Vec du, dv;
                s.occ->D1(s.us[i], s.vs[i], p, du, dv);
                sum += p.X() + p.Y() + p.Z() + du.X() + du.Y() + du.Z() + dv.X() + dv.Y() + dv.Z();
            }
            benchmark::DoNotOptimize(sum);
        });
}

// One insertion into each of kSurfInserts fresh copies, at random values.
void SurfaceInsertKnotU_vs_OccInsertUKnot(benchmark::State& state)
{
    const BenchSurface& s = TheBenchSurface();
    std::vector<std::unique_ptr<DynamicGrid<PntP<double>>>> nets(kSurfInserts);
    std::vector<std::unique_ptr<BKnot<double>>> knots(kSurfInserts);
    std::vector<Handle(Geom_BSplineSurface)> occs(kSurfInserts);
    std::vector<double> ts(kSurfInserts);
    std::mt19937_64 rng(81);
    std::uniform_real_distribution<double> pu(0.001, 0.999);
    for (double& t : ts)
        t = pu(rng);
    const auto fresh = [&] {
        for (int i = 0; i < kSurfInserts; i++) {
            nets[i] = std::make_unique<DynamicGrid<PntP<double>>>();
            nets[i]->Set(s.surf.m_net);
            knots[i] = std::make_unique<BKnot<double>>(s.surf.m_U);
            occs[i] = Handle(Geom_BSplineSurface)::DownCast(s.occ->Copy());
        }
    };
    fresh();
    // The two kernels agree on the first copy.
    {
        DynamicGrid<PntP<double>> net;
        net.Set(s.surf.m_net);
        BKnot<double> U(s.surf.m_U);
        InsertKnotU(net, U, ts[0], 1);
        Handle(Geom_BSplineSurface) occ = Handle(Geom_BSplineSurface)::DownCast(s.occ->Copy());
        occ->InsertUKnot(ts[0], 1, 0.0, Standard_True);
        for (int u = 0; u < net.CountU(); u++)
            for (int v = 0; v < net.CountV(); v++) {
                const gp_Pnt P = occ->Pole(u + 1, v + 1);
                if ((net.Get(u, v).m_pos - Vec3<double>(P.X(), P.Y(), P.Z())).Length() > 1e-10) {
                    std::fprintf(stderr, "insertions differ at %d, %d\n", u, v);
                    std::abort();
                }
            }
    }
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            for (int i = 0; i < kSurfInserts; i++)
                InsertKnotU(*nets[i], *knots[i], ts[i], 1);
            benchmark::DoNotOptimize(nets[kSurfInserts - 1]->Get(0, 0));
        },
        [&] {
            for (int i = 0; i < kSurfInserts; i++)
                occs[i]->InsertUKnot(ts[i], 1, 0.0, Standard_True);
            benchmark::DoNotOptimize(occs[kSurfInserts - 1]->NbUPoles());
        },
        fresh);
}

} // namespace

BENCHMARK(SurfacePointD0_vs_OccBSplineSurfaceD0)->Unit(benchmark::kMillisecond);
BENCHMARK(SurfaceDer1_vs_OccBSplineSurfaceD1)->Unit(benchmark::kMillisecond);
BENCHMARK(SurfaceInsertKnotU_vs_OccInsertUKnot)->Unit(benchmark::kMillisecond);
