#include "Scene/Modules/Choice/Derived/GObj/GObjSnaps.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"
#include "testing/OptTesting.h"
#include "testing/RecordingViewport.h"
#include "testing/SceneTesting.h"
#include "testing/SnapEventTesting.h"

namespace GObjSnaps_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

// An object of one unit square on a node moved to x = 10, seen in the front
// view at pixel size 1/80: SnapPix's 10 pixels make a radius of 0.125.
class GObjSnapsTest : public ::testing::Test {
public:
    void SetUp() override
    {
        n = doc.Add("Obj", 3);
        doc.Node(n).matrix.m_o = V(10, 0, 0);
        scene.SyncAll();
        wrap = scene.WrapOf(n);
        ASSERT_TRUE(BuildObjMesh(doc.Obj(n), wrap.ObjM(), {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)},
                                 {{0, 1, 2, 3}}));
        vp.SetProj(e_PAxis(2));
        vp.SetPixSize(0.0125);
    }
    std::vector<std::uint32_t> Kinds(const V& cursor, std::uint32_t flags, const SSlave<Wrap>& w)
    {
        event.picks.clear();
        event.MarkPntsM().Reset();
        event.AimAt(cursor);
        doc.Obj(n).CollectSnaps(event, NoHnd{true}, w, flags);
        std::vector<std::uint32_t> kinds;
        for (const SnapEvent::Offered& o : event.picks)
            kinds.push_back(o.kind);
        return kinds;
    }
    std::vector<std::uint32_t> Kinds(const V& cursor, std::uint32_t flags) { return Kinds(cursor, flags, wrap); }

    LiveOpt opt;
    FakeDoc doc;
    TestScene scene{doc};
    int n = 0;
    SSlave<Wrap> wrap;
    RecordingViewport vp;
    SnapEvent event{&vp, V(10, 0, 20)};
};

} // namespace

// The origin counts up to the radius itself and only with 0x10000, without
// a handle or a WrapPick, along the frame's third axis; the mesh's
// candidates follow it, in the wrap's frame.
TEST_F(GObjSnapsTest, TheOriginWithinTheRadiusThenTheMesh)
{
    const std::uint32_t all = 0x10000 | 0x8000 | 0x4000 | 0x1000;
    EXPECT_EQ(Kinds(V(10.06, 0.08, 0), all), (std::vector<std::uint32_t>{0x10000, 0x8000}));
    ASSERT_EQ(event.picks.size(), 2u);
    EXPECT_EQ(event.picks[0].p, V(10, 0, 0));
    EXPECT_EQ(event.picks[0].dir, V(0, 0, 1));
    EXPECT_EQ(event.picks[0].wrap, nullptr);
    EXPECT_FALSE(event.picks[0].with_hnd);
    EXPECT_EQ(event.picks[1].p, V(10, 0, 0));
    EXPECT_TRUE(event.picks[1].with_hnd);

    // The origin is marked whether or not it is in reach, only with 0x10000.
    EXPECT_EQ(Kinds(V(12, 2, 0), 0x10000), (std::vector<std::uint32_t>{}));
    ASSERT_EQ(event.MarkPnts().Count(), 1);
    EXPECT_EQ(event.MarkPnts()[0], V(10, 0, 0));
    EXPECT_EQ(Kinds(V(10.06, 0.08, 0), 0x8000), (std::vector<std::uint32_t>{0x8000}));
    EXPECT_EQ(event.MarkPnts().Count(), 0);
    // Exactly at the radius (binary fractions, no rounding), and beyond it.
    EXPECT_EQ(Kinds(V(9.875, 0, 0), 0x10000), (std::vector<std::uint32_t>{0x10000}));
    EXPECT_EQ(Kinds(V(9.8749, 0, 0), 0x10000), (std::vector<std::uint32_t>{}));
    EXPECT_EQ(Kinds(V(10.5, 0.5, 0), all), (std::vector<std::uint32_t>{0x1000}));
    EXPECT_EQ(event.picks[0].p, V(10.5, 0.5, 0));
}

TEST_F(GObjSnapsTest, AnEmptyWrapOffersNothing)
{
    EXPECT_TRUE(Kinds(V(10, 0, 0), 0x10000 | 0x8000, SSlave<Wrap>()).empty());
}

}  // namespace GObjSnaps_test
