#include "system/WndGx/WndGx.h"
#include "system/WndGx/Soft_platf/SfWndGx.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "_KTL_/Lang/MemBlock.h"
#include "platform/system/PlatformScript.h"
#include "system/Gates/DragDropGate.h"
#include "system/SysIO.h"
#include "system/WndGx/Draw/Soft_platf/SfRenderTargetGx.h"
#include "system/WndGx/Draw/Soft_platf/SfTextureGx.h"
#include "system/WndGx/RegisterToolkitCells.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/UiBoxMsg.h"
#include "testing/TempDir.h"
#include "testing/ToolkitWindow.h"

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "system/Gates/GateKey.h"
#include "system/Gates/RegisterGateCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/TestOpener.h"

namespace WndGx_test {

namespace {

class TestWnd : public SfWndGx {
public:
    bool WriteClipboard(const DynamicString<char>&) override { return true; }
    void ReadClipboard(DynamicString<char>&) override {}
};

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterToolkitCells});

// An entry under "window.orbak" holding cell (or nothing), as a window's
// owner would make it.
void Enter(GCell* cell)
{
    GCellTableItem* item = new GCellTableItem;
    item->m_first.MoveObj(new HddGateKey(Path<char>("window.orbak")));
    if (cell != nullptr)
        item->m_second.MoveObj(cell);
    ASSERT_TRUE(s_gcelltable.Move(item, 1));
}

} // namespace

TEST(WndGx, IsAnAbstractGCellClass)
{
    EXPECT_EQ(WndGx::CellSKeyStat(), 0xe3e92fc1dca177d9ULL);
    EXPECT_EQ(WndGx::ParentSKeyStat(), 0x441ec00aae3b4de5ULL);
    EXPECT_STREQ(WndGx::CellNameStat(), "WndGx");
    EXPECT_EQ(WndGx::Create(), nullptr);
}

// Each case runs in the death test's own process, so the table starts empty.
TEST(WndGxDeathTest, WndMStopsWithoutAWindowUnderItsPath)
{
    EXPECT_ASRT(WndGx::WndM(), "WndM", "\"WndGx is not in GCellTable? .. or has different path!\" && item != nullptr");
    EXPECT_ASRT(
        {
            Enter(nullptr);
            WndGx::WndM();
        },
        "WndM", "\"WndGx is not in GCellTable?\" && gate_owner.IsObj()");
    EXPECT_ASRT(
        {
            Enter(new GCell());
            WndGx::WndM();
        },
        "WndM", "\"Duplicate key in GCellTable?\" && gate_owner->CellSKey() == 0xe3e92fc1dca177d9");
}

TEST(WndGx, WndMAnswersTheRegisteredWindow)
{
    TestWnd* wnd = new TestWnd();
    Enter(wnd);
    EXPECT_EQ(&WndGx::WndM(), wnd);
}

namespace {

WndEvent* Event(std::int32_t kind, float x, float y, std::uint8_t inside = 0)
{
    return new WndEvent(orbak_testing::PointerEvent(kind, x, y, inside));
}

// Counts its layouts and the time steps it gets; on its first pointer move it
// queues one more event on its window.
class CountingBox : public UiBox {
public:
    void RefreshLayout() override
    {
        layouts++;
        UiBox::RefreshLayout();
    }
    bool ProcessWndEvent(const WndEvent& ev) override
    {
        kinds.push_back(ev.Kind);
        if (ev.Kind == 7 && kinds.size() == 1)
            static_cast<WndGx&>(UiRootM().ParentCastM<HCell>()).AddEvent(Event(99, 1, 1));
        return UiBox::ProcessWndEvent(ev);
    }
    SSlave<Cell> Processing(const Cell& msg) override
    {
        if (msg.CellSKey() == CellKey::UiBox_Process_TimeDelta_Act)
            steps.push_back(static_cast<const FloatCell&>(msg).m_value);
        return UiBox::Processing(msg);
    }
    int layouts = 0;
    std::vector<std::int32_t> kinds;
    std::vector<float> steps;
};

// A window at a position with a name, noting what Init was given.
class PlacedWnd : public SfWndGx {
public:
    bool Init(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, bool flag, const char* name) override
    {
        init = {x, y, w, h, flag ? 1 : 0};
        init_name = name;
        return true;
    }
    void GetPos(std::int32_t& x, std::int32_t& y) const override
    {
        x = 12;
        y = -7;
    }
    DynamicString<char> Name() const override { return DynamicString<char>("Preview"); }
    std::vector<int> init;
    std::string init_name;
};

class WndGxFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        DynamicString<char> folder;
        SysIO::GetPluginDataFolder(GetSysIO(), folder, true);
        m_exchange = std::string(folder.String()) + "/drag_drop.orbak";
        m_log = m_dir.File("opener.log");
        orbak_testing::UseTestOpener(m_log);
        orbak_platform::SetExecutablePath("/Applications/Host.app/Contents/MacOS/Host");
    }
    void TearDown() override
    {
        orbak_testing::ResetTestOpener();
        orbak_platform::SetExecutablePath(nullptr);
    }

    std::vector<std::string> Arguments() const
    {
        std::vector<std::string> lines;
        std::ifstream in(m_log);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    std::uint64_t ExchangeSize() const
    {
        std::uint64_t size = 0;
        return SysIO::GetFileSize(m_exchange.c_str(), size) == 0 ? size : ~0ull;
    }
    void DragCreateNew()
    {
        ASSERT_TRUE(DragDropGate::WriteCell(WndGx::DragDropGateM(), WndGx_CreateNew_Msg()));
        ASSERT_GT(ExchangeSize(), 0u);
    }

    orbak_testing::TempHome m_home;
    orbak_testing::TempDir m_dir;
    std::string m_exchange;
    std::string m_log;
    orbak_testing::ToolkitWindow m_window;
    UiRoot& m_root = m_window.Root();
};

} // namespace

TEST_F(WndGxFrame, ACleanWindowWithAnEmptyQueueOnlyAdvancesTheTimer)
{
    CountingBox* box = new CountingBox();
    box->ConnectAdd(new UiBox());
    m_root.ConnectAdd(box);
    ASSERT_TRUE(m_window.Redraw());
    EXPECT_EQ(box->layouts, 1);
    EXPECT_FALSE(m_window.Window().IsDirt());

    // A mark on the target that a drawing frame would clear.
    DrawGx& list = m_root.DrawList.ObjM();
    static_cast<SfRenderTargetGx&>(m_window.Target()).ColorP()->Fill(0xFF123456);
    std::uint8_t before[3] = {0, 0, 0};
    ASSERT_TRUE(list.ReadPixels(60, 60, 1, 1, before, 0));
    ASSERT_EQ(before[0], 0x12);
    const std::int64_t clock = m_root.m_timer.m_last_clock;
    for (std::clock_t start = std::clock(); std::clock() == start;) {
    }
    m_window.Window().Frame();
    EXPECT_GT(m_root.m_timer.m_last_clock, clock);
    EXPECT_EQ(box->layouts, 1);
    std::uint8_t rgb[3] = {0, 0, 0};
    ASSERT_TRUE(list.ReadPixels(60, 60, 1, 1, rgb, 0));
    EXPECT_EQ(rgb[0], 0x12);
    EXPECT_EQ(rgb[2], 0x56);
}

TEST_F(WndGxFrame, AWindowBelowTheRootsMinimumGrowsOnePixelBeyondIt)
{
    orbak_testing::ToolkitWindow small(100, 40);
    small.Root().m_min_size = Vec2<float>(150, 30);
    small.Window().SetDirt();
    small.Window().Frame();
    std::int32_t w = 0, h = 0;
    small.Window().GetSize(w, h);
    EXPECT_EQ(w, 151);
    EXPECT_EQ(h, 40);
    EXPECT_EQ(small.Root().Box().max.x, 151);
    EXPECT_FALSE(small.Window().IsDirt());
}

TEST_F(WndGxFrame, AnEventAddedByAHandlerIsDispatchedInTheSamePass)
{
    CountingBox* box = new CountingBox();
    m_root.ConnectAdd(box);
    ASSERT_TRUE(m_window.Redraw());
    m_window.Window().AddEvent(Event(7, 5, 5));
    m_window.Window().Frame();
    EXPECT_EQ(box->kinds, (std::vector<std::int32_t>{7, 99}));
    EXPECT_EQ(m_window.Window().m_events.Count(), 0);
}

TEST_F(WndGxFrame, ADropInsideOnTheWindowsEdgeEmptiesTheExchangeFile)
{
    DragCreateNew();
    m_window.Window().AddEvent(Event(12, 120, 120, 1));
    m_window.Window().Frame();
    EXPECT_EQ(ExchangeSize(), 0u);
    EXPECT_TRUE(Arguments().empty());

    // Outside the window nothing is consumed.
    DragCreateNew();
    m_window.Window().AddEvent(Event(12, 120.5f, 121, 1));
    m_window.Window().Frame();
    EXPECT_GT(ExchangeSize(), 0u);
}

TEST_F(WndGxFrame, ADroppedCreateNewMessageStartsTheHostAtTheDropPoint)
{
    DragCreateNew();
    const std::uint64_t size = ExchangeSize();
    m_window.Window().AddEvent(Event(12, 12.7f, 30.2f));
    m_window.Window().Frame();
    EXPECT_EQ(Arguments(), (std::vector<std::string>{"/Applications/Host.app", "--args", "-drop", "-window_pos", "12", "30"}));
    EXPECT_EQ(ExchangeSize(), size);

    // A failing start falls back to the inside test.
    orbak_testing::UseTestOpener(m_log, 127);
    m_window.Window().AddEvent(Event(12, 12.7f, 30.2f));
    m_window.Window().Frame();
    EXPECT_EQ(ExchangeSize(), 0u);
}

TEST_F(WndGxFrame, ADropPointWithoutAnIntegerPixelStartsNothingAndIsNotInside)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float points[][2] = {{std::nanf(""), 10}, {10, inf}, {-inf, 10}, {3e9f, 10}, {10, -3e9f}};
    for (const auto& p : points) {
        DragCreateNew();
        m_window.Window().AddEvent(Event(12, p[0], p[1]));
        m_window.Window().AddEvent(Event(12, p[0], p[1], 1));
        m_window.Window().Frame();
        EXPECT_TRUE(Arguments().empty()) << p[0] << ", " << p[1];
        EXPECT_GT(ExchangeSize(), 0u) << p[0] << ", " << p[1];
    }
}

TEST_F(WndGxFrame, ProcessTimersGivesEveryLiveConnectionOneStepOfTheStoredDelta)
{
    CountingBox* a = new CountingBox();
    CountingBox* b = new CountingBox();
    CountingBox* gone = new CountingBox();
    for (CountingBox* box : {a, gone, b}) {
        m_root.ConnectAdd(box);
        m_root.m_timer.AddAndShrink(box->ThisSM());
    }
    UiBox::DeleteFromParent(*gone);
    m_root.m_timer.m_last_clock -= 250000;
    m_window.Window().ProcessTimers(m_root.m_timer);
    const float delta = m_root.m_timer.m_last_delta;
    EXPECT_GE(delta, 0.25f);
    EXPECT_EQ(a->steps, std::vector<float>{delta});
    EXPECT_EQ(b->steps, std::vector<float>{delta});
    EXPECT_EQ(m_root.m_timer.Count(), 2);
}

TEST(WndGx, ExportThenImportInitsAnotherWindowWithTheSameValues)
{
    PlacedWnd source;
    source.SetPixelSize(200, 80);
    MemBlock block(orbak_testing::kOneBlock);
    MemBlockWriter writer(block);
    ASSERT_TRUE(source.Export(writer));
    PlacedWnd target;
    {
        MemBlockReader reader(block);
        ASSERT_TRUE(target.Import(reader, 2018.31));
    }
    EXPECT_EQ(target.init, (std::vector<int>{12, -7, 200, 80, 1}));
    EXPECT_EQ(target.init_name, "Preview");

    const orbak_testing::Bytes bytes = orbak_testing::Contents(block);
    for (size_t cut = 0; cut < bytes.size(); cut++) {
        PlacedWnd refused;
        MemBlock part(orbak_testing::kOneBlock);
        MemBlockWriter w(part);
        w.WriteNextRaw(bytes.data(), cut);
        MemBlockReader reader(part);
        EXPECT_FALSE(refused.Import(reader, 2018.31)) << cut;
        EXPECT_TRUE(refused.init.empty()) << cut;
    }
}

TEST(WndGxDeathTest, AWindowTakesOnlyARootAndFramesOnlyWithOne)
{
    EXPECT_ASRT(
        {
            SfWndGx window;
            window.ConnectAdd(new UiBox());
        },
        "ConnectAdd", "\"Cannot connect!\" && can_connect");
    EXPECT_ASRT(
        {
            SfWndGx window;
            window.Frame();
        },
        "CheckRoot", "w.ChildCount() == 1");
    EXPECT_ASRT(
        {
            SfWndGx window;
            window.UiRootM();
        },
        "UiRootM", "\"Window not initialized properly!\" && false");
}

TEST(WndGx, AWindowWithoutAChildIgnoresSizeChanged)
{
    SfWndGx window;
    window.SetSize(30, 20);
    std::int32_t w = 0, h = 0;
    window.GetSize(w, h);
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 20);
    DynamicString<char> text("x");
    EXPECT_FALSE(window.WriteClipboard(text));
    window.ReadClipboard(text);
    EXPECT_TRUE(text.IsEmpty());
}

}  // namespace WndGx_test
