#include "Scene/Modules/Choice/Derived/GObj/Modules/DistSize1D.h"

#include <memory>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/DistUnits.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "platform/system/RecordingSysIO.h"
#include "testing/CellTesting.h"
#include "testing/OptTesting.h"

namespace DistSize1D_test {

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

using orbak_platform::RecordingSysIO;

class DistSize1DTest : public ::testing::Test {
protected:
    void TearDown() override { RecordingSysIO::SetMasterScale(1.0); }

    orbak_testing::LiveOpt m_opt;
};

} // namespace

TEST(DistSize1D, HoldsOneDistTag)
{
    std::unique_ptr<Cell> cell(Cell::Create(0xe8776f6527e2e5b7));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->ParentSKey(), 0x3c9b5c209794d713u);
    EXPECT_STREQ(cell->CellName(), "DistSize1D");
    const DistSize1D& size = static_cast<const DistSize1D&>(*cell);
    ASSERT_EQ(size.Tags().Count(), 1);
    EXPECT_EQ(size.FindTagI("Dist"), 0);
    EXPECT_EQ(&size.DistTag(), &size.Tags().Get(0));
    EXPECT_EQ(size.Dist().CellSKey(), DistCell::CellSKeyStat());
    EXPECT_EQ(size.Dist().m_value, 0.0);
}

TEST(DistSize1D, DefaultIsZeroAndMarksTheTag)
{
    DistSize1D size;
    size.DistM().m_value = 5.0;
    size.SetDefault();
    EXPECT_EQ(size.Dist().m_value, 0.0);
    EXPECT_TRUE(size.DistTag().IsDirt());
}

TEST_F(DistSize1DTest, PresetNameIsTheLengthInTheGlobalUnits)
{
    RecordingSysIO::SetMasterScale(0.01);
    DistSize1D size;
    size.DistM().m_value = 150.0;
    DynamicString<char> name;
    EXPECT_TRUE(size.PresetName(name));
    EXPECT_STREQ(name.String(), "1.50[m]");

    m_opt.SetUnits(1, -1);
    name.Reset();
    EXPECT_TRUE(size.PresetName(name));
    EXPECT_STREQ(name.String(), "4.9213[ft]");
}

// Options read from disk may hold any numbers: they fall back to the
// defaults rather than stopping in UnitName.
TEST_F(DistSize1DTest, PresetNameTakesDefaultsForBadStoredOptions)
{
    RecordingSysIO::SetMasterScale(0.01);
    DistSize1D size;
    size.DistM().m_value = 150.0;
    const struct {
        int system, digits;
        const char* name;
    } cases[] = {
        {13, 2, "1.50[m]"}, {-1, 2, "1.50[m]"}, {6, 10, "150.00[cm]"}, {6, -2, "150.00[cm]"}, {99, 99, "1.50[m]"},
    };
    for (const auto& c : cases) {
        m_opt.SetUnits(c.system, c.digits);
        DynamicString<char> name;
        EXPECT_TRUE(size.PresetName(name));
        EXPECT_STREQ(name.String(), c.name) << c.system << " " << c.digits;
    }
}

TEST_F(DistSize1DTest, PresetNameAppends)
{
    DistSize1D size;
    size.DistM().m_value = 2.0;
    DynamicString<char> name("Wall ");
    EXPECT_TRUE(size.PresetName(name));
    EXPECT_STREQ(name.String(), "Wall 2.00[m]");
}

}  // namespace DistSize1D_test
