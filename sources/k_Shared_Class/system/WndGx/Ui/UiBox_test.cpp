#include "system/WndGx/Ui/UiBox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCellAct.h"
#include "system/Gates/DragDropGate.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/SysIO.h"
#include "system/WndGx/Draw/Soft_platf/SfDrawGx.h"
#include "system/WndGx/RegisterToolkitCells.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/Controls/UiSplitter.h"
#include "system/WndGx/Ui/Controls/UiViewport.h"
#include "system/WndGx/Ui/UiBoxMsg.h"
#include "system/WndGx/WndGx.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/TempDir.h"
#include "testing/ToolkitWindow.h"

namespace UiBox_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterToolkitCells});

constexpr float kMax = std::numeric_limits<float>::max();

// A Layout cell taken whole (kind custom).
FltParamCell Size(std::int32_t mode, float value, float weight, float lower, float upper)
{
    FltParamCell cell;
    cell.SetUnbounded(100.0f);
    cell.m_range_type = mode;
    cell.m_value = value;
    cell.m_default = weight;
    cell.m_range.GetM(0) = lower;
    cell.m_range.GetM(1) = upper;
    cell.SizeKind = UiBoxSize::custom;
    return cell;
}

FltParamCell Kind(std::int32_t kind)
{
    return UiBox::SizeOfKind(kind);
}


using orbak_testing::PointerEvent;

// Counts the events it gets, in a record that outlives it.
struct Heard {
    std::vector<std::int32_t> kinds;
};

class RecordingBox : public UiBox {
public:
    explicit RecordingBox(Heard& heard) : m_heard(heard) {}
    bool ProcessWndEvent(const WndEvent& ev) override
    {
        m_heard.kinds.push_back(ev.Kind);
        return UiBox::ProcessWndEvent(ev);
    }
    Heard& m_heard;
};

// On every event deletes itself, as a dropped delete message would.
class SelfDeletingBox : public RecordingBox {
public:
    using RecordingBox::RecordingBox;
    bool ProcessWndEvent(const WndEvent& ev) override
    {
        m_heard.kinds.push_back(ev.Kind);
        Processing(UiBox_Delete_Msg());
        return false;
    }
};

// Refuses viewports as children.
class NoViewportBox : public UiBox {
public:
    bool IsChildValid(std::uint64_t key) const override
    {
        return key != CellKey::UiViewport && UiBox::IsChildValid(key);
    }
};

} // namespace

TEST(UiBox, AllocTurnsTheSizeKindIntoTheLayoutCell)
{
    struct Case {
        std::int32_t kind;
        std::int32_t mode;
        float value, lower, upper;
    };
    const Case cases[] = {
        {UiBoxSize::stretch, 1, 100, 0, kMax}, {UiBoxSize::half_line, 0, 10, 10, 10},
        {UiBoxSize::line, 0, 20, 20, 20},      {UiBoxSize::double_line, 0, 40, 40, 40},
        {UiBoxSize::pixel, 0, 1, 1, 1},        {UiBoxSize::gap, 0, 5, 5, 5},
    };
    for (const Case& c : cases) {
        const UiBox box(ec_LayHV(0), Kind(c.kind));
        const FltParamCell& L = box.Layout();
        EXPECT_EQ(L.m_range_type, c.mode) << c.kind;
        EXPECT_EQ(L.m_value, c.value) << c.kind;
        EXPECT_EQ(L.m_default, c.value) << c.kind;
        EXPECT_EQ(L.m_range.Get(0), c.lower) << c.kind;
        EXPECT_EQ(L.m_range.Get(L.m_range.Count() - 1), c.upper) << c.kind;
        EXPECT_EQ(box.ChildLayoutType().m_value, 0);
        EXPECT_EQ(box.Visible().m_value, 1);
        EXPECT_FALSE(box.Box().active);
    }
    const UiBox custom(ec_LayHV(1), Size(3, 7, 7, 1, 9));
    EXPECT_EQ(custom.Layout().m_range_type, 3);
    EXPECT_EQ(custom.Layout().m_value, 7);
    const UiBox plain;
    EXPECT_EQ(plain.ChildLayoutType().m_value, 1);
    EXPECT_EQ(plain.Layout().m_range_type, 1);
}

TEST(UiBoxDeathTest, AnUnknownSizeKindStops)
{
    EXPECT_ASRT(UiBox(ec_LayHV(0), Kind(7)), "Alloc", "\"Invalid box size!\" && false");
}

TEST(UiBox, LayoutDistributesTheRoomAmongTheChildren)
{
    struct Case {
        const char* what;
        std::int32_t dir;
        float extent;
        bool titled;
        std::vector<FltParamCell> sizes;
        std::vector<std::pair<float, float>> spans;  // along the direction
    };
    const std::vector<Case> cases = {
        {"line and two stretch", 1, 200, false,
         {Kind(UiBoxSize::line), Kind(UiBoxSize::stretch), Kind(UiBoxSize::stretch)},
         {{180, 200}, {90, 180}, {0, 90}}},
        {"titled", 1, 200, true,
         {Kind(UiBoxSize::line), Kind(UiBoxSize::stretch), Kind(UiBoxSize::stretch)},
         {{155, 175}, {77.5f, 155}, {0, 77.5f}}},
        {"fixed take their upper bounds", 0, 100, false, {FltParamCell(30), FltParamCell(40)}, {{0, 30}, {30, 70}}},
        {"range cells: the last takes the difference", 0, 60, false,
         {Size(0, 20, 20, 10, 50), Size(0, 20, 20, 10, 50)}, {{0, 20}, {20, 60}}},
        {"weights", 0, 100, false, {Size(1, 0, 100, 0, kMax), Size(1, 0, 300, 0, kMax)}, {{0, 25}, {25, 100}}},
        {"a clamped weight", 0, 100, false, {Size(1, 0, 100, 0, kMax), Size(1, 0, 300, 0, 50)}, {{0, 50}, {50, 100}}},
        {"minima beyond the room", 0, 50, false,
         {FltParamCell(40), FltParamCell(30), Size(1, 7, 100, 0, kMax)}, {{0, 40}, {40, 70}, {70, 77}}},
    };
    for (const Case& c : cases) {
        UiBox box(ec_LayHV(c.dir), Kind(UiBoxSize::stretch));
        if (c.titled)
            box.BoxTitleM().Set(DynamicString<char>("Title"));
        for (const FltParamCell& size : c.sizes)
            box.ConnectAdd(new UiBox(ec_LayHV(0), size));
        box.SetBox(c.dir == 1 ? orbak_testing::ActiveBox(0, 0, 100, c.extent) : orbak_testing::ActiveBox(0, 0, c.extent, 30));
        box.RefreshLayout();
        for (size_t i = 0; i < c.spans.size(); i++) {
            const FltBox2& child = static_cast<const UiBox&>(box.Child(int(i))).Box();
            ASSERT_TRUE(child.active) << c.what;
            const float lo = c.dir == 1 ? child.min.y : child.min.x;
            const float hi = c.dir == 1 ? child.max.y : child.max.x;
            EXPECT_FLOAT_EQ(lo, c.spans[i].first) << c.what << " child " << i;
            EXPECT_FLOAT_EQ(hi, c.spans[i].second) << c.what << " child " << i;
            // Across the direction each child takes the whole box.
            EXPECT_EQ(c.dir == 1 ? child.max.x : child.max.y, c.dir == 1 ? 100.0f : 30.0f) << c.what;
        }
    }
}

TEST(UiBox, SetValueSnappedByMode)
{
    struct Case {
        FltParamCell cell;
        float v;
        float expected;
    };
    FltParamCell list = Size(3, 0, 0, 10, 40);
    list.m_range.Reset();
    for (float e : {10.0f, 20.0f, 40.0f})
        list.m_range.AddItemToArray(e, 4);
    FltParamCell step = Size(2, 0, 0, 0, 100);
    step.m_extra = 5;
    FltParamCell no_step = step;
    no_step.m_extra = 0;
    const std::vector<Case> cases = {
        {list, 24, 20},  {list, 31, 40},    {list, 30, 20},    {list, -5, 10},     {list, 100, 40},
        {step, 12, 10},  {step, 13, 15},    {step, 200, 100},  {step, -7, 5},      {no_step, 42, 42},
        {Size(0, 0, 0, 10, 50), 60, 50},    {Size(1, 0, 0, 10, 50), 3, 10},        {Size(0, 0, 0, 10, 50), 25, 25},
    };
    for (size_t i = 0; i < cases.size(); i++) {
        FltParamCell cell = cases[i].cell;
        UiBox::SetValueSnapped(cell, cases[i].v);
        EXPECT_EQ(cell.m_value, cases[i].expected) << "case " << i;
    }
}

TEST(UiBox, HitTitleIsTheTopLineOfATitledPlainBox)
{
    UiBox titled(ec_LayHV(1), Kind(UiBoxSize::stretch));
    titled.BoxTitleM().Set(DynamicString<char>("Title"));
    titled.ConnectAdd(new UiBox());
    titled.SetBox(orbak_testing::ActiveBox(0, 0, 100, 100));
    UiBox untitled;
    untitled.SetBox(orbak_testing::ActiveBox(0, 0, 100, 100));
    struct Case {
        float x, y;
        bool hit;
    };
    const Case cases[] = {{50, 90, true},  {0, 80, true},     {100, 100, true}, {50, 79.9f, false},
                          {50, 100.1f, false}, {-0.1f, 90, false}, {100.1f, 90, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(titled.HitTitle(PointerEvent(8, c.x, c.y)), c.hit) << c.x << ", " << c.y;
        EXPECT_FALSE(untitled.HitTitle(PointerEvent(8, c.x, c.y)));
    }
    // Only a plain box has a title strip to drag by.
    UiViewport viewport;
    viewport.BoxTitleM().Set(DynamicString<char>("Title"));
    viewport.SetBox(orbak_testing::ActiveBox(0, 0, 100, 100));
    EXPECT_FALSE(viewport.HitTitle(PointerEvent(8, 50, 90)));
}

class UiBoxWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        DynamicString<char> folder;
        SysIO::GetPluginDataFolder(GetSysIO(), folder, true);
    }

    orbak_testing::TempHome m_home;
    orbak_testing::ToolkitWindow m_window;
    UiRoot& m_root = m_window.Root();
};

TEST_F(UiBoxWindow, AMinimumAboveAFixedLayoutRaisesItAndRelaysTheParent)
{
    m_root.ChildLayoutTypeM().m_value = 0;
    UiBox* narrow = new UiBox(ec_LayHV(0), FltParamCell(30));
    for (int i = 0; i < 3; i++)
        narrow->ConnectAdd(new UiBox(ec_LayHV(0), FltParamCell(20)));
    m_root.ConnectAdd(narrow);
    UiBox* rest = new UiBox();
    m_root.ConnectAdd(rest);
    ASSERT_TRUE(m_window.Redraw());
    const FltParamCell& L = narrow->Layout();
    EXPECT_EQ(L.m_value, 60);
    EXPECT_EQ(L.m_default, 60);
    EXPECT_EQ(L.m_range.Get(0), 60);
    EXPECT_EQ(L.m_range.Get(1), 60);
    EXPECT_EQ(narrow->Box().SizeX(), 60);
    EXPECT_EQ(rest->Box().min.x, 60);
    EXPECT_EQ(rest->Box().max.x, 120);
    // The raise marked the window again; the next frame settles.
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_FALSE(m_window.Window().IsDirt());
    EXPECT_EQ(narrow->Box().SizeX(), 60);
}

TEST_F(UiBoxWindow, AHiddenBoxMeasuresNothingQueuesItsMeshesAndDrawsNoChildren)
{
    UiBox* hidden = new UiBox();
    hidden->ConnectAdd(new UiBox(ec_LayHV(0), FltParamCell(30)));
    hidden->VisibleM().m_value = 0;
    m_root.ConnectAdd(hidden);
    UiBox* shown = new UiBox();
    shown->ConnectAdd(new UiBox(ec_LayHV(0), FltParamCell(30)));
    m_root.ConnectAdd(shown);
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_EQ(hidden->m_min_size.x, 0);
    EXPECT_EQ(hidden->m_min_size.y, 0);
    EXPECT_EQ(shown->m_min_size.y, 30);

    // The list takes meshes with something to draw: a hidden box has its
    // outline and no title.
    const SfDrawGx& list = static_cast<const SfDrawGx&>(m_root.DrawList.Obj());
    hidden->BoxTitleDirt().Set(DynamicString<char>("Hidden"));
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_FALSE(hidden->m_title_mesh->HasTriangles());
    hidden->Draw();
    ASSERT_EQ(list.List().Count(), 1);
    EXPECT_EQ(list.List().Get(0).mesh, &hidden->m_box_mesh.ObjM());
    shown->Draw();
    EXPECT_EQ(list.List().Count(), 3);
    EXPECT_EQ(list.List().Get(2).mesh, &shown->ChildCast<UiBox>(0).m_box_mesh.Obj());
    m_root.DrawList->ClearList();
}

TEST_F(UiBoxWindow, ADropBelowTheTitleStripGoesToTheChildren)
{
    UiBox* titled = new UiBox();
    titled->BoxTitleM().Set(DynamicString<char>("Title"));
    Heard heard;
    titled->ConnectAdd(new RecordingBox(heard));
    m_root.ConnectAdd(titled);
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_FALSE(titled->ProcessWndEvent(PointerEvent(12, 60, 50)));
    EXPECT_EQ(heard.kinds, std::vector<std::int32_t>{12});
    EXPECT_TRUE(titled->ProcessWndEvent(PointerEvent(12, 60, 110)));
    EXPECT_EQ(heard.kinds.size(), 1u);
}

TEST_F(UiBoxWindow, ADraggedBoxIsAHierarchyThatADropDoesNotRead)
{
    UiBox* titled = new UiBox();
    titled->BoxTitleM().Set(DynamicString<char>("Title"));
    m_root.ConnectAdd(titled);
    UiBox* target = new UiBox();
    m_root.ConnectAdd(target);
    ASSERT_TRUE(m_window.Redraw());
    // A press on the title strip writes the box to the exchange file.
    EXPECT_TRUE(titled->ProcessWndEvent(PointerEvent(8, 60, 115)));
    DynamicString<char> folder;
    SysIO::GetPluginDataFolder(GetSysIO(), folder, false);
    std::uint64_t size = 0;
    ASSERT_EQ(SysIO::GetFileSize((std::string(folder.String()) + "/drag_drop.orbak").c_str(), size), 0);
    EXPECT_GT(size, 0u);
    SMaster<Cell> read;
    EXPECT_FALSE(DragDropGate::ReadCell(WndGx::DragDropGateM(), read));

    // Dropped onto a box it changes nothing.
    m_window.Window().AddEvent(new WndEvent(PointerEvent(12, 60, 30)));
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_EQ(m_root.ChildCount(), 2);
    EXPECT_EQ(target->ChildCount(), 0);
}

// ------------------------------------------------------------ messages

TEST_F(UiBoxWindow, SplitToAppendsSplittersAndBoxesOfTheOppositeDirection)
{
    UiBox* box = new UiBox();
    m_root.ConnectAdd(box);
    box->Processing(UiBox_SplitTo2_Msg());
    ASSERT_EQ(box->ChildCount(), 3);
    const std::uint64_t split2[] = {CellKey::UiBox, CellKey::UiSplitter, CellKey::UiBox};
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(box->Child(i).CellSKey(), split2[i]);
    for (int i : {0, 2}) {
        EXPECT_EQ(box->ChildCast<UiBox>(i).ChildLayoutType().m_value, 0);
        EXPECT_EQ(box->ChildCast<UiBox>(i).Layout().m_range_type, UiLayoutMode::relative);
    }
    // Each of the two new boxes follows a splitter.
    box->Processing(UiBox_SplitTo2_Msg());
    ASSERT_EQ(box->ChildCount(), 7);
    for (int i = 3; i < 7; i++)
        EXPECT_EQ(box->Child(i).CellSKey(), i % 2 == 1 ? CellKey::UiSplitter : CellKey::UiBox);

    UiBox* one = new UiBox(ec_LayHV(0), Kind(UiBoxSize::stretch));
    one->ConnectAdd(new UiBox());
    m_root.ConnectAdd(one);
    one->Processing(UiBox_SplitTo3_Msg());
    ASSERT_EQ(one->ChildCount(), 7);
    for (int i = 1; i < 7; i++)
        EXPECT_EQ(one->Child(i).CellSKey(), i % 2 == 1 ? CellKey::UiSplitter : CellKey::UiBox);
    EXPECT_EQ(one->ChildCast<UiBox>(2).ChildLayoutType().m_value, 1);
    ASSERT_TRUE(m_window.Redraw());
    m_window.Save("UiBox_split");
}

TEST_F(UiBoxWindow, ChildLayoutMessagesLayTheChildrenOutAtOnce)
{
    UiBox* box = new UiBox();
    box->ConnectAdd(new UiBox());
    box->ConnectAdd(new UiBox());
    m_root.ConnectAdd(box);
    ASSERT_TRUE(m_window.Redraw());
    box->Processing(UiBox_Set_ChildLayout_Horizontal_Msg());
    EXPECT_EQ(box->ChildLayoutType().m_value, 0);
    EXPECT_EQ(box->ChildCast<UiBox>(0).Box().max.x, 60);
    EXPECT_EQ(box->ChildCast<UiBox>(1).Box().min.x, 60);
    EXPECT_EQ(box->ChildCast<UiBox>(1).Box().max.y, 120);
    EXPECT_TRUE(box->BoxTag().IsDirt());
    box->Processing(UiBox_Set_ChildLayout_Vertical_Msg());
    EXPECT_EQ(box->ChildCast<UiBox>(0).Box().min.y, 60);

    box->Processing(UiBox_Visibility(0));
    EXPECT_EQ(box->Visible().m_value, 0);
    box->Processing(UiBox_Visibility(1));
    EXPECT_EQ(box->Visible().m_value, 1);
}

TEST_F(UiBoxWindow, DeleteAllChildrenLeavesTheBoxEmptyAndMarked)
{
    UiBox* box = new UiBox();
    for (int i = 0; i < 4; i++)
        box->ConnectAdd(new UiBox());
    m_root.ConnectAdd(box);
    ASSERT_TRUE(m_window.Redraw());
    box->Processing(UiBox_DeleteAllChildren_Msg());
    EXPECT_EQ(box->ChildCount(), 0);
    EXPECT_TRUE(box->BoxTag().IsDirt());
    EXPECT_TRUE(m_window.Window().IsDirt());
    ASSERT_TRUE(m_window.Redraw());
    box->Processing(UiBox_DeleteAllChildren_Msg());
    EXPECT_TRUE(box->BoxTag().IsDirt());
}

TEST_F(UiBoxWindow, ABoxDeletedByItsOwnEventGoesWhenTheDispatchReturns)
{
    UiBox* parent = new UiBox();
    Heard before, deleting, after;
    parent->ConnectAdd(new RecordingBox(before));
    parent->ConnectAdd(new SelfDeletingBox(deleting));
    parent->ConnectAdd(new RecordingBox(after));
    m_root.ConnectAdd(parent);
    UiBox* sibling = new UiBox();
    m_root.ConnectAdd(sibling);
    ASSERT_TRUE(m_window.Redraw());

    SSlave<HCell> gone(&parent->ChildM(1));
    m_window.Window().AddEvent(new WndEvent(PointerEvent(7, 10, 10)));
    m_window.Window().AddEvent(new WndEvent(PointerEvent(16, 10, 10)));
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_EQ(before.kinds, (std::vector<std::int32_t>{7, 16}));
    EXPECT_EQ(deleting.kinds, (std::vector<std::int32_t>{7}));
    EXPECT_EQ(after.kinds, (std::vector<std::int32_t>{7, 16}));
    EXPECT_EQ(gone.ObjMP(), nullptr);
    EXPECT_EQ(parent->ChildCount(), 2);

    // Outside a dispatch the deletion is at once.
    SSlave<HCell> second(&parent->ChildM(1));
    parent->ChildCast<UiBox>(1);
    parent->ChildM(1).Processing(UiBox_Delete_Msg());
    EXPECT_EQ(second.ObjMP(), nullptr);
    EXPECT_EQ(parent->ChildCount(), 1);
}

TEST_F(UiBoxWindow, AParentDeletedByAChildsEventGoesAfterEverySiblingHeardIt)
{
    // The middle child asks its parent box to delete itself, as a button
    // inside it would.
    class DeletesParent : public RecordingBox {
    public:
        using RecordingBox::RecordingBox;
        bool ProcessWndEvent(const WndEvent& ev) override
        {
            m_heard.kinds.push_back(ev.Kind);
            ParentCastM<UiBox>().Processing(UiBox_Delete_Msg());
            return false;
        }
    };
    UiBox* parent = new UiBox();
    Heard first, middle, last;
    parent->ConnectAdd(new RecordingBox(first));
    parent->ConnectAdd(new DeletesParent(middle));
    parent->ConnectAdd(new RecordingBox(last));
    UiBox* outer = new UiBox();
    outer->ConnectAdd(parent);
    m_root.ConnectAdd(outer);
    ASSERT_TRUE(m_window.Redraw());
    SSlave<HCell> parent_ref(parent);
    m_window.Window().AddEvent(new WndEvent(PointerEvent(7, 10, 10)));
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_EQ(parent_ref.ObjMP(), nullptr);
    EXPECT_EQ(outer->ChildCount(), 0);
    EXPECT_EQ(first.kinds.size(), 1u);
    EXPECT_EQ(middle.kinds.size(), 1u);
    EXPECT_EQ(last.kinds.size(), 1u);
}

TEST_F(UiBoxWindow, ARootIgnoresItsDeletion)
{
    m_root.Processing(UiBox_Delete_Msg());
    ASSERT_EQ(m_window.Window().ChildCount(), 1);
    EXPECT_EQ(&m_window.Window().ChildM(0), &m_root);
    EXPECT_TRUE(m_window.Redraw());
}

TEST_F(UiBoxWindow, AReplacementTakesTheBoxsPlaceWhereTheParentAcceptsIt)
{
    NoViewportBox* parent = new NoViewportBox();
    parent->ConnectAdd(new UiBox());
    UiBox* replaced = new UiBox();
    parent->ConnectAdd(replaced);
    parent->ConnectAdd(new UiBox());
    m_root.ConnectAdd(parent);
    ASSERT_TRUE(m_window.Redraw());

    HCell_Replace_Act viewport_act;
    UiViewport carried_viewport;
    viewport_act.Processing(carried_viewport);
    replaced->Processing(viewport_act);
    ASSERT_EQ(parent->ChildCount(), 3);
    EXPECT_EQ(&parent->ChildM(1), replaced);

    HCell_Replace_Act act;
    UiBox carried;
    carried.BoxTitleM().Set(DynamicString<char>("New"));
    carried.ConnectAdd(new UiBox());
    act.Processing(carried);
    m_root.Processing(act);
    EXPECT_EQ(&m_window.Window().ChildM(0), &m_root);
    EXPECT_EQ(m_root.ChildCount(), 1);

    SSlave<HCell> old(replaced);
    replaced->Processing(act);
    EXPECT_EQ(old.ObjMP(), nullptr);
    ASSERT_EQ(parent->ChildCount(), 3);
    const UiBox& copy = parent->ChildCast<UiBox>(1);
    EXPECT_STREQ(copy.BoxTitle().m_value.String(), "New");
    EXPECT_EQ(copy.ChildCount(), 1);
    EXPECT_NE(&copy, &carried);
    ASSERT_TRUE(m_window.Redraw());
}

TEST_F(UiBoxWindow, AddChildActionRelaysAndKeepsItsChild)
{
    UiBox* box = new UiBox();
    m_root.ConnectAdd(box);
    ASSERT_TRUE(m_window.Redraw());
    HCell_AddChild_Act act;
    UiBox carried;
    act.Processing(carried);
    box->Processing(act);
    EXPECT_EQ(box->ChildCount(), 0);
    EXPECT_TRUE(box->IsDirt());
    EXPECT_ASRT(box->Processing(HCell_AddChild_Act()), "Processing", "act.ChildCount()>0");
}

} // namespace UiBox_test
