#include "_KTL_/Data_Structures/Cell/Cell.h"

#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Lang/MemBlock.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace Cell_test {

namespace {

int g_leaves_destroyed = 0;

// Test classes below Cell, registered for these tests only. Leaf records the
// source of its copies, so that CopyValue can be seen to go through Copy.
class Leaf : public Cell {
    CELL_HEAD_IDENTITY(Crc64WE("TestCellLeaf"), Cell::CellSKeyStat(), "TestCellLeaf")
    static Cell* Create() { return new Leaf(); }

    ~Leaf() override { ++g_leaves_destroyed; }
    void Copy(const Cell& old) override
    {
        Cell::Copy(old);
        m_copied_from = &old;
    }
    const Cell* m_copied_from = nullptr;
};

class LeafChild : public Leaf {
    CELL_HEAD_IDENTITY(Crc64WE("TestLeafChild"), Leaf::CellSKeyStat(), "TestLeafChild")
    static Cell* Create() { return new LeafChild(); }
};

class Other : public Cell {
    CELL_HEAD_IDENTITY(Crc64WE("TestOther"), Cell::CellSKeyStat(), "TestOther")
    static Cell* Create() { return new Other(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells}, {CellClass<Leaf>(), CellClass<LeafChild>(), CellClass<Other>()});

} // namespace

TEST(Cell, PlainCellAnswersItsIdentityAndNoFeatures)
{
    Cell cell;
    EXPECT_EQ(cell.CellSKey(), 0x002531b29ce02fc7u);
    EXPECT_EQ(cell.ParentSKey(), 0u);
    EXPECT_STREQ(cell.CellName(), "Cell");
    EXPECT_FALSE(cell.IsDirt());
    EXPECT_FALSE(cell.IsThisSM());
    EXPECT_FALSE(cell.IsPopup());
    cell.SetDirt();
    EXPECT_FALSE(cell.IsDirt());
}

TEST(Cell, ClassHeadAnswersThroughTheBase)
{
    static_assert(LeafChild::ParentSKeyStat() == Leaf::CellSKeyStat());
    LeafChild child;
    const Cell& cell = child;
    EXPECT_EQ(cell.CellSKey(), Crc64WE("TestLeafChild"));
    EXPECT_EQ(cell.ParentSKey(), Crc64WE("TestCellLeaf"));
    EXPECT_STREQ(cell.CellName(), "TestLeafChild");
    EXPECT_TRUE(cell.IsInherited<Leaf>());
    EXPECT_TRUE(cell.IsInherited(Cell::CellSKeyStat()));
    EXPECT_FALSE(cell.IsInherited<Other>());
    EXPECT_FALSE(Leaf().IsInherited<LeafChild>());
}

TEST(Cell, ProcessingAnswersAnEmptyReferenceForEveryMessage)
{
    Cell cell;
    const Cell plain_msg;
    const Leaf leaf_msg;
    EXPECT_FALSE(cell.Processing(plain_msg).IsObj());
    EXPECT_FALSE(cell.Processing(leaf_msg).IsObj());
    EXPECT_FALSE(cell.Processing(cell).IsObj());
}

TEST(Cell, StreamsWriteAndReadNoBytes)
{
    Cell cell;
    MemBlock block(1024);
    MemBlockWriter writer(block);
    EXPECT_TRUE(cell.Export(writer));
    EXPECT_EQ(block.Size(), 0u);

    const std::int32_t value = 7;
    writer.WriteNextRaw(&value, sizeof(value));
    MemBlockReader reader(block);
    EXPECT_TRUE(cell.Import(reader, 2018.31));
    EXPECT_EQ(reader.RemainingSize(), sizeof(value));
}

TEST(Cell, PresetNameLeavesTheTextAlone)
{
    Cell cell;
    DynamicString<char> name("Box");
    EXPECT_FALSE(cell.PresetName(name));
    EXPECT_STREQ(name.String(), "Box");
}

TEST(Cell, EqualExactlyWhenTheClassKeysAre)
{
    const Cell a, b;
    const Leaf leaf1, leaf2;
    const LeafChild child;
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(leaf1 == leaf2);
    EXPECT_FALSE(a == leaf1);
    EXPECT_FALSE(leaf1 == a);
    EXPECT_FALSE(leaf1 == child);
}

TEST(Cell, CopiesFromItsOwnClassOrADerivedOne)
{
    Cell cell;
    Leaf leaf;
    LeafChild child;
    cell.Copy(leaf);
    cell.CopyValue(child);
    leaf.Copy(child);
    EXPECT_EQ(leaf.m_copied_from, &child);
    leaf.CopyValue(leaf);
    EXPECT_EQ(leaf.m_copied_from, &leaf);
}

TEST(CellDeathTest, CopyFromABaseOrUnrelatedClassStops)
{
    const Cell base;
    const Other other;
    const std::function<void()> copies[] = {
        [&] { Leaf().Copy(base); },
        [&] { Leaf().Copy(other); },
        [&] { LeafChild().Copy(Leaf()); },
        [&] { Leaf().CopyValue(base); },
    };
    for (const auto& copy : copies)
        EXPECT_ASRT(copy(), "Copy", "IsInherited(old.CellSKey(),CellSKey())");
}

TEST(CellDeathTest, SelfMasterAndPopupAccessorsStop)
{
    Cell cell;
    const Cell& read = cell;
    const std::function<void()> accessors[] = {
        [&] { read.ThisSM(); },     [&] { cell.ThisSMM(); },       [&] { read.ThisSMP(); },
        [&] { cell.ThisSMMP(); },   [&] { read.PopupManager(); }, [&] { cell.PopupManagerM(); },
    };
    for (const auto& accessor : accessors)
        EXPECT_ASRT(accessor(), "AsrtInvalidRef", "\"Invalid reference!\" && false");
}

// A plain cell has no master of its own, so a master owns it: slaves see it
// while the master lives, and the master's end deletes it once.
TEST(Cell, MasterOwnsAPlainCell)
{
    g_leaves_destroyed = 0;
    SSlave<Cell> slave;
    {
        SMaster<Cell> master;
        master.MoveObjM(new Leaf());
        slave = master;
        EXPECT_TRUE(slave.IsObj());
        EXPECT_EQ(slave->CellSKey(), Leaf::CellSKeyStat());
        EXPECT_EQ(g_leaves_destroyed, 0);
    }
    EXPECT_EQ(g_leaves_destroyed, 1);
    EXPECT_FALSE(slave.IsObj());
}

}  // namespace Cell_test
