#include "Scene/Modules/Choice/Derived/Util/Derived/UV/QuadUVOpt.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace QuadUVOpt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

const std::vector<OptTagRow> kRows = {
    EnumRow("Mode", CellKey::ec_TQuadMode, 0),
    IntRow("QuadTri", 0),
    EnumRow("OrientHV", CellKey::ec_HV, 0),
    IntRow("FlipU", 0),
    IntRow("FlipV", 0),
    IntRow("StretchU", 0),
    IntRow("StretchV", 0),
};

} // namespace

TEST(QuadUVOpt, ANewGroupHoldsItsTableAndDefaultsIt)
{
    ExpectNewGroupByKey(0x54fd6d362d46dc51, "QuadUVOpt", kRows);
    QuadUVOpt opt;
    ExpectAllocTagsKeepsTheBlock(opt, kRows);
    ExpectSetDefaultRestoresTheTable(opt, kRows);
    QuadUVOpt src;
    QuadUVOpt fresh;
    ExpectStreamRoundTrip(src, fresh);
    EXPECT_EQ(QuadUVOpt::TagIndexByName("StretchU"), 5);
    EXPECT_EQ(QuadUVOpt::TagIndexByName("QuadTri"), 1);
    EXPECT_EQ(QuadUVOpt::TagIndexByName("Stretch U"), -1);
}

} // namespace QuadUVOpt_test
