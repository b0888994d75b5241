#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CsToolEnums.h"

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"
#include "testing/StreamBuilder.h"

namespace CsToolEnums_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

const struct {
    std::uint64_t key;
    const char* name;
} kEnums[] = {{0x25de2846192b5d14, "ec_TQuadMode"}, {0xc220fbfc54efb50f, "ec_SingleAll"}};

} // namespace

TEST(CsToolEnums, MadeByKeyTheyAreUnsetWithTwoValues)
{
    for (const auto& e : kEnums)
        ExpectNewEnumByKey(e.key, e.name, 2);
}

// The unset value is stored as such and comes back into a set cell.
TEST(CsToolEnums, TheUnsetValueSurvivesARoundTrip)
{
    for (const auto& e : kEnums) {
        SCOPED_TRACE(e.name);
        const std::unique_ptr<Cell> made(Cell::Create(e.key));
        const Bytes bytes = Exported(*made);
        EXPECT_EQ(bytes, (Bytes{0xff, 0xff, 0xff, 0xff}));
        const std::unique_ptr<Cell> other(Cell::Create(e.key));
        static_cast<EnumICell&>(*other).GetM() = 1;
        ASSERT_TRUE(ImportFrom(*other, bytes));
        EXPECT_EQ(static_cast<const EnumICell&>(*other).Get(), -1);
        static_cast<EnumICell&>(*other).GetM() = 1;
        made->Copy(*other);
        EXPECT_EQ(static_cast<const EnumICell&>(*made).Get(), 1);
    }
}

}  // namespace CsToolEnums_test
