// The option cells of every NURBS editor (explode, flat patch, join, refine,
// offset, patch, soft edges, terrain patch): their tables, reset orders and
// streams, one table across the cells.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/Derived/HCell/Modules/BTag/Tag.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/ConnectNurbs/JoinOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/DetailNurbs/RefineOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/EtpNurbs/Derived/ExplodeOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/PatchNurbs/FlatPatchOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/PatchNurbs/PatchOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/PatchNurbs/SoftOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/PatchNurbs/TerPatchOpt.h"
#include "_KTL_/Geometry/Nurbs/Derived/EditNurbs/Derived/SmartNurbs/OffsetOpt.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"
#include "testing/SeedWriters.h"

namespace EditorOptionCells_scenario_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells});

constexpr std::uint64_t kTerProjModeKey = 0x5ab1b09ae767c24f;
constexpr std::uint64_t kExplCurToKey = 0x024ddade2b633a85;
constexpr std::uint64_t kMergeThreshKey = 0xd6befc854f4807e3;

struct OptCase {
    std::uint64_t key;
    const char* name;
    std::vector<OptTagRow> rows;
    // The tags in the order SetDefault restores them.
    std::vector<std::string> reset_order;
};

const std::vector<OptCase>& Cases()
{
    static const std::vector<OptCase> cases = {
        {0x0a95ab2d4ae683cd,
         "ExplodeOpt",
         {IntRow("ExplCur", 1), EnumRow("ExplCurTo", kExplCurToKey, 0), IntRow("ExplSur", 1)},
         {"ExplSur", "ExplCurTo", "ExplCur"}},
        {0xfd385fbb4cb781bc,
         "FlatPatchOpt",
         {IntRow("Holes", 0), IntRow("Axis", 1), IntRow("ShowIndex", 1), IntRow("RemCur", 0)},
         {"RemCur", "ShowIndex", "Axis", "Holes"}},
        {0x26d6d6ae934f4360,
         "JoinOpt",
         {IntRow("MergePnt", 1), EnumRow("ThreshType", kMergeThreshKey, 0),
          DblRow("ThreshCustom", CellKey::DblCell, 9.999999747378752e-06), IntRow("JoinCur", 1),
          IntRow("MergeCurSeg", 1), IntRow("IntCur", 1), IntRow("JoinSur", 1), IntRow("MergeSur", 1)},
         {"MergeSur", "JoinSur", "IntCur", "MergeCurSeg", "JoinCur", "ThreshCustom", "ThreshType", "MergePnt"}},
        // Resets last tag first, as the other option cells do.
        {0xafd8ee6fdc876394,
         "RefineOpt",
         {DblRow("ReduceTOL", CellKey::DblCell, 1e-7), IntRow("NormKnot", 0), IntRow("ShowCP", 1),
          IntRow("ShowKnotVal", 1)},
         {"ShowKnotVal", "ShowCP", "NormKnot", "ReduceTOL"}},
        {0xa32f909ff60d6dae, "OffsetOpt", {IntRow("Axis", 1)}, {"Axis"}},
        {0xe7299507bb405800,
         "PatchOpt",
         {IntRow("Closed", 0), IntRow("CurSeg", 1), IntRow("SurfEdg", 1), IntRow("OpenEdg", 0), IntRow("RemCur", 0),
          IntRow("ShowIndex", 1), IntRow("ShowOrient", 1), IntRow("ShowKnotVal", 0)},
         {"ShowKnotVal", "ShowOrient", "ShowIndex", "RemCur", "OpenEdg", "SurfEdg", "CurSeg", "Closed"}},
        {0xe0cda554430a3c22,
         "SoftOpt",
         {IntRow("ResetWght", 1), IntRow("ShowNorm", 1), IntRow("ShowTan", 1), IntRow("ShowWght", 0)},
         {"ShowWght", "ShowTan", "ShowNorm", "ResetWght"}},
        {0x629571ca0957060d,
         "TerPatchOpt",
         {EnumRow("Mode", kTerProjModeKey, 1), IntRow("CountU", 3), IntRow("CountV", 3), IntRow("ShowPnt", 0),
          IntRow("ShowIso", 0)},
         {"ShowIso", "ShowPnt", "CountV", "CountU", "Mode"}},
    };
    return cases;
}

std::unique_ptr<HCell> NewByKey(std::uint64_t key)
{
    return std::unique_ptr<HCell>(static_cast<HCell*>(Cell::Create(key)));
}

// Follows one tag and logs its name each time the tag's change reaches it.
class OrderFollower : public HCell {
public:
    OrderFollower(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void SetDirt() override
    {
        m_log.push_back(m_name);
        HCell::SetDirt();
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

} // namespace

TEST(EditorOptionCells, ANewCellByKeyHoldsItsTableMarked)
{
    for (const OptCase& c : Cases())
        ExpectNewGroupByKey(c.key, c.name, c.rows);
}

TEST(EditorOptionCells, BlockItemsStandAtTheirIndices)
{
    EXPECT_EQ(ExplodeOpt::TAGS_BLOCK_INDEX_1, 0);
    EXPECT_EQ(ExplodeOpt::TAGS_BLOCK_INDEX_3, 2);
    EXPECT_EQ(FlatPatchOpt::TAGS_BLOCK_INDEX_59, 0);
    EXPECT_EQ(FlatPatchOpt::TAGS_BLOCK_INDEX_62, 3);
    EXPECT_EQ(JoinOpt::TAGS_BLOCK_INDEX_28, 0);
    EXPECT_EQ(JoinOpt::TAGS_BLOCK_INDEX_35, 7);
    EXPECT_EQ(RefineOpt::TAGS_BLOCK_INDEX_43, 0);
    EXPECT_EQ(RefineOpt::TAGS_BLOCK_INDEX_46, 3);
    EXPECT_EQ(OffsetOpt::TAGS_BLOCK_INDEX_78, 0);
    EXPECT_EQ(PatchOpt::TAGS_BLOCK_INDEX_49, 0);
    EXPECT_EQ(PatchOpt::TAGS_BLOCK_INDEX_56, 7);
    EXPECT_EQ(SoftOpt::TAGS_BLOCK_INDEX_72, 0);
    EXPECT_EQ(SoftOpt::TAGS_BLOCK_INDEX_75, 3);
    EXPECT_EQ(TerPatchOpt::TAGS_BLOCK_INDEX_65, 0);
    EXPECT_EQ(TerPatchOpt::TAGS_BLOCK_INDEX_69, 4);
}

TEST(EditorOptionCells, SetDefaultRestoresTheTable)
{
    for (const OptCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<HCell> cell = NewByKey(c.key);
        ExpectSetDefaultRestoresTheTable(*cell, c.rows);
    }
}

TEST(EditorOptionCells, SetDefaultRestoresTheTagsInTheTabledOrder)
{
    for (const OptCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<HCell> cell = NewByKey(c.key);
        std::vector<std::string> log;
        std::vector<std::unique_ptr<OrderFollower>> followers;
        for (int i = 0; i < cell->Tags().Count(); i++) {
            followers.push_back(std::make_unique<OrderFollower>(log, TagAt(*cell, i).Name().String()));
            TagAtM(*cell, i).SynapserM().AddAndShrink(followers.back()->ThisSMM());
        }
        cell->Refresh();
        for (auto& f : followers)
            f->Refresh();
        log.clear();
        cell->SetDefault();
        EXPECT_EQ(log, c.reset_order);
    }
}

TEST(EditorOptionCells, StreamRoundTripGivesBackEveryValue)
{
    for (const OptCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<HCell> src = NewByKey(c.key);
        std::unique_ptr<HCell> fresh = NewByKey(c.key);
        ExpectStreamRoundTrip(*src, *fresh);
    }
}

// The stored "Mode" is the enumeration's 4 bytes: 0 and 1 are read back,
// 2 is refused and leaves the cell as it was.
TEST(EditorOptionCells, TerPatchModeReadsOnlyItsTwoValues)
{
    TerPatchOpt src;
    for (int mode : {0, 1}) {
        src.ModeM().m_value = mode;
        TerPatchOpt fresh;
        fresh.ModeM().m_value = 1 - mode;
        ASSERT_TRUE(ImportFrom(fresh, Exported(src)));
        EXPECT_EQ(fresh.Mode().m_value, mode);
    }
    src.ModeM().m_value = 2;
    src.CountUM().m_value = 9;
    TerPatchOpt fresh;
    EXPECT_FALSE(ImportFrom(fresh, Exported(src)));
    EXPECT_EQ(fresh.Mode().m_value, 1);
    EXPECT_EQ(fresh.CountU().m_value, 3);
}

TEST(EditorOptionCells, TerProjModeMadeAloneIsUnset)
{
    const std::unique_ptr<Cell> cell = ExpectRegisteredClass(kTerProjModeKey, "ec_TerProjMode", 0x4dbae6439c1e6cabu);
    ASSERT_NE(cell, nullptr);
    const EnumICell& e = static_cast<const EnumICell&>(*cell);
    EXPECT_EQ(e.Get(), -1);
    EXPECT_EQ(e.ValueCount(), 2);

    ec_TerProjMode one(1);
    cell->Copy(one);
    EXPECT_EQ(e.Get(), 1);
    EXPECT_EQ(Exported(one), (Bytes{1, 0, 0, 0}));
}

TEST(EditorOptionCellsDeathTest, AnItemOnABuiltBlockStops)
{
    SoftOpt cell;
    EXPECT_ASRT(cell.MoveToDataItems75(), "MoveToDataItems75",
                "\"Invalid data index, is parent class correct?\" && HCell::Tags().Count()==TAGS_BLOCK_INDEX_75");
}

// The cell-stream fuzz target's seeds of these cells; fuzz/make-seeds writes them.
ORBAK_SEED_WRITER(EditorOptionCellStreams)
{
    const std::string seed_folder = orbak_testing::SeedFolder("CellStream");
    const char* folder = seed_folder.c_str();
    std::vector<Seed> seeds;
    for (const OptCase& c : Cases()) {
        std::unique_ptr<HCell> cell = NewByKey(c.key);
        seeds.push_back({c.name, Exported(*cell)});
    }
    // The cells with an enumeration tag also go in with every value moved off its default.
    const struct {
        std::uint64_t key;
        const char* name;
    } changed_seeds[] = {
        {0x629571ca0957060d, "TerPatchOpt-changed"},
        {0x0a95ab2d4ae683cd, "ExplodeOpt-changed"},
        {0x26d6d6ae934f4360, "JoinOpt-changed"},
    };
    for (const auto& c : changed_seeds) {
        std::unique_ptr<HCell> changed = NewByKey(c.key);
        ChangeEveryValue(*changed);
        seeds.push_back({c.name, Exported(*changed)});
    }
    WriteSeeds(folder, seeds);
}

}  // namespace EditorOptionCells_scenario_test
