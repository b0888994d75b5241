#include "_KTL_/Data_Structures/Arrays/Container2D.h"

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace Container2D_test {

namespace {

struct Item {
    Item() = default;
    Item(const Item& src) : value(src.value) {}
    int value = 0;
};

TEST(Container2D, CopyDeepCopiesEveryFilledSlotAndLeavesTheOthersEmpty)
{
    Container2D<Item> grid;
    grid.Alloc(2, 3);
    Item* item = new Item();
    item->value = 7;
    grid.SetItemP(1, 2, item);
    Container2D<Item> copy(grid);
    ASSERT_EQ(copy.CountU(), 2);
    ASSERT_EQ(copy.CountV(), 3);
    ASSERT_NE(copy.GetItemP(1, 2), nullptr);
    EXPECT_NE(copy.GetItemP(1, 2), item);
    EXPECT_EQ(copy.GetItemP(1, 2)->value, 7);
    EXPECT_EQ(copy.GetItemP(0, 0), nullptr);
}

TEST(Container2D, SlotsOutsideTheCountsOrFilledStop)
{
    Container2D<Item> grid;
    grid.Alloc(2, 3);
    grid.SetItemP(0, 0, new Item());
    EXPECT_ASRT(grid.SetItemP(0, 0, nullptr), "SetItemP",
                "u>=0 && u<countU && v>=0 && v<countV && m_array[u][v]==__null");
    EXPECT_ASRT(grid.GetItemP(2, 0), "GetItemP", "u>=0 && u<countU && v>=0 && v<countV");
    EXPECT_ASRT(grid.GetItemP(0, -1), "GetItemP", "u>=0 && u<countU && v>=0 && v<countV");
}

}  // namespace

}  // namespace Container2D_test
