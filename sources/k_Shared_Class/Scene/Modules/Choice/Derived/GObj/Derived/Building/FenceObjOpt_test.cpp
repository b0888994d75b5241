#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FenceObjOpt.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace FenceObjOpt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

const std::vector<OptTagRow> kFenceRows = {
    IntRow("FenceStep", 0),
    DblRow("FenceStepDist", CellKey::DistCell, 0.0),
    DblRow("FenceStepOffset", CellKey::DistCell, 0.0),
    BoolRow("EnabledFen", true),
    DblRow("HeightFen", CellKey::DistCell, 1.0),
    GroupRow("FenView", CellKey::LibTypeView),
    BoolRow("EnabledCol", true),
    DblRow("HeightCol", CellKey::DistCell, 1.2),
    GroupRow("ColView", CellKey::LibTypeView),
    IntRow("ShowId", 0),
    IntRow("ShowDist", 0),
    IntRow("ShowAng", 0),
};

void ExpectViewTypes(const FenceObjOpt& opt)
{
    EXPECT_EQ(opt.FenView().LOpt().LType().m_value, 5);
    EXPECT_EQ(opt.ColView().LOpt().LType().m_value, 6);
    EXPECT_EQ(opt.FenView().SubType().m_value, -1);
    EXPECT_EQ(opt.ColView().SubType2().m_value, -1);
}

} // namespace

TEST(FenceObjOpt, ANewBlockHoldsTheTwelveTagsAndTheViewsOfFencesAndColumns)
{
    EXPECT_EQ(FenceObjOpt::CellSKeyStat(), 0x9345e1f531eca9d6u);
    ExpectNewGroupByKey(CellKey::FenceObjOpt, "FenceObjOpt", kFenceRows);
    FenceObjOpt opt;
    ExpectViewTypes(opt);
    for (int i = 0; i < opt.Tags().Count(); i++)
        EXPECT_FALSE(static_cast<const Tag&>(opt.Tags().Get(i)).IsOpt()) << i;
}

TEST(FenceObjOpt, SetDefaultRestoresTheTableAndTheViewTypes)
{
    FenceObjOpt opt;
    ExpectSetDefaultRestoresTheTable(opt, kFenceRows);
    ExpectViewTypes(opt);
}

TEST(FenceObjOpt, TheStreamReadsBack)
{
    FenceObjOpt opt;
    FenceObjOpt fresh;
    ExpectStreamRoundTrip(opt, fresh);
}

} // namespace FenceObjOpt_test
