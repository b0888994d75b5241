#include "system/Gates/DragDropGate.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/HCell/HCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"
#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "system/Gates/ChunkList.h"
#include "system/Gates/GateKey.h"
#include "system/Gates/HddGate.h"
#include "system/Gates/RegisterGateCells.h"
#include "system/SysIO.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/SeedWriters.h"
#include "testing/TempDir.h"

namespace DragDropGate_test {

namespace {

// A value cell whose bytes cannot be written.
class UnwritableValue : public Cell {
    CELL_HEAD_IDENTITY(Crc64WE("TestUnwritableValue"), Cell::CellSKeyStat(), "TestUnwritableValue")
    static Cell* Create() { return new UnwritableValue(); }
    bool Export(MemBlockWriter&) const override { return false; }
};

// An HCell by its C++ type whose registered chain skips HCell.
class MisregisteredCell : public HCell {
    CELL_HEAD_IDENTITY(Crc64WE("TestMisregisteredCell"), Cell::CellSKeyStat(), "TestMisregisteredCell")
    static Cell* Create() { return new MisregisteredCell(); }
};

// The utility base's record, which this binary's areas leave out: the
// kinds below it are made from stored data only through it.
class UtilRecord : public Cell {
    CELL_HEAD_IDENTITY(CellKey::Util, Cell::CellSKeyStat(), "Util")
    static Cell* Create() { return nullptr; }
};

// A utility kind of a test's own and a kind under it, each counting the
// cells made of it: a utility made with no live options stops in its making,
// so a drop must refuse the key before.
class UtilKindOfATest : public Cell {
    CELL_HEAD_IDENTITY(Crc64WE("TestUtilKindOfATest"), CellKey::Util, "TestUtilKindOfATest")
    static Cell* Create()
    {
        s_made++;
        return new UtilKindOfATest();
    }
    static inline int s_made = 0;
};

class UnderUtilKindOfATest : public UtilKindOfATest {
    CELL_HEAD_IDENTITY(Crc64WE("TestUnderUtilKindOfATest"), UtilKindOfATest::CellSKeyStat(),
                       "TestUnderUtilKindOfATest")
    static Cell* Create()
    {
        s_made++;
        return new UnderUtilKindOfATest();
    }
};

[[maybe_unused]] ::testing::Environment* const g_environment = orbak_testing::UseRegisteredCells(
    {RegisterCoreCells, RegisterGateCells},
    {CellClass<UnwritableValue>(), CellClass<MisregisteredCell>(), CellClass<UtilRecord>(), CellClass<UtilKindOfATest>(),
     CellClass<UnderUtilKindOfATest>()});

// The list of one chunk naming key, with no data, in the exchange file.
void WriteSingleChunk(VirtualGate& gate, std::uint64_t key)
{
    Container<Chunk> list;
    Chunk& chunk = list.AddNew(1);
    chunk.m_skey = key;
    chunk.m_version.SetString("2018.3100");
    EXPECT_TRUE(WriteChunks(gate, list));
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test has a HOME of its own with the plug-in's data folder made.
class DragDropGateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DynamicString<char> folder;
        SysIO::GetPluginDataFolder(GetSysIO(), folder, true);
        m_file = std::string(folder.String()) + "/drag_drop.orbak";
    }

    void WriteFile(const std::string& bytes)
    {
        std::ofstream(m_file, std::ios::binary) << bytes;
    }

    void ReadList(Container<Chunk>& list)
    {
        DragDropGate gate;
        ASSERT_TRUE(ReadChunks(gate, list));
    }

    orbak_testing::TempHome m_home;
    std::string m_file;
};

std::unique_ptr<IntCell> MakeInt(std::int32_t value)
{
    std::unique_ptr<IntCell> cell(new IntCell());
    cell->m_value = value;
    return cell;
}

} // namespace

TEST_F(DragDropGateTest, IsARegisteredGateClassAnsweringTheStaticKey)
{
    EXPECT_EQ(DragDropGate::CellSKeyStat(), 0x98d0bdcef3b03e92ULL);
    EXPECT_EQ(DragDropGate::ParentSKeyStat(), 0xefe87d631dc051bcULL);
    EXPECT_STREQ(DragDropGate::CellNameStat(), "DragDropGate");
    std::unique_ptr<Cell> made(Cell::Create(CellKey::DragDropGate));
    ASSERT_NE(made, nullptr);
    DragDropGate& gate = static_cast<DragDropGate&>(*made);
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_EQ(&gate.Key(), &s_dragdropgatekey);
    gate.Copy(DragDropGateKey());
}

// A value cell goes as one chunk: version "2018.3100", no children, its own
// bytes.
TEST_F(DragDropGateTest, AnIntCellTravelsAsOneChunk)
{
    DragDropGate gate;
    ASSERT_TRUE(DragDropGate::WriteCell(gate, *MakeInt(42)));
    EXPECT_FALSE(gate.IsOpen());

    Container<Chunk> list;
    ReadList(list);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0).m_skey, CellKey::IntCell);
    EXPECT_STREQ(list.Get(0).m_version.String(), "2018.3100");
    EXPECT_EQ(list.Get(0).m_child_count, 0);
    EXPECT_EQ(list.Get(0).m_data.Size(), 4u);

    SMaster<Cell> result;
    ASSERT_TRUE(DragDropGate::ReadCell(gate, result));
    EXPECT_FALSE(gate.IsOpen());
    ASSERT_TRUE(result.IsObj());
    EXPECT_EQ(result.Obj().CellSKey(), CellKey::IntCell);
    EXPECT_EQ(static_cast<const IntCell&>(result.Obj()).m_value, 42);

    // A second read replaces the cell the result holds.
    StringCell text;
    text.m_value.SetString("dropped");
    ASSERT_TRUE(DragDropGate::WriteCell(gate, text));
    ASSERT_TRUE(DragDropGate::ReadCell(gate, result));
    EXPECT_EQ(result.Obj().CellSKey(), CellKey::StringCell);
    EXPECT_STREQ(static_cast<const StringCell&>(result.Obj()).m_value.String(), "dropped");
}

// The hierarchy goes under a temporary GCell root; the root leaves the gate
// table again, so the same cell can be dragged a second time.
TEST_F(DragDropGateTest, AHierarchyTravelsUnderATemporaryRootAndCanBeDraggedAgain)
{
    HCell cell;
    cell.ConnectAdd(new HCell());
    cell.ConnectAdd(new GCell());
    const int entries = s_gcelltable.m_item_count;
    for (int drag = 0; drag < 2; drag++) {
        DragDropGate gate;
        ASSERT_TRUE(DragDropGate::WriteCell(gate, cell)) << drag;
        EXPECT_FALSE(gate.IsOpen());
        EXPECT_EQ(s_gcelltable.FindP(s_dragdropgatekey), nullptr) << drag;
        EXPECT_EQ(s_gcelltable.m_item_count, entries) << drag;

        Container<Chunk> list;
        ReadList(list);
        ASSERT_EQ(list.Count(), 4) << drag;
        const std::uint64_t keys[] = {CellKey::GCell, CellKey::HCell, CellKey::HCell, CellKey::GCell};
        const int children[] = {1, 2, 0, 0};
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(list.Get(i).m_skey, keys[i]) << i;
            EXPECT_EQ(list.Get(i).m_child_count, children[i]) << i;
        }

        // The drop side takes single chunks only.
        SMaster<Cell> result;
        EXPECT_FALSE(DragDropGate::ReadCell(gate, result));
        EXPECT_FALSE(result.IsObj());
    }
    EXPECT_EQ(cell.ChildCount(), 2);
}

// A lasting drag-and-drop cell in the table keeps its entry; the root of the
// drag then stays out of the table and writes the same list.
TEST_F(DragDropGateTest, AHierarchyDragLeavesALastingRegistrationAlone)
{
    GCell* lasting = new GCell(s_dragdropgatekey);
    HCell cell;
    cell.ConnectAdd(new HCell());
    EXPECT_TRUE(DragDropGate::WriteCell(*lasting->Gate(), cell));
    const GCellTableItem* item = s_gcelltable.FindP(s_dragdropgatekey);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(&item->m_second.Obj(), lasting);
    Container<Chunk> list;
    ReadList(list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(0).m_skey, CellKey::GCell);
    EXPECT_EQ(list.Get(0).m_child_count, 1);
    delete lasting;
    EXPECT_EQ(s_gcelltable.FindP(s_dragdropgatekey), nullptr);
}

// Whatever is wrong with the file, the answer is false and the result keeps
// the cell it held.
TEST_F(DragDropGateTest, ADamagedOrForeignFileLeavesTheResultAsItWas)
{
    DragDropGate gate;
    ASSERT_TRUE(DragDropGate::WriteCell(gate, *MakeInt(5)));
    const std::string good = ReadAll(m_file);

    auto single_chunk = [&](std::uint64_t skey, const std::string& data) {
        Container<Chunk> list;
        Chunk& chunk = list.AddNew(1);
        chunk.m_skey = skey;
        chunk.m_version.SetString("2018.3100");
        MemBlockWriter writer(chunk.m_data);
        writer.WriteNextRaw(data.data(), data.size());
        DragDropGate writer_gate;
        EXPECT_TRUE(WriteChunks(writer_gate, list));
        return ReadAll(m_file);
    };
    std::string flipped = good;
    flipped.back() ^= 0x01;
    struct Case {
        const char* what;
        std::string file;
    };
    const Case cases[] = {
        {"changed data byte", flipped},
        {"cut short", good.substr(0, good.size() - 1)},
        {"a byte too many", good + '\0'},
        {"no chunk", std::string(4, '\0')},
        {"unregistered class", single_chunk(Crc64WE("NoSuchClass"), "abcd")},
        {"abstract class", single_chunk(CellKey::VirtualGate, "")},
        {"a gate", single_chunk(CellKey::HddGate, "")},
        {"a gate-owning cell", single_chunk(CellKey::GCell, std::string(4, '\0'))},
        {"a hierarchical cell", single_chunk(CellKey::HCell, std::string(4, '\0'))},
        {"data the cell refuses", single_chunk(CellKey::IntCell, "ab")},
    };
    for (const Case& c : cases) {
        WriteFile(c.file);
        SMaster<Cell> result;
        result.MoveObjM(MakeInt(99).release());
        EXPECT_FALSE(DragDropGate::ReadCell(gate, result)) << c.what;
        EXPECT_FALSE(gate.IsOpen()) << c.what;
        ASSERT_TRUE(result.IsObj()) << c.what;
        EXPECT_EQ(static_cast<const IntCell&>(result.Obj()).m_value, 99) << c.what;
    }

    std::filesystem::remove(m_file);
    SMaster<Cell> result;
    EXPECT_FALSE(DragDropGate::ReadCell(gate, result));
    EXPECT_FALSE(result.IsObj());
}

// A drop naming a utility kind, or a kind under one, is refused before a
// cell of it is made, the result keeping what it held; a value cell's drop
// still reads.
TEST_F(DragDropGateTest, ADropNamingAUtilityKindMakesNothing)
{
    // Other tests of the binary make every registered class.
    const int made = UtilKindOfATest::s_made;
    DragDropGate gate;
    for (const std::uint64_t key : {UtilKindOfATest::CellSKeyStat(), UnderUtilKindOfATest::CellSKeyStat()}) {
        WriteSingleChunk(gate, key);
        SMaster<Cell> result;
        IntCell* kept = MakeInt(99).release();
        result.MoveObjM(kept);
        EXPECT_FALSE(DragDropGate::ReadCell(gate, result)) << std::hex << key;
        EXPECT_FALSE(gate.IsOpen());
        ASSERT_EQ(result.ObjP(), kept);
        EXPECT_EQ(kept->m_value, 99);
    }
    EXPECT_EQ(UtilKindOfATest::s_made, made);

    ASSERT_TRUE(DragDropGate::WriteCell(gate, *MakeInt(7)));
    SMaster<Cell> result;
    ASSERT_TRUE(DragDropGate::ReadCell(gate, result));
    EXPECT_EQ(static_cast<const IntCell&>(result.Obj()).m_value, 7);
}

TEST_F(DragDropGateTest, GatesOpenedOneAfterTheOtherSeeTheSameFile)
{
    DragDropGate first;
    ASSERT_TRUE(first.Open(1));
    EXPECT_TRUE(first.Write("drag", 4));
    EXPECT_TRUE(first.Close());
    EXPECT_EQ(ReadAll(m_file), "drag");
    DragDropGate second;
    ASSERT_TRUE(second.Open(0));
    char got[5] = {};
    EXPECT_TRUE(second.Read(got, 4));
    EXPECT_STREQ(got, "drag");
    EXPECT_FALSE(second.Read(got, 1));
    EXPECT_TRUE(second.Read(got, 0));
    EXPECT_TRUE(second.Close());
}

TEST_F(DragDropGateTest, AMissingDataFolderMakesOpenFail)
{
    std::filesystem::remove_all(std::filesystem::path(m_file).parent_path());
    DragDropGate gate;
    EXPECT_FALSE(gate.Open(1));
    EXPECT_FALSE(gate.Open(0));
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_TRUE(gate.Close());
    EXPECT_FALSE(DragDropGate::WriteCell(gate, *MakeInt(1)));
    SMaster<Cell> result;
    EXPECT_FALSE(DragDropGate::ReadCell(gate, result));
}

// The exchange file on a full disk: the close fails, and so does the drag.
TEST_F(DragDropGateTest, AFullDiskFailsTheDrag)
{
    std::filesystem::create_symlink("/dev/full", m_file);
    DragDropGate gate;
    ASSERT_TRUE(gate.Open(1));
    EXPECT_TRUE(gate.Write("x", 1));
    EXPECT_FALSE(gate.Close());
    EXPECT_FALSE(DragDropGate::WriteCell(gate, *MakeInt(1)));
    EXPECT_FALSE(gate.IsOpen());
}

// A cell that cannot be exported leaves no earlier drag to drop.
TEST_F(DragDropGateTest, AFailedExportEmptiesTheExchangeFile)
{
    DragDropGate gate;
    ASSERT_TRUE(DragDropGate::WriteCell(gate, *MakeInt(3)));
    EXPECT_FALSE(DragDropGate::WriteCell(gate, UnwritableValue()));
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_EQ(ReadAll(m_file), "");
    SMaster<Cell> result;
    EXPECT_FALSE(DragDropGate::ReadCell(gate, result));
}

// The drop fuzz target's input that named a utility: the full table there
// has the utilities, and no live options.
ORBAK_SEED_WRITER(DroppedUtility)
{
    HddGate file(Path<char>((orbak_testing::SeedFolder("ChunkList") + "/utility-key").c_str()), true);
    WriteSingleChunk(file, CellKey::MoveUtil);
}

using DragDropGateDeathTest = DragDropGateTest;

TEST_F(DragDropGateDeathTest, MisuseStops)
{
    DragDropGate gate;
    char c = 0;
    EXPECT_ASRT(gate.Write("x", 1), "Write", "false");
    EXPECT_ASRT(gate.Read(&c, 1), "Read", "false");
    ASSERT_TRUE(gate.Open(1));
    EXPECT_ASRT(gate.Open(1), "Open", "false");
    EXPECT_ASRT(gate.Read(&c, 1), "Read", "false");
    gate.Close();
    ASSERT_TRUE(gate.Open(0));
    EXPECT_ASRT(gate.Write("x", 1), "Write", "false");
    gate.Close();
    EXPECT_ASRT(gate.Copy(s_clipboardgatekey), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
    EXPECT_ASRT(DragDropGate::WriteCell(gate, MisregisteredCell()), "WriteCell",
                "dynamic_cast<const HCell*>(&cell) == __null");
}

}  // namespace DragDropGate_test
