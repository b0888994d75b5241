#include <cmath>
#include <cstring>
#include <limits>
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

// Line and cut answer false and leave the lists given as they were.
void ExpectNothingExported(const NetTool& tool)
{
    const Pnts before = {V(7, 7, 7)};
    Pnts line = before, cut = before;
    std::vector<double> values = {5};
    EXPECT_FALSE(tool.CalcLinePnts(line, &values, nullptr));
    EXPECT_FALSE(tool.CalcCutPnts(cut, &values, nullptr));
    EXPECT_EQ(line, before);
    EXPECT_EQ(cut, before);
    EXPECT_EQ(values, (std::vector<double>{5}));
}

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
    ExpectNothingExported(tool);
}

namespace {

// What a point's position is made: its predecessor's, that one's with the
// zeros' signs flipped or with another z, the origin, or one with a NaN.
enum class At { Repeat, FlipZeros, OtherZ, Zero, NaN };

struct LayoutCase {
    const char* name;
    int count;
    std::vector<std::pair<int, At>> at;
};

bool SameBits(const Pnts& a, const Pnts& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(V)) == 0);
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

} // namespace

// Both exports against the frame's own transform of each handle point,
// repeats dropped one by one, bit for bit: chains about the walk's blocks
// of 64, repeats and runs across their edges, zeros of either sign (equal,
// the first kept), NaNs (never equal), and each point's value beside it.
TEST_F(ChainToolExport, LineAndCutEqualThePointByPointExportBitForBit)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const LayoutCase cases[] = {
        {"two", 2, {}},
        {"two equal", 2, {{1, At::Repeat}}},
        {"one block less one", 63, {{10, At::Repeat}, {62, At::Repeat}}},
        {"one block", 64, {{63, At::Repeat}}},
        {"across the first edge", 65, {{63, At::Repeat}, {64, At::Repeat}}},
        {"runs over two edges", 130, {{62, At::Repeat}, {63, At::Repeat}, {64, At::Repeat}, {128, At::Repeat}}},
        {"signed zeros", 70, {{6, At::FlipZeros}, {7, At::FlipZeros}, {63, At::Zero}, {64, At::FlipZeros}}},
        {"NaNs", 70, {{3, At::NaN}, {4, At::Repeat}, {64, At::NaN}, {65, At::Repeat}}},
        {"only z differs", 70, {{9, At::OtherZ}, {64, At::OtherZ}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        tool.active_hnd.Release();
        tool.Reset();
        tool.PhaseM().m_value = 0;
        // A work plane at a slant, so that every sum of the frame rounds.
        Place(V(2, 2, 1) / 3.0, V(-2, 1, 2) / 3.0, V(0.3, 0.1, 0.2));
        Connect(1);
        for (int i = 0; i < c.count; i++)
            AddAt(V(i, 0, 0));
        // Values by weight, each point's its own.
        tool.FollowLineType(1);
        for (int i = 0; i < c.count; i++)
            tool.PntM(i).WeightM().m_value = 1 + i * 0.25;
        tool.Refresh();
        tool.SetToolCsByPnts(V(0.3, 0.1, 0.2), V(3.3, 4.1, 4.2));
        std::vector<V> at(static_cast<std::size_t>(c.count));
        for (int i = 0; i < c.count; i++) {
            at[i] = V(i * 0.37 - 5, (i % 7) * 1.1, i % 3 == 0 ? 0.0 : 0.01 * i);
            if (i % 5 == 0)
                at[i] = V(0, 0, 0);
        }
        const auto flip = [](double v) { return v == 0 ? -v : v; };
        for (const auto& [i, kind] : c.at) {
            if (kind == At::Repeat)
                at[i] = at[i - 1];
            else if (kind == At::OtherZ)
                at[i] = V(at[i - 1].x, at[i - 1].y, at[i - 1].z + 1);
            else if (kind == At::Zero)
                at[i] = V(0, 0, 0);
            else if (kind == At::FlipZeros)
                at[i] = V(flip(at[i - 1].x), flip(at[i - 1].y), flip(at[i - 1].z));
            else if (kind == At::NaN)
                at[i] = V(nan, 1, 2);
        }
        for (int i = 0; i < c.count; i++)
            tool.PntM(i).m_hnd.ObjM().SetPos(at[i]);

        CSys<double> cs;
        ASSERT_TRUE(tool.ToolCs(cs));
        Pnts line_expected, cut_expected;
        std::vector<double> line_values, cut_values;
        for (int i = 0; i < c.count; i++) {
            const double value = tool.Pnt(i).m_hnd.Obj().TagDbl();
            const V q = cs.CalcPntWorldToCs3(tool.H(i));
            if (line_expected.empty() || !(line_expected.back() == q)) {
                line_expected.push_back(q);
                line_values.push_back(value);
            }
            if (cut_expected.empty() || !(cut_expected.back() == tool.H(i))) {
                cut_expected.push_back(tool.H(i));
                cut_values.push_back(value);
            }
        }
        const V before(7, 7, 7);
        Pnts line = {before}, cut = {before};
        std::vector<double> values = {5}, cvalues = {5};
        ASSERT_TRUE(tool.CalcLinePnts(line, &values, nullptr));
        ASSERT_TRUE(tool.CalcCutPnts(cut, &cvalues, nullptr));
        line_expected.insert(line_expected.begin(), before);
        cut_expected.insert(cut_expected.begin(), before);
        line_values.insert(line_values.begin(), 5);
        cut_values.insert(cut_values.begin(), 5);
        EXPECT_TRUE(SameBits(line, line_expected));
        EXPECT_TRUE(SameBits(cut, cut_expected));
        EXPECT_TRUE(SameBits(values, line_values));
        EXPECT_TRUE(SameBits(cvalues, cut_values));
    }
}

// A point without its handle, or an empty entry, in any block: both
// exports answer false and leave the lists as they were.
TEST_F(ChainToolExport, AMissingHandleInAnyBlockExportsNothing)
{
    struct Gap {
        int index;
        bool entry;
    };
    for (const Gap gap : {Gap{0, false}, Gap{63, false}, Gap{64, false}, Gap{65, true}, Gap{129, false}}) {
        SCOPED_TRACE(gap.index);
        tool.active_hnd.Release();
        tool.Reset();
        tool.PhaseM().m_value = 0;
        Connect(1);
        Chain({V(0, 0, 0), V(1, 0, 0)});
        for (int i = 2; i < 130; i++)
            AddAt(V(i, i % 3, 0));
        Container<NetPnt>& list = tool.PointsM().m_pnts;
        if (gap.entry) {
            delete list.m_array[gap.index];
            list.m_array[gap.index] = nullptr;
        } else {
            list.GetM(gap.index).m_hnd.ResetObj();
        }
        ExpectNothingExported(tool);
    }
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
