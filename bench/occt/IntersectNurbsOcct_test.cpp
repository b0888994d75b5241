// Random pairs of space cubics that cross once, cut by the intersect editor:
// each curve gets one more joint, one point shared by both, and it lies
// within the editor's tolerance of the crossing OpenCASCADE's
// GeomAPI_ExtremaCurveCurve finds (its nearest points, which meet there).
//
// A runs along x and B along y, both with small random bends; B is moved so
// that its middle lies on A, so the pair crosses once and not at an end.
#include <random>
#include <vector>

#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Pnt.hxx>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Derived/EtpNurbs/Derived/IntersectNurbs.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EtpsCell.h"
#include "testing/CurveTesting.h"

namespace IntersectNurbsOcct_test {

namespace {

using V3 = Vec3<double>;

Handle(Geom_BSplineCurve) ToOcct(const std::vector<V3>& poles)
{
    TColgp_Array1OfPnt p(1, 4);
    for (int i = 0; i < 4; i++)
        p.SetValue(i + 1, gp_Pnt(poles[i].x, poles[i].y, poles[i].z));
    TColStd_Array1OfReal knots(1, 2);
    knots.SetValue(1, 0);
    knots.SetValue(2, 1);
    TColStd_Array1OfInteger mults(1, 2);
    mults.SetValue(1, 4);
    mults.SetValue(2, 4);
    return new Geom_BSplineCurve(p, knots, mults, 3);
}

V3 Bezier(const std::vector<V3>& b, double t)
{
    const double s = 1 - t;
    return b[0] * (s * s * s) + b[1] * (3 * s * s * t) + b[2] * (3 * s * t * t) + b[3] * (t * t * t);
}

} // namespace

TEST(IntersectNurbsOcct, CrossingJointLiesAtTheExtremaCrossing)
{
    std::mt19937_64 rng(20261217);
    std::uniform_real_distribution<double> bend(-2, 2), at(0.3, 0.7);
    const double tol = 1e-3;
    for (int trial = 0; trial < 25; trial++) {
        std::vector<V3> a, b;
        for (int i = 0; i < 4; i++) {
            a.push_back(V3(-10 + i * 20.0 / 3, bend(rng), bend(rng)));
            b.push_back(V3(bend(rng), -10 + i * 20.0 / 3, bend(rng)));
        }
        const V3 shift = Bezier(a, at(rng)) - Bezier(b, 0.5);
        for (V3& p : b)
            p = p + shift;

        Nurbs<double> src;
        std::vector<int> ia, ib;
        for (int i = 0; i < 4; i++)
            ia.push_back(src.PntsM().AddPnt(a[i]));
        for (int i = 0; i < 4; i++)
            ib.push_back(src.PntsM().AddPnt(b[i]));
        const std::initializer_list<double> knots = {0, 0, 0, 0, 1, 1, 1, 1};
        src.MoveElem(orbak_testing::NewCurve(src.PntsM(), {orbak_testing::NewBezier(
                                                              src.Pnts(), {ia[0], ia[1], ia[2], ia[3]}, 3, knots)}),
                     2);
        src.MoveElem(orbak_testing::NewCurve(src.PntsM(), {orbak_testing::NewBezier(
                                                              src.Pnts(), {ib[0], ib[1], ib[2], ib[3]}, 3, knots)}),
                     2);
        DynamicArray<EdgTopo> sel;
        sel.AddItemToArray(EdgTopo(0, 0, 0), 2);
        sel.AddItemToArray(EdgTopo(1, 0, 0), 2);
        EtpsCell cell;
        cell.SetEtps(sel);
        IntersectNurbs<double> ed;
        ed.Processing(cell);
        ed.Processing(src);
        ed.IniThresh(tol);
        ed.Alloc();

        ASSERT_EQ(ed.ElemCount(), 2) << trial;
        ASSERT_EQ(ed.CurC(0).SegCount(), 2) << trial;
        ASSERT_EQ(ed.CurC(1).SegCount(), 2) << trial;
        const int joint = ed.CurC(0).Segs().Get(0).LastPnt();
        EXPECT_EQ(ed.CurC(1).Segs().Get(0).LastPnt(), joint) << trial;
        const V3 q = ed.Pnts().PntsArray().Get(joint).m_pos;

        GeomAPI_ExtremaCurveCurve extrema(ToOcct(a), ToOcct(b));
        ASSERT_GT(extrema.NbExtrema(), 0) << trial;
        ASSERT_LT(extrema.LowerDistance(), 1e-7) << trial;
        gp_Pnt pa, pb;
        extrema.NearestPoints(pa, pb);
        EXPECT_LT((q - V3(pa.X(), pa.Y(), pa.Z())).Length(), tol) << trial;
    }
}

} // namespace IntersectNurbsOcct_test
