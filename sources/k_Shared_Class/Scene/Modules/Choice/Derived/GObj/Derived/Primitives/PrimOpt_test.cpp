#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PrimOpt.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/BoxObjOpt.h"
#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace PrimOpt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

const std::vector<OptTagRow> kPrimRows = {
    IntRow("CurPolBoolean", 0), IntRow("CurBoolean", 0), IntRow("CurUcsPol", 0),
    EnumRow("DepthType", CellKey::ec_2D3D, 0), DblRow("Depth", CellKey::DistCell, 0.0),
};

const std::vector<OptTagRow> kBoxRows = {
    EnumRow("Mode", CellKey::ec_TRectMode, 1),
    EnumRow("OrientHV", CellKey::ec_HV, 0),
    EnumRow("Prim", CellKey::ec_BoxPrim, 0),
    IntRow("ShowDim", 0),
};

} // namespace

TEST(PrimOpt, NewGroupsHoldTheirTablesAndDefaultsRestoreThem)
{
    EXPECT_EQ(PrimOpt::CellSKeyStat(), 0x435952fdb3646fb2u);
    EXPECT_EQ(BoxObjOpt::CellSKeyStat(), 0xa338cffb59cca072u);
    ExpectNewGroupByKey(CellKey::PrimOpt, "PrimOpt", kPrimRows);
    ExpectNewGroupByKey(CellKey::BoxObjOpt, "BoxObjOpt", kBoxRows);
    PrimOpt prim;
    ExpectSetDefaultRestoresTheTable(prim, kPrimRows);
    BoxObjOpt box;
    ExpectSetDefaultRestoresTheTable(box, kBoxRows);
}

TEST(PrimOpt, StreamsReadBack)
{
    PrimOpt prim;
    PrimOpt fresh_prim;
    ExpectStreamRoundTrip(prim, fresh_prim);
    BoxObjOpt box;
    BoxObjOpt fresh_box;
    ExpectStreamRoundTrip(box, fresh_box);
}

} // namespace PrimOpt_test
