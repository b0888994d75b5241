#include "Scene/Modules/Choice/Derived/GObj/Modules/UnitsData.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace UnitsData_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

const std::vector<OptTagRow> kUnitsRows = {
    EnumRow("System", CellKey::ec_DistUnits, 0),
    IntRow("Digits", 2),
    IntRow("KnotDigits", 2),
};

} // namespace

TEST(UnitsData, ANewGroupHoldsItsTableMarked)
{
    std::unique_ptr<Cell> cell(Cell::Create(CellKey::UnitsData));
    ASSERT_NE(cell, nullptr);
    UnitsData& units = static_cast<UnitsData&>(*cell);
    EXPECT_EQ(units.ParentSKey(), CellKey::HCell);
    EXPECT_STREQ(units.CellName(), "UnitsData");
    ExpectTable(units, kUnitsRows);
    ExpectEveryTagMarked(units);
    ExpectAllocTagsKeepsTheBlock(units, kUnitsRows);
}

TEST(UnitsData, SetDefaultRestoresTheTable)
{
    UnitsData units;
    ExpectSetDefaultRestoresTheTable(units, kUnitsRows);
}

TEST(UnitsData, StreamRoundTripGivesBackEveryValue)
{
    UnitsData units;
    UnitsData fresh;
    ExpectStreamRoundTrip(units, fresh);
}

}  // namespace UnitsData_test
