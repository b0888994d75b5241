// The nearest point of a bicubic Bezier surface to a point: the grid
// surface's CalcPntDist (the zoom search over its iso cells) against
// OpenCASCADE's GeomAPI_ProjectPointOnSurf, initialised once on the surface
// and its parameter range, Perform per point. The surface: an 8 x 8 net of
// heights in [-1, 1] over the integer grid, clamped uniform knots; the
// points: 40 surface points moved off along the normal by up to 0.25, all
// searched within the distance band [0, 0.5]. Before timing both sides must
// give every distance within 1e-9. Also reported: the surface evaluations
// per query.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <benchmark/benchmark.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/BezierSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "bench/SideBySide.h"

namespace {

constexpr int kProjectNet = 8;
constexpr int kProjectQueries = 40;
constexpr double kProjectBand = 0.5;

// A Bezier surface that counts its point evaluations, one by one or on a grid.
struct ProjectCountingSurface : BezierSurface<double> {
    using BezierSurface<double>::BezierSurface;
    mutable long calls = 0;
    void CalcPnt(Vec3<double>& out, double u, double v) const override
    {
        calls++;
        BezierSurface<double>::CalcPnt(out, u, v);
    }
    void CalcPntGrid(Vec3<double>* out, const double* u, int nu, const double* v, int nv,
                     const bool* want) const override
    {
        for (int k = 0; k < nu * nv; k++)
            calls += want == nullptr || want[k] ? 1 : 0;
        BezierSurface<double>::CalcPntGrid(out, u, nu, v, nv, want);
    }
};

struct ProjectData {
    Points<double> store;
    ProjectCountingSurface surf{store};
    Handle(Geom_BSplineSurface) occ;
    std::vector<Vec3<double>> pts;
    double evaluations = 0;

    ProjectData()
    {
        std::mt19937_64 rng(2318);
        std::uniform_real_distribution<double> height(-1, 1), param(0, 1), offset(-0.25, 0.25);
        const int n = kProjectNet;
        const int p = 3;
        const int spans = n - p;
        surf.m_U.AllocDefKnot(p, false, n);
        surf.m_V.AllocDefKnot(p, false, n);
        surf.RefreshClosed();
        surf.m_net.Alloc(n, n);
        TColgp_Array2OfPnt poles(1, n, 1, n);
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++) {
                const Vec3<double> q(i, j, height(rng));
                surf.m_net.GetM(i, j).Alloc(q, store.AddPnt(q));
                poles.SetValue(i + 1, j + 1, gp_Pnt(q.x, q.y, q.z));
            }
        surf.RefreshBox();
        surf.AllocIso(1);
        TColStd_Array1OfReal knots(1, spans + 1);
        TColStd_Array1OfInteger mults(1, spans + 1);
        for (int i = 0; i <= spans; i++) {
            knots.SetValue(i + 1, surf.m_U.Get(p + i));
            mults.SetValue(i + 1, i == 0 || i == spans ? p + 1 : 1);
        }
        occ = new Geom_BSplineSurface(poles, knots, knots, mults, mults, p, p);

        for (int k = 0; k < kProjectQueries; k++) {
            gp_Pnt P;
            gp_Vec du, dv;
            occ->D1(param(rng), param(rng), P, du, dv);
            gp_Vec nrm = du.Crossed(dv);
            nrm.Normalize();
            const double d = offset(rng);
            pts.push_back(Vec3<double>(P.X() + d * nrm.X(), P.Y() + d * nrm.Y(), P.Z() + d * nrm.Z()));
        }

        GeomAPI_ProjectPointOnSurf proj;
        proj.Init(occ, 0, 1, 0, 1);
        surf.calls = 0;
        for (const Vec3<double>& x : pts) {
            SurFoot<double> foot;
            proj.Perform(gp_Pnt(x.x, x.y, x.z));
            const bool found = surf.CalcPntDist(foot, x, 0, kProjectBand);
            if (!found || proj.NbPoints() == 0 || std::fabs(foot.m_dist - proj.LowerDistance()) > 1e-9) {
                std::fprintf(stderr, "surface distances differ: %.17g against %.17g\n", foot.m_dist,
                             proj.NbPoints() > 0 ? proj.LowerDistance() : -1.0);
                std::abort();
            }
        }
        evaluations = double(surf.calls) / kProjectQueries;
    }
};

const ProjectData& TheProjectData()
{
    static const ProjectData data;
    return data;
}

void BezierCalcPntDist_vs_OccProjectPointOnSurf(benchmark::State& state)
{
    const ProjectData& d = TheProjectData();
    GeomAPI_ProjectPointOnSurf proj;
    proj.Init(d.occ, 0, 1, 0, 1);
    orbak_bench::SideBySide(
        state, 3.0,
        [&] {
            double sum = 0;
            for (const Vec3<double>& x : d.pts) {
                SurFoot<double> foot;
                if (d.surf.CalcPntDist(foot, x, 0, kProjectBand))
                    sum += foot.m_dist;
            }
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            double sum = 0;
            for (const Vec3<double>& x : d.pts) {
                proj.Perform(gp_Pnt(x.x, x.y, x.z));
                if (proj.NbPoints() > 0)
                    sum += proj.LowerDistance();
            }
            benchmark::DoNotOptimize(sum);
        });
    state.counters["module_ns"] = state.counters["module_ns"] / kProjectQueries;
    state.counters["reference_ns"] = state.counters["reference_ns"] / kProjectQueries;
    state.counters["evaluations"] = d.evaluations;
}

} // namespace

BENCHMARK(BezierCalcPntDist_vs_OccProjectPointOnSurf)->Unit(benchmark::kMillisecond);
