#include "C4D/_Commands/C4dCreateGObjCommand.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dScene.h"
#include "PluginDesc/EntryHostClasses.h"
#include "platform/host/sdk/BaseDocument.h"
#include "testing/HostModule.h"

namespace C4dCreateGObjCommand_test {

namespace {

using orbak_host::Document;
using orbak_host::Node;
using orbak_host::Out;
using orbak_testing::CallsSince;
using orbak_testing::H;
using orbak_testing::Module;

constexpr std::uint64_t kOrbakObjKey = 0x41c9f63780a4fbac;
constexpr std::uint64_t kBoxObjKey = 0xbcdf0cb64ec15917;
constexpr Int32 kChoiceTool = 1037972;
constexpr Int32 kOtherTool = 200000083;

// A document with one selected host object, its tool set directly.
struct CmdDoc {
    explicit CmdDoc(Int32 tool)
    {
        Module();
        doc->action = tool;
        H().InsertObject(doc, cube, nullptr, nullptr);
        H().SetActiveObject(doc, cube, 0);
    }
    BaseDocument* Doc() const { return Out<BaseDocument>(doc); }
    C4dScene& Scene() const { return C4dScene::FindOrCreate(Doc()); }

    Document* doc = H().NewDocument("Create");
    Node* cube = H().NewObject(Ocube, "Cube");
};

// The creation command of a class other than the focus's (the box has no
// cell yet, so no focus can be made for it).
struct BoxCreationCmd : C4dCreateGObjCommand {
    std::uint64_t CellSKey() const override { return kBoxObjKey; }
};

TEST(C4dObjCreationCmd, AnswersItsClassKey)
{
    EXPECT_EQ(C4dObjCreationCmd_OrbakObj().CellSKey(), kOrbakObjKey);
}

TEST(C4dCreateGObjCommand, StateIsEnabledAndTickedWhileTheFocusIsForItsClass)
{
    CmdDoc d(0);
    const int scenes = C4dScene::s_c4d_scenes.Count();
    C4dObjCreationCmd_OrbakObj cmd;
    // The document had no scene: asking makes one.
    EXPECT_EQ(cmd.GetState(d.Doc(), nullptr), 0x40000000);
    ASSERT_EQ(C4dScene::s_c4d_scenes.Count(), scenes + 1);
    EXPECT_EQ(C4dScene::s_c4d_scenes.Get(scenes).DocC4(), d.Doc());

    d.Scene().NewFocus(kOrbakObjKey);
    EXPECT_EQ(cmd.GetState(d.Doc(), nullptr), 0x7FFFFFFF);
    EXPECT_EQ(BoxCreationCmd().GetState(d.Doc(), nullptr), 0x40000000);
    EXPECT_EQ(C4dScene::s_c4d_scenes.Count(), scenes + 1);
}

TEST(C4dCreateGObjCommand, ExecuteFromAnotherToolDeselectsAndStartsTheFocus)
{
    CmdDoc d(kOtherTool);
    C4dObjCreationCmd_OrbakObj cmd;
    const std::size_t mark = H().Calls().size();
    EXPECT_TRUE(cmd.Execute(d.Doc(), nullptr));
    const std::vector<std::string> calls = CallsSince(mark);
    const std::vector<std::string> want = {
        "BaseDocument::SetActiveObject(null, 0)",
        "SetAction(1037972)",
        // The choice tool's start.
        "BaseDocument::SetMode(11)",
        "BaseDocument::SetMode(1)",
        "BaseDocument::SetMode(11)",
        "EventAdd(0)",
        "HostGeneralCall1416()",
    };
    // The host's own calls between them (the old tool's end, the scene's
    // sync) do not matter; the order of these does.
    std::vector<std::string> seen;
    for (const std::string& c : calls)
        if (std::find(want.begin(), want.end(), c) != want.end())
            seen.push_back(c);
    EXPECT_EQ(seen, want);
    EXPECT_FALSE(d.cube->selected);
    EXPECT_EQ(d.doc->action, kChoiceTool);
    EXPECT_EQ(d.doc->mode, 11);
    ASSERT_TRUE(d.Scene().IsFocus());
    EXPECT_EQ(d.Scene().FocusC().ChoiceSKey(), kOrbakObjKey);
}

TEST(C4dCreateGObjCommand, ExecuteWithinTheChoiceToolKeepsTheSelectionAndRenewsTheFocus)
{
    CmdDoc d(kChoiceTool);
    d.Scene().NewFocus(kOrbakObjKey);
    // Dropping a focus stamps the scene's focus time.
    d.Scene().m_focus_time = 0;
    C4dObjCreationCmd_OrbakObj cmd;
    const std::size_t mark = H().Calls().size();
    EXPECT_TRUE(cmd.Execute(d.Doc(), nullptr));
    for (const std::string& c : CallsSince(mark))
        EXPECT_EQ(c.find("SetActiveObject"), std::string::npos) << c;
    EXPECT_TRUE(d.cube->selected);
    EXPECT_EQ(d.doc->action, kChoiceTool);
    ASSERT_TRUE(d.Scene().IsFocus());
    EXPECT_EQ(d.Scene().FocusC().ChoiceSKey(), kOrbakObjKey);
    // The focus of the same class was dropped before the fresh one.
    EXPECT_GT(d.Scene().m_focus_time, 0);
}

} // namespace

} // namespace C4dCreateGObjCommand_test
