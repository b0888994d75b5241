// Two planar curves cut against each other: CutCurve::IntersectCutCur seen
// along z (axis 2) against OpenCASCADE's Geom2dAPI_InterCurveCurve with
// tolerance 1e-7, on one pair of clamped cubics of 8 poles that cross 7
// times. The module's side makes its cut curves and index list afresh each
// run, since cuts stay where they were found. Equal results: before timing,
// both must find the 7 crossings, each of the module's within 1e-7 of one
// of OpenCASCADE's. The module's tolerance is 1e-7 too: a larger one
// keeps the results but costs more time here, since the chord bubbles then
// stop halving sooner and leave longer projections to the refinement.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <gp_Pnt2d.hxx>

#include <benchmark/benchmark.h>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/CUTCUR.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "bench/SideBySide.h"

namespace {

constexpr int kCutCurPoles = 8;
constexpr double kCutCurTol = 1e-7;
constexpr int kCutCurCrossings = 7;
const double kCutCurKnots[] = {0, 0.2, 0.4, 0.6, 0.8, 1};
const int kCutCurMults[] = {4, 1, 1, 1, 1, 4};

// Poles along x with heights of alternating sign: the curves wave across
// each other once per pair of neighbouring poles.
std::vector<gp_Pnt2d> CutCurPoles(double shift, double height)
{
    std::vector<gp_Pnt2d> poles;
    for (int i = 0; i < kCutCurPoles; i++)
        poles.emplace_back(-10 + shift + i * 20.0 / (kCutCurPoles - 1), (i % 2 == 0 ? height : -height) + 0.1 * i);
    return poles;
}

Handle(Geom2d_BSplineCurve) CutCurToOcc(const std::vector<gp_Pnt2d>& c)
{
    TColgp_Array1OfPnt2d poles(1, kCutCurPoles);
    for (int i = 0; i < kCutCurPoles; i++)
        poles.SetValue(i + 1, c[i]);
    TColStd_Array1OfReal knots(1, 6);
    TColStd_Array1OfInteger mults(1, 6);
    for (int i = 0; i < 6; i++) {
        knots.SetValue(i + 1, kCutCurKnots[i]);
        mults.SetValue(i + 1, kCutCurMults[i]);
    }
    return new Geom2d_BSplineCurve(poles, knots, mults, 3);
}

// A curve of the one cubic, its poles new points of the store.
std::unique_ptr<NurbsCurve<double>> CutCurToCurve(Points<double>& store, const std::vector<gp_Pnt2d>& c)
{
    ObjectArray<PntPw<double>> pw;
    ::ReAllocObjArray(pw.m_array, kCutCurPoles, pw.m_count, pw.m_count_mem);
    for (int i = 0; i < kCutCurPoles; i++)
        pw.GetM(i).Alloc(Vec3<double>(c[i].X(), c[i].Y(), 0), store.AddPnt(Vec3<double>(c[i].X(), c[i].Y(), 0)));
    BKnot<double> U;
    U.m_p = 3;
    for (int i = 0; i < 6; i++)
        for (int m = 0; m < kCutCurMults[i]; m++)
            U.AddItemToArray(kCutCurKnots[i], 16);
    auto* seg = new NurbsSegment<double>(pw, U);
    seg->RefreshBox(store);
    auto cur = std::make_unique<NurbsCurve<double>>(store, seg);
    cur->RefreshClosed();
    return cur;
}

struct CutCurData {
    Points<double> store;
    std::unique_ptr<NurbsCurve<double>> cur1, cur2;
    Handle(Geom2d_BSplineCurve) occ1, occ2;

    CutCurData()
    {
        const std::vector<gp_Pnt2d> a = CutCurPoles(0, 4);
        const std::vector<gp_Pnt2d> b = CutCurPoles(0.3, -3);
        cur1 = CutCurToCurve(store, a);
        cur2 = CutCurToCurve(store, b);
        occ1 = CutCurToOcc(a);
        occ2 = CutCurToOcc(b);
        if (!IsEqualResult(kCutCurTol)) {
            std::fprintf(stderr, "CutCurveBench: the crossings differ from OpenCASCADE's\n");
            std::abort();
        }
    }

    // Both sides find the same crossings, or the comparison means nothing.
    bool IsEqualResult(double t) const
    {
        Geom2dAPI_InterCurveCurve inter(occ1, occ2, kCutCurTol);
        CutCurve<double> c1(*cur1);
        CutCurve<double> c2(*cur2);
        Container<Index> indices;
        CutCurve<double>::IntersectCutCur(c1, indices, c2, e_PAxis(2), t);
        const CutSegment<double>* cut = c1.CutSegP(0);
        const int found = cut != nullptr ? cut->m_cut.Count() : 0;
        bool equal = inter.NbSegments() == 0 && inter.NbPoints() == kCutCurCrossings && found == kCutCurCrossings &&
                     indices.Count() == kCutCurCrossings;
        for (int k = 0; equal && k < found; k++) {
            const Vec3<double>& q = cut->m_cut.Get(k).Pos();
            double d = 1e300;
            for (int i = 1; i <= inter.NbPoints(); i++)
                d = std::fmin(d, std::hypot(q.x - inter.Point(i).X(), q.y - inter.Point(i).Y()));
            equal = d <= kCutCurTol;
        }
        return equal;
    }
};

const CutCurData& TheCutCurData()
{
    static const CutCurData data;
    return data;
}

void CutCurveIntersect_vs_Geom2dAPI_InterCurveCurve(benchmark::State& state)
{
    const CutCurData& d = TheCutCurData();
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            CutCurve<double> c1(*d.cur1);
            CutCurve<double> c2(*d.cur2);
            Container<Index> indices;
            CutCurve<double>::IntersectCutCur(c1, indices, c2, e_PAxis(2), kCutCurTol);
            benchmark::DoNotOptimize(indices.Count());
        },
        [&] {
            Geom2dAPI_InterCurveCurve inter(d.occ1, d.occ2, kCutCurTol);
            benchmark::DoNotOptimize(inter.NbPoints());
        });
    state.counters["crossings"] = kCutCurCrossings;
}

} // namespace

BENCHMARK(CutCurveIntersect_vs_Geom2dAPI_InterCurveCurve)->Unit(benchmark::kMicrosecond);
