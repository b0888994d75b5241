#include "_KTL_/Data_Structures/Arrays/Modules/RepositionFunc.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "testing/AsrtDeath.h"

namespace RepositionFunc_test {

namespace {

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

// An array class without Reset (as the object array): cropping sets its count.
struct NoReset {
    int m_items[8] = {};
    int m_count = 0;
    int Count() const { return m_count; }
    int& GetM(int index)
    {
        ASRT(index>=0 && index<Count());
        return m_items[index];
    }
};

} // namespace

TEST(RepositionFunc, ShiftMovesItemJToJPlusShift)
{
    const struct {
        int count, shift;
        std::vector<int> after;
    } cases[] = {
        {5, 2, {3, 4, 0, 1, 2}},
        {5, -1, {1, 2, 3, 4, 0}},
        {5, 5, {0, 1, 2, 3, 4}},
        {6, 2, {4, 5, 0, 1, 2, 3}}, // two cycles of three
        {6, -2, {2, 3, 4, 5, 0, 1}},
        {3, 1, {2, 0, 1, 3, 4, 5}}, // only the first count items turn
        {1, 3, {0, 1, 2, 3, 4, 5}},
        {0, 3, {}},
        {6, INT_MIN, {2, 3, 4, 5, 0, 1}}, // INT_MIN is -2 modulo 6
    };
    for (const auto& k : cases) {
        DynamicArray<int> a;
        for (int i = 0; i < static_cast<int>(k.after.size()); i++)
            a.AddItemToArray(i, 1);
        ShiftArrayFnc(a, k.count, k.shift);
        EXPECT_EQ(Values(a), k.after) << k.count << " by " << k.shift;
    }
}

TEST(RepositionFunc, ShiftAgreesWithTheRotationFormula)
{
    for (int count = 0; count <= 9; count++) {
        for (int shift = -11; shift <= 11; shift++) {
            DynamicArray<double> a;
            for (int i = 0; i < count; i++)
                a.AddItemToArray(i, 1);
            ShiftArrayFnc(a, count, shift);
            for (int j = 0; j < count; j++) {
                const int to = ((j + shift) % count + count) % count;
                EXPECT_EQ(a.Get(to), j) << count << " by " << shift;
            }
        }
    }
}

TEST(RepositionFunc, ShiftPastTheItemsStops)
{
    DynamicArray<int> a = Ints({0, 1, 2});
    EXPECT_ASRT(ShiftArrayFnc(a, 4, 1), "GetM", "index>=0 && index<Count()");
}

TEST(RepositionFunc, CropKeepsTheRunAndTheMemory)
{
    const struct {
        int startI, count_new;
        std::vector<int> after;
    } cases[] = {
        {2, 3, {2, 3, 4}},
        {0, 7, {0, 1, 2, 3, 4, 5, 6}},
        {4, 3, {4, 5, 6}},
        {7, 0, {}},
    };
    for (const auto& k : cases) {
        DynamicArray<int> a = Ints({0, 1, 2, 3, 4, 5, 6});
        int* block = a.m_array;
        const int count_mem = a.m_count_mem;
        CropIntervalArray(a, k.startI, k.count_new);
        EXPECT_EQ(Values(a), k.after) << k.startI;
        EXPECT_EQ(a.m_array, block);
        EXPECT_EQ(a.m_count_mem, count_mem);
    }

    NoReset objects;
    objects.m_count = 5;
    for (int i = 0; i < 5; i++)
        objects.m_items[i] = 10 + i;
    CropIntervalArray(objects, 1, 2);
    EXPECT_EQ(objects.Count(), 2);
    EXPECT_EQ(objects.m_items[0], 11);
    EXPECT_EQ(objects.m_items[1], 12);

    DynamicArray<int> a = Ints({0, 1, 2});
    const char* expr = "startI>=0 && (startI+count_new)<=arr.Count()";
    EXPECT_ASRT(CropIntervalArray(a, 1, 3), "CropIntervalArray", expr);
    EXPECT_ASRT(CropIntervalArray(a, -1, 1), "CropIntervalArray", expr);
}

}  // namespace RepositionFunc_test
