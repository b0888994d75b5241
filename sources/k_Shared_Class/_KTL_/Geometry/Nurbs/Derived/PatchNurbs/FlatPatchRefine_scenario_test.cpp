// A flat patch refined: the disc patched from a circle goes to the refine
// editor, whose overlay draws the knot marks of the patch's boundary.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Derived/DetailNurbs/RefDataCell.h"
#include "_KTL_/Geometry/Nurbs/Derived/DetailNurbs/RefineNurbs.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/DetailNurbs/RefineOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/PatchNurbs/FlatPatchNurbs.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/FlatSurface.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EtpsCell.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/CurveTesting.h"
#include "testing/RecordingViewport.h"

namespace FlatPatchRefine_scenario_test {

[[maybe_unused]] const auto* const g_cells =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells});

template <class T>
class FlatPatchRefine : public ::testing::Test {};
using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(FlatPatchRefine, RealTypes);

// The unit circle in the X-Z plane as one rational quadratic segment.
template <class T>
void AddCircle(Nurbs<T>& obj)
{
    const double xz[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    for (const auto& q : xz)
        obj.PntsM().AddPnt(Vec3<T>(T(q[0]), T(0), T(q[1])));
    const double w = std::sqrt(0.5);
    obj.MoveElem(orbak_testing::NewCurve(obj.PntsM(), {orbak_testing::NewNurbs(
                                                          obj.Pnts(), {0, 1, 2, 3, 4, 5, 6, 7, 0}, 2,
                                                          {0, 0, 0, .25, .25, .5, .5, .75, .75, 1, 1, 1},
                                                          {1, w, 1, w, 1, w, 1, w, 1})}),
                 1);
}

// The patch answers anticlockwise, so each mark runs from the boundary into
// the disc, one per knot of the valid range after the insertion.
TYPED_TEST(FlatPatchRefine, TheRefineOverlayDrawsThePatchKnotsInward)
{
    using T = TypeParam;
    Nurbs<T> src;
    AddCircle(src);
    FlatPatchOpt fopt;
    EtpsCell sel;
    sel.m_etps.AddItemToArray(EdgTopo(0, 0, 0), 1);
    FlatPatchNurbs<T> patch;
    patch.IniThresh(T(1e-3));
    patch.Processing(src);
    patch.Processing(fopt);
    patch.Processing(sel);
    patch.Alloc();
    ASSERT_EQ(patch.ElemCount(), 1);
    const Nurbs<T> patched(patch.OutNurbs());

    RefDataCell<T> data;
    EdgTopo rec(0, 0, 0);
    rec.m_orient = e_Orient(1);
    data.m_edg.AddItemToArray(rec, 1);
    data.m_insT.AddItemToArray(T(0.1), 1);
    data.m_refEdg.AddItemToArray(RefEdg{Interval1D(0, 1), Interval1D(0, 1), Interval1D()}, 1);
    RefineOpt ropt;
    RefineNurbs<T> refine;
    refine.Processing(data);
    refine.Processing(ropt);
    refine.Processing(patched);
    refine.Alloc();

    const BaseSegment<T>& seg = static_cast<const FlatSurface<T>&>(refine.Elem(0)).Cur(0).Segs().Get(0);
    ASSERT_EQ(seg.Knot().Count(), 13);
    orbak_testing::RecordingViewport vp;
    vp.SetPixSize(0.01);
    refine.Draw(vp, 0);
    int marks = 0;
    for (const auto& l : vp.lines) {
        if (l.colour != 1)
            continue;
        marks++;
        EXPECT_NEAR(std::hypot(l.a.x, l.a.z), 1, 1e-5);
        EXPECT_NEAR(std::hypot(l.b.x, l.b.z), 1 - 0.08, 1e-3);
        EXPECT_NEAR(l.b.y, 0, 1e-6);
    }
    EXPECT_EQ(marks, seg.Knot().Count() - 2 * 2);
}

}  // namespace FlatPatchRefine_scenario_test
