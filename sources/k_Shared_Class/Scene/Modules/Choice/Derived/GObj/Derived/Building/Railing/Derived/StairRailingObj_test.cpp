#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/StairRailingObj.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/Panel/Control/C4dControl.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/C4DNumPanel_StairRailingObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/RectStairObj.h"
#include "Scene/Modules/Choice/Modules/AutoParentOpt.h"
#include "Scene/Modules/Opt/Opt.h"
#include "testing/HostModule.h"
#include "testing/PanelControlsTesting.h"
#include "testing/PolysTesting.h"
#include "testing/SceneTesting.h"

namespace StairRailingObj_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

// The script's stair (2 by 1, 7 steps of 0.15, both side rails handed to
// the children) and a railing under it, neither connected (a connected
// panel would take these wraps for host ones).
struct OnStair {
    OnStair()
    {
        Opt& opt = g_opt.ObjM();
        opt.StepsM().SetDefault();
        opt.StairsM().SetDefault();
        opt.RectSizeM().SetDefault();
        stair.ConnectOpt();
        RectTool& tool = stair.RecTM();
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(-1, -0.5, 0)));
        tool.PhaseM().m_value = 1;
        stair.SizeM().XM().m_value = 2;
        stair.SizeM().YM().m_value = 1;
        stair.StepsM().RailM() = StepsOpt::kRailChildren;
        stairWrap = std::make_unique<LooseWrap>(scene, stair);
        stairWrap->m_box.Set2Pnt(V(0, 0, 0), V(1, 1, 1));
        railWrap = std::make_unique<LooseWrap>(scene, railing);
        railWrap->m_parent = SSlave<Wrap>(stairWrap.get());
    }
    void BuildStair()
    {
        stair.FreeMesh();
        ASSERT_TRUE(stair.AllocRectStair());
    }
    void Rebuild()
    {
        railing.SetDirt();
        railing.Refresh();
    }
    int Pols() const { return railing.m_polys.m_pols.Count(); }
    StartedModule& module = Module();
    FakeDoc doc;
    TestScene scene{doc};
    RectStairObj stair;
    StairRailingObj railing;
    std::unique_ptr<LooseWrap> stairWrap;
    std::unique_ptr<LooseWrap> railWrap;
};

} // namespace

TEST(StairRailingObj, TagBlockKeysAndAnswers)
{
    (void)Module();
    StairRailingObj railing;
    EXPECT_EQ(StairRailingObj::CellSKeyStat(), 0x54e372f4a072884bu);
    EXPECT_EQ(railing.ParentSKey(), CellKey::RailingObj);
    EXPECT_STREQ(StairRailingObj::CellNameStat(), "StairRailingObj");
    const char* const names[] = {"SetSuggest", "UV", "Railing", "Data", "Pan"};
    ASSERT_EQ(railing.Tags().Count(), 5);
    for (int i = 0; i < 5; i++)
        EXPECT_STREQ(static_cast<const Tag&>(railing.Tags().Get(i)).Name().String(), names[i]);
    EXPECT_EQ(railing.Data().Tags().Count(), 0);
    EXPECT_EQ(StairRailingOpt::CellSKeyStat(), 0x97457fc608cb996au);
    EXPECT_STREQ(StairRailingOpt::CellNameStat(), "StairRailingOpt");
    EXPECT_STREQ(railing.CursorCaption(), "Create Railing");
    EXPECT_TRUE(railing.NeedsParent());
    EXPECT_TRUE(railing.IsParentDependent());
    EXPECT_FALSE(railing.IsTool());
    EXPECT_EQ(railing.ObjCSysMode(), 1);
}

// The stair's "Rail" becomes "Children" at the first rebuild, marked; one
// that is "Children" already keeps its mark as it was.
TEST(StairRailingObj, AStairParentHandsItsRailingLinesToItsChildren)
{
    for (int rail : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(rail);
        OnStair s;
        s.stair.StepsM().RailM() = rail;
        s.stair.StepsM().RailRefr();
        s.Rebuild();
        EXPECT_EQ(s.stair.Steps().Rail().m_value, StepsOpt::kRailChildren);
        EXPECT_EQ(s.stair.Steps().RailTag().IsDirt(), rail != StepsOpt::kRailChildren);
    }
}

// Both sides give two curves and two railings, one side one; the railing's
// tolerance comes from the parent's box.
TEST(StairRailingObj, ARailingAlongEveryCurveOfTheParent)
{
    OnStair both;
    both.BuildStair();
    ASSERT_EQ(both.stair.m_curs.Count(), 2);
    both.Rebuild();
    const int two = both.Pols();
    EXPECT_GT(two, 0);
    EXPECT_TRUE(both.railing.m_polys.m_pnts.AllFinite());

    OnStair one;
    one.stair.StepsM().LeftRailM().m_value = 0;
    one.BuildStair();
    ASSERT_EQ(one.stair.m_curs.Count(), 1);
    one.Rebuild();
    EXPECT_EQ(one.Pols() * 2, two);

    // A parent that has built nothing yet (an empty box, no curves).
    OnStair none;
    none.stairWrap->m_box = BBox<double>();
    none.Rebuild();
    EXPECT_EQ(none.Pols(), 0);
    EXPECT_EQ(none.stair.Steps().Rail().m_value, StepsOpt::kRailChildren);
}

// No parent, a plain host node or a host polygon object: no mesh, and
// nothing fails; the mesh of an earlier parent goes.
TEST(StairRailingObj, OnlyAnObjectOfThisSystemIsBuiltAlong)
{
    OnStair s;
    s.BuildStair();
    s.Rebuild();
    ASSERT_GT(s.Pols(), 0);
    const int plain = s.doc.Add("Null", 0);
    const int mesh = s.doc.Add("Mesh", 2);
    s.doc.Node(mesh).pnts = {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0)};
    s.doc.Node(mesh).faces = {{0, 1, 2}};
    s.scene.SyncAll();
    for (const SSlave<Wrap>& parent : {s.scene.WrapOf(plain), s.scene.WrapOf(mesh), SSlave<Wrap>()}) {
        s.railWrap->m_parent = parent;
        s.Rebuild();
        EXPECT_EQ(s.Pols(), 0);
    }
}

// In the manual mode any candidate is a parent, also none; otherwise not a
// plain host node and not none.
TEST(StairRailingObj, TheParentModeDecidesWhichNodesAreParents)
{
    OnStair s;
    const int plain = s.doc.Add("Null", 0);
    s.scene.SyncAll();
    AutoParentOpt& pick = g_opt.ObjM().PickAutoParentM();
    const int before = pick.Mode().Get();
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        pick.ModeM() = mode;
        EXPECT_EQ(s.railing.AutoParentMode(), mode);
        EXPECT_EQ(s.railing.IsValidParent(s.scene.WrapOf(plain)), mode == 0);
        EXPECT_EQ(s.railing.IsValidParent(SSlave<Wrap>()), mode == 0);
        EXPECT_TRUE(s.railing.IsValidParent(SSlave<Wrap>(s.stairWrap.get())));
    }
    pick.ModeM() = before;
}

// The frame is the parent's, else the railing's own matrix.
TEST(StairRailingObj, TheFrameIsTheParents)
{
    OnStair s;
    s.stairWrap->m_cs = CSys<double>(V(0, 1, 0), V(-1, 0, 0), V(0, 0, 1), V(2, 3, 0));
    s.railWrap->m_cs = CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(5, 0, 0));
    CSys<double> cs;
    ASSERT_TRUE(s.railing.CalcObjCSys(cs));
    EXPECT_EQ(cs.m_o.x, 2);
    EXPECT_EQ(cs.m_i.y, 1);
    s.railWrap->m_parent = SSlave<Wrap>();
    ASSERT_TRUE(s.railing.CalcObjCSys(cs));
    EXPECT_EQ(cs.m_o.x, 5);
}

// The create/edit rows, "Auto Parent" with the parent row bound to the
// global pick mode, then the railing section: its rows from 6047 to 6101,
// the pick mode 6102, "SetSuggest" 6103.
TEST(C4DNumPanel_StairRailingObj, TheParentRowAndTheRailingSectionsIds)
{
    (void)Module();
    EXPECT_EQ(&StairRailingObj::PanelTemplate(), &StairRailingObj::PanelTemplate());
    EXPECT_EQ(StairRailingObj::PanelTemplate().OwnerKey(), CellKey::StairRailingObj);
    StairRailingObj railing;
    railing.ConnectOpt();
    const NumPanel& pan = railing.PanM();
    ASSERT_NE(Named(pan, "Auto Parent"), nullptr);
    const C4dControl* mode = ByPath(pan, "AutoParentOpt(60d3f20fce943fab)->Mode(bddab4ec934467d9)");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->m_id, 6102);
    const C4dControl* block = ByPath(pan, "RailingObj(69eefa62d48f86d6)->Railing(c086d3a9425170c7)");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->m_id, 6047);
    const struct {
        const char* path;
        int id;
    } rows[] = {
        {"RailingObj(69eefa62d48f86d6)->Railing(c086d3a9425170c7)->Post(baa8b325d76c4501)", 6069},
        {"RailingObj(69eefa62d48f86d6)->Railing(c086d3a9425170c7)->FillStartEndDrift(c192119123276a27)", 6101},
        {"StairRailingObj(54e372f4a072884b)->SetSuggest(ff2d53f85c342a6e)", 6103},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        const C4dControl* c = ByPath(pan, r.path);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->m_id, r.id);
    }
}

} // namespace StairRailingObj_test
