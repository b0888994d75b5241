// The nearest point of a non-rational cubic Bezier segment of 8 spans to a
// point: the segment's CalcNearPnt on double and on float against
// OpenCASCADE's GeomAPI_ProjectPointOnCurve (Init with the point and the
// curve per query), on 20 random cubics of 11 poles and 500 points each
// (10^4 queries). Equal accuracy: before timing, every double distance must
// be at most OpenCASCADE's least one (or the nearer curve end) plus 1e-9;
// the search's tolerance is the largest of the powers of ten tried that
// keeps it so, and the float search runs with the same tolerance.
#include <algorithm>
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

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/BSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"
#include "bench/SideBySide.h"
#include "bench/occt/RandomCurveOcct.h"

namespace {

using orbak_occt::V3;

struct BezierNearCase {
    std::unique_ptr<BezierSegment<double>> seg;
    std::unique_ptr<BezierSegment<float>> segf;
    Handle(Geom_BSplineCurve) occ;
    std::vector<V3> pts;
    std::vector<Vec3<float>> ptsf;
    std::vector<double> occ_dist;
};

struct BezierNearData {
    std::vector<BezierNearCase> cases;
    double tol = 0;
    int queries = 0;

    BezierNearData()
    {
        std::mt19937_64 rng(7121);
        for (int curve = 0; curve < 20; curve++) {
            const orbak_occt::RandomCurve c = orbak_occt::MakeCubic(rng, 11, 1, 1);
            ObjectArray<PntPw<double>> pw;
            BKnot<double> U;
            orbak_occt::Fill(c, pw, U);
            ObjectArray<PntPw<float>> pwf;
            BKnot<float> Uf;
            orbak_occt::Fill(c, pwf, Uf);
            BezierNearCase k;
            k.seg = std::make_unique<BezierSegment<double>>(pw, U);
            k.segf = std::make_unique<BezierSegment<float>>(pwf, Uf);
            k.occ = orbak_occt::ToOcc(c);
            NurbsSegment<double> as_nurbs(pw, U);
            for (int r = 0; r < 10; r++) {
                const std::vector<V3> more = orbak_occt::MakeQueryPoints(rng, as_nurbs);
                k.pts.insert(k.pts.end(), more.begin(), more.end());
            }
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
    }

    bool IsAccurate(double t) const
    {
        for (const BezierNearCase& k : cases) {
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

const BezierNearData& TheBezierNearData()
{
    static const BezierNearData data;
    return data;
}

template <class T, class P>
double BezierNearQueries(const BezierSegment<T>& seg, const std::vector<P>& pts, T tol)
{
    double sum = 0;
    for (const P& p : pts) {
        SegCut<T> r;
        seg.CalcNearPnt(r, p, std::numeric_limits<T>::max(), tol);
        sum += r.m_dist;
    }
    return sum;
}

double OccNearQueries(GeomAPI_ProjectPointOnCurve& proj, const BezierNearData& d)
{
    double sum = 0;
    for (const BezierNearCase& k : d.cases) {
        for (const V3& p : k.pts) {
            proj.Init(gp_Pnt(p.x, p.y, p.z), k.occ);
            if (proj.NbPoints() > 0)
                sum += proj.LowerDistance();
        }
    }
    return sum;
}

template <class T>
void BezierNearAgainstOcc(benchmark::State& state)
{
    const BezierNearData& d = TheBezierNearData();
    GeomAPI_ProjectPointOnCurve proj;
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            double sum = 0;
            for (const BezierNearCase& k : d.cases) {
                if constexpr (sizeof(T) == sizeof(double))
                    sum += BezierNearQueries(*k.seg, k.pts, d.tol);
                else
                    sum += BezierNearQueries(*k.segf, k.ptsf, float(d.tol));
            }
            benchmark::DoNotOptimize(sum);
        },
        [&] { benchmark::DoNotOptimize(OccNearQueries(proj, d)); });
    state.counters["module_ns"] = state.counters["module_ns"] / d.queries;
    state.counters["reference_ns"] = state.counters["reference_ns"] / d.queries;
    state.counters["tol"] = d.tol;
}

void BezierCalcNearPnt_vs_OccProjectPointOnCurve(benchmark::State& state)
{
    BezierNearAgainstOcc<double>(state);
}

void BezierCalcNearPntFloat_vs_OccProjectPointOnCurve(benchmark::State& state)
{
    BezierNearAgainstOcc<float>(state);
}

} // namespace

BENCHMARK(BezierCalcNearPnt_vs_OccProjectPointOnCurve)->Unit(benchmark::kMillisecond);
BENCHMARK(BezierCalcNearPntFloat_vs_OccProjectPointOnCurve)->Unit(benchmark::kMillisecond);
