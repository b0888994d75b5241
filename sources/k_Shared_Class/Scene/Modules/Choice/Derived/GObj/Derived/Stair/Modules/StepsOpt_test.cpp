#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Modules/StepsOpt.h"

#include <cfloat>
#include <cstdint>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/LegacyTag.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"
#include "testing/StreamBuilder.h"

namespace StepsOpt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

const std::vector<OptTagRow> kStepsRows = {
    EnumRow("Geometry", CellKey::ec_PolysType, 0),
    IntRow("Reduce", 0),
    IntRow("SidesPerSeg", 4),
    EnumRow("Type", CellKey::ec_StepsType, 0),
    EnumRow("Platf", CellKey::ec_StairPlatf, 0),
    DblRow("StepDepth", CellKey::DistCell, 0.3),
    DblRow("StepOffset", CellKey::DistCell, 0),
    DblRow("StepHeight", CellKey::DistCell, 0.15),
    DblRow("Thickness", CellKey::DistCell, 0.05),
    EnumRow("Rail", CellKey::ec_StairRail, 0),
    IntRow("LeftRail", 1),
    IntRow("RightRail", 1),
    GroupRow("RailPreset", CellKey::PopupRailingObjOpt),
    EnumRow("Beam", CellKey::ec_StairBeam, 0),
    IntRow("BeamCount", 1),
    DblRow("BeamOffset", CellKey::DistCell, 0),
};

constexpr const char* kOld = "5.510300";

// A block as 5.5103 (or older) data holds it.
Bytes OldBlock(std::initializer_list<std::pair<const char*, std::int32_t>> ints,
               std::initializer_list<std::pair<const char*, double>> dists, const char* version = kOld)
{
    StreamBuilder b;
    b.Count(static_cast<std::int32_t>(ints.size() + dists.size()));
    for (const auto& [name, v] : ints)
        b.Record(name, CellKey::IntCell, ValueBytes(v), version);
    for (const auto& [name, v] : dists)
        b.Record(name, CellKey::DistCell, ValueBytes(v), version);
    return b.Get();
}

} // namespace

TEST(StepsOpt, ANewBlockHoldsItsTableAndDefaultsIt)
{
    ExpectNewGroupByKey(CellKey::StepsOpt, "StepsOpt", kStepsRows);
    StepsOpt steps;
    EXPECT_TRUE(steps.m_stairTool.IsEmpty());
    EXPECT_EQ(steps.StepDepth().m_value, 0.3);
    EXPECT_EQ(steps.StepHeight().m_value, 0.15);
    EXPECT_EQ(steps.Thickness().m_value, 0.05);
    ExpectSetDefaultRestoresTheTable(steps, kStepsRows);
    // The railing block inside is reset too.
    EXPECT_DOUBLE_EQ(steps.RailPreset().High().m_value, 0.9);
    EXPECT_EQ(steps.RailPreset().RailProfile().m_value, 3);
    StepsOpt src;
    StepsOpt fresh;
    ExpectStreamRoundTrip(src, fresh);
    for (const auto& [key, name, count] : {std::tuple{CellKey::ec_StepsType, "ec_StepsType", 3},
                                          std::tuple{CellKey::ec_StairPlatf, "ec_StairPlatf", 4},
                                          std::tuple{CellKey::ec_StairRail, "ec_StairRail", 5},
                                          std::tuple{CellKey::ec_StairBeam, "ec_StairBeam", 3}})
        ExpectNewEnumByKey(key, name, count);
}

// RailDirt marks the tag; StepHeightDirtSynap tells the followers of
// StepHeight without marking the tag itself.
TEST(StepsOpt, RailDirtMarksAndStepHeightDirtSynapTellsTheFollowers)
{
    StepsOpt steps;
    steps.Refresh();
    steps.RailDirt() = 4;
    EXPECT_TRUE(steps.RailTag().IsDirt());
    EXPECT_EQ(steps.Rail().m_value, 4);
    steps.Refresh();
    steps.StepHeightDirtSynap().m_value = 0.25;
    EXPECT_FALSE(steps.StepHeightTag().IsDirt());
    EXPECT_EQ(steps.StepHeight().m_value, 0.25);

    StepsOpt follower;
    steps.StepHeightTagM().SetOptRecur();
    follower.StepHeightTagM().ConnectOptRecur(steps.StepHeightTagM());
    steps.Refresh();
    follower.Refresh();
    steps.StepHeightDirtSynap().m_value = 0.2;
    EXPECT_TRUE(follower.StepHeightTag().IsDirt());
    EXPECT_FALSE(follower.RailTag().IsDirt());
}

TEST(StepsOpt, LegacyLookupByNameVersionAndKey)
{
    const StepsOpt steps;
    const struct {
        const char* name;
        double version;
        double bound;
        int index;
    } cases[] = {
        {"RailHigh", 5.5103, DBL_MAX, 6},       {"RailHigh", 5.5104, DBL_MAX, -1},
        {"RailHigh", 5.0, DBL_MAX, 6},          {"RailingOffset", 5.2036, DBL_MAX, 13},
        {"RailingOffset", 5.5, DBL_MAX, -1},    {"RailingHeight", 5.0, DBL_MAX, 12},
        {"Snap", 5.5103, DBL_MAX, 0},           {"BeamsOffset", 5.5, DBL_MAX, 11},
        {"RailHigh", 5.0, 0.5103, -1},          {"RailHigh", 5.0, 0.6, 6},
        {"StepDepth", 5.0, DBL_MAX, -1},        {"Nothing", 5.0, DBL_MAX, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(steps.FindLegacyTag(c.name, c.version, c.bound), c.index) << c.name << " " << c.version;
    EXPECT_EQ(steps.FindLegacyTagKey("Count", CellKey::DistCell, 5.5, DBL_MAX), -1);
    EXPECT_EQ(steps.FindLegacyTagKey("Count", CellKey::IntCell, 5.5, DBL_MAX), 3);
    EXPECT_EQ(steps.FindLegacyTagKey("OrientHV", CellKey::ec_HV, 5.5, DBL_MAX), 1);
    EXPECT_EQ(steps.FindLegacyTagKey("RailLow", CellKey::IntCell, 5.5, DBL_MAX), -1);

    StepsOpt alloc;
    for (int i = 0; i < 14; i++) {
        SObject<LegacyTag> holder;
        alloc.AllocLegacyTag(i, holder);
        ASSERT_TRUE(holder.IsObj()) << i;
        EXPECT_EQ(holder.Obj().TargetVersion() == 0, i < 4) << i;
    }
    SObject<LegacyTag> none;
    alloc.AllocLegacyTag(14, none);
    alloc.AllocLegacyTag(-1, none);
    EXPECT_TRUE(none.IsEmpty());
    SObject<LegacyTag> high;
    alloc.AllocLegacyTag(6, high);
    EXPECT_STREQ(high.Obj().TagPathC().Text().String(), "StepsOpt(eb3bf67742e92741)->RailPreset(0)->High(0)");
    EXPECT_ASRT(alloc.AllocLegacyTag(7, high), "MoveObj", "m_obj==__null");
}

// Old records reach their tags: the railing sides crosswise, the railing
// sizes inside RailPreset, the beams; dropped records change nothing.
TEST(StepsOpt, OldDataCarriesIntoTheCurrentTags)
{
    {
        StepsOpt steps;
        steps.Refresh();
        ASSERT_TRUE(ImportFrom(steps,
                               OldBlock({{"Snap", 1}, {"Count", 9}, {"RailingLeft", 0}, {"BeamsBool", 1},
                                         {"BeamsCount", 3}},
                                        {{"RailHigh", 1.1}, {"RailLow", 0.2}, {"RailOffset", 0.05},
                                         {"BeamsOffset", 0.1}, {"StepDepth", 0.4}}),
                               5.5103));
        EXPECT_EQ(steps.RightRail().m_value, 0);
        EXPECT_EQ(steps.LeftRail().m_value, 1);
        EXPECT_DOUBLE_EQ(steps.RailPreset().High().m_value, 1.1);
        EXPECT_DOUBLE_EQ(steps.RailPreset().Low().m_value, 0.2);
        EXPECT_DOUBLE_EQ(steps.RailPreset().Offset().m_value, 0.05);
        EXPECT_EQ(steps.Beam().m_value, 1);
        EXPECT_EQ(steps.BeamCount().m_value, 3);
        EXPECT_DOUBLE_EQ(steps.BeamOffset().m_value, 0.1);
        EXPECT_DOUBLE_EQ(steps.StepDepth().m_value, 0.4);
        // "Snap" and "Count" are consumed without a trace.
        EXPECT_EQ(steps.SidesPerSeg().m_value, 4);
        EXPECT_EQ(steps.Platf().m_value, 0);
    }
    // Any non-zero old switch keeps beams, as the first kind; 0 none.
    for (const auto& [old, beam] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 1}, std::pair{-7, 1}}) {
        StepsOpt steps;
        steps.BeamM() = 2;
        ASSERT_TRUE(ImportFrom(steps, OldBlock({{"BeamsBool", old}}, {}), 5.5103));
        EXPECT_EQ(steps.Beam().m_value, beam) << old;
    }
    {
        StepsOpt steps;
        ASSERT_TRUE(ImportFrom(steps, OldBlock({{"RailingRight", 0}}, {{"RailingHeight", 1.2}}, "5.203600"), 5.2036));
        EXPECT_EQ(steps.LeftRail().m_value, 0);
        EXPECT_EQ(steps.RightRail().m_value, 1);
        EXPECT_DOUBLE_EQ(steps.RailPreset().High().m_value, 1.2);
    }
}

} // namespace StepsOpt_test
