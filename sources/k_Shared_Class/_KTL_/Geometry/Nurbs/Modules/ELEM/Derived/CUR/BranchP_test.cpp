#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/BranchP.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace BranchP_test {

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Keys {
    double angle;
    double angle2;
};

template <class T>
using Branch = BranchP<T, Element<T>, NurbsCurve<T> >;

// Records tagged by their curve index (0, 1, 2, ... in input order); the other
// fields differ per record so that a torn record would show.
template <class T>
std::vector<Branch<T> > Make(const std::vector<Keys>& keys)
{
    std::vector<Branch<T> > out;
    for (size_t k = 0; k < keys.size(); ++k) {
        const int32_t tag = static_cast<int32_t>(k);
        out.push_back({tag, e_End(tag % 2), static_cast<T>(keys[k].angle), static_cast<T>(keys[k].angle2), k % 3 == 0});
    }
    return out;
}

// The names of the records in slot order (names[i] for the record made from
// keys[i]; by default A, B, C, ... in input order), after checking that each
// record still holds its own fields.
template <class T>
std::string Tags(const std::vector<Branch<T> >& sorted, const std::vector<Branch<T> >& made, std::string names = "")
{
    std::string out;
    for (const Branch<T>& r : sorted) {
        const Branch<T>& own = made.at(r.m_elemI);
        EXPECT_EQ(own.m_end.e, r.m_end.e);
        EXPECT_EQ(0, std::memcmp(&own.m_angle, &r.m_angle, sizeof(T)));
        EXPECT_EQ(0, std::memcmp(&own.m_angle2, &r.m_angle2, sizeof(T)));
        EXPECT_EQ(own.IsUsed(), r.IsUsed());
        out += names.empty() ? static_cast<char>('A' + r.m_elemI) : names.at(r.m_elemI);
    }
    return out;
}

template <class T>
std::string Network(const std::vector<Keys>& keys, const std::string& names = "")
{
    const std::vector<Branch<T> > made = Make<T>(keys);
    std::vector<Branch<T> > v = made;
    SortNetwork<Branch<T> >(v.data(), 0, static_cast<int>(v.size()) - 1);
    return Tags(v, made, names);
}

template <class T>
std::string Smooth(const std::vector<Keys>& keys)
{
    const std::vector<Branch<T> > made = Make<T>(keys);
    std::vector<Branch<T> > v = made;
    SmoothSort<Branch<T> >(v.data(), 0, static_cast<int>(v.size()) - 1);
    return Tags(v, made);
}

template <class T>
class BranchPSort : public testing::Test {};

using Precisions = testing::Types<double, float>;
TYPED_TEST_SUITE(BranchPSort, Precisions);

// Within tolerance is not transitive: A and B are within it, B and C too, A and C
// are apart; with second keys 2, 1, 0 the three form a cycle.
TYPED_TEST(BranchPSort, ThreeNetworkResolvesTheNonTransitiveCycleByItsComparators)
{
    const Keys a{0, 2}, b{0.6e-10, 1}, c{1.2e-10, 0};
    struct Case {
        std::vector<Keys> in;
        const char* names;
        const char* out;
    };
    const Case cases[] = {
        {{a, b, c}, "ABC", "CBA"}, {{a, c, b}, "ACB", "CBA"}, {{b, a, c}, "BAC", "ACB"},
        {{b, c, a}, "BCA", "ACB"}, {{c, a, b}, "CAB", "BAC"}, {{c, b, a}, "CBA", "BAC"},
    };
    for (const Case& cs : cases)
        EXPECT_EQ(cs.out, Network<TypeParam>(cs.in, cs.names)) << cs.names;
}

TYPED_TEST(BranchPSort, ChainOfEqualSecondKeysDependsOnInputOrder)
{
    const Keys a{0, 1}, b{0.6e-10, 1}, c{1.2e-10, 1};
    EXPECT_EQ("ACB", Network<TypeParam>({a, c, b}, "ACB"));
    EXPECT_EQ("BAC", Network<TypeParam>({b, c, a}, "BCA"));
}

TYPED_TEST(BranchPSort, IsNotStable)
{
    EXPECT_EQ("CBA", Network<TypeParam>({{1, 1}, {0, 1}, {0, 1}}));
}

TYPED_TEST(BranchPSort, NaNKeyIsWithinToleranceOfEveryKey)
{
    EXPECT_EQ("AB", Network<TypeParam>({{kNaN, 1}, {5, 2}}));
    EXPECT_EQ("BA", Network<TypeParam>({{5, 2}, {kNaN, 1}}));
    EXPECT_EQ("BA", Network<TypeParam>({{kNaN, 2}, {1, 1}}));
    EXPECT_EQ("AB", Network<TypeParam>({{1, 1}, {kNaN, 2}}));
    EXPECT_EQ("BCA", Network<TypeParam>({{1, 5}, {kNaN, 1}, {0.5, 3}}));
}

// Within tolerance and a NaN second key: "after" and "not before" are both false,
// so a comparator never swaps while the smoothsort's stop test never stops.
TYPED_TEST(BranchPSort, NaNSecondKeyStopsTheNetworkButNotTheSmoothSort)
{
    EXPECT_EQ("AB", Network<TypeParam>({{1, kNaN}, {1, 1}}));
    EXPECT_EQ("AB", Network<TypeParam>({{1, 1}, {1, kNaN}}));
    EXPECT_EQ("BA", Smooth<TypeParam>({{1, kNaN}, {1, 1}}));
    EXPECT_EQ("BA", Smooth<TypeParam>({{1, 1}, {1, kNaN}}));
}

TYPED_TEST(BranchPSort, ToleranceDoesNotWrapAroundAtTwoPi)
{
    EXPECT_EQ("BA", Network<TypeParam>({{6.283185307179586, 0}, {0, 1}}));
    EXPECT_EQ("BA", Network<TypeParam>({{6.2831855, 0}, {0, 1}}));
}

TYPED_TEST(BranchPSort, RecordsEqualWithinToleranceNeverMove)
{
    for (int n = 2; n <= 40; ++n) {
        std::vector<Keys> keys;
        std::string in_order;
        for (int k = 0; k < n; ++k) {
            keys.push_back({(k % 3) * 0.3e-10, 0.25});
            in_order += static_cast<char>('A' + k);
        }
        if (n <= 15) {
            EXPECT_EQ(in_order, Network<TypeParam>(keys)) << "n=" << n;
        }
        EXPECT_EQ(in_order, Smooth<TypeParam>(keys)) << "n=" << n;
    }
}

// The builder sorts each point's block in place; the blocks around it stay.
TYPED_TEST(BranchPSort, SortsABlockAndLeavesTheSlotsAroundIt)
{
    for (int count : {7, 15, 16}) {
        std::vector<Keys> keys;
        for (int k = 0; k < count + 6; ++k)
            keys.push_back({double(count + 6 - k), 0});
        const std::vector<Branch<TypeParam> > made = Make<TypeParam>(keys);
        std::vector<Branch<TypeParam> > v = made;
        const int first = 3, last = first + count - 1;
        if (count > 15)
            SmoothSort<Branch<TypeParam> >(v.data(), first, last);
        else
            SortNetwork<Branch<TypeParam> >(v.data(), first, last);
        std::string expected = "ABC";
        for (int k = last; k >= first; --k)
            expected += static_cast<char>('A' + k);
        for (int k = last + 1; k < count + 6; ++k)
            expected += static_cast<char>('A' + k);
        EXPECT_EQ(expected, Tags(v, made)) << "count=" << count;
    }
}

// Keys exactly 1e-10 apart are within tolerance; one double further they are apart.
TEST(BranchPSort, DoubleToleranceEndsAtOneTenBillionth)
{
    const double k1 = 1, k2 = 1 + 1e-10, k3 = std::nextafter(1 + 1e-10, 2.0);
    EXPECT_EQ("BA", Network<double>({{k1, 2}, {k2, 1}}));
    EXPECT_EQ("AB", Network<double>({{k2, 1}, {k1, 2}}));
    EXPECT_EQ("AB", Network<double>({{k1, 2}, {k3, 1}}));
    EXPECT_EQ("BA", Network<double>({{k3, 1}, {k1, 2}}));
    EXPECT_EQ("AB", Network<double>({{k1, 1}, {k2, 1}}));
    EXPECT_EQ("AB", Network<double>({{k2, 1}, {k1, 1}}));
}

// Float keys are widened before the tolerance applies: 0.001 and the next float
// (1.16e-10 apart) are apart, 0.0005 and the next float (5.8e-11) are not.
TEST(BranchPSort, FloatKeysAreWidenedBeforeTheTolerance)
{
    const float k1 = 0.001f, k1n = std::nextafter(0.001f, 1.0f);
    EXPECT_EQ("BA", Network<float>({{k1n, 1}, {k1, 2}}));
    EXPECT_EQ("AB", Network<float>({{k1, 2}, {k1n, 1}}));
    const float k2 = 0.0005f, k2n = std::nextafter(0.0005f, 1.0f);
    EXPECT_EQ("BA", Network<float>({{k2, 2}, {k2n, 1}}));
    EXPECT_EQ("AB", Network<float>({{k2n, 1}, {k2, 2}}));
    EXPECT_EQ("BA", Network<float>({{0, 2}, {5e-11, 1}}));
    EXPECT_EQ("BA", Network<float>({{-0.0, 2}, {0.0, 1}}));
    EXPECT_EQ("AB", Network<float>({{0.0, 1}, {-0.0, 2}}));
}

} // namespace

}  // namespace BranchP_test
