#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/Derived/SurfaceCloneOpt.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "platform/system/RecordingSysIO.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace SurfaceCloneOpt_test {

namespace {

using namespace orbak_testing;
using orbak_platform::RecordingSysIO;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

const std::vector<OptTagRow> kSurfaceCloneOptRows = {
    EnumRow("CountMode", CellKey::ec_CloneSurCount, 0),
    IntRow("Count", 16),
    IntRow("RandRot", 0),
    DblRow("RandScale", CellKey::DblCell, 0.0),
};

class SurfaceCloneOptScale : public ::testing::Test {
protected:
    void TearDown() override { RecordingSysIO::SetMasterScale(1.0); }
};

} // namespace

TEST(SurfaceCloneOpt, ANewGroupHoldsItsTableMarked)
{
    ExpectNewGroupByKey(CellKey::SurfaceCloneOpt, "SurfaceCloneOpt", kSurfaceCloneOptRows);
}

TEST(SurfaceCloneOpt, SetDefaultRestoresTheTable)
{
    SurfaceCloneOpt group;
    ExpectSetDefaultRestoresTheTable(group, kSurfaceCloneOptRows);
}

TEST_F(SurfaceCloneOptScale, StreamRoundTripGivesBackEveryValue)
{
    for (double scale : {1.0, 0.01}) {
        RecordingSysIO::SetMasterScale(scale);
        SurfaceCloneOpt group;
        SurfaceCloneOpt fresh;
        ExpectStreamRoundTrip(group, fresh);
    }
}

}  // namespace SurfaceCloneOpt_test
