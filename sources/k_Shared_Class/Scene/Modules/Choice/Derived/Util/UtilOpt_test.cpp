#include "Scene/Modules/Choice/Derived/Util/UtilOpt.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace UtilOpt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

const std::vector<OptTagRow> kExtrudeRows = {
    IntRow("Grouping", 1), IntRow("Thickness", 1), IntRow("AutoSurf", 1), IntRow("ShowHnd", 1), IntRow("ShowDim", 1),
};

const std::vector<OptTagRow> kInfoRows = {
    IntRow("ShowGeom", 1),
    IntRow("ShowMat", 1),
    IntRow("ShowPolId", 0),
    IntRow("ShowPntId", 0),
};

} // namespace

TEST(UtilOpt, ANewExtrudeGroupHoldsItsTableAndDefaultsIt)
{
    ExpectNewGroupByKey(0x69717645f7c58f6d, "ExtrudeOpt", kExtrudeRows);
    ExtrudeOpt opt;
    ExpectAllocTagsKeepsTheBlock(opt, kExtrudeRows);
    ExpectSetDefaultRestoresTheTable(opt, kExtrudeRows);
    ExtrudeOpt src;
    ExtrudeOpt fresh;
    ExpectStreamRoundTrip(src, fresh);
}

TEST(UtilOpt, ANewInfoGroupHoldsItsTableAndDefaultsIt)
{
    ExpectNewGroupByKey(0x456211a81dc8d50e, "InfoOpt", kInfoRows);
    InfoOpt opt;
    ExpectAllocTagsKeepsTheBlock(opt, kInfoRows);
    ExpectSetDefaultRestoresTheTable(opt, kInfoRows);
    InfoOpt src;
    InfoOpt fresh;
    ExpectStreamRoundTrip(src, fresh);
}

} // namespace UtilOpt_test
