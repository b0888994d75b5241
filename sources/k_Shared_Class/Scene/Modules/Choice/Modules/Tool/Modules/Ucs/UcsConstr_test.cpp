#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/UcsConstr.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/OptTesting.h"

namespace UcsConstr_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

constexpr double kDeg = std::numbers::pi / 180;

// The work plane z = 0 with its usual axes.
const CSys<double> kPlane(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>());

// A cursor ray straight down onto the plane at p.
BRay<double> Down(const Vec3<double>& p)
{
    return BRay<double>(Vec3<double>(p.x, p.y, 5), Vec3<double>(0, 0, -1));
}

Vec3<double> AtAngle(double deg, double r)
{
    return Vec3<double>(r * std::cos(deg * kDeg), r * std::sin(deg * kDeg), 0);
}

void ExpectNear(const Vec3<double>& a, const Vec3<double>& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_NEAR(a.z, b.z, 1e-12);
}

class ConstrTest : public ::testing::Test {
protected:
    SnapOpt& Snap() { return opt.Tree().SnapDataM(); }

    LiveOpt opt;
};

} // namespace

// A constraint acts only in a work plane and while the Control state
// differs from AngleCtrl; each kind answers the same way.
TEST_F(ConstrTest, GateOfAngleCtrlAndControl)
{
    Hnd a(Vec3<double>(0, 0, 0)), b(Vec3<double>(4, 0, 0));
    PivConstr piv(a);
    CornUcsConstr corn(a, nullptr, nullptr);
    ChainUcsConstr chain(a, b);
    struct Case {
        bool angle_ctrl, ctrl, acts;
    } const cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, false}};
    const BRay<double> ray = Down(Vec3<double>(1, 2, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle_ctrl << c.ctrl);
        Snap().AngleCtrlM().m_value = c.angle_ctrl;
        EXPECT_EQ(piv.CalcRay(ray, c.ctrl, &kPlane) != nullptr, c.acts);
        EXPECT_EQ(corn.CalcRay(ray, c.ctrl, &kPlane) != nullptr, c.acts);
        EXPECT_EQ(chain.CalcPoint(ray, c.ctrl, &kPlane) != nullptr, c.acts);
        EXPECT_EQ(piv.CalcRay(ray, !c.angle_ctrl, nullptr), nullptr);
        EXPECT_EQ(chain.CalcPoint(ray, !c.angle_ctrl, nullptr), nullptr);
    }
    EXPECT_TRUE(chain.IsChain());
    EXPECT_FALSE(piv.IsChain());
    EXPECT_TRUE(piv.HasRefHnd());
    EXPECT_EQ(&piv.RefPnt(), &a.Pos());
    EXPECT_EQ(chain.PrevHnd().ObjP(), &a);
    EXPECT_EQ(chain.NextHnd().ObjP(), &b);
    EXPECT_FALSE(chain.HasRefHnd());
}

// Directions from the pivot snap to whole steps of AngleVal from X, towards
// the cursor's side of Y; on the X axis they stay; a step not above 0 snaps
// nowhere.
TEST_F(ConstrTest, PivotSnapsTheDirectionToAngleSteps)
{
    Hnd pivot(Vec3<double>(1, 1, 0));
    PivConstr piv(pivot);
    struct Case {
        double step_deg, cursor_deg, dir_deg;
    } const cases[] = {
        {45, 50, 45}, {45, 70, 90}, {45, -50, -45}, {45, 180, 180}, {45, 0, 0}, {0, 50, 50}, {-10, 70, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step_deg << " " << c.cursor_deg);
        Snap().AngleValM().m_value = c.step_deg * kDeg;
        const BRay<double>* r = piv.CalcRay(Down(pivot.Pos() + AtAngle(c.cursor_deg, 3)), true, &kPlane);
        ASSERT_NE(r, nullptr);
        ExpectNear(r->m_pnt, pivot.Pos());
        ExpectNear(r->m_norm, AtAngle(c.dir_deg, 1));
    }
    // Exactly -X stays -X, bit for bit.
    EXPECT_EQ(SnapDirAngle(kPlane, Vec3<double>(-2, 0, 0), Vec3<double>(), 45 * kDeg), Vec3<double>(-1, 0, 0));
}

// The corner keeps the square's or the library shape's proportions in the
// cursor's quadrant.
TEST_F(ConstrTest, CornerFollowsTheQuadrantDiagonal)
{
    Hnd corner(Vec3<double>(2, 2, 0));
    CornUcsConstr corn(corner, nullptr, nullptr);
    const double h = 1 / std::sqrt(2.0);
    struct Case {
        Vec3<double> cursor;
        int quadrant;
        Vec3<double> dir;
    } const cases[] = {
        {{3, 3, 0}, 0, {h, h, 0}}, {{1, 5, 0}, 1, {-h, h, 0}}, {{0, 1, 0}, 2, {-h, -h, 0}}, {{4, 0, 0}, 3, {h, -h, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quadrant);
        EXPECT_EQ(CalcQuadrant(kPlane, c.cursor - corner.Pos()), c.quadrant);
        const BRay<double>* r = corn.CalcRay(Down(c.cursor), true, &kPlane);
        ASSERT_NE(r, nullptr);
        ExpectNear(r->m_pnt, corner.Pos());
        ExpectNear(r->m_norm, c.dir);
    }
    EXPECT_EQ(CalcQuadrant(kPlane, Vec3<double>()), 0);
    // On an axis the lower quadrant.
    EXPECT_EQ(CalcQuadrant(kPlane, Vec3<double>(0, 1, 0)), 0);
    EXPECT_EQ(CalcQuadrant(kPlane, Vec3<double>(-1, 0, 0)), 1);
}

// The chain point lies where the snapped lines from both neighbours meet;
// parallel lines give the cursor's point.
TEST_F(ConstrTest, ChainMeetsTheSnappedLinesOrTakesTheCursor)
{
    Snap().AngleValM().m_value = 45 * kDeg;
    Hnd prev(Vec3<double>(0, 0, 0)), next(Vec3<double>(4, 0, 0));
    ChainUcsConstr chain(prev, next);
    // From (0, 0) at 40 degrees snaps to 45, from (4, 0) at 130 snaps to 135:
    // they meet at (2, 2).
    const Vec3<double>* p = chain.CalcPoint(Down(Vec3<double>(2.1, 1.8, 0)), true, &kPlane);
    ASSERT_NE(p, nullptr);
    ExpectNear(*p, Vec3<double>(2, 2, 0));
    // Both along +X: parallel.
    p = chain.CalcPoint(Down(Vec3<double>(9, 0.1, 0)), true, &kPlane);
    ASSERT_NE(p, nullptr);
    ExpectNear(*p, Vec3<double>(9, 0.1, 0));
}

// A plane whose normal lies in it (a degenerate frame) leaves the two lines
// crossing by angle but never meeting: the cursor's point, not the previous
// answer.
TEST_F(ConstrTest, ChainWithoutAMeetingTakesTheCursor)
{
    Snap().AngleValM().m_value = 45 * kDeg;
    Hnd prev(Vec3<double>(0, 0, 0)), next(Vec3<double>(4, 0, 0));
    ChainUcsConstr chain(prev, next);
    ASSERT_NE(chain.CalcPoint(Down(Vec3<double>(2.1, 1.8, 0)), true, &kPlane), nullptr);
    const CSys<double> flat(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(1, 0, 0), Vec3<double>());
    const Vec3<double>* p = chain.CalcPoint(Down(Vec3<double>(2.1, 1.8, 0)), true, &flat);
    ASSERT_NE(p, nullptr);
    Vec3<double> q;
    flat.IntersectRayPlaneOrProject(Down(Vec3<double>(2.1, 1.8, 0)), q);
    EXPECT_EQ(*p, q);
}

TEST_F(ConstrTest, MissingHandlesStop)
{
    Constr base;
    EXPECT_ASRT(base.RefPnt(), "AsrtInvalidRef", "\"Invalid reference!\" && false");
    SObject<Hnd> gone;
    gone.MoveObj(new Hnd(Vec3<double>()));
    Hnd other{Vec3<double>()};
    ChainUcsConstr chain(gone.ObjM(), other);
    CornUcsConstr corn(gone.ObjM(), nullptr, nullptr);
    gone.ResetObj();
    EXPECT_ASRT(chain.CalcPoint(Down(Vec3<double>()), true, &kPlane), "CalcPoint", "m_prev.IsObj() && m_next.IsObj()");
    EXPECT_ASRT(corn.CalcRay(Down(Vec3<double>()), true, &kPlane), "CalcRay", "m_corn.IsObj()");
    EXPECT_FALSE(corn.HasRefHnd());
}

// The kinds are registered under Constr with the plain creator, so that a
// creation by key, which only their constructors may do, stops.
TEST(UcsConstrCells, KindsAreRegisteredUnderConstrWithThePlainCreator)
{
    for (std::uint64_t key : {CellKey::PivConstr, CellKey::CornUcsConstr, CellKey::ChainUcsConstr}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Cell::IsInherited(key, CellKey::Constr));
        EXPECT_ASRT(Cell::Create(key), "Create", "\"Wrong cell created! Missing Create function?\" && false");
    }
}

} // namespace UcsConstr_test
