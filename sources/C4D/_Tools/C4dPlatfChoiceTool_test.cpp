#include "C4D/_Tools/C4dPlatfChoiceTool.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/PluginDescTable.h"
#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sdk/EditorWindow.h"
#include "platform/host/sim/Views.h"
#include "testing/HostModule.h"

namespace C4dPlatfChoiceTool_test {

namespace {

using orbak_host::Document;
using orbak_host::Gesture;
using orbak_host::Node;
using orbak_host::Out;
using orbak_host::View;
using orbak_host::ViewCamera;
using orbak_testing::CallsSince;
using orbak_testing::CountCalls;
using orbak_testing::H;
using orbak_testing::Module;

constexpr std::uint64_t kOrbakObjKey = 0x41c9f63780a4fbac;
constexpr Int32 kOrbakObjId = 1037423;
constexpr Int32 kIdleTool = 200000083;
constexpr double kScale = 0.01;

// A document with the choice tool active, seen in a front view at 0.01
// units a pixel (pixel (320, 240) on the origin), as the active document.
struct ToolDoc {
    ToolDoc()
    {
        Module();
        ViewCamera camera;
        orbak_host::AxisCamera(CAMERA_FRONT, camera);
        camera.scale = kScale;
        camera.eye = {0, 0, -50};
        View& view = orbak_host::ViewOf(H(), doc);
        view.camera = camera;
        view.code = CAMERA_FRONT;
        view.is_default = false;
        H().SetActive(doc);
        doc->action = C4dPlatfChoiceTool::kPluginId;
    }
    ~ToolDoc() { H().SetActive(nullptr); }
    BaseDocument* Doc() const { return Out<BaseDocument>(doc); }
    C4dScene& Scene() const { return C4dScene::FindOrCreate(Doc()); }
    BaseDraw* Bd() const { return reinterpret_cast<BaseDraw*>(&orbak_host::ViewOf(H(), doc)); }
    static C4dPlatfChoiceTool& Tool()
    {
        return *static_cast<C4dPlatfChoiceTool*>(H().FindRegistration(C4dPlatfChoiceTool::kPluginId, orbak_host::RegKind::Tool)->data);
    }
    // The tool's answer to one gesture, the calls it made into calls.
    std::string Press(Gesture g, std::vector<std::string>* calls = nullptr)
    {
        const std::size_t mark = H().Calls().size();
        std::string error;
        EXPECT_TRUE(orbak_host::RunMouseInput(H(), doc, g, error)) << error;
        std::vector<std::string> seen = CallsSince(mark);
        if (calls != nullptr)
            *calls = seen;
        for (const std::string& c : seen)
            if (c.rfind("ToolData::MouseInput(", 0) == 0)
                return c.substr(c.rfind('=') + 1);
        return "";
    }
    Node* Created() const
    {
        for (Node* n : H().Objects(doc))
            if (n->type == kOrbakObjId)
                return n;
        return nullptr;
    }

    Document* doc = H().NewDocument("Choice");
};

Gesture Left(Float x, Float y, std::vector<std::pair<Float, Float>> steps = {}, bool cancel = false)
{
    Gesture g;
    g.channel = BFM_INPUT_MOUSELEFT;
    g.x = x;
    g.y = y;
    g.steps = std::move(steps);
    g.cancel = cancel;
    return g;
}

// Each event reaches the object as its update message.
std::size_t Events(const std::vector<std::string>& calls)
{
    return CountCalls(calls, "C4DAtom::Message(\"ORBAK Obj\", 5)");
}

// A left press on a new focus makes one object of the class, at the top,
// alone selected, in one undo step with its drag; the drag's steps that
// moved are the only moves, and a cancelled drag takes the object back.
TEST(C4dPlatfChoiceTool, LeftPressOnANewFocusCreatesOneObjectWithItsDrag)
{
    struct Case {
        std::vector<std::pair<Float, Float>> steps;
        bool cancel;
        std::size_t events;
        double last_x;
        bool kept;
    };
    const Case cases[] = {
        {{}, false, 2, 100, true},
        {{{0, 0}}, false, 2, 100, true},
        {{{0, 0}, {3, 0}}, false, 3, 103, true},
        {{{3, 0}, {0, -2}}, true, 4, 103, false},
    };
    for (const Case& c : cases) {
        ToolDoc d;
        Node* other = H().NewObject(Ocube, "Other");
        H().InsertObject(d.doc, other, nullptr, nullptr);
        H().SetActiveObject(d.doc, other, 0);
        d.Scene().NewFocus(kOrbakObjKey);
        const std::size_t groups = d.doc->undo_groups.size();
        std::vector<std::string> calls;
        EXPECT_EQ(d.Press(Left(100, 200, c.steps, c.cancel), &calls), "true");
        EXPECT_EQ(Events(calls), c.events);
        EXPECT_EQ(CountCalls(calls, "BaseObject::Alloc(1037423)"), 1u);
        EXPECT_NEAR(d.Scene().EventC().Ray().m_pnt.x, (c.last_x - 320) * kScale, 1e-9);
        EXPECT_FALSE(d.Scene().UndoC().IsActive());
        Node* made = d.Created();
        if (!c.kept) {
            EXPECT_EQ(made, nullptr);
            EXPECT_EQ(d.doc->undo_groups.size(), groups);
            continue;
        }
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->name, "ORBAK Obj");
        // At the top; the release may link it under the suggested parent.
        EXPECT_EQ(CountCalls(calls, "BaseDocument::InsertObject(\"ORBAK Obj\", null, null)"), 1u);
        EXPECT_TRUE(made->selected);
        EXPECT_FALSE(other->selected);
        EXPECT_EQ(d.doc->undo_groups.size(), groups + 1);
        EXPECT_TRUE(d.Scene().IsFocusChoice());
        EXPECT_EQ(d.Scene().FocusC().m_type, 1);
        H().DoUndo(d.doc);
        EXPECT_EQ(d.Created(), nullptr);
    }
}

// A left press with nothing to edit (no plug-in object active, the focus
// not new) has dropped the focus: it starts no drag, redraws and answers
// true.
TEST(C4dPlatfChoiceTool, LeftPressWithNothingToEditIsIgnored)
{
    ToolDoc d;
    std::vector<std::string> calls;
    EXPECT_EQ(d.Press(Left(10, 10), &calls), "true");
    EXPECT_EQ(CountCalls(calls, "EditorWindow::MouseDragStart"), 0u);
    EXPECT_EQ(CountCalls(calls, "DrawViews(1282)"), 1u);
    EXPECT_FALSE(d.Scene().IsFocus());
}

// The right button ends an edit and keeps the tool, so that the next left
// press creates another object; without an edit it leaves the tool.
TEST(C4dPlatfChoiceTool, RightPressEndsTheEditOrLeavesTheTool)
{
    ToolDoc d;
    d.Scene().NewFocus(kOrbakObjKey);
    d.Press(Left(100, 100));
    Node* first = d.Created();
    ASSERT_NE(first, nullptr);
    Gesture right;
    right.channel = BFM_INPUT_MOUSERIGHT;
    EXPECT_EQ(d.Press(right), "true");
    EXPECT_EQ(d.doc->action, C4dPlatfChoiceTool::kPluginId);
    ASSERT_TRUE(d.Scene().IsFocus());
    EXPECT_FALSE(d.Scene().IsFocusChoice());
    EXPECT_EQ(d.Scene().FocusC().m_type, 0);
    d.Press(Left(200, 100));
    EXPECT_EQ(H().Objects(d.doc).size(), 2u);

    d.Press(right);
    EXPECT_EQ(d.Press(right), "true");
    EXPECT_FALSE(d.Scene().IsFocus());
    EXPECT_EQ(d.doc->action, kIdleTool);
    d.doc->action = C4dPlatfChoiceTool::kPluginId;
    d.Press(right);
    EXPECT_EQ(d.doc->action, kIdleTool);
}

TEST(C4dPlatfChoiceTool, OtherChannelsAndKeys)
{
    ToolDoc d;
    Gesture middle;
    middle.channel = 3;
    std::vector<std::string> calls;
    EXPECT_EQ(d.Press(middle, &calls), "false");
    EXPECT_EQ(CountCalls(calls, "DrawViews"), 0u);
    std::string error;
    // Escape answers true even without a focus; other keys are not taken.
    std::size_t mark = H().Calls().size();
    ASSERT_TRUE(orbak_host::RunKeyboardInput(H(), d.doc, KEY_ESC, 0, error));
    EXPECT_EQ(CallsSince(mark).front(), "ToolData::KeyboardInput(1037972, 61723)=true");
    mark = H().Calls().size();
    ASSERT_TRUE(orbak_host::RunKeyboardInput(H(), d.doc, 'A', 0, error));
    EXPECT_EQ(CallsSince(mark).front(), "ToolData::KeyboardInput(1037972, 65)=false");
    // Escape with an edited object ends the edit; with a focus left, drops it.
    d.Scene().NewFocus(kOrbakObjKey);
    d.Press(Left(100, 100));
    ASSERT_TRUE(orbak_host::RunKeyboardInput(H(), d.doc, KEY_ESC, 0, error));
    EXPECT_TRUE(d.Scene().IsFocus() && !d.Scene().IsFocusChoice());
    ASSERT_TRUE(orbak_host::RunKeyboardInput(H(), d.doc, KEY_ESC, 0, error));
    EXPECT_FALSE(d.Scene().IsFocus());
    EXPECT_EQ(C4dPlatfChoiceTool().GetState(d.Doc()), 0x40000000);
}

// Draw draws only in the pass of flag 2, and answers 1 while a plug-in
// object is selected and edited.
TEST(C4dPlatfChoiceTool, DrawsInTheToolPassAndAnswersWhetherAnObjectIsEdited)
{
    ToolDoc d;
    BaseContainer data;
    EXPECT_EQ(d.Tool().Draw(d.Doc(), data, d.Bd(), nullptr, nullptr, 2), 0);
    d.Scene().NewFocus(kOrbakObjKey);
    d.Press(Left(100, 100));
    const std::size_t mark = H().Calls().size();
    EXPECT_EQ(d.Tool().Draw(d.Doc(), data, d.Bd(), nullptr, nullptr, 0), 1);
    EXPECT_TRUE(CallsSince(mark).empty());
    EXPECT_EQ(d.Tool().Draw(d.Doc(), data, d.Bd(), nullptr, nullptr, 2), 1);
}

// The cursor: nothing for the removal request; 4 with a focus, 2 without;
// a hover only where the cursor moved.
TEST(C4dPlatfChoiceTool, CursorAndHover)
{
    ToolDoc d;
    BaseContainer data;
    BaseContainer remove(BFM_CURSORINFO_REMOVE);
    std::size_t mark = H().Calls().size();
    EXPECT_TRUE(d.Tool().GetCursorInfo(d.Doc(), data, d.Bd(), 31, 41, remove));
    EXPECT_EQ(remove.GetCount(), 0);
    EXPECT_TRUE(CallsSince(mark).empty());

    BaseContainer bc;
    mark = H().Calls().size();
    d.Tool().GetCursorInfo(d.Doc(), data, d.Bd(), 30, 40, bc);
    d.Tool().GetCursorInfo(d.Doc(), data, d.Bd(), 30, 40, bc);
    EXPECT_EQ(bc.GetInt32(RESULT_CURSOR, 0), 2);
    EXPECT_EQ(CountCalls(CallsSince(mark), "DrawViews(1026)"), 1u);
    d.Scene().NewFocus(kOrbakObjKey);
    d.Tool().GetCursorInfo(d.Doc(), data, d.Bd(), 30, 41, bc);
    EXPECT_EQ(bc.GetInt32(RESULT_CURSOR, 0), 4);
}

// Message 7 follows the selection: an unchanged one does nothing, two
// selected objects end the choice.
TEST(C4dPlatfChoiceTool, SelectionMessageFollowsTheSelection)
{
    ToolDoc d;
    BaseContainer data;
    d.Scene().NewFocus(kOrbakObjKey);
    d.Press(Left(100, 100));
    Node* made = d.Created();
    d.Tool().Message(d.Doc(), data, 7, nullptr);
    std::size_t mark = H().Calls().size();
    d.Tool().Message(d.Doc(), data, 7, nullptr);
    EXPECT_EQ(CountCalls(CallsSince(mark), "SetAction"), 0u);
    EXPECT_TRUE(d.Scene().IsFocusChoice());

    Node* cube = H().NewObject(Ocube, "Cube");
    H().InsertObject(d.doc, cube, nullptr, nullptr);
    H().SetActiveObject(d.doc, cube, 1);
    ASSERT_TRUE(made->selected && cube->selected);
    d.Tool().Message(d.Doc(), data, 7, nullptr);
    ASSERT_TRUE(d.Scene().IsFocus());
    EXPECT_FALSE(d.Scene().IsFocusChoice());
    EXPECT_EQ(d.Scene().FocusC().m_type, 0);

    // One plug-in object selected again: it is edited.
    H().SetActiveObject(d.doc, made, 0);
    d.Tool().Message(d.Doc(), data, 7, nullptr);
    EXPECT_TRUE(d.Scene().IsFocusChoice());
    EXPECT_EQ(d.Scene().FocusC().m_type, 2);
    unsigned char state[80] = {};
    state[57] = 1;
    EXPECT_TRUE(d.Tool().Message(d.Doc(), data, 200000285, state));
    EXPECT_EQ(state[65], 1);
    EXPECT_EQ(state[57], 0);
}

// The dialog lists the entries in the menus under their table positions and
// follows the focus on its core message.
TEST(C4dPlatfChoiceToolDialog, ListsTheMenuEntriesAndSelectsTheFocusEntry)
{
    ToolDoc d;
    SubDialog* dialog = d.Tool().AllocSubDialog(nullptr);
    ASSERT_NE(dialog, nullptr);
    std::size_t mark = H().Calls().size();
    EXPECT_TRUE(dialog->CreateLayout());
    std::vector<std::string> calls = CallsSince(mark);
    const Container<C4dPluginDescTableItem>& items = C4dPluginDescTable::Items();
    std::size_t listed = 0;
    int orbak_obj = -1;
    for (int i = 0; i < items.Count(); i++) {
        const C4dPluginDescTableItem& item = items.Get(i);
        if (item.CellSKey() == kOrbakObjKey)
            orbak_obj = i;
        const std::string entry = "GeDialog::AddChild(5003, " + std::to_string(i) + ", \"" + item.Name().Text() + "&i" +
                                  std::to_string(item.PluginId()) + "&\")";
        EXPECT_EQ(CountCalls(calls, entry), item.IsInMenu() ? 1u : 0u) << entry;
        listed += item.IsInMenu() ? 1 : 0;
    }
    EXPECT_EQ(CountCalls(calls, "GeDialog::AddChild(5003,"), listed);
    EXPECT_LT(listed, static_cast<std::size_t>(items.Count()));

    BaseContainer msg(0x4D63694D);
    msg.SetInt32(0x4D636949, 0x6472636C);
    BaseContainer result;
    mark = H().Calls().size();
    dialog->Message(msg, result);
    EXPECT_EQ(CountCalls(CallsSince(mark), "GeDialog::SetInt32(5003, -1,"), 1u);
    d.Scene().NewFocus(kOrbakObjKey);
    mark = H().Calls().size();
    dialog->Message(msg, result);
    EXPECT_EQ(CountCalls(CallsSince(mark), "GeDialog::SetInt32(5003, " + std::to_string(orbak_obj) + ","), 1u);
    // Another message leaves the list alone.
    mark = H().Calls().size();
    dialog->Message(BaseContainer(1), result);
    EXPECT_EQ(CountCalls(CallsSince(mark), "GeDialog::SetInt32(5003"), 0u);
    delete dialog;
}

} // namespace

} // namespace C4dPlatfChoiceTool_test
