#include "_KTL_/Data_Structures/Arrays/HashContainer.h"

#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/DataTypes/HashKeySimple.h"
#include "_KTL_/Data_Structures/DataTypes/Pair.h"
#include "testing/AsrtDeath.h"

namespace HashContainer_test {

namespace {

using U64Key = HashKeySimple<unsigned long long, unsigned long long>;

int g_destroyed = 0;

// The value half counts its destructions, so a replaced or destroyed item shows.
struct Payload {
    int m_id = 0;
    ~Payload() { ++g_destroyed; }
};

using Item = Pair<U64Key, Payload>;
using Table = HashContainer<Item>;

Item* NewItem(unsigned long long key, int id = 0)
{
    return new Item{U64Key{key}, Payload{id}};
}

// A key whose hash is chosen apart from its value and which counts the
// equality tests, so that probe sequences can be seen.
int g_compared = 0;

struct ProbeKey {
    std::uint64_t m_hash;
    int m_id;
    std::uint64_t ShortHashKey() const { return m_hash; }
    bool operator==(const ProbeKey& other) const
    {
        ++g_compared;
        return m_id == other.m_id;
    }
};

using ProbeTable = HashContainer<Pair<ProbeKey, int>>;

class HashContainerTest : public ::testing::Test {
protected:
    void SetUp() override { g_destroyed = g_compared = 0; }
};

} // namespace

TEST_F(HashContainerTest, AllocGivesEmptySlotsAndLookupStopsAtFirstEmptySlot)
{
    ProbeTable table;
    table.Alloc(64);
    EXPECT_EQ(table.m_array.Count(), 64);
    EXPECT_EQ(table.m_item_count, 0);
    for (int i = 0; i < 64; i++)
        EXPECT_TRUE(table.m_array.IsEmpty(i));
    EXPECT_EQ(table.FindInternal(ProbeKey{5, 1}), -1);
    EXPECT_EQ(g_compared, 0);
    EXPECT_EQ(table.FindP(ProbeKey{5, 1}), nullptr);
}

TEST_F(HashContainerTest, SlotIsKeyModuloSize)
{
    Table table;
    table.Alloc(64);
    const unsigned long long keys[] = {0, 63, 64 * 5 + 17, 0xfedcba9876543210ull};
    for (unsigned long long key : keys)
        ASSERT_TRUE(table.Move(NewItem(key), 1));
    for (unsigned long long key : keys) {
        int slot = table.FindInternal(U64Key{key});
        EXPECT_EQ(slot, static_cast<int>(key % 64)) << key;
        EXPECT_EQ(table.FindP(U64Key{key}), table.m_array.GetP(slot));
    }
    EXPECT_EQ(table.FindInternal(U64Key{1}), -1);
}

TEST_F(HashContainerTest, EqualKeyReplacesAndDeletesOldItem)
{
    Table table;
    table.Alloc(64);
    ASSERT_TRUE(table.Move(NewItem(70, 1), 1));
    ASSERT_TRUE(table.Move(NewItem(134, 2), 1));
    ASSERT_TRUE(table.Move(NewItem(134, 3), 1));
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(table.m_item_count, 2);
    EXPECT_EQ(table.FindInternal(U64Key{134}), 7);
    EXPECT_EQ(table.FindP(U64Key{134})->m_second.m_id, 3);
    EXPECT_EQ(table.FindP(U64Key{70})->m_second.m_id, 1);
}

TEST_F(HashContainerTest, CollidingKeysTakeNextFreeSlotAndWrapPastTheEnd)
{
    Table table;
    table.Alloc(64);
    // 63 and 63 + 64 share the last slot; the second wraps to slot 0, and 64,
    // whose home slot that is, goes on to slot 1.
    ASSERT_TRUE(table.Move(NewItem(63, 1), 1));
    ASSERT_TRUE(table.Move(NewItem(127, 2), 1));
    ASSERT_TRUE(table.Move(NewItem(64, 3), 1));
    EXPECT_EQ(table.FindInternal(U64Key{63}), 63);
    EXPECT_EQ(table.FindInternal(U64Key{127}), 0);
    EXPECT_EQ(table.FindInternal(U64Key{64}), 1);
    EXPECT_EQ(table.FindP(U64Key{127})->m_second.m_id, 2);
    // An absent key of the same chain walks it to the first empty slot.
    EXPECT_EQ(table.FindInternal(U64Key{191}), -1);
}

TEST_F(HashContainerTest, ProbesWalkTheChainInOrder)
{
    ProbeTable table;
    table.Alloc(8);
    for (int id = 0; id < 3; id++)
        ASSERT_TRUE(table.Move(new Pair<ProbeKey, int>{ProbeKey{6, id}, id}, 1));
    // Slots 6, 7, 0; finding the third compares with the two before it.
    g_compared = 0;
    EXPECT_EQ(table.FindInternal(ProbeKey{6, 2}), 0);
    EXPECT_EQ(g_compared, 3);
    g_compared = 0;
    EXPECT_EQ(table.FindInternal(ProbeKey{14, 9}), -1);
    EXPECT_EQ(g_compared, 3);
}

TEST_F(HashContainerTest, GrowsBeforeLoadPassesThreeQuarters)
{
    struct Case {
        int items;
        int count_plus;
        int size;
    };
    const Case cases[] = {
        {48, 1, 64},
        {49, 1, 128},
        {96, 1, 128},
        {97, 1, 256},
        {1, 100, 256},
    };
    for (const Case& c : cases) {
        Table table;
        table.Alloc(64);
        for (int i = 0; i < c.items; i++)
            ASSERT_TRUE(table.Move(NewItem(static_cast<unsigned long long>(i) * 64, i), c.count_plus));
        EXPECT_EQ(table.m_array.Count(), c.size) << c.items << " items, count_plus " << c.count_plus;
        EXPECT_EQ(table.m_item_count, c.items);
        for (int i = 0; i < c.items; i++) {
            const Item* item = table.FindP(U64Key{static_cast<unsigned long long>(i) * 64});
            ASSERT_NE(item, nullptr) << i;
            EXPECT_EQ(item->m_second.m_id, i);
        }
    }
}

TEST_F(HashContainerTest, RehashReinsertsInOldSlotOrder)
{
    ProbeTable table;
    table.Alloc(4);
    // Hashes 3, 7, 3 sit in slots 3, 0, 1 of four slots.
    table.Move(new Pair<ProbeKey, int>{ProbeKey{3, 0}, 0}, 1);
    table.Move(new Pair<ProbeKey, int>{ProbeKey{7, 1}, 1}, 1);
    table.Move(new Pair<ProbeKey, int>{ProbeKey{3, 2}, 2}, 1);
    table.ResizeAndRehash(8);
    // Slot 0 (id 1) goes first to 7, then slot 1 (id 2) to 3, then slot 3
    // (id 0) finds 3 taken and goes to 4.
    EXPECT_EQ(table.m_item_count, 3);
    EXPECT_EQ(table.FindInternal(ProbeKey{7, 1}), 7);
    EXPECT_EQ(table.FindInternal(ProbeKey{3, 2}), 3);
    EXPECT_EQ(table.FindInternal(ProbeKey{3, 0}), 4);
    EXPECT_EQ(g_destroyed, 0);
}

TEST_F(HashContainerTest, FullTableAnswersNotFoundAndRefusesNewKey)
{
    Table table;
    table.Alloc(4);
    // A negative reserve keeps the table from growing, so it can fill up.
    for (unsigned long long key = 0; key < 4; key++)
        ASSERT_TRUE(table.Move(NewItem(key), -8));
    EXPECT_EQ(table.m_array.Count(), 4);
    EXPECT_EQ(table.FindInternal(U64Key{9}), -1);
    Item* refused = NewItem(9);
    EXPECT_FALSE(table.Move(refused, -8));
    EXPECT_EQ(table.m_item_count, 4);
    delete refused;
    // A present key is still replaced.
    EXPECT_TRUE(table.Move(NewItem(2, 5), -8));
    EXPECT_EQ(table.FindP(U64Key{2})->m_second.m_id, 5);
}

TEST_F(HashContainerTest, DestructionDeletesEveryItemOnce)
{
    {
        Table table;
        table.Alloc(64);
        for (unsigned long long key = 0; key < 100; key++)
            ASSERT_TRUE(table.Move(NewItem(key * 3), 1));
        g_destroyed = 0;
    }
    EXPECT_EQ(g_destroyed, 100);
}

TEST_F(HashContainerTest, MisuseStopsWithItsCheck)
{
    struct Case {
        std::function<void()> run;
        const char* func;
        const char* expr;
    };
    const Case cases[] = {
        {[] { Table().FindInternal(U64Key{1}); }, "FindInternal", "m_array.Count() > 0 && \"Alloc() was not called!\""},
        {[] { Table().FindP(U64Key{1}); }, "FindInternal", "m_array.Count() > 0 && \"Alloc() was not called!\""},
        {[] { Table().Move(NewItem(1), 1); }, "Move", "m_array.Count() > 0 && \"Alloc() was not called!\""},
        {[] {
             Table t;
             t.Alloc(64);
             t.Move(nullptr, 1);
         },
         "Move", "item != __null"},
        {[] { Table().Alloc(48); }, "Alloc", "(item_count & (item_count-1)) == 0 && \"item_count must be power of 2\""},
        {[] { Table().Alloc(0); }, "AllocContNull", "new_count>0 && m_count==0 && m_count_mem==0"},
        {[] {
             Table t;
             t.Alloc(64);
             t.Alloc(64);
         },
         "AllocContNull", "new_count>0 && m_count==0 && m_count_mem==0"},
        {[] {
             Table t;
             t.Alloc(64);
             t.ResizeAndRehash(96);
         },
         "ResizeAndRehash", "(new_count & (new_count-1)) == 0 && \"new_count must be power of 2\""},
        {[] {
             Table t;
             t.Alloc(64);
             t.ResizeAndRehash(64);
         },
         "ResizeAndRehash", "new_count > m_array.Count()"},
    };
    for (const Case& c : cases)
        EXPECT_ASRT(c.run(), c.func, c.expr);
}

}  // namespace HashContainer_test
