#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/PntLists.h"

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace PntLists_test {

namespace {

TEST(PntLists, ListsStayPutAsMoreAreAddedAndComeBackEmpty)
{
    PntLists<int> lists;
    lists.ReAllocNew(3);
    lists.GetM(2).AddItemToArray(7, 4);
    const DynamicArray<int>* at2 = &lists.Get(2);
    // One at a time with a small step: several new blocks.
    for (int i = 0; i < 10; i++)
        lists.AddNew(2).AddItemToArray(i, 4);
    ASSERT_EQ(lists.Count(), 13);
    EXPECT_EQ(&lists.Get(2), at2);
    EXPECT_EQ(lists.Get(2).Get(0), 7);
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(lists.Get(3 + i).Get(0), i);

    // Emptied lists own nothing and come back empty, in a shrink and a
    // rebuild alike.
    lists.ReAllocNew(5);
    lists.ReAllocNew(13);
    for (int i = 5; i < 13; i++) {
        EXPECT_EQ(lists.Get(i).Count(), 0);
        EXPECT_EQ(lists.Get(i).CountMem(), 0);
    }
    EXPECT_EQ(lists.Get(3).Get(0), 0);
    lists.DeleteItems();
    EXPECT_EQ(lists.Count(), 0);
    lists.ReAllocNew(14);
    for (int i = 0; i < 14; i++)
        EXPECT_EQ(lists.Get(i).CountMem(), 0);
}

TEST(PntLists, EmptyItemsKeepsTheRoomOfEveryListForTheNextBuild)
{
    PntLists<int> lists;
    lists.ReAllocNew(3);
    for (int i = 0; i < 3; i++)
        lists.GetM(i).AddItemToArray(i, 4);
    const int* room = lists.Get(1).m_array;
    lists.EmptyItems();
    EXPECT_EQ(lists.Count(), 0);
    // A rebuild over more points: the old lists come back empty with their
    // room, the new ones empty without; both fill as lists do.
    lists.ReAllocNew(5);
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(lists.Get(i).Count(), 0) << i;
        EXPECT_EQ(lists.Get(i).CountMem(), i < 3 ? 4 : 0) << i;
        lists.GetM(i).AddItemToArray(10 + i, 4);
        EXPECT_EQ(lists.Get(i).Get(0), 10 + i) << i;
    }
    EXPECT_EQ(lists.Get(1).m_array, room);
}

TEST(PntLists, ReadingPastTheListsAssertsAsAContainerDoes)
{
    PntLists<int> lists;
    lists.ReAllocNew(2);
    EXPECT_ASRT(lists.Get(2), "Get", "index>=0 && index<Count() && m_array[index]!=nullptr");
    EXPECT_ASRT(lists.GetM(-1), "GetM", "index>=0 && index<Count() && m_array[index]!=nullptr");
    lists.DeleteItems();
    EXPECT_ASRT(lists.Get(0), "Get", "index>=0 && index<Count() && m_array[index]!=nullptr");
}

}  // namespace

}  // namespace PntLists_test
