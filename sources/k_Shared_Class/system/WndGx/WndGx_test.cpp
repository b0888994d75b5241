#include "system/WndGx/WndGx.h"
#include "system/WndGx/Soft_platf/SfWndGx.h"

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "system/Gates/GateKey.h"
#include "system/Gates/RegisterGateCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace WndGx_test {

namespace {

class TestWnd : public SfWndGx {
public:
    bool WriteClipboard(const DynamicString<char>&) override { return true; }
    void ReadClipboard(DynamicString<char>&) override {}
};

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells});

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

}  // namespace WndGx_test
