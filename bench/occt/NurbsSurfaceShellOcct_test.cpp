// The offset shell of a quarter cylinder against OpenCASCADE's exact
// Geom_OffsetSurface on a 41 x 41 parameter grid.
#include <cmath>
#include <memory>
#include <new>

#include <Geom_OffsetSurface.hxx>
#include <gp_Pnt.hxx>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/NurbsSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "QuarterCylinderOcct.h"
#include "testing/NurbsSurfaceTesting.h"

namespace NurbsSurfaceShellOcct_test {

namespace {

using V3 = Vec3<double>;
namespace qc = quarter_cylinder_occt;

} // namespace

TEST(NurbsSurfaceShellOcct, QuarterCylinderShellMatchesOffsetSurface)
{
    for (const double d : {0.5, -0.25}) {
        Points<double> store;
        std::unique_ptr<NurbsSurface<double>> src(orbak_testing::NewNurbsSurface<double>(
            store, 2, {0, 0, 0, 1, 1, 1}, 1, {0, 0, 1, 1}, qc::Pole, qc::Weight));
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
        Handle(Geom_OffsetSurface) occ = new Geom_OffsetSurface(qc::Occ(), d);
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
