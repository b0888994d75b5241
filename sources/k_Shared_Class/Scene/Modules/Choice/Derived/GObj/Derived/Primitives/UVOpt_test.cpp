#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "platform/system/RecordingSysIO.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"
#include "testing/StreamBuilder.h"

namespace UVOpt_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

const std::vector<OptTagRow> kUVRows = {
    IntRow("Active", 0),
    IntRow("RealWorld", 0),
    EnumRow("StretchMode", CellKey::ec_UVStretchMode, 0),
    DblRow("SizeU", CellKey::DistCell, 1.0),
    DblRow("SizeV", CellKey::DistCell, 1.0),
    DblRow("Ratio", CellKey::DblCell, 1.0),
};

// A UV block as data of version holds it: "Constr" between two current
// records.
Bytes OldUVBlock(const char* version)
{
    return StreamBuilder()
        .Count(3)
        .Record("Active", CellKey::IntCell, ValueBytes(std::int32_t{1}), version)
        .Record("Constr", CellKey::IntCell, ValueBytes(std::int32_t{7}), version)
        .Record("SizeU", CellKey::DistCell, ValueBytes(2.5), version)
        .Get();
}

} // namespace

TEST(UVOpt, ANewGroupHoldsItsTableAndDefaultsIt)
{
    ExpectNewGroupByKey(CellKey::UVOpt, "UVOpt", kUVRows);
    UVOpt uv;
    ExpectSetDefaultRestoresTheTable(uv, kUVRows);
    UVOpt src;
    UVOpt fresh;
    ExpectStreamRoundTrip(src, fresh);
}

TEST(UVOpt, GetUVParamsCopiesTheSixValues)
{
    UVParams made;
    EXPECT_EQ(made.stretch_mode, -1);
    const UVParams zero_but_mode = [] {
        UVParams p;
        p.stretch_mode = 0;
        return p;
    }();
    EXPECT_EQ(std::memcmp(&made, &zero_but_mode, sizeof(UVParams)) != 0, true);

    UVOpt uv;
    UVParams p;
    UVOpt::GetUVParams(uv, p);
    EXPECT_EQ(p.active, 0);
    EXPECT_EQ(p.real_world, 0);
    EXPECT_EQ(p.stretch_mode, 0);
    EXPECT_EQ(p.size_u, 1.0);
    EXPECT_EQ(p.size_v, 1.0);
    EXPECT_EQ(p.ratio, 1.0);
    EXPECT_EQ(p.m_unused, 0u);

    uv.ActiveM().m_value = 1;
    uv.RealWorldM().m_value = 2;
    uv.StretchModeM() = 3;
    uv.SizeUM().m_value = 4.0;
    uv.SizeVM().m_value = 5.0;
    uv.RatioM().m_value = 6.0;
    UVOpt::GetUVParams(uv, p);
    EXPECT_EQ(p.active, 1);
    EXPECT_EQ(p.real_world, 2);
    EXPECT_EQ(p.stretch_mode, 3);
    EXPECT_EQ(p.size_u, 4.0);
    EXPECT_EQ(p.size_v, 5.0);
    EXPECT_EQ(p.ratio, 6.0);
}

// Up to 5.5 "Constr" is read and dropped; in newer data it is a record of no
// tag, skipped by its size. Either way the current records go on.
TEST(UVOpt, OldDataDropsConstr)
{
    const struct {
        const char* text;
        double version;
    } cases[] = {{"5.500000", 5.5}, {"5.200000", 5.2}, {"5.510300", 5.5103}};
    for (const auto& c : cases) {
        UVOpt uv;
        uv.Refresh();
        ASSERT_TRUE(ImportFrom(uv, OldUVBlock(c.text), c.version)) << c.text;
        EXPECT_EQ(uv.Active().m_value, 1) << c.text;
        EXPECT_DOUBLE_EQ(uv.SizeU().m_value, 2.5) << c.text;
        EXPECT_DOUBLE_EQ(uv.SizeV().m_value, 1.0) << c.text;
        EXPECT_EQ(uv.RealWorld().m_value, 0) << c.text;
        EXPECT_FALSE(uv.SizeVTag().IsDirt()) << c.text;
        EXPECT_FALSE(uv.RealWorldTag().IsDirt()) << c.text;
    }
    UVOpt uv;
    EXPECT_EQ(uv.FindLegacyTagKey("Constr", CellKey::IntCell, 5.5, 1e300), 0);
    EXPECT_EQ(uv.FindLegacyTagKey("Constr", CellKey::DblCell, 5.5, 1e300), -1);
    EXPECT_EQ(uv.FindLegacyTag("Constr", 5.5103, 1e300), -1);
    EXPECT_EQ(uv.FindLegacyTag("Constr", 5.0, 0.5), -1);
    EXPECT_EQ(uv.FindLegacyTag("Active", 5.0, 1e300), -1);
}

}  // namespace UVOpt_test
