#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcTool/ArcTool.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/CellStream.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Geometry/VecUnit.h"
#include "_KTL_/Lang/MemBlock.h"
#include "testing/CellTesting.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"
#include "testing/ToolStreamSeed.h"
#include "testing/CsToolWorld.h"
#include "testing/RecordingViewport.h"
#include "testing/TestNumPanel.h"

namespace ArcTool_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

constexpr double kPi = 3.141592653589793;

// An owner's mode option.
class ArcOwner : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestArcOwner"), HCell::CellSKeyStat(), "TestArcOwner")
    static Cell* Create() { return new ArcOwner(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE_OPT(9651, Base, Mode, ec_TArcMode, 0, 0)
    TAG_VALUE(9652, 9651, Step, IntCell, 1, 1)
    TAG_VALUE(9653, 9652, StepDist, DblCell, 0.5, 0.5)
    TAGS_BLOCK_END(9653)

    ArcOwner() { AllocTags(); }
};

void ExpectNear(const V& p, const V& q, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, q.x, tol);
    EXPECT_NEAR(p.y, q.y, tol);
    EXPECT_NEAR(p.z, q.z, tol);
}

} // namespace

TEST(ArcTool, NewToolHasModeZeroNoHandlesAndItsTagIndices)
{
    CsToolWorld<ArcTool> w;
    EXPECT_EQ(w.tool.ModeValue(), 0);
    EXPECT_TRUE(w.tool.m_hnd_centre.IsEmpty());
    EXPECT_EQ(w.OwnHnds(), 0);
    EXPECT_EQ(ArcTool::TagIndexByName("Mode"), 16);
    EXPECT_EQ(ArcTool::TagIndexByName("Size"), 17);
    EXPECT_EQ(ArcTool::TagIndexByName("StepOffset"), 15);
    EXPECT_EQ(ArcTool::TagIndexByName("Fix"), 0);
}

// n pieces of less than a half turn, each a rational quadratic whose middle
// weight is the cosine of half its sweep; every sampled point at R.
TEST(ArcTool, AllocArcSegsBuildsExactPieces)
{
    const struct {
        double a;
        int pieces;
    } cases[] = {{kPi, 2},  {-5, 2},  {7, 3},   {1e12, 17}, {-1e12, 17},
                 {std::nan(""), 0}, {std::numeric_limits<double>::infinity(), 0}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a);
        Container<BaseSegment<double>> segs;
        ArcTool::AllocArcSegs(segs, 2.0, c.a);
        ASSERT_EQ(segs.Count(), c.pieces);
        const double sweep = std::fabs(c.a) > 16 * kPi ? (c.a > 0 ? 16 * kPi : -16 * kPi) : c.a;
        for (int i = 0; i < segs.Count(); i++) {
            const BaseSegment<double>& seg = segs.Get(i);
            EXPECT_NEAR(seg.Weight(1), std::cos(sweep / c.pieces / 2), 1e-12);
            for (int k = 0; k <= 10; k++) {
                const double t = seg.StartT() + (seg.EndT() - seg.StartT()) * k / 10;
                EXPECT_NEAR(seg.CalcPnt(t).Length(), 2.0, 1e-12);
            }
        }
        if (c.pieces > 0)
            ExpectNear(segs.Get(segs.Count() - 1).CalcPnt(segs.Get(segs.Count() - 1).EndT()),
                       V(2 * std::cos(sweep), 2 * std::sin(sweep), 0));
    }
    Container<BaseSegment<double>> half;
    ArcTool::AllocArcSegs(half, 1.0, kPi / 2);
    EXPECT_DOUBLE_EQ(half.Get(0).Weight(1), 0.7071067811865476);
    Container<BaseSegment<double>> bad;
    ArcTool::AllocArcSegs(bad, std::nan(""), 1.0);
    EXPECT_EQ(bad.Count(), 0);
}

TEST(ArcTool, CalcArcAngleSignsTheSweepInTheWorkPlane)
{
    CsToolWorld<ArcTool> w;
    const struct {
        V mid, end;
        double angle;
    } cases[] = {
        {V(0, 1, 0), V(-1, 0, 0), kPi},
        {V(0, -1, 0), V(0, 1, 0), -3 * kPi / 2},
        {V(0.7071, 0.7071, 0), V(0, 1, 0), kPi / 2},
        {V(-1, 0, 0), V(0, 1, 0), 0},
        {V(1, 0, 0), V(0, 1, 0), 0},
        {V(0, 1, 0), V(std::cos(2.0), std::sin(2.0), 0), std::atan2(std::sin(2.0), std::cos(2.0))},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(w.tool.CalcArcAngle(V(0, 0, 0), V(1, 0, 0), c.mid, c.end), c.angle, 1e-12)
            << c.mid.x << " " << c.mid.y;
}

TEST(ArcTool, CalcTangentApexMeetsTheOtherEndsTangent)
{
    V apex(7, 7, 7);
    ASSERT_TRUE(CalcTangentApex(V(1, 0, 0), V(1, 0.5, 0), V(0, 1, 0), apex));
    ExpectNear(apex, V(1, 1, 0));
    V untouched(7, 7, 7);
    EXPECT_FALSE(CalcTangentApex(V(1, 0, 0), V(1, 0, 0), V(0, 1, 0), untouched));
    // A tangent at a right angle to the chord puts the apex at infinity.
    EXPECT_FALSE(CalcTangentApex(V(0, 0, 0), V(0, 1, 0), V(1, 0, 0), untouched));
    ExpectNear(untouched, V(7, 7, 7));
    ASSERT_TRUE(CalcTangentApexBack(V(1, 0, 0), V(1, -0.5, 0), V(0, 1, 0), apex));
    ExpectNear(apex, V(1, 1, 0));
}

TEST(ArcTool, QuantiseToStepTakesWholeSteps)
{
    const struct {
        double r, d, out;
        bool done;
    } cases[] = {{1.3, 0.5, 1.5, true},   {1.2, 0.5, 1.0, true},  {-0.3, 0.5, -0.5, true},
                 {1.3, 0, 1.3, false},    {1.3, -1, 1.3, false},  {1.3, std::nan(""), 1.3, false},
                 {1e300, 1e-300, 1e300, false}};
    for (const auto& c : cases) {
        double r = c.r;
        EXPECT_EQ(ArcTool::QuantiseToStep(r, c.d), c.done) << c.r << " " << c.d;
        EXPECT_DOUBLE_EQ(r, c.out) << c.r << " " << c.d;
    }
}

TEST(ArcTool, ThreePointCentreAndCollinearPointsKeepTheArc)
{
    CsToolWorld<ArcTool> w;
    w.Down(V(1, 0, 0));
    ArcTool& t = w.tool;
    ASSERT_TRUE(t.m_hnd_centre.IsObj());
    EXPECT_EQ(t.Phase().m_value, 1);
    t.PhaseM().m_value = 2;
    t.m_hnd_start->SetPos(V(1, 0, 0));
    t.m_hnd_mid->SetPos(V(0, 1, 0));
    t.m_hnd_end->SetPos(V(-1, 0, 0));
    t.active_hnd = &t.m_hnd_mid.ObjM();
    t.RefreshByHnds();
    ExpectNear(t.m_hnd_centre->Pos(), V(0, 0, 0));
    EXPECT_TRUE(t.m_hnd_centre->IsActive());
    EXPECT_NEAR(t.Radius(), 1, 1e-12);
    EXPECT_NEAR(t.Angle(), kPi, 1e-12);
    CSys<double> cs;
    ASSERT_TRUE(t.ToolCs(cs));
    ExpectNear(cs.m_o, V(0, 0, 0));
    ExpectNear(cs.m_i, V(1, 0, 0));

    // Collinear: no centre, R, A and the tool CS stay.
    t.m_hnd_start->SetPos(V(1, 0, 0));
    t.m_hnd_mid->SetPos(V(2, 0, 0));
    t.m_hnd_end->SetPos(V(3, 0, 0));
    t.RefreshByHnds();
    EXPECT_FALSE(t.m_hnd_centre->IsActive());
    ExpectNear(t.m_hnd_centre->Pos(), V(0, 0, 0));
    EXPECT_NEAR(t.Radius(), 1, 1e-12);
    EXPECT_NEAR(t.Angle(), kPi, 1e-12);
    ASSERT_TRUE(t.ToolCs(cs));
    ExpectNear(cs.m_o, V(0, 0, 0));

    // The mid on the start: deactivated, position kept.
    t.m_hnd_mid->SetPos(V(1, 0, 0));
    t.m_hnd_centre->Activate();
    t.RefreshCenter(V(0, 0, 0));
    EXPECT_FALSE(t.m_hnd_centre->IsActive());
    ExpectNear(t.m_hnd_centre->Pos(), V(0, 0, 0));
    EXPECT_EQ(w.Drag(V(1, 1, 0)), 9);
}

TEST(ArcTool, TangentDragFindsCentreRadiusAndSweep)
{
    CsToolWorld<ArcTool> w;
    w.tool.ModeDirt().m_value = ArcTool::kModeTangent;
    w.Down(V(1, 0, 0));
    ArcTool& t = w.tool;
    ASSERT_TRUE(t.m_hnd_start_front.IsObj());
    t.PhaseM().m_value = 2;
    t.m_hnd_start->SetPos(V(1, 0, 0));
    t.m_hnd_end->SetPos(V(0, 1, 0));
    t.m_hnd_start_front->SetPos(V(1, 0.5, 0));
    t.m_hnd_end_back->SetPos(V(0.5, 1, 0));
    t.active_hnd = &t.m_hnd_start_front.ObjM();
    t.RefreshByHnds();
    ExpectNear(t.m_hnd_centre->Pos(), V(0, 0, 0));
    EXPECT_NEAR(t.Radius(), 1, 1e-12);
    EXPECT_NEAR(t.Angle(), kPi / 2, 1e-12);
    const double third = std::sqrt(2.0) / 3;
    EXPECT_NEAR((t.m_hnd_start_back->Pos() - V(1, 0, 0)).Length(), third, 1e-12);
    EXPECT_NEAR((t.m_hnd_end_back->Pos() - V(0, 1, 0)).Length(), third, 1e-12);
    EXPECT_NEAR((t.m_hnd_end_front->Pos() - V(0, 1, 0)).Length(), third, 1e-12);

    // A tangent at a right angle to the chord: nothing but the dragged
    // handle moves.
    const V centre = t.m_hnd_centre->Pos(), back = t.m_hnd_start_back->Pos();
    t.m_hnd_start_front->SetPos(V(1, 0, 0) + V(-1, 1, 0));
    t.RefreshByHnds();
    ExpectNear(t.m_hnd_centre->Pos(), centre);
    ExpectNear(t.m_hnd_start_back->Pos(), back);
    EXPECT_NEAR(t.Radius(), 1, 1e-12);
    EXPECT_NEAR(t.Angle(), kPi / 2, 1e-12);
}

// Parallel tangents: a half circle about the chord's midpoint.
TEST(ArcTool, TangentCentreOfParallelTangentsIsTheChordsMidpoint)
{
    CsToolWorld<ArcTool> w;
    w.tool.ModeDirt().m_value = ArcTool::kModeTangent;
    w.Down(V(0, 0, 0));
    ArcTool& t = w.tool;
    t.m_hnd_start->SetPos(V(1, 0, 0));
    t.m_hnd_end->SetPos(V(-1, 0, 0));
    t.m_hnd_start_front->SetPos(V(1, 1, 0));
    t.m_hnd_end_back->SetPos(V(-1, 1, 0));
    t.m_hnd_centre->SetPos(V(5, 5, 0));
    t.RefreshCenter(V(0, 0, 0));
    ExpectNear(t.m_hnd_centre->Pos(), V(0, 0, 0));
    EXPECT_TRUE(t.m_hnd_centre->IsActive());
}

TEST(ArcTool, AngleModeRefreshPlacesTheHandlesOnTheArc)
{
    CsToolWorld<ArcTool> w;
    w.tool.ModeDirt().m_value = ArcTool::kModeAngle;
    w.Down(V(0, 0, 0));
    ArcTool& t = w.tool;
    ASSERT_TRUE(t.m_hnd_mid.IsObj());
    t.SizeM().RadiusDirt().m_value = 1;
    t.SizeM().AngleDirt().m_value = kPi / 2;
    t.Refresh();
    CSys<double> cs;
    ASSERT_TRUE(t.ToolCs(cs));
    ExpectNear(cs.m_i, V(1, 0, 0));
    // In the tool plane: its X and Y axes.
    ExpectNear(t.m_hnd_start->Pos(), cs.m_o + cs.m_i);
    ExpectNear(t.m_hnd_mid->Pos(), cs.m_o + (cs.m_i + cs.m_j) * std::sqrt(0.5));
    ExpectNear(t.m_hnd_end->Pos(), cs.m_o + cs.m_j);
}

// The second click without a move places the start (the radius comes
// next), the third the end.
TEST(ArcTool, AngleModeClicksPlaceRadiusThenEnd)
{
    CsToolWorld<ArcTool> w;
    ArcTool& t = w.tool;
    t.ModeDirt().m_value = ArcTool::kModeAngle;
    w.Down(V(0, 0, 0));
    ASSERT_TRUE(t.m_hnd_start.IsObj());
    EXPECT_EQ(&t.active_hnd.Obj(), &t.m_hnd_start.Obj());
    w.Down(V(2, 0, 0));
    EXPECT_EQ(t.Phase().m_value, 1);
    EXPECT_EQ(&t.active_hnd.Obj(), &t.m_hnd_start.Obj());
    EXPECT_NEAR(t.Radius(), 2, 1e-9);
    CSys<double> cs;
    ASSERT_TRUE(t.ToolCs(cs));
    ExpectNear(Unit(cs.m_i), V(1, 0, 0));
    w.Down(V(0, 2, 0));
    EXPECT_EQ(t.Phase().m_value, 2);
    EXPECT_EQ(&t.active_hnd.Obj(), &t.m_hnd_end.Obj());
    EXPECT_EQ(w.Drag(V(-2, 0, 0)), 9);
}

// The point farther from the start becomes the end, the active handle
// going with it.
TEST(ArcTool, ThreePointClicksKeepTheFartherPointAsTheEnd)
{
    CsToolWorld<ArcTool> w;
    ArcTool& t = w.tool;
    w.Down(V(0, 0, 0));
    w.Down(V(1, 0, 0));
    EXPECT_EQ(t.Phase().m_value, 1);
    ExpectNear(t.m_hnd_end->Pos(), V(1, 0, 0));
    w.Down(V(3, 1, 0));
    EXPECT_EQ(t.Phase().m_value, 2);
    ExpectNear(t.m_hnd_end->Pos(), V(3, 1, 0));
    ExpectNear(t.m_hnd_mid->Pos(), V(1, 0, 0));
    EXPECT_EQ(&t.active_hnd.Obj(), &t.m_hnd_end.Obj());
}

TEST(ArcTool, DrawArcDrawsNothingOutsideAPhase)
{
    CsToolWorld<ArcTool> w;
    RecordingViewport vp;
    w.tool.DrawArc(vp, true, true, true);
    EXPECT_TRUE(vp.lines.empty());
    EXPECT_TRUE(vp.lines2d.empty());
    EXPECT_TRUE(vp.texts.empty());
}

// The angle mode's step: the mid's radius in whole steps and the count
// beside it; no step distance, no step and no text.
TEST(ArcTool, AngleModeStepsTheRadiusAndWritesTheCount)
{
    const struct {
        double dist, dragged, radius;
        const char* text;
    } cases[] = {{0.5, 1.3, 1.5, "s 3"}, {0.5, 1.2, 1.0, "s 2"}, {0.5, 2.6, 2.5, "s 5"},
                 {0, 1.3, 1.3, nullptr}, {-1, 1.3, 1.3, nullptr}, {1e-300, 1.3, 1.3, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dist);
        CsToolWorld<ArcTool> w;
        ArcOwner owner;
        owner.StepDistM().m_value = c.dist;
        ArcTool& t = w.tool;
        t.SetStep(owner.StepTagM());
        t.SetStepDist(owner.StepDistTagM());
        t.ModeDirt().m_value = ArcTool::kModeAngle;
        w.Down(V(0, 0, 0));
        ASSERT_TRUE(t.m_hnd_mid.IsObj());
        t.m_hnd_mid->SetPos(V(c.dragged, 0, 0));
        t.active_hnd = &t.m_hnd_mid.ObjM();
        t.RefreshByHnds();
        EXPECT_DOUBLE_EQ(t.Radius(), c.radius);
        // The count is of the stored radius, as typed.
        t.SizeM().RadiusM().m_value = c.dragged;
        RecordingViewport vp;
        vp.SetProj(e_PAxis(2));
        vp.SetPixSize(0.01);
        t.DrawArc(vp, false, false, false);
        if (c.text == nullptr) {
            EXPECT_TRUE(vp.texts.empty());
            continue;
        }
        ASSERT_EQ(vp.texts.size(), 1u);
        EXPECT_EQ(vp.texts[0].text, c.text);
        EXPECT_EQ(vp.texts[0].colour, 1);
        EXPECT_EQ(vp.texts[0].anchor, 4);
    }
}

// A work plane seen edge-on: no construction line, arc or annotation.
TEST(ArcTool, DrawArcOnAnEdgeOnPlaneSkipsTheArc)
{
    CsToolWorld<ArcTool> w;
    ArcTool& t = w.tool;
    t.ModeDirt().m_value = ArcTool::kModeAngle;
    w.Down(V(0, 0, 0));
    t.SizeM().RadiusDirt().m_value = 1;
    t.SizeM().AngleDirt().m_value = 1;
    t.Refresh();
    RecordingViewport face;
    face.SetProj(e_PAxis(2));
    face.SetPixSize(0.01);
    t.DrawArc(face, true, false, false);
    EXPECT_FALSE(face.lines2d.empty());
    EXPECT_EQ(face.lines.size(), 2u);
    RecordingViewport edge;
    edge.SetProj(e_PAxis(0));
    edge.SetPixSize(0.01);
    ASSERT_TRUE(edge.IsPlaneEdgeOn(t.WorkUcs().CSysC()));
    t.DrawArc(edge, true, false, false);
    EXPECT_TRUE(edge.lines.empty());
    EXPECT_TRUE(edge.lines2d.empty());
    EXPECT_TRUE(edge.texts.empty());
}

// Two pieces at 8 divisions: 18 points in order, the joint a line of
// length 0.
TEST(ArcTool, CalcSpanDivPointsDrawsTheSegmentsAsOnePolyline)
{
    Container<BaseSegment<double>> segs;
    ArcTool::AllocArcSegs(segs, 1.0, kPi);
    RecordingViewport vp;
    vp.SetProj(e_PAxis(2));
    vp.SetPixSize(0.01);
    CalcSpanDivPoints(vp, segs, false, 6);
    ASSERT_EQ(vp.lines2d.size(), 17u);
    EXPECT_EQ(vp.lines2d[8].a, vp.lines2d[8].b);
    EXPECT_EQ(vp.lines2d[0].a, vp.WorldToPix(V(1, 0, 0)));
    EXPECT_EQ(vp.lines2d[16].b, vp.WorldToPix(V(-1, 0, 0)));
    for (const auto& l : vp.lines2d)
        EXPECT_EQ(l.colour, 6);
}

// The rows in order with their paths; the depth rows only when asked, the
// depth enabled only at depth type 1.
TEST(ArcTool, AddArcPanelAddsTheToolRows)
{
    const std::string size = "ArcTool(2211fb2c6da7b762)->Size(e03705ad3574711c)->";
    const std::vector<PanelFactoryCall> plain = {
        {"AddGroupControl", "", "Tool", {0, 1}},
        {"AddEnumControl", "ArcTool(2211fb2c6da7b762)->Mode(a06e509ce2742276)", "", {0}, {"3 point", "Tangent", "Angle"}},
        {"AddDblControl", size + "Radius(c192119123276a27)", "Radius", {1}},
        {"AddDblControl", size + "Angle(8a5ac86916b5e1e4)", "Angle", {2}},
    };
    {
        TestNumPanel panel;
        s_PanGenHelper helper(panel);
        ArcTool::AddArcPanel(panel, helper, false);
        EXPECT_EQ(panel.calls, plain);
    }
    TestNumPanel panel;
    s_PanGenHelper helper(panel);
    ArcTool::AddArcPanel(panel, helper, true);
    std::vector<PanelFactoryCall> expected = plain;
    expected.push_back({"AddEnumControl", "CsTool(b7ac79c6e1e21463)->DepthType(9296da6965713ad5)", "", {0}, {"2D", "3D"}});
    expected.push_back({"AddDblControl", "ArcTool(2211fb2c6da7b762)->Depth(c192119123276a27)", "Depth", {1}});
    expected.back().condition = panel.calls.back().condition;
    ASSERT_EQ(panel.calls, expected);
    ASSERT_NE(panel.calls.back().condition, nullptr);

    CsToolWorld<ArcTool> w;
    panel.AddRootHCell(w.tool, 0);
    for (int type : {0, 1, -1}) {
        w.tool.DepthTypeM().m_value = type;
        EXPECT_EQ(panel.calls.back().condition->IsTrue(panel), type == 1) << type;
    }
}

// Without buttons none is added; with them the three in columns 1 to 3 of
// row 1, each choosing its mode on the tool's "Mode".
TEST(ArcTool, ConnectModeTakesTheOwnersModeAndAddsTheButtons)
{
    CsToolWorld<ArcTool> w;
    ArcOwner owner;
    owner.ModeM().m_value = 2;
    ArcTool& t = w.tool;
    ASSERT_TRUE(t.m_buttons.m_cur.IsObj());
    const int before = t.m_buttons.m_cur->Count();
    t.ConnectMode(owner.ModeTagM(), false);
    EXPECT_EQ(t.ModeValue(), 2);
    EXPECT_EQ(t.m_buttons.m_cur->Count(), before);

    CsToolWorld<ArcTool> w2;
    ArcOwner owner2;
    w2.tool.ConnectMode(owner2.ModeTagM(), true);
    const ButGroup& group = w2.tool.m_buttons.m_cur.Obj();
    ASSERT_EQ(group.Count(), before + 3);
    const char* const texts[] = {"3pnt", "tan", "angle"};
    for (int i = 0; i < 3; i++) {
        const But& but = group.Get(before + i);
        EXPECT_STREQ(but.m_text.String(), texts[i]);
        EXPECT_EQ(but.m_cells.min, Vec2<int>(i + 1, 1)) << texts[i];
        EXPECT_EQ(static_cast<const ChoiceBut&>(but).m_choice, i);
        EXPECT_EQ(&static_cast<const ChoiceBut&>(but).m_tag.Obj(), &w2.tool.ModeTag());
    }
}

// The size's values of older data go through "Size"; 5.2037 and later hold
// them there already.
TEST(ArcTool, LegacySizeValuesReachTheSizeCell)
{
    ArcTool tool;
    const double best = std::numeric_limits<double>::max();
    const struct {
        const char* name;
        std::uint64_t key;
        double version;
        int index;
    } cases[] = {
        {"Radius", CellKey::DistCell, 5.2036, 1}, {"Radius", CellKey::DistCell, 5.2037, -1},
        {"Radius", CellKey::DblCell, 5.2036, -1}, {"Angle", CellKey::DblCell, 5.1, 2},
        {"Spiral", CellKey::IntCell, 5.2036, 3},  {"RadiusEnd", CellKey::DblCell, 5.2036, 4},
        {"But2d", CellKey::IntCell, 5.2, 0},      {"Mode", CellKey::IntCell, 5.0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tool.FindLegacyTagKey(c.name, c.key, c.version, best), c.index) << c.name << " " << c.version;
    EXPECT_EQ(tool.FindLegacyTag("Radius", 5.2037, best), -1);

    const char* const names[] = {"", "Radius", "Angle", "Spiral", "RadiusEnd"};
    for (int i = 1; i <= 4; i++) {
        SObject<LegacyTag> holder;
        tool.AllocLegacyTag(i, holder);
        ASSERT_TRUE(holder.IsObj()) << i;
        EXPECT_STREQ(holder.Obj().Name().String(), names[i]);
        EXPECT_EQ(holder.Obj().LastVersion(), 5.2036);
        EXPECT_EQ(holder.Obj().TargetVersion(), 5.2038);
        EXPECT_EQ(std::string(holder.Obj().TagPathC().Text().String()),
                  std::string("ArcTool(2211fb2c6da7b762)->Size(0)->") + names[i] + "(0)");
    }

    const Bytes bytes = StreamBuilder()
                            .Count(2)
                            .Record("Radius", CellKey::DistCell, ValueBytes(1.5), "5.2036")
                            .Record("Angle", CellKey::DblCell, ValueBytes(0.75), "5.2036")
                            .Get();
    for (const double version : {5.2036, 5.2037}) {
        ArcTool stored;
        MemBlock mb(64);
        {
            MemBlockWriter writer(mb);
            writer.WriteNextRaw(bytes.data(), bytes.size());
        }
        MemBlockReader reader(mb);
        ASSERT_TRUE(stored.Import(reader, version)) << version;
        EXPECT_EQ(stored.Radius(), version == 5.2036 ? 1.5 : 0.0) << version;
        EXPECT_EQ(stored.Angle(), version == 5.2036 ? 0.75 : 0.0) << version;
    }
}

ORBAK_SEED_WRITER(ArcToolStreams)
{
    ArcTool plain;
    ArcTool set;
    set.ModeM().m_value = ArcTool::kModeTangent;
    set.SizeM().RadiusM().m_value = 1.5;
    set.SizeM().AngleM().m_value = 1e12;
    set.PhaseM().m_value = 2;
    ArcTool angle;
    angle.ModeM().m_value = ArcTool::kModeAngle;
    angle.SizeM().RadiusM().m_value = 2;
    angle.SizeM().AngleM().m_value = -5;
    const Bytes legacy = StreamBuilder()
                             .Count(2)
                             .Record("Radius", CellKey::DistCell, ValueBytes(1.5), "5.2036")
                             .Record("Angle", CellKey::DblCell, ValueBytes(0.75), "5.2036")
                             .Get();
    WriteSeeds(SeedFolder("ConstructionToolStream").c_str(),
               {{"arc", ToolStreamSeed(4, kCellStreamVersion, Exported(plain))},
                {"arc-tangent", ToolStreamSeed(4, kCellStreamVersion, Exported(set))},
                {"arc-angle", ToolStreamSeed(4, kCellStreamVersion, Exported(angle))},
                {"arc-size-5.2036", ToolStreamSeed(4, 5.2036, legacy)}});
}

} // namespace ArcTool_test
