#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/Derived/LineCloneOpt.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "platform/system/RecordingSysIO.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace LineCloneOpt_test {

namespace {

using namespace orbak_testing;
using orbak_platform::RecordingSysIO;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

const std::vector<OptTagRow> kLineCloneOptRows = {
    EnumRow("Mode", CellKey::ec_LineType, 0),
    DblRow("ScaleEnd", CellKey::DblCell, 1.0),
};

class LineCloneOptScale : public ::testing::Test {
protected:
    void TearDown() override { RecordingSysIO::SetMasterScale(1.0); }
};

} // namespace

TEST(LineCloneOpt, ANewGroupHoldsItsTableMarked)
{
    ExpectNewGroupByKey(CellKey::LineCloneOpt, "LineCloneOpt", kLineCloneOptRows);
}

TEST(LineCloneOpt, SetDefaultRestoresTheTable)
{
    LineCloneOpt group;
    ExpectSetDefaultRestoresTheTable(group, kLineCloneOptRows);
}

TEST_F(LineCloneOptScale, StreamRoundTripGivesBackEveryValue)
{
    for (double scale : {1.0, 0.01}) {
        RecordingSysIO::SetMasterScale(scale);
        LineCloneOpt group;
        LineCloneOpt fresh;
        ExpectStreamRoundTrip(group, fresh);
    }
}

}  // namespace LineCloneOpt_test
