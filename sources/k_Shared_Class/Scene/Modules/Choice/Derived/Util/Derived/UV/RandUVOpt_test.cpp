#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RandUVOpt.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace RandUVOpt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

const std::vector<OptTagRow> kRows = {
    DblRow("PosU", CellKey::DblCell, 0.0),
    DblRow("PosV", CellKey::DblCell, 0.0),
    DblRow("Rotate", CellKey::DblCell, 0.0),
    DblRow("Scale", CellKey::DblCell, 0.0),
};

} // namespace

TEST(RandUVOpt, ANewGroupHoldsItsTableAndDefaultsIt)
{
    ExpectNewGroupByKey(0xa916608b09070bda, "RandUVOpt", kRows);
    RandUVOpt opt;
    ExpectAllocTagsKeepsTheBlock(opt, kRows);
    ExpectSetDefaultRestoresTheTable(opt, kRows);
    RandUVOpt src;
    RandUVOpt fresh;
    ExpectStreamRoundTrip(src, fresh);
    EXPECT_EQ(RandUVOpt::TagIndexByName("Scale"), 3);
    EXPECT_EQ(RandUVOpt::TagIndexByName("RandUV"), -1);
}

} // namespace RandUVOpt_test
