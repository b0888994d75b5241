#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "testing/AsrtDeath.h"

namespace {

const char* const kIndex = "index>=0 && index<m_count";

// An element that counts its live instances, so deletion can be seen.
struct Item {
    static int live;
    int value;
    explicit Item(int v) : value(v) { live++; }
    ~Item() { live--; }
};
int Item::live = 0;

using Cont = Container<Item>;

// Appends the values in order, growing by step; -1 stands for an empty slot.
void Fill(Cont& c, const std::vector<int>& values, int step = 1)
{
    for (int v : values)
        c.m_array = MoveItemToCont(c.m_array, c.m_count, c.m_count_mem, v == -1 ? nullptr : new Item(v), step);
}

std::vector<int> Values(const Cont& c)
{
    std::vector<int> out;
    for (int i = 0; i < c.Count(); i++)
        out.push_back(c.IsEmpty(i) ? -1 : c.Get(i).value);
    return out;
}

class ArrayFunctionCont : public ::testing::Test {
protected:
    void SetUp() override { Item::live = 0; }
    void TearDown() override { EXPECT_EQ(Item::live, 0) << "elements leaked or deleted twice"; }
};

} // namespace

TEST_F(ArrayFunctionCont, MoveItemGrowsByTheStepWhenFull)
{
    Cont c;
    c.m_array = MoveItemToCont(c.m_array, c.m_count, c.m_count_mem, new Item(1), 2);
    EXPECT_EQ(c.CountMem(), 2);
    Item** block = c.m_array;
    c.m_array = MoveItemToCont(c.m_array, c.m_count, c.m_count_mem, nullptr, 2);
    EXPECT_EQ(c.m_array, block);
    c.m_array = MoveItemToCont(c.m_array, c.m_count, c.m_count_mem, new Item(3), 2);
    EXPECT_EQ(c.CountMem(), 4);
    EXPECT_EQ(Values(c), (std::vector<int>{1, -1, 3}));
    EXPECT_ASRT(MoveItemToCont(c.m_array, c.m_count, c.m_count_mem, nullptr, 0), "MoveItemToCont", "countplus>0");
}

TEST_F(ArrayFunctionCont, InsertItemShiftsTheTail)
{
    const struct {
        int where, count_plus;
        int count_mem;
        std::vector<int> after;
        int count_mem_after;
    } cases[] = {
        {1, 2, 4, {1, 9, 2, 3}, 4}, // room left: no new block
        {3, 2, 4, {1, 2, 3, 9}, 4},
        {0, 2, 3, {9, 1, 2, 3}, 5}, // full: a new block larger by the step
        {1, 1, 3, {1, 9, 2, 3}, 4},
        {3, 3, 3, {1, 2, 3, 9}, 6},
    };
    for (const auto& k : cases) {
        Cont c;
        Fill(c, {1, 2, 3}, k.count_mem);
        Item** block = c.m_array;
        c.m_array = InsertItemToCont(c.m_array, c.m_count, c.m_count_mem, new Item(9), k.where, k.count_plus);
        EXPECT_EQ(Values(c), k.after) << k.where;
        EXPECT_EQ(c.CountMem(), k.count_mem_after) << k.where;
        if (k.count_mem > 3) {
            EXPECT_EQ(c.m_array, block);
        }
    }

    Cont empty;
    empty.m_array = InsertItemToCont(empty.m_array, empty.m_count, empty.m_count_mem, new Item(5), 0, 1);
    EXPECT_EQ(Values(empty), std::vector<int>{5});
    EXPECT_EQ(empty.CountMem(), 1);

    // The step is checked before the position.
    EXPECT_ASRT(InsertItemToCont(empty.m_array, empty.m_count, empty.m_count_mem, nullptr, 5, 0), "InsertItemToCont",
                "count_plus>0");
    EXPECT_ASRT(InsertItemToCont(empty.m_array, empty.m_count, empty.m_count_mem, nullptr, 2, 1), "InsertItemToCont",
                "where>=0 && where<=count");
    EXPECT_ASRT(InsertItemToCont(empty.m_array, empty.m_count, empty.m_count_mem, nullptr, -1, 1), "InsertItemToCont",
                "where>=0 && where<=count");
}

TEST_F(ArrayFunctionCont, MoveContEmptiesTheSourceAndKeepsItsBlock)
{
    Cont dst, src;
    Fill(dst, {1});
    Fill(src, {2, -1, 3});
    Item* moved = src.GetMP(0);
    MoveCont(dst, src);
    EXPECT_EQ(Values(dst), (std::vector<int>{1, 2, -1, 3}));
    EXPECT_EQ(dst.CountMem(), 4);
    EXPECT_EQ(dst.GetMP(1), moved);
    EXPECT_EQ(src.Count(), 0);
    EXPECT_EQ(src.CountMem(), 3);
    EXPECT_EQ(src.m_array[0], nullptr);
    EXPECT_EQ(src.m_array[2], nullptr);
    EXPECT_EQ(Item::live, 3);

    // Enough room: the destination's block stays.
    Cont roomy;
    Fill(roomy, {7}, 8);
    Item** block = roomy.m_array;
    MoveCont(roomy, dst);
    EXPECT_EQ(roomy.m_array, block);
    EXPECT_EQ(Values(roomy), (std::vector<int>{7, 1, 2, -1, 3}));

    Cont none;
    MoveCont(none, src);
    EXPECT_EQ(none.m_array, nullptr);
}

TEST_F(ArrayFunctionCont, MoveOrInsertIntoItselfChangesNothing)
{
    Cont c;
    Fill(c, {1, 2});
    MoveCont(c, c);
    EXPECT_EQ(Values(c), (std::vector<int>{1, 2}));
    InsertCont(c, c, 1);
    EXPECT_EQ(Values(c), (std::vector<int>{1, 2}));
    EXPECT_EQ(Item::live, 2);
}

TEST_F(ArrayFunctionCont, InsertContPutsTheSourceAtTheIndex)
{
    const struct {
        int index;
        std::vector<int> after;
    } cases[] = {
        {0, {8, -1, 9, 1, 2, 3}},
        {1, {1, 8, -1, 9, 2, 3}},
        {3, {1, 2, 3, 8, -1, 9}},
    };
    for (const auto& k : cases) {
        Cont dst, src;
        Fill(dst, {1, 2, 3});
        Fill(src, {8, -1, 9});
        InsertCont(dst, src, k.index);
        EXPECT_EQ(Values(dst), k.after) << k.index;
        EXPECT_EQ(dst.CountMem(), 6);
        EXPECT_EQ(src.Count(), 0);
        EXPECT_EQ(src.CountMem(), 3);
        EXPECT_EQ(src.m_array[0], nullptr);
        EXPECT_EQ(Item::live, 5);
    }
    Cont dst, src;
    Fill(dst, {1});
    const char* expr = "index>=0 && index<=m_count";
    EXPECT_ASRT(InsertCont(dst, src, 2), "InsertCont", expr);
    EXPECT_ASRT(InsertCont(dst, src, -1), "InsertCont", expr);
}

TEST_F(ArrayFunctionCont, DeleteItemKeepsTheOrder)
{
    Cont c;
    Fill(c, {1, 2, -1, 4});
    DeleteItemInCont(c.m_array, c.m_count, 1);
    EXPECT_EQ(Values(c), (std::vector<int>{1, -1, 4}));
    DeleteItemInCont(c.m_array, c.m_count, 1);
    DeleteItemInCont(c.m_array, c.m_count, 1);
    EXPECT_EQ(Values(c), std::vector<int>{1});
    EXPECT_EQ(Item::live, 1);
    EXPECT_EQ(c.CountMem(), 4);
}

TEST_F(ArrayFunctionCont, DeleteIntervalWrapsAroundTheEnd)
{
    const struct {
        int start, end;
        std::vector<int> left;
    } cases[] = {
        {3, 1, {3}},          // d e a b go, c stays
        {1, 3, {1, 5}},
        {0, 4, {}},
        {2, 2, {1, 2, 4, 5}},
        {4, 0, {2, 3, 4}},
        {4, 3, {}},
    };
    for (const auto& k : cases) {
        Cont c;
        Fill(c, {1, 2, 3, 4, 5});
        DeleteContInterval(c.m_array, c.m_count, k.start, k.end);
        EXPECT_EQ(Values(c), k.left) << k.start << ".." << k.end;
        EXPECT_EQ(Item::live, static_cast<int>(k.left.size()));
        EXPECT_EQ(c.CountMem(), 5);
    }
    Cont c;
    Fill(c, {1, -1, 3});
    DeleteContInterval(c.m_array, c.m_count, 0, 1);
    EXPECT_EQ(Values(c), std::vector<int>{3});
    const char* expr = "startIndex>=0 && endIndex>=0 && startIndex<m_count && endIndex<m_count";
    EXPECT_ASRT(DeleteContInterval(c.m_array, c.m_count, 0, 1), "DeleteContInterval", expr);
    EXPECT_ASRT(DeleteContInterval(c.m_array, c.m_count, -1, 0), "DeleteContInterval", expr);
}

TEST_F(ArrayFunctionCont, ExcludeSetNullReplaceKeepTheCount)
{
    Cont c;
    Fill(c, {1, 2, 3});
    Item* out = ExcludeItemFromCont(c.m_array, c.m_count, 0);
    EXPECT_EQ(out->value, 1);
    SetNullInCont(c.m_array, c.m_count, 1);
    SetNullInCont(c.m_array, c.m_count, 1);
    EXPECT_EQ(Values(c), (std::vector<int>{-1, -1, 3}));
    EXPECT_EQ(Item::live, 2);

    ReplaceInCont(c.m_array, c.m_count, 2, new Item(7));
    ReplaceInCont(c.m_array, c.m_count, 0, out);
    EXPECT_EQ(Values(c), (std::vector<int>{1, -1, 7}));
    EXPECT_EQ(Item::live, 2);

    // An element put back into its own slot must survive.
    ReplaceInCont(c.m_array, c.m_count, 2, c.GetMP(2));
    EXPECT_EQ(c.Get(2).value, 7);
    ReplaceInCont(c.m_array, c.m_count, 2, nullptr);
    EXPECT_EQ(Values(c), (std::vector<int>{1, -1, -1}));
    EXPECT_EQ(Item::live, 1);
}

TEST_F(ArrayFunctionCont, SetItemFillsOnlyAnEmptySlot)
{
    Cont c;
    Fill(c, {-1, -1});
    SetItemInCont(c.m_array, c.m_count, 0, new Item(4));
    SetItemInContM(c.m_array, c.m_count, 1, new Item(5)).value = 6;
    EXPECT_EQ(Values(c), (std::vector<int>{4, 6}));

    const char* expr = "index>=0 && index<m_count && m_array[index]==__null";
    Item spare(0);
    EXPECT_ASRT(SetItemInCont(c.m_array, c.m_count, 0, &spare), "SetItemInCont", expr);
    EXPECT_ASRT(SetItemInContM(c.m_array, c.m_count, 1, &spare), "SetItemInContM", expr);
    EXPECT_ASRT(SetItemInCont(c.m_array, c.m_count, 2, &spare), "SetItemInCont", expr);
}

TEST_F(ArrayFunctionCont, IndexOutsideTheItemsStops)
{
    Cont c;
    Fill(c, {1, 2});
    for (int index : {-1, 2}) {
        int count = c.m_count;
        EXPECT_ASRT(DeleteItemInCont(c.m_array, count, index), "DeleteItemInCont", kIndex);
        EXPECT_ASRT(ExcludeItemFromCont(c.m_array, c.m_count, index), "ExcludeItemFromCont", kIndex);
        EXPECT_ASRT(SetNullInCont(c.m_array, c.m_count, index), "SetNullInCont", kIndex);
        EXPECT_ASRT(ReplaceInCont(c.m_array, c.m_count, index, nullptr), "ReplaceInCont", kIndex);
    }
}
