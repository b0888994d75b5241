// The construction tools made by key, as documents and their owners' tags
// bring them: their tag blocks after the base's, their streams and the
// cell-stream fuzz target's seeds.
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Derived/AdjustTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/AngleTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArrayTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/VectorTool.h"
#include "testing/EditToolTesting.h"
#include "testing/OptGroupTesting.h"
#include "testing/SeedWriters.h"

namespace CsToolCells_scenario_test {

namespace {

using namespace orbak_testing;

const auto* const g_cells = UseEditToolCells();

struct ToolCase {
    const char* name;
    std::uint64_t key;
    // The tags after the base's sixteen.
    std::vector<const char*> own;
};

std::vector<ToolCase> Cases()
{
    return {
        {"AdjustTool", CellKey::AdjustTool, {}},
        {"ArrayTool", CellKey::ArrayTool, {"SizeX", "SizeY", "SizeHnd"}},
        {"AngleTool", CellKey::AngleTool, {"Mode", "Radius", "Angle", "AngleSeg", "Scale", "SegCount"}},
        {"VectorTool", CellKey::VectorTool, {"Mode", "Dist", "Scale", "ScaleDist"}},
    };
}

std::unique_ptr<HCell> NewByKey(std::uint64_t key)
{
    return std::unique_ptr<HCell>(static_cast<HCell*>(Cell::Create(key)));
}

TEST(CsToolCells, MadeByKeyWithTheirTagsAfterTheBase)
{
    for (const ToolCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<HCell> tool = NewByKey(c.key);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->CellSKey(), c.key);
        EXPECT_EQ(tool->ParentSKey(), CellKey::CsTool);
        EXPECT_STREQ(tool->CellName(), c.name);
        ASSERT_EQ(tool->Tags().Count(), 16 + int(c.own.size()));
        EXPECT_STREQ(tool->Tags().Get(15).Name().String(), "StepOffset");
        for (std::size_t i = 0; i < c.own.size(); i++)
            EXPECT_STREQ(tool->Tags().Get(16 + int(i)).Name().String(), c.own[i]);
    }
    std::unique_ptr<Cell> mode(Cell::Create(CellKey::ec_TAngleMode));
    EXPECT_EQ(static_cast<ec_TAngleMode&>(*mode).m_value, -1);
    EXPECT_EQ(static_cast<ec_TAngleMode&>(*mode).ValueCount(), 3);
}

TEST(CsToolCells, ValuesAtCreationAndDefaults)
{
    VectorTool vec;
    EXPECT_EQ(vec.Mode().m_value, 1);
    EXPECT_EQ(vec.Scale().m_value, 1.0);
    AngleTool ang;
    EXPECT_EQ(ang.Mode().m_value, 0);
    EXPECT_FALSE(ang.IsSegCount());
    ArrayTool arr;
    EXPECT_TRUE(arr.SizeHnd().m_value);
    vec.ModeM().m_value = 3;
    vec.ScaleM().m_value = 7;
    vec.SetDefault();
    EXPECT_EQ(vec.Mode().m_value, 1);
    EXPECT_EQ(vec.Scale().m_value, 1.0);
    EXPECT_TRUE(vec.ModeTag().IsDirt());
    arr.SizeHndM().m_value = false;
    arr.SizeXM().m_value = 2;
    arr.SetDefault();
    EXPECT_TRUE(arr.SizeHnd().m_value);
    EXPECT_EQ(arr.SizeX().m_value, 0);
    // The owner's mode comes in unmarked.
    ang.Refresh();
    ang.AssignMode(ec_TAngleMode(2));
    EXPECT_EQ(ang.Mode().m_value, 2);
    EXPECT_FALSE(ang.ModeTag().IsDirt());
}

TEST(CsToolCells, StreamRoundTripGivesBackEveryValue)
{
    for (const ToolCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<HCell> src = NewByKey(c.key);
        std::unique_ptr<HCell> fresh = NewByKey(c.key);
        // The base's own tags travel as its tests show.
        ExpectStreamRoundTrip(*src, *fresh, 16);
    }
}

// The cell-stream fuzz target's seeds of the tools, as made and with every
// value changed; fuzz/make-seeds writes them.
ORBAK_SEED_WRITER(CsToolCellStreams)
{
    std::vector<SeedClass> classes;
    for (const ToolCase& c : Cases())
        classes.push_back({c.name, c.key, 16});
    WriteMadeAndChangedSeeds(SeedFolder("CellStream").c_str(), classes);
}

} // namespace

}  // namespace CsToolCells_scenario_test
