#include "Scene/Modules/Choice/Derived/GObj/Modules/DistUnits.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/OptTesting.h"

namespace DistUnits_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

std::string Text(std::int32_t unit_value, int precission, double length, std::int32_t* chosen = nullptr)
{
    ec_DistUnits unit(unit_value);
    DynamicString<char> text("left over");
    UnitName(text, unit, precission, length);
    if (chosen != nullptr)
        *chosen = unit.m_value;
    return text.String();
}

struct Case {
    std::int32_t unit;
    int precission;
    double length;
    const char* text;
    std::int32_t chosen;
};

} // namespace

TEST(DistUnits, EnumHasThirteenUnitsAndStartsUnset)
{
    EXPECT_EQ(ec_DistUnits::CellSKeyStat(), 0xccd5ceac61e22790u);
    EXPECT_EQ(ec_DistUnits::ParentSKeyStat(), 0x4dbae6439c1e6cabu);
    EXPECT_STREQ(ec_DistUnits::CellNameStat(), "ec_DistUnits");
    const ec_DistUnits unit;
    EXPECT_EQ(unit.Get(), -1);
    EXPECT_EQ(unit.ValueCount(), 13);
}

TEST(UnitName, WritesTheLengthInTheChosenUnit)
{
    const Case cases[] = {
        // Automatic metric, decimals by size.
        {0, -1, 1234.5, "1.2345[km]", 3},
        {0, -1, 0.25, "250.00[mm]", 7},
        {0, -1, -3.0, "-3.0000[m]", 4},
        {0, -1, 0.0, "0.0000[nm]", 9},
        {0, -1, -0.0, "0.0000[nm]", 9},
        {0, -1, 0.5, "500.00[mm]", 7},
        {0, -1, 999.9, "999.90[m]", 4},
        {0, -1, 1000.0, "1.0000[km]", 3},
        {0, -1, 2500000.0, "2.5000[Mm]", 2},
        {0, -1, 0.0000025, "2.5000[um]", 8},
        {0, -1, 0.0000000025, "2.5000[nm]", 9},
        // Decimetres and centimetres are never picked.
        {0, -1, 0.05, "50.000[mm]", 7},
        // Automatic imperial.
        {1, -1, 0.3, "11.811[in]", 12},
        {1, -1, 2.0, "6.5617[ft]", 11},
        {1, -1, 1609.344, "1.0000[mi]", 10},
        {1, -1, 0.3048, "1.0000[ft]", 11},
        // Fixed units and decimals.
        {6, 2, 1.5, "150.00[cm]", 6},
        {6, 2, -1.5, "-150.00[cm]", 6},
        {4, 0, 2.6, "3[m]", 4},
        {7, 9, 1.0, "1000.000000000[mm]", 7},
        {3, 2, 1.0, "0.00[km]", 3},
        // Automatic decimals at the step: 10000 of the unit shows none.
        {4, -1, 10000.0, "10000[m]", 4},
        {4, -1, 9999.5, "9999.5[m]", 4},
        {4, -1, 100.0, "100.00[m]", 4},
        {4, -1, 10.0, "10.000[m]", 4},
    };
    for (const Case& c : cases) {
        std::int32_t chosen = -2;
        EXPECT_EQ(Text(c.unit, c.precission, c.length, &chosen), c.text) << c.unit << " " << c.length;
        EXPECT_EQ(chosen, c.chosen) << c.text;
    }
}

// One unit's worth of each fixed unit reads 1; checks every text and size.
TEST(UnitName, EveryFixedUnitHasItsTextAndSize)
{
    const struct {
        std::int32_t unit;
        double metres;
        const char* text;
    } units[] = {
        {2, 1000000, "1.0000[Mm]"}, {3, 1000, "1.0000[km]"}, {4, 1, "1.0000[m]"},
        {5, 0.1, "1.0000[dm]"},     {6, 0.01, "1.0000[cm]"}, {7, 0.001, "1.0000[mm]"},
        {8, 1e-6, "1.0000[um]"},    {9, 1e-9, "1.0000[nm]"}, {10, 1609.344, "1.0000[mi]"},
        {11, 0.3048, "1.0000[ft]"}, {12, 0.0254, "1.0000[in]"},
    };
    for (const auto& u : units) {
        EXPECT_EQ(Text(u.unit, -1, u.metres), u.text);
        ec_DistUnits unit(u.unit);
        EXPECT_EQ(UnitSize(unit, 5.0), u.metres);
        EXPECT_EQ(unit.m_value, u.unit);
    }
}

TEST(UnitName, TextIsCutAt128Characters)
{
    // 1e200 m in nanometres: 209 digits without decimals, so the unit is cut.
    const std::string text = Text(9, -1, 1e200);
    EXPECT_EQ(text.size(), 128u);
    EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos);
}

TEST(UnitName, NonFiniteLengthsStillGiveText)
{
    EXPECT_EQ(Text(0, -1, std::numeric_limits<double>::infinity()), "inf[Mm]");
    EXPECT_EQ(Text(0, -1, -std::numeric_limits<double>::infinity()), "-inf[Mm]");
    EXPECT_EQ(Text(0, 2, std::numeric_limits<double>::quiet_NaN()), "nan[nm]");
}

TEST(DistUnitName, LeavesTheCallersUnitAlone)
{
    const ec_DistUnits automatic(0);
    DynamicString<char> text;
    DistUnitName(text, automatic, -1, 1234.5);
    EXPECT_STREQ(text.String(), "1.2345[km]");
    EXPECT_EQ(automatic.m_value, 0);

    ec_DistUnits imperial(1);
    DistUnitName(text, imperial, 3, -0.3);
    EXPECT_STREQ(text.String(), "-11.811[in]");
    EXPECT_EQ(imperial.m_value, 1);
}

TEST(UnitNameDeathTest, UnitOutsideTheTableStops)
{
    EXPECT_ASRT(Text(-1, 2, 1.0), "UnitSize", "unit.m_value>=0 && unit.m_value<ec_DistUnits::count");
    EXPECT_ASRT(Text(13, 2, 1.0), "UnitSize", "unit.m_value>=0 && unit.m_value<ec_DistUnits::count");
}

TEST(UnitNameDeathTest, DecimalsOutsideTheRangeStop)
{
    EXPECT_ASRT(Text(4, 10, 1.0), "UnitName", "precission>=0 && precission<=9");
    EXPECT_ASRT(Text(4, -2, 1.0), "UnitName", "precission>=0 && precission<=9");
}

// Stored options may hold any number; each bad one reads as its default, the
// other is kept. Without a tree the defaults hold.
TEST(GlobalDistUnits, ReadsTheLiveTreeWithDefaultsForBadValues)
{
    const DistUnitsSetting none = GlobalDistUnits();
    EXPECT_EQ(none.m_system, 0);
    EXPECT_EQ(none.m_digits, 2);

    orbak_testing::LiveOpt opt;
    const struct {
        std::int32_t system, digits;
        std::int32_t read_system, read_digits;
    } cases[] = {
        {0, 2, 0, 2}, {12, 9, 12, 9}, {1, -1, 1, -1}, {0, 0, 0, 0},
        {13, -1, 0, -1}, {-1, 5, 0, 5}, {4, 10, 4, 2}, {4, -2, 4, 2},
        {INT32_MIN, INT32_MAX, 0, 2},
    };
    for (const auto& c : cases) {
        opt.SetUnits(c.system, c.digits);
        const DistUnitsSetting read = GlobalDistUnits();
        EXPECT_EQ(read.m_system, c.read_system) << c.system;
        EXPECT_EQ(read.m_digits, c.read_digits) << c.digits;
    }
}

}  // namespace DistUnits_test
