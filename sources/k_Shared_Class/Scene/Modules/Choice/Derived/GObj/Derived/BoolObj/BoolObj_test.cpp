#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObj/BoolObj.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/C4dNumPanel.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dBtnControl.h"
#include "C4D/PlatfC4d/Panel/Control/Derived/C4dComboControl.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/CsTool.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/Modules/Focus.h"
#include "Scene/Modules/Opt/Opt.h"
#include "testing/AsrtDeath.h"
#include "testing/HostModule.h"
#include "testing/PanelConditions.h"
#include "testing/SceneTesting.h"
#include "testing/TestCsTool.h"
#include "testing/TestNumPanel.h"

namespace BoolObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

// A construction tool whose first press answers what the test sets.
class AnswerTool : public TestCsTool {
public:
    int ProcessDown(BEvent&, Scene&) override { return m_answer; }
    int m_answer = 7;
};

// A tool that is no construction tool.
class PlainTool : public BTool {};

// A boolean object as the concrete ones are: with a construction tool and a
// panel.
class ToolBoolObj : public BoolObj {
public:
    bool IsTool() const override { return m_tool != nullptr; }
    const BTool& Tool() const override { return *m_tool; }
    BTool& ToolM() override { return *m_tool; }
    NumPanel& PanM() override { return m_pan; }

    BTool* m_tool = nullptr;
    C4dNumPanel m_pan;
};

// The unit cube [0, 1]^3 shifted by o, as six quads (a host mesh's faces or
// new points and polygons of a mesh).
const std::vector<std::vector<int> > kCubeFaces{{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                {1, 3, 7, 5}, {3, 2, 6, 7}, {2, 0, 4, 6}};

std::vector<V> CubePnts(const V& o)
{
    std::vector<V> out;
    for (int i = 0; i < 8; i++)
        out.push_back(o + V(i & 1, (i >> 1) & 1, (i >> 2) & 1));
    return out;
}

void AddCube(Polys& mesh, const V& o)
{
    const int first = mesh.m_pnts.Count();
    for (const V& p : CubePnts(o))
        mesh.m_pnts.AddPnt(p);
    for (const std::vector<int>& f : kCubeFaces) {
        const int idx[4] = {first + f[0], first + f[1], first + f[2], first + f[3]};
        mesh.AddPolFromIndexArray(idx, 4, 6);
    }
}

// The enclosed volume of the sink's output faces (fans), by the divergence
// theorem; its sign follows the faces' turning.
double OutVolume(const QuadElem& sink)
{
    double six = 0;
    for (int f = 0; f < sink.out_quad.Count(); f++) {
        const PlatfQuad& q = sink.out_quad.Get(f);
        const V a = sink.out_pntpos.Get(q.m_pnt[0]);
        for (int k = 1; k + 1 < q.m_count; k++)
            six += a.Dot(V(sink.out_pntpos.Get(q.m_pnt[k])).Cross(sink.out_pntpos.Get(q.m_pnt[k + 1])));
    }
    return six / 6;
}

// A fake document's plug-in parent with the unit cube, or a host polygon
// object, and a boolean object under it in the scene.
struct World {
    explicit World(int parent_kind = 3)
    {
        parent = doc.Add("Parent", parent_kind);
        doc.Node(parent).pnts = CubePnts(V(0, 0, 0));
        doc.Node(parent).faces = kCubeFaces;
        scene.SyncAll();
        if (parent_kind == 3) {
            doc.Obj(parent).ConnectOpt();
            EXPECT_TRUE(BuildObjMesh(doc.Obj(parent), ParentWrap(), CubePnts(V(0, 0, 0)), kCubeFaces));
        }
        obj.m_tool = &tool;
        wrap = std::make_unique<LooseWrap>(scene, obj);
        wrap->m_parent = scene.WrapOf(parent);
    }
    Wrap& ParentWrap() { return scene.WrapOf(parent).ObjM(); }
    void SetMode(int mode)
    {
        obj.BoolOptM().BoolModeM() = mode;
    }

    // The module's cells come first: the objects below need them.
    StartedModule& module = Module();
    FakeDoc doc;
    TestScene scene{doc};
    int parent = -1;
    AnswerTool tool;
    ToolBoolObj obj;
    std::unique_ptr<LooseWrap> wrap;
};

} // namespace

TEST(BoolObj, IsAnAbstractGObjWithTheBoolOptTag)
{
    Module();
    EXPECT_EQ(BoolObj::CellSKeyStat(), 0xeec31021eed7862eu);
    EXPECT_EQ(BoolObj::ParentSKeyStat(), 0xe5c5a9c57e4526bau);
    EXPECT_STREQ(BoolObj::CellNameStat(), "BoolObj");
    EXPECT_EQ(Cell::Create(BoolObj::CellSKeyStat()), nullptr);
    ToolBoolObj obj;
    ASSERT_EQ(obj.Tags().Count(), 3);
    const char* names[] = {"SetSuggest", "UV", "BoolOpt"};
    for (int i = 0; i < 3; i++)
        EXPECT_STREQ(obj.Tags().Get(i).Name().String(), names[i]);
    EXPECT_EQ(obj.BoolOpt().CellSKey(), BoolObjOpt::CellSKeyStat());
    EXPECT_EQ(obj.BoolOpt().BoolMode().Get(), 0);
    EXPECT_EQ(obj.BoolOpt().Reduce().m_value, 1);
    EXPECT_STREQ(obj.ParentMissingHint(), "Or disable Boolean Mode!");
    EXPECT_STREQ(obj.ParentMissingMsg(), "Parent Object must be linked!");

    obj.BoolOptM().BoolModeM() = 3;
    obj.BoolOptM().ReduceM().m_value = 0;
    obj.SetSuggestM() = 1;
    obj.SetDefault();
    EXPECT_EQ(obj.BoolOpt().BoolMode().Get(), 0);
    EXPECT_EQ(obj.BoolOpt().Reduce().m_value, 1);
    EXPECT_EQ(obj.SetSuggest().Get(), 0);
}

TEST(BoolObj, TheModeDecidesTheRole)
{
    Module();
    for (int mode = 0; mode < 4; mode++) {
        SCOPED_TRACE(mode);
        ToolBoolObj obj;
        obj.BoolOptM().BoolModeM() = mode;
        EXPECT_EQ(obj.HasOwnGeom(), mode == 0);
        EXPECT_EQ(obj.IsModifier(), mode != 0);
        EXPECT_EQ(obj.NeedsParent(), mode != 0);
        EXPECT_EQ(obj.IsParentDependent(), mode != 0);
    }
}

// An empty link or a gone wrap is accepted; a host mesh or a modifier is not.
TEST(BoolObj, AcceptsOnlyParentsWithGeometryOfTheirOwn)
{
    World w;
    const int mesh = w.doc.Add("Mesh", 2);
    const int modifier = w.doc.Add("Modifier", 3);
    w.doc.Obj(modifier).m_own_geom = false;
    const int gone = w.doc.Add("Gone", 3);
    w.scene.SyncAll();
    const SSlave<Wrap> gone_wrap = w.scene.WrapOf(gone);
    w.doc.Remove(gone);
    EXPECT_TRUE(w.obj.IsValidParent(SSlave<Wrap>()));
    EXPECT_TRUE(w.obj.IsValidParent(gone_wrap));
    EXPECT_TRUE(w.obj.IsValidParent(w.scene.WrapOf(w.parent)));
    EXPECT_FALSE(w.obj.IsValidParent(w.scene.WrapOf(mesh)));
    EXPECT_FALSE(w.obj.IsValidParent(w.scene.WrapOf(modifier)));
}

// The first press of a new construction (7) in a cutting mode without a
// suggested parent switches the mode off, marked; otherwise nothing changes.
TEST(BoolObj, MouseSwitchesACuttingModeOffWithoutAParentToCut)
{
    const struct {
        int mode;
        int answer;
        bool focus;
        bool suggested;
        int mode_after;
    } cases[] = {
        {2, 7, false, false, 0}, {2, 7, true, false, 0}, {2, 7, true, true, 2},
        {2, 5, false, false, 2}, {0, 7, false, false, 0}, {3, 7, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.answer << " " << c.focus << c.suggested);
        World w;
        w.SetMode(c.mode);
        w.tool.m_answer = c.answer;
        w.scene.Event().SetKind(0);
        if (c.focus) {
            w.scene.NewFocus(BoolObj::CellSKeyStat());
            ASSERT_TRUE(w.scene.SetFocusChoice(1, SSlave<Choice>(&w.obj)));
            if (c.suggested)
                w.scene.FocusM().m_suggest_parent = w.scene.WrapOf(w.parent);
        }
        w.obj.BoolOptM().Refresh();
        ASSERT_FALSE(w.obj.BoolOpt().BoolModeTag().IsDirt());
        EXPECT_EQ(w.obj.Mouse(w.scene), c.answer);
        EXPECT_EQ(w.obj.BoolOpt().BoolMode().Get(), c.mode_after);
        EXPECT_EQ(w.obj.BoolOpt().BoolModeTag().IsDirt(), c.mode_after != c.mode);
    }
}

// A changed mode makes a plug-in parent rebuild; a host mesh parent is left.
TEST(BoolObj, AChangedModeMarksAPlugInParent)
{
    for (int kind : {3, 2}) {
        SCOPED_TRACE(kind);
        World w(kind);
        if (kind == 3)
            w.doc.Obj(w.parent).Refresh();
        const int dirtied = w.doc.Node(w.parent).dirtied;
        w.obj.BoolOptM().BoolModeDirt() = 2;
        w.obj.Refresh();
        EXPECT_FALSE(w.obj.IsDirt());
        EXPECT_EQ(w.doc.Node(w.parent).dirtied, dirtied + (kind == 3 ? 1 : 0));
        if (kind == 3) {
            EXPECT_TRUE(w.doc.Obj(w.parent).IsDirt());
        }

        // Another change leaves the parent alone.
        w.obj.UVM().ActiveDirt().m_value = 1;
        w.obj.Refresh();
        EXPECT_EQ(w.doc.Node(w.parent).dirtied, dirtied + (kind == 3 ? 1 : 0));
    }
}

// As the focus without a suggested parent, a cutting mode asks for the
// parent pick and mode Off cancels it.
TEST(BoolObj, TheFocusModeRequestsOrCancelsTheParentPick)
{
    World w;
    w.scene.NewFocus(BoolObj::CellSKeyStat());
    ASSERT_TRUE(w.scene.SetFocusChoice(1, SSlave<Choice>(&w.obj)));
    w.obj.BoolOptM().BoolModeDirt() = 2;
    w.obj.Refresh();
    EXPECT_EQ(w.obj.SetSuggest().Get(), 1);
    w.obj.BoolOptM().BoolModeDirt() = 0;
    w.obj.Refresh();
    EXPECT_EQ(w.obj.SetSuggest().Get(), 0);
}

TEST(BoolObj, ConnectOptLinksTheBlockToTheOptionTree)
{
    Module();
    ToolBoolObj obj;
    obj.ConnectOpt();
    EXPECT_TRUE(obj.IsConnected());
    Opt& root = g_opt.ObjM();
    root.Refresh();
    obj.BoolOptM().ReduceDirt().m_value = 1;
    EXPECT_TRUE(root.BoolOptTag().IsDirt());
    root.Refresh();
    EXPECT_EQ(obj.AutoParentMode(), root.BoolAutoParent().Mode().Get());
    // The host's read connects a connected object again: nothing changes
    // (the tag linked twice used to stop).
    obj.ConnectOpt();
    obj.BoolOptM().ReduceDirt().m_value = 0;
    EXPECT_TRUE(root.BoolOptTag().IsDirt());
}

// Modes 1 to 3 combine the object's cube, taken into the parent's frame,
// with the parent's unit cube: the parent's output encloses their union,
// difference or intersection; the same from an object's frame of the other
// hand (a node mirrored apart from its parent).
TEST(BoolObj, WriteModifierCombinesTheObjectWithItsParentByTheMode)
{
    const struct {
        int mode;
        double volume;
    } cases[] = {{1, 1.875}, {2, 0.875}, {3, 0.125}};
    for (const auto& c : cases) {
        for (const bool mirrored : {false, true}) {
            SCOPED_TRACE(c.mode);
            SCOPED_TRACE(mirrored);
            World w;
            w.SetMode(c.mode);
            w.obj.BoolOptM().ReduceM().m_value = 0;
            AddCube(w.obj.m_polys, V(0, 0, 0));
            // The object's frame puts its cube at (0.5, 0.5, 0.5), mirrored
            // across its first axis or not.
            w.wrap->m_cs.m_o = V(mirrored ? 1.5 : 0.5, 0.5, 0.5);
            if (mirrored)
                w.wrap->m_cs.m_i = V(-1, 0, 0);
            QuadElem& sink = w.doc.Obj(w.parent).m_sink;
            const double before = OutVolume(sink);
            ASSERT_NEAR(std::fabs(before), 1, 1e-9);
            ASSERT_TRUE(GObj::ApplyModifier(w.obj, w.ParentWrap(), 1e-4));
            EXPECT_NEAR(OutVolume(sink) / before, c.volume, 1e-6);
        }
    }
}

TEST(BoolObj, WriteModifierUnderAHostMeshChangesNothing)
{
    World w(2);
    w.SetMode(2);
    AddCube(w.obj.m_polys, V(0.5, 0.5, 0.5));
    EXPECT_EQ(w.obj.WriteModifier(w.ParentWrap(), 0.25), 0.25);
}

// A flat construction (depth type 0) leaves the parent's output as it was.
TEST(BoolObj, WriteModifierOfAFlatConstructionChangesNothing)
{
    World w;
    w.SetMode(2);
    w.tool.DepthTypeM().m_value = 0;
    AddCube(w.obj.m_polys, V(0, 0, 0));
    w.wrap->m_cs.m_o = V(0.5, 0.5, 0.5);
    QuadElem& sink = w.doc.Obj(w.parent).m_sink;
    const double before = OutVolume(sink);
    ASSERT_TRUE(GObj::ApplyModifier(w.obj, w.ParentWrap(), 1e-4));
    EXPECT_NEAR(OutVolume(sink), before, 1e-12);
}

// The area flag of the boolean is the tool's area module: on once the module
// is enabled, the work UCS lies on a picked polygon and the linked "Pol" is
// on.
TEST(BoolObj, AreaFlagFollowsTheToolsAreaModule)
{
    World w;
    HCell owner;
    Tag pol("Pol", &owner, new IntCell());
    pol.CellTM<IntCell>().m_value = 1;
    CsArea& area = w.tool.AreaM();
    EXPECT_FALSE(w.obj.IsAreaCut());
    area.EnabledM().m_value = 1;
    area.PolTagM().SetTag(pol);
    EXPECT_FALSE(w.obj.IsAreaCut());
    w.tool.WorkUcsM().Alloc(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V()));
    w.tool.WorkUcsM().MovePick(new WrapPick(PolPick<double>(0, -1, -1, -1, PolPick<double>::NoT), w.scene.WrapOf(w.parent)));
    EXPECT_TRUE(w.obj.IsAreaCut());
    pol.CellTM<IntCell>().m_value = 0;
    EXPECT_FALSE(w.obj.IsAreaCut());
    area.PolTagM().ReleaseTag();
}

TEST(BoolObjDeathTest, WriteModifierNeedsAConstructionTool)
{
    World w;
    PlainTool plain;
    w.obj.m_tool = &plain;
    EXPECT_ASRT(w.obj.WriteModifier(w.ParentWrap(), 1e-4), "WriteModifier",
                "\"Error! Tool is not derived from CsTool!\" && Cell::IsInherited(Tool().CellSKey(), CsTool::CellSKeyStat())");
}

// The boolean rows in order: the group, a row of the mode and "Reduce" (with
// its condition), then the parent rows.
TEST(BoolObj, AddPanelAddsTheBooleanRowsThenTheParentRows)
{
    Module();
    TestNumPanel panel;
    s_PanGenHelper helper(panel);
    BoolObj::AddPanel(panel, helper);
    const std::string opt = "BoolObj(eec31021eed7862e)->BoolOpt(b132622c912f5f54)->";
    PanelFactoryCall mode{"AddEnumControl", opt + "BoolMode(ac193ca9147a4c53)", "Boolean Mode", {0}};
    mode.items = {"Off", "Add", "Sub", "Int"};
    PanelFactoryCall reduce{"AddBoolControl", opt + "Reduce(df95f7aa8d070204)", "Reduce", {}};
    reduce.condition = std::make_shared<AnyCondition>();
    PanelFactoryCall button{"AddBtnControl", "Choice(3a9e34b7ae983b10)", "Change Parent", {}};
    button.msg_key = CellKey::Choice_SetSuggest;
    PanelFactoryCall combo{"AddComboControl", "AutoParentOpt(60d3f20fce943fab)->Mode(bddab4ec934467d9)", "Auto Parent", {0}};
    combo.items = {"manual", "selected", "picked"};
    const std::vector<PanelFactoryCall> expected = {
        {"AddGroupControl", "", "Boolean", {0, 1}}, {"BeginHGroup", "", "", {}}, mode, reduce, {"EndHGroup", "", "", {}},
        {"BeginHGroup", "", "", {}}, button, combo, {"EndHGroup", "", "", {}}};
    EXPECT_EQ(panel.calls, expected);
}

// Bound to a connected object: "Reduce" is disabled exactly while the mode
// is Off, "Auto Parent" edits the option tree's "BoolAutoParent" and
// "Change Parent" asks the object for a parent pick.
TEST(BoolObj, ItsPanelRowsBindTheObjectAndTheFamilyOption)
{
    Module();
    C4dNumPanel templ(0x7e57c00000066301);
    s_PanGenHelper helper(templ);
    BoolObj::AddPanel(templ, helper);
    templ.PreprocessIDs();
    ToolBoolObj obj;
    obj.m_pan.AddRootHCell(obj, 0);
    obj.ConnectOpt();
    obj.m_pan.IniPanel(templ);
    HCell& row = obj.m_pan.ChildM(1);
    const auto& reduce = static_cast<const NumPanelControl&>(row.Child(1));
    for (int mode : {0, 1, 2, 3, 0}) {
        obj.BoolOptM().BoolModeM() = mode;
        EXPECT_EQ(reduce.IsEnabled(), mode != 0) << mode;
    }
    HCell& parent_row = obj.m_pan.ChildM(2);
    auto& change = static_cast<C4dBtnControl&>(parent_row.ChildM(0));
    auto& auto_parent = static_cast<C4dComboControl&>(parent_row.ChildM(1));
    ASSERT_TRUE(change.IsBound());
    change.ProcessButtonPressed(nullptr, change.m_id);
    EXPECT_EQ(obj.SetSuggest().Get(), 1);
    AutoParentOpt& family = g_opt.ObjM().BoolAutoParentM();
    const std::int32_t kept = family.Mode().Get();
    BaseContainer bc;
    bc.SetInt32(auto_parent.m_id, 2);
    auto_parent.ImportTagsFromPanelAndParamMap(&bc, auto_parent.m_id);
    EXPECT_EQ(family.Mode().Get(), 2);
    family.ModeM() = kept;
}

} // namespace BoolObj_test
