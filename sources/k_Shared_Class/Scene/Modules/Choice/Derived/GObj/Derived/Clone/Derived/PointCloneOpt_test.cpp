#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/Derived/PointCloneOpt.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "platform/system/RecordingSysIO.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace PointCloneOpt_test {

namespace {

using namespace orbak_testing;
using orbak_platform::RecordingSysIO;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

const std::vector<OptTagRow> kPointCloneOptRows = {
    IntRow("RotHnd", 0),
    DblRow("RandRot", CellKey::DblCell, 0.0),
    DblRow("RandScale", CellKey::DblCell, 0.0),
};

class PointCloneOptScale : public ::testing::Test {
protected:
    void TearDown() override { RecordingSysIO::SetMasterScale(1.0); }
};

} // namespace

TEST(PointCloneOpt, ANewGroupHoldsItsTableMarked)
{
    ExpectNewGroupByKey(CellKey::PointCloneOpt, "PointCloneOpt", kPointCloneOptRows);
}

TEST(PointCloneOpt, SetDefaultRestoresTheTable)
{
    PointCloneOpt group;
    ExpectSetDefaultRestoresTheTable(group, kPointCloneOptRows);
}

TEST_F(PointCloneOptScale, StreamRoundTripGivesBackEveryValue)
{
    for (double scale : {1.0, 0.01}) {
        RecordingSysIO::SetMasterScale(scale);
        PointCloneOpt group;
        PointCloneOpt fresh;
        ExpectStreamRoundTrip(group, fresh);
    }
}

}  // namespace PointCloneOpt_test
