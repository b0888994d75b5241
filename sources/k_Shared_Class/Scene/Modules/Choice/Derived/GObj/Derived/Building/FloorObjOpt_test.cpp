#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObjOpt.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace FloorObjOpt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

const std::vector<OptTagRow> kFloorRows = {
    EnumRow("Mode", CellKey::ec_FloorMode, 1),
    IntRow("Reduce", 1),
    DblRow("Offset", CellKey::DistCell, 0.0),
    IntRow("Count", 1),
    IntRow("Mode2D3D", 1),
    DblRow("Thickness", CellKey::DistCell, 0.2),
    IntRow("ShowDim", 1),
};

} // namespace

TEST(FloorObjOpt, ANewBlockHoldsTheSevenTagsAndTheModeIsItsEnumeration)
{
    EXPECT_EQ(FloorObjOpt::CellSKeyStat(), 0x2d367f4d828be8c3u);
    ExpectNewGroupByKey(CellKey::FloorObjOpt, "FloorObjOpt", kFloorRows);
    ExpectNewEnumByKey(0xac21933b443f24e3, "ec_FloorMode", 2);
}

TEST(FloorObjOpt, SetDefaultRestoresTheTableAndTheStreamReadsBack)
{
    FloorObjOpt opt;
    ExpectSetDefaultRestoresTheTable(opt, kFloorRows);
    FloorObjOpt src;
    FloorObjOpt fresh;
    ExpectStreamRoundTrip(src, fresh);
}

} // namespace FloorObjOpt_test
