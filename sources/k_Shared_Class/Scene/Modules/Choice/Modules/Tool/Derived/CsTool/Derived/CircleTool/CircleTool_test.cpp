#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CircleTool/CircleTool.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/But.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Buttons/Buttons.h"
#include "Scene/Modules/Opt/Opt.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "_KTL_/Lang/MemBlock.h"
#include "testing/ButtonTesting.h"
#include "testing/CellTesting.h"
#include "testing/CsToolWorld.h"
#include "testing/PanelConditions.h"
#include "testing/RecordingViewport.h"
#include "testing/SeedWriters.h"
#include "testing/StreamBuilder.h"
#include "testing/TestNumPanel.h"
#include "testing/ToolStreamSeed.h"

namespace CircleTool_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;
using World = CsToolWorld<CircTool>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

void ExpectNear(const V& got, const V& want, const std::string& what)
{
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
    EXPECT_NEAR(got.z, want.z, 1e-9) << what;
}

CSys<double> Cs(const CircTool& tool)
{
    CSys<double> cs;
    EXPECT_TRUE(tool.ToolCs(cs));
    return cs;
}

double RadiusA(const CircTool& tool)
{
    return tool.Size().RadiusA().m_value;
}

double RadiusB(const CircTool& tool)
{
    return tool.Size().RadiusB().m_value;
}

bool Import(CircTool& tool, const Bytes& bytes, double version)
{
    MemBlock mb(64);
    {
        MemBlockWriter writer(mb);
        writer.WriteNextRaw(bytes.data(), bytes.size());
    }
    MemBlockReader reader(mb);
    return tool.Import(reader, version);
}

// A tool of 5.2036 data: the three radii kept in the tool itself.
Bytes OldRadii()
{
    return StreamBuilder()
        .Count(3)
        .Record("RadiusA", CellKey::DistCell, ValueBytes(1.5), "5.2036")
        .Record("RadiusB", CellKey::DistCell, ValueBytes(0.5), "5.2036")
        .Record("RadiusC", CellKey::DistCell, ValueBytes(0.7), "5.2036")
        .Get();
}

// The three-point construction: the first press, then each further press
// adds its point at the pointer with the last point still active.
void ThreePoints(World& w, const V& p1, const V& p2, const V& p3)
{
    w.tool.ModeM() = CircTool::kModePoint3;
    w.Down(p1);
    w.Down(p2, &w.tool.m_hnd_p1.Obj());
    w.Down(p3, &w.tool.m_hnd_p2.Obj());
}

// An owner's mode option, as the objects keep it.
class CircOwner : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestCircOwner"), HCell::CellSKeyStat(), "TestCircOwner")
    static Cell* Create() { return new CircOwner(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE_OPT(9751, Base, Mode, ec_TCirMode, 2, 0)
    TAGS_BLOCK_END(9751)

    CircOwner() { AllocTags(); }
};

} // namespace

// Made by key: the base's sixteen tags, "Mode" radius and "Size" at 16 and
// 17, no handle; the size follows the option tree's "CircSize".
TEST(CircTool, MadeByKeyWithItsBlockAndTheGlobalSize)
{
    LiveOpt opt;
    g_opt.ObjM().CircSizeM().RadiusAM().m_value = 1.25;
    const std::unique_ptr<Cell> made(Cell::Create(CellKey::CircTool));
    ASSERT_NE(made, nullptr);
    CircTool& tool = static_cast<CircTool&>(*made);
    EXPECT_STREQ(tool.CellName(), "CircTool");
    EXPECT_EQ(tool.ParentSKey(), CellKey::CsTool);
    ASSERT_EQ(tool.Tags().Count(), 18);
    EXPECT_EQ(tool.Mode().m_value, 0);
    EXPECT_EQ(RadiusA(tool), 1.25);
    EXPECT_FALSE(tool.HasBaseHnd());
    EXPECT_EQ(tool.m_hnd.Count(), 0);

    const struct {
        const char* name;
        int index;
    } names[] = {{"Size", 17}, {"Mode", 16}, {"StepOffset", 15}, {"StepDist", 14}, {"Step", 13}, {"Fix", 0}, {"RadiusA", -1}};
    for (const auto& n : names)
        EXPECT_EQ(CircTool::TagIndexByName(n.name), n.index) << n.name;
}

// The legacy table by name, version and stored class, the paths of the
// radii, and an old stream whose radii reach the size and whose third
// radius reaches the depth through the old "SizeZ".
TEST(CircTool, LegacyRadiiReachTheSizeAndTheDepth)
{
    CircTool tool;
    const double best = 1e300;
    const struct {
        const char* name;
        double version;
        int index;
    } found[] = {{"SizeZ", 5.6, -1},  {"SizeZ", 5.5103, 4},  {"SizeZ", 5.2036, 4},   {"RadiusA", 5.3, -1},
                 {"RadiusA", 5.2036, 1}, {"RadiusB", 5.0, 2}, {"RadiusC", 5.2036, 3}, {"But2d", 5.2, 0},
                 {"Mode", 5.0, -1}};
    for (const auto& f : found)
        EXPECT_EQ(tool.FindLegacyTag(f.name, f.version, best), f.index) << f.name << " " << f.version;
    EXPECT_EQ(tool.FindLegacyTagKey("RadiusA", CellKey::DistCell, 5.0, best), 1);
    EXPECT_EQ(tool.FindLegacyTagKey("RadiusA", CellKey::IntCell, 5.0, best), -1);
    EXPECT_EQ(tool.FindLegacyTagKey("But2d", CellKey::IntCell, 5.0, best), 0);

    const char* const paths[] = {"", "CircTool(162b9400784276bc)->Size(0)->RadiusA(0)",
                                 "CircTool(162b9400784276bc)->Size(0)->RadiusB(0)", "CircTool(162b9400784276bc)->SizeZ(0)",
                                 "CsTool(b7ac79c6e1e21463)->Depth(0)"};
    for (int i = 1; i < 5; i++) {
        SObject<LegacyTag> holder;
        tool.AllocLegacyTag(i, holder);
        ASSERT_TRUE(holder.IsObj()) << i;
        EXPECT_EQ(holder.Obj().Get().CellSKey(), CellKey::DistCell);
        EXPECT_EQ(holder.Obj().TargetVersion(), i == 4 ? 2018.1 : 5.2038);
        EXPECT_STREQ(holder.Obj().TagPathC().Text().String(), paths[i]);
    }

    const Bytes old = OldRadii();
    CircTool stored;
    ASSERT_TRUE(Import(stored, old, 5.2036));
    EXPECT_EQ(RadiusA(stored), 1.5);
    EXPECT_EQ(RadiusB(stored), 0.5);
    EXPECT_EQ(stored.DepthTag().Dbl(), 0.7);
    // Current data holds no such tags: the records are skipped.
    CircTool current;
    ASSERT_TRUE(Import(current, old, 2018.1));
    EXPECT_EQ(RadiusA(current), 0.0);
    EXPECT_EQ(current.DepthTag().Dbl(), 0.0);
}

// The section in order with its paths; "Radius B" only in the elliptic
// mode, "Depth" only in 3D, the depth rows only when asked for.
TEST(CircTool, PanelRowsAndTheirConditions)
{
    const std::string size = "CircTool(162b9400784276bc)->Size(349eed6e7eb7f77)->";
    PanelFactoryCall radius_b{"AddDblControl", size + "RadiusB(c192119123276a27)", "Radius B", {1}};
    PanelFactoryCall depth{"AddDblControl", "CsTool(b7ac79c6e1e21463)->Depth(c192119123276a27)", "Depth", {1}};
    radius_b.condition = depth.condition = std::make_shared<AnyCondition>();
    std::vector<PanelFactoryCall> expected = {
        {"AddGroupControl", "", "Tool", {0, 1}},
        {"AddEnumControl", "CircTool(162b9400784276bc)->Mode(c8c194bbfbf7aeb6)", "", {0}, {"Radius", "Diameter", "3 points", "Elliptic"}},
        {"AddDblControl", size + "RadiusA(c192119123276a27)", "Radius A", {1}},
        radius_b};
    {
        TestNumPanel panel;
        s_PanGenHelper gen(panel);
        CircTool::AddCircPanel(panel, gen, false);
        EXPECT_EQ(panel.calls, expected);
    }
    expected.push_back({"AddEnumControl", "CsTool(b7ac79c6e1e21463)->DepthType(9296da6965713ad5)", "", {0}, {"2D", "3D"}});
    expected.push_back(depth);
    TestNumPanel panel;
    s_PanGenHelper gen(panel);
    CircTool::AddCircPanel(panel, gen, true);
    ASSERT_EQ(panel.calls, expected);

    CircTool tool;
    panel.AddRootHCell(tool, 0);
    for (int mode = 0; mode < 4; mode++) {
        tool.ModeM() = mode;
        EXPECT_EQ(panel.calls[3].condition->IsTrue(panel), mode == 3) << mode;
    }
    for (int type = 0; type < 2; type++) {
        tool.DepthTypeM().m_value = type;
        EXPECT_EQ(panel.calls[5].condition->IsTrue(panel), type == 1) << type;
    }
}

// The mode follows the owner's option; the four buttons in row 1, columns
// 0 to 3, bound to "Mode".
TEST(CircTool, ModeFollowsTheOwnerWithItsButtons)
{
    CircOwner owner;
    CircTool tool;
    tool.ConnectMode(owner.ModeTagM(), true);
    EXPECT_EQ(tool.Mode().m_value, 2);
    const ButGroup& group = tool.m_buttons.m_cur.Obj();
    ASSERT_EQ(group.Count(), 4);
    const char* const texts[] = {"Rad", "Diam", "3pnt", "Elps"};
    for (int i = 0; i < 4; i++) {
        const ChoiceBut& but = static_cast<const ChoiceBut&>(group.Get(i));
        EXPECT_STREQ(but.m_text.String(), texts[i]);
        EXPECT_EQ(but.m_cells.min, Vec2<int>(i, 1)) << texts[i];
        EXPECT_EQ(but.m_choice, i);
        EXPECT_EQ(&but.m_tag.Obj(), &tool.ModeTag());
    }

}

// Each mode's handles after the first press: the centre with the base's
// flags, the mode's points on it, the right one active; Reset frees them.
TEST(CircTool, FirstPressBuildsTheHandlesOfTheMode)
{
    const struct {
        int mode;
        int own;
        SObject<CsHnd> CircTool::*active;
    } cases[] = {{0, 2, &CircTool::m_hnd_radius},
                 {1, 3, &CircTool::m_hnd_p2},
                 {2, 2, &CircTool::m_hnd_p1},
                 {3, 3, &CircTool::m_hnd_radius},
                 // Damaged data: handled as the radius mode, the value kept.
                 {7, 2, &CircTool::m_hnd_radius}};
    for (const auto& c : cases) {
        World w;
        w.tool.ModeM().m_value = c.mode;
        w.Down(V(1, 2, 0));
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(w.tool.Phase().m_value, 1);
        EXPECT_EQ(w.tool.Mode().m_value, c.mode);
        EXPECT_EQ(w.OwnHnds(), c.own);
        ASSERT_TRUE(w.tool.HasBaseHnd());
        EXPECT_EQ(w.tool.m_hnd_centre->CsFlags(), 0x400020);
        ExpectNear(w.tool.BaseHnd().Pos(), V(1, 2, 0), "centre");
        EXPECT_EQ(w.tool.active_hnd.ObjP(), &(w.tool.*c.active).Obj());
        EXPECT_EQ(w.Drag(V(2, 2, 0)), 9);
        EXPECT_TRUE(w.HndsFinite());
        w.tool.Reset();
        EXPECT_FALSE(w.tool.HasBaseHnd());
        EXPECT_EQ(w.tool.m_hnd.Count(), 0);
    }
}

// Radius and diameter: the dragged point gives the radius and the X axis;
// a next press with the point still on the centre keeps it active.
TEST(CircTool, RadiusAndDiameterDrags)
{
    {
        World w;
        w.Down(V(1, 1, 0));
        EXPECT_EQ(w.Drag(V(1, 4, 0)), 9);
        EXPECT_NEAR(RadiusA(w.tool), 3, 1e-9);
        ExpectNear(Cs(w.tool).m_i, V(0, 1, 0), "radius X");
        ExpectNear(Cs(w.tool).m_o, V(1, 1, 0), "radius origin");
    }
    {
        World w;
        w.Down(V(1, 1, 0));
        w.Down(V(1, 1, 0), &w.tool.m_hnd_centre.Obj());
        EXPECT_EQ(w.tool.Phase().m_value, 2);
        EXPECT_EQ(w.tool.active_hnd.ObjP(), &w.tool.m_hnd_radius.Obj());
    }
    World w;
    w.tool.ModeM() = CircTool::kModeDiameter;
    w.Down(V(0, 0, 0));
    EXPECT_EQ(w.Drag(V(4, 0, 0)), 9);
    ExpectNear(w.tool.m_hnd_centre->Pos(), V(2, 0, 0), "diameter centre");
    EXPECT_NEAR(RadiusA(w.tool), 2, 1e-9);
    ExpectNear(Cs(w.tool).m_i, V(-1, 0, 0), "diameter X");
    ExpectNear(Cs(w.tool).m_o, V(2, 0, 0), "diameter origin");
}

// Three points: the circumcentre in the tool plane, the midpoint of the
// distinct pair when a point lies on another, and the centre kept for
// three points on one line.
TEST(CircTool, ThreePointCentres)
{
    const struct {
        V p1, p2, p3, centre;
        double radius;
    } cases[] = {
        {V(0, 0, 0), V(2, 0, 0), V(0, 2, 0), V(1, 1, 0), std::sqrt(2.0)},
        {V(0, 0, 0), V(2, 0, 0), V(0, 0, 0), V(1, 0, 0), 1},
        {V(0, 0, 0), V(0, 0, 0), V(0, 2, 0), V(0, 1, 0), 1},
        // No circle through them: the centre of the first two stays (mend).
        {V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(0.5, 0, 0), 0.5},
    };
    for (const auto& c : cases) {
        World w;
        ThreePoints(w, c.p1, c.p2, c.p3);
        SCOPED_TRACE(c.p3.x);
        EXPECT_EQ(w.tool.Phase().m_value, 3);
        ASSERT_TRUE(w.tool.m_hnd_p3.IsObj());
        ExpectNear(w.tool.m_hnd_centre->Pos(), c.centre, "centre");
        ExpectNear(Cs(w.tool).m_o, c.centre, "origin");
        EXPECT_NEAR(RadiusA(w.tool), c.radius, 1e-9);
        EXPECT_TRUE(w.HndsFinite());
    }
}

// Elliptic: while the first semi-axis is drawn the second follows it; then
// the second-radius point gives its distance from the X axis either side.
TEST(CircTool, EllipticSecondRadius)
{
    World w;
    w.tool.ModeM() = CircTool::kModeElliptic;
    w.Down(V(0, 0, 0));
    (void)w.Drag(V(2, 0, 0));
    EXPECT_NEAR(RadiusA(w.tool), 2, 1e-9);
    EXPECT_NEAR(RadiusB(w.tool), 2, 1e-9);
    // The tool CS's Y is X x Z, the world's -y here.
    ExpectNear(w.tool.m_hnd_radius_b->Pos(), Cs(w.tool).m_j * 2, "second-radius point");
    w.Down(V(2, 0, 0), &w.tool.m_hnd_radius.Obj());
    for (const V& p : {V(5, 3, 0), V(-1, -3, 0)}) {
        w.tool.active_hnd = &w.tool.m_hnd_radius_b.ObjM();
        (void)w.Drag(p);
        EXPECT_NEAR(RadiusB(w.tool), 3, 1e-9) << p.x;
        EXPECT_NEAR(RadiusA(w.tool), 2, 1e-9);
    }
}

// Rebuilding the elliptic handles copies a lone first radius into the
// second; "Fix" keeps stored radii at the first press only when there is a
// radius to keep.
TEST(CircTool, RebuildAndFixedRadii)
{
    for (const double a : {2.0, 0.0}) {
        World w;
        w.tool.ModeM() = CircTool::kModeElliptic;
        w.tool.PhaseM().m_value = 1;
        w.tool.SetToolCsOrigin(V(0, 0, 0));
        w.tool.SizeM().RadiusAM().m_value = a;
        w.tool.SizeM().RadiusBM().m_value = 0;
        (void)w.tool.ModeDirt();
        w.tool.RefreshMode();
        EXPECT_EQ(RadiusB(w.tool), a);
        ExpectNear(w.tool.m_hnd_radius->Pos(), V(a, 0, 0), "radius point");
    }
    const struct {
        double a;
        int fix_after;
        double a_after;
    } cases[] = {{0, 0, 0}, {1.5, 1, 1.5}};
    for (const auto& c : cases) {
        World w;
        w.tool.FixM().m_value = 1;
        w.tool.SizeM().RadiusAM().m_value = c.a;
        w.tool.SizeM().RadiusBM().m_value = 0.5;
        w.Down(V(1, 0, 0));
        SCOPED_TRACE(c.a);
        EXPECT_EQ(w.tool.Fix().m_value, c.fix_after);
        EXPECT_EQ(RadiusA(w.tool), c.a_after);
        EXPECT_EQ(RadiusB(w.tool), c.fix_after ? 0.5 : 0.0);
        if (c.fix_after != 0) {
            EXPECT_EQ(w.tool.active_hnd.ObjP(), &w.tool.m_hnd_centre.Obj());
            ExpectNear(w.tool.m_hnd_radius->Pos(), V(2.5, 0, 0), "kept radius");
        }
    }
}

// The ellipse's pieces lie on the ellipse; a radius of 0 or one that is
// not finite gives no outline.
TEST(CircTool, EllipseArcs)
{
    Container<BaseSegment<double>> segs;
    CircTool::AllocEllipseArcs(segs, 2, 1);
    ASSERT_EQ(segs.Count(), 4);
    DynamicArray<V> pnts;
    for (int i = 0; i < segs.Count(); i++)
        segs.Get(i).CalcSpanDivPoints(pnts, 8, false);
    ASSERT_GT(pnts.Count(), 16);
    for (int i = 0; i < pnts.Count(); i++) {
        const V& p = pnts.Get(i);
        EXPECT_NEAR(p.x * p.x / 4 + p.y * p.y, 1, 1e-12) << i;
    }
    segs.DeleteItems();
    const double inf = std::numeric_limits<double>::infinity();
    const double bad[][2] = {{0, 1}, {2, 0}, {-1, 1}, {std::nan(""), 1}, {inf, 1}, {1, inf}};
    for (const auto& r : bad) {
        CircTool::AllocEllipseArcs(segs, r[0], r[1]);
        EXPECT_EQ(segs.Count(), 0) << r[0] << " " << r[1];
    }
}

// Outside a phase nothing is drawn; in one the guide line, its distance and
// the outline in the outline colour.
TEST(CircTool, DrawCircGuideAndOutline)
{
    World w;
    RecordingViewport vp;
    vp.SetProj(e_PAxis(2));
    vp.SetPixSize(0.01);
    vp.SetViewBox(ActiveBox(-3, -3, 3, 3));
    w.tool.DrawCirc(vp, true, true);
    EXPECT_TRUE(vp.lines2d.empty());
    EXPECT_TRUE(vp.texts.empty());
    w.Down(V(0, 0, 0));
    (void)w.Drag(V(1, 0, 0));
    w.tool.DrawCirc(vp, true, false);
    int guides = 0, outline = 0;
    for (const auto& line : vp.lines2d) {
        guides += line.colour == Viewport::kGreen;
        outline += line.colour == Viewport::kGrey;
    }
    EXPECT_EQ(guides, 1);
    EXPECT_GT(outline, 4);
}

// A mode outside the four in a stream: the mode cell refuses it, and the
// tool keeps its defaults; set on a live tool, it is built, dragged and
// drawn as the radius mode with the value kept.
TEST(CircTool, DamagedModeActsAsRadius)
{
    CircTool source;
    source.ModeM().m_value = 7;
    CircTool tool;
    EXPECT_FALSE(Import(tool, Exported(source), kCellStreamVersion));
    EXPECT_EQ(tool.Mode().m_value, 0);

    World w;
    w.tool.ModeM().m_value = 7;
    w.Down(V(0, 0, 0));
    EXPECT_EQ(w.Drag(V(0, 2, 0)), 9);
    EXPECT_NEAR(RadiusA(w.tool), 2, 1e-9);
    EXPECT_EQ(w.tool.Mode().m_value, 7);
    RecordingViewport vp;
    vp.SetProj(e_PAxis(2));
    vp.SetPixSize(0.01);
    w.tool.DrawCirc(vp, true, true);
    EXPECT_FALSE(vp.lines2d.empty());
}

ORBAK_SEED_WRITER(CircToolStreams)
{
    CircTool plain;
    CircTool set;
    set.ModeM() = 3;
    set.PhaseM().m_value = 1;
    set.SizeM().RadiusAM().m_value = 2;
    set.SizeM().RadiusBM().m_value = 1;
    CircTool damaged;
    damaged.ModeM().m_value = 7;
    const Bytes old = OldRadii();
    WriteSeeds(SeedFolder("ConstructionToolStream").c_str(),
               {{"circ", ToolStreamSeed(5, kCellStreamVersion, Exported(plain))},
                {"circ-set", ToolStreamSeed(5, kCellStreamVersion, Exported(set))},
                {"circ-mode7", ToolStreamSeed(5, kCellStreamVersion, Exported(damaged))},
                {"circ-radii-5.2036", ToolStreamSeed(5, 5.2036, old)}});
}

} // namespace CircleTool_test
