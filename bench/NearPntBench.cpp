// The nearest point of a rational cubic to a point: the NURBS segment's
// CalcNearPnt against OpenCASCADE's GeomAPI_ProjectPointOnCurve (Init with
// the point and the curve per query), on the curves and points of the
// oracle test: 200 cubics of 8 poles, weights in [0.5, 2], 50 points each.
// Equal accuracy: before timing, every distance the search gives must be at
// most OpenCASCADE's least one (or the nearer curve end) plus 1e-9, and the
// search's tolerance is the largest of the powers of ten tried that keeps
// it so. Also reported: the point evaluations per query, and the time per
// query of the float instance on the same curves.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <gp_Pnt.hxx>

#include <benchmark/benchmark.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"
#include "bench/SideBySide.h"
#include "bench/occt/RandomCurveOcct.h"

namespace {

using orbak_occt::V3;

// A NURBS segment that counts its point evaluations.
struct NearPntCountingSeg : NurbsSegment<double> {
    using NurbsSegment<double>::NurbsSegment;
    mutable long calls = 0;
    Vec3<double> CalcPnt(double t) const override
    {
        calls++;
        return NurbsSegment<double>::CalcPnt(t);
    }
};

struct NearPntCase {
    std::unique_ptr<NurbsSegment<double>> seg;
    std::unique_ptr<NurbsSegment<float>> segf;
    Handle(Geom_BSplineCurve) occ;
    std::vector<V3> pts;
    std::vector<Vec3<float>> ptsf;
    std::vector<double> occ_dist;
};

struct NearPntData {
    std::vector<NearPntCase> cases;
    double tol = 0;
    double evaluations = 0;
    int queries = 0;

    NearPntData()
    {
        std::mt19937_64 rng(8110);
        for (int curve = 0; curve < 200; curve++) {
            const orbak_occt::RandomCurve c = orbak_occt::MakeCubic(rng, 8, 0.5, 2);
            ObjectArray<PntPw<double>> pw;
            BKnot<double> U;
            orbak_occt::Fill(c, pw, U);
            ObjectArray<PntPw<float>> pwf;
            BKnot<float> Uf;
            orbak_occt::Fill(c, pwf, Uf);
            NearPntCase k;
            k.seg = std::make_unique<NurbsSegment<double>>(pw, U);
            k.segf = std::make_unique<NurbsSegment<float>>(pwf, Uf);
            k.occ = orbak_occt::ToOcc(c);
            k.pts = orbak_occt::MakeQueryPoints(rng, *k.seg);
            for (const V3& p : k.pts) {
                k.ptsf.push_back(Vec3<float>(float(p.x), float(p.y), float(p.z)));
                GeomAPI_ProjectPointOnCurve proj(gp_Pnt(p.x, p.y, p.z), k.occ);
                double d = std::min((k.seg->CalcPnt(k.seg->StartT()) - p).Length(),
                                    (k.seg->CalcPnt(k.seg->EndT()) - p).Length());
                if (proj.NbPoints() > 0)
                    d = std::min(d, proj.LowerDistance());
                k.occ_dist.push_back(d);
            }
            queries += int(k.pts.size());
            cases.push_back(std::move(k));
        }
        for (double t = 1e-6; t >= 1e-14; t *= 0.1) {
            if (IsAccurate(t)) {
                tol = t;
                break;
            }
        }
        if (tol == 0) {
            std::fprintf(stderr, "no tolerance reaches OpenCASCADE's distances within 1e-9\n");
            std::abort();
        }
        long calls = 0;
        for (const NearPntCase& k : cases) {
            NearPntCountingSeg counting(k.seg->m_pw, k.seg->m_U);
            for (const V3& p : k.pts) {
                SegCut<double> r;
                counting.CalcNearPnt(r, p, std::numeric_limits<double>::max(), tol);
            }
            calls += counting.calls;
        }
        evaluations = double(calls) / queries;
    }

    bool IsAccurate(double t) const
    {
        for (const NearPntCase& k : cases) {
            for (size_t i = 0; i < k.pts.size(); i++) {
                SegCut<double> r;
                if (!k.seg->CalcNearPnt(r, k.pts[i], std::numeric_limits<double>::max(), t) ||
                    r.m_dist > k.occ_dist[i] + 1e-9)
                    return false;
            }
        }
        return true;
    }
};

const NearPntData& TheNearPntData()
{
    static const NearPntData data;
    return data;
}

template <class T, class P>
double NearPntQueries(const NurbsSegment<T>& seg, const std::vector<P>& pts, T tol)
{
    double sum = 0;
    for (const P& p : pts) {
        SegCut<T> r;
        seg.CalcNearPnt(r, p, std::numeric_limits<T>::max(), tol);
        sum += r.m_dist;
    }
    return sum;
}

void NurbsCalcNearPnt_vs_OccProjectPointOnCurve(benchmark::State& state)
{
    const NearPntData& d = TheNearPntData();
    GeomAPI_ProjectPointOnCurve proj;
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            double sum = 0;
            for (const NearPntCase& k : d.cases)
                sum += NearPntQueries(*k.seg, k.pts, d.tol);
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            double sum = 0;
            for (const NearPntCase& k : d.cases) {
                for (const V3& p : k.pts) {
                    proj.Init(gp_Pnt(p.x, p.y, p.z), k.occ);
                    if (proj.NbPoints() > 0)
                        sum += proj.LowerDistance();
                }
            }
            benchmark::DoNotOptimize(sum);
        });
    // The float instance, timed alone on the same curves and points.
    const orbak_bench::ThreadClock::time_point start = orbak_bench::ThreadClock::now();
    double sum = 0;
    for (const NearPntCase& k : d.cases)
        sum += NearPntQueries(*k.segf, k.ptsf, float(d.tol));
    benchmark::DoNotOptimize(sum);
    const double float_ns = std::chrono::duration<double, std::nano>(orbak_bench::ThreadClock::now() - start).count();
    const double queries = d.queries;
    state.counters["module_ns"] = state.counters["module_ns"] / queries;
    state.counters["reference_ns"] = state.counters["reference_ns"] / queries;
    state.counters["float_ns"] = float_ns / queries;
    state.counters["evaluations"] = d.evaluations;
    state.counters["tol"] = d.tol;
}

} // namespace

BENCHMARK(NurbsCalcNearPnt_vs_OccProjectPointOnCurve)->Unit(benchmark::kMillisecond);
