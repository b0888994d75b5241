#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RoofOpt.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace RoofOpt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

constexpr double kQuarterPi = 0.7853981633974483;
constexpr double k30Degrees = 0.5235987755982988;

const std::vector<OptTagRow> kRoofRows = {
    EnumRow("Type", CellKey::ec_RoofType, 0),
    DblRow("SideSlope", CellKey::DblCell, kQuarterPi),
    IntRow("CustFrontBack", 0),
    DblRow("FrontSlope", CellKey::DblCell, kQuarterPi),
    DblRow("BackSlope", CellKey::DblCell, kQuarterPi),
    IntRow("RectShowDim", 0),
    IntRow("NGonShowDim", 0),
    IntRow("LineShowId", 0),
    IntRow("LineShowDist", 0),
    IntRow("LineShowAng", 0),
    IntRow("Unify", 0),
};

} // namespace

TEST(RoofOpt, ANewBlockHoldsTheElevenTagsMarked)
{
    EXPECT_EQ(RoofOpt::CellSKeyStat(), 0xa1f1e5ab22bc86d9u);
    ExpectNewGroupByKey(CellKey::RoofOpt, "RoofOpt", kRoofRows);
}

TEST(RoofOpt, SetDefaultRestoresTheTable)
{
    RoofOpt opt;
    ExpectSetDefaultRestoresTheTable(opt, kRoofRows);
}

TEST(RoofOpt, TheStreamReadsBack)
{
    RoofOpt opt;
    RoofOpt fresh;
    ExpectStreamRoundTrip(opt, fresh);
}

TEST(RoofOpt, TagIndexByNameComparesExactly)
{
    for (int i = 0; i < static_cast<int>(kRoofRows.size()); i++)
        EXPECT_EQ(RoofOpt::TagIndexByName(kRoofRows[i].name), i) << kRoofRows[i].name;
    EXPECT_EQ(RoofOpt::TagIndexByName("type"), -1);
    EXPECT_EQ(RoofOpt::TagIndexByName(""), -1);
    EXPECT_EQ(RoofOpt::TagIndexByName("Types"), -1);
}

// Off: the front and back slopes take the side slope, marked only where they
// differed; on: they keep their own values.
TEST(RoofOpt, FrontAndBackFollowTheSideSlopeOnlyWhileCustomIsOff)
{
    const struct {
        int custom;
        double front, back;
        double want_front, want_back;
        bool front_marked, back_marked;
    } cases[] = {
        {0, 1.0, k30Degrees, k30Degrees, k30Degrees, true, false},
        {0, k30Degrees, 0.2, k30Degrees, k30Degrees, false, true},
        {1, 1.0, 0.2, 1.0, 0.2, false, false},
        {7, 1.0, 0.2, 1.0, 0.2, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.custom);
        RoofOpt opt;
        opt.SideSlopeM().m_value = k30Degrees;
        opt.CustFrontBackM().m_value = c.custom;
        opt.FrontSlopeM().m_value = c.front;
        opt.BackSlopeM().m_value = c.back;
        opt.Refresh();
        opt.FollowSideSlope();
        EXPECT_EQ(opt.FrontSlope().m_value, c.want_front);
        EXPECT_EQ(opt.BackSlope().m_value, c.want_back);
        EXPECT_EQ(opt.FrontSlopeTag().IsDirt(), c.front_marked);
        EXPECT_EQ(opt.BackSlopeTag().IsDirt(), c.back_marked);
        EXPECT_FALSE(opt.SideSlopeTag().IsDirt());
    }
    // A stored NaN is the same as a NaN: nothing to copy, nothing marked.
    RoofOpt opt;
    opt.SideSlopeM().m_value = std::nan("");
    opt.FrontSlopeM().m_value = std::nan("");
    opt.BackSlopeM().m_value = std::nan("");
    opt.Refresh();
    opt.FollowSideSlope();
    EXPECT_FALSE(opt.FrontSlopeTag().IsDirt());
    EXPECT_FALSE(opt.BackSlopeTag().IsDirt());
}

TEST(RoofOpt, ABareRoofTypeIsUnsetWithThreeValues)
{
    ExpectNewEnumByKey(CellKey::ec_RoofType, "ec_RoofType", 3);
    ExpectNewEnumByKey(CellKey::ec_RoofTipEdge, "ec_RoofTipEdge", 2);
}

} // namespace RoofOpt_test
