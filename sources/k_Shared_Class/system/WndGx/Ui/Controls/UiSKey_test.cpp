#include "system/WndGx/Ui/Controls/UiSKey.h"

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "system/Gates/DragDropGate.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/SysIO.h"
#include "system/WndGx/RegisterToolkitCells.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/UiBoxMsg.h"
#include "system/WndGx/WndGx.h"
#include "testing/CellTesting.h"
#include "testing/TempDir.h"
#include "testing/ToolkitWindow.h"

namespace UiSKey_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterToolkitCells});

using orbak_testing::PointerEvent;

// The cell that holds the key: a U64Cell with its own master.
using Holder = orbak_testing::SelfMastered<U64Cell>;

} // namespace

TEST(UiSKey, TheTextNamesTheClassOrSaysWhyNot)
{
    const struct {
        std::uint64_t key;
        const char* text;
    } cases[] = {
        {0x7bc68cd795ac697f, "UiButton (0x7bc68cd795ac697f)"},
        {0, "no cell (0x0000000000000000)"},
        {1, "invalid key (0x0000000000000001)"},
        {0x4dbae6439c1e6cab, "invalid key (0x4dbae6439c1e6cab)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UiSKey::KeyText(c.key), c.text);
}

TEST(UiSKey, ADroppedCellOnTheEdgeWritesItsKeyADroppedBoxNothing)
{
    // The exchange file lives under the home folder.
    orbak_testing::TempHome home;
    DynamicString<char> folder;
    SysIO::GetPluginDataFolder(GetSysIO(), folder, true);
    orbak_testing::ToolkitWindow window;
    UiSKey* field = static_cast<UiSKey*>(Cell::Create(CellKey::UiSKey));
    window.Root().ConnectAdd(field);
    Holder holder;
    holder.m_value = 0x7bc68cd795ac697f;
    field->m_key_msg.MoveObj(U64Cell::Create());
    field->m_key_target = &holder;
    ASSERT_TRUE(window.Redraw());
    EXPECT_EQ(field->ReadKey(), 0x7bc68cd795ac697fu);
    EXPECT_TRUE(field->m_caption_mesh->HasTriangles());
    field->RefreshMinSize();
    EXPECT_EQ(field->m_min_size.x, 20);

    const FltBox2 b = field->Box();
    UiBox_Title title;
    ASSERT_TRUE(DragDropGate::WriteCell(WndGx::DragDropGateM(), title));
    EXPECT_TRUE(field->ProcessWndEvent(PointerEvent(12, b.max.x, b.max.y)));
    EXPECT_EQ(holder.m_value, 0x59fc1f6d05988546u);
    EXPECT_EQ(UiSKey::KeyText(field->ReadKey()), "UiBox_Title (0x59fc1f6d05988546)");

    UiBox box;
    DragDropGate::WriteCell(WndGx::DragDropGateM(), box);
    EXPECT_TRUE(field->ProcessWndEvent(PointerEvent(12, b.min.x, b.min.y)));
    EXPECT_EQ(holder.m_value, 0x59fc1f6d05988546u);

    // Outside: answered, nothing read.
    ASSERT_TRUE(DragDropGate::WriteCell(WndGx::DragDropGateM(), U64Cell()));
    EXPECT_TRUE(field->ProcessWndEvent(PointerEvent(12, b.max.x + 1, b.max.y)));
    EXPECT_EQ(holder.m_value, 0x59fc1f6d05988546u);
}

} // namespace UiSKey_test
