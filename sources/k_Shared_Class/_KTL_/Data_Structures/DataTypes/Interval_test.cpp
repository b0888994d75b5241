#include "_KTL_/Data_Structures/DataTypes/Interval.h"

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace Interval_test {

namespace {

void ExpectRun(const Interval& r, int start, int count)
{
    EXPECT_EQ(r.StartI(), start);
    EXPECT_EQ(r.Size(), count);
}

} // namespace

TEST(Interval, DefaultIsTheUndefinedInterval)
{
    Interval r;
    ExpectRun(r, -1, 0);
    EXPECT_FALSE(r.Is());
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.IsStart());

    const struct {
        int start, count;
        bool is;
    } cases[] = {{0, 1, true}, {3, 0, false}, {-1, 4, false}, {2, -1, false}};
    for (const auto& k : cases) {
        EXPECT_EQ(Interval(k.start, k.count).Is(), k.is) << k.start << "," << k.count;
        EXPECT_EQ(static_cast<bool>(Interval(k.start, k.count)), k.is);
    }
}

TEST(Interval, ItemIndicesStayInsideTheRun)
{
    const Interval r(10, 4);
    EXPECT_EQ(r.ItemI(0), 10);
    EXPECT_EQ(r.ItemI(3), 13);
    EXPECT_EQ(r.ItemIMod(5), 11);
    EXPECT_EQ(r.ItemIMod(4), 10);
    EXPECT_EQ(Interval(5, 3).ItemILoop(2, 6), 1);
    EXPECT_EQ(Interval(5, 3).ItemILoop(0, 6), 5);
    EXPECT_EQ(r.EndNextI(), 14);
    EXPECT_EQ(Interval(5, 3).EndI(6), 1);
    EXPECT_EQ(Interval(1, 2).EndI(8), 2);

    const char* item = "subI>=0 && subI<m_count";
    EXPECT_ASRT(r.ItemI(4), "ItemI", item);
    EXPECT_ASRT(r.ItemI(-1), "ItemI", item);
    EXPECT_ASRT(r.ItemILoop(4, 20), "ItemILoop", item);
    EXPECT_ASRT(r.ItemIMod(-1), "ItemIMod", "subI>=0 && m_count>=1");
    EXPECT_ASRT(Interval(3, 0).ItemIMod(0), "ItemIMod", "subI>=0 && m_count>=1");
    EXPECT_ASRT(Interval(3, -1).EndNextI(), "EndNextI", "IsStart()");
}

TEST(Interval, IsInArrChecksFirstAndLastIndex)
{
    EXPECT_TRUE(Interval(2, 5).IsInArr(7));
    EXPECT_FALSE(Interval(2, 6).IsInArr(7));
    EXPECT_FALSE(Interval(7, 0).IsInArr(7));
    EXPECT_TRUE(Interval(6, 1).IsInArr(7));
}

TEST(Interval, IncrAndDecrChangeTheCount)
{
    Interval r(4, 0);
    r.Incr();
    r.Incr();
    ExpectRun(r, 4, 2);
    r.Decr(2);
    ExpectRun(r, 4, 0);
    EXPECT_ASRT(r.Decr(1), "Decr", "m_count>=count");
    Interval negative(4, -1);
    EXPECT_ASRT(negative.Incr(), "Incr", "m_count>=0");
}

TEST(Interval, ClampCountEndCutsAtTheArrayEnd)
{
    const struct {
        int start, count, n, after;
    } cases[] = {
        {96, 10, 100, 4},
        {96, 4, 100, 4},
        {0, 3, 100, 3},
        {99, 5, 100, 1},
    };
    for (const auto& k : cases) {
        Interval r(k.start, k.count);
        r.ClampCountEnd(k.n);
        ExpectRun(r, k.start, k.after);
    }
    const char* expr = "count>0 && m_startI>=0 && m_startI<count";
    Interval r(3, 2);
    EXPECT_ASRT(r.ClampCountEnd(0), "ClampCountEnd", expr);
    EXPECT_ASRT(r.ClampCountEnd(3), "ClampCountEnd", expr);
    Interval undefined;
    EXPECT_ASRT(undefined.ClampCountEnd(10), "ClampCountEnd", expr);
}

TEST(Interval, AllocLeftRightJoinsAdjacentRuns)
{
    const struct {
        Interval left, right;
        int start, count;
    } cases[] = {
        {{3, 2}, {5, 4}, 3, 6},
        {{}, {6, 4}, 6, 4},
        {{2, 0}, {6, 4}, 6, 4},  // a zero count is empty whatever its start
        {{3, 2}, {}, 3, 2},
        {{3, 2}, {9, 0}, 3, 2},
        {{}, {}, -1, 0},
        {{3, 0}, {9, 0}, -1, 0},
    };
    for (const auto& k : cases) {
        Interval r(77, 77);
        r.AllocLeftRight(k.left, k.right);
        ExpectRun(r, k.start, k.count);
    }

    Interval self(3, 2);
    self.AllocLeftRight(self, Interval(5, 1));
    ExpectRun(self, 3, 3);

    Interval r;
    EXPECT_ASRT(r.AllocLeftRight(Interval(3, 2), Interval(6, 4)), "AllocLeftRight", "left.EndNextI()==right.StartI()");
}

}  // namespace Interval_test
