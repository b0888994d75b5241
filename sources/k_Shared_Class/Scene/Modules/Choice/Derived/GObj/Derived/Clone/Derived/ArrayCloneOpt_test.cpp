#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/Derived/ArrayCloneOpt.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "platform/system/RecordingSysIO.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace ArrayCloneOpt_test {

namespace {

using namespace orbak_testing;
using orbak_platform::RecordingSysIO;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

const std::vector<OptTagRow> kArrayCloneOptRows = {
    EnumRow("Spacing", CellKey::ec_CloneSpacing, 0),
    EnumRow("Priority", CellKey::ec_ClonePriority, 0),
    IntRow("Scaling", 1),
    IntRow("CountX", 3),
    IntRow("CountY", 3),
    IntRow("CountZ", 1),
    DblRow("GapX", CellKey::DistCell, 0.0),
    DblRow("GapY", CellKey::DistCell, 0.0),
    DblRow("GapZ", CellKey::DistCell, 0.0),
    DblRow("DriftX", CellKey::DistCell, 0.0),
    IntRow("Zipper", 1),
    IntRow("ShowDim", 0),
};

class ArrayCloneOptScale : public ::testing::Test {
protected:
    void TearDown() override { RecordingSysIO::SetMasterScale(1.0); }
};

} // namespace

TEST(ArrayCloneOpt, ANewGroupHoldsItsTableMarked)
{
    ExpectNewGroupByKey(CellKey::ArrayCloneOpt, "ArrayCloneOpt", kArrayCloneOptRows);
}

TEST(ArrayCloneOpt, SetDefaultRestoresTheTable)
{
    ArrayCloneOpt group;
    ExpectSetDefaultRestoresTheTable(group, kArrayCloneOptRows);
}

TEST_F(ArrayCloneOptScale, StreamRoundTripGivesBackEveryValue)
{
    for (double scale : {1.0, 0.01}) {
        RecordingSysIO::SetMasterScale(scale);
        ArrayCloneOpt group;
        ArrayCloneOpt fresh;
        ExpectStreamRoundTrip(group, fresh);
    }
}

}  // namespace ArrayCloneOpt_test
