#include "system/WndGx/Ui/Controls/UiCombo.h"

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/WndGx/Draw/Soft_platf/SfMeshGx.h"
#include "system/WndGx/RegisterToolkitCells.h"
#include "system/WndGx/Ui/Controls/UiRoot.h"
#include "system/WndGx/Ui/UiBox.h"
#include "testing/CellTesting.h"
#include "testing/ToolkitWindow.h"

namespace UiCombo_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterToolkitCells});

using orbak_testing::PointerEvent;

// A box that counts the events it is handed.
class Counter : public UiBox {
public:
    bool ProcessWndEvent(const WndEvent&) override
    {
        ++heard;
        return true;
    }
    int heard = 0;
};

} // namespace

TEST(UiCombo, ItsStateColoursTheMeshesRebuiltAndItTakesNoEvents)
{
    orbak_testing::ToolkitWindow window;
    UiCombo* combo = static_cast<UiCombo*>(Cell::Create(CellKey::UiCombo));
    window.Root().ConnectAdd(combo);
    Counter* child = new Counter();
    combo->ConnectAdd(child);
    ASSERT_TRUE(window.Redraw());
    const auto& back = static_cast<const SfMeshGx&>(combo->m_back_mesh.Obj()).Triangles().pos_col;
    const auto& caption = static_cast<const SfMeshGx&>(combo->m_caption_mesh.Obj()).Triangles().pos_col_uv;
    ASSERT_EQ(back.Count(), 6);
    EXPECT_EQ(back[0].color, 0xFF223344u);
    EXPECT_FALSE(combo->m_caption_mesh->HasTriangles());
    combo->RefreshMinSize();
    EXPECT_EQ(combo->m_min_size.x, 20);
    EXPECT_EQ(combo->m_min_size.y, 20);

    const struct {
        std::int32_t state;
        std::uint32_t back, text;
    } cases[] = {{3, 0xFF333333, 0xFF666666}, {7, 0xFF223344, 0xFFBBBBBB}, {1, 0xFF334455, 0xFFEEEEEE}};
    for (const auto& c : cases) {
        combo->StateM().m_value = c.state;
        combo->TitleDirt().m_value.SetString("Pick");
        UiBox::InvalidateLayout(*combo);
        ASSERT_TRUE(window.Redraw());
        EXPECT_EQ(back[0].color, c.back) << c.state;
        ASSERT_GT(caption.Count(), 0);
        EXPECT_EQ(caption[0].color, c.text) << c.state;
    }

    for (const std::int32_t kind : {1, 14, 2, 7})
        EXPECT_FALSE(combo->ProcessWndEvent(PointerEvent(kind, 60, 60))) << kind;
    window.Window().DispatchEvent(PointerEvent(1, 60, 60));
    EXPECT_EQ(child->heard, 0);
}

TEST(UiComboState, StreamsItsFourBytes)
{
    EXPECT_EQ(ec_UiComboState().m_value, -1);
    const orbak_testing::Bytes bytes = orbak_testing::Exported(ec_UiComboState(3));
    EXPECT_EQ(bytes, (orbak_testing::Bytes{3, 0, 0, 0}));
}

} // namespace UiCombo_test
