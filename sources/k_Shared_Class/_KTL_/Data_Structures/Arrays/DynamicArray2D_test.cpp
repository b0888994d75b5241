#include "_KTL_/Data_Structures/Arrays/DynamicArray2D.h"

#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace DynamicArray2D_test {

namespace {

using Lists = DynamicArray2D<int, 1, 16>;

std::vector<int> Row(const Lists& a, int r)
{
    std::vector<int> out;
    for (int i = 0; i < a.Count(r); i++)
        out.push_back(*a.GetItemP(r, i));
    return out;
}

TEST(DynamicArray2D, FirstItemOfAHighRowSizesTheTable)
{
    Lists a;
    a.AddItem(5, 77, 1);
    EXPECT_EQ(a.count_mem, 7);
    EXPECT_EQ(a.count, 6);
    EXPECT_EQ(a.count_memII[5], 16);
    EXPECT_EQ(Row(a, 5), std::vector<int>{77});
    for (int r = 0; r < 5; r++) {
        EXPECT_EQ(a.Count(r), 0);
        EXPECT_EQ(a.count_memII[r], 0);
    }
    EXPECT_EQ(a.Count(6), 0);
    EXPECT_ASRT(a.Count(7), "Count", "index>=0 && index<(count_mem)");
    EXPECT_ASRT(a.Count(-1), "Count", "index>=0 && index<(count_mem)");
}

TEST(DynamicArray2D, RowGrowsByItsStepB)
{
    Lists a;
    for (int i = 0; i < 16; i++)
        a.AddItem(0, i, 1);
    EXPECT_EQ(a.count_memII[0], 16);
    a.AddItem(0, 16, 1);
    EXPECT_EQ(a.count_memII[0], 32);
    ASSERT_EQ(a.Count(0), 17);
    EXPECT_EQ(*a.GetItemP(0, 16), 16);
    EXPECT_EQ(a[0][3], 3);

    DynamicArray2D<int, 1, 2> pairs;
    for (int i = 0; i < 3; i++)
        pairs.AddItem(1, i);
    EXPECT_EQ(pairs.count_memII[1], 4);
    // The default row-table step is A.
    EXPECT_EQ(pairs.count_mem, 3);
}

TEST(DynamicArray2D, TableGrowsOnlyPastItsCapacity)
{
    Lists a;
    a.AddItem(2, 1, 4);
    EXPECT_EQ(a.count_mem, 7);
    a.AddItem(6, 2, 4);
    a.AddItem(0, 3, 4);
    EXPECT_EQ(a.count_mem, 7);
    EXPECT_EQ(a.count, 7);
    a.AddItem(7, 4, 0);
    EXPECT_EQ(a.count_mem, 8);
    // Rows keep their items across the growth of the table.
    EXPECT_EQ(Row(a, 2), std::vector<int>{1});
    EXPECT_EQ(Row(a, 6), std::vector<int>{2});
    EXPECT_EQ(a.Count(7), 1);
}

TEST(DynamicArray2D, AllocRowsZeroesTheNewEntries)
{
    Lists a;
    a.AllocRows(3);
    EXPECT_EQ(a.count_mem, 3);
    EXPECT_EQ(a.count, 0);
    a.AddItem(1, 5);
    a.AllocRows(2);
    EXPECT_EQ(a.count_mem, 3);
    a.AllocRows(10);
    EXPECT_EQ(a.count_mem, 10);
    EXPECT_EQ(a.count, 2);
    for (int r = 3; r < 10; r++) {
        EXPECT_EQ(a.Count(r), 0);
        EXPECT_EQ(a.count_memII[r], 0);
    }
    EXPECT_EQ(Row(a, 1), std::vector<int>{5});
}

TEST(DynamicArray2D, AddArrayGrowsTheRowToExactlyItsItems)
{
    Lists a;
    const int src[] = {4, 5, 6};
    a.AddArray(3, src, 3);
    EXPECT_EQ(a.count_memII[3], 3);
    EXPECT_EQ(a.count, 4);
    a.AddArray(3, src, 2);
    EXPECT_EQ(a.count_memII[3], 5);
    EXPECT_EQ(Row(a, 3), (std::vector<int>{4, 5, 6, 4, 5}));
    a.AddArray(8, src, 0);
    EXPECT_EQ(a.count, 4);
}

TEST(DynamicArray2D, ResetKeepsTheRowBlockAndDroppingReleasesIt)
{
    Lists a;
    a.AddItem(0, 1);
    a.AddItem(1, 2);
    a.AddItem(1, 3);
    int* block = a.ArrayP(1);
    a.Reset(1);
    EXPECT_EQ(a.Count(1), 0);
    EXPECT_EQ(a.count_memII[1], 16);
    a.AddItem(1, 9);
    EXPECT_EQ(a.ArrayP(1), block);
    EXPECT_EQ(Row(a, 1), std::vector<int>{9});

    a.Reset(1);
    a.DeleteLast();
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(a.count_memII[1], 0);
    EXPECT_EQ(a.Count(1), 0);
    EXPECT_EQ(Row(a, 0), std::vector<int>{1});
    a.AddItem(1, 4);
    EXPECT_EQ(Row(a, 1), std::vector<int>{4});
}

TEST(DynamicArray2D, AccessStopsOutsideRowsAndItems)
{
    Lists a;
    a.AddItem(2, 1);
    a.AllocRows(6);
    const Lists& c = a;
    EXPECT_ASRT(c[3], "operator[]", "index>=0 && index<count");
    EXPECT_ASRT(a[-1], "operator[]", "index>=0 && index<count");
    EXPECT_ASRT(a.GetItemP(2, 1), "GetItemP", "indexII>=0 && indexII<countII[index]");
    EXPECT_ASRT(a.GetItemP(0, 0), "GetItemP", "indexII>=0 && indexII<countII[index]");
    EXPECT_ASRT(a.GetItemP(9, 0), "GetItemP", "index>=0 && index<count");
    EXPECT_ASRT(a.ArrayP(3), "ArrayP", "index>=0 && index<(count)");
    EXPECT_ASRT(a.ArrayP(1), "ArrayP", "countII[index]");
    EXPECT_ASRT(a.Reset(6), "Reset", "index>=0 && index<(count_mem)");
    EXPECT_ASRT(a.AddItem(-1, 1), "GrowRows", "index>=0 && step>=0");
    Lists empty;
    EXPECT_ASRT(empty.DeleteLast(), "DeleteLast", "count>0");
}

// The item must not lie in the used part of its own row.
TEST(DynamicArray2D, AddItemRefusesAnItemOfItsOwnRow)
{
    Lists a;
    a.AddItem(0, 1);
    a.AddItem(1, 2);
    a.AddItem(0, *a.GetItemP(1, 0));
    EXPECT_EQ(Row(a, 0), (std::vector<int>{1, 2}));
    EXPECT_ASRT(a.AddItem(0, *a.GetItemP(0, 1)), "addItemRefToArray",
                "!count || (&item)<array || (&item)>(&(array[count-1]))");
}

} // namespace

}  // namespace DynamicArray2D_test
