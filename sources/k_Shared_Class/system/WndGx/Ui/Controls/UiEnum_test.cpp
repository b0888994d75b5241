#include "system/WndGx/Ui/Controls/UiEnum.h"

#include <gtest/gtest.h>

#include <memory>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/IdxCell.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/WndGx/RegisterToolkitCells.h"
#include "system/WndGx/Ui/Controls/UiButton.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/UiBoxMsg.h"
#include "testing/CellTesting.h"
#include "testing/ToolkitWindow.h"

namespace UiEnum_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterToolkitCells});

using orbak_testing::PointerEvent;

// A window whose root holds one enumeration control made by key, with
// three names and linked to a three-value enumeration at value 1.
class EnumWindow : public ::testing::Test {
protected:
    EnumWindow() : m_mode(new Tag("Align", &m_values, new ec_LRC(1)))
    {
        m_enum = static_cast<UiEnum*>(Cell::Create(CellKey::UiEnum));
        m_root.ConnectAdd(m_enum);
    }
    void Fill()
    {
        for (const char* name : {"Left", "Right", "Center"})
            m_enum->m_names.AddNew(4).SetString(name);
        m_enum->ExEnumTagM().SetTag(*m_mode);
        UiBox::InvalidateLayout(*m_enum);
        ASSERT_TRUE(m_window.Redraw());
    }
    UiButton& Button(int i) { return static_cast<UiButton&>(m_enum->ChildM(i)); }
    std::int32_t Value() const { return m_mode->CellT<ec_LRC>().m_value; }

    HCell m_values;
    std::unique_ptr<Tag> m_mode;
    orbak_testing::ToolkitWindow m_window;
    UiRoot& m_root = m_window.Root();
    UiEnum* m_enum = nullptr;
};

} // namespace

TEST_F(EnumWindow, OneButtonPerNameOnlyTheValuesOn)
{
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_EQ(m_enum->ChildCount(), 0);
    m_enum->RefreshMinSize();
    EXPECT_EQ(m_enum->m_min_size.x, 0);
    EXPECT_EQ(m_enum->m_min_size.y, 20);

    Fill();
    m_enum->RefreshMinSize();
    EXPECT_EQ(m_enum->m_min_size.x, 60);
    EXPECT_EQ(m_enum->m_min_size.y, 20);
    ASSERT_EQ(m_enum->ChildCount(), 3);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(Button(i).m_state, i == 1 ? UiButton::on : UiButton::idle) << i;
        EXPECT_FLOAT_EQ(Button(i).Box().SizeX(), 40) << i;
    }
    EXPECT_STREQ(Button(2).Title().m_value.String(), "Center");
}

TEST_F(EnumWindow, PressingAButtonWritesItsIndexAndMovesTheOnLook)
{
    Fill();
    const FltBox2 b = Button(2).Box();
    m_window.Window().DispatchEvent(PointerEvent(1, (b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2));
    EXPECT_EQ(Value(), 2);
    EXPECT_TRUE(m_mode->IsDirt());
    m_window.Window().DispatchEvent(PointerEvent(2, (b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2));
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_EQ(Button(1).m_state, UiButton::idle);
    EXPECT_NE(Button(2).m_state, UiButton::idle);
}

// An index the enumeration cannot hold would be refused by its stream.
TEST_F(EnumWindow, AnIndexPastTheEnumerationsCountIsIgnored)
{
    Fill();
    IdxCell select;
    for (const int index : {3, 5}) {
        select.m_value.Set(index);
        m_enum->Processing(select);
        EXPECT_EQ(Value(), 1) << index;
    }
    select.m_value.Set(0);
    m_enum->Processing(select);
    EXPECT_EQ(Value(), 0);
}

TEST_F(EnumWindow, AHiddenItemKeepsItsShareAQueryThatIsNoBoolShowsAll)
{
    Fill();
    UiBox* answer_holder = new UiBox();
    m_values.ConnectAdd(answer_holder);
    m_enum->m_visible_msg.MoveObj(UiBox_SplitTo2_Msg::Create());
    m_enum->m_visible_target = answer_holder;
    EXPECT_TRUE(m_enum->IsItemVisible(0));

    m_enum->m_visible_msg.ResetObj();
    m_enum->m_visible_msg.MoveObj(UiScrollView_Button_Vis_Act::Create());
    // A box is no bool: the copy keeps its own answer, false.
    EXPECT_FALSE(m_enum->IsItemVisible(0));
    UiBox::InvalidateLayout(*m_enum);
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_EQ(Button(0).Visibility().m_value, 0);
    EXPECT_FALSE(Button(0).ProcessWndEvent(PointerEvent(1, 20, 60)));
    EXPECT_FLOAT_EQ(Button(0).Box().SizeX(), 40);
}

TEST_F(EnumWindow, TheStateQueryOfAnItemAsksTheControl)
{
    Fill();
    UiEnum_Button_State_Act act;
    act.m_index.Set(1);
    act.Processing(*m_enum);
    EXPECT_TRUE(act.m_value);
    act.m_index.Set(2);
    act.Processing(*m_enum);
    EXPECT_FALSE(act.m_value);
    IdxCell select;
    select.m_value.Set(2);
    m_enum->Processing(select);
    act.Processing(*m_enum);
    EXPECT_TRUE(act.m_value);
}

} // namespace UiEnum_test
