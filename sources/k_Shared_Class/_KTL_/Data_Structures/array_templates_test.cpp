#include "_KTL_/Data_Structures/array_templates.h"

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace array_templates_test {

namespace {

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

const char* const kNotOwnItem = "!count || (&item)<array || (&item)>(&(array[count-1]))";

// A two-dimensional container of owned ints: master of countU slaves of countV.
struct Grid {
    int*** m = nullptr;
    int countU = 0;
    int countV = 0;

    Grid(const std::vector<std::vector<int>>& slaves)
    {
        countU = static_cast<int>(slaves.size());
        countV = static_cast<int>(slaves[0].size());
        m = AllocItems<int**>(countU);
        for (int u = 0; u < countU; u++) {
            m[u] = AllocItems<int*>(countV);
            for (int v = 0; v < countV; v++)
                m[u][v] = new int(slaves[u][v]);
        }
    }
    Grid(const Grid&) = delete;
    ~Grid()
    {
        for (int u = 0; u < countU; u++) {
            for (int v = 0; v < countV; v++)
                delete m[u][v];
            std::free(m[u]);
        }
        std::free(m);
    }

    std::vector<std::vector<int>> Values() const
    {
        std::vector<std::vector<int>> out(countU);
        for (int u = 0; u < countU; u++)
            for (int v = 0; v < countV; v++)
                out[u].push_back(*m[u][v]);
        return out;
    }
};

} // namespace

TEST(ArrayTemplates, AddItemRefGrowsByTheStepWhenFull)
{
    Triple t;
    t.array = addItemRefToArray(t.array, t.count, t.count_mem, 5, 16);
    EXPECT_EQ(t.count_mem, 16);
    int* block = t.array;
    for (int i = 1; i < 16; i++)
        t.array = addItemRefToArray(t.array, t.count, t.count_mem, i, 16);
    EXPECT_EQ(t.array, block);
    t.array = addItemRefToArray(t.array, t.count, t.count_mem, 99, 16);
    EXPECT_EQ(t.count, 17);
    EXPECT_EQ(t.count_mem, 32);
    EXPECT_EQ(t.array[0], 5);
    EXPECT_EQ(t.array[16], 99);

    EXPECT_ASRT(addItemRefToArray(t.array, t.count, t.count_mem, t.array[3], 1), "addItemRefToArray", kNotOwnItem);
    EXPECT_ASRT(addItemRefToArray(t.array, t.count, t.count_mem, 1, 0), "addItemRefToArray",
                "countplus>0 && \"addItemToArray countplus==0\"");
    int negative = -1;
    EXPECT_ASRT(addItemRefToArray(t.array, t.count, negative, 1, 1), "addItemRefToArray",
                "count>=0 && count_mem>=0 && \"addItemToArray count or count_mem error\"");
}

TEST(ArrayTemplates, AddArrayGrowsToExactlyTheNewCount)
{
    const int src[] = {7, 8, 9};
    Triple t;
    t.array = addArrayToArray(t.array, t.count, t.count_mem, src, 2, 3);
    EXPECT_EQ(t.Values(), (std::vector<int>{7, 8}));
    EXPECT_EQ(t.count_mem, 2);
    t.array = addArrayToArray(t.array, t.count, t.count_mem, src, 3, 3);
    EXPECT_EQ(t.Values(), (std::vector<int>{7, 8, 7, 8, 9}));
    EXPECT_EQ(t.count_mem, 5);

    Triple roomy({1}, 8);
    int* block = roomy.array;
    roomy.array = addArrayToArray(roomy.array, roomy.count, roomy.count_mem, src, 3, 3);
    EXPECT_EQ(roomy.array, block);
    EXPECT_EQ(roomy.count_mem, 8);

    // Nothing to append: nothing is checked either.
    int bad_mem = -1;
    EXPECT_EQ(addArrayToArray(t.array, t.count, bad_mem, t.array, 0, 5), t.array);

    EXPECT_ASRT(addArrayToArray(t.array, t.count, bad_mem, src, 1, 3), "addArrayToArray", "count_mem>=0");
    EXPECT_ASRT(addArrayToArray(t.array, t.count, t.count_mem, t.array + 4, 1, 1), "addArrayToArray",
                "count_mem==0 || (array+count_mem)<=src || (src+srccount_mem)<=array");
}

TEST(ArrayTemplates, SetArrayReplacesAShortBlock)
{
    const struct {
        int count_mem, n, count_mem_after;
        bool same_block;
    } cases[] = {
        {2, 5, 5, false}, // too small: a fresh block of exactly n
        {8, 5, 8, true},
        {8, 0, 8, true},
    };
    for (const auto& k : cases) {
        Triple t({1, 2}, k.count_mem);
        int* block = t.array;
        t.array = setArray(t.array, t.count, t.count_mem, 6, k.n);
        EXPECT_EQ(t.Values(), std::vector<int>(k.n, 6));
        EXPECT_EQ(t.count_mem, k.count_mem_after);
        if (k.same_block) {
            EXPECT_EQ(t.array, block);
        }
    }

    Triple empty;
    empty.array = setArray(empty.array, empty.count, empty.count_mem, 3, 2);
    EXPECT_EQ(empty.Values(), (std::vector<int>{3, 3}));

    // An item in the spare room of the old block outlives that block.
    Triple spare({1}, 2);
    spare.array[1] = 4;
    spare.array = setArray(spare.array, spare.count, spare.count_mem, spare.array[1], 6);
    EXPECT_EQ(spare.Values(), std::vector<int>(6, 4));

    EXPECT_ASRT(setArray(spare.array, spare.count, spare.count_mem, spare.array[5], 2), "setArray", kNotOwnItem);
}

TEST(ArrayTemplates, DeleteFastMovesTheLastItemIn)
{
    Triple t({1, 2, 3, 4}, 4);
    deleteItemInArrayFast(t.array, t.count, 1);
    EXPECT_EQ(t.Values(), (std::vector<int>{1, 4, 3}));
    deleteItemInArrayFast(t.array, t.count, 2);
    EXPECT_EQ(t.Values(), (std::vector<int>{1, 4}));
    const char* expr = "itemIndex>=0 && itemIndex<count";
    EXPECT_ASRT(deleteItemInArrayFast(t.array, t.count, 2), "deleteItemInArrayFast", expr);
    EXPECT_ASRT(deleteItemInArrayFast(t.array, t.count, -1), "deleteItemInArrayFast", expr);
}

TEST(ArrayTemplates, InsertRowPutsASlotIntoEverySlave)
{
    const struct {
        int index;
        std::vector<std::vector<int>> after;
    } cases[] = {
        {0, {{8, 1, 2}, {9, 3, 4}}},
        {1, {{1, 8, 2}, {3, 9, 4}}},
        {2, {{1, 2, 8}, {3, 4, 9}}}, // index == countV appends
    };
    for (const auto& k : cases) {
        Grid g({{1, 2}, {3, 4}});
        int* row[] = {new int(8), new int(9)};
        g.m = InsertContainer2D_V_row(g.m, g.countU, g.countV, row, 2, k.index);
        EXPECT_EQ(g.countV, 3);
        EXPECT_EQ(g.Values(), k.after) << k.index;
        EXPECT_EQ(row[0], nullptr);
        EXPECT_EQ(row[1], nullptr);
    }

    Grid g({{1, 2}, {3, 4}});
    int* row[] = {nullptr, nullptr, nullptr};
    const char* fn = "InsertContainer2D_V_row";
    EXPECT_ASRT(InsertContainer2D_V_row(g.m, g.countU, g.countV, row, 3, 0), fn, "countU==row_count");
    EXPECT_ASRT(InsertContainer2D_V_row(g.m, g.countU, g.countV, row, 2, 3), fn, "index>=0 && index<=countV");
    EXPECT_ASRT(InsertContainer2D_V_row(g.m, g.countU, g.countV, row, 2, -1), fn, "index>=0 && index<=countV");
    int zero = 0;
    EXPECT_ASRT(InsertContainer2D_V_row(g.m, g.countU, zero, row, 2, 0), fn, "countU>0 && countV>0");
}

TEST(ArrayTemplates, InsertColumnPutsANewSlave)
{
    const struct {
        int index;
        std::vector<std::vector<int>> after;
    } cases[] = {
        {0, {{8, 9}, {1, 2}, {3, 4}}}, // index 0: the new slave first
        {1, {{1, 2}, {8, 9}, {3, 4}}},
        {2, {{1, 2}, {3, 4}, {8, 9}}},
    };
    for (const auto& k : cases) {
        Grid g({{1, 2}, {3, 4}});
        int* column[] = {new int(8), new int(9)};
        g.m = InsertContainer2D_U_column(g.m, g.countU, g.countV, column, 2, k.index);
        EXPECT_EQ(g.countU, 3);
        EXPECT_EQ(g.Values(), k.after) << k.index;
        EXPECT_EQ(column[0], nullptr);
        EXPECT_EQ(column[1], nullptr);
    }

    Grid g({{1, 2}, {3, 4}});
    int* column[] = {nullptr, nullptr, nullptr};
    const char* fn = "InsertContainer2D_U_column";
    EXPECT_ASRT(InsertContainer2D_U_column(g.m, g.countU, g.countV, column, 1, 0), fn, "countV==col_count");
    EXPECT_ASRT(InsertContainer2D_U_column(g.m, g.countU, g.countV, column, 2, 3), fn, "index>=0 && index<=countU");
    int zero = 0;
    EXPECT_ASRT(InsertContainer2D_U_column(g.m, zero, g.countV, column, 2, 0), fn, "countU>0 && countV>0");
}

}  // namespace array_templates_test
