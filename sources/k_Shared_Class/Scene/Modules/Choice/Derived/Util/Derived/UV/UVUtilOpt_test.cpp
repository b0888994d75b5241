#include "Scene/Modules/Choice/Derived/Util/Derived/UV/UVUtilOpt.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace UVUtilOpt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

const std::vector<OptTagRow> kRows = {
    NoDefault(TextRow("UvMapPointer", "")),
    BoolRow("Apply", false),
    BoolRow("Only", false),
    NoDefault({"ApplyMat", CellKey::BMaterial, 0, 0, 0, ""}),
    NoDefault({"OnlyMat", CellKey::BMaterial, 0, 0, 0, ""}),
    GroupRow("UvSize", CellKey::PopupUvSize),
    NoDefault(BoolRow("ShowDim", false)),
};

} // namespace

TEST(UVUtilOpt, ANewGroupHoldsItsTableAndDefaultsIt)
{
    ExpectNewGroupByKey(0x0d3614514e036ba7, "UVUtilOpt", kRows);
    UVUtilOpt opt;
    ExpectAllocTagsKeepsTheBlock(opt, kRows);
    ExpectSetDefaultRestoresTheTable(opt, kRows);
    UVUtilOpt src;
    UVUtilOpt fresh;
    ExpectStreamRoundTrip(src, fresh);
    EXPECT_EQ(UVUtilOpt::TagIndexByName("UvMapPointer"), 0);
    EXPECT_EQ(UVUtilOpt::TagIndexByName("ShowDim"), 6);
    EXPECT_EQ(UVUtilOpt::TagIndexByName("Materials"), -1);
    // The utilities' tags follow these: each must be an option tag.
    for (int i = 0; i < opt.Tags().Count(); i++)
        EXPECT_TRUE(TagAt(opt, i).IsOpt()) << i;
}

} // namespace UVUtilOpt_test
