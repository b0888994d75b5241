// The offset shell of a quarter cylinder against OpenCASCADE's exact
// Geom_OffsetSurface on a 41 x 41 parameter grid.
#include <cmath>
#include <memory>
#include <new>

#include <Geom_BSplineSurface.hxx>
#include <Geom_OffsetSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Pnt.hxx>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/NurbsSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "testing/NurbsSurfaceTesting.h"

namespace NurbsSurfaceShellOcct_test {

namespace {

using V3 = Vec3<double>;

const double kHalfRoot2 = std::sqrt(0.5);

// Radius 1 around z from (1, 0) to (0, 1), height 2: degree 2 along U,
// weights 1, sqrt(1/2), 1; degree 1 along V.
V3 CylPole(int i, int j)
{
    const V3 xy[3] = {V3(1, 0, 0), V3(1, 1, 0), V3(0, 1, 0)};
    return V3(xy[i].x, xy[i].y, 2.0 * j);
}

Handle(Geom_BSplineSurface) OccCylinder()
{
    TColgp_Array2OfPnt poles(1, 3, 1, 2);
    TColStd_Array2OfReal weights(1, 3, 1, 2);
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 2; j++) {
            const V3 p = CylPole(i, j);
            poles.SetValue(i + 1, j + 1, gp_Pnt(p.x, p.y, p.z));
            weights.SetValue(i + 1, j + 1, i == 1 ? kHalfRoot2 : 1.0);
        }
    TColStd_Array1OfReal knots(1, 2);
    knots.SetValue(1, 0);
    knots.SetValue(2, 1);
    TColStd_Array1OfInteger multU(1, 2);
    multU.SetValue(1, 3);
    multU.SetValue(2, 3);
    TColStd_Array1OfInteger multV(1, 2);
    multV.SetValue(1, 2);
    multV.SetValue(2, 2);
    return new Geom_BSplineSurface(poles, weights, knots, knots, multU, multV, 2, 1);
}

} // namespace

TEST(NurbsSurfaceShellOcct, QuarterCylinderShellMatchesOffsetSurface)
{
    for (const double d : {0.5, -0.25}) {
        Points<double> store;
        std::unique_ptr<NurbsSurface<double>> src(orbak_testing::NewNurbsSurface<double>(
            store, 2, {0, 0, 0, 1, 1, 1}, 1, {0, 0, 1, 1}, CylPole,
            [](int i, int) { return i == 1 ? kHalfRoot2 : 1.0; }));
        src->AllocEdg();
        // Each control point's ray: the surface point and unit normal at its iso parameters.
        const int n = store.PntsArray().Count();
        DynamicArray<BRay<double>> rays;
        rays.ReAllocArray(n);
        for (int k = 0; k < n; k++)
            new (&rays.GetM(k)) BRay<double>();
        IdxItemArray<double> iu;
        IdxItemArray<double> iv;
        src->m_U.CalcIsoItems(iu, false);
        src->m_V.CalcIsoItems(iv, false);
        for (int i = 0; i < iu.Count(); i++)
            for (int j = 0; j < iv.Count(); j++) {
                BRay<double> r;
                ASSERT_TRUE(src->CalcRayNorm(r, iu.Get(i).m_t, iv.Get(j).m_t));
                rays.GetM(src->NetPntI(iu.Get(i).m_index.Int(), iv.Get(j).m_index.Int())) = r;
            }

        NurbsSurface<double> shell(store);
        NurbsSurface<double>::AllocOffsetShell(shell, rays, *src, d);
        Handle(Geom_OffsetSurface) occ = new Geom_OffsetSurface(OccCylinder(), d);
        double worst = 0;
        for (int a = 0; a <= 40; a++)
            for (int b = 0; b <= 40; b++) {
                const double u = a / 40.0;
                const double v = b / 40.0;
                V3 p;
                shell.CalcPnt(p, u, v);
                const gp_Pnt q = occ->Value(u, v);
                worst = std::max(worst, (p - V3(q.X(), q.Y(), q.Z())).Length());
            }
        EXPECT_LT(worst, 1e-9) << "offset " << d;
    }
}

} // namespace NurbsSurfaceShellOcct_test
