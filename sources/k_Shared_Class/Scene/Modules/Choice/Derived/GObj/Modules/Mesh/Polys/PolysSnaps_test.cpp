#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/PolysSnaps.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/OptTesting.h"
#include "testing/PolysTesting.h"
#include "testing/RecordingViewport.h"
#include "testing/SnapEventTesting.h"

namespace PolysSnaps_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

// Two unit squares side by side in z = 0, polygons 0 and 1; a view of pixel
// size 0.01, so that SnapPix's 10 pixels make a radius of 0.1.
class PolysSnapsTest : public ::testing::Test {
public:
    PolysSnapsTest()
    {
        AddPnts(mesh, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0), V(2, 0, 0), V(2, 1, 0)});
        AddPol(mesh, {0, 1, 2, 3});
        AddPol(mesh, {1, 4, 5, 2});
        vp.SetPixSize(0.01);
        cs.SetIdentity();
    }
    // The polygons that offered a candidate, in order.
    std::vector<int> Offering(const V& cursor, std::uint32_t flags)
    {
        event.picks.clear();
        event.AimAt(cursor);
        mesh.CollectSnaps(event, NoHnd{}, SSlave<Wrap>(), cs, flags);
        std::vector<int> pols;
        for (const SnapEvent::Offered& o : event.picks)
            pols.push_back(o.wrap->Pick().ElemI());
        return pols;
    }

    LiveOpt opt;
    Polys mesh{nullptr};
    RecordingViewport vp;
    SnapEvent event{&vp, V(0.5, 0.5, 20)};
    CSys<double> cs;
};

} // namespace

// The pivot alone asks the mesh for nothing; each polygon kind reaches the
// polygons as Pol::AddPicks offers them, in slot order.
TEST_F(PolysSnapsTest, FlagsChooseTheKindsAndThePivotAddsNothing)
{
    for (const int axis : {2, 6}) {
        SCOPED_TRACE(axis);
        vp.SetProj(e_PAxis(axis));
        EXPECT_TRUE(Offering(V(1.02, 0.5, 0), 0x10000).empty());
        EXPECT_EQ(Offering(V(1.02, 0.5, 0), 0x4000), (std::vector<int>{0, 1}));
        EXPECT_EQ(Offering(V(1.02, 0.5, 0), 0x1000), (std::vector<int>{1}));
        EXPECT_EQ(Offering(V(1.02, 0.98, 0), 0x8000 | 0x4000 | 0x1000 | 0x10000), (std::vector<int>{0, 1}));
    }
}

// In the front view a polygon whose bubble lies beyond R + r of the cursor
// on screen is not asked, whatever its depth; the bubble is taken to the
// world by the mesh's frame.
TEST_F(PolysSnapsTest, TheBubbleOnScreenChoosesThePolygonsAsked)
{
    vp.SetProj(e_PAxis(2));
    Pol& first = *mesh.PolMP(0);
    const V centre = first.m_bubble.m_center;
    const double R = first.m_bubble.m_radius;
    const double r = 0.1;
    // Moved in depth it is asked still; moved sideways beyond R + r not,
    // though the polygon itself lies under the cursor.
    first.m_bubble.m_center = V(centre.x, centre.y, 1000);
    EXPECT_EQ(Offering(V(0.5, 0.5, 0), 0x1000), (std::vector<int>{0}));
    first.m_bubble.m_center = V(0.5 - R - r - 1e-9, centre.y, 0);
    EXPECT_TRUE(Offering(V(0.5, 0.5, 0), 0x1000).empty());
    first.m_bubble.m_center = V(0.5 - R - r + 1e-9, centre.y, 0);
    EXPECT_EQ(Offering(V(0.5, 0.5, 0), 0x1000), (std::vector<int>{0}));
    first.m_bubble.m_center = centre;

    cs.m_o = V(10, 0, 0);
    EXPECT_TRUE(Offering(V(0.5, 0.5, 0), 0x1000).empty());
    EXPECT_EQ(Offering(V(10.5, 0.5, 0), 0x1000), (std::vector<int>{0}));
    EXPECT_EQ(event.picks[0].p, V(10.5, 0.5, 0));
}

// In perspective the bubble is tested against the ray.
TEST_F(PolysSnapsTest, PerspectiveTestsTheBubbleAgainstTheRay)
{
    vp.SetProj(e_PAxis(6));
    EXPECT_EQ(Offering(V(1.5, 0.5, 0), 0x1000), (std::vector<int>{1}));
    mesh.PolMP(1)->m_bubble.m_center = V(1.5, 5, 0);
    EXPECT_TRUE(Offering(V(1.5, 0.5, 0), 0x1000).empty());
}

// A face the cursor misses by a hundredth of a pixel (here 1e-4) is under
// it, and one the view sees square by no more than a pixel (here 0.01)
// where the ray past its end then meets the back of a face first, running
// inside the solid it bounds, unless the ray meets a face it is inside
// within a hundredth of a pixel of the hit: a press past the end of the near
// face of a wall's reflex corner, the face across the corner seen edge-on,
// finds only the wall's far face inside, and takes the near face too; at an
// edge two faces seen face-on share, only the one the cursor is inside.
TEST_F(PolysSnapsTest, AFaceAPixelPastItsEndIsUnderTheCursorWhereTheRayRunsOnInsideTheSolid)
{
    vp.SetProj(e_PAxis(2));
    EXPECT_EQ(Offering(V(2 + 1e-6, 0.5, 0), 0x1000), (std::vector<int>{1}));
    EXPECT_EQ(event.picks[0].p, V(2 + 1e-6, 0.5, 0));
    // Nothing past the end: a pixel past it is off the face.
    EXPECT_TRUE(Offering(V(2 + 5e-3, 0.5, 0), 0x1000).empty());
    EXPECT_EQ(Offering(V(1 - 5e-3, 0.5, 0), 0x1000), (std::vector<int>{0}));
    EXPECT_EQ(Offering(V(1 + 5e-3, 0.5, 0), 0x1000), (std::vector<int>{1}));
    // The face across the corner at x = 2, edge-on, and the far face at
    // z = -0.3 behind both.
    AddPnts(mesh, {V(2, 0, 1), V(2, 1, 1), V(0, 0, -0.3), V(2.3, 0, -0.3), V(2.3, 1, -0.3), V(0, 1, -0.3)});
    AddPol(mesh, {4, 6, 7, 5});
    AddPol(mesh, {8, 11, 10, 9});
    for (const double past : {1e-6, 5e-3, 9e-3}) {
        EXPECT_EQ(Offering(V(2 + past, 0.5, 0), 0x1000), (std::vector<int>{3, 1}));
        EXPECT_EQ(event.picks[1].p, V(2 + past, 0.5, 0));
    }
    EXPECT_EQ(Offering(V(2 + 2e-2, 0.5, 0), 0x1000), (std::vector<int>{3}));
}

// Past the end of a face seen square, through the air onto a face behind
// that faces the eye (an opening's reveal beside a reflex corner, seen from
// the next face's view, that face behind it), the press is on the face
// behind, a pixel being no reason to take the reveal.
TEST_F(PolysSnapsTest, AFaceAPixelPastItsEndLeavesThePressToAFaceBehindFacingTheEye)
{
    vp.SetProj(e_PAxis(2));
    AddPnts(mesh, {V(1.5, 0, -0.3), V(2.3, 0, -0.3), V(2.3, 1, -0.3), V(1.5, 1, -0.3)});
    AddPol(mesh, {6, 7, 8, 9});
    for (const double past : {5e-3, 9e-3})
        EXPECT_EQ(Offering(V(2 + past, 0.5, 0), 0x1000), (std::vector<int>{2}));
    // A rounding past the end it is on both.
    EXPECT_EQ(Offering(V(2 + 1e-6, 0.5, 0), 0x1000), (std::vector<int>{2, 1}));
}

// Seen aslant, the face across a reflex corner opening wider than square
// lies under a press past the near face's end, a little in front of it: it
// gives way to the face seen square, as one edge-on does, for a press on
// their edge or within a pixel past it; a press inside it further on, or a
// view that sees neither face square, keeps it.
TEST_F(PolysSnapsTest, AFaceAcrossAReflexCornerGivesWayToTheSquareFaceAPixelPastItsEnd)
{
    vp.SetProj(e_PAxis(2));
    // Across the corner at x = 2, at 120 degrees to polygon 1.
    AddPnts(mesh, {V(2.5, 0, 0.8660254037844386), V(2.5, 1, 0.8660254037844386)});
    AddPol(mesh, {4, 6, 7, 5});
    EXPECT_EQ(Offering(V(2 + 5e-3, 0.5, 0), 0x1000), (std::vector<int>{1}));
    EXPECT_EQ(event.picks[0].p, V(2 + 5e-3, 0.5, 0));
    // On the edge the two share, both under the cursor at one point.
    EXPECT_EQ(Offering(V(2, 0.5, 0), 0x1000), (std::vector<int>{1}));
    EXPECT_EQ(Offering(V(2 + 2e-2, 0.5, 0), 0x1000), (std::vector<int>{2}));
    // A view turned a little about y sees polygon 1 aslant too.
    cs.SetIdentity();
    cs.m_i = V(std::cos(0.01), 0, std::sin(0.01));
    cs.m_k = V(-std::sin(0.01), 0, std::cos(0.01));
    EXPECT_EQ(Offering(cs.CalcPntCsToWorld3(V(2 + 5e-3, 0.5, 0)), 0x1000), (std::vector<int>{2}));
}

}  // namespace PolysSnaps_test
