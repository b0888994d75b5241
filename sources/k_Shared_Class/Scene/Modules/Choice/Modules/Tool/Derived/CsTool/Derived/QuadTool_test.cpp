#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/QuadTool.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/CursTesting.h"
#include "testing/OptTesting.h"
#include "testing/PolysTesting.h"
#include "testing/RecordingViewport.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"
#include "testing/ToolStreamSeed.h"
#include "testing/SceneTesting.h"

namespace QuadTool_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

// One mesh: the square Q = (0,0)-(1,1) (its quad runs anticlockwise from
// (0,0): side 0 below, 1 right, 2 on top, 3 left) with five more squares in
// a row to its left up to the border, R on top, a triangle T on the right
// and nothing below; apart, a ring of eight quads (a prism's sides) and a
// polygon of two points.
class QuadToolTest : public ::testing::Test {
public:
    void SetUp() override
    {
        std::vector<V> pnts;
        std::vector<std::vector<int>> faces;
        const auto pnt = [&](double x, double y, double z) {
            pnts.push_back(V(x, y, z));
            return int(pnts.size()) - 1;
        };
        // x = -5 .. 1 at y = 0 and 1.
        int low[7], high[7];
        for (int i = 0; i < 7; i++) {
            low[i] = pnt(i - 5, 0, 0);
            high[i] = pnt(i - 5, 1, 0);
        }
        for (int i = 0; i < 6; i++)
            faces.push_back({low[i], low[i + 1], high[i + 1], high[i]});
        Q = 5;
        R = int(faces.size());
        faces.push_back({high[5], high[6], pnt(1, 2, 0), pnt(0, 2, 0)});
        T = int(faces.size());
        faces.push_back({low[6], pnt(2, 0.5, 0), high[6]});
        // The ring about (20, 0), radius 2, from z 0 to 1.
        int bottom[8], top[8];
        for (int i = 0; i < 8; i++) {
            const double a = i * 3.14159265358979323846 / 4;
            bottom[i] = pnt(20 + 2 * std::cos(a), 2 * std::sin(a), 0);
            top[i] = pnt(20 + 2 * std::cos(a), 2 * std::sin(a), 1);
        }
        ring0 = int(faces.size());
        for (int i = 0; i < 8; i++)
            faces.push_back({bottom[i], bottom[(i + 1) % 8], top[(i + 1) % 8], top[i]});
        n = doc.Add("Obj", 3);
        scene.SyncAll();
        ASSERT_TRUE(BuildObjMesh(doc.Obj(n), scene.WrapOf(n).ObjM(), pnts, faces));
        Polys& mesh = doc.Obj(n).m_polys;
        ASSERT_EQ(mesh.m_pols.Count(), int(faces.size()));
        // No sink takes a face of two points; the mesh can hold one.
        const int a = mesh.m_pnts.AddPnt(V(40, 0, 0));
        line = AddPol(mesh, {a, mesh.m_pnts.AddPnt(V(41, 0, 0))});
        // A square whose last two corners coincide: one side has no length.
        const int b = mesh.m_pnts.AddPnt(V(50, 0, 0));
        mesh.m_pnts.AddPnt(V(51, 0, 0));
        mesh.m_pnts.AddPnt(V(51, 1, 0));
        mesh.m_pnts.AddPnt(V(51, 1, 0));
        flat = AddPol(mesh, {b, b + 1, b + 2, b + 3});
    }
    // The work UCS on polygon polI in frame cs, then the first click's grid.
    void Click(int polI, const CSys<double>& cs)
    {
        Ucs& ucs = tool.WorkUcsM();
        ucs.SetActive(false);
        ucs.Alloc(cs);
        ucs.MovePick(new WrapPick(PolPick<double>(polI, -1, -1, -1, PolPick<double>::NoT), scene.WrapOf(n)));
        tool.StartGrid();
    }
    void ClickFlat(int polI) { Click(polI, CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V())); }
    std::vector<bool> Visible() const
    {
        std::vector<bool> out;
        for (const SSlave<UcsBut>& but : tool.m_ucs_but)
            out.push_back(but->m_visible);
        return out;
    }
    // The grid's mesh polygons, u slowest.
    std::vector<int> Cells() const
    {
        std::vector<int> out;
        for (int u = 0; u < tool.m_grid.CountU(); u++)
            for (int v = 0; v < tool.m_grid.CountV(); v++)
                out.push_back(tool.m_grid.GetItemP(u, v)->m_polI);
        return out;
    }

    LiveOpt opt;
    FakeDoc doc;
    TestScene scene{doc};
    int n = 0;
    int Q = -1, R = -1, T = -1, ring0 = -1, line = -1, flat = -1;
    QuadTool tool;
};

} // namespace

TEST(QuadToolCells, MadeByKeyItHasNineTagsAndEightHiddenStripButtons)
{
    std::unique_ptr<Cell> made(Cell::Create(0x6a5668f46acdd430));
    ASSERT_NE(made, nullptr);
    QuadTool& tool = static_cast<QuadTool&>(*made);
    EXPECT_EQ(tool.ParentSKey(), 0xb7ac79c6e1e21463u);
    EXPECT_STREQ(tool.CellName(), "QuadTool");
    ASSERT_EQ(tool.Tags().Count(), 25);
    const char* const names[] = {"Mode",        "butt_s_val0", "butt_s_val1", "butt_s_val2", "butt_s_val3",
                                 "butt_d_val0", "butt_d_val1", "butt_d_val2", "butt_d_val3"};
    for (int i = 0; i < 9; i++)
        EXPECT_STREQ(tool.Tags().Get(16 + i).Name().String(), names[i]);
    EXPECT_EQ(tool.Mode().Get(), 0);
    EXPECT_EQ(tool.m_grid.CountU(), 0);
    ASSERT_EQ(tool.m_ucs_buts.Count(), 8);
    const char* const labels[] = {"%qs0", "%qd0", "%qs1", "%qd1", "%qs2", "%qd2", "%qs3", "%qd3"};
    for (int i = 0; i < 8; i++) {
        const UcsBut& but = tool.m_ucs_buts.Get(i);
        EXPECT_STREQ(but.m_text.String(), labels[i]);
        EXPECT_FALSE(but.m_visible);
        EXPECT_EQ(but.m_csys, &tool.m_edge_cs[i / 2]);
    }
    tool.butt_d_val2M().m_value = 1;
    tool.SetDefault();
    EXPECT_EQ(tool.butt_d_val2().m_value, 0);
    EXPECT_TRUE(tool.butt_d_val2Tag().IsDirt());
    // Its tags through the stream.
    tool.ModeM() = 1;
    tool.butt_s_val3M().m_value = 1;
    QuadTool copy;
    ASSERT_TRUE(ImportFrom(copy, Exported(tool)));
    EXPECT_EQ(copy.Mode().Get(), 1);
    EXPECT_EQ(copy.butt_s_val3().m_value, 1);
}

TEST_F(QuadToolTest, FirstClickGivesOneQuadAndTheButtonsOfTheSidesThatGrow)
{
    ClickFlat(Q);
    EXPECT_EQ(tool.Phase().m_value, 1);
    EXPECT_EQ(Cells(), std::vector<int>({Q}));
    tool.Refresh();
    // Right (the triangle), top and left grow; nothing below.
    EXPECT_EQ(Visible(), std::vector<bool>({false, true, true, true, false, true, true, true}));
    // The frame of side 1 lies at the middle of the right edge, Y along it.
    ExpectVecNear(tool.m_edge_cs[1].m_o, V(1, 0.5, 0), 1e-12);
    ExpectVecNear(tool.m_edge_cs[1].m_j, V(0, 1, 0), 1e-12);
    EXPECT_TRUE(tool.m_hnd_box.active);
    EXPECT_DOUBLE_EQ(tool.m_hnd_box.max.x, 1);
}

TEST_F(QuadToolTest, ButtonsGrowTheGridAndClearTheirTags)
{
    ClickFlat(Q);
    tool.butt_s_val1M().m_value = 1;
    tool.Refresh();
    EXPECT_EQ(tool.m_grid.CountU(), 2);
    EXPECT_EQ(tool.m_grid.CountV(), 1);
    EXPECT_EQ(Cells(), std::vector<int>({Q, T}));
    EXPECT_EQ(tool.butt_s_val1().m_value, 0);
    // Above T is the border: the line there adds nothing, though Q's R fits.
    EXPECT_EQ(tool.ExtendGrid(2, false, true), 0);
    EXPECT_EQ(Cells(), std::vector<int>({Q, T}));
    EXPECT_FALSE(Visible()[2]);
}

TEST_F(QuadToolTest, RepeatedGrowthRunsToTheBorderAndHidesThatSide)
{
    ClickFlat(Q);
    tool.butt_d_val3M().m_value = 1;
    tool.Refresh();
    EXPECT_EQ(tool.m_grid.CountU(), 6);
    EXPECT_EQ(tool.m_grid.CountV(), 1);
    EXPECT_EQ(Cells(), std::vector<int>({0, 1, 2, 3, 4, Q}));
    EXPECT_EQ(tool.butt_d_val3().m_value, 0);
    EXPECT_FALSE(Visible()[3]);
    EXPECT_FALSE(Visible()[7]);
}

TEST_F(QuadToolTest, GrowthAroundARingStopsAtTheFirstQuad)
{
    const double a = 3.14159265358979323846 / 4;
    V x(2 * std::cos(a) - 2, 2 * std::sin(a), 0);
    x.Normalize();
    const V k(x.y, -x.x, 0);
    Click(ring0, CSys<double>(x, V(0, 0, 1), k, V(22, 0, 0)));
    ASSERT_EQ(Cells(), std::vector<int>({ring0}));
    EXPECT_EQ(tool.ExtendGrid(1, true, true), 7);
    EXPECT_EQ(tool.m_grid.CountU(), 8);
    EXPECT_EQ(tool.ExtendGrid(1, false, false), 0);
}

// A repeated growth keeps its marks of the grid's polygons from line to
// line; single steps mark the grid anew each time. Both must build the same
// grid, over the border, the triangle and round the ring.
TEST_F(QuadToolTest, RepeatedGrowthBuildsTheGridOfSingleSteps)
{
    const double a = 3.14159265358979323846 / 4;
    V x(2 * std::cos(a) - 2, 2 * std::sin(a), 0);
    x.Normalize();
    const CSys<double> ring_cs(x, V(0, 0, 1), V(x.y, -x.x, 0), V(22, 0, 0));
    const CSys<double> flat_cs(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V());
    struct Start {
        int polI;
        const CSys<double>* cs;
    };
    const Start starts[] = {{Q, &flat_cs}, {R, &flat_cs}, {T, &flat_cs}, {0, &flat_cs}, {ring0 + 3, &ring_cs}};
    // Two sides in turn, so that the second grows a grid of several lines.
    const int orders[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {3, 1}, {1, 3}};
    for (const Start& st : starts)
        for (const auto& order : orders) {
            SCOPED_TRACE(testing::Message() << "polygon " << st.polI << ", sides " << order[0] << ", " << order[1]);
            const auto grow = [&](bool repeat) {
                tool.Reset();
                Click(st.polI, *st.cs);
                std::vector<int> counts;
                for (int side : order) {
                    int count = 0;
                    if (repeat)
                        count = tool.ExtendGrid(side, true, true);
                    else
                        while (tool.ExtendGrid(side, false, true) == 1)
                            count++;
                    counts.push_back(count);
                }
                counts.push_back(tool.m_grid.CountU());
                counts.push_back(tool.m_grid.CountV());
                return std::make_pair(counts, Cells());
            };
            const auto stepped = grow(false);
            EXPECT_EQ(grow(true), stepped);
        }
}

// A lasso: a strip of six quads whose last one leads back onto the third,
// which the same repeated growth added.
TEST_F(QuadToolTest, RepeatedGrowthStopsAtAQuadItAddedItself)
{
    Polys& mesh = doc.Obj(n).m_polys;
    ASSERT_FALSE(mesh.IsTopoPntPolI());
    const int p = mesh.m_pnts.Count();
    // a0 b0 a1 b1 .. a4 b4 along x at y 0 and 1, then a5 b5 below.
    for (int i = 0; i < 5; i++)
        AddPnts(mesh, {V(100 + i, 0, 0), V(100 + i, 1, 0)});
    AddPnts(mesh, {V(103, -1, -1), V(102, -1, -1)});
    const auto a = [&](int i) { return p + 2 * i; };
    const auto b = [&](int i) { return p + 2 * i + 1; };
    std::vector<int> strip;
    for (int i = 0; i < 5; i++)
        strip.push_back(AddPol(mesh, {a(i), a(i + 1), b(i + 1), b(i)}));
    strip.push_back(AddPol(mesh, {a(5), a(3), a(2), b(5)}));
    ClickFlat(strip[0]);
    EXPECT_EQ(tool.ExtendGrid(1, true, true), 5);
    EXPECT_EQ(Cells(), strip);
}

// A column of three squares, grown up from the lowest and down from the
// highest: each line crosses the row last added, not the first one.
TEST_F(QuadToolTest, GrowthAcrossARowCrossesTheNewestRow)
{
    Polys& mesh = doc.Obj(n).m_polys;
    const int p = mesh.m_pnts.Count();
    for (int i = 0; i < 4; i++)
        AddPnts(mesh, {V(200, i, 0), V(201, i, 0)});
    std::vector<int> column;
    for (int i = 0; i < 3; i++)
        column.push_back(AddPol(mesh, {p + 2 * i, p + 2 * i + 1, p + 2 * i + 3, p + 2 * i + 2}));
    struct Case {
        int start, side;
    } cases[] = {{column[0], 2}, {column[2], 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        tool.Reset();
        ClickFlat(c.start);
        EXPECT_EQ(tool.ExtendGrid(c.side, true, true), 2);
        EXPECT_EQ(Cells(), column);
    }
}

// Two squares under one pentagon: a line across their tops would put the
// pentagon in two cells, so it does not fit.
TEST_F(QuadToolTest, LineThatMeetsAPolygonTwiceDoesNotFit)
{
    Polys& mesh = doc.Obj(n).m_polys;
    const int p = mesh.m_pnts.Count();
    AddPnts(mesh, {V(300, 0, 0), V(301, 0, 0), V(302, 0, 0), V(300, 1, 0), V(301, 1, 0), V(302, 1, 0),
                   V(300, 2, 0), V(302, 2, 0)});
    const int left = AddPol(mesh, {p, p + 1, p + 4, p + 3});
    const int right = AddPol(mesh, {p + 1, p + 2, p + 5, p + 4});
    AddPol(mesh, {p + 3, p + 4, p + 5, p + 7, p + 6});
    ClickFlat(left);
    ASSERT_EQ(tool.ExtendGrid(1, false, true), 1);
    EXPECT_EQ(tool.ExtendGrid(2, false, false), 0);
    EXPECT_EQ(tool.ExtendGrid(2, true, true), 0);
    EXPECT_EQ(Cells(), std::vector<int>({left, right}));
}

// The quads of a grid given up, and of lines that did not fit, serve the
// next grid: nothing they held may show in it.
TEST_F(QuadToolTest, AGridOfSpareQuadsHoldsWhatNewQuadsHold)
{
    const auto grow = [&](int polI) {
        tool.Reset();
        ClickFlat(polI);
        // R above Q, then to the left, where the second quad of each line
        // finds nothing above polygon 4 and the line is dropped.
        const std::vector<int> counts = {tool.ExtendGrid(2, true, true), tool.ExtendGrid(3, true, true)};
        std::vector<std::vector<int>> quads;
        for (int u = 0; u < tool.m_grid.CountU(); u++)
            for (int v = 0; v < tool.m_grid.CountV(); v++) {
                const QuadPolygon<double>& q = *tool.m_grid.GetItemP(u, v);
                std::vector<int> rec = {q.m_polI, q.m_corner.Count()};
                for (int k = 0; k < q.m_corner.Count(); k++)
                    rec.push_back(q.m_corner.Get(k));
                for (const DynamicArray<int>* list : {&q.m_pnt, &q.m_polpntI}) {
                    rec.push_back(list->Count());
                    rec.insert(rec.end(), list->m_array, list->m_array + list->Count());
                }
                quads.push_back(rec);
            }
        return std::make_pair(counts, quads);
    };
    const auto fresh = grow(Q);
    ASSERT_EQ(fresh.first, (std::vector<int>{1, 0}));
    ASSERT_EQ(fresh.second.size(), 2u);
    grow(T);
    grow(4);
    EXPECT_EQ(grow(Q), fresh);
}

TEST_F(QuadToolTest, PolygonWithoutAQuadLeavesTheToolIdle)
{
    ClickFlat(line);
    EXPECT_EQ(tool.Phase().m_value, 0);
    EXPECT_EQ(tool.m_grid.CountU(), 0);
    // A later click starts afresh.
    ClickFlat(Q);
    EXPECT_EQ(Cells(), std::vector<int>({Q}));
}

// The frame builders would stop on the side without length; its buttons
// stay hidden instead.
TEST_F(QuadToolTest, SideWithoutLengthGetsNoFrame)
{
    ClickFlat(flat);
    ASSERT_EQ(Cells(), std::vector<int>({flat}));
    int unset = 0;
    for (int k = 0; k < 4; k++)
        unset += !tool.m_edge_set[k];
    EXPECT_EQ(unset, 1);
    tool.Refresh();
    EXPECT_EQ(Visible(), std::vector<bool>(8, false));
}

TEST_F(QuadToolTest, ResetEmptiesTheGridAndHidesTheButtons)
{
    ClickFlat(Q);
    tool.Refresh();
    tool.Reset();
    EXPECT_EQ(tool.m_grid.CountU(), 0);
    EXPECT_EQ(Visible(), std::vector<bool>(8, false));
    ClickFlat(R);
    EXPECT_EQ(Cells(), std::vector<int>({R}));
}

// The picked polygon in colour 1, every grid polygon in colour 0; nothing
// while idle.
TEST_F(QuadToolTest, DrawPolPickOutlinesThePickAndTheGrid)
{
    RecordingViewport vp;
    vp.SetProj(e_PAxis(2));
    vp.SetPixSize(0.01);
    const auto count = [&vp](int colour) {
        int n = 0;
        for (const auto& l : vp.lines)
            n += l.colour == colour;
        for (const auto& l : vp.lines2d)
            n += l.colour == colour;
        return n;
    };
    tool.DrawPolPick(vp);
    EXPECT_EQ(count(0) + count(1), 0);
    ClickFlat(Q);
    tool.butt_s_val1M().m_value = 1;
    tool.Refresh();
    tool.DrawPolPick(vp);
    EXPECT_EQ(count(1), 4);
    EXPECT_EQ(count(0), 4 + 3);
}

// The orientation choice shows once "OrientHV" is set.
TEST_F(QuadToolTest, OrientationButtonsFollowOrientHV)
{
    ClickFlat(Q);
    tool.Refresh();
    EXPECT_FALSE(tool.m_but_h.IsObj());
    tool.OrientHVM() = 1;
    tool.Refresh();
    ASSERT_TRUE(tool.m_but_h.IsObj());
    ASSERT_TRUE(tool.m_but_v.IsObj());
    EXPECT_TRUE(tool.m_but_h->m_visible);
    EXPECT_TRUE(tool.m_but_v->m_visible);
}

// An edge piece without direction, or one along up, makes no frame (the
// frame builders would stop on it).
TEST(QuadToolEdgeFrames, DegenerateEdgeMakesNoFrame)
{
    Points<double> pnts;
    for (const V& p : {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(1, 1, 0), V(1, 0, 1)})
        pnts.AddPnt(p);
    QuadPolygon<double> quad;
    for (int i : {0, 1, 2, 3})
        quad.m_pnt.AddItemToArray(i, 4);
    quad.m_corner.Alloc(4);
    for (int c = 0; c < 4; c++)
        quad.m_corner.GetM(c) = c;
    CSys<double> cs;
    cs.SetIdentity();
    EXPECT_TRUE(QuadTool::CalcEdgCs(cs, quad, pnts, V(0, 0, 1), 0));
    ExpectVecNear(cs.m_o, V(0.5, 0, 0), 1e-15);
    EXPECT_FALSE(QuadTool::CalcEdgCs(cs, quad, pnts, V(0, 0, 1), 2));
    EXPECT_FALSE(QuadTool::CalcEdgCs(cs, quad, pnts, V(1, 0, 0), 0));
    ExpectVecNear(cs.m_o, V(0.5, 0, 0), 1e-15);
}

// The construction-tool stream target's seeds of the quad tool (row 1):
// defaults, set buttons and mode, also as data of 5.5 and with the legacy
// "But2d" of 5.2036.
ORBAK_SEED_WRITER(QuadToolStreams)
{
    LiveOpt opt;
    QuadTool plain;
    QuadTool set;
    set.ModeM() = 1;
    set.butt_s_val1M().m_value = 1;
    set.butt_d_val3M().m_value = 1;
    set.PhaseM().m_value = 1;
    set.OrientHVM() = 0;
    const Bytes legacy =
        StreamBuilder().Count(1).Record("But2d", CellKey::IntCell, ValueBytes(std::int32_t{1}), "5.2036").Get();
    WriteSeeds(SeedFolder("ConstructionToolStream").c_str(),
               {{"quad", ToolStreamSeed(2, kCellStreamVersion, Exported(plain))},
                {"quad-set", ToolStreamSeed(2, kCellStreamVersion, Exported(set))},
                {"quad-set-5.5", ToolStreamSeed(2, 5.5, Exported(set))},
                {"quad-but2d-5.2036", ToolStreamSeed(2, 5.2036, legacy)}});
}

}  // namespace QuadTool_test
