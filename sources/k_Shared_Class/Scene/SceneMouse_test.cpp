#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/WrapEventPick.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/RegisterSceneCells.h"
#include "Scene/Scene.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "platform/system/RecordingSysIO.h"
#include "testing/CellTesting.h"
#include "testing/OptTesting.h"
#include "testing/SceneTesting.h"
#include "testing/TestCsTool.h"

namespace SceneMouse_test {

namespace {

using namespace orbak_testing;
using orbak_platform::RecordingSysIO;
using Log = std::vector<std::string>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells}, {}, {RegisterSceneTestCells});

constexpr std::uint64_t kObjKey = TestObj::CellSKeyStat();
constexpr std::uint64_t kUtilKey = TestUtil::CellSKeyStat();

const char* const kDown = "UndoStarted FEATURE DISABLED IN RELEASE! Scene::Mouse():down";
const char* const kUp = "UndoEnded FEATURE DISABLED IN RELEASE! Scene::Mouse():up";

// A construction tool that logs the events it is handed and answers 10
// plus their kind.
class RecordingTool : public orbak_testing::TestCsTool {
public:
    explicit RecordingTool(Log& log) : m_log(log) {}

    int ProcessHover(BEvent&) override { return Seen("hover", 3); }
    int ProcessDown(BEvent&, Scene&) override { return Seen("down", 0); }
    int ProcessUp(BEvent&, Scene&) override { return Seen("up", 1); }
    int ProcessDrag(BEvent&, Scene&) override { return Seen("drag", 2); }

private:
    int Seen(const char* what, int kind)
    {
        m_log.push_back(std::string("tool ") + what);
        return 10 + kind;
    }
    Log& m_log;
};

// A scene with a host node "P" and an object "Obj" being created, whose
// suggested parent is P; the object's tool logs into the scene's log.
struct Fixture {
    Fixture()
    {
        p = doc.Add("P", 2);
        n = doc.Add("Obj", 3);
        doc.Obj(n).m_parent_dependent = true;
        doc.Obj(n).m_tool = std::make_unique<RecordingTool>(scene.log);
        scene.SyncAll();
        scene.NewFocus(kObjKey);
        scene.SetFocusChoice(1, SSlave<Choice>(&doc.Obj(n)));
        scene.FocusM().m_suggest_parent = scene.WrapOf(p);
        scene.log.clear();
    }
    int Mouse(int kind)
    {
        scene.Event().SetKind(kind);
        return scene.Mouse();
    }
    Choice& Live() { return scene.FocusM().m_choice.ObjM(); }

    FakeDoc doc;
    TestScene scene{doc};
    int p = -1;
    int n = -1;
};

class SceneMouseTest : public ::testing::Test {
protected:
    void SetUp() override { RecordingSysIO::Installed().Reset(); }

    LiveOpt opt;
};

// Every state of the parent pick against every event kind: the state after,
// its mark, whether the tool saw the event, the answer and the re-link. The
// step is opened beforehand, as a press would have, so that the re-link can
// run.
TEST_F(SceneMouseTest, TheParentPickStatesDecideWhatReachesTheTool)
{
    struct Case {
        int state, kind;
        int after;
        bool marked, seen;
        int answer;
        bool relinked;
    };
    const Case cases[] = {
        {0, 0, 2, true, true, 10, false},  {0, 1, 0, false, true, 11, false},
        {0, 2, 0, false, true, 12, false}, {0, 3, 0, false, true, 13, false},
        {1, 0, 3, true, false, 6, false},  {1, 1, 1, false, false, 6, false},
        {1, 2, 1, false, false, 6, false}, {1, 3, 1, false, false, 6, false},
        {2, 0, 2, false, true, 10, false}, {2, 1, 0, true, true, 11, true},
        {2, 2, 2, false, true, 12, false}, {2, 3, 2, false, true, 13, false},
        {3, 0, 3, false, false, 0, false}, {3, 1, 0, true, true, 11, true},
        {3, 2, 3, false, false, 0, false}, {3, 3, 3, false, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " kind " << c.kind);
        Fixture f;
        Choice& choice = f.Live();
        // Marked, as a state change leaves the object; then only the tag is
        // cleared again.
        choice.SetSuggestDirt() = c.state;
        choice.SetSuggestTagM().Refresh();
        f.scene.UndoM().UndoStarted(f.scene, "", "");
        f.scene.log.clear();

        EXPECT_EQ(f.Mouse(c.kind), c.answer);

        EXPECT_EQ(choice.SetSuggest().Get(), c.after);
        EXPECT_EQ(choice.SetSuggestTag().IsDirt(), c.marked);
        bool seen = false;
        for (const std::string& entry : f.scene.log)
            seen = seen || entry.rfind("tool ", 0) == 0;
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(f.doc.Node(f.n).parent, c.relinked ? f.p : -1);
    }
}

TEST_F(SceneMouseTest, AUtilityIsNeverRelinked)
{
    FakeDoc doc;
    TestScene scene(doc);
    TestUtil util;
    util.m_tool = std::make_unique<RecordingTool>(scene.log);
    scene.NewFocus(kUtilKey);
    ASSERT_TRUE(scene.SetFocusChoice(3, SSlave<Choice>(&util)));
    scene.log.clear();
    const int kinds[] = {0, 2, 1};
    for (int kind : kinds) {
        scene.Event().SetKind(kind);
        EXPECT_EQ(scene.Mouse(), 10 + kind);
    }
    EXPECT_EQ(util.SetSuggest().Get(), 0);
    EXPECT_EQ(scene.log, (Log{kDown, "tool down", "tool drag", "tool up", kUp}));
}

TEST_F(SceneMouseTest, APickedParentFollowsTheCursorAndAMissingOneIsReported)
{
    Fixture f;
    const int q = f.doc.Add("Q", 3);
    f.scene.SyncAll();
    ASSERT_TRUE(BuildObjMesh(f.doc.Obj(q), f.scene.WrapOf(q).ObjM(), {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{0, 1, 2}}));
    f.scene.log.clear();
    TestObj& obj = f.doc.Obj(f.n);
    obj.m_rules = {0, true, true, {"Q"}};
    obj.SetSuggestDirt() = 1;

    // A hover over Q suggests it.
    f.scene.EventM().MovePick(new WrapEventPick(
        0x1000, Vec3<double>(), Vec3<double>(0, 0, 1), 0, 1,
        new WrapPick(PolPick<double>(0, -1, -1, -1, PolPick<double>::NoT), f.scene.WrapOf(q))));
    EXPECT_EQ(f.Mouse(3), 6);
    ASSERT_TRUE(f.scene.FocusC().m_suggest_parent.IsObj());
    EXPECT_EQ(std::string(f.scene.FocusC().m_suggest_parent->GetName().String()), "Q");

    // A hover over nothing suggests nothing; the press then asks for the
    // parent with the choice's own hint and still starts the pick.
    EXPECT_EQ(f.Mouse(3), 6);
    EXPECT_TRUE(f.scene.FocusC().m_suggest_parent.IsEmpty());
    EXPECT_TRUE(RecordingSysIO::Installed().Calls().empty());
    EXPECT_EQ(f.Mouse(0), 6);
    EXPECT_EQ(obj.SetSuggest().Get(), 3);
    const std::vector<RecordingSysIO::Call>& calls = RecordingSysIO::Installed().Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "MessageB");
    EXPECT_EQ(calls[0].text, "Parent Object must be linked!");
    EXPECT_EQ(calls[0].detail, "");
    // The press records the object's node before anything of it changes.
    EXPECT_EQ(f.scene.log, (Log{kDown, "WrapNodeWillBeModified"}));

    // The release ends the pick and reaches the tool, with nothing to link.
    EXPECT_EQ(f.Mouse(1), 11);
    EXPECT_EQ(obj.SetSuggest().Get(), 0);
    EXPECT_EQ(f.doc.Node(f.n).parent, -1);
    EXPECT_EQ(f.scene.log, (Log{kDown, "WrapNodeWillBeModified", "tool up", kUp}));
}

TEST_F(SceneMouseTest, TheMissingParentMessageCarriesTheHint)
{
    // The boolean objects' hint, on a class of the test object's key.
    class HintedObj : public TestObj {
    public:
        const char* ParentMissingHint() const override { return "Or disable Boolean Mode!"; }
    };
    FakeDoc doc;
    TestScene scene(doc);
    HintedObj obj;
    obj.m_rules = {0, true, true, {}};
    scene.NewFocus(kObjKey);
    ASSERT_TRUE(scene.SetFocusChoice(1, SSlave<Choice>(&obj)));
    obj.SetSuggestM() = 1;
    scene.Event().SetKind(0);
    EXPECT_EQ(scene.Mouse(), 6);
    const std::vector<RecordingSysIO::Call>& calls = RecordingSysIO::Installed().Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "Parent Object must be linked!");
    EXPECT_EQ(calls[0].detail, "Or disable Boolean Mode!");
    scene.UndoM().UndoEnded(scene, "", "");
}

TEST_F(SceneMouseTest, APressAndItsReleaseAreOneUndoStep)
{
    Fixture f;
    EXPECT_EQ(f.Mouse(0), 10);
    EXPECT_EQ(f.Mouse(2), 12);
    EXPECT_EQ(f.Mouse(1), 11);
    // The object's node is recorded on the press, before the tool changes
    // it; the re-link under P (detach, attach) goes into the same step
    // before the tool sees the release; the step closes after the tool had it.
    EXPECT_EQ(f.scene.log, (Log{kDown, "WrapNodeWillBeModified", "tool down", "tool drag", "WrapNodeWillBeModified",
                                "WrapNodeWillBeModified", "tool up", kUp}));
    EXPECT_FALSE(f.scene.UndoC().IsActive());

    // A press inside an open step opens none; a release without one ends none.
    f.scene.UndoM().UndoStarted(f.scene, "open", "");
    f.scene.log.clear();
    f.Mouse(0);
    EXPECT_EQ(f.scene.log, (Log{"tool down"}));
    f.scene.UndoM().UndoEnded(f.scene, "open", "");
    f.scene.log.clear();
    f.Mouse(1);
    EXPECT_EQ(f.scene.log, (Log{"tool up"}));
}

TEST_F(SceneMouseTest, WithoutALiveChoiceNoStepOpens)
{
    FakeDoc doc;
    TestScene scene(doc);
    scene.Event().SetKind(0);
    EXPECT_EQ(scene.Mouse(), 0);
    scene.NewFocus(kObjKey);
    scene.log.clear();
    EXPECT_EQ(scene.Mouse(), 0);
    EXPECT_TRUE(scene.log.empty());
    EXPECT_FALSE(scene.UndoC().IsActive());
}

// The host stops when a gesture leaves its step open: a focus dropped
// between press and release must not keep the release from closing it.
TEST_F(SceneMouseTest, AReleaseClosesThePressesStepAlsoWithoutFocus)
{
    Fixture f;
    f.Mouse(0);
    f.scene.DropFocus();
    f.scene.log.clear();
    EXPECT_EQ(f.Mouse(1), 0);
    EXPECT_EQ(f.scene.log, (Log{kUp}));
    EXPECT_FALSE(f.scene.UndoC().IsActive());
}

// Hovering without a live choice: the hover UCS is rebuilt only with Hover
// on, Mode 1 and a construction-tool template, and deleted otherwise; the
// focus falls back to its template. Other events leave it.
TEST_F(SceneMouseTest, HoverWithoutALiveChoiceRebuildsTheHoverUcs)
{
    enum ToolKind { kNone, kPlain, kCs };
    struct Case {
        const char* name;
        int kind, hover, mode;
        ToolKind tool;
        bool rebuilt, kept;
    };
    const Case cases[] = {
        {"placed", 3, 1, 1, kCs, true, false},
        {"hover off", 3, 0, 1, kCs, false, false},
        {"fixed mode", 3, 1, 2, kCs, false, false},
        {"mode off", 3, 1, 0, kCs, false, false},
        {"not a construction tool", 3, 1, 1, kPlain, false, false},
        {"no tool", 3, 1, 1, kNone, false, false},
        {"a press", 0, 1, 1, kCs, false, true},
    };
    SnapOpt& snap = opt.Tree().SnapDataM();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDoc doc;
        TestScene scene(doc);
        snap.HoverM().m_value = c.hover;
        snap.ModeM().m_value = c.mode;
        scene.NewFocus(kObjKey);
        Focus& focus = scene.FocusM();
        TestObj& tmpl = static_cast<TestObj&>(focus.m_template.ObjM());
        if (c.tool == kCs)
            tmpl.m_tool = std::make_unique<orbak_testing::TestCsTool>();
        else if (c.tool == kPlain)
            tmpl.m_tool = std::make_unique<CountingTool>();
        focus.m_type = 2;
        Ucs* old = new Ucs();
        scene.m_hover_ucs.MoveObj(old);
        scene.Event().SetKind(c.kind);

        EXPECT_EQ(scene.Mouse(), 0);

        EXPECT_EQ(scene.m_hover_ucs.IsObj(), c.rebuilt || c.kept);
        if (c.kept) {
            EXPECT_EQ(&scene.m_hover_ucs.Obj(), old);
            EXPECT_EQ(focus.m_type, 2);
        } else {
            EXPECT_EQ(focus.m_type, 0);
        }
        // The old one was never placed.
        if (c.rebuilt) {
            EXPECT_TRUE(scene.m_hover_ucs->Active());
        }
        scene.m_hover_ucs.ResetObj();
    }
}

} // namespace

}  // namespace SceneMouse_test
