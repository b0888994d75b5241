#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/Derived/RadialCloneOpt.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "platform/system/RecordingSysIO.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace RadialCloneOpt_test {

namespace {

using namespace orbak_testing;
using orbak_platform::RecordingSysIO;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

const std::vector<OptTagRow> kRadialCloneOptRows = {
    IntRow("Count", 3),
    EnumRow("DepthType", CellKey::ec_2D3D, 0),
    DblRow("Depth", CellKey::DistCell, 0.0),
    IntRow("Spiral", 0),
    DblRow("RadiusEnd", CellKey::DblCell, 0.0),
    DblRow("ScaleEnd", CellKey::DblCell, 1.0),
    IntRow("ShowRad", 0),
    IntRow("ShowAng", 0),
};

class RadialCloneOptScale : public ::testing::Test {
protected:
    void TearDown() override { RecordingSysIO::SetMasterScale(1.0); }
};

} // namespace

TEST(RadialCloneOpt, ANewGroupHoldsItsTableMarked)
{
    ExpectNewGroupByKey(CellKey::RadialCloneOpt, "RadialCloneOpt", kRadialCloneOptRows);
}

TEST(RadialCloneOpt, SetDefaultRestoresTheTable)
{
    RadialCloneOpt group;
    ExpectSetDefaultRestoresTheTable(group, kRadialCloneOptRows);
}

TEST_F(RadialCloneOptScale, StreamRoundTripGivesBackEveryValue)
{
    for (double scale : {1.0, 0.01}) {
        RecordingSysIO::SetMasterScale(scale);
        RadialCloneOpt group;
        RadialCloneOpt fresh;
        ExpectStreamRoundTrip(group, fresh);
    }
}

}  // namespace RadialCloneOpt_test
