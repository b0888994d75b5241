#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/ConnectNurbs/JoinOpt.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace JoinOpt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells});

const std::vector<OptTagRow> kJoinRows = {
    IntRow("MergePnt", 1),
    EnumRow("ThreshType", CellKey::ec_MergeThresh, 0),
    DblRow("ThreshCustom", CellKey::DblCell, 9.999999747378752e-06),
    IntRow("JoinCur", 1),
    IntRow("MergeCurSeg", 1),
    IntRow("IntCur", 1),
    IntRow("JoinSur", 1),
    IntRow("MergeSur", 1),
};

} // namespace

TEST(JoinOpt, ANewGroupHoldsItsTableAndDefaultsIt)
{
    ExpectNewGroupByKey(0x26d6d6ae934f4360, "JoinOpt", kJoinRows);
    JoinOpt opt;
    ExpectSetDefaultRestoresTheTable(opt, kJoinRows);
    JoinOpt src;
    JoinOpt fresh;
    ExpectStreamRoundTrip(src, fresh);
}

TEST(JoinOpt, MergeThreshIsATwoValueEnumUnsetWhenMadeAlone)
{
    const std::unique_ptr<Cell> cell = ExpectRegisteredClass(0xd6befc854f4807e3, "ec_MergeThresh", 0x4dbae6439c1e6cabu);
    ASSERT_NE(cell, nullptr);
    const EnumICell& made = static_cast<const EnumICell&>(*cell);
    EXPECT_EQ(made.Get(), -1);
    EXPECT_EQ(made.ValueCount(), 2);
    EXPECT_EQ(Exported(made), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));

    ec_MergeThresh one(1);
    ec_MergeThresh copy;
    copy.Copy(one);
    EXPECT_EQ(copy.Get(), 1);
    EXPECT_EQ(Exported(copy), (std::vector<std::uint8_t>{0x01, 0x00, 0x00, 0x00}));
}

} // namespace JoinOpt_test
