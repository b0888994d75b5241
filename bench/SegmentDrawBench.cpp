// Drawing curves: BaseSegment::Draw of 10,000 rational cubic NURBS segments
// (four spans each, random points and weights in [0.5, 2]) at 8 divisions per
// span into a viewport that only sums what it is asked to draw, against the
// same span-division points evaluated with OpenCASCADE's Geom_BSplineCurve::D0
// and handed to the same viewport as lines. The points of both are compared
// before timing.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Pnt.hxx>

#include <benchmark/benchmark.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "bench/SideBySide.h"

namespace {

constexpr int kSegments = 10000;
constexpr int kDrawSpans = 4;
constexpr int kDrawDegree = 3;
constexpr int kDrawPoles = kDrawSpans + kDrawDegree;
constexpr int kSpanDiv = 8;

// Sums the lines it is asked to draw, so that neither side's work is dropped.
class CountingViewport : public Viewport {
public:
    CountingViewport()
    {
        m_pix_size = 1;
        m_proj = e_PAxis(6);
        m_view_cs.SetIdentity();
    }
    int CurveSegCount(const BaseSegment<double>*) const override { return kSpanDiv; }
    void ProjectSeg(BRay<double>& out, const BRay<double>& ray) const override { out = ray; }
    void DrawLine(const Vec3<double>& a, const Vec3<double>& b, int) override
    {
        m_lines++;
        m_sum += a.x + a.y + a.z - b.x;
    }
    void DrawPnt(const Vec3<double>&, int, int) override {}
    void DrawText(const Vec3<double>&, const char*, int) override {}
    void DrawLine2D(const Vec2<int>&, const Vec2<int>&, int) override {}
    void DrawPnt2D(const Vec2<int>&, int, int) override {}
    void DrawText2D(const Vec2<int>&, const char*, int, int) override {}
    bool CalcPixSizeAt(double& out, const Vec3<double>&) const override
    {
        out = m_pix_size;
        return true;
    }

    long m_lines = 0;
    double m_sum = 0;
};

struct Curves {
    std::vector<std::unique_ptr<NurbsSegment<double>>> segs;
    std::vector<Handle(Geom_BSplineCurve)> occ;

    Curves()
    {
        std::mt19937_64 rng(11);
        std::uniform_real_distribution<double> coord(-10, 10), weight(0.5, 2);
        TColStd_Array1OfReal knots(1, kDrawSpans + 1);
        TColStd_Array1OfInteger mults(1, kDrawSpans + 1);
        for (int i = 0; i <= kDrawSpans; i++) {
            knots.SetValue(i + 1, i);
            mults.SetValue(i + 1, i == 0 || i == kDrawSpans ? kDrawDegree + 1 : 1);
        }
        for (int s = 0; s < kSegments; s++) {
            auto seg = std::make_unique<NurbsSegment<double>>();
            seg->AllocP(kDrawPoles);
            TColgp_Array1OfPnt poles(1, kDrawPoles);
            TColStd_Array1OfReal weights(1, kDrawPoles);
            for (int i = 0; i < kDrawPoles; i++) {
                const Vec3<double> p(coord(rng), coord(rng), coord(rng));
                const double w = weight(rng);
                seg->m_pw.GetM(i).Alloc(p, -1);
                seg->m_pw.GetM(i).ChangeWeight(w);
                poles.SetValue(i + 1, gp_Pnt(p.x, p.y, p.z));
                weights.SetValue(i + 1, w);
            }
            seg->m_U.AllocDefKnot(kDrawDegree, false, kDrawPoles);
            seg->RefreshClosed();
            seg->RefreshBox();
            segs.push_back(std::move(seg));
            occ.push_back(new Geom_BSplineCurve(poles, weights, knots, mults, kDrawDegree));
        }
        Compare();
    }

    // Both must draw the same polylines before their times mean anything.
    void Compare() const
    {
        for (int s = 0; s < 100; s++) {
            DynamicArray<Vec3<double>> pnts;
            segs[s]->CalcSpanDivPoints(pnts, kSpanDiv, false);
            std::vector<gp_Pnt> ref;
            OccSpanDivPoints(*occ[s], [&](const gp_Pnt& p) { ref.push_back(p); });
            if (pnts.Count() != int(ref.size())) {
                std::fprintf(stderr, "segment %d: %d points against %d\n", s, pnts.Count(), int(ref.size()));
                std::abort();
            }
            for (int i = 0; i < pnts.Count(); i++) {
                const Vec3<double>& p = pnts.Get(i);
                const double d = std::fabs(p.x - ref[i].X()) + std::fabs(p.y - ref[i].Y()) + std::fabs(p.z - ref[i].Z());
                if (d > 1e-9) {
                    std::fprintf(stderr, "segment %d point %d differs by %g\n", s, i, d);
                    std::abort();
                }
            }
        }
    }

    // The points at kSpanDiv equal steps of every knot span, then the last knot.
    template <class F>
    static void OccSpanDivPoints(const Geom_BSplineCurve& c, F&& f)
    {
        gp_Pnt p;
        const int n = c.NbKnots();
        for (int i = 1; i < n; i++) {
            const double a = c.Knot(i);
            const double step = (c.Knot(i + 1) - a) / kSpanDiv;
            for (int k = 0; k < kSpanDiv; k++) {
                c.D0(a + k * step, p);
                f(p);
            }
        }
        c.D0(c.Knot(n), p);
        f(p);
    }
};

const Curves& TheCurves()
{
    static const Curves curves;
    return curves;
}

void SegmentDraw_vs_OccBSplineD0(benchmark::State& state)
{
    const Curves& c = TheCurves();
    CountingViewport vp;
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            for (const auto& s : c.segs)
                s->Draw(vp, nullptr, 1);
        },
        [&] {
            for (const Handle(Geom_BSplineCurve)& curve : c.occ) {
                bool first = true;
                Vec3<double> prev;
                Curves::OccSpanDivPoints(*curve, [&](const gp_Pnt& p) {
                    const Vec3<double> q(p.X(), p.Y(), p.Z());
                    if (!first)
                        vp.DrawLine(prev, q, 1);
                    prev = q;
                    first = false;
                });
            }
        });
    benchmark::DoNotOptimize(vp.m_sum);
    state.counters["points"] = double(kSegments) * (kDrawSpans * kSpanDiv + 1);
}

} // namespace

BENCHMARK(SegmentDraw_vs_OccBSplineD0)->Unit(benchmark::kMillisecond);
