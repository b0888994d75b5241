#include "Scene/Modules/Opt/Modules/SnapOpt.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "platform/system/RecordingSysIO.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace SnapOpt_test {

namespace {

using namespace orbak_testing;
using orbak_platform::RecordingSysIO;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

const std::vector<OptTagRow> kSnapRows = {
    IntRow("SnapPix", 10),
    IntRow("GripPix", 20),
    IntRow("SelPix", 5),
    IntRow("DeltaSens", 1),
    IntRow("DeltaWeightPrec", 2),
    IntRow("DeltaAnglePrec", 0),
    IntRow("Hover", 1),
    EnumRow("Mode", CellKey::ec_UcsMode, 1),
    EnumRow("Corner", CellKey::ec_Corn4, 0),
    IntRow("UcsRul", 1),
    BoolRow("Grid", false),
    DblRow("GridUnit", CellKey::DistCell, 0.2),
    BoolRow("AngleCtrl", false),
    DblRow("AngleVal", CellKey::AngleCell, std::numbers::pi / 4),
    EnumRow("AngleMode", CellKey::ec_SnapAngle, 1),
    BoolRow("Surf", true),
    BoolRow("Edg", true),
    BoolRow("Pnt", true),
    BoolRow("Perp", false),
    BoolRow("Tan", false),
    BoolRow("Int", false),
    BoolRow("Pivot", false),
    BoolRow("Cent", false),
    BoolRow("Rul", false),
    IntRow("RulDiv", 2),
};

class SnapOptScale : public ::testing::Test {
protected:
    void TearDown() override { RecordingSysIO::SetMasterScale(1.0); }
};

} // namespace

TEST(SnapOpt, ANewGroupHoldsItsTableMarked)
{
    std::unique_ptr<Cell> cell(Cell::Create(CellKey::SnapOpt));
    ASSERT_NE(cell, nullptr);
    SnapOpt& snap = static_cast<SnapOpt&>(*cell);
    EXPECT_EQ(snap.ParentSKey(), CellKey::HCell);
    EXPECT_STREQ(snap.CellName(), "SnapOpt");
    ExpectTable(snap, kSnapRows);
    ExpectEveryTagMarked(snap);
    ExpectAllocTagsKeepsTheBlock(snap, kSnapRows);

    EXPECT_EQ(snap.ObjSnapKinds(), 0xD000u);
    EXPECT_TRUE(snap.IsModeAuto());
    EXPECT_FALSE(snap.IsModeFix());
    EXPECT_FALSE(snap.Grid().m_value);
}

// Corner alone is an option tag, so that the tools' work UCS can follow it.
TEST(SnapOpt, OnlyCornerIsAnOptionTag)
{
    SnapOpt snap;
    for (int i = 0; i < snap.Tags().Count(); i++)
        EXPECT_EQ(TagAt(snap, i).IsOpt(), i == 8) << kSnapRows[static_cast<std::size_t>(i)].name;
}

TEST(SnapOpt, SetDefaultRestoresTheTable)
{
    SnapOpt snap;
    ExpectSetDefaultRestoresTheTable(snap, kSnapRows);
}

TEST_F(SnapOptScale, StreamRoundTripGivesBackEveryValue)
{
    for (double scale : {1.0, 0.01}) {
        RecordingSysIO::SetMasterScale(scale);
        SnapOpt snap;
        SnapOpt fresh;
        ExpectStreamRoundTrip(snap, fresh);
    }
}

TEST(SnapOpt, PixelSettingsAtAPixelSize)
{
    SnapOpt snap;
    EXPECT_DOUBLE_EQ(snap.SnapPix(1.0 / 6300), 10.0 / 6300);

    double unit = 0;
    EXPECT_FALSE(snap.GridUnit(unit, 0.1));
    EXPECT_DOUBLE_EQ(unit, 0.2);
    unit = 0;
    EXPECT_TRUE(snap.GridUnit(unit, 0.05));
    EXPECT_DOUBLE_EQ(unit, 0.2);
    // Exactly three pixels.
    snap.GridUnitM().m_value = 0.75;
    EXPECT_TRUE(snap.GridUnit(unit, 0.25));
    EXPECT_EQ(unit, 0.75);
}

TEST(SnapOpt, ModesAndSnapKinds)
{
    struct Case {
        int mode;
        bool automatic;
        bool fixed;
    };
    // -1: made by key and never set; 3: read from a file as it stood.
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {-1, false, false}, {3, false, false}};
    SnapOpt snap;
    for (const Case& c : cases) {
        snap.ModeM().m_value = c.mode;
        EXPECT_EQ(snap.IsModeAuto(), c.automatic) << c.mode;
        EXPECT_EQ(snap.IsModeFix(), c.fixed) << c.mode;
    }

    snap.SurfM().m_value = false;
    snap.EdgM().m_value = false;
    snap.PntM().m_value = false;
    EXPECT_EQ(snap.ObjSnapKinds(), 0u);
    snap.PivotM().m_value = true;
    EXPECT_EQ(snap.ObjSnapKinds(), 0x10000u);
    snap.EdgM().m_value = true;
    // The derived kinds are not asked of objects.
    snap.PerpM().m_value = true;
    snap.IntM().m_value = true;
    EXPECT_EQ(snap.ObjSnapKinds(), 0x14000u);
}

TEST(SnapOpt, TagIndexByNameMatchesExactly)
{
    struct Case {
        const char* name;
        int index;
    };
    const Case cases[] = {{"SnapPix", 0}, {"Mode", 7}, {"RulDiv", 24}, {"Rul Count", -1}, {"mode", -1}, {"", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(SnapOpt::TagIndexByName(c.name), c.index) << c.name;
    for (int i = 0; i < static_cast<int>(kSnapRows.size()); i++)
        EXPECT_EQ(SnapOpt::TagIndexByName(kSnapRows[static_cast<std::size_t>(i)].name), i);
}

// The 1-2-5 step nearest to DeltaSens pixels.
TEST(SnapOpt, DistanceStepOfADrag)
{
    struct Case {
        int sens;
        double pix_size;
        double step;
    };
    const Case cases[] = {
        {1, 0.0013, 0.001}, {1, 0.004, 0.005}, {1, 0.02, 0.02}, {1, 2.6, 2}, {1, 8, 10},
        {1, 0.03, 0.02},    {1, 0.3, 0.2},     {1, 3, 2},       {1, 1, 1},   {1, 0.01, 0.01},
        {1, 1.4, 1},        {1, 1.6, 2},       {1, 40, 50},     {4, 0.5, 2}, {1, 0.0008, 0.001},
        // A DeltaSens below one pixel, as an options file may hold it, counts as one.
        {0, 2.6, 2},        {-3, 0.004, 0.005},
    };
    SnapOpt snap;
    for (const Case& c : cases) {
        snap.DeltaSensM().m_value = c.sens;
        EXPECT_NEAR(snap.CalcDeltaDistPrecStep(c.pix_size), c.step, c.step * 1e-12) << c.sens << " " << c.pix_size;
    }
}

TEST(SnapOpt, WeightAndAngleSteps)
{
    SnapOpt snap;
    EXPECT_DOUBLE_EQ(snap.DeltaWeightStep(), 0.01);
    EXPECT_DOUBLE_EQ(snap.DeltaAngleStep(), std::numbers::pi / 180);
    snap.DeltaWeightPrecM().m_value = 0;
    snap.DeltaAnglePrecM().m_value = 2;
    EXPECT_DOUBLE_EQ(snap.DeltaWeightStep(), 1.0);
    EXPECT_DOUBLE_EQ(snap.DeltaAngleStep(), std::numbers::pi / 180 / 100);
}

// Precisions from a file beyond 0 to 15 digits are held there: no step
// becomes 0 (or infinite), and the digits stay those of a short text.
TEST(SnapOpt, StepPrecisionsAreHeldWithinFifteenDigits)
{
    struct Case {
        int prec, held;
    } const cases[] = {{-5, 0}, {0, 0}, {15, 15}, {400, 15}, {-2147483647 - 1, 0}};
    for (const Case& c : cases) {
        SnapOpt snap;
        snap.DeltaWeightPrecM().m_value = c.prec;
        snap.DeltaAnglePrecM().m_value = c.prec;
        EXPECT_EQ(snap.WeightPrec(), c.held) << c.prec;
        EXPECT_EQ(snap.AnglePrec(), c.held) << c.prec;
        EXPECT_DOUBLE_EQ(snap.DeltaWeightStep(), std::pow(10.0, -c.held)) << c.prec;
        EXPECT_GT(snap.DeltaAngleStep(), 0) << c.prec;
    }
}

TEST(SnapOptDeathTest, DistanceStepNeedsAPositivePixelSize)
{
    SnapOpt snap;
    EXPECT_ASRT(snap.CalcDeltaDistPrecStep(0), "CalcDeltaDistPrecStep", "pix_size>0");
    EXPECT_ASRT(snap.CalcDeltaDistPrecStep(-1), "CalcDeltaDistPrecStep", "pix_size>0");
}

}  // namespace SnapOpt_test
