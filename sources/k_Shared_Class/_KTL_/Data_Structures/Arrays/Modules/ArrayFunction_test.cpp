#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "testing/AsrtDeath.h"

namespace ArrayFunction_test {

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

// ---------------------------------------------------------------------------
// Value storage
// ---------------------------------------------------------------------------

namespace {

// A raw storage triple with its block released at the end of the test.
struct Triple {
    int* array = nullptr;
    int count = 0;
    int count_mem = 0;

    Triple() = default;
    Triple(const std::vector<int>& values, int mem)
    {
        array = AllocItems<int>(mem);
        count_mem = mem;
        for (int v : values)
            array[count++] = v;
    }
    Triple(const Triple&) = delete;
    ~Triple() { std::free(array); }

    std::vector<int> Values() const { return std::vector<int>(array, array + count); }
};

DynamicArray<int> Ints(const std::vector<int>& values)
{
    DynamicArray<int> a;
    for (int v : values)
        a.AddItemToArray(v, 1);
    return a;
}

std::vector<int> Values(const DynamicArray<int>& a)
{
    return std::vector<int>(a.m_array, a.m_array + a.Count());
}

const char* const kNotOwnItem = "!count || (&item)<array || (&item)>(&(array[count-1]))";

} // namespace

TEST(ArrayFunctionValue, InsertItemShiftsTheTailAndGrowsByTheStep)
{
    const struct {
        int where, count_mem, count_plus;
        std::vector<int> after;
        int count_mem_after;
    } cases[] = {
        {4, 4, 3, {1, 2, 3, 4, 9}, 7}, // full: larger by the step
        {0, 4, 1, {9, 1, 2, 3, 4}, 5},
        {2, 6, 3, {1, 2, 9, 3, 4}, 6}, // room left: the block stays
        {4, 6, 3, {1, 2, 3, 4, 9}, 6},
    };
    for (const auto& k : cases) {
        Triple t({1, 2, 3, 4}, k.count_mem);
        int* block = t.array;
        t.array = InsertItemToArray(t.array, t.count, t.count_mem, k.where, 9, k.count_plus);
        EXPECT_EQ(t.Values(), k.after) << k.where;
        EXPECT_EQ(t.count_mem, k.count_mem_after);
        if (k.count_mem > 4) {
            EXPECT_EQ(t.array, block);
        }
    }

    double* d = nullptr;
    int count = 0, count_mem = 0;
    d = InsertItemToArray(d, count, count_mem, 0, 2.5, 2);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(count_mem, 2);
    EXPECT_EQ(d[0], 2.5);
    std::free(d);
}

TEST(ArrayFunctionValue, InsertItemTakesAnItemOfTheArrayItself)
{
    // The last item is moved up and the full block reallocated before the store.
    Triple t({1, 2, 3}, 3);
    t.array = InsertItemToArray(t.array, t.count, t.count_mem, 0, t.array[2], 1);
    EXPECT_EQ(t.Values(), (std::vector<int>{3, 1, 2, 3}));
}

TEST(ArrayFunctionValue, InsertItemChecksInOrder)
{
    Triple t({1, 2}, 2);
    EXPECT_ASRT(InsertItemToArray(t.array, t.count, t.count_mem, 3, 0, 0), "InsertItemToArray",
                "where>=0 && where<=count");
    EXPECT_ASRT(InsertItemToArray(t.array, t.count, t.count_mem, -1, 0, 1), "InsertItemToArray",
                "where>=0 && where<=count");
    int small_mem = 1;
    EXPECT_ASRT(InsertItemToArray(t.array, t.count, small_mem, 0, 0, 0), "InsertItemToArray", "count_mem>=count");
    EXPECT_ASRT(InsertItemToArray(t.array, t.count, t.count_mem, 0, 0, 0), "InsertItemToArray", "count_plus>=1");
}

TEST(ArrayFunctionValue, AddArrayItemGrowsByTheCountAdded)
{
    const struct {
        std::vector<int> before;
        int count_mem, n, count_mem_after;
    } cases[] = {
        {{}, 0, 5, 5},
        {{1, 2, 3, 4, 5, 6}, 8, 4, 12},
        {{1, 2}, 8, 3, 8},
        {{1, 2}, 2, 0, 2},
    };
    for (const auto& k : cases) {
        Triple t;
        if (k.count_mem > 0) {
            t.array = AllocItems<int>(k.count_mem);
            t.count_mem = k.count_mem;
            for (int v : k.before)
                t.array[t.count++] = v;
        }
        t.array = AddArrayItemToArray(t.array, t.count, t.count_mem, 7, k.n);
        std::vector<int> after = k.before;
        after.insert(after.end(), k.n, 7);
        EXPECT_EQ(t.Values(), after);
        EXPECT_EQ(t.count_mem, k.count_mem_after);
    }

    // A value in the spare room of the block survives the growth.
    Triple t({1}, 2);
    t.array[1] = 4;
    t.array = AddArrayItemToArray(t.array, t.count, t.count_mem, t.array[1], 3);
    EXPECT_EQ(t.Values(), (std::vector<int>{1, 4, 4, 4}));

    EXPECT_ASRT(AddArrayItemToArray(t.array, t.count, t.count_mem, t.array[3], 1), "AddArrayItemToArray", kNotOwnItem);
    EXPECT_ASRT(AddArrayItemToArray(t.array, t.count, t.count_mem, t.array[0], 1), "AddArrayItemToArray", kNotOwnItem);
}

TEST(ArrayFunctionValue, AddArrayFastCopiesIntoReservedRoom)
{
    Triple t({1, 2, 3}, 6);
    int* block = t.array;
    AddArrayToArrayFast(t.array, t.count, t.count_mem, t.array, 3); // its own items
    EXPECT_EQ(t.Values(), (std::vector<int>{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(t.array, block);

    Triple u({1, 2, 3}, 5);
    EXPECT_ASRT(AddArrayToArrayFast(u.array, u.count, u.count_mem, u.array, 0), "AddArrayToArrayFast", "srccount>0");
    EXPECT_ASRT(AddArrayToArrayFast(u.array, u.count, u.count_mem, u.array, 3), "AddArrayToArrayFast",
                "(count_mem-count)>=srccount");
    EXPECT_ASRT(AddArrayToArrayFast(u.array, u.count, u.count_mem, u.array + 2, 2), "AddArrayToArrayFast",
                "count_mem==0 || (array+count_mem)<=src || (src+srccount)<=(array+count)");
}

TEST(ArrayFunctionValue, AddArrayIntervalAppendsTheRun)
{
    DynamicArray<int> src = Ints({10, 11, 12, 13, 14});
    DynamicArray<int> dst = Ints({1});
    dst.ReAllocArrayMem(8);
    AddArrayIntervalFast(dst, src, Interval(1, 3));
    EXPECT_EQ(Values(dst), (std::vector<int>{1, 11, 12, 13}));
    AddArrayIntervalFast(dst, src, Interval(4, 1));
    EXPECT_EQ(Values(dst), (std::vector<int>{1, 11, 12, 13, 14}));

    const char* bounds = "index>=0 && index<Count()";
    EXPECT_ASRT(AddArrayIntervalFast(dst, src, Interval(5, 1)), "GetP", bounds);
    // A run that starts inside the source but ends past it.
    EXPECT_ASRT(AddArrayIntervalFast(dst, src, Interval(3, 3)), "GetP", bounds);
}

TEST(ArrayFunctionValue, AddArrayRevAppendsLastFirst)
{
    const int src[] = {1, 2, 3};
    Triple t;
    t.array = AddArrayToArrayRev(t.array, t.count, t.count_mem, src, 3, 3);
    EXPECT_EQ(t.Values(), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(t.count_mem, 3);
    t.array = AddArrayToArrayRev(t.array, t.count, t.count_mem, src, 2, 3);
    EXPECT_EQ(t.Values(), (std::vector<int>{3, 2, 1, 2, 1}));
    EXPECT_EQ(t.count_mem, 5);

    // Nothing to append: nothing is checked either.
    int bad_mem = -1;
    int* same = AddArrayToArrayRev(t.array, t.count, bad_mem, t.array, 0, 5);
    EXPECT_EQ(same, t.array);
    EXPECT_EQ(t.count, 5);

    EXPECT_ASRT(AddArrayToArrayRev(t.array, t.count, bad_mem, src, 1, 3), "AddArrayToArrayRev", "count_mem>=0");
    EXPECT_ASRT(AddArrayToArrayRev(t.array, t.count, t.count_mem, t.array + 1, 1, 1), "AddArrayToArrayRev",
                "count_mem==0 || (array+count_mem)<=src || (src+srccount_mem)<=array");
}

TEST(ArrayFunctionValue, DeleteIntervalWrapsAroundTheEnd)
{
    const struct {
        int start, end;
        std::vector<int> left;
    } cases[] = {
        {3, 1, {3}}, // a b c d e: d e a b go
        {1, 3, {1, 5}},
        {0, 4, {}},
        {4, 4, {1, 2, 3, 4}},
        {4, 0, {2, 3, 4}},
        {1, 0, {}},
    };
    for (const auto& k : cases) {
        Triple t({1, 2, 3, 4, 5}, 6);
        int* block = t.array;
        DeleteArrayInterval(t.array, t.count, k.start, k.end);
        EXPECT_EQ(t.Values(), k.left) << k.start << ".." << k.end;
        EXPECT_EQ(t.array, block);
        EXPECT_EQ(t.count_mem, 6);
    }
    Triple t({1, 2}, 4);
    const char* expr = "startIndex>=0 && endIndex>=0 && startIndex<m_count && endIndex<m_count";
    EXPECT_ASRT(DeleteArrayInterval(t.array, t.count, 0, 2), "DeleteArrayInterval", expr);
    EXPECT_ASRT(DeleteArrayInterval(t.array, t.count, 2, 0), "DeleteArrayInterval", expr);
    EXPECT_ASRT(DeleteArrayInterval(t.array, t.count, -1, 1), "DeleteArrayInterval", expr);
}

TEST(ArrayFunctionValue, RepositionBuildsAnExactBlock)
{
    Triple t({10, 11, 12, 13}, 8);
    const int indexes[] = {3, 0, 0, 2, 1};
    t.array = RepositionArrayFnc(t.array, t.count, t.count_mem, indexes, 5);
    EXPECT_EQ(t.Values(), (std::vector<int>{13, 10, 10, 12, 11}));
    EXPECT_EQ(t.count_mem, 5);

    t.array = RepositionArrayFnc(t.array, t.count, t.count_mem, indexes, 0);
    EXPECT_EQ(t.array, nullptr);
    EXPECT_EQ(t.count, 0);
    EXPECT_EQ(t.count_mem, 0);

    Triple u({1, 2}, 2);
    const int beyond[] = {0, 2};
    EXPECT_ASRT(RepositionArrayFnc(u.array, u.count, u.count_mem, beyond, 2), "RepositionArrayFnc",
                "indexes[i]<count && \"repositionArray() indexes item is out of range of old array!\"");
    const int negative[] = {-1};
    EXPECT_ASRT(RepositionArrayFnc(u.array, u.count, u.count_mem, negative, 1), "RepositionArrayFnc", "indexes[i]>=0");
}

TEST(ArrayFunctionValue, SetArrayToArrayCopiesIndexByIndex)
{
    DynamicArray<int> a = Ints({1, 2, 3});
    DynamicArray<int> b = Ints({7, 8, 9});
    SetArrayToArray(a, b);
    EXPECT_EQ(Values(a), (std::vector<int>{7, 8, 9}));
    DynamicArray<int> shorter = Ints({1});
    EXPECT_ASRT(SetArrayToArray(a, shorter), "SetArrayToArray", "array.Count()==ex_array.Count()");
}

TEST(ArrayFunctionValue, AddUnsetArrayAppendsMinusOnes)
{
    Container<DynamicArray<int>> polygons;
    AddUnsetArrayToCont(polygons, 3, 4);
    AddUnsetArrayToCont(polygons, 0, 4);
    ASSERT_EQ(polygons.Count(), 2);
    EXPECT_EQ(polygons.CountMem(), 4);
    EXPECT_EQ(Values(polygons.Get(0)), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(polygons.Get(0).m_count_mem, 3);
    EXPECT_EQ(polygons.Get(1).Count(), 0);
}

TEST(ArrayFunctionValue, SumAddAndAverage)
{
    DynamicArray<int> a = Ints({1, 2, 3, 4});
    EXPECT_EQ(ArrayCalculateSum(a, 1, 3), 9);
    EXPECT_EQ(ArrayCalculateSum(a, 0, 1), 3);
    const char* sum = "firstI<lastI && firstI<array.Count() && lastI<array.Count()";
    EXPECT_ASRT(ArrayCalculateSum(a, 2, 2), "ArrayCalculateSum", sum);
    EXPECT_ASRT(ArrayCalculateSum(a, 0, 4), "ArrayCalculateSum", sum);

    DynamicArray<double> d;
    for (double v : {1.0, 2.0, 4.5})
        d.AddItemToArray(v, 1);
    EXPECT_DOUBLE_EQ(ArrayCalcAverage(d), 2.5);
    EXPECT_DOUBLE_EQ(ArrayCalculateSum(d, 0, 2), 7.5);
    DynamicArray<double> none;
    EXPECT_ASRT(ArrayCalcAverage(none), "ArrayCalcAverage", "array.Count()>0");

    DynamicArray<int> b = Ints({10, 20, 30, 40});
    ArrayAritmeticAddArray(a, b);
    EXPECT_EQ(Values(a), (std::vector<int>{11, 22, 33, 44}));
    DynamicArray<int> shorter = Ints({1});
    EXPECT_ASRT(ArrayAritmeticAddArray(a, shorter), "ArrayAritmeticAddArray", "array_ex.Count()==array.Count()");
}

TEST(ArrayFunctionValue, NeighbourRunGivesTheKnotMultiplicity)
{
    DynamicArray<double> knots;
    for (double v : {0.0, 0.0, 0.0, 1.0, 2.0, 2.0, 3.0, 3.0, 3.0})
        knots.AddItemToArray(v, 1);
    const struct {
        int index, run;
    } cases[] = {{0, 3}, {1, 3}, {2, 3}, {3, 1}, {4, 2}, {5, 2}, {8, 3}};
    for (const auto& k : cases)
        EXPECT_EQ(ArrayFindNeighbourRedundantCount(knots, k.index), k.run) << k.index;

    // The index must name an item; one past the end used to be let through.
    const char* expr = "index>=0 && index<array.Count()";
    EXPECT_ASRT(ArrayFindNeighbourRedundantCount(knots, 9), "ArrayFindNeighbourRedundantCount", expr);
    EXPECT_ASRT(ArrayFindNeighbourRedundantCount(knots, -1), "ArrayFindNeighbourRedundantCount", expr);
}

TEST(ArrayFunctionValue, NextChunkLoopWalksTheLoopedArray)
{
    const struct {
        std::vector<int> looped;
        Interval prev;
        int start, size;
    } cases[] = {
        {{-1, 4, 5, -1, 7, 8, 9, -1}, {1, 2}, 4, 3},
        {{-1, 4, 5, -1, 7, 8, 9, -1}, {4, 3}, 1, 2},
        {{-1, 4, 5, -1, -1}, {1, 2}, -1, 0},
        {{7, 8, -1, 4, -1}, {3, 1}, 0, 2},    // the next chunk starts at item 0
        {{8, -1, 4, -1, 6, 7}, {4, 3}, 2, 1}, // prev_chunk wraps past the end
        {{4, 5, -1}, {0, 2}, -1, 0},          // one separator: no room for another chunk
        {{4, 5, 6}, {0, 3}, -1, 0},           // the chunk is the whole array
        {{-1, 4, -1, 5}, {1, 1}, 3, 1},
    };
    for (const auto& k : cases) {
        const DynamicArray<int> a = Ints(k.looped);
        const Interval next = ArrayFindNextChunkLoop(a, k.prev);
        EXPECT_EQ(next.StartI(), k.start) << k.prev.StartI() << "," << k.prev.Size();
        EXPECT_EQ(next.Size(), k.size) << k.prev.StartI() << "," << k.prev.Size();
    }
}

TEST(ArrayFunctionValue, NextChunkLoopNeedsABoundedChunk)
{
    const DynamicArray<int> a = Ints({-1, 4, 5, -1, 7, -1});
    const char* fn = "ArrayFindNextChunkLoop";
    EXPECT_ASRT(ArrayFindNextChunkLoop(a, Interval()), fn, "prev_chunk");
    EXPECT_ASRT(ArrayFindNextChunkLoop(a, Interval(0, 7)), fn, "prev_chunk.Size()<=array.Count()");
    EXPECT_ASRT(ArrayFindNextChunkLoop(a, Interval(1, 1)), fn, "array[(prev_chunk.EndI(cnt)+1)%cnt]==-1");
    EXPECT_ASRT(ArrayFindNextChunkLoop(a, Interval(2, 1)), fn, "array[(prev_chunk.StartI()-1+cnt)%cnt]==-1");
    const DynamicArray<int> odd = Ints({-1, 4, -1, -2, 7, -1});
    EXPECT_ASRT(ArrayFindNextChunkLoop(odd, Interval(1, 1)), fn, "array[(out.StartI()-1+cnt)%cnt]==-1");
}

TEST(ArrayFunctionValue, GridIndexRunsUFastest)
{
    struct UV {
        int u, v;
    };
    EXPECT_EQ(GridUV_ArrI(UV{0, 0}, 4, 3), 0);
    EXPECT_EQ(GridUV_ArrI(UV{3, 0}, 4, 3), 3);
    EXPECT_EQ(GridUV_ArrI(UV{1, 2}, 4, 3), 9);
    const char* expr = "uv.u<Ucount && uv.v<Vcount";
    EXPECT_ASRT(GridUV_ArrI(UV{4, 0}, 4, 3), "GridUV_ArrI", expr);
    EXPECT_ASRT(GridUV_ArrI(UV{0, 3}, 4, 3), "GridUV_ArrI", expr);
}

}  // namespace ArrayFunction_test
