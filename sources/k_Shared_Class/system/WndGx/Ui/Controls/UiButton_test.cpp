#include "system/WndGx/Ui/Controls/UiButton.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/WndGx/Draw/Soft_platf/SfDrawGx.h"
#include "system/WndGx/Draw/Soft_platf/SfMeshGx.h"
#include "system/WndGx/RegisterToolkitCells.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/UiBoxMsg.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/ToolkitWindow.h"

namespace UiButton_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterToolkitCells});

using orbak_testing::PointerEvent;

constexpr std::uint64_t kOn = CellKey::UiBox_SplitTo2_Msg, kOff = CellKey::UiBox_SplitTo3_Msg;

// Writes down the keys of the messages it is sent.
class Recorder : public HCell {
public:
    SSlave<Cell> Processing(const Cell& msg) override
    {
        keys.push_back(msg.CellSKey());
        return SSlave<Cell>();
    }
    std::vector<std::uint64_t> keys;
};

// A switch that the button's queries read: a bool cell with its own master.
using Switch = orbak_testing::SelfMastered<BoolCell>;

// A window whose root holds a button over x 0..120, y 0..120.
class ButtonWindow : public ::testing::Test {
protected:
    void Make(std::uint32_t flags)
    {
        m_button = new UiButton("Go", UiBox::SizeOfKind(UiBoxSize::stretch), fc_UiButtMode(flags), ec_LRC(2),
                                ec_DUC(2));
        m_root.ConnectAdd(m_button);
        m_button->m_on_msg.MoveObj(UiBox_SplitTo2_Msg::Create());
        m_button->m_on_target = &m_recorder;
        m_button->m_off_msg.MoveObj(UiBox_SplitTo3_Msg::Create());
        m_button->m_off_target = &m_recorder;
        ASSERT_TRUE(m_window.Redraw());
    }
    void Query(bool on)
    {
        m_switch.m_value = on;
        m_button->m_state_msg.MoveObj(UiEnum_Button_State_Act::Create());
        m_button->m_state_target = &m_switch;
    }
    std::uint32_t BackColour() const
    {
        return static_cast<const SfMeshGx&>(m_button->m_back_mesh.Obj()).Triangles().pos_col[0].color;
    }
    std::uint32_t TextColour() const
    {
        return static_cast<const SfMeshGx&>(m_button->m_caption_mesh.Obj()).Triangles().pos_col_uv[0].color;
    }
    int Drawn()
    {
        auto& list = static_cast<SfDrawGx&>(m_root.DrawList.ObjM());
        list.ClearList();
        m_button->Draw();
        const int n = list.List().Count();
        list.ClearList();
        return n;
    }

    Recorder m_recorder;
    Switch m_switch;
    orbak_testing::ToolkitWindow m_window;
    UiRoot& m_root = m_window.Root();
    UiButton* m_button = nullptr;
};

} // namespace

TEST_F(ButtonWindow, EachModeSendsItsMessagesAndEndsInItsState)
{
    struct Step {
        std::int32_t kind;
        float x;
    };
    const struct Case {
        const char* name;
        std::uint32_t flags;
        int query;  // -1 none, else its answer
        std::vector<Step> steps;
        std::vector<std::uint64_t> sent;
        std::int32_t state;
    } cases[] = {
        {"plain in, out", 0, -1, {{1, 60}, {2, 300}}, {kOn, kOff}, UiButton::idle},
        {"plain in, out, on", 0, 1, {{1, 60}, {2, 300}}, {kOn, kOff}, UiButton::on},
        {"plain out, in", 0, -1, {{1, 300}, {2, 60}}, {}, UiButton::hover},
        {"plain at x1", 0, -1, {{1, 120}}, {}, UiButton::idle},
        {"plain at x1 - 1", 0, -1, {{1, 119}}, {kOn}, UiButton::on_hover},
        {"active off", UiButton::active, -1, {{1, 60}}, {kOn}, UiButton::on_hover},
        {"active on", UiButton::active, 1, {{14, 60}}, {kOff}, UiButton::on_hover},
        {"active leave", UiButton::active, 1, {{16, 60}}, {}, UiButton::on},
        {"push", UiButton::push, -1, {{7, 60}, {7, 61}, {1, 60}}, {kOn, kOn}, UiButton::on_hover},
        {"push out", UiButton::push, -1, {{7, 60}, {7, 300}}, {kOn}, UiButton::idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.flags);
        if (c.query >= 0)
            Query(c.query == 1);
        m_recorder.keys.clear();
        for (const Step& s : c.steps)
            EXPECT_TRUE(m_button->ProcessWndEvent(PointerEvent(s.kind, s.x, 60)));
        EXPECT_EQ(m_recorder.keys, c.sent);
        EXPECT_EQ(m_button->m_state, c.state);
        UiBox::DeleteFromParent(*m_button);
    }
}

TEST_F(ButtonWindow, APushButtonRepeatsItsOnMessageAtEveryTimeStepWhileHovered)
{
    Make(UiButton::push);
    m_button->ProcessWndEvent(PointerEvent(7, 60, 60));
    EXPECT_TRUE(m_root.m_timer.IsConnected(m_button->ThisSMM()));
    m_recorder.keys.clear();
    UiBox_Process_TimeDelta_Act step;
    m_button->Processing(step);
    m_button->Processing(step);
    EXPECT_EQ(m_recorder.keys, (std::vector<std::uint64_t>{kOn, kOn}));
    m_button->ProcessWndEvent(PointerEvent(16, 60, 60));
    EXPECT_FALSE(m_root.m_timer.IsConnected(m_button->ThisSMM()));
    m_button->Processing(step);
    EXPECT_EQ(m_recorder.keys.size(), 2u);
}

TEST_F(ButtonWindow, ColoursFollowTheStateAndTheTransparentFlag)
{
    const struct {
        std::uint32_t flags;
        std::int32_t state;
        std::uint32_t back, text;
        int drawn;  // background, caption, the box's outline; empty meshes are not queued
    } cases[] = {
        {0, UiButton::idle, 0xFF223344, 0xFFBBBBBB, 3},
        {0, UiButton::hover, 0xFF445566, 0xFFEEEEEE, 3},
        {0, UiButton::on_hover, 0xFF8899AA, 0xFFFFFFFF, 3},
        {UiButton::transparent, UiButton::hover, 0x77445566, 0xFFEEEEEE, 3},
        {UiButton::transparent, UiButton::idle, 0x00223344, 0xFFBBBBBB, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        Make(c.flags);
        m_button->m_state = c.state;
        UiBox::InvalidateLayout(*m_button);
        ASSERT_TRUE(m_window.Redraw());
        EXPECT_EQ(BackColour(), c.back);
        EXPECT_EQ(TextColour(), c.text);
        EXPECT_EQ(Drawn(), c.drawn);
        UiBox::DeleteFromParent(*m_button);
    }
}

TEST_F(ButtonWindow, ABoolTitleFollowsTheStateOnlyWhenTheFlagsAreMarked)
{
    Make(UiButton::bool_title | UiButton::active);
    EXPECT_STREQ(m_button->Title().m_value.String(), "FALSE");
    Query(true);
    m_button->SetDirt();
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_EQ(m_button->m_state, UiButton::on);
    EXPECT_STREQ(m_button->Title().m_value.String(), "FALSE");
    m_button->FlagsTagM().SetDirt();
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_STREQ(m_button->Title().m_value.String(), "TRUE");
}

TEST(UiButtonSymbol, TheGripLiesAlongTheLongerSide)
{
    const auto grip = [](float w, float h) {
        const FltBox2 box = orbak_testing::ActiveBox(0, 0, w, h);
        DynamicArray<s_GxVert_PosCol> tri, edges;
        UiButton::BuildSymbol(tri, edges, box, ec_UiSymbol(ec_UiSymbol::grip), 8);
        EXPECT_EQ(tri.Count(), 0);
        return edges;
    };
    const auto wide = grip(40, 20);
    ASSERT_EQ(wide.Count(), 4);
    EXPECT_EQ(wide[0].y, 9);
    EXPECT_EQ(wide[1].y, 9);
    EXPECT_EQ(wide[2].y, 11);
    const auto tall = grip(10, 30);
    ASSERT_EQ(tall.Count(), 4);
    EXPECT_EQ(tall[0].x, 4);
    EXPECT_EQ(tall[2].x, 6);
    const auto square = grip(20, 20);
    EXPECT_EQ(square[0].y, 9);
    EXPECT_EQ(square[1].x, 20);
}

TEST_F(ButtonWindow, AnEmptyCaptionRemovesTheGlyphs)
{
    Make(0);
    EXPECT_TRUE(m_button->m_caption_mesh->HasTriangles());
    m_button->TitleDirt().m_value.SetString("");
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_FALSE(m_button->m_caption_mesh->HasTriangles());
}

TEST_F(ButtonWindow, AHiddenButtonIgnoresEventsAndDrawsNothingOfItsOwn)
{
    Make(0);
    m_switch.m_value = false;
    m_button->m_visible_msg.MoveObj(UiScrollView_Button_Vis_Act::Create());
    m_button->m_visible_target = &m_switch;
    EXPECT_EQ(m_button->Visibility().m_value, 0);
    EXPECT_FALSE(m_button->ProcessWndEvent(PointerEvent(1, 60, 60)));
    EXPECT_TRUE(m_recorder.keys.empty());
    // The box's outline only.
    EXPECT_EQ(Drawn(), 1);
    m_switch.m_value = true;
    EXPECT_EQ(m_button->Visibility().m_value, m_button->UiBox::Visibility().m_value);
}

// A button whose message deletes the box that holds it: the box goes once
// the dispatch of the press returns, after the button has finished.
TEST(UiButtonWindow, AButtonThatDeletesItsParentFinishesFirst)
{
    orbak_testing::ToolkitWindow window;
    UiBox* holder = new UiBox();
    window.Root().ConnectAdd(holder);
    UiButton* button = new UiButton();
    holder->ConnectAdd(button);
    button->m_on_msg.MoveObj(UiBox_Delete_Msg::Create());
    button->m_on_target = holder;
    ASSERT_TRUE(window.Redraw());
    SSlave<Cell> gone(holder);
    window.Window().DispatchEvent(PointerEvent(1, 60, 60));
    EXPECT_FALSE(gone.IsObj());
    EXPECT_EQ(window.Root().ChildCount(), 0);
    ASSERT_TRUE(window.Redraw());
}

TEST(UiButtonDeath, PushAndActiveTogetherStop)
{
    EXPECT_DEATH(UiButton("x", UiBox::SizeOfKind(UiBoxSize::line), fc_UiButtMode(UiButton::push | UiButton::active),
                          ec_LRC(2), ec_DUC(2)),
                 "Cannot use PUSH and ACTIVE flags on button together!");
}

} // namespace UiButton_test
