#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/SceneTesting.h"

namespace WrapPick_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

const std::vector<Vec3<double> > kPnts{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
// Two triangles: polygon 0 on points 0, 1, 2, polygon 1 on 0, 2, 3.
const std::vector<std::vector<int> > kTwoTriangles{{0, 1, 2}, {0, 2, 3}};

// An object with its own geometry (so it is what its wrap offers for
// picking) on a node moved to x = 10.
class WrapPickTest : public ::testing::Test {
public:
    void SetUp() override
    {
        n = doc.Add("Obj", 3);
        doc.Node(n).matrix.m_o = Vec3<double>(10, 0, 0);
        scene.SyncAll();
        wrap = scene.WrapOf(n);
        ASSERT_TRUE(BuildObjMesh(doc.Obj(n), wrap.ObjM(), kPnts, kTwoTriangles));
        const Pol& first = doc.Obj(n).m_polys.m_pols.Get(0);
        ASSERT_EQ(first.Count(), 3);
        ASSERT_EQ(std::vector<int>({first.PntI(0), first.PntI(1), first.PntI(2)}), std::vector<int>({0, 1, 2}));
    }

    FakeDoc doc;
    TestScene scene{doc};
    int n = 0;
    SSlave<Wrap> wrap;
};

} // namespace

// The checksum runs over the polygon index and its point indices, four
// bytes each, least significant first.
TEST_F(WrapPickTest, ChecksumOfTheFirstTriangle)
{
    const WrapPick pick(PolPick<double>(0, -1, -1, -1, PolPick<double>::NoT), wrap);
    const unsigned char bytes[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(pick.CalcCrc(), 0x2141109F6DBC735Aull);
    EXPECT_EQ(pick.CalcCrc(), Crc64WE(bytes, 16));
    EXPECT_EQ(pick.Crc(), pick.CalcCrc());
    EXPECT_TRUE(pick.IsValidSnap());
    EXPECT_TRUE(pick.IsValidPolPick());
    EXPECT_EQ(pick.SnapObjP(), &doc.Obj(n));
    EXPECT_EQ(&pick.Pol(), &doc.Obj(n).m_polys.m_pols.Get(0));
}

// Points that move keep the pick valid, and the edge's ends are read anew,
// under the matrix of the moment of the pick; the edge after the last
// closes to the first point.
TEST_F(WrapPickTest, MovedPointsKeepThePickAndGiveTheirNewPositions)
{
    WrapPick pick(PolPick<double>(0, 0, 2, -1, 0.5), wrap);
    doc.Node(n).matrix.m_o = Vec3<double>(20, 0, 0);
    Points<double>& pnts = doc.Obj(n).m_polys.m_pnts;
    for (int i = 0; i < pnts.PntsArray().Count(); i++)
        pnts.PntsArrayM().GetM(i).m_pos.z += 1;
    ASSERT_TRUE(pick.IsValidSnap());
    Vec3<double> start, end;
    ASSERT_TRUE(pick.CalcEdgPnt(start, end));
    EXPECT_EQ(start, Vec3<double>(11, 1, 1));
    EXPECT_EQ(end, Vec3<double>(10, 0, 1));

    pick.SetEdgT(0.25);
    EXPECT_EQ(pick.Pick().EdgT(), 0.25);

    const WrapPick face(PolPick<double>(1, -1, -1, -1, PolPick<double>::NoT), wrap);
    EXPECT_FALSE(face.CalcEdgPnt(start, end));
    EXPECT_FALSE(face.IsSegT());
}

TEST_F(WrapPickTest, ChangedPolygonOrGoneObjectMakesThePickInvalid)
{
    struct Case {
        const char* what;
        int polI;
        std::function<void(WrapPickTest&)> change;
    } const cases[] = {
        // Polygon 1 cut at a new point 4 on its side from 3 to 0 into
        // (2, 3, 4) and (4, 0, 2).
        {"cut in two", 1,
         [](WrapPickTest& t) {
             std::vector<Vec3<double> > pnts = kPnts;
             pnts.push_back(Vec3<double>(0, 0.5, 0));
             ASSERT_TRUE(BuildObjMesh(t.doc.Obj(t.n), t.wrap.ObjM(), pnts, {{0, 1, 2}, {2, 3, 4}, {4, 0, 2}}));
         }},
        {"polygon gone", 1,
         [](WrapPickTest& t) { ASSERT_TRUE(BuildObjMesh(t.doc.Obj(t.n), t.wrap.ObjM(), kPnts, {{0, 1, 2}})); }},
        {"object deleted", 0, [](WrapPickTest& t) { t.doc.Remove(t.n); }},
    };
    for (const Case& c : cases) {
        SetUp();
        const WrapPick pick(PolPick<double>(c.polI, -1, -1, -1, PolPick<double>::NoT), wrap);
        ASSERT_TRUE(pick.IsValidSnap()) << c.what;
        c.change(*this);
        EXPECT_FALSE(pick.IsValidSnap()) << c.what;
        EXPECT_FALSE(pick.IsValidPolPick()) << c.what;
    }
}

// A pick made once the wrap is gone keeps the pick but nothing else; so
// does one made on a wrap whose node is gone while the wrap stays (an event's
// candidates cloned after a collapse freed the objects they lie on).
TEST_F(WrapPickTest, PickWithoutAWrapIsNeverValid)
{
    for (const bool node_gone : {false, true}) {
        SetUp();
        SSlave<Wrap> on;
        if (node_gone) {
            doc.Remove(n);
            on = wrap;
            ASSERT_TRUE(on.IsObj());
            ASSERT_FALSE(on.Obj().IsValid());
        }
        const WrapPick pick(PolPick<double>(0, -1, -1, -1, PolPick<double>::NoT), on);
        EXPECT_FALSE(pick.IsValidSnap()) << node_gone;
        EXPECT_EQ(pick.Crc(), 0u) << node_gone;
        EXPECT_EQ(pick.SnapObjP(), nullptr) << node_gone;
        EXPECT_TRUE(pick.WrapSL().IsEmpty()) << node_gone;
        EXPECT_EQ(pick.Pick().ElemI(), 0) << node_gone;
    }
}

TEST_F(WrapPickTest, CopyHoldsItsOwnPick)
{
    WrapPick pick(PolPick<double>(0, 0, 1, -1, 0.5), wrap);
    WrapPick copy(PolPick<double>(1, -1, -1, -1, PolPick<double>::NoT), SSlave<Wrap>());
    copy.Copy(pick);
    EXPECT_TRUE(copy.IsValidSnap());
    EXPECT_EQ(copy.Crc(), pick.Crc());
    EXPECT_EQ(copy.WrapSL().ObjP(), wrap.ObjP());
    EXPECT_NE(&copy.Pick(), &pick.Pick());
    pick.SetEdgT(0.75);
    EXPECT_EQ(copy.Pick().EdgT(), 0.5);
    Vec3<double> start, end;
    ASSERT_TRUE(copy.CalcEdgPnt(start, end));
    EXPECT_EQ(start, Vec3<double>(11, 0, 0));
}

TEST_F(WrapPickTest, EdgeQueriesNeedAValidEdgePick)
{
    WrapPick face(PolPick<double>(0, -1, -1, -1, PolPick<double>::NoT), wrap);
    EXPECT_ASRT(face.SetEdgT(0.5), "SetEdgT", "IsValidSnap() && m_pick->IsEdgI()");
    doc.Remove(n);
    Vec3<double> start, end;
    EXPECT_ASRT(face.CalcEdgPnt(start, end), "CalcEdgPnt", "IsValidSnap()");
}

} // namespace WrapPick_test
