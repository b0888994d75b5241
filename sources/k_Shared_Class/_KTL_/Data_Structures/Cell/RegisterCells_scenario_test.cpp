// The whole cell table, as start-up fills it, behind the readers of outside
// chunk lists: every class that a stored chunk may name and that is no
// hierarchy (what a drop or a paste can make) travels through the
// drag-and-drop file and through the clipboard, and comes back as a new cell
// of its class with the same stream.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/CellClassList.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Geometry/RegisterGeometryCells.h"
#include "system/Gates/ClipboardGate.h"
#include "system/Gates/DragDropGate.h"
#include "system/Gates/HddGate.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/SysIO.h"
#include "testing/CellTesting.h"
#include "testing/ClipboardWnd.h"
#include "testing/SeedWriters.h"
#include "testing/TempDir.h"

namespace RegisterCells_scenario_test {

namespace {

using orbak_testing::Bytes;

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterGeometryCells, RegisterGateCells, RegisterSceneCells});

struct NamedKey {
    const char* name;
    std::uint64_t key;
};

#define REGISTER_CELLS_SCENARIO_ENTRY_(name, key) {#name, key},
const NamedKey kListed[] = {CELL_CLASS_LIST(REGISTER_CELLS_SCENARIO_ENTRY_)};
#undef REGISTER_CELLS_SCENARIO_ENTRY_

// The listed classes that a drop can make: stored data may name them, and
// they are no hierarchy.
std::vector<NamedKey> Droppable()
{
    std::vector<NamedKey> out;
    for (const NamedKey& c : kListed) {
        std::unique_ptr<Cell> cell(Cell::CreateFromStream(c.key));
        if (cell != nullptr && !cell->IsThisSM())
            out.push_back(c);
    }
    return out;
}

// A HOME with the data folder made, and the window the clipboard gate needs.
class FullTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        DynamicString<char> folder;
        SysIO::GetPluginDataFolder(GetSysIO(), folder, true);
        m_wnd = new orbak_testing::ClipboardWnd();
        ASSERT_TRUE(orbak_testing::EnterClipboardWnd(m_wnd));
    }
    void TearDown() override
    {
        orbak_testing::LeaveClipboardWnd(*m_wnd);
        delete m_wnd;
    }

    // The fresh cell of c sent through gate and read back: same class, same
    // stream.
    static void ExpectRoundTrip(VirtualGate& gate, const NamedKey& c)
    {
        std::unique_ptr<Cell> sent(Cell::CreateFromStream(c.key));
        ASSERT_TRUE(DragDropGate::WriteCell(gate, *sent)) << c.name;
        SMaster<Cell> got;
        ASSERT_TRUE(DragDropGate::ReadCell(gate, got)) << c.name;
        EXPECT_EQ(got.Obj().CellSKey(), c.key) << c.name;
        EXPECT_EQ(orbak_testing::Exported(got.Obj()), orbak_testing::Exported(*sent)) << c.name;
    }

    orbak_testing::TempHome m_home;
    orbak_testing::ClipboardWnd* m_wnd = nullptr;
};

} // namespace

TEST_F(FullTable, EveryValueCellKindGoesThroughADropAndTheClipboard)
{
    const std::vector<NamedKey> droppable = Droppable();
    // The value-cell kinds of the panels' drags, among the rest.
    for (std::uint64_t key :
         {CellKey::DAV3DCell, CellKey::ContVec2DCell, CellKey::ContVec2FCell, CellKey::ContVec3DCell,
          CellKey::ContVec4DCell, CellKey::StringContCell, CellKey::FltBox2, CellKey::Vec2DCell, CellKey::Vec3DCell, CellKey::RayDCell, CellKey::CSysDCell,
          CellKey::OSELD, CellKey::OSELF, CellKey::VirtualGate_Get_GateMode_Msg, CellKey::DistCell,
          CellKey::PathCell, CellKey::TagPathCell, CellKey::IntCell, CellKey::DblCell, CellKey::StringCell}) {
        bool found = false;
        for (const NamedKey& c : droppable)
            found = found || c.key == key;
        EXPECT_TRUE(found) << std::hex << key;
    }
    for (const NamedKey& c : droppable) {
        DragDropGate drop;
        ExpectRoundTrip(drop, c);
        ClipboardGate clipboard;
        ExpectRoundTrip(clipboard, c);
    }
}

// The drop and clipboard fuzz targets' seeds: each droppable class's fresh
// cell as the drag-and-drop file and as the clipboard's text, and the point
// cell of the panels, which goes as a hierarchy.
ORBAK_SEED_WRITER_F(FullTable, DroppedCells)
{
    const std::string drops = orbak_testing::SeedFolder("ChunkList");
    const std::string pastes = orbak_testing::SeedFolder("ClipboardGate");
    std::vector<NamedKey> kinds = Droppable();
    kinds.push_back({"Vec3DIoCell", CellKey::Vec3DIoCell});
    for (const NamedKey& c : kinds) {
        std::unique_ptr<Cell> cell(Cell::CreateFromStream(c.key));
        HddGate file(Path<char>((drops + "/" + c.name).c_str()));
        ASSERT_TRUE(DragDropGate::WriteCell(file, *cell)) << c.name;
        ClipboardGate clipboard;
        ASSERT_TRUE(DragDropGate::WriteCell(clipboard, *cell)) << c.name;
        std::ofstream(pastes + "/" + c.name, std::ios::binary) << m_wnd->clipboard;
    }
}

}  // namespace RegisterCells_scenario_test
