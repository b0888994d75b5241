#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/WrapEventPick.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"
#include "testing/RecordingViewport.h"
#include "testing/SceneTesting.h"

namespace WrapEventPick_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

// The unit cube, its faces turned outwards: 0 bottom, 1 top, 2 front (y = 0),
// 3 right, 4 back, 5 left. The top's first edge, 4 to 5, borders the front.
const std::vector<Vec3<double> > kPnts{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                       {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
const std::vector<std::vector<int> > kFaces{{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                            {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};

// Two cube objects, each its own wrap's geometry.
class CubePicks : public ::testing::Test {
public:
    void SetUp() override
    {
        for (int k = 0; k < 2; k++) {
            n[k] = doc.Add(k == 0 ? "A" : "B", 3);
            doc.Node(n[k]).matrix.m_o = Vec3<double>(10.0 * k, 0, 0);
        }
        scene.SyncAll();
        for (int k = 0; k < 2; k++) {
            wrap[k] = scene.WrapOf(n[k]);
            ASSERT_TRUE(BuildObjMesh(doc.Obj(n[k]), wrap[k].ObjM(), kPnts, kFaces));
        }
    }

    std::unique_ptr<WrapEventPick> Pick(int obj, const PolPick<double>& pick, std::uint32_t kind = 0x1000)
    {
        return std::make_unique<WrapEventPick>(kind, Vec3<double>(), Vec3<double>(), 0, 0,
                                               new WrapPick(pick, wrap[obj]));
    }
    static PolPick<double> Face(int polI) { return PolPick<double>(polI, -1, -1, -1, PolPick<double>::NoT); }
    static PolPick<double> Edge(int polI, int edgI) { return PolPick<double>(polI, 0, edgI, -1, 0.5); }

    FakeDoc doc;
    TestScene scene{doc};
    int n[2] = {0, 0};
    SSlave<Wrap> wrap[2];
};

} // namespace

// One polygon: a copy of the first pick; an edge and the face across it: that
// face; picks on two objects share nothing.
TEST_F(CubePicks, SharedPolygonOfTwoPicks)
{
    const auto top = Pick(0, Face(1));
    std::unique_ptr<WrapPick> same(top->CalcSharedPol(*Pick(0, Face(1))));
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->Pick().ElemI(), 1);
    EXPECT_EQ(same->Crc(), top->Wrap().Crc());

    const auto edge = Pick(0, Edge(1, 0));
    std::unique_ptr<WrapPick> across(edge->CalcSharedPol(*Pick(0, Face(2))));
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(across->Pick().ElemI(), 2);
    EXPECT_TRUE(across->IsValidPolPick());

    EXPECT_EQ(edge->CalcSharedPol(*Pick(0, Face(4))), nullptr);
    EXPECT_EQ(top->CalcSharedPol(*Pick(1, Face(1))), nullptr);
    const WrapEventPick none(0x1000, Vec3<double>(), Vec3<double>(), 0, 0, nullptr);
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(top->CalcSharedPol(none), nullptr);
}

// Across the edge of two perpendicular faces the normal bisects theirs and
// has length sqrt 2, so that it projects to unit length on both.
TEST_F(CubePicks, EdgeNormalBetweenPerpendicularFaces)
{
    const auto edge = Pick(0, Edge(1, 0));
    const auto top = Pick(0, Face(1));
    const auto front = Pick(0, Face(2));
    Vec3<double> n;
    ASSERT_TRUE(edge->CalcSharedEdgNorm(n, *top, *front));
    EXPECT_NEAR(n.Length(), std::sqrt(2.0), 1e-12);
    Vec3<double> nt, nf;
    ASSERT_TRUE(top->CalcSharedPolNorm(nt, *top));
    ASSERT_TRUE(front->CalcSharedPolNorm(nf, *front));
    EXPECT_NEAR(std::fabs(nt.z), 1, 1e-12);
    EXPECT_NEAR(std::fabs(nf.y), 1, 1e-12);
    EXPECT_NEAR(n.Dot(nt), 1, 1e-12);
    EXPECT_NEAR(n.Dot(nf), 1, 1e-12);
    // Two picks on one face share no edge.
    EXPECT_FALSE(edge->CalcSharedEdgNorm(n, *top, *top));
}

// The label of the first kind bit in the fixed order, 6 pixels up, and a
// cross; a kind without a labelled bit draws nothing.
TEST(WrapEventPick, DrawLabelsByTheFirstKindBit)
{
    struct Case {
        std::uint32_t kind;
        const char* label;
    } const cases[] = {{0x20000 | 0x4000, "cent"}, {0x100000 | 0x1000, "int"}, {0x200004, nullptr}};
    for (const Case& c : cases) {
        RecordingViewport vp;
        vp.SetProj(e_PAxis(5));
        const WrapEventPick pick(c.kind, Vec3<double>(3, 4, 0), Vec3<double>(), 0, 0, nullptr);
        pick.Draw(vp);
        if (c.label == nullptr) {
            EXPECT_TRUE(vp.texts.empty() && vp.lines2d.empty());
            continue;
        }
        ASSERT_EQ(vp.texts.size(), 1u);
        EXPECT_EQ(vp.texts[0].text, c.label);
        EXPECT_EQ(vp.texts[0].p, Vec2<int>(3, -2));
        EXPECT_EQ(vp.texts[0].anchor, 4);
        EXPECT_EQ(vp.texts[0].colour, 5);
        EXPECT_EQ(vp.lines2d.size(), 2u);
    }
}

} // namespace WrapEventPick_test
