#include "C4D/_UtilityObjects/C4dPlatfUtilTool.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dWrap.h"
#include "C4D/PlatfC4d/PluginDescTable.h"
#include "C4D/_UtilityObjects/C4dUtilObjOf.h"
#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "Scene/Modules/Choice/Modules/Panel/NumPanel.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/TagsBlock.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/EditorWindow.h"
#include "platform/host/sim/Views.h"
#include "system/OptionsIO_templates.h"
#include "system/SysIO.h"
#include "testing/HostModule.h"

namespace C4dPlatfUtilTool_test {

constexpr std::uint64_t kTestUtilKey = 0x7e57c000000a1001;
constexpr Int32 kTestUtilId = 1099101;
constexpr Int32 kIdleTool = 200000083;

// A utility that records the events it is handed and each modification.
class TestUtil : public Util {
    CELL_HEAD_IDENTITY(kTestUtilKey, CellKey::Util, "C4dPlatfUtilTool_test::TestUtil")
    static Cell* Create() { return new TestUtil(); }

    TAGS_BLOCK(Choice)
    TAG_GROUP_OVERRIDE(991001, 767, Pan, NumPanel)
    TAGS_BLOCK_END(991001)

    TestUtil() { MoveToDataItems991001(); }

    int Mouse(Scene& scene) override
    {
        s_log.push_back("event " + std::to_string(scene.EventC().Kind()));
        return 0;
    }
    void FreeEditData() override { s_log.push_back("modify"); }
    void IniPanel() override { s_log.push_back("panel"); }
    void CreateButtons() override { s_log.push_back("buttons"); }

    static std::vector<std::string> s_log;
};

std::vector<std::string> TestUtil::s_log;

namespace {

using orbak_host::Document;
using orbak_host::Gesture;
using orbak_host::Node;
using orbak_host::Out;
using orbak_testing::CallsSince;
using orbak_testing::CountCalls;
using orbak_testing::H;
using orbak_testing::Module;

class TestUtilItem : public C4dPluginDescTableItem {
public:
    std::int32_t PluginId() const override { return kTestUtilId; }
    std::uint64_t CellSKey() const override { return kTestUtilKey; }
    bool IsInMenu() const override { return false; }
    String MenuGroup() const override { return String(); }
    String MenuSubGroup() const override { return String(); }
    String Name() const override { return String("Test Util"); }
};

void UseTestUtil()
{
    Module();
    if (C4dPluginDescTable::FindByCellSKey(kTestUtilKey) != nullptr)
        return;
    Register<TestUtil>();
    C4dPluginDescTable::AddItem(new TestUtilItem());
}

// A started tool of the test utility in a document of its own, with one
// selected cube.
struct ToolDoc {
    ToolDoc()
    {
        UseTestUtil();
        H().InsertObject(doc, cube, nullptr, nullptr);
        H().SetActiveObject(doc, cube, 0);
        doc->action = kTestUtilId;
        TestUtil::s_log.clear();
        tool.InitTool(Doc(), data, nullptr);
    }
    ~ToolDoc() { tool.FreeTool(Doc(), data); }
    BaseDocument* Doc() const { return Out<BaseDocument>(doc); }
    C4dScene& Scene() const { return C4dScene::FindOrCreate(Doc()); }
    BaseDraw* Bd() const { return reinterpret_cast<BaseDraw*>(&orbak_host::ViewOf(H(), doc)); }
    // The gesture straight into the tool: its answer, the calls it made.
    bool Press(Gesture g, std::vector<std::string>& calls)
    {
        BaseContainer msg;
        msg.SetFloat(BFM_INPUT_X, g.x);
        msg.SetFloat(BFM_INPUT_Y, g.y);
        msg.SetInt32(BFM_INPUT_CHANNEL, g.channel);
        const std::size_t mark = H().Calls().size();
        const bool answer = tool.MouseInput(Doc(), data, Bd(), reinterpret_cast<EditorWindow*>(&g), msg);
        calls = CallsSince(mark);
        return answer;
    }

    Document* doc = H().NewDocument("Util");
    Node* cube = H().NewObject(Ocube, "Cube");
    BaseContainer data;
    C4dUtilObjOf<TestUtil> tool;
};

// The options record file, which every save writes anew.
std::string OptionsRecord()
{
    DynamicString<char> path;
    OptionsFilePath(GetSysIO(), path, true);
    return path.String();
}

Gesture Button(Int32 channel, std::vector<std::pair<Float, Float>> steps = {}, bool cancel = false)
{
    Gesture g;
    g.channel = channel;
    g.x = 100;
    g.y = 50;
    g.steps = std::move(steps);
    g.cancel = cancel;
    return g;
}

// Each left press is one press, the moves of the steps that moved and one
// release, each followed by a modification; a completed drag saves the
// options, a cancelled one takes the press back and saves nothing.
TEST(C4dPlatfUtilTool, LeftPressRunsEveryEventThroughTheUtility)
{
    struct Case {
        std::vector<std::pair<Float, Float>> steps;
        bool cancel;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {{}, false, {"event 0", "modify", "event 1", "modify"}},
        {{{0, 0}, {3, 0}, {0, -2}}, false, {"event 0", "modify", "event 2", "modify", "event 2", "modify", "event 1", "modify"}},
        {{{3, 0}}, true, {"event 0", "modify", "event 2", "modify", "event 1", "modify"}},
    };
    for (const Case& c : cases) {
        ToolDoc d;
        const std::size_t groups = d.doc->undo_groups.size();
        TestUtil::s_log.clear();
        std::remove(OptionsRecord().c_str());
        std::vector<std::string> calls;
        EXPECT_TRUE(d.Press(Button(BFM_INPUT_MOUSELEFT, c.steps, c.cancel), calls));
        EXPECT_EQ(TestUtil::s_log, c.log);
        EXPECT_TRUE(d.Scene().IsFocusChoice());
        EXPECT_EQ(d.Scene().FocusC().m_type, 3);
        EXPECT_TRUE(d.tool.Pan().IsLive());
        EXPECT_EQ(CountCalls(calls, "SetAction(1099101)"), 1u);
        // One step from press to release; the test utility records nothing,
        // so the host keeps no step of it either way.
        EXPECT_EQ(CountCalls(calls, "BaseDocument::StartUndo"), 1u);
        EXPECT_EQ(CountCalls(calls, "BaseDocument::EndUndo"), 1u);
        EXPECT_EQ(d.doc->undo_groups.size(), groups);
        EXPECT_EQ(CountCalls(calls, "BaseDocument::DoUndo"), c.cancel ? 1u : 0u);
        EXPECT_EQ(std::ifstream(OptionsRecord()).good(), !c.cancel);
    }
}

// A second press keeps the utility as the choice but still makes the tool
// the active one; the right button ends the choice and keeps the tool, and
// without a choice leaves it.
TEST(C4dPlatfUtilTool, SecondPressAndRightButton)
{
    ToolDoc d;
    EXPECT_FALSE(d.tool.Pan().IsLive());
    std::vector<std::string> calls;
    d.Press(Button(BFM_INPUT_MOUSELEFT), calls);
    d.doc->action = 0;
    d.tool.PanM().SetLive(false);
    d.Press(Button(BFM_INPUT_MOUSELEFT), calls);
    EXPECT_FALSE(d.tool.Pan().IsLive());
    EXPECT_EQ(d.doc->action, kTestUtilId);

    EXPECT_TRUE(d.Press(Button(BFM_INPUT_MOUSERIGHT), calls));
    EXPECT_FALSE(d.Scene().IsFocusChoice());
    EXPECT_TRUE(d.Scene().IsFocus());
    EXPECT_EQ(d.doc->action, kTestUtilId);
    EXPECT_TRUE(d.Press(Button(BFM_INPUT_MOUSERIGHT), calls));
    EXPECT_EQ(d.doc->action, kIdleTool);
}

TEST(C4dPlatfUtilTool, OtherChannelsKeysAndDrawing)
{
    ToolDoc d;
    TestUtil::s_log.clear();
    std::vector<std::string> calls;
    EXPECT_FALSE(d.Press(Button(3), calls));
    EXPECT_TRUE(TestUtil::s_log.empty());
    EXPECT_EQ(CountCalls(calls, "DrawViews"), 0u);
    EXPECT_EQ(CountCalls(calls, "EventAdd"), 0u);
    BaseContainer msg;
    msg.SetInt32(BFM_INPUT_CHANNEL, KEY_ESC);
    EXPECT_FALSE(d.tool.KeyboardInput(d.Doc(), d.data, d.Bd(), nullptr, msg));
    const std::size_t mark = H().Calls().size();
    EXPECT_EQ(d.tool.Draw(d.Doc(), d.data, d.Bd(), nullptr, nullptr, 0), 0);
    EXPECT_TRUE(CallsSince(mark).empty());
    EXPECT_EQ(d.tool.Draw(d.Doc(), d.data, d.Bd(), nullptr, nullptr, 2), 0);
    EXPECT_EQ(d.tool.GetState(d.Doc()), 0x40000000);

    BaseContainer remove(BFM_CURSORINFO_REMOVE);
    EXPECT_TRUE(d.tool.GetCursorInfo(d.Doc(), d.data, d.Bd(), 7, 8, remove));
    EXPECT_EQ(remove.GetCount(), 0);
    BaseContainer bc;
    d.tool.GetCursorInfo(d.Doc(), d.data, d.Bd(), 7, 9, bc);
    EXPECT_EQ(bc.GetInt32(RESULT_CURSOR, 0), 4);
}

// The tool's end ends its utility's focus as a right press does: the
// selected object keeps no snapshot from it, so that the next utility
// starts from the object as it is then. A tool whose utility is not the
// focus's choice leaves the focus alone.
TEST(C4dPlatfUtilTool, TheEndOfTheToolEndsItsUtilitysFocus)
{
    for (const bool focused : {true, false}) {
        SCOPED_TRACE(focused);
        auto d = std::make_unique<ToolDoc>();
        std::vector<std::string> calls;
        if (focused)
            d->Press(Button(BFM_INPUT_MOUSELEFT), calls);
        C4dScene& scene = d->Scene();
        SSlave<Wrap> cube = FindPlatfWrap(scene, Out<BaseObject>(d->cube));
        ASSERT_TRUE(cube.IsObj());
        EXPECT_EQ(cube.Obj().Buff().SnapCSysP() != nullptr, focused);
        EXPECT_EQ(scene.IsFocusChoice(), focused);
        d->tool.FreeTool(d->Doc(), d->data);
        EXPECT_FALSE(scene.IsFocusChoice());
        EXPECT_TRUE(scene.IsFocus());
        EXPECT_EQ(cube.Obj().Buff().SnapCSysP(), nullptr);
        // The fixture's own end finds an idle tool.
        d.reset();
    }
}

// Message 7: after the plug-in's own node change it only records the
// selection; a user's change ends the choice and restarts the tool.
TEST(C4dPlatfUtilTool, SelectionMessages)
{
    ToolDoc d;
    std::vector<std::string> calls;
    d.Press(Button(BFM_INPUT_MOUSELEFT), calls);
    d.doc->action = 0;
    s_platf_node_changed = true;
    d.tool.Message(d.Doc(), d.data, 7, nullptr);
    EXPECT_FALSE(s_platf_node_changed);
    EXPECT_TRUE(d.Scene().IsFocusChoice());
    EXPECT_EQ(d.doc->action, 0);
    d.tool.Message(d.Doc(), d.data, 7, nullptr);
    EXPECT_EQ(d.doc->action, 0);
    H().SetActiveObject(d.doc, nullptr, 0);
    d.tool.Message(d.Doc(), d.data, 200000096, nullptr);
    EXPECT_FALSE(d.Scene().IsFocusChoice());
    EXPECT_FALSE(d.tool.Pan().IsLive());
    EXPECT_EQ(d.doc->action, kTestUtilId);

    // 1001078 re-syncs the named document's wraps for kinds 1013 to 1015.
    for (Int32 kind : {1012, 1013, 1014, 1015, 1016}) {
        unsigned char data[16] = {};
        BaseDocument* doc = d.Doc();
        std::memcpy(data, &kind, 4);
        std::memcpy(data + 8, &doc, sizeof doc);
        const int syncs = d.Scene().StatsC().m_sync_all;
        d.tool.Message(d.Doc(), d.data, 1001078, data);
        EXPECT_EQ(d.Scene().StatsC().m_sync_all - syncs, kind >= 1013 && kind <= 1015 ? 1 : 0) << kind;
    }
    unsigned char state[80] = {};
    state[57] = 1;
    EXPECT_TRUE(d.tool.Message(d.Doc(), d.data, 200000285, state));
    EXPECT_EQ(state[65], 1);
    EXPECT_EQ(state[57], 0);
}

// Each start makes a new utility with its buttons; the end lets it go, and
// an idle tool holds none.
TEST(C4dUtilObjOf, EachStartHoldsAFreshUtility)
{
    UseTestUtil();
    Document* doc = H().NewDocument("Util starts");
    BaseContainer data;
    C4dUtilObjOf<TestUtil> tool;
    EXPECT_FALSE(tool.IsUtil());
    EXPECT_EQ(tool.UtilP(), nullptr);
    tool.FreeTool(Out<BaseDocument>(doc), data);
    TestUtil::s_log.clear();
    EXPECT_TRUE(tool.InitTool(Out<BaseDocument>(doc), data, nullptr));
    EXPECT_EQ(TestUtil::s_log, std::vector<std::string>{"buttons"});
    ASSERT_TRUE(tool.IsUtil());
    const Util* first = tool.UtilP();
    EXPECT_TRUE(first->SceneSL().IsObj());
    EXPECT_EQ(C4dScene::FindOrCreate(Out<BaseDocument>(doc)).FocusC().ChoiceSKey(), kTestUtilKey);
    // The dialog builds the panel of a usable tool only.
    SubDialog* dialog = tool.AllocSubDialog(nullptr);
    EXPECT_EQ(TestUtil::s_log.back(), "panel");
    tool.FreeTool(Out<BaseDocument>(doc), data);
    EXPECT_FALSE(tool.IsUtil());
    EXPECT_TRUE(dialog->CreateLayout());
    BaseContainer result;
    EXPECT_EQ(dialog->Message(BaseContainer(1), result), 0);
    delete dialog;
}

// A press works on the objects selected at the press, also when the host
// told the tool nothing of a new selection since the last one (a copy
// pasted and selected while the utility stayed active).
TEST(C4dPlatfUtilTool, APressTakesTheSelectionAsItIsNow)
{
    ToolDoc d;
    Node* other = H().NewObject(Ocube, "Other");
    H().InsertObject(d.doc, other, nullptr, nullptr);
    std::vector<std::string> calls;
    auto selected = [&] {
        std::vector<std::string> names;
        for (int i = 0; i < d.Scene().m_sel_wrap.Count(); i++)
            if (d.Scene().m_sel_wrap[i].IsObj())
                names.push_back(d.Scene().m_sel_wrap[i].Obj().GetName().String());
        return names;
    };
    ASSERT_TRUE(d.Press(Button(BFM_INPUT_MOUSELEFT), calls));
    EXPECT_EQ(selected(), std::vector<std::string>{"Cube"});
    H().SetActiveObject(d.doc, other, 0);
    ASSERT_TRUE(d.Press(Button(BFM_INPUT_MOUSELEFT), calls));
    EXPECT_EQ(selected(), std::vector<std::string>{"Other"});
    // An unchanged selection keeps the focus the utility has.
    const Choice* focus = d.Scene().FocusC().m_choice.ObjP();
    ASSERT_TRUE(d.Press(Button(BFM_INPUT_MOUSELEFT), calls));
    EXPECT_EQ(d.Scene().FocusC().m_choice.ObjP(), focus);
    EXPECT_EQ(selected(), std::vector<std::string>{"Other"});
}

} // namespace

} // namespace C4dPlatfUtilTool_test
