#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallObjOpt.h"

#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace WallObjOpt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

const std::vector<OptTagRow> kWallRows = {
    IntRow("CustSurf", 0),
    NoDefault(TextRow("RightSurf", "")),
    NoDefault(TextRow("LeftSurf", "")),
    EnumRow("Side", CellKey::ec_LRC, 2),
    GroupRow("Width", CellKey::PopupDistSize1D),
    EnumRow("HeightType", CellKey::ec_2D3D, 1),
    DblRow("Height", CellKey::DistCell, 2.5),
    IntRow("ShowId", 0),
    IntRow("ShowDist", 0),
    IntRow("ShowAng", 0),
};

} // namespace

// Only HeightType and Height are option tags: the chain tool's depth
// connects to them and to nothing else of the block.
TEST(WallObjOpt, ANewBlockHoldsTheTenTagsWithTheWidthAndTwoOptionTags)
{
    EXPECT_EQ(WallObjOpt::CellSKeyStat(), 0x0d2759aa880e8a15u);
    ExpectNewGroupByKey(CellKey::WallObjOpt, "WallObjOpt", kWallRows);
    WallObjOpt opt;
    EXPECT_EQ(opt.Width().Dist().m_value, 0.2);
    for (int i = 0; i < opt.Tags().Count(); i++)
        EXPECT_EQ(static_cast<const Tag&>(opt.Tags().Get(i)).IsOpt(), i == 5 || i == 6) << i;
}

TEST(WallObjOpt, SetDefaultRestoresTheTableAndTheWidthKeepingTheTexts)
{
    WallObjOpt opt;
    ExpectSetDefaultRestoresTheTable(opt, kWallRows);
    opt.WidthM().DistM().m_value = 0.5;
    opt.SetDefault();
    EXPECT_EQ(opt.Width().Dist().m_value, 0.2);
    EXPECT_TRUE(opt.WidthTag().IsDirt());
}

TEST(WallObjOpt, TheStreamReadsBack)
{
    WallObjOpt opt;
    WallObjOpt fresh;
    ExpectStreamRoundTrip(opt, fresh);
    EXPECT_EQ(fresh.Width().Dist().m_value, opt.Width().Dist().m_value);
}

} // namespace WallObjOpt_test
