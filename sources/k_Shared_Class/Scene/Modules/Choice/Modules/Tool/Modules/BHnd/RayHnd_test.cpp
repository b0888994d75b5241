#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/RayHnd.h"

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/FakeCamera.h"
#include "testing/OptTesting.h"
#include "testing/RecordingViewport.h"
#include "testing/SceneTesting.h"

namespace RayHnd_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

// An object with a square polygon and an open line A-B among its curves, and
// a value tag at 2.
class RayHndTest : public ::testing::Test {
public:
    void SetUp() override
    {
        n = doc.Add("Obj", 3);
        scene.SyncAll();
        ASSERT_TRUE(BuildObjMesh(doc.Obj(n), scene.WrapOf(n).ObjM(), {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}},
                                 {{0, 1, 2, 3}}));
        Curs& curs = doc.Obj(n).m_curs;
        curs.PntsM().AddPnt(Vec3<double>(1, 1, 0));
        curs.PntsM().AddPnt(Vec3<double>(3, 2, 0));
        Cur& cur = curs.m_curs.GetM(curs.AddCur(-1, -1, 4));
        cur.AddLineSeg(0, 1, 4);
        cur.RefreshClosed();
        value.CellTM<DblCell>().m_value = 2;
    }

    LiveOpt opt;
    FakeDoc doc;
    TestScene scene{doc};
    int n = 0;
    HCell owner;
    Tag value{"Val", &owner, new DblCell()};
};

void ExpectNear(const Vec3<double>& a, const Vec3<double>& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_NEAR(a.z, b.z, 1e-12);
}

} // namespace

// From the start of an open line the ray leaves the line, away from its
// end; from its end it carries on; from a polygon edge it runs along the
// edge from its middle, which the pick then names.
TEST_F(RayHndTest, RayFromThePick)
{
    const Vec3<double> u = Vec3<double>(2, 1, 0) / std::sqrt(5.0);
    CurPick<double> start(0, 0, 0, 0);
    const RayHnd from_start(start, doc.Obj(n), &value, nullptr);
    ExpectNear(from_start.Ray().m_pnt, Vec3<double>(1, 1, 0));
    ExpectNear(from_start.Ray().m_norm, -u);
    ExpectNear(from_start.Pos(), Vec3<double>(1, 1, 0) - u * 2);

    CurPick<double> end(0, 0, 1, 1);
    const RayHnd from_end(end, doc.Obj(n), &value, nullptr);
    ExpectNear(from_end.Ray().m_pnt, Vec3<double>(3, 2, 0));
    ExpectNear(from_end.Ray().m_norm, u);

    PolPick<double> edge(0, 0, 1, -1, PolPick<double>::NoT);
    const RayHnd from_edge(edge, doc.Obj(n), &value, nullptr);
    EXPECT_EQ(edge.EdgT(), 0.5);
    ExpectNear(from_edge.Ray().m_pnt, Vec3<double>(4, 2, 0));
    ExpectNear(from_edge.Ray().m_norm, Vec3<double>(0, 1, 0));
    ExpectNear(from_edge.Pos(), Vec3<double>(4, 4, 0));
}

// The cursor ray sets the value of the nearest point; a cursor ray along
// the handle's ray changes nothing.
TEST_F(RayHndTest, MoveToTheCursorUnlessParallel)
{
    PolPick<double> edge(0, 0, 1, -1, PolPick<double>::NoT);
    RayHnd hnd(edge, doc.Obj(n), &value, nullptr);
    RecordingViewport vp;
    FakeCameraEvent ev(&vp, Vec3<double>(0, 0, 10));
    ev.SetRay(BRay<double>(Vec3<double>(7, 3.5, 5), Vec3<double>(0, 0, -1)));
    hnd.MoveToEvent(ev);
    EXPECT_NEAR(value.CellT<DblCell>().m_value, 1.5, 1e-12);
    ExpectNear(hnd.Pos(), Vec3<double>(4, 3.5, 0));

    ev.SetRay(BRay<double>(Vec3<double>(4, 9, 0), Vec3<double>(0, -1, 0)));
    hnd.MoveToEvent(ev);
    EXPECT_NEAR(value.CellT<DblCell>().m_value, 1.5, 1e-12);
    ExpectNear(hnd.Pos(), Vec3<double>(4, 3.5, 0));

    // Drawn only while active: a line back to the ray's origin and the point.
    EXPECT_TRUE(hnd.Draw(vp));
    ASSERT_EQ(vp.lines.size(), 1u);
    ExpectNear(vp.lines[0].b, Vec3<double>(4, 2, 0));
    hnd.Deactivate();
    EXPECT_FALSE(hnd.Draw(vp));
}

} // namespace RayHnd_test
