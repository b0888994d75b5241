// Random pairs of planar cubic curves of 8 poles intersected by the cut
// segments (seen along z) and by OpenCASCADE's Geom2dAPI_InterCurveCurve:
// the same number of crossings, at the same points. Pairs that OpenCASCADE
// finds tangent or overlapping, or crossing at less than a degree, are left
// out: there the crossing is not well placed by either.
//
// OpenCASCADE's answer depends on the order of the two curves: one order
// can miss a clean crossing that the other finds. The oracle is the union of
// both orders; where it still disagrees with the crossings of fine polylines
// of the two curves, OpenCASCADE missed one and the pair is judged by the
// polylines instead.
//
// The poles advance along x with random heights. With poles drawn anywhere
// in a square, a stretch of a curve (between the iso parameters of two
// neighbouring poles) can loop away from its chord; the intersection prunes
// by chord bubbles and then misses crossings there, by design.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <IntRes2d_IntersectionPoint.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec2d.hxx>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/CUTSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"

namespace CutSegIntersectOcct_test {

namespace {

constexpr int kPoles = 8;
constexpr int kDegree = 3;
// Clamped, with uniform inner knots.
const double kKnots[] = {0, 0.2, 0.4, 0.6, 0.8, 1};
const int kMults[] = {4, 1, 1, 1, 1, 4};

std::vector<gp_Pnt2d> MakePoles(std::mt19937_64& rng)
{
    std::uniform_real_distribution<double> jitter(-1, 1), height(-5, 5);
    std::vector<gp_Pnt2d> poles;
    for (int i = 0; i < kPoles; i++)
        poles.emplace_back(-10 + i * 20.0 / (kPoles - 1) + jitter(rng), height(rng));
    return poles;
}

Handle(Geom2d_BSplineCurve) ToOcc(const std::vector<gp_Pnt2d>& c)
{
    TColgp_Array1OfPnt2d poles(1, kPoles);
    for (int i = 0; i < kPoles; i++)
        poles.SetValue(i + 1, c[i]);
    TColStd_Array1OfReal knots(1, 6);
    TColStd_Array1OfInteger mults(1, 6);
    for (int i = 0; i < 6; i++) {
        knots.SetValue(i + 1, kKnots[i]);
        mults.SetValue(i + 1, kMults[i]);
    }
    return new Geom2d_BSplineCurve(poles, knots, mults, kDegree);
}

NurbsSegment<double>* ToSeg(const std::vector<gp_Pnt2d>& c)
{
    ObjectArray<PntPw<double>> pw;
    ::ReAllocObjArray(pw.m_array, kPoles, pw.m_count, pw.m_count_mem);
    for (int i = 0; i < kPoles; i++)
        pw.GetM(i).Alloc(Vec3<double>(c[i].X(), c[i].Y(), 0), -1);
    BKnot<double> U;
    U.m_p = kDegree;
    for (int i = 0; i < 6; i++)
        for (int m = 0; m < kMults[i]; m++)
            U.AddItemToArray(kKnots[i], 16);
    return new NurbsSegment<double>(pw, U);
}

// The smaller angle between the tangents at a crossing, in degrees.
double CrossingAngle(const Handle(Geom2d_BSplineCurve)& a, double ta, const Handle(Geom2d_BSplineCurve)& b,
                     double tb)
{
    gp_Pnt2d p;
    gp_Vec2d va, vb;
    a->D1(ta, p, va);
    b->D1(tb, p, vb);
    if (va.Magnitude() == 0 || vb.Magnitude() == 0)
        return 0;
    const double ang = std::abs(va.Angle(vb)) * 180 / std::numbers::pi;
    return std::min(ang, 180 - ang);
}

// The crossings of a and b found in either order; false for a pair to
// leave out.
bool OccCrossings(const Handle(Geom2d_BSplineCurve)& a, const Handle(Geom2d_BSplineCurve)& b, double tol,
                  std::vector<gp_Pnt2d>& out)
{
    for (int order = 0; order < 2; order++) {
        const Handle(Geom2d_BSplineCurve)& first = order == 0 ? a : b;
        const Handle(Geom2d_BSplineCurve)& second = order == 0 ? b : a;
        Geom2dAPI_InterCurveCurve inter(first, second, tol);
        if (inter.NbSegments() > 0)
            return false;
        for (int i = 1; i <= inter.NbPoints(); i++) {
            const IntRes2d_IntersectionPoint& ip = inter.Intersector().Point(i);
            if (CrossingAngle(first, ip.ParamOnFirst(), second, ip.ParamOnSecond()) < 1)
                return false;
            const gp_Pnt2d P = inter.Point(i);
            if (std::none_of(out.begin(), out.end(), [&](const gp_Pnt2d& q) { return q.Distance(P) < 1e-6; }))
                out.push_back(P);
        }
    }
    return true;
}

// The crossings of the polylines through n + 1 evenly spaced curve points.
int PolylineCrossings(const Handle(Geom2d_BSplineCurve)& a, const Handle(Geom2d_BSplineCurve)& b, int n)
{
    std::vector<gp_Pnt2d> pa, pb;
    for (int i = 0; i <= n; i++) {
        pa.push_back(a->Value(double(i) / n));
        pb.push_back(b->Value(double(i) / n));
    }
    int count = 0;
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) {
            const gp_Vec2d d1(pa[i], pa[i + 1]), d2(pb[j], pb[j + 1]), w(pa[i], pb[j]);
            const double den = d1.Crossed(d2);
            if (den == 0)
                continue;
            const double s = w.Crossed(d2) / den, u = w.Crossed(d1) / den;
            if (s >= 0 && s < 1 && u >= 0 && u < 1)
                count++;
        }
    return count;
}

double Nearest(const CutSegment<double>& cut, const gp_Pnt2d& P)
{
    double d = 1e300;
    for (int k = 0; k < cut.m_cut.Count(); k++) {
        const Vec3<double>& q = cut.m_cut.Get(k).Pos();
        d = std::min(d, std::hypot(q.x - P.X(), q.y - P.Y()));
    }
    return d;
}

TEST(CutSegIntersectAgainstOcct, RandomPlanarCubicPairs)
{
    std::mt19937_64 rng(20200);
    const double tol = 1e-9;
    int compared = 0, crossings = 0, occ_missed = 0;
    double worst = 0;
    for (int pair = 0; pair < 200; pair++) {
        const std::vector<gp_Pnt2d> c1 = MakePoles(rng);
        const std::vector<gp_Pnt2d> c2 = MakePoles(rng);
        const Handle(Geom2d_BSplineCurve) o1 = ToOcc(c1);
        const Handle(Geom2d_BSplineCurve) o2 = ToOcc(c2);
        std::vector<gp_Pnt2d> occ;
        if (!OccCrossings(o1, o2, tol, occ))
            continue;
        compared++;
        std::unique_ptr<NurbsSegment<double>> s1(ToSeg(c1));
        std::unique_ptr<NurbsSegment<double>> s2(ToSeg(c2));
        CutSegment<double> cut1(*s1);
        CutSegment<double> cut2(*s2);
        cut1.AllocPieces();
        cut2.AllocPieces();
        Container<Index> indices;
        CUTSEG::IntersectCutSegs(cut1, indices, cut2, false, e_PAxis(2), tol);
        const int n = int(occ.size());
        if (indices.Count() != n) {
            const int poly = PolylineCrossings(o1, o2, 2000);
            ASSERT_NE(poly, n) << "pair " << pair << ": " << indices.Count() << " crossings, " << n << " expected";
            EXPECT_EQ(indices.Count(), poly) << "pair " << pair;
            occ_missed++;
            continue;
        }
        EXPECT_EQ(cut1.m_cut.Count(), n) << "pair " << pair;
        EXPECT_EQ(cut2.m_cut.Count(), n) << "pair " << pair;
        for (const gp_Pnt2d& P : occ) {
            const double d = std::max(Nearest(cut1, P), Nearest(cut2, P));
            EXPECT_LE(d, 1e-7) << "pair " << pair;
            worst = std::max(worst, d);
            crossings++;
        }
    }
    EXPECT_GE(compared, 180);
    ::testing::Test::RecordProperty("compared", std::to_string(compared));
    ::testing::Test::RecordProperty("crossings", std::to_string(crossings));
    char text[32];
    std::snprintf(text, sizeof(text), "%.3g", worst);
    ::testing::Test::RecordProperty("worst", text);
    ::testing::Test::RecordProperty("occ_missed", std::to_string(occ_missed));
}

} // namespace

}  // namespace CutSegIntersectOcct_test
