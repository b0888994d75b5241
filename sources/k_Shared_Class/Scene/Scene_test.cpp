#include "Scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/WrapEventPick.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Constr.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "system/SysIO.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/OptTesting.h"
#include "testing/SceneTesting.h"
#include "testing/TestCsTool.h"

namespace Scene_test {

namespace {

using namespace orbak_testing;
using Log = std::vector<std::string>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

constexpr std::uint64_t kObjKey = TestObj::CellSKeyStat();
constexpr std::uint64_t kUtilKey = TestUtil::CellSKeyStat();
constexpr std::uint64_t kOtherKey = TestChoice::CellSKeyStat();

CSys<double> Frame(double x, double y, double z)
{
    CSys<double> cs;
    cs.SetIdentity();
    cs.m_o = Vec3<double>(x, y, z);
    return cs;
}

void ExpectSameCSys(const CSys<double>& a, const CSys<double>& b)
{
    EXPECT_EQ(a.m_i, b.m_i);
    EXPECT_EQ(a.m_j, b.m_j);
    EXPECT_EQ(a.m_k, b.m_k);
    EXPECT_EQ(a.m_o, b.m_o);
}

class SceneTest : public ::testing::Test {
protected:
    void TearDown() override { ClearTestTime(); }

    // The wraps' nodes of a list, in list order.
    static std::vector<int> Nodes(const Container<SSlave<Wrap> >& list)
    {
        std::vector<int> out;
        for (int i = 0; i < list.Count(); i++)
            out.push_back(list[i].IsObj() ? static_cast<const FakeWrap&>(list[i].Obj()).NodeIndex() : -1);
        return out;
    }
    static std::vector<int> Nodes(const Container<Wrap>& list)
    {
        std::vector<int> out;
        for (int i = 0; i < list.Count(); i++)
            out.push_back(static_cast<const FakeWrap&>(list[i]).NodeIndex());
        return out;
    }

    // A focus on node n's object, being created (type 1).
    void FocusOnObj(int n)
    {
        scene.NewFocus(kObjKey);
        ASSERT_TRUE(scene.SetFocusChoice(1, SSlave<Choice>(&doc.Obj(n))));
    }

    FakeDoc doc;
    TestScene scene{doc};
};

// ---------------------------------------------------------------- focus changes

TEST_F(SceneTest, NewFocusOverAFocusEndsItsChoiceAndOnlyRefreshes)
{
    SetTestTimeMs(10000);
    const int n = doc.Add("Wall", 3);
    auto tool = std::make_unique<orbak_testing::TestCsTool>();
    tool->WorkUcsM().Alloc(Frame(1, 2, 3));
    doc.Obj(n).m_tool = std::move(tool);
    FocusOnObj(n);
    ASSERT_FALSE(scene.m_fix_ucs.IsObj());

    SetTestTimeMs(60000);
    scene.log.clear();
    scene.NewFocus(kObjKey);

    // The ended choice refreshed the wraps once, the new focus once more.
    EXPECT_EQ(scene.log, (Log{"RefreshWraps", "RefreshWraps"}));
    ASSERT_TRUE(scene.m_fix_ucs.IsObj());
    const Focus& focus = scene.FocusC();
    EXPECT_EQ(focus.m_type, 0);
    EXPECT_TRUE(focus.m_choice.IsEmpty());
    ASSERT_TRUE(focus.m_template.IsObj());
    EXPECT_EQ(focus.m_template->CellSKey(), kObjKey);
}

TEST_F(SceneTest, NewFocusWithoutAFocusSyncsByClassAndTime)
{
    struct Case {
        std::uint64_t key;
        std::uint64_t gap_ms;  // after the DropFocus without a focus
        Log log;
    };
    // From 300 ms on: 0.4 - 0.3 is a hair above 0.1 in doubles. The window
    // is 0.1 s, strictly: 0.099 and 0.1 s do not sync, 0.101 s does.
    const Case cases[] = {
        {kObjKey, 99, {"RefreshWraps"}},
        {kObjKey, 100, {"RefreshWraps"}},
        {kObjKey, 101, {"SyncAll", "RefreshWraps"}},
        {kObjKey, 5000, {"SyncAll", "RefreshWraps"}},
        {kUtilKey, 0, {"SyncAll", "RefreshWraps"}},
        {kOtherKey, 5000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap_ms);
        FakeDoc d;
        TestScene s(d);
        SetTestTimeMs(300);
        s.DropFocus();
        EXPECT_FALSE(s.IsFocus());
        SetTestTimeMs(300 + c.gap_ms);
        s.NewFocus(c.key);
        EXPECT_EQ(s.log, c.log);
        EXPECT_EQ(s.FocusC().m_type, 0);
    }
}

TEST_F(SceneTest, DropFocusEndsTheChoiceAndDeletesTheFocus)
{
    const int n = doc.Add("Box", 3);
    FocusOnObj(n);
    SetTestTimeMs(7000);
    scene.log.clear();
    scene.DropFocus();
    EXPECT_FALSE(scene.IsFocus());
    EXPECT_EQ(scene.log, (Log{"RefreshWraps"}));
    EXPECT_DOUBLE_EQ(scene.m_focus_time, 7.0);
}

TEST_F(SceneTest, EndFocusChoiceKeepsTheWorkUcsOfAConstructionTool)
{
    const int n = doc.Add("Wall", 3);
    auto tool = std::make_unique<orbak_testing::TestCsTool>();
    tool->WorkUcsM().Alloc(Frame(1, 2, 3));
    const Ucs* work = &tool->WorkUcs();
    doc.Obj(n).m_tool = std::move(tool);
    FocusOnObj(n);
    SSlave<Wrap> own = doc.Obj(n).WrapSL();
    own->BuffM().SetSnapCSys(Frame(9, 9, 9));

    scene.EndFocusChoice();

    ASSERT_TRUE(scene.m_fix_ucs.IsObj());
    EXPECT_NE(&scene.m_fix_ucs.Obj(), work);
    EXPECT_TRUE(scene.m_fix_ucs->Active());
    ExpectSameCSys(scene.m_fix_ucs->CSysC(), Frame(1, 2, 3));
    EXPECT_EQ(own->Buff().SnapCSysP(), nullptr);
    ASSERT_TRUE(scene.IsFocus());
    EXPECT_EQ(scene.FocusC().m_type, 0);
    EXPECT_TRUE(scene.FocusC().m_choice.IsEmpty());
    EXPECT_TRUE(scene.FocusC().m_suggest_parent.IsEmpty());
}

TEST_F(SceneTest, EndFocusChoiceOfAnotherToolLeavesTheFixedUcs)
{
    const int n = doc.Add("Box", 3);
    doc.Obj(n).m_tool = std::make_unique<CountingTool>();
    scene.m_fix_ucs.MoveObj(new Ucs());
    const Ucs* fixed = &scene.m_fix_ucs.Obj();
    FocusOnObj(n);
    scene.EndFocusChoice();
    EXPECT_EQ(&scene.m_fix_ucs.Obj(), fixed);
    EXPECT_FALSE(scene.m_fix_ucs->Active());
}

// Also what an object that is not selected keeps on the side (a utility
// works on the object under the work UCS when nothing is selected): the
// next focus starts from every object as it is then.
TEST_F(SceneTest, EndFocusChoiceResetsAUtilityAndDropsTheSnapshots)
{
    const int a = doc.Add("A", 2);
    const int b = doc.Add("B", 2);
    const int c = doc.Add("C", 2);
    doc.selection = {a, b};
    TestUtil util;
    auto tool = std::make_unique<CountingTool>();
    CountingTool& counting = *tool;
    util.m_tool = std::move(tool);
    scene.NewFocus(kUtilKey);
    ASSERT_TRUE(scene.SetFocusChoice(3, SSlave<Choice>(&util)));
    ASSERT_EQ(scene.m_sel_wrap.Count(), 2);
    SSlave<Wrap> wa = scene.m_sel_wrap[0];
    SSlave<Wrap> wb = scene.m_sel_wrap[1];
    ASSERT_NE(wa->Buff().SnapCSysP(), nullptr);
    SSlave<Wrap> wc = scene.WrapOf(c);
    ASSERT_TRUE(wc.IsObj());
    wc->BuffM().SetSnapCSys(wc->GetPlatfObjCSys());

    scene.log.clear();
    scene.EndFocusChoice();

    EXPECT_EQ(counting.m_resets, 1);
    EXPECT_EQ(wa->Buff().SnapCSysP(), nullptr);
    EXPECT_EQ(wb->Buff().SnapCSysP(), nullptr);
    EXPECT_EQ(wc->Buff().SnapCSysP(), nullptr);
    EXPECT_TRUE(scene.log.empty());
    EXPECT_EQ(scene.FocusC().m_type, 0);
    EXPECT_TRUE(scene.FocusC().m_choice.IsEmpty());
}

TEST_F(SceneTest, EndFocusChoiceWithAGoneChoiceOnlyResetsTheFocus)
{
    const int p = doc.Add("Parent", 2);
    const int n = doc.Add("Box", 3);
    FocusOnObj(n);
    scene.FocusM().m_suggest_parent = scene.WrapOf(p);
    scene.FocusM().m_type = 2;
    doc.Remove(n);
    scene.log.clear();
    scene.EndFocusChoice();
    EXPECT_TRUE(scene.log.empty());
    EXPECT_EQ(scene.FocusC().m_type, 0);
    EXPECT_TRUE(scene.FocusC().m_suggest_parent.IsEmpty());

    // Without a focus there is nothing to end.
    scene.DropFocus();
    scene.EndFocusChoice();
    EXPECT_FALSE(scene.IsFocus());
}

TEST_F(SceneTest, SetFocusChoiceRefusesFocusesOfOtherClassesYetClearsTheWarnFlag)
{
    TestChoice other;
    for (bool with_focus : {false, true}) {
        SCOPED_TRACE(with_focus);
        scene.DropFocus();
        if (with_focus)
            scene.NewFocus(kOtherKey);
        GetSysIO().m_message_shown = true;
        EXPECT_FALSE(scene.SetFocusChoice(1, SSlave<Choice>(&other)));
        EXPECT_FALSE(GetSysIO().m_message_shown);
        EXPECT_EQ(scene.IsFocusChoice(), false);
    }
}

TEST_F(SceneTest, SetFocusChoiceOfAUtilitySnapshotsTheSelectedMatrices)
{
    const int a = doc.Add("A", 2);
    const int b = doc.Add("B", 1);
    doc.Add("C", 2);
    doc.Node(a).matrix = Frame(1, 0, 0);
    doc.Node(b).matrix = Frame(0, 2, 0);
    doc.selection = {b, a};
    TestUtil util;
    scene.NewFocus(kUtilKey);
    scene.log.clear();

    EXPECT_TRUE(scene.SetFocusChoice(3, SSlave<Choice>(&util)));

    EXPECT_EQ(scene.log, (Log{"SyncAll", "RefreshWraps"}));
    EXPECT_EQ(scene.FocusC().m_type, 3);
    ASSERT_EQ(Nodes(scene.m_sel_wrap), (std::vector<int>{b, a}));
    ExpectSameCSys(*scene.m_sel_wrap[0].Obj().Buff().SnapCSysP(), Frame(0, 2, 0));
    ExpectSameCSys(*scene.m_sel_wrap[1].Obj().Buff().SnapCSysP(), Frame(1, 0, 0));
    // The snapshot stays while the node moves on.
    doc.Node(a).matrix = Frame(5, 5, 5);
    ExpectSameCSys(scene.m_sel_wrap[1].Obj().CalcCSys(), Frame(1, 0, 0));
}

TEST_F(SceneTest, SetFocusChoiceAsksForAParentPickWhenNoneIsSuggested)
{
    const int p = doc.Add("Roof", 3);
    const int n = doc.Add("Floor", 3);
    doc.Obj(n).m_rules.needs_parent = true;
    doc.Obj(n).m_rules.auto_parent_mode = 1;
    doc.Obj(n).m_rules.accepted = {"Roof"};
    doc.Obj(n).Refresh();
    scene.NewFocus(kObjKey);

    EXPECT_TRUE(scene.SetFocusChoice(1, SSlave<Choice>(&doc.Obj(n))));
    EXPECT_EQ(doc.Obj(n).SetSuggest().Get(), 2);
    EXPECT_TRUE(doc.Obj(n).SetSuggestTag().IsDirt());

    // With the roof selected it is suggested, and no pick is asked for.
    doc.Obj(n).SetSuggestM() = 0;
    doc.selection = {p};
    scene.NewFocus(kObjKey);
    EXPECT_TRUE(scene.SetFocusChoice(1, SSlave<Choice>(&doc.Obj(n))));
    EXPECT_EQ(doc.Obj(n).SetSuggest().Get(), 0);
    EXPECT_EQ(scene.FocusC().m_suggest_parent.ObjP(), doc.Obj(p).WrapSL().ObjP());
}

TEST_F(SceneTest, ModifyRunsOnlyALiveUtility)
{
    const int a = doc.Add("A", 2);
    doc.selection = {a};
    scene.Modify();  // no focus

    auto util = std::make_unique<TestUtil>();
    util->IniScene(SSlave<Scene>(&scene));
    scene.NewFocus(kUtilKey);
    scene.Modify();  // no choice yet
    ASSERT_TRUE(scene.SetFocusChoice(3, SSlave<Choice>(util.get())));
    scene.Modify();
    EXPECT_EQ(util->m_modified, (std::vector<int>{0}));

    util.reset();
    scene.Modify();  // the choice is gone
}

TEST_F(SceneTest, ModifyStopsOnAFocusChoiceThatIsNoUtility)
{
    const int n = doc.Add("Box", 3);
    FocusOnObj(n);
    EXPECT_ASRT(scene.Modify(), "Modify", "IsFocusChoiceInherited(0xd1edf351e03028f6)");
}

TEST_F(SceneTest, IsFocusChoiceInheritedFollowsTheFocusClass)
{
    EXPECT_FALSE(scene.IsFocusChoiceInherited(Choice::CellSKeyStat()));
    scene.NewFocus(kObjKey);
    EXPECT_TRUE(scene.IsFocusChoiceInherited(kObjKey));
    EXPECT_TRUE(scene.IsFocusChoiceInherited(GObj::CellSKeyStat()));
    EXPECT_TRUE(scene.IsFocusChoiceInherited(Choice::CellSKeyStat()));
    EXPECT_FALSE(scene.IsFocusChoiceInherited(Util::CellSKeyStat()));
}

// ---------------------------------------------------------------- wrap lists

TEST_F(SceneTest, SyncAllDropsInvalidObjectWrapsAndEveryHostWrap)
{
    std::vector<int> objs;
    for (const char* name : {"O0", "O1", "O2", "O3", "O4"})
        objs.push_back(doc.Add(name, 3));
    const int h = doc.Add("H", 2);
    scene.SyncAll();
    ASSERT_EQ(scene.m_gobj_wrap.Count(), 5);
    ASSERT_EQ(Nodes(scene.m_platf_wrap), (std::vector<int>{h}));
    const Stats before = scene.StatsC();

    doc.Remove(objs[1]);
    doc.Remove(objs[3]);
    scene.Scene::SyncAll();

    EXPECT_EQ(Nodes(scene.m_gobj_wrap), (std::vector<int>{objs[0], objs[4], objs[2]}));
    EXPECT_EQ(scene.m_platf_wrap.Count(), 0);
    EXPECT_EQ(Nodes(scene.m_wrap), (std::vector<int>{objs[0], objs[2], objs[4]}));
    EXPECT_EQ(scene.StatsC().m_sync_all, before.m_sync_all + 1);
    EXPECT_EQ(scene.StatsC().m_refresh_wraps, before.m_refresh_wraps);

    scene.RefreshWraps();
    EXPECT_EQ(scene.StatsC().m_refresh_wraps, before.m_refresh_wraps + 1);
}

TEST_F(SceneTest, RefreshWrapsEmptiesTheSelection)
{
    const int a = doc.Add("A", 2);
    doc.selection = {a};
    scene.SyncAndRefreshWraps();
    ASSERT_EQ(scene.m_sel_wrap.Count(), 1);
    scene.Scene::RefreshWraps();
    EXPECT_EQ(scene.m_sel_wrap.Count(), 0);
}

TEST_F(SceneTest, MoveWrapSortsByTypeAndAnswersAFollowingSlave)
{
    const int o = doc.Add("O", 4);
    const int h = doc.Add("H", 1);
    FakeWrap* ow = new FakeWrap(scene, doc, o);
    FakeWrap* hw = new FakeWrap(scene, doc, h);
    const SSlave<Wrap> os = scene.MoveWrap(ow, 16);
    const SSlave<Wrap> hs = scene.MoveWrap(hw, 16);
    EXPECT_EQ(os.ObjP(), ow);
    EXPECT_EQ(hs.ObjP(), hw);
    EXPECT_EQ(Nodes(scene.m_gobj_wrap), (std::vector<int>{o}));
    EXPECT_EQ(Nodes(scene.m_platf_wrap), (std::vector<int>{h}));
    EXPECT_EQ(Nodes(scene.m_wrap), (std::vector<int>{o, h}));
}

// The walk's way in: the same lists and spare entries as MovePlatf, the
// answer being m_wrap's entry itself.
TEST_F(SceneTest, AddPlatfFillsTheListsAsMovePlatfDoes)
{
    const int a = doc.Add("A", 1);
    const int b = doc.Add("B", 2);
    scene.MovePlatf(new FakeWrap(scene, doc, a), 16);
    scene.MovePlatf(new FakeWrap(scene, doc, b), 16);
    scene.Scene::SyncAll();
    ASSERT_EQ(scene.m_spare_wrap.Count(), 2);
    SSlave<Wrap>* spare = scene.m_spare_wrap.m_array[1];

    FakeWrap* aw = new FakeWrap(scene, doc, a);
    const SSlave<Wrap>& as = scene.AddPlatf(aw, 16);
    const SSlave<Wrap> bs = scene.MovePlatf(new FakeWrap(scene, doc, b), 16);
    EXPECT_EQ(&as, spare);
    EXPECT_EQ(as.ObjP(), aw);
    EXPECT_EQ(scene.m_spare_wrap.Count(), 0);
    EXPECT_EQ(Nodes(scene.m_platf_wrap), (std::vector<int>{a, b}));
    EXPECT_EQ(Nodes(scene.m_wrap), (std::vector<int>{a, b}));
    EXPECT_EQ(bs.ObjP(), scene.m_wrap.Get(1).ObjP());
}

TEST_F(SceneTest, MoveStopsOnWrongWraps)
{
    const int o = doc.Add("O", 3);
    const int h = doc.Add("H", 0);
    EXPECT_ASRT(scene.MoveGObj(nullptr, 16), "MoveGObj", "wrap && wrap->Type().IsGObj()");
    EXPECT_ASRT(scene.MoveGObj(new FakeWrap(scene, doc, h), 16), "MoveGObj", "wrap && wrap->Type().IsGObj()");
    EXPECT_ASRT(scene.MovePlatf(new FakeWrap(scene, doc, o), 16), "MovePlatf",
                "wrap && wrap->Type().IsGObj()==false");
    EXPECT_ASRT(scene.MovePlatf(new FakeWrap(scene, doc, h), 0), "MoveItemToCont", "countplus>0");
    EXPECT_ASRT(scene.AddPlatf(new FakeWrap(scene, doc, o), 16), "AddPlatf",
                "wrap && wrap->Type().IsGObj()==false");
}

// ---------------------------------------------------------------- snap wraps

class CollectSnapWrapsTest : public SceneTest {
protected:
    // The view: a projection kind, looking down -z, pixel size 1.
    void View(int proj)
    {
        scene.View().SetProj(e_PAxis(proj));
        scene.Event().AimAt(Vec3<double>(0, 0, 0));
    }
    std::vector<int> Collect(double radius)
    {
        Container<SSlave<Wrap> > out;
        scene.CollectSnapWraps(out, radius);
        return Nodes(out);
    }
};

TEST_F(CollectSnapWrapsTest, PrunesDeadSlavesAndLeavesOutTheFocusAndHostNodes)
{
    const int a = doc.Add("A", 2);
    const int f = doc.Add("F", 3);
    const int h = doc.Add("H", 0);
    const int d = doc.Add("D", 2);
    const int b = doc.Add("B", 1);
    const int c = doc.Add("C", 4);
    // Soon after the start of the clock the new focus does not sync.
    SetTestTimeMs(50);
    FocusOnObj(f);
    scene.SyncAll();
    ASSERT_EQ(Nodes(scene.m_wrap), (std::vector<int>{a, f, h, d, b, c}));
    doc.Remove(d);
    View(6);

    EXPECT_EQ(Collect(1.0), (std::vector<int>{c, b, a}));
    EXPECT_EQ(Nodes(scene.m_wrap), (std::vector<int>{a, f, h, c, b}));

    // Without a live focus choice the object takes part.
    scene.DropFocus();
    EXPECT_EQ(Collect(1.0), (std::vector<int>{b, c, f, a}));
}

TEST_F(CollectSnapWrapsTest, AxisViewsIgnoreDepth)
{
    const int near = doc.Add("Near", 2);
    const int far = doc.Add("Far", 2);
    const int aside = doc.Add("Aside", 2);
    doc.Node(far).matrix = Frame(0, 0, -50);
    doc.Node(aside).matrix = Frame(3, 0, 0);
    scene.SyncAll();
    View(2);
    EXPECT_EQ(Collect(0), (std::vector<int>{far, near}));
    // Widened by the radius on the two seen axes.
    EXPECT_EQ(Collect(2.6), (std::vector<int>{aside, far, near}));
}

TEST_F(CollectSnapWrapsTest, PerspectiveTakesBubblesNearTheCursor)
{
    // The unit box's bubble has radius sqrt(0.75); at x = 1 its edge lies
    // 1 - sqrt(0.75) = 0.134 beside the ray through the origin.
    const int hit = doc.Add("Hit", 2);
    const int beside = doc.Add("Beside", 2);
    doc.Node(beside).matrix = Frame(1, 0, 0);
    scene.SyncAll();
    View(6);
    struct Case {
        double radius;
        std::vector<int> out;
    };
    const Case cases[] = {
        {0.2, {beside, hit}},
        {0.1, {hit}},
        {0.0, {hit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        EXPECT_EQ(Collect(c.radius), c.out);
    }
}

// Enough wraps for several runs of bubbles, some dead, one the focus: in
// perspective and isometric views the walk collects what the event's bubble
// test passes wrap by wrap, in reverse list order.
TEST_F(CollectSnapWrapsTest, RunsOfBubblesCollectWhatEachBubbleTestPasses)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-3, 3), size(0.05, 1);
    for (int n = 0; n < 150; n++) {
        const int node = doc.Add("N", n % 5);
        doc.Node(node).matrix = Frame(u(rng), u(rng), 4 * u(rng));
        const double s = size(rng);
        doc.Node(node).box = Box(Vec3<double>(-s, -s, -s), Vec3<double>(s, 2 * s, s));
    }
    SetTestTimeMs(50);
    FocusOnObj(3);
    scene.SyncAll();
    for (int node : {0, 33, 34, 100, 149})
        doc.Remove(node);
    for (int proj : {6, 7}) {
        View(proj);
        scene.Event().AimAt(Vec3<double>(0.5, -0.25, 0));
        for (double radius : {0.0, 0.4, 1.5}) {
            SCOPED_TRACE(testing::Message() << proj << " " << radius);
            const std::vector<int> got = Collect(radius);
            // Collect pruned the dead ones; the rest keep their places.
            std::vector<int> expected;
            for (int i = scene.m_wrap.Count() - 1; i >= 0; i--) {
                Wrap& wrap = scene.m_wrap[i].ObjM();
                if (!wrap.Type().IsSnapObj() || (wrap.Type().IsGObj() && wrap.GObjP() == &doc.Obj(3)))
                    continue;
                BBubble<double> bubble;
                bubble.SetBoxPersp(wrap.WorldBox(wrap.CalcCSys()));
                if (scene.EventC().IsIntersectBubble(bubble, radius * radius))
                    expected.push_back(static_cast<const FakeWrap&>(wrap).NodeIndex());
            }
            EXPECT_EQ(got, expected);
            EXPECT_GT(got.size(), radius > 1 ? 40u : 1u);
        }
    }
}

// The whole walk that the snap index stands in for, on a copy of the list:
// from its end, each dead slave replaced by the last, each live wrap of
// another object than the focus's, offering geometry, whose fresh box
// passes the event's test, collected. Answers the nodes collected and those
// of the list the walk leaves.
struct WholeWalk {
    std::vector<int> collected, list;
};

WholeWalk WalkEveryWrap(Scene& scene, double radius, const Choice* focus)
{
    std::vector<Wrap*> list;
    for (int i = 0; i < scene.m_wrap.Count(); i++) {
        SSlave<Wrap>* ref = scene.m_wrap.m_array[i];
        list.push_back(ref != nullptr && ref->IsObj() && ref->Obj().IsValid() ? &ref->ObjM() : nullptr);
    }
    WholeWalk out;
    const BEvent& event = scene.EventC();
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; i--) {
        Wrap* wrap = list[i];
        if (wrap == nullptr) {
            list[i] = list.back();
            list.pop_back();
            continue;
        }
        if ((wrap->Type().IsGObj() && wrap->GObjP() == focus) || !wrap->Type().IsSnapObj())
            continue;
        bool pass = false;
        if (event.PAxis().IsPerspIso()) {
            BBubble<double> bubble;
            bubble.SetBoxPersp(wrap->WorldBox());
            pass = event.IsIntersectBubble(bubble, radius * radius);
        } else if (event.PAxis().IsOrtho()) {
            pass = event.IsIntersectBox(wrap->WorldBox(), radius);
        }
        if (pass)
            out.collected.push_back(static_cast<const FakeWrap*>(wrap)->NodeIndex());
    }
    for (const Wrap* wrap : list)
        out.list.push_back(static_cast<const FakeWrap*>(wrap)->NodeIndex());
    return out;
}

// The event's picks in order, each its kind, point, distances and wrap's
// node, then the chosen one: what the choice of the best pick reads.
std::vector<std::string> SnapOutcome(TestScene& scene)
{
    std::vector<std::string> out;
    const auto line = [](const EventPick<double>& p) {
        std::ostringstream s;
        s.precision(17);
        s << std::hex << std::uint32_t(p.m_flags) << std::dec << " " << p.m_pnt.x << " " << p.m_pnt.y << " "
          << p.m_pnt.z << " " << p.m_cam_dist << " " << p.m_pix_dist;
        if (p.HasPick()) {
            const SSlave<Wrap>& wrap = static_cast<const WrapEventPick&>(p).Wrap().WrapSL();
            s << " node " << (wrap.IsObj() ? static_cast<const FakeWrap&>(wrap.Obj()).NodeIndex() : -1);
        }
        return s.str();
    };
    const Container<EventPick<double>>& picks = scene.EventC().Picks();
    for (int i = 0; i < picks.Count(); i++)
        out.push_back(picks.GetP(i) != nullptr ? line(*picks.GetP(i)) : "none");
    out.push_back(scene.EventC().IsChosenPick() ? "chosen " + line(scene.EventC().ChosenPick()) : "none chosen");
    return out;
}

// Seeded documents of every wrap type, the host's polygon nodes meshed as
// their boxes, boxes turned and of sizes from a millimetre to tens of
// metres, some far off, one object the focus. Between the cursor rays
// (every kind of view, turned view frames, eyes all around) objects move
// and rebuild as the host reports it, the host frees objects and the module
// nodes, nodes are cloned, and an undo of the host brings every node back to
// how it was, the scene following it anew. Each collection through the index gives
// the whole walk's wraps in its order and leaves the list as the whole
// walk does; each snap finds the picks, in their order, and the chosen
// pick that the whole walk finds.
TEST_F(CollectSnapWrapsTest, TheIndexCollectsAndSnapsAsTheWholeWalk)
{
    struct Doc {
        unsigned seed;
        int nodes;
        double spread;
    };
    const Doc docs[] = {{1, 40, 2}, {2, 300, 10}, {3, 300, 40}, {4, 600, 25}, {5, 120, 1}, {6, 500, 60}};
    LiveOpt opt;
    int collected = 0, candidates = 0, object_picks = 0;
    for (const Doc& d : docs) {
        FakeDoc fdoc;
        TestScene tscene{fdoc};
        std::mt19937 rng(d.seed);
        std::uniform_real_distribution<double> u(-1, 1), unit(0, 1);
        const auto turned = [&](const Vec3<double>& o) {
            Vec3<double> i(u(rng), u(rng), u(rng)), j(u(rng), u(rng), u(rng));
            i.Normalize();
            Vec3<double> k = i.Cross(j);
            k.Normalize();
            return CSys<double>(i, k.Cross(i), k, o);
        };
        const auto mesh_as_box = [&](FakeNode& node) {
            if (node.kind != 1 && node.kind != 2)
                return;
            const BBox<double>& b = node.box;
            node.pnts.clear();
            for (int c = 0; c < 8; c++)
                node.pnts.emplace_back((c & 1) ? b.m_max.x : b.m_min.x, (c & 2) ? b.m_max.y : b.m_min.y,
                                       (c & 4) ? b.m_max.z : b.m_min.z);
            node.faces = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        };
        for (int n = 0; n < d.nodes; n++) {
            FakeNode& node = fdoc.Node(fdoc.Add("N", static_cast<int>(rng() % 5)));
            const double far = unit(rng) < 0.03 ? 1000 : 1;
            node.matrix = turned(Vec3<double>(u(rng), u(rng), u(rng)) * (d.spread * far));
            const double s = std::pow(10.0, -3 + 4.3 * unit(rng));
            node.box = Box(Vec3<double>(-s, -s * unit(rng), -s), Vec3<double>(s * unit(rng), s, 0.5 * s));
            mesh_as_box(node);
        }
        int focus = -1;
        for (int n = 0; n < fdoc.Count() && focus < 0; n++)
            if (fdoc.Node(n).kind >= 3)
                focus = n;
        SetTestTimeMs(50);
        tscene.NewFocus(kObjKey);
        ASSERT_TRUE(tscene.SetFocusChoice(1, SSlave<Choice>(&fdoc.Obj(focus))));
        tscene.SyncAll();
        // What the host's undo brings back.
        std::vector<std::pair<CSys<double>, BBox<double> > > saved;
        const auto save = [&] {
            saved.clear();
            for (int n = 0; n < fdoc.Count(); n++)
                saved.emplace_back(fdoc.Node(n).matrix, fdoc.Node(n).box);
        };
        save();
        for (int ray = 0; ray < 48; ray++) {
            SCOPED_TRACE(testing::Message() << "seed " << d.seed << " ray " << ray);
            if (ray % 4 == 3) {
                for (int k = 0; k < 8; k++) {
                    const int n = static_cast<int>(rng() % fdoc.Count());
                    SSlave<Wrap> wrap = tscene.WrapOf(n);
                    if (n == focus || wrap.IsEmpty() || !fdoc.Node(n).alive)
                        continue;
                    FakeNode& node = fdoc.Node(n);
                    switch (k % 4) {
                    case 0:
                        wrap.ObjM().SetPlatfObjCSys(turned(node.matrix.m_o + Vec3<double>(u(rng), u(rng), 0)), false);
                        break;
                    case 1:
                        // An object's rebuild, which the host's evaluation reports.
                        if (node.kind >= 3) {
                            node.box.m_max = node.box.m_max * 3.0;
                            wrap.ObjM().SnapBoxChanged();
                        }
                        break;
                    case 2:
                        // The host frees an object; the module frees a node.
                        if (node.kind >= 3) {
                            fdoc.Remove(n);
                        } else {
                            tscene.UndoM().UndoStarted(tscene, "Delete", "test");
                            EXPECT_TRUE(wrap.ObjM().FreePlatfNode());
                            tscene.UndoM().UndoEnded(tscene, "Delete", "test");
                        }
                        break;
                    default:
                        wrap.ObjM().ClonePlatfNode(16);
                    }
                }
            }
            if (ray % 16 == 15) {
                for (int n = 0; n < static_cast<int>(saved.size()); n++) {
                    fdoc.Node(n).matrix = saved[n].first;
                    fdoc.Node(n).box = saved[n].second;
                    mesh_as_box(fdoc.Node(n));
                }
                // The undo takes back a node added since.
                const int added = static_cast<int>(saved.size()) + static_cast<int>(rng() % 8);
                if (added < fdoc.Count() && fdoc.Node(added).alive)
                    fdoc.Remove(added);
                // The core message of a changed document.
                tscene.SyncAll();
                save();
            }
            const int proj = static_cast<int>(rng() % 8);
            tscene.View().SetProj(e_PAxis(proj));
            tscene.View().SetViewCs(turned(Vec3<double>(u(rng), u(rng), u(rng)) * d.spread));
            tscene.View().SetPixSize(d.spread * std::pow(10.0, -4 + 2 * unit(rng)));
            tscene.Event().m_eye =
                tscene.ViewportC().ViewCs().m_o + tscene.ViewportC().ViewCs().m_k * (d.spread * (1 + 3 * unit(rng)));
            tscene.Event().AimAt(Vec3<double>(u(rng), u(rng), u(rng)) * d.spread);

            const double radius = ray % 5 == 0 ? 0 : std::pow(10.0, -3 + 3.5 * unit(rng));
            const WholeWalk expected = WalkEveryWrap(tscene, radius, &fdoc.Obj(focus));
            Container<SSlave<Wrap> > out;
            tscene.CollectSnapWraps(out, radius);
            EXPECT_EQ(Nodes(out), expected.collected);
            EXPECT_EQ(Nodes(tscene.m_wrap), expected.list);
            collected++;
            candidates += out.Count();

            std::vector<std::string> snapped[2];
            for (int whole = 0; whole < 2; whole++) {
                tscene.m_snap_index.WalkAll(whole == 1);
                // The work plane picks what lies under the cursor, with the
                // picks the event holds.
                tscene.EventM().ClearPicks();
                Ucs ucs;
                ucs.CalcFromEvent(tscene.EventM(), tscene, 0);
                tscene.SnapPoint(ucs, SSlave<Hnd>());
                snapped[whole] = SnapOutcome(tscene);
            }
            tscene.m_snap_index.WalkAll(false);
            EXPECT_EQ(snapped[0], snapped[1]);
            for (const std::string& pick : snapped[0])
                object_picks += pick.find(" node ") != std::string::npos;
        }
    }
    // The table reaches both empty and crowded collections, and snaps to
    // the objects' geometry.
    EXPECT_GT(candidates, collected);
    EXPECT_GT(object_picks, 100);
}

// The bound the index prunes with, against the event's bubble test: every
// sphere that holds a bubble the test passes passes the bound, however far
// the sphere reaches past the bubble; and the bound still turns away most
// spheres away from the cursor.
TEST_F(CollectSnapWrapsTest, TheRayBoundPassesEverySphereHoldingAPassedBubble)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-1, 1), unit(0, 1);
    int passed = 0, turned_away = 0;
    for (int view = 0; view < 200; view++) {
        SCOPED_TRACE(view);
        Vec3<double> i(u(rng), u(rng), u(rng)), j(u(rng), u(rng), u(rng));
        i.Normalize();
        Vec3<double> k = i.Cross(j);
        k.Normalize();
        const CSys<double> cs(i, k.Cross(i), k, Vec3<double>(u(rng), u(rng), u(rng)) * 5);
        scene.View().SetProj(e_PAxis(6 + view % 2));
        scene.View().SetViewCs(cs);
        scene.Event().m_eye = cs.m_o + cs.m_k * (1 + 20 * unit(rng));
        scene.Event().AimAt(Vec3<double>(u(rng), u(rng), u(rng)) * 5);
        const BEvent& event = scene.EventC();
        const BEvent::BubbleWalk walk(event);
        const double tol = std::pow(10.0, -3 + 3 * unit(rng));
        for (int n = 0; n < 200; n++) {
            const Vec3<double> c = event.Ray().m_pnt + event.Ray().m_norm * (20 * u(rng)) +
                                   Vec3<double>(u(rng), u(rng), u(rng)) * (5 * unit(rng));
            const double s = std::pow(10.0, -3 + 3 * unit(rng));
            BBubble<double> bubble;
            bubble.SetBoxPersp(Box(c - Vec3<double>(s, s * unit(rng), s), c + Vec3<double>(s * unit(rng), s, s)));
            if (!event.IsIntersectBubble(bubble, tol * tol)) {
                turned_away += !walk.MayIntersect(bubble.Center(), bubble.Radius(), tol);
                continue;
            }
            passed++;
            for (double reach : {0.0, 0.01, 1.0, 30.0}) {
                Vec3<double> off(u(rng), u(rng), u(rng));
                off.Normalize();
                const Vec3<double> centre = bubble.Center() + off * (reach * unit(rng));
                const double radius = bubble.Radius() + (centre - bubble.Center()).Length() * (1 + 1e-12);
                EXPECT_TRUE(walk.MayIntersect(centre, radius, tol)) << reach;
            }
        }
    }
    EXPECT_GT(passed, 1000);
    EXPECT_GT(turned_away, 1000);
}

TEST_F(CollectSnapWrapsTest, AnEmptySceneCollectsNothing)
{
    View(6);
    EXPECT_TRUE(Collect(1.0).empty());
}

// ---------------------------------------------------------------- snap run

// A constraint whose line is given.
class LineConstr : public Constr {
public:
    explicit LineConstr(const BRay<double>& line) : m_line(line) {}
    const BRay<double>* CalcRay(const BRay<double>&, bool, const CSys<double>*) override { return &m_line; }

    BRay<double> m_line;
};

// An axis view of pixel size 0.01 looking down -z with the view's x and y
// the world's, the work UCS placed in it at the world origin.
class SnapPointTest : public SceneTest {
protected:
    void SetUp() override
    {
        scene.View().SetProj(e_PAxis(5));
        scene.View().SetPixSize(0.01);
        scene.Event().AimAt(Vec3<double>(0.31, -0.29, 0));
        ucs.CalcFromEvent(scene.EventM(), scene, 0);
    }
    SnapOpt& Snap() { return opt.Tree().SnapDataM(); }
    const EventPick<double>& Chosen() const { return scene.EventC().ChosenPick(); }
    // A square on an object at x = 10 and an event pick on it.
    WrapEventPick* SquarePick(std::uint32_t kind, double cam_dist)
    {
        if (square < 0) {
            square = doc.Add("Square", 3);
            doc.Node(square).matrix.m_o = Vec3<double>(10, 0, 0);
            scene.SyncAll();
            EXPECT_TRUE(BuildObjMesh(doc.Obj(square), scene.WrapOf(square).ObjM(),
                                     {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}}));
        }
        return new WrapEventPick(kind, Vec3<double>(10, 0, 0), Vec3<double>(0, 0, 1), 0, cam_dist,
                                 new WrapPick(PolPick<double>(0, -1, -1, -1, PolPick<double>::NoT),
                                              scene.WrapOf(square)));
    }

    LiveOpt opt;
    Ucs ucs;
    int square = -1;
};

// Nothing under the cursor: one candidate on the work plane, or on the grid
// node with its indices.
TEST_F(SnapPointTest, EmptySpaceGivesThePlaneOrTheGridNode)
{
    scene.SnapPoint(ucs, SSlave<Hnd>());
    ASSERT_EQ(scene.EventC().Picks().Count(), 1);
    EXPECT_EQ(Chosen().m_flags, 2);
    EXPECT_EQ(Chosen().m_pnt, Vec3<double>(0.31, -0.29, 0));

    Snap().GridM().m_value = true;
    scene.SnapPoint(ucs, SSlave<Hnd>());
    ASSERT_EQ(scene.EventC().Picks().Count(), 1);
    EXPECT_EQ(Chosen().m_flags, 6);
    EXPECT_NEAR(Chosen().m_pnt.x, 0.4, 1e-15);
    EXPECT_NEAR(Chosen().m_pnt.y, -0.2, 1e-15);
    EXPECT_EQ(scene.EventC().GridX(), 2);
    EXPECT_EQ(scene.EventC().GridY(), -1);
}

// The constraint's line gives its point nearest the cursor ray; a line along
// the ray has none, with or without the grid, and the fallback stands.
TEST_F(SnapPointTest, AConstraintLineAlongTheRayAddsNothing)
{
    Hnd hnd{Vec3<double>()};
    LineConstr* line = new LineConstr(BRay<double>(Vec3<double>(0.3, -5, 0), Vec3<double>(0, 1, 0)));
    hnd.MoveConstr(line);
    const SSlave<Hnd> active(&hnd);
    scene.SnapPoint(ucs, active);
    EXPECT_EQ(Chosen().m_flags, 0x200000);
    EXPECT_NEAR(Chosen().m_pnt.y, -0.29, 1e-12);
    EXPECT_EQ(Chosen().m_pnt.x, 0.3);

    line->m_line = BRay<double>(Vec3<double>(0.31, -0.29, 3), Vec3<double>(0, 0, -1));
    for (bool grid : {false, true}) {
        SCOPED_TRACE(grid);
        Snap().GridM().m_value = grid;
        scene.SnapPoint(ucs, active);
        ASSERT_EQ(scene.EventC().Picks().Count(), 1);
        EXPECT_EQ(Chosen().m_flags, grid ? 6 : 2);
        EXPECT_TRUE(scene.EventC().RefLine(0).IsObj());
    }
}

// Without a viewport no wrap is a candidate; the constraint's and the
// plane's picks stand, at the free pixel size.
TEST_F(SnapPointTest, AnEventWithoutAViewport)
{
    SObject<WrapEventPick> out;
    scene.Event().SetViewport(nullptr);
    const BRay<double> ray = scene.EventC().Ray();
    scene.Event().SetRay(ray);
    scene.SnapPoint(ucs, SSlave<Hnd>());
    EXPECT_EQ(Chosen().m_flags, 2);
    EXPECT_FALSE(scene.PickWrapAtEvent(out));
    EXPECT_TRUE(out.IsEmpty());

    Hnd hnd{Vec3<double>()};
    hnd.MoveConstr(new LineConstr(BRay<double>(Vec3<double>(0.31, -5, 0), Vec3<double>(0, 1, 0))));
    scene.SnapPoint(ucs, SSlave<Hnd>(&hnd));
    EXPECT_EQ(Chosen().m_flags, 0x200000);
}

// The picks the event holds compete with the surface picks; afterwards the
// event holds none, whichever won.
TEST_F(SnapPointTest, PickWrapAtEventTakesTheBestPickWithAnObject)
{
    scene.View().SetProj(e_PAxis(6));
    scene.EventM().MovePick(SquarePick(0x1000, 5));
    scene.EventM().MovePick(new WrapEventPick(0x8000, Vec3<double>(), Vec3<double>(), 0, 9, nullptr));
    SObject<WrapEventPick> out;
    EXPECT_TRUE(scene.PickWrapAtEvent(out));
    ASSERT_TRUE(out.IsObj());
    EXPECT_EQ(out->Wrap().WrapSL().ObjP(), scene.WrapOf(square).ObjP());
    EXPECT_TRUE(scene.EventC().Picks().IsEmpty());
    EXPECT_FALSE(scene.EventC().IsChosenPick());

    // The nearer one has no object: nothing picked.
    scene.EventM().MovePick(SquarePick(0x1000, 5));
    scene.EventM().MovePick(new WrapEventPick(0x8000, Vec3<double>(), Vec3<double>(), 0, 1, nullptr));
    SObject<WrapEventPick> none;
    EXPECT_FALSE(scene.PickWrapAtEvent(none));
    EXPECT_TRUE(scene.EventC().Picks().IsEmpty());
}

// The wrap under the event, followed after the pick is gone; an empty slave
// over empty space.
TEST_F(SnapPointTest, FromEventPickFollowsTheWrap)
{
    EXPECT_TRUE(FromEventPick(scene).IsEmpty());
    scene.View().SetProj(e_PAxis(6));
    scene.EventM().MovePick(SquarePick(0x1000, 5));
    const SSlave<Wrap> under = FromEventPick(scene);
    EXPECT_TRUE(scene.EventC().Picks().IsEmpty());
    ASSERT_TRUE(under.IsObj());
    EXPECT_EQ(under.ObjP(), scene.WrapOf(square).ObjP());
}

// Two steps from the top, inside the wrap's box: boxes side by side, the
// second twice as high, so that the riser line x = 0 is an edge of both
// treads and of both upright faces there, inside no face. A press over the
// object picks it wherever it falls on it: inside a tread, on the riser
// line, on an outline edge or corner; beside it, nothing.
TEST_F(SnapPointTest, APressOnAnEdgeBetweenFacesPicksTheObject)
{
    std::vector<Vec3<double>> pnts;
    std::vector<std::vector<int>> faces;
    for (const double x0 : {-0.5, 0.0}) {
        const int b = static_cast<int>(pnts.size());
        const double z1 = x0 + 0.75;
        for (const double z : {0.0, z1})
            for (const auto& [x, y] : {std::pair{x0, -0.4}, {x0 + 0.5, -0.4}, {x0 + 0.5, 0.4}, {x0, 0.4}})
                pnts.push_back(Vec3<double>(x, y, z));
        const std::vector<std::vector<int>> box = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                                   {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
        for (std::vector<int> f : box) {
            for (int& i : f)
                i += b;
            faces.push_back(f);
        }
    }
    const int steps = doc.Add("Steps", 3);
    scene.SyncAll();
    ASSERT_TRUE(BuildObjMesh(doc.Obj(steps), scene.WrapOf(steps).ObjM(), pnts, faces));
    const struct {
        double x, y;
        bool picked;
    } cases[] = {
        {-0.25, 0.1, true}, {0.25, 0.1, true},  {0.0, 0.1, true},   {0.0, -0.4, true}, {-0.25, -0.4, true},
        {0.5, 0.1, true},   {-0.5, 0.4, true}, {0.25, 0.45, false}, {0.0, -0.45, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        scene.Event().AimAt(Vec3<double>(c.x, c.y, 0));
        const SSlave<Wrap> under = FromEventPick(scene);
        EXPECT_EQ(under.ObjP(), c.picked ? scene.WrapOf(steps).ObjP() : nullptr);
    }
}

} // namespace

}  // namespace Scene_test
