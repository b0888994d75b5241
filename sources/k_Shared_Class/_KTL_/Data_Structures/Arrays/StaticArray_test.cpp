#include "_KTL_/Data_Structures/Arrays/StaticArray.h"

#include <cstddef>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Modules/RepositionFunc.h"
#include "testing/AsrtDeath.h"

namespace StaticArray_test {

namespace {

const char* const kIndex = "index>=0 && index<Count()";
const char* const kAlloc = "count>=0 && count<=CountMem()";

StaticArray<int, 4> Quad(int a, int b, int c, int d)
{
    StaticArray<int, 4> q;
    q.Alloc(4);
    q.GetM(0) = a;
    q.GetM(1) = b;
    q.GetM(2) = c;
    q.GetM(3) = d;
    return q;
}

TEST(StaticArray, ItemsLiveInsideTheObjectAfterTheCount)
{
    StaticArray<int, 4> q;
    EXPECT_EQ(q.Count(), 4); // a new array holds all its items
    EXPECT_EQ(q.CountMem(), 4);
    q.Alloc(3);
    q.GetM(2) = 9;
    const char* base = reinterpret_cast<const char*>(&q);
    const char* item = reinterpret_cast<const char*>(&q.Get(2));
    EXPECT_EQ(item - base, 4 + 2 * 4);
    using Corners = StaticArray<double, 3>;
    EXPECT_EQ(offsetof(Corners, m_array), alignof(double));
}

TEST(StaticArray, AllocAcceptsZeroUpToCapacity)
{
    StaticArray<int, 4> q;
    q.Alloc(4);
    EXPECT_EQ(q.Count(), 4);
    q.Alloc(0);
    EXPECT_EQ(q.Count(), 0);
    EXPECT_ASRT(q.Alloc(5), "Alloc", kAlloc);
    EXPECT_ASRT(q.Alloc(-1), "Alloc", kAlloc);
}

TEST(StaticArray, AccessStopsOutsideTheUsedItems)
{
    StaticArray<int, 4> q;
    q.Alloc(2);
    const StaticArray<int, 4>& c = q;
    EXPECT_ASRT(c.Get(2), "Get", kIndex);
    EXPECT_ASRT(c.Get(-1), "Get", kIndex);
    EXPECT_ASRT(q.GetM(2), "GetM", kIndex);
}

TEST(StaticArray, CopyTakesCountAndUsedItems)
{
    StaticArray<int, 4> src = Quad(1, 2, 3, 4);
    src.Alloc(3);
    StaticArray<int, 4> copy(src);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Get(0), 1);
    EXPECT_EQ(copy.Get(2), 3);

    StaticArray<int, 4> assigned = Quad(7, 7, 7, 7);
    assigned = src;
    ASSERT_EQ(assigned.Count(), 3);
    EXPECT_EQ(assigned.Get(1), 2);
    copy.GetM(0) = 50;
    EXPECT_EQ(src.Get(0), 1);
}

// The corners of a quad polygon are rotated in place through GetM.
TEST(StaticArray, QuadCornersRotateWithTheArrayFunction)
{
    StaticArray<int, 4> q = Quad(10, 11, 12, 13);
    ShiftArrayFnc(q, q.Count(), 1);
    EXPECT_EQ(q.Get(0), 13);
    EXPECT_EQ(q.Get(1), 10);
    EXPECT_EQ(q.Get(3), 12);
}

} // namespace

}  // namespace StaticArray_test
