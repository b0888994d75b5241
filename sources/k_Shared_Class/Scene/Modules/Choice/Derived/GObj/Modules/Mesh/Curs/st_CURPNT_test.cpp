#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/st_CURPNT.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace st_CURPNT_test {

namespace {

using CurEnd = Pair<double, st_CURPNT>;

// Records keyed by angle, payload (k, k % 2); the curve group's dispatch; answers
// the curve indices in slot order after checking each payload kept its key.
std::vector<int> Around(const std::vector<double>& angles)
{
    std::vector<CurEnd> v;
    for (size_t k = 0; k < angles.size(); ++k)
        v.push_back({angles[k], {static_cast<int32_t>(k), static_cast<int32_t>(k % 2)}});
    const int n = static_cast<int>(v.size());
    if (n > 15)
        SmoothSort<CurEnd>(v.data(), 0, n - 1);
    else if (n >= 2)
        SortNetwork<CurEnd>(v.data(), 0, n - 1);
    std::vector<int> out;
    for (const CurEnd& r : v) {
        EXPECT_EQ(r.m_second.m_curI % 2, r.m_second.m_end);
        const double own = angles.at(r.m_second.m_curI);
        EXPECT_TRUE(own == r.m_first || (own != own && r.m_first != r.m_first));
        out.push_back(r.m_second.m_curI);
    }
    return out;
}

TEST(CurEndSort, OrdersByAngleAloneWithTheEndItselfAtZero)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ((std::vector<int>{1, 2, 0, 3}), Around({1.0, 0.0, 0.0, 1.0}));
    // A direction of zero length gives key -1 to every entry: all before the end's own 0.
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Around({-1.0, -1.0, 0.0}));
    EXPECT_EQ((std::vector<int>{15, 0, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}),
              Around({nan, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST(CurEndSort, FifteenAndSixteenEndsComeOutAscending)
{
    for (int n : {15, 16}) {
        std::vector<double> angles;
        for (int k = 0; k < n; ++k)
            angles.push_back(6.283185307179586 * ((k * 7 + 3) % n) / n);
        std::vector<int> order = Around(angles);
        for (int k = 1; k < n; ++k)
            EXPECT_LT(angles[order[k - 1]], angles[order[k]]) << "n=" << n;
    }
}

} // namespace

}  // namespace st_CURPNT_test
