#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace GCellTable_test {

namespace {

std::vector<std::string> g_log;

// Unkeyed cells and disk keys that note their end; entries are made by hand,
// as the keyed GCell constructor would make them, in tables of the test's own.
class NotedCell : public GCell {
public:
    explicit NotedCell(const char* name) : m_name(name) {}
    ~NotedCell() override { g_log.push_back("cell " + m_name); }
    std::string m_name;
};

class NotedKey : public HddGateKey {
public:
    explicit NotedKey(const char* path) : HddGateKey(Path<char>(path)) {}
    ~NotedKey() override { g_log.push_back(std::string("key ") + GetPath().String()); }
};

void Enter(GCellTable& table, const char* path, GCell* cell)
{
    GCellTableItem* item = new GCellTableItem;
    item->m_first.MoveObj(new NotedKey(path));
    item->m_second.MoveObj(cell);
    ASSERT_TRUE(table.Move(item, 1));
}

} // namespace

TEST(GCellTable, FindPAnswersTheEntryOfAnEqualKeyOnly)
{
    GCellTable table;
    table.Alloc(64);
    EXPECT_EQ(table.FindP(HddGateKey(Path<char>("a.orbak"))), nullptr);

    NotedCell* a = new NotedCell("a");
    Enter(table, "a.orbak", a);
    Enter(table, "b.orbak", new NotedCell("b"));
    const GCellTableItem* item = table.FindP(HddGateKey(Path<char>("a.orbak")));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(&item->m_second.Obj(), a);
    EXPECT_EQ(table.FindP(HddGateKey(Path<char>("c.orbak"))), nullptr);
    EXPECT_EQ(table.FindP(s_dragdropgatekey), nullptr);
}

// Only the entry holding the dying cell itself is taken out.
TEST(GCellTable, ExcludeCellIgnoresAnEntryOfAnotherCell)
{
    GCellTable table;
    table.Alloc(64);
    NotedCell* registered = new NotedCell("registered");
    Enter(table, "a.orbak", registered);
    NotedCell other("other");
    table.ExcludeCell(HddGateKey(Path<char>("a.orbak")), other);
    table.ExcludeCell(HddGateKey(Path<char>("b.orbak")), other);
    EXPECT_EQ(table.m_item_count, 1);
    EXPECT_NE(table.FindP(HddGateKey(Path<char>("a.orbak"))), nullptr);

    // Taken out, the entry's key copy goes and the cell stays its caller's.
    g_log.clear();
    table.ExcludeCell(HddGateKey(Path<char>("a.orbak")), *registered);
    EXPECT_EQ(g_log, (std::vector<std::string>{"key a.orbak"}));
    EXPECT_EQ(table.m_item_count, 0);
    EXPECT_EQ(table.FindP(HddGateKey(Path<char>("a.orbak"))), nullptr);
    delete registered;
}

TEST(GCellTable, DestroyingTheTableDeletesEachCellThenItsKey)
{
    {
        GCellTable table;
        table.Alloc(64);
        Enter(table, "a.orbak", new NotedCell("a"));
        Enter(table, "b.orbak", new NotedCell("b"));
        g_log.clear();
    }
    ASSERT_EQ(g_log.size(), 4u);
    for (int i = 0; i < 4; i += 2) {
        const std::string name = g_log[i].substr(5);
        EXPECT_EQ(g_log[i], "cell " + name);
        EXPECT_EQ(g_log[i + 1], "key " + name + ".orbak");
    }
    EXPECT_NE(g_log[0], g_log[2]);
}

TEST(GCellTableDeathTest, UseBeforeAllocStops)
{
    GCellTable table;
    EXPECT_ASRT(table.FindP(s_clipboardgatekey), "FindSlot", "m_array.Count() > 0 && \"Alloc() was not called!\"");
}

}  // namespace GCellTable_test
