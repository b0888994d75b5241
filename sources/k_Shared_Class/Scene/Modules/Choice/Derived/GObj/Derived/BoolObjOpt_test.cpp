#include "Scene/Modules/Choice/Derived/GObj/Derived/BoolObjOpt.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"
#include "testing/StreamBuilder.h"

namespace BoolObjOpt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

const std::vector<OptTagRow> kBoolRows = {
    EnumRow("BoolMode", CellKey::ec_BoolMode, 0),
    IntRow("Reduce", 1),
};

} // namespace

TEST(BoolObjOpt, ANewBlockHoldsModeOffAndReduceOn)
{
    EXPECT_EQ(BoolObjOpt::CellSKeyStat(), 0xb132622c912f5f54u);
    ExpectNewGroupByKey(CellKey::BoolObjOpt, "BoolObjOpt", kBoolRows);
}

TEST(BoolObjOpt, SetDefaultRestoresTheTable)
{
    BoolObjOpt opt;
    ExpectSetDefaultRestoresTheTable(opt, kBoolRows);
}

TEST(BoolObjOpt, TheStreamIsTheTwoValuesAndReadsBack)
{
    BoolObjOpt opt;
    opt.BoolModeM() = 2;
    opt.ReduceM().m_value = 0;
    const Bytes expected = StreamBuilder()
                               .Count(2)
                               .Record("BoolMode", 0xac193ca9147a4c53, ValueBytes(std::int32_t{2}))
                               .Record("Reduce", 0xdf95f7aa8d070204, ValueBytes(std::int32_t{0}))
                               .Get();
    EXPECT_EQ(Exported(opt), expected);
    BoolObjOpt back;
    ASSERT_TRUE(ImportFrom(back, expected));
    ExpectSameValues(opt, back);
}

TEST(BoolObjOpt, ModeIsAnEnumOfFourUnsetWhenMadeByKey)
{
    ExpectNewEnumByKey(0xac193ca9147a4c53, "ec_BoolMode", 4);
}

} // namespace BoolObjOpt_test
