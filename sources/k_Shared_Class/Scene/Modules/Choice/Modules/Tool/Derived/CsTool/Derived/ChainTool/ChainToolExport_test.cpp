#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/ChainToolFixture.h"

namespace ChainToolExport_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;
using Pnts = std::vector<V>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

// The tool CS after the second click at (1, 0, 0): X = +x, Y = X x Z = -y.
V InToolCs(const V& p)
{
    return V(p.x - 1, -p.y, p.z);
}

class ChainToolExport : public ChainToolFixture {};

} // namespace

// One point: every exporter answers false and appends nothing; the drawing
// shows no segment and no step count.
TEST_F(ChainToolExport, OnePointExportsNothing)
{
    Connect(1);
    BindSteps(1, false, 0);
    Click(V(0, 0, 0));
    Pnts pnts, normals;
    std::vector<double> values;
    std::vector<Vec4<double>> fence;
    SObject<std::vector<V>> tangents;
    EXPECT_FALSE(tool.CalcLinePnts(pnts, &values, &normals));
    EXPECT_FALSE(tool.CalcCutPnts(pnts, &values, &normals));
    EXPECT_FALSE(tool.CalcPipePnts(pnts, values, normals, true, 0.1));
    EXPECT_FALSE(tool.CalcFencePnts(fence, tangents));
    EXPECT_TRUE(pnts.empty() && values.empty() && normals.empty() && fence.empty() && tangents.IsEmpty());
    tool.DrawChain(vp, true, true, true, true, false, true);
    EXPECT_TRUE(vp.lines2d.empty());
    EXPECT_TRUE(vp.texts.empty());
}

// Line points in the tool CS, cut points in the scene, a coinciding point
// once with its value.
TEST_F(ChainToolExport, LineAndCutPointsWithDuplicatesRemoved)
{
    Connect(1);
    const Pnts chain = {V(0, 0, 0), V(1, 0, 0), V(1, 0, 0), V(1, 2, 0)};
    // A press on a handle grabs it: the third point is dragged onto the
    // second.
    Chain({chain[0], chain[1], V(3, 0, 0)});
    Drag(chain[2]);
    Click(chain[3]);
    ASSERT_EQ(tool.PointsCount(), 4);
    Pnts line, cut;
    std::vector<double> values;
    ASSERT_TRUE(tool.CalcLinePnts(line, &values, nullptr));
    EXPECT_EQ(line, (Pnts{InToolCs(chain[0]), InToolCs(chain[1]), InToolCs(chain[3])}));
    EXPECT_EQ(values, (std::vector<double>{0, 0, 0}));
    ASSERT_TRUE(tool.CalcCutPnts(cut, nullptr, nullptr));
    EXPECT_EQ(cut, (Pnts{chain[0], chain[1], chain[3]}));

    // Tangents in the tool CS, unnormalised, after the points.
    tool.TangentDirt().m_value = 1;
    tool.Refresh();
    Pnts tangents;
    line.clear();
    ASSERT_TRUE(tool.CalcLinePnts(line, nullptr, &tangents));
    ASSERT_EQ(tangents.size(), 2u);
    EXPECT_NEAR(tangents[0].y, -0.6, 1e-15);
    EXPECT_NEAR(tangents[1].x, 1.2, 1e-15);
}

// A chain far longer than one stretch of the walk: repeats at any place go
// out once, and a point without a handle anywhere leaves the lists as they
// were, after the points already gone out.
TEST_F(ChainToolExport, LongChainRepeatsAndAPointWithoutHandle)
{
    Connect(1);
    Pnts chain = {V(0, 0, 0), V(1, 0, 0)};
    Chain(chain);
    for (int i = 2; i < 200; i++) {
        const bool repeat = i == 64 || i == 65 || i == 128 || i == 199;
        chain.push_back(repeat ? chain.back() : V(i, i % 7, 0));
        AddAt(chain.back());
    }
    Pnts expected;
    for (const V& p : chain)
        if (expected.empty() || !(expected.back() == p))
            expected.push_back(p);
    ASSERT_EQ(expected.size(), chain.size() - 4);
    Pnts line, cut = {V(7, 7, 7)};
    ASSERT_TRUE(tool.CalcLinePnts(line, nullptr, nullptr));
    ASSERT_TRUE(tool.CalcCutPnts(cut, nullptr, nullptr));
    ASSERT_EQ(line.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); i++) {
        EXPECT_EQ(line[i], InToolCs(expected[i])) << i;
        EXPECT_EQ(cut[i + 1], expected[i]) << i;
    }

    // As a loaded point is until the refresh.
    Container<NetPnt>& list = tool.PointsM().m_pnts;
    list.m_array = MoveItemToCont(list.m_array, list.m_count, list.m_count_mem, new NetPnt(), 16);
    const Pnts before = {V(7, 7, 7)};
    line = before;
    cut = before;
    std::vector<double> values = {5};
    EXPECT_FALSE(tool.CalcLinePnts(line, &values, nullptr));
    EXPECT_FALSE(tool.CalcCutPnts(cut, &values, nullptr));
    EXPECT_EQ(line, before);
    EXPECT_EQ(cut, before);
    EXPECT_EQ(values, (std::vector<double>{5}));
}

// The offset pipe: the ends on the chain, the points along their normals;
// locked, only the offset points.
TEST_F(ChainToolExport, PipePointsAlongTheirNormals)
{
    for (const bool locked : {false, true}) {
        tool.active_hnd.Release();
        tool.Reset();
        tool.PhaseM().m_value = 0;
        Connect(1);
        Chain({V(0, 0, 0), V(1, 0, 0), V(1, 1, 0)});
        tool.LockedM().m_value = locked ? 1 : 0;
        Pnts pnts, normals;
        std::vector<double> values;
        ASSERT_TRUE(tool.CalcPipePnts(pnts, values, normals, true, 0.1));
        Pnts expected = {V(-1, 0, 0.1), V(0, 0, 0.1), V(0, -1, 0.1)};
        if (!locked) {
            expected.insert(expected.begin(), V(-1, 0, 0));
            expected.push_back(V(0, -1, 0));
        }
        ASSERT_EQ(pnts.size(), expected.size()) << locked;
        for (std::size_t i = 0; i < pnts.size(); i++) {
            EXPECT_NEAR(pnts[i].x, expected[i].x, 1e-15) << i;
            EXPECT_NEAR(pnts[i].y, expected[i].y, 1e-15) << i;
            EXPECT_NEAR(pnts[i].z, expected[i].z, 1e-15) << i;
        }
        EXPECT_EQ(normals.size(), pnts.size());
        EXPECT_EQ(values.size(), pnts.size());
    }
}

// Plain handles of a free chain without a pick answer no normal: the pipe
// takes (0, 0, 1).
TEST_F(ChainToolExport, PipeNormalOfZeroBecomesUp)
{
    Connect(0);
    UcsMode(0);
    Chain({V(0, 0, 0), V(1, 0, 0)});
    ASSERT_FALSE(PntHnd(0).IsCsHnd());
    Pnts pnts, normals;
    std::vector<double> values;
    ASSERT_TRUE(tool.CalcPipePnts(pnts, values, normals, false, 0));
    EXPECT_EQ(normals, (Pnts{V(0, 0, 1), V(0, 0, 1)}));
}

// The fence: weighted points in the tool CS, a new list of two unit tangents
// in work-UCS axes.
TEST_F(ChainToolExport, FencePointsAndUnitTangents)
{
    Connect(1);
    tool.ConnectTangent();
    Chain({V(0, 0, 0), V(4, 0, 0), V(4, 3, 0)});
    tool.TangentDirt().m_value = 1;
    tool.Refresh();
    std::vector<Vec4<double>> pnts;
    SObject<std::vector<V>> tangents;
    ASSERT_TRUE(tool.CalcFencePnts(pnts, tangents));
    ASSERT_EQ(pnts.size(), 3u);
    // The tool origin is the second click's point.
    EXPECT_EQ(pnts[2].x, 0);
    EXPECT_EQ(pnts[2].y, -3);
    EXPECT_EQ(pnts[2].w, 1.0);
    ASSERT_TRUE(tangents.IsObj());
    ASSERT_EQ(tangents.Obj().size(), 2u);
    EXPECT_NEAR(tangents.Obj()[0].y, 1, 1e-15);
    EXPECT_NEAR(tangents.Obj()[1].x, 1, 1e-15);
    EXPECT_DEATH(tool.CalcFencePnts(pnts, tangents), "tangents.IsEmpty");
}

// Segments, distances and angles of a locked and an open four-point chain.
TEST_F(ChainToolExport, DrawChainSegmentsDistancesAndAngles)
{
    Connect(1);
    Chain({V(0, 0, 0), V(2, 0, 0), V(2, 2, 0), V(0, 2, 0)});
    struct Row {
        bool locked;
        std::size_t segments, angles;
    };
    for (const Row& row : {Row{true, 4, 4}, Row{false, 3, 2}}) {
        tool.LockedM().m_value = row.locked ? 1 : 0;
        vp.Clear();
        tool.DrawChain(vp, false, false, false, false, false, true);
        EXPECT_EQ(vp.lines2d.size(), row.segments) << row.locked;
        vp.Clear();
        tool.DrawChain(vp, false, true, false, false, false, false);
        EXPECT_EQ(vp.texts.size(), row.segments) << row.locked;
        vp.Clear();
        tool.DrawChain(vp, false, false, true, false, false, false);
        EXPECT_EQ(vp.lines.size(), 8 * row.angles) << row.locked;
        vp.Clear();
        tool.DrawChain(vp, false, false, false, false, true, false);
        ASSERT_EQ(vp.texts.size(), 4u);
        EXPECT_EQ(vp.texts[3].text, "3");
    }
    tool.PhaseM().m_value = 0;
    vp.Clear();
    tool.DrawChain(vp, true, true, true, true, true, true);
    EXPECT_TRUE(vp.texts.empty() && vp.lines2d.empty());
}

} // namespace ChainToolExport_test
