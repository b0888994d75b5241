// The tools made by key, as documents and their owners' tags bring them:
// their tag blocks, their streams and the cell-stream fuzz target's seeds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Derived/ProfileTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Derived/RoundTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/EditTool/Derived/SegTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/PointTool.h"
#include "testing/EditToolTesting.h"
#include "testing/OptGroupTesting.h"
#include "testing/SeedWriters.h"

namespace EditToolCells_scenario_test {

namespace {

using namespace orbak_testing;

const auto* const g_cells = UseEditToolCells();

struct ToolCase {
    const char* name;
    std::uint64_t key;
    std::uint64_t parent;
    std::vector<const char*> tags;
};

std::vector<ToolCase> Cases()
{
    return {
        {"SegTool", CellKey::SegTool, CellKey::EditTool, {"Fix", "DistValType"}},
        {"RoundTool", CellKey::RoundTool, CellKey::EditTool, {"Fix", "Data", "RoundValType", "RayValType"}},
        {"ProfileTool", CellKey::ProfileTool, CellKey::EditTool, {"Fix", "HndMode", "Placement", "ProfValType"}},
        {"PointTool", CellKey::PointTool, CellKey::BTool, {"Fix"}},
    };
}

std::unique_ptr<HCell> NewByKey(std::uint64_t key)
{
    return std::unique_ptr<HCell>(static_cast<HCell*>(Cell::Create(key)));
}

TEST(EditToolCells, MadeByKeyWithTheirTagsInBlockOrder)
{
    for (const ToolCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<HCell> tool = NewByKey(c.key);
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->CellSKey(), c.key);
        EXPECT_EQ(tool->ParentSKey(), c.parent);
        EXPECT_STREQ(tool->CellName(), c.name);
        ASSERT_EQ(tool->Tags().Count(), int(c.tags.size()));
        for (int i = 0; i < tool->Tags().Count(); i++)
            EXPECT_STREQ(tool->Tags().Get(i).Name().String(), c.tags[std::size_t(i)]);
    }
    for (std::uint64_t zone : {CellKey::SegZone, CellKey::SegValZone, CellKey::RoundZone, CellKey::ProfileZone,
                               CellKey::EdgZone})
        EXPECT_TRUE(Cell::IsInherited(zone, CellKey::Zone));
    EXPECT_TRUE(Cell::IsInherited(CellKey::ProfileHPick, CellKey::HPick));
}

TEST(EditToolCells, StreamRoundTripGivesBackEveryValue)
{
    for (const ToolCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<HCell> src = NewByKey(c.key);
        std::unique_ptr<HCell> fresh = NewByKey(c.key);
        ExpectStreamRoundTrip(*src, *fresh);
    }
}

// The cell-stream fuzz target's seeds of the tools, as made and with every
// value changed; fuzz/make-seeds writes them.
ORBAK_SEED_WRITER(EditToolCellStreams)
{
    std::vector<SeedClass> classes;
    for (const ToolCase& c : Cases())
        classes.push_back({c.name, c.key});
    WriteMadeAndChangedSeeds(SeedFolder("CellStream").c_str(), classes);
}

} // namespace

}  // namespace EditToolCells_scenario_test
