#include "Scene/Modules/Choice/Derived/GObj/Modules/ObjPanel.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"

namespace ObjPanel_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

// Whatever the stream holds, the legacy panel takes nothing of it: the cell
// stream skips its record by the stored size.
TEST(ObjPanel, ImportReadsNothing)
{
    std::unique_ptr<Cell> panel = orbak_testing::ExpectRegisteredClass(CellKey::ObjPanel, "ObjPanel", CellKey::HCell);
    ASSERT_NE(panel, nullptr);
    for (const orbak_testing::Bytes& bytes : {orbak_testing::Bytes{}, orbak_testing::Bytes{1, 2, 3, 4, 5}}) {
        std::uint64_t left = 0;
        EXPECT_TRUE(orbak_testing::ImportFrom(*panel, bytes, &left));
        EXPECT_EQ(left, bytes.size());
    }
}

} // namespace

} // namespace ObjPanel_test
