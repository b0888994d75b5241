#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/NetToolActions.h"

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "testing/CellTesting.h"

namespace NetToolActions_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

} // namespace

// The chain tool tells the two apart by key alone; they carry no bytes.
TEST(NetToolActions, BothAreMessageCellsMadeByTheirKeys)
{
    const struct {
        std::uint64_t key;
        const char* name;
    } cases[] = {{0xcd164d41d8cbbdfc, "NetTool_Close"}, {0x60bd4a6b33edcc24, "NetTool_DeleteLast"}};
    for (const auto& c : cases) {
        const std::unique_ptr<Cell> cell = orbak_testing::ExpectRegisteredClass(c.key, c.name, 0x002531b29ce02fc7u);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(orbak_testing::Exported(*cell).empty()) << c.name;
    }
    EXPECT_FALSE(NetTool_Close().IsInherited<NetTool_DeleteLast>());
}

}  // namespace NetToolActions_test
