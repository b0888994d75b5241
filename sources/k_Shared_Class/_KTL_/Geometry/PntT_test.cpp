#include "_KTL_/Geometry/PntT.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace PntT_test {

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The callers' dispatch: fewer than 2 records no call, more than 15 the
// smoothsort, otherwise the network.
void SortRecords(std::vector<PntT<double> >& v)
{
    const int n = static_cast<int>(v.size());
    if (n < 2)
        return;
    if (n > 15)
        SmoothSort<PntT<double> >(v.data(), 0, n - 1);
    else
        SortNetwork<PntT<double> >(v.data(), 0, n - 1);
}

// Records (i, keys[i]); answers the indices in slot order, after checking that
// every key stayed with its index.
std::vector<int> Order(const std::vector<double>& keys)
{
    std::vector<PntT<double> > v;
    for (size_t k = 0; k < keys.size(); ++k)
        v.push_back({static_cast<int32_t>(k), keys[k]});
    SortRecords(v);
    std::vector<int> out;
    for (const PntT<double>& r : v) {
        const double own = keys.at(r.m_index);
        EXPECT_TRUE((std::isnan(own) && std::isnan(r.m_value)) ||
                    (own == r.m_value && std::signbit(own) == std::signbit(r.m_value)));
        out.push_back(r.m_index);
    }
    return out;
}

TEST(PntTSort, OrdersByTheKeyAloneAsTheFixedStepsLeaveTies)
{
    struct Case {
        std::vector<double> keys;
        std::vector<int> order;
    };
    const Case cases[] = {
        {{1.0, 1.0}, {0, 1}},
        {{0.0, -0.0}, {0, 1}},
        {{-0.0, 0.0}, {0, 1}},
        {{0.0, 1.0, 1.0, 0.0}, {0, 3, 1, 2}},
        {{1.0, 0.0, 0.0, 1.0}, {1, 2, 0, 3}},
        {{1.0, 1.0, 0.0, 0.0}, {2, 3, 0, 1}},
        {{3.0, 1.0, 2.0, 0.0, -1.0}, {4, 3, 1, 2, 0}},
        {{1.0, 1.0, 1.0, 0.0, 0.0, 0.0}, {3, 4, 5, 0, 1, 2}},
        {{2.0, kNaN, 1.0}, {2, 1, 0}},
        {{kNaN, 2.0, 1.0}, {0, 2, 1}},
        {{kNaN, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
         {15, 0, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.order, Order(c.keys));
}

TEST(PntTSort, FifteenRecordsTakeTheNetworkAndSixteenTheSmoothSort)
{
    for (int n : {15, 16}) {
        std::vector<double> keys;
        for (int k = 0; k < n; ++k)
            keys.push_back(0.5 * ((k * 7) % n));
        std::vector<int> order = Order(keys);
        for (int k = 1; k < n; ++k)
            EXPECT_LE(keys[order[k - 1]], keys[order[k]]) << "n=" << n;
    }
    std::vector<PntT<double> > sixteen(16);
    EXPECT_ASRT(SortNetwork<PntT<double> >(sixteen.data(), 0, 15), "SortNetwork", "(right-left) < 1");
}

} // namespace

}  // namespace PntT_test
