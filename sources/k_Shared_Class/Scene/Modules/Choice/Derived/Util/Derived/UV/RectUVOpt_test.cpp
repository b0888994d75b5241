#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RectUVOpt.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace RectUVOpt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

const std::vector<OptTagRow> kRows = {
    EnumRow("UvMode", CellKey::ec_UVRectMode, 0),
    DblRow("DistPerc", CellKey::DblCell, 0.01),
    BoolRow("Align", false),
    DblRow("Angle", CellKey::AngleCell, 0.017453292519943295),
    BoolRow("Back", false),
    IntRow("Linked", 0),
    GroupRow("Size", CellKey::PopupUvSize),
    EnumRow("RectMode", CellKey::ec_TRectMode, 1),
    EnumRow("OrientHV", CellKey::ec_HV, 0),
    IntRow("Fix", 0),
    IntRow("ShowDim", 0),
};

} // namespace

TEST(RectUVOpt, ANewGroupHoldsItsTableAndDefaultsIt)
{
    ExpectNewGroupByKey(0xe34b58dc6d50e3ed, "RectUVOpt", kRows);
    RectUVOpt opt;
    ExpectAllocTagsKeepsTheBlock(opt, kRows);
    ExpectSetDefaultRestoresTheTable(opt, kRows);
    RectUVOpt src;
    RectUVOpt fresh;
    ExpectStreamRoundTrip(src, fresh);
    EXPECT_EQ(RectUVOpt::TagIndexByName("Linked"), 5);
    EXPECT_EQ(RectUVOpt::TagIndexByName("linked"), -1);
    EXPECT_EQ(RectUVOpt::TagIndexByName("ShowDim"), 10);
    // The tool's tags follow these: each must be an option tag.
    for (int i = 0; i < opt.Tags().Count(); i++)
        EXPECT_TRUE(TagAt(opt, i).IsOpt()) << i;
}

} // namespace RectUVOpt_test
