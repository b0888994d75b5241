#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/StairsOpt.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace StairsOpt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

const std::vector<OptTagRow> kStairsRows = {
    IntRow("Snap", 0),
    EnumRow("OrientHV", CellKey::ec_HV, 0),
    EnumRow("HeightType", CellKey::ec_2D3D, 1),
    DblRow("Height", CellKey::DistCell, 0),
    EnumRow("RectMode", CellKey::ec_TRectMode, 1),
    IntRow("RectShowDim", 0),
    DblRow("ChainWidth", CellKey::DistCell, 1.0),
    EnumRow("ChainSide", CellKey::ec_LRC, 0),
    IntRow("ChainShowDist", 0),
    IntRow("ChainShowAng", 0),
    IntRow("ChainShowId", 0),
    IntRow("SpiralShowDim", 0),
    IntRow("SpiralShowAng", 0),
    EnumRow("ArcMode", CellKey::ec_TArcMode, 2),
    IntRow("ArcShowDim", 0),
    IntRow("ArcShowAng", 0),
    BoolRow("AutoHeight", false),
    BoolRow("ShowHeight", true),
    BoolRow("ForceHeight", false),
};

} // namespace

TEST(StairsOpt, ANewBlockHoldsItsTableAndDefaultsIt)
{
    ExpectNewGroupByKey(CellKey::StairsOpt, "StairsOpt", kStairsRows);
    StairsOpt stairs;
    ExpectSetDefaultRestoresTheTable(stairs, kStairsRows);
    StairsOpt src;
    StairsOpt fresh;
    ExpectStreamRoundTrip(src, fresh);
    EXPECT_EQ(StairsOpt::TagIndexByName("ForceHeight"), 18);
    EXPECT_EQ(StairsOpt::TagIndexByName("Nothing"), -1);
}

} // namespace StairsOpt_test
