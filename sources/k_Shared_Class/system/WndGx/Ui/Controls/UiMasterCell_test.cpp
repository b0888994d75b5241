#include "system/WndGx/Ui/Controls/UiMasterCell.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCellAct.h"
#include "_KTL_/Data_Structures/Cell/Derived/VecCell/BBox2DCell.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/WndGx/RegisterToolkitCells.h"
#include "system/WndGx/Ui/Controls/UiButton.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/Controls/UiScrollView.h"
#include "system/WndGx/Ui/Controls/UiText.h"
#include "system/WndGx/Ui/UiBoxMsg.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/ToolkitWindow.h"

namespace UiMasterCell_test {

namespace {

constexpr std::uint64_t kTwentyTags = 0x7e57b0d1e0000020, kTwentyOneTags = 0x7e57b0d1e0000021,
                        kMixedTags = 0x7e57b0d1e00000aa, kNameless = 0x7e57b0d1e00000bb;

// An HCell class of N float tags named "t0", "t1", ...
template <std::uint64_t Key, int N>
class ManyTags : public HCell {
    CELL_HEAD_IDENTITY(Key, HCell::CellSKeyStat(), "ManyTags")
    static Cell* Create() { return new ManyTags(); }
    ManyTags()
    {
        for (int i = 0; i < N; i++)
            AddTag(("t" + std::to_string(i)).c_str(), new FloatCell());
    }
};
using TwentyTags = ManyTags<kTwentyTags, 20>;
using TwentyOneTags = ManyTags<kTwentyOneTags, 21>;

// One tag of each kind of value the rows tell apart, a link and a nameless tag.
class MixedTags : public HCell {
    CELL_HEAD_IDENTITY(kMixedTags, HCell::CellSKeyStat(), "mixedTags")
    static Cell* Create() { return new MixedTags(); }
    MixedTags()
    {
        AddTag("f", new FloatCell());
        AddTag("s", new StringCell());
        AddTag("b", new BoolCell());
        AddTag("k", new U64Cell());
        AddTag("lrc", new ec_LRC());
        AddTag("box", new FltBox2());
        AddExTag("link");
        AddTag("", new IntCell());
    }
};

class Nameless : public Cell {
    CELL_HEAD_IDENTITY(kNameless, Cell::CellSKeyStat(), "")
    static Cell* Create() { return new Nameless(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells(
    {RegisterCoreCells, RegisterGateCells, RegisterToolkitCells},
    {CellClass<TwentyTags>(), CellClass<TwentyOneTags>(), CellClass<MixedTags>(), CellClass<Nameless>()});

const char* TextOf(const HCell& label)
{
    return static_cast<const UiText&>(label).Text().m_value.String();
}

const UiButton& ButtonAt(const HCell& parent, int i)
{
    return static_cast<const UiButton&>(parent.Child(i));
}

// Bundles are built under a box inside a window's root, as the cells list's
// scroll view holds them.
class BundleWindow : public ::testing::Test {
protected:
    BundleWindow()
    {
        m_parent = new UiBox();
        m_window.Root().ConnectAdd(m_parent);
    }
    // The bundle built last, after checking that the answer is its anchor.
    const HCell& Build(std::uint64_t key)
    {
        const int before = m_parent->ChildCount();
        SSlave<UiMasterCell> master = GenerateBundle(*m_parent, key, UiBox::SizeOfKind(UiBoxSize::stretch));
        EXPECT_EQ(m_parent->ChildCount(), before + 1);
        const HCell& bundle = m_parent->Child(m_parent->ChildCount() - 1);
        EXPECT_EQ(master.ObjP(), &bundle.Child(0));
        return bundle;
    }

    orbak_testing::ToolkitWindow m_window{300, 1200};
    UiBox* m_parent = nullptr;
};

} // namespace

// A value class and an HCell without tags: anchor and header, the header's
// title row holding the name only, and three buttons that carry the class.
TEST_F(BundleWindow, AClassWithoutTagsGetsTheAnchorAndTheHeaderOnly)
{
    const struct {
        std::uint64_t key;
        const char* name;
    } cases[] = {{CellKey::FloatCell, "FloatCell"}, {CellKey::HCell, "HCell"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HCell& bundle = Build(c.key);
        ASSERT_EQ(bundle.ChildCount(), 2);
        EXPECT_STREQ(static_cast<const UiBox&>(bundle).BoxTitle().m_value.String(), c.name);
        EXPECT_EQ(static_cast<const UiBox&>(bundle).ChildLayoutType().m_value, 1);
        EXPECT_EQ(bundle.Child(0).CellSKey(), CellKey::UiMasterCell);
        const HCell& header = bundle.Child(1);
        ASSERT_EQ(header.ChildCount(), 4);
        ASSERT_EQ(header.Child(0).ChildCount(), 1);
        EXPECT_STREQ(TextOf(header.Child(0).Child(0)), c.name);

        const UiButton& process = ButtonAt(header, 1);
        EXPECT_EQ(process.Title().m_value.String(), std::string("Process ") + c.name);
        ASSERT_TRUE(process.m_drag_msg.IsObj());
        ASSERT_EQ(process.m_drag_msg->CellSKey(), CellKey::U64Cell);
        EXPECT_EQ(static_cast<const U64Cell&>(process.m_drag_msg.Obj()).m_value, c.key);
        EXPECT_FALSE(process.m_drag_target.IsObj());

        const UiButton& replace = ButtonAt(header, 2);
        EXPECT_STREQ(replace.Title().m_value.String(), "Replace with bundle");
        EXPECT_EQ(replace.m_drag_msg->CellSKey(), CellKey::HCell_Replace_Act);
        EXPECT_EQ(replace.m_drag_target.ObjP(), &bundle);
        const UiButton& add = ButtonAt(header, 3);
        EXPECT_STREQ(add.Title().m_value.String(), "Add bundle to children");
        EXPECT_EQ(add.m_drag_msg->CellSKey(), CellKey::HCell_AddChild_Act);
        EXPECT_EQ(add.m_drag_target.ObjP(), &bundle);
    }
    EXPECT_TRUE(m_window.Redraw());
}

// Up to 20 tags the list hangs in the bundle and is what the expand button
// folds; from 21 it scrolls in a 500-pixel view whose column folds.
TEST_F(BundleWindow, TwentyTagsHangInTheBundleTwentyOneScrollInAFixedView)
{
    const HCell& twenty = Build(kTwentyTags);
    ASSERT_EQ(twenty.ChildCount(), 3);
    const HCell& list = twenty.Child(2);
    EXPECT_EQ(list.ChildCount(), 20);
    const HCell& title_row = twenty.Child(1).Child(0);
    ASSERT_EQ(title_row.ChildCount(), 2);
    const UiButton& expand = ButtonAt(title_row, 1);
    EXPECT_EQ(expand.Symbol().m_value, ec_UiSymbol::arrow_down);
    EXPECT_EQ(expand.m_on_target.ObjP(), &list);
    EXPECT_FALSE(expand.m_on_msg.IsObj());
    EXPECT_STREQ(TextOf(list.Child(19).Child(0)), "t19");

    const HCell& twenty_one = Build(kTwentyOneTags);
    ASSERT_EQ(twenty_one.ChildCount(), 3);
    const UiBox& outer = static_cast<const UiBox&>(twenty_one.Child(2));
    EXPECT_FLOAT_EQ(outer.Layout().m_value, 500);
    EXPECT_EQ(outer.Layout().SizeKind, UiBoxSize::custom);
    const HCell& column = outer.Child(0);
    ASSERT_EQ(column.ChildCount(), 3);
    ASSERT_EQ(column.Child(1).CellSKey(), CellKey::UiScrollView);
    const HCell& scrolled = column.Child(1).Child(0);
    EXPECT_EQ(scrolled.ChildCount(), 21);
    EXPECT_EQ(ButtonAt(twenty_one.Child(1).Child(0), 1).m_on_target.ObjP(), &column);

    ASSERT_TRUE(m_window.Redraw());
    EXPECT_FLOAT_EQ(outer.Box().SizeY(), 500);
}

// Each row names its tag and holds a bare control chosen by the class of the
// tag's value; a link or another class gets the text instead.
TEST_F(BundleWindow, EachRowGetsTheControlOfItsTagsValueClass)
{
    const HCell& bundle = Build(kMixedTags);
    const HCell& list = bundle.Child(2);
    const struct {
        const char* name;
        std::uint64_t control;
    } rows[] = {
        {"f", CellKey::UiEdit},   {"s", CellKey::UiEdit},  {"b", CellKey::UiButton}, {"k", CellKey::UiSKey},
        {"lrc", CellKey::UiEnum}, {"box", CellKey::UiText}, {"link", CellKey::UiText}, {"", CellKey::UiEdit},
    };
    ASSERT_EQ(list.ChildCount(), 8);
    for (int i = 0; i < 8; i++) {
        SCOPED_TRACE(rows[i].name);
        const HCell& row = list.Child(i);
        ASSERT_EQ(row.ChildCount(), 2);
        EXPECT_STREQ(TextOf(row.Child(0)), rows[i].name);
        EXPECT_EQ(row.Child(1).CellSKey(), rows[i].control);
        if (rows[i].control == CellKey::UiText) {
            EXPECT_STREQ(TextOf(row.Child(1)), "-undefined control-");
        }
    }
    EXPECT_EQ(ButtonAt(list.Child(2), 1).Flags().m_flags, UiButton::bool_title | UiButton::active);
    EXPECT_TRUE(m_window.Redraw());
}

TEST_F(BundleWindow, AnEmptyClassNameGivesEmptyTexts)
{
    const HCell& bundle = Build(kNameless);
    EXPECT_TRUE(static_cast<const UiBox&>(bundle).BoxTitle().m_value.IsEmpty());
    const HCell& header = bundle.Child(1);
    ASSERT_EQ(header.Child(0).ChildCount(), 1);
    EXPECT_EQ(header.Child(0).Child(0).CellSKey(), CellKey::UiText);
    EXPECT_STREQ(TextOf(header.Child(0).Child(0)), "");
    EXPECT_STREQ(ButtonAt(header, 1).Title().m_value.String(), "Process ");
}

// Gate cells (a window), classes a bare key cannot make and unknown keys
// build nothing and leave the parent as it was.
TEST_F(BundleWindow, ClassesThatAreNotPresentedLeaveTheParentAsItWas)
{
    const std::uint64_t keys[] = {CellKey::WndGx, CellKey::EnumICell, CellKey::DragDropGate, 0x0123456789abcdef, 0};
    for (std::uint64_t key : keys) {
        SCOPED_TRACE(key);
        const SSlave<UiMasterCell> master = GenerateBundle(*m_parent, key, UiBox::SizeOfKind(UiBoxSize::stretch));
        EXPECT_FALSE(master.IsObj());
        EXPECT_EQ(m_parent->ChildCount(), 0);
    }
}

// The action "Replace with bundle" drags, loaded from its target as a drag
// loads it, carries a copy of the whole bundle; processed by a box, the box
// gives way to that copy. (The drag-and-drop file carries no HCell, so the
// copy is handed over here directly.)
TEST_F(BundleWindow, TheReplaceActionCarriesACopyOfTheBundleThatReplacesTheBoxItReaches)
{
    UiBox* target = new UiBox();
    m_window.Root().ConnectAdd(target);
    const HCell& bundle = Build(CellKey::FloatCell);
    ASSERT_TRUE(m_window.Redraw());
    const UiButton& replace = ButtonAt(bundle.Child(1), 2);
    std::unique_ptr<Cell> act(Cell::CreateFromStream(replace.m_drag_msg->CellSKey()));
    ASSERT_NE(act, nullptr);
    act->Copy(replace.m_drag_msg.Obj());
    act->Processing(const_cast<UiButton&>(replace).m_drag_target.ObjM());
    const HCell& carried = static_cast<const HCell&>(*act);
    ASSERT_EQ(carried.ChildCount(), 1);
    EXPECT_STREQ(static_cast<const UiBox&>(carried.Child(0)).BoxTitle().m_value.String(), "FloatCell");
    EXPECT_EQ(carried.Child(0).ChildCount(), 2);

    target->Processing(*act);
    ASSERT_EQ(m_window.Root().ChildCount(), 2);
    const HCell& copy = m_window.Root().Child(1);
    EXPECT_NE(&copy, &bundle);
    EXPECT_NE(&copy, &carried.Child(0));
    EXPECT_STREQ(static_cast<const UiBox&>(copy).BoxTitle().m_value.String(), "FloatCell");
    ASSERT_EQ(copy.ChildCount(), 2);
    EXPECT_EQ(copy.Child(0).CellSKey(), CellKey::UiMasterCell);
    EXPECT_TRUE(m_window.Redraw());
}

TEST(BundleDeathTest, AClassWithTagsUnderAParentlessBoxStops)
{
    UiBox parent;
    EXPECT_ASRT(GenerateBundle(parent, kTwentyTags, UiBox::SizeOfKind(UiBoxSize::stretch)), "GenerateBundle",
                "parent.IsParent()");
}

TEST(BundleRowControl, ChoosesByExactClassAndEnumerationAncestry)
{
    const struct {
        std::uint64_t value;
        std::uint64_t control;
    } cases[] = {
        {CellKey::FloatCell, CellKey::UiEdit}, {CellKey::DblCell, CellKey::UiEdit},
        {CellKey::DistCell, CellKey::UiEdit},  {CellKey::IntCell, CellKey::UiEdit},
        {CellKey::StringCell, CellKey::UiEdit}, {CellKey::IdxCell, CellKey::UiEdit},
        {CellKey::BoolCell, CellKey::UiButton}, {CellKey::U64Cell, CellKey::UiSKey},
        {CellKey::ec_DUC, CellKey::UiEnum},    {CellKey::ec_LayHV, 0},
        {CellKey::FltParamCell, 0},            {CellKey::UiBox_Title, 0},
        {CellKey::UiEnum_Button_State_Act, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BundleRowControl(c.value), c.control) << std::hex << c.value;
}

// The anchor takes room in its bundle but draws, hears and answers nothing,
// and holds any HCell.
TEST_F(BundleWindow, TheAnchorIsInertAndTakesAnyHCell)
{
    Build(CellKey::FloatCell);
    ASSERT_TRUE(m_window.Redraw());
    UiMasterCell& master = static_cast<UiMasterCell&>(m_parent->ChildM(0).ChildM(0));
    EXPECT_FLOAT_EQ(master.Layout().m_range.Get(0), 0);
    EXPECT_FLOAT_EQ(master.m_min_size.x, 0);
    EXPECT_EQ(master.ChildLayoutType().m_value, -1);
    EXPECT_TRUE(master.Box().IsActive());
    const FltBox2& b = master.Box();
    const WndEvent inside = orbak_testing::PointerEvent(1, 0.5f * (b.min.x + b.max.x), 0.5f * (b.min.y + b.max.y));
    EXPECT_FALSE(master.HitTest(inside));
    EXPECT_FALSE(master.ProcessWndEvent(inside));

    UiBox_Delete_Msg remove;
    EXPECT_FALSE(master.Processing(remove).IsObj());
    EXPECT_EQ(m_parent->Child(0).ChildCount(), 2);

    EXPECT_TRUE(master.IsChildValid(CellKey::HCell));
    EXPECT_FALSE(static_cast<UiBox&>(m_parent->ChildM(0)).IsChildValid(CellKey::HCell));
    EXPECT_FALSE(master.IsChildValid(CellKey::FloatCell));
    master.ConnectAdd(new HCell());
    EXPECT_EQ(master.ChildCount(), 1);
    EXPECT_TRUE(m_window.Redraw());
}

TEST(UiSlaveCell, MadeByKeyItCarriesAnyCellAfterTheBoxTags)
{
    std::unique_ptr<Cell> made(Cell::Create(CellKey::UiSlaveCell));
    ASSERT_NE(made, nullptr);
    UiSlaveCell& slave = static_cast<UiSlaveCell&>(*made);
    ASSERT_EQ(slave.Tags().Count(), 6);
    EXPECT_STREQ(slave.Tags().Get(5).Name().String(), "Slave");
    EXPECT_EQ(slave.Slave().CellSKey(), CellKey::Cell);
    EXPECT_EQ(slave.ChildLayoutType().m_value, 1);
    slave.SetDefault();
    EXPECT_EQ(slave.Slave().CellSKey(), CellKey::Cell);
}

} // namespace UiMasterCell_test
