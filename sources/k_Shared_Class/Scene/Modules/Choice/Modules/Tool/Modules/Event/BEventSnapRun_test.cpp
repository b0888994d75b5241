#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/WrapEventPick.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/OptTesting.h"
#include "testing/SceneTesting.h"

namespace BEventSnapRun_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

const CSys<double> kPlane(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>());

// A handle in the work plane z = 0, as the construction tools' are.
class PlaneHnd : public Hnd {
public:
    PlaneHnd() : Hnd(Vec3<double>()) { m_ucs.Alloc(kPlane); }
    bool IsZeroDistPick() const override { return true; }
    const Ucs& WorkUcs() const override { return m_ucs; }

private:
    Ucs m_ucs;
};

// An axis view of pixel size 0.01 down -z, the cursor at the origin, and
// two triangles with an edge from (-1, 0) to (1, 0) and one from (0, y0) to
// (0, 1).
class DerivedPicksTest : public ::testing::Test {
protected:
    void Build(double y0)
    {
        n = doc.Add("Edges", 3);
        scene.SyncAll();
        ASSERT_TRUE(BuildObjMesh(doc.Obj(n), scene.WrapOf(n).ObjM(),
                                 {{-1, 0, 0}, {1, 0, 0}, {1, 0.5, 0}, {0, y0, 0}, {0, 1, 0}, {-0.5, 1, 0}},
                                 {{0, 1, 2}, {3, 4, 5}}));
        scene.View().SetProj(e_PAxis(5));
        scene.View().SetPixSize(0.01);
        scene.Event().AimAt(Vec3<double>());
        ucs.Alloc(kPlane);
    }
    // The run's steps with an edge candidate on the first edge of each
    // polygon given.
    void Run(std::vector<int> pols)
    {
        BEvent& ev = scene.EventM();
        const SSlave<Hnd> active(&hnd);
        ev.ClearPicks();
        ev.CalcUcsPick(active, ucs);
        for (int pol : pols)
            ev.MovePick(new WrapEventPick(0x4000, Vec3<double>(), Vec3<double>(0, 0, 1), 0, 0,
                                          new WrapPick(PolPick<double>(pol, 0, AxisEdge(pol), -1, 0.5), scene.WrapOf(n))));
        ev.CalcGeomPicks(active, ucs);
    }
    // The edge of polygon 0 along the x axis, of polygon 1 along the y axis.
    int AxisEdge(int pol)
    {
        const Pol& p = doc.Obj(n).m_polys.m_pols.Get(pol);
        for (int k = 0; k < p.Count(); k++) {
            Vec3<double> a, b;
            p.EdgPnts(a, b, k);
            if ((pol == 0 && a.y == 0 && b.y == 0) || (pol == 1 && a.x == 0 && b.x == 0))
                return k;
        }
        ADD_FAILURE();
        return 0;
    }
    std::vector<std::uint32_t> Kinds() const
    {
        std::vector<std::uint32_t> out;
        for (int i = 0; i < scene.EventC().Picks().Count(); i++)
            out.push_back(std::uint32_t(scene.EventC().Picks()[i].m_flags));
        return out;
    }
    SnapOpt& Snap() { return opt.Tree().SnapDataM(); }

    LiveOpt opt;
    FakeDoc doc;
    TestScene scene{doc};
    int n = 0;
    Ucs ucs;
    PlaneHnd hnd;
};

} // namespace

// Two edges crossing inside both give one intersection; meeting at an end
// gives none.
TEST_F(DerivedPicksTest, IntersectionsOfEdgesInThePlane)
{
    Build(-1);
    Snap().IntM().m_value = true;
    Run({0, 1});
    EXPECT_EQ(Kinds(), (std::vector<std::uint32_t>{0x4000, 0x4000, 0x100000}));
    EXPECT_EQ(scene.EventC().Picks()[2].m_pnt, Vec3<double>());
}

TEST_F(DerivedPicksTest, EdgesMeetingAtAnEndDoNotIntersect)
{
    Build(0);
    Snap().IntM().m_value = true;
    Run({0, 1});
    EXPECT_EQ(Kinds(), (std::vector<std::uint32_t>{0x4000, 0x4000}));
}

// Every edge candidate's midpoint is marked; the one within reach is a
// candidate of the centre kind.
TEST_F(DerivedPicksTest, MidpointsAreMarkedAndTakenWithinReach)
{
    Build(0.2);
    Snap().CentM().m_value = true;
    Run({0, 1});
    EXPECT_EQ(Kinds(), (std::vector<std::uint32_t>{0x4000, 0x4000, 0x24000}));
    const auto& marks = scene.EventC().MarkPnts();
    ASSERT_EQ(marks.Count(), 2);
    EXPECT_EQ(marks[0], Vec3<double>(0, 0.6, 0));
    EXPECT_EQ(marks[1], Vec3<double>(0, 0, 0));
}

// Ruler divisions: with both ends out of reach all are marked, the one
// within reach is a candidate; a count below 1 reads as one part.
TEST_F(DerivedPicksTest, RulerDivisions)
{
    Build(-1);
    Snap().RulM().m_value = true;
    struct Case {
        int div, marks;
        std::vector<std::uint32_t> kinds;
    } const cases[] = {{4, 5, {0x4000, 0x44000}}, {0, 2, {0x4000}}, {-3, 2, {0x4000}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.div);
        Snap().RulDivM().m_value = c.div;
        Run({0});
        EXPECT_EQ(Kinds(), c.kinds);
        EXPECT_EQ(scene.EventC().MarkPnts().Count(), c.marks);
    }
}

} // namespace BEventSnapRun_test
