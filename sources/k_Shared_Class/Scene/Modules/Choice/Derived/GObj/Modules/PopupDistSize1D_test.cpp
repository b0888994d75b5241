#include "Scene/Modules/Choice/Derived/GObj/Modules/PopupDistSize1D.h"

#include <memory>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "testing/CellTesting.h"

namespace PopupDistSize1D_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

} // namespace

TEST(PopupDistSize1D, IsADistSize1DWithItsOwnPresetList)
{
    std::unique_ptr<Cell> cell(Cell::Create(0x73680679045b384e));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->ParentSKey(), 0xe8776f6527e2e5b7u);
    EXPECT_STREQ(cell->CellName(), "PopupDistSize1D");
    EXPECT_TRUE(cell->IsInherited<DistSize1D>());
    EXPECT_TRUE(cell->IsPopup());
    EXPECT_EQ(&cell->PopupManager(), &cell->PopupManagerM());
    // Empty until the combo box first asks for a rebuild.
    EXPECT_EQ(cell->PopupManager().Count(), 0);

    PopupDistSize1D other;
    EXPECT_NE(&other.PopupManager(), &cell->PopupManager());

    // The stream is DistSize1D's: the list is not stored.
    PopupDistSize1D& size = static_cast<PopupDistSize1D&>(*cell);
    size.DistM().m_value = 2.5;
    DistSize1D plain;
    plain.DistM().m_value = 2.5;
    EXPECT_EQ(size.Tags().Count(), 1);
    EXPECT_EQ(orbak_testing::Exported(size), orbak_testing::Exported(plain));
}

}  // namespace PopupDistSize1D_test
