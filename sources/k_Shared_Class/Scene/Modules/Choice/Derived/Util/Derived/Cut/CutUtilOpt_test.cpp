#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtilOpt.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace CutUtilOpt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

const std::vector<OptTagRow> kCutRows = {
    EnumRow("CutMode", CellKey::ec_CutMode, 0),
    EnumRow("SlcType", CellKey::ec_2D3D, 0),
    IntRow("CurDiv", 4),
    IntRow("KnifeBlades", 0),
    IntRow("KnifeBladeCount", 1),
    DblRow("KnifeBladeDist", CellKey::DistCell, 0.1),
    EnumRow("LineMode", CellKey::ec_LineType, 0),
    EnumRow("RectMode", CellKey::ec_TRectMode, 1),
    EnumRow("CircMode", CellKey::ec_TCirMode, 0),
    EnumRow("ArcMode", CellKey::ec_TArcMode, 1),
    BoolRow("RectShowDim", false),
    BoolRow("LineShowDist", false),
    BoolRow("LineShowAng", false),
    BoolRow("LineShowWght", false),
    BoolRow("CircShowDim", false),
    BoolRow("ArcShowDim", false),
    BoolRow("ArcShowAng", false),
};

} // namespace

TEST(CutUtilOpt, ANewCutGroupHoldsItsTableAndDefaultsIt)
{
    ExpectNewGroupByKey(0x2f9714cf7a2b60d5, "CutUtilOpt", kCutRows);
    CutUtilOpt opt;
    ExpectAllocTagsKeepsTheBlock(opt, kCutRows);
    ExpectSetDefaultRestoresTheTable(opt, kCutRows);
    CutUtilOpt src;
    CutUtilOpt fresh;
    ExpectStreamRoundTrip(src, fresh);
    EXPECT_EQ(CutUtilOpt::TagIndexByName("CutMode"), 0);
    EXPECT_EQ(CutUtilOpt::TagIndexByName("ArcShowAng"), 16);
    EXPECT_EQ(CutUtilOpt::TagIndexByName("Cut"), -1);
}

} // namespace CutUtilOpt_test
