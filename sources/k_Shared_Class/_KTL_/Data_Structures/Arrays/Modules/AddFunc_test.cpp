#include "_KTL_/Data_Structures/Arrays/Modules/AddFunc.h"

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace AddFunc_test {

namespace {

const char* const kAlias = "IsValidItemToArray(m_array,m_count,m_count_mem,item,index)";

struct Triple {
    int* m_array = nullptr;
    int m_count = 0;
    int m_count_mem = 0;
    ~Triple() { ResetMemArray(m_array, m_count, m_count_mem); }
    int Add(int v, int step) { return AddItemToArray(m_array, m_count, m_count_mem, v, step); }
};

} // namespace

TEST(AddFunc, AppendGrowsByCallerStep)
{
    Triple t;
    EXPECT_EQ(t.Add(10, 4), 0);
    EXPECT_EQ(t.m_count_mem, 4);
    int* block = t.m_array;
    t.Add(11, 4);
    t.Add(12, 4);
    t.Add(13, 4);
    EXPECT_EQ(t.m_array, block); // no allocation while there is room
    EXPECT_EQ(t.Add(14, 4), 4);
    EXPECT_EQ(t.m_count_mem, 8);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(t.m_array[i], 10 + i);
}

TEST(AddFunc, StepOfZeroStops)
{
    Triple t;
    const char* expr = "countplus>0 && m_count>=0 && m_count_mem>=0";
    EXPECT_ASRT(t.Add(1, 0), "AddEmptyItemToArray", expr);
    EXPECT_ASRT(AddEmptyItemToArray(t.m_array, t.m_count, t.m_count_mem, 0), "AddEmptyItemToArray", expr);
}

TEST(AddFunc, ItemOfTheSameArrayIsRefusedBeforeAnythingMoves)
{
    Triple t;
    t.Add(1, 8);
    t.Add(2, 8);
    EXPECT_ASRT(AddItemToArray(t.m_array, t.m_count, t.m_count_mem, t.m_array[0], 1), "AddItemToArray", kAlias);
    EXPECT_ASRT(AddItemToArray(t.m_array, t.m_count, t.m_count_mem, t.m_array[1], 1), "AddItemToArray", kAlias);
    // The first free slot is the new item's own slot.
    EXPECT_ASRT(AddItemToArray(t.m_array, t.m_count, t.m_count_mem, t.m_array[2], 1), "AddItemToArray", kAlias);

    // A full array would move its block: still caught, never read from freed memory.
    Triple full;
    full.Add(5, 1);
    EXPECT_ASRT(AddItemToArray(full.m_array, full.m_count, full.m_count_mem, full.m_array[0], 1), "AddItemToArray", kAlias);

    int outside = 3;
    t.Add(outside, 1);
    EXPECT_EQ(t.m_array[2], 3);
}

TEST(AddFunc, AddFastNeverAllocates)
{
    Triple t;
    AllocArrayMem(t.m_array, t.m_count, t.m_count_mem, 2);
    AddFastToArray(t.m_array, t.m_count, t.m_count_mem, 7);
    AddFastToArray(t.m_array, t.m_count, t.m_count_mem, 8);
    EXPECT_EQ(t.m_array[1], 8);
    EXPECT_ASRT(AddFastToArray(t.m_array, t.m_count, t.m_count_mem, 9), "AddFastToArray", "m_count<m_count_mem");
}

TEST(AddFunc, AddArrayGrowsToExactlyTheNewCount)
{
    Triple t;
    int src[3] = {1, 2, 3};
    AddArrayToArray(t.m_array, t.m_count, t.m_count_mem, src, 0, 3);
    AddArrayToArray(t.m_array, t.m_count, t.m_count_mem, src, -2, 3);
    EXPECT_EQ(t.m_array, nullptr);
    AddArrayToArray(t.m_array, t.m_count, t.m_count_mem, src, 3, 3);
    EXPECT_EQ(t.m_count, 3);
    EXPECT_EQ(t.m_count_mem, 3);
    AddArrayToArray(t.m_array, t.m_count, t.m_count_mem, src, 2, 2);
    EXPECT_EQ(t.m_count_mem, 5);
    EXPECT_EQ(t.m_array[4], 2);
}

TEST(AddFunc, AddArrayRefusesASourceInsideTheBlock)
{
    Triple t;
    ReAllocArrayMem(t.m_array, t.m_count, t.m_count_mem, 8);
    t.Add(1, 1);
    const char* expr = "m_count_mem==0 || (m_array+m_count_mem)<=src || (src+srccount_mem)<=m_array";
    EXPECT_ASRT(AddArrayToArray(t.m_array, t.m_count, t.m_count_mem, t.m_array + 4, 2, 2), "AddArrayToArray", expr);
    // A source that starts exactly at the block's end passes the check; it is
    // never read because the count is 0.
    AddArrayToArray(t.m_array, t.m_count, t.m_count_mem, t.m_array + 8, 0, 0);
    EXPECT_TRUE(IsValidItemToArray(t.m_array, t.m_count, t.m_count_mem, *(t.m_array + 8), 1));
}

}  // namespace AddFunc_test
