#include "Scene/Modules/Lib/Presets/ShinglesPresetCell.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "Scene/Modules/Lib/Presets/ShinglesPreset.h"
#include "Scene/Modules/Lib/e_LibType.h"
#include "testing/HostModule.h"

namespace ShinglesPresetCell_test {

namespace {

const char* const kNames[16] = {"Scaling",      "OverlayYFix",  "OverlayX",      "DriftX",
                                "OverhangX",    "OverlayY",     "OverhangY",     "OverlayTop",
                                "OverhangTop",  "OffsetTop",    "OverlaySlope",  "OffsetSlope",
                                "OverlayBarge", "OverhangBarge", "OffsetBarge",  "InnerOffset"};

const Tag& TagAt(const ShinglesPresetCell& cell, int i) { return static_cast<const Tag&>(cell.Tags().Get(i)); }

void Refresh(ShinglesPresetCell& cell)
{
    for (int i = 0; i < 16; i++)
        const_cast<Tag&>(TagAt(cell, i)).Refresh();
}

} // namespace

// Sixteen tags in block order, all 0 or false and marked; a complete block
// is left alone; the defaults undo any edit and mark again.
TEST(ShinglesPresetCell, SixteenTagsZeroMarkedAndRestoredByTheDefaults)
{
    (void)orbak_testing::Module();
    ShinglesPresetCell cell;
    ASSERT_EQ(cell.Tags().Count(), 16);
    for (int i = 0; i < 16; i++) {
        SCOPED_TRACE(kNames[i]);
        const Tag& tag = TagAt(cell, i);
        EXPECT_EQ(tag.Name().Cmp(kNames[i]), 0);
        EXPECT_TRUE(tag.IsDirt());
        EXPECT_EQ(ShinglesPresetCell::TagIndexByNameInBlock(kNames[i]), i);
        const std::uint64_t key = i < 2 ? CellKey::BoolCell : i == 3 ? CellKey::DblCell : CellKey::DistCell;
        EXPECT_EQ(tag.CellT<Cell>().CellSKey(), key);
    }
    EXPECT_FALSE(cell.Scaling().m_value);
    EXPECT_FALSE(cell.OverlayYFix().m_value);
    for (int i = 0; i < ShinglesPresetCell::kReals; i++)
        EXPECT_EQ(cell.Real(i), 0.0);
    const Tag* first = &TagAt(cell, 0);
    cell.AllocTags();
    EXPECT_EQ(cell.Tags().Count(), 16);
    EXPECT_EQ(&TagAt(cell, 0), first);

    cell.ScalingDirt().m_value = true;
    cell.OverlayYFixDirt().m_value = true;
    for (int i = 0; i < ShinglesPresetCell::kReals; i++)
        cell.RealDirt(i).m_value = 1.5 + i;
    // A drift outside 0 .. 1 is kept: only the panel bounds it.
    EXPECT_EQ(cell.DriftX().m_value, 2.5);
    Refresh(cell);
    cell.SetDefault();
    for (int i = 0; i < 16; i++) {
        SCOPED_TRACE(kNames[i]);
        EXPECT_TRUE(TagAt(cell, i).IsDirt());
    }
    EXPECT_FALSE(cell.Scaling().m_value);
    EXPECT_FALSE(cell.OverlayYFix().m_value);
    for (int i = 0; i < ShinglesPresetCell::kReals; i++)
        EXPECT_EQ(cell.Real(i), 0.0);
}

// The switches as flag words 1, 2 and 3; the reals to the record and back
// bit for bit, every tag marked by the way back.
TEST(ShinglesPresetCell, CopiesToAPresetRecordAndBack)
{
    (void)orbak_testing::Module();
    const struct {
        bool scaling, fix;
        std::uint32_t flags;
    } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        ShinglesPresetCell cell;
        cell.ScalingM().m_value = c.scaling;
        cell.OverlayYFixM().m_value = c.fix;
        ShinglesPreset preset(e_LibType::shingle_roof);
        preset.CopyToLegacy(cell);
        EXPECT_EQ(preset.m_flags, c.flags);
        ShinglesPresetCell back;
        back.ScalingM().m_value = !c.scaling;
        back.OverlayYFixM().m_value = !c.fix;
        preset.CopyFromLegacy(back);
        EXPECT_EQ(back.Scaling().m_value, c.scaling);
        EXPECT_EQ(back.OverlayYFix().m_value, c.fix);
    }

    ShinglesPresetCell cell;
    const double values[14] = {0.1, 1.0 / 3, -2.5e-7, 7.0, 1e300, -0.0, 3.14159, 2.0 / 7, 1e-300, -123.456, 0.5, 9.75,
                               -1.0 / 9, 42.0};
    for (int i = 0; i < 14; i++)
        cell.RealDirt(i).m_value = values[i];
    ShinglesPreset preset(e_LibType::shingle_roof);
    preset.CopyToLegacy(cell);
    // The record's order is the block's.
    EXPECT_EQ(preset.m_overlay_x, values[0]);
    EXPECT_EQ(preset.m_drift_x, values[1]);
    EXPECT_EQ(preset.m_overhang_x, values[2]);
    EXPECT_EQ(preset.m_inner_offset, values[13]);
    ShinglesPresetCell back;
    Refresh(back);
    preset.CopyFromLegacy(back);
    for (int i = 0; i < 14; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back.Real(i)), std::bit_cast<std::uint64_t>(values[i]));
    }
    for (int i = 0; i < 16; i++)
        EXPECT_TRUE(TagAt(back, i).IsDirt()) << kNames[i];
}

} // namespace ShinglesPresetCell_test
