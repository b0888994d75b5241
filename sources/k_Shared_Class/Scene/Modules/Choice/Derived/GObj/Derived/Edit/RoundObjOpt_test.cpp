#include "Scene/Modules/Choice/Derived/GObj/Derived/Edit/RoundObjOpt.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"
#include "testing/StreamBuilder.h"

namespace RoundObjOpt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

const std::vector<OptTagRow> kRoundRows = {
    EnumRow("Mode", CellKey::ec_RoundMode, 0),
    DblRow("AngleThresh", CellKey::DblCell, 0.0349),
    IntRow("ShowHnd", 1),
    IntRow("ShowRadius", 1),
};

} // namespace

TEST(RoundObjOpt, ANewBlockHoldsTheFourTagsMarked)
{
    EXPECT_EQ(RoundObjOpt::CellSKeyStat(), 0x7105840fd6497248u);
    ExpectNewGroupByKey(CellKey::RoundObjOpt, "RoundObjOpt", kRoundRows);
}

TEST(RoundObjOpt, SetDefaultRestoresTheTable)
{
    RoundObjOpt opt;
    ExpectSetDefaultRestoresTheTable(opt, kRoundRows);
}

TEST(RoundObjOpt, TheStreamIsTheFourValuesAndReadsBack)
{
    RoundObjOpt opt;
    opt.ModeM() = 1;
    opt.AngleThreshM().m_value = 0.5;
    opt.ShowRadiusM().m_value = 0;
    const Bytes expected = StreamBuilder()
                               .Count(4)
                               .Record("Mode", 0xb47fb9bbd19307dd, ValueBytes(std::int32_t{1}))
                               .Record("AngleThresh", CellKey::DblCell, ValueBytes(0.5))
                               .Record("ShowHnd", CellKey::IntCell, ValueBytes(std::int32_t{1}))
                               .Record("ShowRadius", CellKey::IntCell, ValueBytes(std::int32_t{0}))
                               .Get();
    EXPECT_EQ(Exported(opt), expected);
    RoundObjOpt back;
    ASSERT_TRUE(ImportFrom(back, expected));
    ExpectSameValues(opt, back);
}

TEST(RoundObjOpt, ModeIsAnEnumOfThreeUnsetWhenMadeByKey)
{
    ExpectNewEnumByKey(0xb47fb9bbd19307dd, "ec_RoundMode", 3);
}

} // namespace RoundObjOpt_test
