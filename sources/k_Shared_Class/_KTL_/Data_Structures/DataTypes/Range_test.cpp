#include "_KTL_/Data_Structures/DataTypes/Range.h"

#include <vector>

#include <gtest/gtest.h>

namespace Range_test {

namespace {

using R = Range<double>;

// The library tool's dispatch: one interval stays, up to 15 by the network,
// more by the smoothsort.
void SortIntervals(std::vector<R>& v)
{
    const int n = static_cast<int>(v.size());
    if (n > 15)
        SmoothSort<R>(v.data(), 0, n - 1);
    else if (n >= 2)
        SortNetwork<R>(v.data(), 0, n - 1);
}

TEST(RangeSort, IntervalsOrderByTheirStartAlone)
{
    std::vector<R> v = {{5, 6}, {1, 4}, {8, 9}};
    SortIntervals(v);
    ASSERT_EQ(v.size(), 3u);
    const double want[3][2] = {{1, 4}, {5, 6}, {8, 9}};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(v[i].m_start, want[i][0]) << i;
        EXPECT_EQ(v[i].m_end, want[i][1]) << i;
    }
    // Equal starts are never exchanged, whatever the ends: both sorts.
    for (int n : {2, 15, 16}) {
        std::vector<R> same;
        for (int i = 0; i < n; i++)
            same.push_back({3, double(n - i)});
        SortIntervals(same);
        for (int i = 0; i < n; i++)
            EXPECT_EQ(same[i].m_end, double(n - i)) << n << " " << i;
    }
}

TEST(RangeSort, SixteenIntervalsThroughTheSmoothsortComeOutAscending)
{
    std::vector<R> v;
    for (int k = 0; k < 16; k++) {
        const double s = (k * 7) % 16;
        v.push_back({s, s + 0.5});
    }
    SortIntervals(v);
    for (int k = 0; k < 16; k++) {
        EXPECT_EQ(v[k].m_start, double(k));
        EXPECT_EQ(v[k].m_end, k + 0.5);
    }
}

} // namespace

}  // namespace Range_test
