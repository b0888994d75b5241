#include "system/WndGx/RegisterToolkitCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <fstream>
#include <memory>
#include <string>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Lang/MemBlock.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/WndGx/WndGx.h"
#include "testing/CellTesting.h"
#include "testing/SeedWriters.h"
#include "testing/ToolkitCellsFixture.h"

namespace RegisterToolkitCells_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGateCells, RegisterToolkitCells});

} // namespace

// The toolkit's classes and the six core cells its boxes and controls hold.
TEST(RegisterToolkitCells, EachClassMadeByKeyAnswersTheKeyParentAndNameOfTheClassList)
{
    constexpr std::uint64_t box = 0x32f319c7f7971a24, cell = CellKey::Cell, boolcell = CellKey::BoolCell;
    struct Case {
        const char* name;
        std::uint64_t key;
        std::uint64_t parent;
    };
    const Case cases[] = {
        {"UiBox", 0x32f319c7f7971a24, 0x3c9b5c209794d713},
        {"UiRoot", 0x159d7c1a56051d5b, box},
        {"UiSplitter", 0xe29550a06cbae62c, box},
        {"UiViewport", 0xbc4e74eae9e84fa7, box},
        {"UiText", 0xbab0fb33125ac0a0, box},
        {"ec_UiTextType", 0x98aeb2b207986107, cell},
        {"UiEdit", 0x3362655e8f10fafa, box},
        {"UiButton", 0x7bc68cd795ac697f, box},
        {"ec_UiSymbol", 0xfcb769b20aa4216a, cell},
        {"UiPanel", 0x5816b57938c0e183, box},
        {"UiImage", 0x27194686170eb9d5, box},
        {"UiEnum", 0x3259958af1ef2613, box},
        {"UiScroll", 0x314baec43882e100, box},
        {"UiScrollView", 0x042d3a16e66607e1, box},
        {"UiGrid", 0xafffeedecf87d494, box},
        {"UiCombo", 0x6ccc45d7847db661, box},
        {"ec_UiComboState", 0xc8eaee8a0e9ee898, cell},
        {"UiSKey", 0xbde251d06b19b464, box},
        {"UiBox_SplitTo2_Msg", 0x79ed0fab14f760aa, cell},
        {"UiBox_SplitTo3_Msg", 0x0ee76723e0558fda, cell},
        {"UiBox_Set_ChildLayout_Horizontal_Msg", 0x92c9469b4a842230, cell},
        {"UiBox_Set_ChildLayout_Vertical_Msg", 0x2657f18185c07985, cell},
        {"UiBox_Delete_Msg", 0xbe00becaa36dd79b, cell},
        {"UiBox_DeleteAllChildren_Msg", 0x5a1b19b7a830d619, cell},
        {"UiBox_Generate_CellsList_Msg", 0xb97a8a1f53ba86c3, cell},
        {"UiBox_Visibility", 0x56ad3fab66ea358d, cell},
        {"UiBox_Process_TimeDelta_Act", 0x8f1c009e08b2ca6b, CellKey::FloatCell},
        {"UiBox_Title", 0x59fc1f6d05988546, CellKey::StringCell},
        {"WndGx_CreateNew_Msg", 0x1acf30056ec2cc28, cell},
        {"UiEnum_Button_State_Act", 0xac3a147ade0d4372, boolcell},
        {"UiEnum_Button_Visibility_Act", 0xa6c439634f51b86c, boolcell},
        {"UiScrollView_Button_Vis_Act", 0xc5e2f282b6931b4a, boolcell},
        {"UiScrollView_ScrollUp_Msg", 0x3471367fb6b90db4, cell},
        {"UiScrollView_ScrollDown_Msg", 0x0c9786ea78617c6a, cell},
        {"UiMasterCell", 0x98f2ce35a82a77a3, box},
        {"UiSlaveCell", 0x1b65c7136fc531d2, box},
        // The core's.
        {"ec_LayHV", 0x999968b1dd92d6b2, cell},
        {"ec_UiBoxVisibility", 0x61d3c58e265a0577, cell},
        {"ec_LRC", 0x8c996939f313b6db, CellKey::EnumICell},
        {"ec_DUC", 0x5b14c107ccd700fa, CellKey::EnumICell},
        {"fc_UiButtMode", 0xa4f842e92a2ff2b4, CellKey::FlagsCell},
        {"fc_UiEditStyle", 0xb72df741f08d87e7, CellKey::FlagsCell},
    };
    for (const Case& c : cases)
        orbak_testing::ExpectRegisteredClass(c.key, c.name, c.parent);

    // Every class the toolkit registers is in the table above, or the window.
    DynamicArray<CellRegistration> toolkit;
    RegisterToolkitCells(toolkit);
    EXPECT_EQ(toolkit.Count() + 6, 43);
    for (int i = 0; i < toolkit.Count(); i++) {
        const std::uint64_t key = toolkit[i].m_key;
        const bool listed = std::any_of(std::begin(cases), std::end(cases), [key](const Case& c) { return c.key == key; });
        EXPECT_TRUE(listed || key == 0xe3e92fc1dca177d9) << std::hex << key;
    }

    // The abstract window is registered and made by key as nothing.
    const CellClassRecord* window = s_cell_table.FindP(CellTableKey{0xe3e92fc1dca177d9});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_second.m_create(), nullptr);
    EXPECT_EQ(window->m_second.m_parent_skey(), 0x441ec00aae3b4de5u);
    EXPECT_TRUE(Cell::IsInherited(0xe29550a06cbae62c, CellKey::HCell));
}

// The toolkit cells fuzz target's seeds: each class's stream after its
// picking byte; fuzz/make-seeds writes them.
ORBAK_SEED_WRITER(ToolkitCells)
{
    const std::string folder = orbak_testing::SeedFolder("ToolkitCells");
    for (std::size_t i = 0; i < orbak_testing::kToolkitCellCount; i++) {
        std::unique_ptr<Cell> cell(orbak_testing::kToolkitCells[i].make());
        MemBlock block(orbak_testing::kOneBlock);
        MemBlockWriter writer(block);
        ASSERT_TRUE(cell->Export(writer));
        const orbak_testing::Bytes bytes = orbak_testing::Contents(block);
        std::ofstream out(folder + "/" + orbak_testing::kToolkitCells[i].name, std::ios::binary);
        out.put(char(i));
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
}

} // namespace RegisterToolkitCells_test
