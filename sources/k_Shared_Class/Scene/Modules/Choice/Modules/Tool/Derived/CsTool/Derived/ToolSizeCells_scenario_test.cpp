// The size cells of the arc, circle and rectangle tools, made by key: their
// tags, values when made, defaults and streams.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ArcToolSize.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/CircToolSize.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectToolSize.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/OptGroupTesting.h"
#include "testing/SeedWriters.h"

namespace ToolSizeCells_scenario_test {

namespace {

using namespace orbak_testing;

[[maybe_unused]] ::testing::Environment* const g_environment =
    UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterSceneCells});

struct SizeCase {
    std::uint64_t key;
    const char* name;
    std::vector<OptTagRow> rows;
};

std::vector<SizeCase> Cases()
{
    return {
        {0xe03705ad3574711c,
         "ArcToolSize",
         {DblRow("Radius", CellKey::DistCell, 0), DblRow("Angle", CellKey::DblCell, 0), IntRow("Spiral", 0),
          DblRow("RadiusEnd", CellKey::DblCell, 0)}},
        {0x0349eed6e7eb7f77,
         "CircToolSize",
         {DblRow("RadiusA", CellKey::DistCell, 0), DblRow("RadiusB", CellKey::DistCell, 0)}},
        {0xe51a343c738fc65f,
         "RectToolSize",
         {DblRow("X", CellKey::DistCell, 1), DblRow("Y", CellKey::DistCell, 1), DblRow("SignX", CellKey::DblCell, 1),
          DblRow("SignY", CellKey::DblCell, 1)}},
    };
}

std::unique_ptr<HCell> NewByKey(std::uint64_t key)
{
    return std::unique_ptr<HCell>(static_cast<HCell*>(Cell::Create(key)));
}

} // namespace

TEST(ToolSizeCells, MadeByKeyTheyHoldTheirTableOnce)
{
    for (const SizeCase& c : Cases())
        ExpectNewGroupByKey(c.key, c.name, c.rows);
}

TEST(ToolSizeCells, SetDefaultRestoresAndMarksEveryTag)
{
    for (const SizeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<HCell> cell = NewByKey(c.key);
        ExpectSetDefaultRestoresTheTable(*cell, c.rows);
    }
}

TEST(ToolSizeCells, StreamRoundTripGivesBackEveryValue)
{
    for (const SizeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<HCell> src = NewByKey(c.key);
        std::unique_ptr<HCell> fresh = NewByKey(c.key);
        ExpectStreamRoundTrip(*src, *fresh);
    }
}

// The stream is the plain tag stream, distances in metres: the rectangle
// size's X, Y, SignX, SignY, as the stream's layout gives them.
TEST(ToolSizeCells, TheRectangleSizeStreamsItsFourTagsInOrder)
{
    RectToolSize size;
    size.XM().m_value = 2.5;
    size.SignYM().m_value = -1;
    const Bytes expected = StreamBuilder()
                               .Count(4)
                               .Record("X", CellKey::DistCell, ValueBytes(2.5))
                               .Record("Y", CellKey::DistCell, ValueBytes(1.0))
                               .Record("SignX", CellKey::DblCell, ValueBytes(1.0))
                               .Record("SignY", CellKey::DblCell, ValueBytes(-1.0))
                               .Get();
    EXPECT_EQ(Exported(size), expected);
}

TEST(ToolSizeCellsDeathTest, AnItemOnABuiltBlockStops)
{
    ArcToolSize arc;
    EXPECT_ASRT(arc.MoveToDataItems162(), "MoveToDataItems162",
                "\"Invalid data index, is parent class correct?\" && HCell::Tags().Count()==TAGS_BLOCK_INDEX_162");
    CircToolSize circ;
    EXPECT_ASRT(circ.MoveToDataItems169(), "MoveToDataItems169",
                "\"Invalid data index, is parent class correct?\" && HCell::Tags().Count()==TAGS_BLOCK_INDEX_169");
}

// The cell-stream fuzz target's seeds of these cells, as made and with
// every value changed; fuzz/make-seeds writes them.
ORBAK_SEED_WRITER(ToolSizeCellStreams)
{
    std::vector<SeedClass> classes;
    for (const SizeCase& c : Cases())
        classes.push_back({c.name, c.key});
    WriteMadeAndChangedSeeds(SeedFolder("CellStream").c_str(), classes);
}

}  // namespace ToolSizeCells_scenario_test
