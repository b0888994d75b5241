#include "Scene/Modules/Choice/Derived/GObj/Derived/Clone/CloneObjOpt.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "platform/system/RecordingSysIO.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"

namespace CloneObjOpt_test {

namespace {

using namespace orbak_testing;
using orbak_platform::RecordingSysIO;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterSceneCells});

struct GroupTable {
    const char* name;
    std::uint64_t key;
    std::vector<OptTagRow> rows;
};

const GroupTable kCloneTables[] = {
    {"CloneSrcOpt",
     CellKey::CloneSrcOpt,
     {EnumRow("Type", CellKey::ec_SceneLib, 0), IntRow("Axis", 0), VecRow("Pivot", 0.5, 0.5, 0.0),
      DblRow("Scale", CellKey::DblCell, 1.0), NoDefault(IntRow("Instance", 0)), IntRow("NurbsDiv", 16)}},
    {"CloneRailOpt",
     CellKey::CloneRailOpt,
     {EnumRow("Spacing", CellKey::ec_CloneSpacing, 0), EnumRow("Priority", CellKey::ec_ClonePriority, 0),
      IntRow("Scaling", 1), IntRow("Count", 3), DblRow("Gap", CellKey::DistCell, 0.0),
      EnumRow("Align", CellKey::ec_CloneAlign, 1)}},
    {"CloneRandOpt",
     CellKey::CloneRandOpt,
     {IntRow("Enabled", 0), NoDefault(VecRow("Pos", 0.0, 0.0, 0.0)), DblRow("Rot", CellKey::DblCell, 0.0),
      DblRow("Scale", CellKey::DblCell, 0.0)}},
    {"CloneCollOpt",
     CellKey::CloneCollOpt,
     {EnumRow("Type", CellKey::ec_CollType, 0), DblRow("Ratio", CellKey::DblCell, 1.0),
      EnumRow("Self", CellKey::ec_CloneColl, 0), EnumRow("Scene", CellKey::ec_CloneColl, 0), IntRow("Boolean", 1)}},
};

std::unique_ptr<HCell> Made(std::uint64_t key)
{
    Cell* cell = Cell::Create(key);
    EXPECT_NE(cell, nullptr);
    return std::unique_ptr<HCell>(static_cast<HCell*>(cell));
}

class CloneObjOptScale : public ::testing::Test {
protected:
    void TearDown() override { RecordingSysIO::SetMasterScale(1.0); }
};

} // namespace

TEST(CloneObjOpt, NewGroupsHoldTheirTablesMarked)
{
    for (const GroupTable& table : kCloneTables) {
        SCOPED_TRACE(table.name);
        std::unique_ptr<HCell> group = Made(table.key);
        EXPECT_EQ(group->CellSKey(), table.key);
        EXPECT_EQ(group->ParentSKey(), CellKey::HCell);
        EXPECT_STREQ(group->CellName(), table.name);
        ExpectTable(*group, table.rows);
        ExpectEveryTagMarked(*group);
        ExpectAllocTagsKeepsTheBlock(*group, table.rows);
    }
}

// "Instance" and "Pos" have no default: an Instance of 5 stays 5.
TEST(CloneObjOpt, SetDefaultRestoresTheTablesButKeepsInstanceAndPos)
{
    for (const GroupTable& table : kCloneTables) {
        SCOPED_TRACE(table.name);
        std::unique_ptr<HCell> group = Made(table.key);
        ExpectSetDefaultRestoresTheTable(*group, table.rows);
    }
    CloneSrcOpt src;
    src.InstanceM().m_value = 5;
    src.SetDefault();
    EXPECT_EQ(src.Instance().m_value, 5);
}

// The stream holds metres: a Gap of 250 in a centimetre document is 2.5.
TEST_F(CloneObjOptScale, StreamRoundTripGivesBackEveryValue)
{
    for (double scale : {1.0, 0.01}) {
        RecordingSysIO::SetMasterScale(scale);
        for (const GroupTable& table : kCloneTables) {
            SCOPED_TRACE(table.name);
            std::unique_ptr<HCell> group = Made(table.key);
            std::unique_ptr<HCell> fresh = Made(table.key);
            ExpectStreamRoundTrip(*group, *fresh);
        }
    }

    RecordingSysIO::SetMasterScale(0.01);
    CloneRailOpt rail;
    rail.GapM().m_value = 250;
    MemBlock block(64);
    MemBlockWriter writer(block);
    ASSERT_TRUE(rail.GapTag().Get().Export(writer));
    MemBlockReader reader(block);
    double metres = 0;
    ASSERT_TRUE(reader.ReadNext(metres));
    EXPECT_DOUBLE_EQ(metres, 2.5);
}

}  // namespace CloneObjOpt_test
