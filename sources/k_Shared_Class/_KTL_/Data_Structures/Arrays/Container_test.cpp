#include "_KTL_/Data_Structures/Arrays/Container.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Lang/MemBlock.h"
#include "testing/AsrtDeath.h"

namespace Container_test {

namespace {

const char* const kGet = "index>=0 && index<Count() && m_array[index]!=nullptr";
const char* const kSlot = "index>=0 && index<Count()";
const char* const kInvariant = "m_count<=m_count_mem && m_count_mem>=0 && m_count>=0";

// An element that counts its live instances and its comparisons, and streams
// its value as four bytes; a negative value refuses to export.
struct Item {
    static int live;
    static int compared;
    int value;

    Item() : value(-100) { live++; }
    explicit Item(int v) : value(v) { live++; }
    Item(const Item& other) : value(other.value) { live++; }
    Item& operator=(const Item&) = default;
    ~Item() { live--; }

    bool operator==(const Item& other) const
    {
        compared++;
        return value == other.value;
    }
    bool Export(MemBlockWriter& writer) const
    {
        if (value < 0)
            return false;
        return writer.WriteNextRaw(&value, sizeof(value));
    }
    bool Import(MemBlockReader& reader) { return reader.ReadNext(value); }
};
int Item::live = 0;
int Item::compared = 0;

// Fills a container with the given values; -1 stands for an empty slot.
void Fill(Container<Item>& c, std::vector<int> values)
{
    for (int v : values)
        c.m_array = MoveItemToCont(c.m_array, c.m_count, c.m_count_mem, v == -1 ? nullptr : new Item(v), 1);
}

std::vector<int> Values(const Container<Item>& c)
{
    std::vector<int> out;
    for (int i = 0; i < c.Count(); i++)
        out.push_back(c.IsEmpty(i) ? -1 : c.Get(i).value);
    return out;
}

std::vector<std::uint8_t> Bytes(const MemBlock& block)
{
    std::vector<std::uint8_t> out(block.Size());
    MemBlockReader reader(block);
    if (!out.empty()) {
        EXPECT_TRUE(reader.ReadNextRaw(out.data(), out.size()));
    }
    return out;
}

void Write(MemBlock& block, const std::vector<std::uint8_t>& bytes)
{
    MemBlockWriter writer(block);
    writer.WriteNextRaw(bytes.data(), bytes.size());
}

class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override { Item::live = 0; }
    void TearDown() override { EXPECT_EQ(Item::live, 0) << "elements leaked or deleted twice"; }
};

struct Base {
    static int derived_deleted;
    virtual ~Base() = default;
};
int Base::derived_deleted = 0;
struct Derived : Base {
    ~Derived() override { derived_deleted++; }
};

} // namespace

TEST_F(ContainerTest, DestructionDeletesOnlyTheElements)
{
    {
        Container<Item> c;
        Fill(c, {1, -1, 2, -1});
        EXPECT_EQ(Item::live, 2);
    }
    EXPECT_EQ(Item::live, 0);
    Container<Item> never_allocated;
    EXPECT_EQ(never_allocated.m_array, nullptr);
}

TEST_F(ContainerTest, DeletesTheMostDerivedObject)
{
    Base::derived_deleted = 0;
    {
        Container<Base> c;
        c.m_array = MoveItemToCont(c.m_array, c.m_count, c.m_count_mem, new Derived, 1);
    }
    EXPECT_EQ(Base::derived_deleted, 1);
}

TEST_F(ContainerTest, ContainerOfContainersDeletesInnerElements)
{
    {
        Container<Container<Item> > outer;
        outer.ReAllocNew(2);
        Fill(outer.GetM(0), {1, 2});
        Fill(outer.GetM(1), {3});
        EXPECT_EQ(Item::live, 3);
    }
    EXPECT_EQ(Item::live, 0);
}

TEST_F(ContainerTest, BrokenCountStopsTheDestructor)
{
    EXPECT_ASRT(
        {
            Container<Item> c;
            c.m_count = 1;
        },
        "~Container", kInvariant);
}

TEST_F(ContainerTest, EmptySlotAccess)
{
    Container<Item> c;
    Fill(c, {5, -1});
    EXPECT_FALSE(c.IsEmpty(0));
    EXPECT_TRUE(c.IsEmpty(1));
    EXPECT_EQ(c.GetP(1), nullptr);
    EXPECT_EQ(c.GetMP(1), nullptr);
    EXPECT_EQ(c.GetP(0)->value, 5);
    EXPECT_ASRT(c.Get(1), "Get", kGet);
    EXPECT_ASRT(c.GetM(1), "GetM", kGet);
    EXPECT_ASRT(c.Get(2), "Get", kGet);
    EXPECT_ASRT(c.IsEmpty(-1), "IsEmpty", kSlot);
    EXPECT_ASRT(c.GetP(2), "GetP", kSlot);
    EXPECT_ASRT(c.GetMP(-1), "GetMP", kSlot);
}

TEST_F(ContainerTest, IndexHelpersAndSingle)
{
    Container<Item> c;
    EXPECT_ASRT(c.FirstI(), "FirstI", "Count()>0");
    EXPECT_ASRT(c.LastI(), "LastI", "Count()>0");
    Fill(c, {4});
    EXPECT_EQ(c.LastI(), 0);
    EXPECT_EQ(c.Single().value, 4);
    c.SingleM().value = 6;
    EXPECT_EQ(c.Get(0).value, 6);
    EXPECT_ASRT(c.PreLastI(), "PreLastI", "Count()>1");
    Fill(c, {7, 8});
    EXPECT_EQ(c.FirstI(), 0);
    EXPECT_EQ(c.LastI(), 2);
    EXPECT_EQ(c.PreLastI(), 1);
    EXPECT_ASRT(c.Single(), "Single", "Count()==1");
    EXPECT_ASRT(c.SingleM(), "SingleM", "Count()==1");
}

TEST_F(ContainerTest, GetModWrapsAroundTheLoop)
{
    Container<Item> c;
    Fill(c, {10, 11, 12});
    const struct {
        int index;
        int value;
    } cases[] = {{-3, 10}, {-1, 12}, {0, 10}, {2, 12}, {3, 10}, {4, 11}, {7, 11}};
    for (const auto& k : cases) {
        EXPECT_EQ(c.GetMod(k.index).value, k.value) << k.index;
        EXPECT_EQ(c.GetModM(k.index).value, k.value) << k.index;
    }
    const char* expr = "index>=-Count() && Count()>0";
    EXPECT_ASRT(c.GetMod(-4), "GetMod", expr);
    EXPECT_ASRT(c.GetModM(-4), "GetModM", expr);
    Container<Item> empty;
    EXPECT_ASRT(empty.GetMod(0), "GetMod", expr);
    Fill(c, {-1});
    EXPECT_ASRT(c.GetMod(-1), "Get", kGet);
    EXPECT_ASRT(c.GetModM(3), "GetM", kGet);
}

TEST_F(ContainerTest, DeleteFastFillsTheGapWithTheLast)
{
    const struct {
        int index;
        std::vector<int> left;
    } cases[] = {{0, {12, 11}}, {1, {10, 12}}, {2, {10, 11}}};
    for (const auto& k : cases) {
        Container<Item> c;
        Fill(c, {10, 11, 12});
        c.DeleteFast(k.index);
        EXPECT_EQ(Values(c), k.left) << k.index;
        EXPECT_EQ(Item::live, 2);
        EXPECT_EQ(c.CountMem(), 3);
    }
    Container<Item> c;
    Fill(c, {-1, 1});
    c.DeleteFast(0);
    EXPECT_EQ(Values(c), std::vector<int>{1});
    EXPECT_ASRT(c.DeleteFast(1), "DeleteFast", "index>=0 && index<m_count");
    EXPECT_ASRT(c.DeleteFast(-1), "DeleteFast", "index>=0 && index<m_count");
}

TEST_F(ContainerTest, DeleteLastAndDeleteItemsKeepTheBlock)
{
    Container<Item> c;
    Fill(c, {1, -1, 2, 3});
    Item** block = c.m_array;
    c.DeleteLast();
    EXPECT_EQ(Values(c), (std::vector<int>{1, -1, 2}));
    EXPECT_EQ(Item::live, 2);
    EXPECT_FALSE(c.IsEmpty());
    c.DeleteItems();
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.CountMem(), 4);
    EXPECT_EQ(c.m_array, block);
    EXPECT_EQ(Item::live, 0);
    EXPECT_ASRT(c.DeleteLast(), "DeleteLast", "m_count");
}

TEST_F(ContainerTest, ExcludeItemHandsOverTheOnlyElement)
{
    Item* item = nullptr;
    {
        Container<Item> c;
        Fill(c, {9});
        item = c.ExcludeItem();
        EXPECT_EQ(c.Count(), 1);
        EXPECT_TRUE(c.IsEmpty(0));
        EXPECT_EQ(c.ExcludeItem(), nullptr);
        Fill(c, {8});
        EXPECT_ASRT(c.ExcludeItem(), "ExcludeItem", "Count()==1");
    }
    ASSERT_EQ(Item::live, 1);
    EXPECT_EQ(item->value, 9);
    delete item;
}

TEST_F(ContainerTest, AddNewGrowsByTheCallersStep)
{
    Container<Item> c;
    Item& first = c.AddNew(3);
    EXPECT_EQ(first.value, -100);
    EXPECT_EQ(c.CountMem(), 3);
    c.AddNew(3);
    c.AddNew(3);
    EXPECT_EQ(c.CountMem(), 3);
    c.AddNew(3).value = 4;
    EXPECT_EQ(c.CountMem(), 6);
    EXPECT_EQ(&c.Get(0), &first); // elements stay put when the block moves
    EXPECT_EQ(c.Get(3).value, 4);
    EXPECT_ASRT(c.AddNew(0), "MoveItemToCont", "countplus>0");
}

TEST_F(ContainerTest, ReAllocNewDeletesOrCreates)
{
    Container<Item> c;
    c.ReAllocNew(3);
    EXPECT_EQ(c.CountMem(), 3);
    EXPECT_EQ(Values(c), (std::vector<int>{-100, -100, -100}));
    Fill(c, {1, 2});
    c.ReAllocNew(2);
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.CountMem(), 5);
    EXPECT_EQ(Item::live, 2);

    const Item* kept = c.GetP(1);
    c.ReAllocNew(2);
    EXPECT_EQ(c.GetP(1), kept);
    EXPECT_EQ(Item::live, 2);

    c.ReAllocNew(5);
    EXPECT_EQ(c.CountMem(), 5);
    EXPECT_EQ(Item::live, 5);
    c.ReAllocNew(7);
    EXPECT_EQ(c.CountMem(), 7);
    c.ReAllocNew(0);
    EXPECT_EQ(Item::live, 0);
    EXPECT_EQ(c.CountMem(), 7);
    EXPECT_ASRT(c.ReAllocNew(-1), "ReAllocNew", "n>=0");
}

TEST_F(ContainerTest, AddCopiesMakesNewElementsAndKeepsEmptySlots)
{
    Container<Item> src;
    Fill(src, {1, -1, 2});
    Container<Item> c;
    c.AddCopies(src.m_array, src.Count());
    EXPECT_EQ(Values(c), (std::vector<int>{1, -1, 2}));
    EXPECT_EQ(c.CountMem(), 3);
    EXPECT_NE(c.GetP(0), src.GetP(0));
    EXPECT_NE(c.GetP(2), src.GetP(2));
    EXPECT_EQ(Item::live, 4);

    Fill(c, {3});
    c.AddCopies(src.m_array, 2);
    EXPECT_EQ(Values(c), (std::vector<int>{1, -1, 2, 3, 1, -1}));
    EXPECT_EQ(c.CountMem(), 6);
    c.AddCopies(nullptr, 0);
    EXPECT_EQ(c.CountMem(), 6);
}

TEST_F(ContainerTest, CopyReplacesItemsAndLeavesTheSource)
{
    Container<Item> src;
    Fill(src, {1, -1, 2});
    Container<Item> copy(src);
    EXPECT_EQ(Values(copy), Values(src));
    EXPECT_NE(copy.GetP(0), src.GetP(0));

    Container<Item> target;
    Fill(target, {7, 8, 9, 10});
    target = src;
    EXPECT_EQ(Values(target), (std::vector<int>{1, -1, 2}));
    EXPECT_EQ(Values(src), (std::vector<int>{1, -1, 2}));
    EXPECT_EQ(Item::live, 6);
}

TEST_F(ContainerTest, SelfAssignmentChangesNothing)
{
    Container<Item> c;
    Fill(c, {1, -1, 2});
    const Item* first = c.GetP(0);
    Container<Item>& same = c;
    c = same;
    EXPECT_EQ(Values(c), (std::vector<int>{1, -1, 2}));
    EXPECT_EQ(c.GetP(0), first);
    EXPECT_EQ(Item::live, 2);
}

TEST_F(ContainerTest, IsEqual)
{
    const struct {
        std::vector<int> a, b;
        bool equal;
    } cases[] = {
        {{}, {}, true},
        {{1, 2}, {1, 2}, true},
        {{1, 2}, {1, 3}, false},
        {{1, 2}, {1, 2, 3}, false},
        {{1, -1}, {1, -1}, true},
        {{-1, 2}, {1, 2}, false},
        {{1, 2}, {1, -1}, false},
    };
    for (const auto& k : cases) {
        Container<Item> a, b;
        Fill(a, k.a);
        Fill(b, k.b);
        EXPECT_EQ(a.IsEqual(b), k.equal) << ::testing::PrintToString(k.a) << " vs " << ::testing::PrintToString(k.b);
        EXPECT_EQ(b.IsEqual(a), k.equal);
    }
    Container<Item> a, b;
    Fill(a, {1, 2});
    Fill(b, {1, 2, 3});
    Item::compared = 0;
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_EQ(Item::compared, 0);
}

TEST_F(ContainerTest, ExportWritesCountPresenceAndElements)
{
    using B = std::vector<std::uint8_t>;
    const struct {
        std::vector<int> items;
        B bytes;
    } cases[] = {
        {{}, {0, 0, 0, 0}},
        {{-1, -1, -1}, {3, 0, 0, 0, 0, 0, 0}},
        {{7, -1, 0x0102}, {3, 0, 0, 0, 1, 7, 0, 0, 0, 0, 1, 2, 1, 0, 0}},
    };
    for (const auto& k : cases) {
        Container<Item> c;
        Fill(c, k.items);
        MemBlock block(4);
        MemBlockWriter writer(block);
        EXPECT_TRUE(c.Export(writer));
        EXPECT_EQ(Bytes(block), k.bytes);
    }
}

TEST_F(ContainerTest, ExportFailsWhenAnElementFails)
{
    Container<Item> c;
    Fill(c, {5});
    c.AddNew(1).value = -7;
    Fill(c, {6});
    MemBlock block(64);
    MemBlockWriter writer(block);
    EXPECT_FALSE(c.Export(writer));
    EXPECT_EQ(Bytes(block), (std::vector<std::uint8_t>{3, 0, 0, 0, 1, 5, 0, 0, 0, 1}));
}

TEST_F(ContainerTest, ImportReplacesTheItems)
{
    Container<Item> src;
    Fill(src, {1, -1, 2});
    MemBlock block(5);
    MemBlockWriter writer(block);
    ASSERT_TRUE(src.Export(writer));

    Container<Item> c;
    Fill(c, {8, 9});
    MemBlockReader reader(block);
    EXPECT_TRUE(c.Import(reader));
    EXPECT_EQ(Values(c), (std::vector<int>{1, -1, 2}));
    EXPECT_EQ(c.CountMem(), 3);
    EXPECT_EQ(reader.RemainingSize(), 0u);
    EXPECT_EQ(Item::live, 4);

    // Any non-zero presence byte means an element.
    MemBlock odd(16);
    Write(odd, {1, 0, 0, 0, 0xFF, 4, 0, 0, 0});
    MemBlockReader odd_reader(odd);
    EXPECT_TRUE(c.Import(odd_reader));
    EXPECT_EQ(Values(c), std::vector<int>{4});

    MemBlock empty(16);
    Write(empty, {0, 0, 0, 0});
    MemBlockReader empty_reader(empty);
    EXPECT_TRUE(c.Import(empty_reader));
    EXPECT_EQ(c.Count(), 0);
}

TEST_F(ContainerTest, ImportFailures)
{
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::vector<int> read;
        int count_mem;
    } cases[] = {
        {"no bytes", {}, {}, 0},
        {"short count", {2, 0}, {}, 0},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}, {}, 0},
        {"count above the unread bytes", {5, 0, 0, 0, 0, 0, 0, 0}, {}, 0},
        {"missing presence byte", {2, 0, 0, 0, 1, 3, 0, 0, 0}, {3}, 2},
        {"half an element", {2, 0, 0, 0, 0, 1, 3, 0}, {-1, -100}, 2},
    };
    for (const auto& k : cases) {
        Container<Item> c;
        MemBlock block(16);
        Write(block, k.bytes);
        MemBlockReader reader(block);
        EXPECT_FALSE(c.Import(reader)) << k.what;
        EXPECT_EQ(Values(c), k.read) << k.what;
        EXPECT_EQ(c.CountMem(), k.count_mem) << k.what;
    }

    // The old elements go before the stream is read.
    Container<Item> c;
    Fill(c, {1, 2});
    MemBlock block(16);
    Write(block, {0xFF, 0xFF, 0xFF, 0xFF});
    MemBlockReader reader(block);
    EXPECT_FALSE(c.Import(reader));
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(Item::live, 0);
}

}  // namespace Container_test
