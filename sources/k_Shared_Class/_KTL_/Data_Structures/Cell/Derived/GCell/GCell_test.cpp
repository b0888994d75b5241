#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCell.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Crc64WE.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"

namespace GCell_test {

namespace {

constexpr std::uint64_t kTestGate = Crc64WE("TestGCellGate");
constexpr std::uint64_t kTestKey = Crc64WE("TestKey");

int g_gates_alive = 0;
int g_gates_deleted = 0;
int g_keys_alive = 0;

// A key naming a gate class of the test's choice, with a hash of its choice
// so that tests can make keys meet in one slot.
class TestKey : public GateKey {
    CELL_HEAD_IDENTITY(kTestKey, GateKey::CellSKeyStat(), "TestKey")
    static Cell* Create() { return new TestKey(); }

    explicit TestKey(int id = 0, std::uint64_t gate_class = kTestGate) : m_id(id), m_gate_class(gate_class)
    {
        ++g_keys_alive;
    }
    TestKey(const TestKey& src) : GateKey(src), m_id(src.m_id), m_gate_class(src.m_gate_class) { ++g_keys_alive; }
    ~TestKey() override { --g_keys_alive; }

    void Copy(const Cell& src) override
    {
        const TestKey& key = static_cast<const TestKey&>(src);
        m_id = key.m_id;
        m_gate_class = key.m_gate_class;
    }
    bool operator==(const Cell& other) const override
    {
        return other.CellSKey() == CellSKey() && static_cast<const TestKey&>(other).m_id == m_id;
    }
    std::uint64_t GateCellSKey() const override { return m_gate_class; }
    std::uint64_t Hash() const override { return static_cast<std::uint64_t>(m_id); }

    int m_id;
    std::uint64_t m_gate_class;
};

class TestGate : public VirtualGate {
    CELL_HEAD_IDENTITY(kTestGate, VirtualGate::CellSKeyStat(), "TestGCellGate")
    static Cell* Create() { return new TestGate(); }

    TestGate() { ++g_gates_alive; }
    ~TestGate() override
    {
        --g_gates_alive;
        ++g_gates_deleted;
    }

    void Copy(const GateKey& key) override { m_key.Copy(key); }
    bool Open(int mode) override
    {
        m_mode = mode;
        return true;
    }
    bool Close() override
    {
        m_mode = -1;
        return true;
    }
    bool Write(const void*, std::uint64_t) override { return m_mode == 1; }
    bool Read(void*, std::uint64_t) override { return false; }
    bool IsOpen() const override { return m_mode != -1; }
    const GateKey& Key() const override { return m_key; }

    int m_mode = -1;
    TestKey m_key;
};

// A gate class whose parent never entered the cell table.
class OrphanGate : public TestGate {
    CELL_HEAD_IDENTITY(Crc64WE("TestOrphanGate"), Crc64WE("TestMissing"), "TestOrphanGate")
    static Cell* Create() { return new OrphanGate(); }
};

// A key class that the table cannot copy: its Create answers nothing.
class UncopiedKey : public TestKey {
    CELL_HEAD_IDENTITY(Crc64WE("TestUncopiedKey"), TestKey::CellSKeyStat(), "TestUncopiedKey")
    static Cell* Create() { return nullptr; }
    using TestKey::TestKey;
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells}, {CellClass<TestKey>(), CellClass<TestGate>(), CellClass<OrphanGate>(), CellClass<UncopiedKey>()});

// Each test registers keys of its own id range: registrations last.
GCell* Registered(int id)
{
    const TestKey key(id);
    return new GCell(key);
}

} // namespace

TEST(GCell, WithoutAKeyItIsAPlainHierarchicalCell)
{
    EXPECT_EQ(GCell::CellSKeyStat(), 0x441ec00aae3b4de5ULL);
    EXPECT_EQ(GCell::ParentSKeyStat(), 0x3c9b5c209794d713ULL);
    EXPECT_STREQ(GCell::CellNameStat(), "GCell");

    std::unique_ptr<Cell> made(Cell::Create(CellKey::GCell));
    GCell& cell = static_cast<GCell&>(*made);
    EXPECT_EQ(cell.Gate(), nullptr);
    EXPECT_EQ(cell.Tags().Count(), 0);
    EXPECT_TRUE(cell.IsDirt());
    cell.Frame();
}

TEST(GCellDeathTest, GateKeyOfACellWithoutAGateStops)
{
    GCell cell;
    EXPECT_ASRT(cell.GateKey(), "Obj", "m_obj!=__null");
}

TEST(GCell, KeyedCellOwnsAClosedGateAndIsRegisteredUnderACopyOfTheKey)
{
    const TestKey key(100);
    GCell* cell = new GCell(key);

    ASSERT_NE(cell->Gate(), nullptr);
    EXPECT_EQ(cell->Gate()->CellSKey(), kTestGate);
    EXPECT_FALSE(cell->Gate()->IsOpen());
    EXPECT_TRUE(cell->GateKey() == key);
    EXPECT_NE(&cell->GateKey(), &key);

    const GCellTableItem* item = s_gcelltable.FindP(TestKey(100));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(&item->m_second.Obj(), cell);
    EXPECT_TRUE(item->m_first.Obj() == key);
    EXPECT_NE(&item->m_first.Obj(), &key);
    EXPECT_NE(&item->m_first.Obj(), &cell->GateKey());
    EXPECT_EQ(s_gcelltable.FindP(TestKey(101)), nullptr);
}

TEST(GCellDeathTest, ASecondCellForAnEqualKeyStops)
{
    Registered(200);
    EXPECT_ASRT(Registered(200), "GCell",
                "\"GCell with this key is already in GCellTable!\" && s_gcelltable.FindP(gkey) == nullptr");
}

TEST(GCellDeathTest, AKeyWhoseClassIsNoCreatableGateStops)
{
    struct Case {
        const char* what;
        std::uint64_t gate_class;
    };
    const Case cases[] = {
        {"not a gate", CellKey::HCell},
        {"abstract gate", CellKey::VirtualGate},
    };
    for (const Case& c : cases) {
        const TestKey key(300, c.gate_class);
        EXPECT_ASRT(GCell cell(key), "GCell",
                    "\"Invalid gate key or gate has invalid Create() function!\" && gate != nullptr && "
                    "gate->IsInherited(CellKey::VirtualGate)")
            << c.what;
    }
    const TestKey orphan(301, Crc64WE("TestOrphanGate"));
    EXPECT_ASRT(GCell cell(orphan), "IsInherited", "\"Cell is not in cell table!\" && false");
}

TEST(GCellDeathTest, AKeyClassThatCannotBeCopiedStopsTheInsertion)
{
    const UncopiedKey key(400);
    EXPECT_ASRT(GCell cell(key), "ShortHashKey", "m_obj!=__null");
}

// The temporary root of a drag: built, used and deleted, then built again for
// the same key.
TEST(GCell, DeletingARegisteredCellFreesItsKeyForTheNextCell)
{
    const int keys_before = g_keys_alive;
    const int gates_before = g_gates_deleted;
    const int entries_before = s_gcelltable.m_item_count;

    GCell* root = Registered(500);
    root->ConnectAdd(new HCell());
    delete root;
    EXPECT_EQ(s_gcelltable.FindP(TestKey(500)), nullptr);
    EXPECT_EQ(s_gcelltable.m_item_count, entries_before);
    EXPECT_EQ(g_gates_deleted, gates_before + 1);
    EXPECT_EQ(g_keys_alive, keys_before);

    GCell* again = Registered(500);
    const GCellTableItem* item = s_gcelltable.FindP(TestKey(500));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(&item->m_second.Obj(), again);
    delete again;
    EXPECT_EQ(s_gcelltable.FindP(TestKey(500)), nullptr);
}

// Taking an entry out leaves the others of its probe run reachable, also
// when the run wraps from the last slot to the first.
TEST(GCell, DeletingACellInsideAProbeRunKeepsTheRunReachable)
{
    struct Case {
        const char* what;
        int first_id;
        int deleted;
    };
    // Ids first_id + k*64 share one home slot in a table of up to 64 slots.
    const Case cases[] = {
        {"middle of a run", 1024, 1},
        {"head of a wrapping run", 1023, 0},
    };
    for (const Case& c : cases) {
        GCell* cells[4];
        for (int k = 0; k < 4; k++)
            cells[k] = Registered(c.first_id + k * 64);
        delete cells[c.deleted];
        for (int k = 0; k < 4; k++) {
            const GCellTableItem* item = s_gcelltable.FindP(TestKey(c.first_id + k * 64));
            if (k == c.deleted) {
                EXPECT_EQ(item, nullptr) << c.what;
                continue;
            }
            ASSERT_NE(item, nullptr) << c.what << " " << k;
            EXPECT_EQ(&item->m_second.Obj(), cells[k]) << c.what;
        }
    }
}

TEST(GCell, The49thRegistrationGrowsTheTableTo128Slots)
{
    ASSERT_EQ(s_gcelltable.m_array.Count(), 64);
    int id = 2000;
    while (s_gcelltable.m_item_count < 48)
        Registered(id++);
    EXPECT_EQ(s_gcelltable.m_array.Count(), 64);
    Registered(id++);
    EXPECT_EQ(s_gcelltable.m_array.Count(), 128);
    for (int i = 2000; i < id; i++)
        EXPECT_NE(s_gcelltable.FindP(TestKey(i)), nullptr) << i;
}

// Unloading the module destroys the table: every registered cell goes with
// its gate and its key copy, exactly once, each looking for its entry in the
// table that is being destroyed.
TEST(GCellDeathTest, DestroyingTheTableDeletesEveryCellGateAndKeyOnce)
{
    auto unload = [] {
        for (int id = 700; id < 760; id++)
            Registered(id);
        GCell* deleted_early = Registered(760);
        delete deleted_early;
        const int registered = s_gcelltable.m_item_count;
        const int deleted_before = g_gates_deleted;
        s_gcelltable.~GCellTable();
        const bool gates_once = g_gates_alive == 0 && g_gates_deleted == deleted_before + registered;
        std::_Exit(gates_once && g_keys_alive == 0 ? 0 : 1);
    };
    EXPECT_EXIT(unload(), ::testing::ExitedWithCode(0), "");
}

}  // namespace GCell_test
