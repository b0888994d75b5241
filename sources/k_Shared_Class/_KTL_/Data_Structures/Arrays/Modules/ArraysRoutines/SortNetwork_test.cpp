#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace SortNetwork_test {

namespace {

// An element written key and tag ("1a"); the order reads the key only.
struct Tagged {
    int key;
    char tag;
};

// Objects of the pointer form: the sort must move the pointers, not these.
struct Obj {
    int key;
    char tag;
};

// Counts the order's tests and the writes that put an element into a slot it did
// not start in.
struct Counted {
    int key;
    int home;

    static inline long s_compares = 0;
    static inline long s_moves = 0;
    static inline const Counted* s_base = nullptr;
    static inline std::ptrdiff_t s_count = 0;

    Counted(int k, int h) : key(k), home(h) {}
    Counted(const Counted&) = default;
    Counted& operator=(const Counted& other)
    {
        if (s_base != nullptr && this >= s_base && this < s_base + s_count && this - s_base != other.home)
            ++s_moves;
        key = other.key;
        home = other.home;
        return *this;
    }
};

// Logs every test the order makes: the test (0 for greater, 1 for greater or
// equal) and its two operands, left first, by element.
struct Logged {
    int key;
    int id;
    static inline std::vector<std::array<int, 3> > s_log;
};

// A record too large to move through the network whole: it goes as (key,
// slot) pairs and is put in place afterwards.
template <class K>
struct Wide {
    K key;
    int tag;
    double pad[4];
};

// Records the slots of every comparison the network makes.
struct Probe {
    int key;
    static inline const Probe* s_base = nullptr;
    static inline std::vector<std::pair<int, int> > s_pairs;
};

} // namespace

} // namespace SortNetwork_test

// The orders of the test's element types: specialisations live beside the
// templates, outside the test's namespace.

template <>
struct SortOrder<SortNetwork_test::Tagged> : SortOrderByKey<SortNetwork_test::Tagged, &SortNetwork_test::Tagged::key> {};

template <class K>
struct SortOrder<SortNetwork_test::Wide<K> > : SortOrderByKey<SortNetwork_test::Wide<K>, &SortNetwork_test::Wide<K>::key> {};

template <>
struct SortOrderP<SortNetwork_test::Obj> : SortOrderByKey<SortNetwork_test::Obj, &SortNetwork_test::Obj::key> {};

template <>
struct SortOrder<SortNetwork_test::Counted> {
    static bool Greater(const SortNetwork_test::Counted& x, const SortNetwork_test::Counted& y)
    {
        ++SortNetwork_test::Counted::s_compares;
        return x.key > y.key;
    }
    static bool GreaterEq(const SortNetwork_test::Counted& x, const SortNetwork_test::Counted& y)
    {
        ++SortNetwork_test::Counted::s_compares;
        return x.key >= y.key;
    }
};

template <>
struct SortOrder<SortNetwork_test::Logged> {
    static bool Greater(const SortNetwork_test::Logged& x, const SortNetwork_test::Logged& y)
    {
        SortNetwork_test::Logged::s_log.push_back({0, x.id, y.id});
        return x.key > y.key;
    }
    static bool GreaterEq(const SortNetwork_test::Logged& x, const SortNetwork_test::Logged& y)
    {
        SortNetwork_test::Logged::s_log.push_back({1, x.id, y.id});
        return x.key >= y.key;
    }
};

template <>
struct SortOrder<SortNetwork_test::Probe> {
    static bool Greater(const SortNetwork_test::Probe& x, const SortNetwork_test::Probe& y)
    {
        const SortNetwork_test::Probe* base = SortNetwork_test::Probe::s_base;
        SortNetwork_test::Probe::s_pairs.emplace_back(static_cast<int>(&x - base), static_cast<int>(&y - base));
        return x.key > y.key;
    }
    static bool GreaterEq(const SortNetwork_test::Probe& x, const SortNetwork_test::Probe& y) { return x.key >= y.key; }
};

namespace SortNetwork_test {

namespace {

std::vector<Tagged> Parse(const std::string& text)
{
    std::vector<Tagged> out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back({text[i] - '0', text[i + 1]});
        i += 2;
    }
    return out;
}

std::string Print(const std::vector<Tagged>& v)
{
    std::string out;
    for (const Tagged& t : v) {
        if (!out.empty())
            out += ' ';
        out += static_cast<char>('0' + t.key);
        out += t.tag;
    }
    return out;
}

std::string SortedByNetwork(const std::string& text)
{
    std::vector<Tagged> v = Parse(text);
    SortNetwork<Tagged>(v.data(), 0, static_cast<int>(v.size()) - 1);
    return Print(v);
}

std::string SortedBySmooth(const std::string& text)
{
    std::vector<Tagged> v = Parse(text);
    SmoothSort<Tagged>(v.data(), 0, static_cast<int>(v.size()) - 1);
    return Print(v);
}

// The same through the pointer form; the objects themselves must stay as made.
std::string SortedThroughPointers(const std::string& text, bool smooth)
{
    std::vector<Tagged> parsed = Parse(text);
    std::vector<Obj> objs;
    for (const Tagged& t : parsed)
        objs.push_back({t.key, t.tag});
    const std::vector<Obj> before = objs;
    std::vector<Obj*> ptrs;
    for (Obj& o : objs)
        ptrs.push_back(&o);
    int right = static_cast<int>(ptrs.size()) - 1;
    if (smooth)
        SmoothSortP<Obj>(ptrs.data(), 0, right);
    else
        SortNetworkP<Obj>(ptrs.data(), 0, right);
    EXPECT_EQ(0, std::memcmp(before.data(), objs.data(), objs.size() * sizeof(Obj)));
    std::vector<Tagged> out;
    for (const Obj* p : ptrs)
        out.push_back({p->key, p->tag});
    return Print(out);
}

// The networks as listed, pairs in order of application.
const char* const kNetworks[] = {
    "(0,1)",
    "(1,2) (0,2) (0,1)",
    "(0,1) (2,3) (0,2) (1,3) (1,2)",
    "(0,1) (3,4) (2,4) (2,3) (0,3) (0,2) (1,4) (1,3) (1,2)",
    "(1,2) (0,2) (0,1) (4,5) (3,5) (3,4) (0,3) (1,4) (2,5) (2,4) (1,3) (2,3)",
    "(1,2) (0,2) (0,1) (3,4) (5,6) (3,5) (4,6) (4,5) (0,4) (0,3) (1,5) (2,6) (2,5) (1,3) (2,4) (2,3)",
    "(0,1) (2,3) (0,2) (1,3) (1,2) (4,5) (6,7) (4,6) (5,7) (5,6) (0,4) (1,5) (1,4) (2,6) (3,7) (3,6) (2,4) (3,5) "
    "(3,4)",
    "(0,1) (3,4) (6,7) (1,2) (4,5) (7,8) (0,1) (3,4) (6,7) (0,3) (3,6) (0,3) (1,4) (4,7) (1,4) (2,5) (5,8) (2,5) "
    "(1,3) (5,7) (2,6) (4,6) (2,4) (2,3) (5,6)",
    "(4,9) (3,8) (2,7) (1,6) (0,5) (1,4) (6,9) (0,3) (5,8) (0,2) (3,6) (7,9) (0,1) (2,4) (5,7) (8,9) (1,2) (4,6) "
    "(7,8) (3,5) (2,5) (6,8) (1,3) (4,7) (2,3) (6,7) (3,4) (5,6) (4,5)",
    "(0,1) (2,3) (4,5) (6,7) (8,9) (1,3) (5,7) (0,2) (4,6) (8,10) (1,2) (5,6) (9,10) (1,5) (6,10) (5,9) (2,6) "
    "(1,5) (6,10) (0,4) (3,7) (4,8) (0,4) (1,4) (7,10) (3,8) (2,3) (8,9) (2,4) (7,9) (3,5) (6,8) (3,4) (5,6) (7,8)",
    "(0,1) (2,3) (4,5) (6,7) (8,9) (10,11) (1,3) (5,7) (9,11) (0,2) (4,6) (8,10) (1,2) (5,6) (9,10) (1,5) (6,10) "
    "(5,9) (2,6) (1,5) (6,10) (0,4) (7,11) (3,7) (4,8) (0,4) (7,11) (1,4) (7,10) (3,8) (2,3) (8,9) (2,4) (7,9) "
    "(3,5) (6,8) (3,4) (5,6) (7,8)",
    "(1,7) (9,11) (3,4) (5,8) (0,12) (2,6) (0,1) (2,3) (4,6) (8,11) (7,12) (5,9) (0,2) (3,7) (10,11) (1,4) (6,12) "
    "(7,8) (11,12) (4,9) (6,10) (3,4) (5,6) (8,9) (10,11) (1,7) (2,6) (9,11) (1,3) (4,7) (8,10) (0,5) (2,5) (6,8) "
    "(9,10) (1,2) (3,5) (7,8) (4,6) (2,3) (4,5) (6,7) (8,9) (3,4) (5,6)",
    "(0,1) (2,3) (4,5) (6,7) (8,9) (10,11) (12,13) (0,2) (4,6) (8,10) (1,3) (5,7) (9,11) (0,4) (8,12) (1,5) (9,13) "
    "(2,6) (3,7) (0,8) (1,9) (2,10) (3,11) (4,12) (5,13) (5,10) (6,9) (3,12) (7,11) (1,2) (4,8) (1,4) (7,13) (2,8) "
    "(2,4) (5,6) (9,10) (11,13) (3,8) (7,12) (6,8) (10,12) (3,5) (7,9) (3,4) (5,6) (7,8) (9,10) (11,12) (6,7) (8,9)",
    "(0,1) (2,3) (4,5) (6,7) (8,9) (10,11) (12,13) (0,2) (4,6) (8,10) (12,14) (1,3) (5,7) (9,11) (0,4) (8,12) (1,5) "
    "(9,13) (2,6) (10,14) (3,7) (0,8) (1,9) (2,10) (3,11) (4,12) (5,13) (6,14) (5,10) (6,9) (3,12) (13,14) (7,11) "
    "(1,2) (4,8) (1,4) (7,13) (2,8) (11,14) (2,4) (5,6) (9,10) (11,13) (3,8) (7,12) (6,8) (10,12) (3,5) (7,9) (3,4) "
    "(5,6) (7,8) (9,10) (11,12) (6,7) (8,9)",
};

std::vector<std::pair<int, int> > ParsePairs(const std::string& text)
{
    std::vector<std::pair<int, int> > out;
    for (size_t at = text.find('('); at != std::string::npos; at = text.find('(', at + 1)) {
        int i = 0, j = 0;
        std::sscanf(text.c_str() + at, "(%d,%d)", &i, &j);
        out.emplace_back(i, j);
    }
    return out;
}

TEST(SortNetwork, AppliesTheListedComparatorsInOrder)
{
    const int counts[] = {1, 3, 5, 9, 12, 16, 19, 25, 29, 35, 39, 45, 51, 56};
    size_t total = 0;
    for (int n = 2; n <= 15; ++n) {
        std::vector<Probe> v(n + 4, Probe{0});
        Probe::s_base = v.data() + 2;
        Probe::s_pairs.clear();
        SortNetwork<Probe>(v.data(), 2, n + 1);
        std::vector<std::pair<int, int> > listed = ParsePairs(kNetworks[n - 2]);
        EXPECT_EQ(listed, Probe::s_pairs) << "n=" << n;
        EXPECT_EQ(static_cast<size_t>(counts[n - 2]), Probe::s_pairs.size()) << "n=" << n;
        total += Probe::s_pairs.size();
    }
    EXPECT_EQ(345u, total);
}

TEST(SortNetwork, SortsEveryInputOfZerosAndOnes)
{
    for (int n = 2; n <= 15; ++n) {
        for (unsigned bits = 0; bits < (1u << n); ++bits) {
            int v[15];
            for (int k = 0; k < n; ++k)
                v[k] = (bits >> k) & 1;
            SortNetwork<int>(v, 0, n - 1);
            int ones = std::popcount(bits);
            for (int k = 0; k < n; ++k)
                ASSERT_EQ(k >= n - ones ? 1 : 0, v[k]) << "n=" << n << " bits=" << bits;
        }
    }
}

TEST(SortNetwork, LeavesEqualKeysInTheOrderItsComparatorsGive)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"1a 0b 0c", "0c 0b 1a"},
        {"1a 0b 0c 0d", "0b 0d 0c 1a"},
        {"0a 1b 0c 0d 0e", "0a 0e 0c 0d 1b"},
        {"1a 0b 0c 0d 0e 0f 0g 0h 0i", "0b 0c 0f 0d 0e 0i 0g 0h 1a"},
        {"1a 0b 0c 0d 0e 0f 0g 0h 0i 0j 0k 0l 0m 0n 0o", "0b 0d 0c 0h 0e 0f 0g 0l 0i 0j 0k 0o 0m 0n 1a"},
        {"1a 1b 0c 0d 0e 0f 0g 0h 0i 0j 0k 0l 0m 0n 0o", "0c 0d 0g 0h 0e 0f 0o 0l 0i 0j 0k 0n 0m 1b 1a"},
        {"2a 1b 1c 0d 1e 2f 0g 0h 1i 2j 2k 1l 0m 0n 1o", "0d 0h 0m 0n 0g 1i 1c 1o 1b 1e 1l 2k 2a 2f 2j"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.out, SortedByNetwork(c.in)) << c.in;
        EXPECT_EQ(c.out, SortedThroughPointers(c.in, false)) << c.in;
    }
}

TEST(SortNetwork, LeavesAscendingAndEqualInputsAloneAndSortsDescendingOnes)
{
    auto same = [](const std::vector<Tagged>& x, const std::vector<Tagged>& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                          [](const Tagged& p, const Tagged& q) { return p.key == q.key && p.tag == q.tag; });
    };
    for (int n = 2; n <= 15; ++n) {
        std::vector<Tagged> ascending, equal, descending;
        for (int k = 0; k < n; ++k) {
            ascending.push_back({k, static_cast<char>('a' + k)});
            equal.push_back({5, static_cast<char>('a' + k)});
            descending.push_back({n - 1 - k, static_cast<char>('a' + k)});
        }
        std::vector<Tagged> a = ascending, e = equal, d = descending;
        SortNetwork<Tagged>(a.data(), 0, n - 1);
        SortNetwork<Tagged>(e.data(), 0, n - 1);
        SortNetwork<Tagged>(d.data(), 0, n - 1);
        EXPECT_TRUE(same(ascending, a)) << "n=" << n;
        EXPECT_TRUE(same(equal, e)) << "n=" << n;
        for (int k = 0; k < n; ++k)
            EXPECT_EQ(k, d[k].key) << "n=" << n;
    }
}

// The range check: the networks stop on 16 or more elements; both entries return
// at once, touching nothing, on one element or a range that ends before it starts.
TEST(SortNetwork, RefusesSixteenElements)
{
    int v[16] = {};
    EXPECT_ASRT(SortNetwork<int>(v, 0, 15), "SortNetwork", "(right-left) < 1");
    Obj objs[17] = {};
    Obj* ptrs[17];
    for (int k = 0; k < 17; ++k)
        ptrs[k] = &objs[k];
    EXPECT_ASRT(SortNetworkP<Obj>(ptrs, 1, 16), "SortNetworkP", "(right-left) < 1");
}

TEST(SortNetwork, ReturnsAtOnceOnOneElementOrAnEmptyRange)
{
    std::vector<Counted> v;
    for (int k = 0; k < 4; ++k)
        v.emplace_back(4 - k, k);
    Counted::s_base = v.data();
    Counted::s_count = 4;
    Counted::s_compares = 0;
    Counted::s_moves = 0;
    const std::pair<int, int> ranges[] = {{1, 1}, {2, 1}, {3, 0}, {0, -5}};
    for (auto [left, right] : ranges) {
        SortNetwork<Counted>(v.data(), left, right);
        SmoothSort<Counted>(v.data(), left, right);
    }
    EXPECT_EQ(0, Counted::s_compares);
    EXPECT_EQ(0, Counted::s_moves);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(4 - k, v[k].key);
}

TEST(SortNetwork, SortsARangeInPlaceAndLeavesTheSlotsAroundIt)
{
    for (bool smooth : {false, true}) {
        std::vector<int> v = {99, 98, 7, 3, 5, 1, 9, 2, 97};
        if (smooth)
            SmoothSort<int>(v.data(), 2, 7);
        else
            SortNetwork<int>(v.data(), 2, 7);
        EXPECT_EQ((std::vector<int>{99, 98, 1, 2, 3, 5, 7, 9, 97}), v);
    }
}

// Large records keyed by a real are ordered through (key, slot) pairs; every
// slot must end as exchanging the records whole leaves it: the same record,
// the same key bits, on lists of few distinct keys (signed zeros, NaNs).
template <class K>
void ExpectKeySlotsMatchWholeRecords()
{
    static_assert(SortByKeySlot<Wide<K>, SortOrder<Wide<K> > >);
    const K nan = std::numeric_limits<K>::quiet_NaN();
    const std::vector<K> plain = {-1, K(-0.0), 0, K(0.25), 1};
    const std::vector<K> with_nan = {-1, K(-0.0), nan, 0, K(0.25), 1};
    std::mt19937 rng(7);
    for (const std::vector<K>* keys : {&plain, &with_nan}) {
        for (int n = 2; n <= 15; n++) {
            for (int trial = 0; trial < 300; trial++) {
                std::vector<Wide<K> > paired(n), whole;
                for (int i = 0; i < n; i++)
                    paired[i] = Wide<K>{(*keys)[rng() % keys->size()], i, {double(i), 0, 0, -double(i)}};
                whole = paired;
                SortNetwork<Wide<K> >(paired.data(), 0, n - 1);
                ASSERT_TRUE((SortKernel<Wide<K>, SortOrder<Wide<K> > >::Network(whole.data(), n - 1)));
                for (int i = 0; i < n; i++) {
                    ASSERT_EQ(paired[i].tag, whole[i].tag) << n << " " << trial << " " << i;
                    ASSERT_EQ(std::memcmp(&paired[i].key, &whole[i].key, sizeof(K)), 0) << n << " " << i;
                    ASSERT_EQ(paired[i].pad[3], -double(paired[i].tag));
                }
            }
        }
    }
}

TEST(SortNetwork, LargeRecordsEndAsIfExchangedWhole)
{
    ExpectKeySlotsMatchWholeRecords<double>();
    ExpectKeySlotsMatchWholeRecords<float>();
    // The range outside left..right is not touched.
    std::vector<Wide<double> > v(6, Wide<double>{5, 0, {}});
    for (int i = 0; i < 6; i++)
        v[i].tag = i;
    v[1].key = 3;
    v[4].key = 1;
    SortNetwork<Wide<double> >(v.data(), 1, 4);
    std::vector<int> tags;
    for (const auto& r : v)
        tags.push_back(r.tag);
    EXPECT_EQ(tags, (std::vector<int>{0, 4, 1, 2, 3, 5}));
}

TEST(LeonardoNumbers, FollowTheRecurrenceUpToTheLargestBelowTwoToThe32)
{
    EXPECT_EQ(1u, LeonardoNumbers[0]);
    EXPECT_EQ(1u, LeonardoNumbers[1]);
    for (int k = 2; k < 46; ++k)
        EXPECT_EQ(uint64_t(LeonardoNumbers[k - 1]) + LeonardoNumbers[k - 2] + 1, LeonardoNumbers[k]) << k;
    EXPECT_EQ(1402817465u, LeonardoNumbers[43]);
    EXPECT_EQ(2269806339u, LeonardoNumbers[44]);
    EXPECT_EQ(3672623805u, LeonardoNumbers[45]);
}

TEST(SmoothSort, LeavesEqualKeysInTheOrderItsStepsGive)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"1a 0b", "0b 1a"},
        {"0a 0b", "0a 0b"},
        {"1a 0b 1c 0d 1e 0f 1g 0h 1i 0j 1k 0l 1m 0n 1o 0p", "0n 0b 0j 0d 0l 0f 0h 0p 1a 1c 1e 1g 1i 1k 1m 1o"},
        {"1a 1b 1c 1d 1e 1f 1g 1h 0i 0j 0k 0l 0m 0n 0o 0p", "0m 0l 0j 0n 0k 0o 0i 0p 1a 1b 1c 1d 1e 1f 1g 1h"},
        {"2a 1b 1c 0d 1e 2f 0g 0h 1i 2j 2k 1l 0m 0n 1o 2p", "0m 0n 0h 0d 0g 1c 1b 1e 1o 1i 1l 2a 2f 2j 2k 2p"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.out, SortedBySmooth(c.in)) << c.in;
        EXPECT_EQ(c.out, SortedThroughPointers(c.in, true)) << c.in;
    }
}

// Fewer than 4N comparisons and not one element out of its slot on input that is
// already in order.
TEST(SmoothSort, PassesOverOrderedInputWithoutMovingIt)
{
    for (bool equal : {false, true}) {
        std::vector<Counted> v;
        for (int k = 0; k < 1000; ++k)
            v.emplace_back(equal ? 7 : k, k);
        Counted::s_base = v.data();
        Counted::s_count = 1000;
        Counted::s_compares = 0;
        Counted::s_moves = 0;
        SmoothSort<Counted>(v.data(), 0, 999);
        if (!equal) {
            EXPECT_EQ(3943, Counted::s_compares);
        }
        EXPECT_LT(Counted::s_compares, 4000);
        EXPECT_EQ(0, Counted::s_moves);
        for (int k = 0; k < 1000; ++k)
            ASSERT_EQ(k, v[k].home);
    }
}

TEST(SmoothSort, SortsDescendingInputOfSizesAroundLeonardoNumbers)
{
    for (int n : {2, 3, 4, 5, 8, 9, 10, 15, 16, 17, 24, 25, 26, 40, 41, 42, 66, 67, 68, 1000}) {
        std::vector<int> v(n);
        for (int k = 0; k < n; ++k)
            v[k] = n - k;
        SmoothSort<int>(v.data(), 0, n - 1);
        for (int k = 0; k < n; ++k)
            ASSERT_EQ(k + 1, v[k]) << "n=" << n;
    }
}

// Random keys with many repeats: the keys come out ascending and every tag once.
TEST(SmoothSort, SortsRandomInputWithRepeatedKeys)
{
    std::mt19937 rng(12345);
    for (int n = 2; n < 300; n += 7) {
        std::vector<Counted> v;
        for (int k = 0; k < n; ++k)
            v.emplace_back(static_cast<int>(rng() % 20), k);
        Counted::s_base = nullptr;
        std::vector<Counted> sorted = v;
        SmoothSort<Counted>(sorted.data(), 0, n - 1);
        std::vector<bool> seen(n, false);
        for (int k = 0; k < n; ++k) {
            if (k > 0) {
                ASSERT_LE(sorted[k - 1].key, sorted[k].key) << "n=" << n;
            }
            ASSERT_EQ(v[sorted[k].home].key, sorted[k].key);
            ASSERT_FALSE(seen[sorted[k].home]);
            seen[sorted[k].home] = true;
        }
    }
}

// The number instances: NaN and signed zero behave as the form of each test makes them.
template <class T>
class NumberSort : public testing::Test {};

using NumberTypes = testing::Types<float, double>;
TYPED_TEST_SUITE(NumberSort, NumberTypes);

// 'N' stands for a NaN, '-' for -0.0, '+' for +0.0; other tokens are numbers.
template <class T>
std::vector<T> Values(const std::string& text)
{
    std::vector<T> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        std::string tok = text.substr(at, end - at);
        if (tok == "N")
            out.push_back(std::numeric_limits<T>::quiet_NaN());
        else if (tok == "-")
            out.push_back(-T(0));
        else if (tok == "+")
            out.push_back(T(0));
        else if (!tok.empty())
            out.push_back(static_cast<T>(std::stod(tok)));
        at = end + 1;
    }
    return out;
}

template <class T>
std::string Show(const std::vector<T>& v)
{
    std::string out;
    for (T x : v) {
        if (!out.empty())
            out += ' ';
        if (std::isnan(x))
            out += 'N';
        else if (x == 0)
            out += std::signbit(x) ? '-' : '+';
        else
            out += std::to_string(static_cast<int>(x));
    }
    return out;
}

TYPED_TEST(NumberSort, NetworksKeepNaNsInTheirSlotsAndZerosAsTheyMeet)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"3 N 1", "1 N 3"},
        {"2 1 N +", "1 + N 2"},
        {"1 - + -1", "-1 + - 1"},
        {"N 1", "N 1"},
        {"1 N", "1 N"},
        {"N N N N N", "N N N N N"},
        {"14 13 12 11 10 9 8 N 7 6 5 4 3 2 1", "1 2 3 4 5 6 7 N 8 9 10 11 12 13 14"},
    };
    for (const Case& c : cases) {
        std::vector<TypeParam> v = Values<TypeParam>(c.in);
        SortNetwork<TypeParam>(v.data(), 0, static_cast<int>(v.size()) - 1);
        EXPECT_EQ(c.out, Show(v)) << c.in;
    }
}

TYPED_TEST(NumberSort, SmoothSortMovesNaNsAsItsTestsAnswer)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"N 15 14 13 12 11 10 9 8 7 6 5 4 3 2 1", "1 N 2 3 4 5 6 7 8 9 10 11 12 13 14 15"},
        {"15 14 13 12 11 10 9 8 7 6 5 4 3 2 1 N", "1 N 2 3 4 6 7 11 5 8 9 10 12 13 14 15"},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 N", "1 2 3 4 5 6 7 8 9 10 11 12 13 N 14 15"},
        {"+ 1 2 3 4 5 6 7 N 8 9 10 11 12 13 14", "+ 1 2 3 4 5 6 N 7 8 9 10 11 12 13 14"},
        {"+ - + - + - + - + - + - + - + -", "+ - + - + - + - + - + - + - + -"},
        {"1 1 1 1 - + - + - + - + - + - +", "- - + - + + - + + + - - 1 1 1 1"},
        {"N 1", "1 N"},
        {"1 N", "N 1"},
    };
    for (const Case& c : cases) {
        std::vector<TypeParam> v = Values<TypeParam>(c.in);
        SmoothSort<TypeParam>(v.data(), 0, static_cast<int>(v.size()) - 1);
        EXPECT_EQ(c.out, Show(v)) << c.in;
    }
}

// A NaN's payload travels with it: the output is a permutation of the input bits.
TYPED_TEST(NumberSort, SmoothSortPermutesNaNsByTheirPayloads)
{
    using Bits = std::conditional_t<sizeof(TypeParam) == 4, uint32_t, uint64_t>;
    const Bits quiet = std::bit_cast<Bits>(std::numeric_limits<TypeParam>::quiet_NaN());
    std::vector<TypeParam> v;
    for (Bits k = 1; k <= 16; ++k)
        v.push_back(std::bit_cast<TypeParam>(quiet | k));
    SmoothSort<TypeParam>(v.data(), 0, 15);
    std::vector<int> order;
    for (TypeParam x : v)
        order.push_back(static_cast<int>(std::bit_cast<Bits>(x) & 0xff));
    EXPECT_EQ((std::vector<int>{12, 1, 2, 3, 6, 10, 4, 5, 16, 11, 15, 7, 9, 8, 14, 13}), order);
}

TEST(NumberSort, IntegersCompareSigned)
{
    int v[3] = {INT_MAX, INT_MIN, -1};
    SortNetwork<int>(v, 0, 2);
    EXPECT_EQ(INT_MIN, v[0]);
    EXPECT_EQ(-1, v[1]);
    EXPECT_EQ(INT_MAX, v[2]);
}

// The smoothsort step by step in its plainest form, the yardstick for the
// kernel's faster forms: whatever they do, they must make these tests on these
// elements and leave every slot as these steps leave it.
template <class T, class Order>
struct PlainSmooth {
    static std::ptrdiff_t L(int k)
    {
        static const std::array<std::ptrdiff_t, 46> table = [] {
            std::array<std::ptrdiff_t, 46> t{1, 1};
            for (int i = 2; i < 46; ++i)
                t[i] = t[i - 1] + t[i - 2] + 1;
            return t;
        }();
        return table[k];
    }

    static void Sift(T* m, T v, std::ptrdiff_t r, int k)
    {
        while (k >= 2) {
            const std::ptrdiff_t right = r - 1;
            const std::ptrdiff_t left = right - L(k - 2);
            std::ptrdiff_t c;
            if (Order::Greater(m[left], m[right])) {
                c = left;
                k -= 1;
            } else {
                c = right;
                k -= 2;
            }
            if (Order::GreaterEq(v, m[c]))
                break;
            m[r] = m[c];
            r = c;
        }
        m[r] = v;
    }

    static void Trinkle(T* m, T v, std::ptrdiff_t r, int k, uint64_t t)
    {
        while (t != 1) {
            const T* largest = &v;
            if (k >= 2) {
                const T& left = m[r - 1 - L(k - 2)];
                const T& right = m[r - 1];
                if (Order::Greater(left, *largest))
                    largest = &left;
                if (Order::Greater(right, *largest))
                    largest = &right;
            }
            const std::ptrdiff_t stepson = r - L(k);
            if (Order::GreaterEq(*largest, m[stepson]))
                break;
            m[r] = m[stepson];
            r = stepson;
            do {
                t >>= 1;
                ++k;
            } while ((t & 1) == 0);
        }
        Sift(m, v, r, k);
    }

    static void Sort(T* m, std::ptrdiff_t n)
    {
        uint64_t p = 1;
        int s = 1;
        for (std::ptrdiff_t x = 1; x < n; ++x) {
            if (p & 2) {
                p >>= 2;
                s += 2;
            } else if (s == 1) {
                p <<= 1;
                s = 0;
            } else {
                p <<= s - 1;
                s = 1;
            }
            const uint64_t q = p;
            p |= 1;
            if ((x + 1 < n && (q & 2)) || (s > 0 && L(s - 1) + x + 1 < n))
                Sift(m, m[x], x, s);
            else
                Trinkle(m, m[x], x, s, p);
        }
        for (std::ptrdiff_t e = n - 1; e > 1;) {
            if (s >= 2) {
                --e;
                const std::ptrdiff_t left_root = e - L(s - 2);
                const uint64_t t = ((p << 1) & ~uint64_t(3)) | 1;
                Trinkle(m, m[left_root], left_root, s - 1, t);
                const uint64_t t2 = (t << 1) | 1;
                Trinkle(m, m[e], e, s - 2, t2);
                p = t2;
                s -= 2;
            } else {
                do {
                    p >>= 1;
                    ++s;
                } while ((p & 1) == 0);
                --e;
            }
        }
    }
};

// The sizes the comparisons below sort: every size up to 300, then sizes on and
// beside Leonardo numbers and their sums, where the forest changes shape, and
// one array large enough for trees of order 24.
std::vector<int> SizesToCompare()
{
    std::vector<int> sizes;
    for (int n = 2; n <= 300; ++n)
        sizes.push_back(n);
    const int leonardo[] = {409, 465, 753, 1219, 1973, 3193};
    for (int l : leonardo) {
        for (int d : {-1, 0, 1})
            sizes.push_back(l + d);
    }
    sizes.push_back(1219 + 753 + 1);
    sizes.push_back(2999);
    sizes.push_back(100003);
    return sizes;
}

// Number inputs of several kinds: few keys (long runs of equal values, both
// zeros among them), NaNs of several payloads and both signs with infinities and
// zeros, keys all distinct, ascending, descending, and ascending with NaNs in it.
template <class T>
std::vector<T> NumberInput(std::mt19937_64& rng, int n, int kind)
{
    using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
    std::vector<T> v(n);
    for (int i = 0; i < n; ++i) {
        const uint64_t r = rng();
        switch (kind) {
        case 0:
            v[i] = (r % 7 == 0) ? T(0) : static_cast<T>(static_cast<int>(r % 9) - 4);
            if constexpr (std::is_floating_point_v<T>) {
                if (v[i] == 0 && (r >> 8) % 2)
                    v[i] = -T(0);
            }
            break;
        case 1:
            if constexpr (std::is_floating_point_v<T>) {
                const Bits nan = std::bit_cast<Bits>(std::numeric_limits<T>::quiet_NaN());
                const Bits sign = Bits(1) << (sizeof(T) * 8 - 1);
                switch (r % 8) {
                case 0: v[i] = std::bit_cast<T>(Bits(nan | ((r >> 8) % 5))); break;
                case 1: v[i] = std::bit_cast<T>(Bits(nan | sign | ((r >> 8) % 5))); break;
                case 2: v[i] = std::numeric_limits<T>::infinity(); break;
                case 3: v[i] = -std::numeric_limits<T>::infinity(); break;
                case 4: v[i] = ((r >> 8) % 2) ? -T(0) : T(0); break;
                default: v[i] = static_cast<T>(static_cast<int>((r >> 8) % 5) - 2); break;
                }
            } else {
                v[i] = static_cast<T>(r);
            }
            break;
        case 2:
            if constexpr (std::is_floating_point_v<T>)
                v[i] = static_cast<T>(static_cast<double>(r >> 11) / 9007199254740992.0 - 0.5);
            else
                v[i] = static_cast<T>(r >> 1);
            break;
        case 3: v[i] = static_cast<T>(i); break;
        case 4: v[i] = static_cast<T>(n - i); break;
        default:
            v[i] = static_cast<T>(i / 3);
            if constexpr (std::is_floating_point_v<T>) {
                if (r % 13 == 0)
                    v[i] = std::numeric_limits<T>::quiet_NaN();
            }
            break;
        }
    }
    return v;
}

template <class T>
void ExpectSameSlotsAsThePlainSteps()
{
    std::mt19937_64 rng(20240611);
    for (int n : SizesToCompare()) {
        for (int kind = 0; kind < 6; ++kind) {
            const std::vector<T> input = NumberInput<T>(rng, n, kind);
            std::vector<T> plain = input, kernel = input;
            PlainSmooth<T, SortOrder<T> >::Sort(plain.data(), n);
            SmoothSort<T>(kernel.data(), 0, n - 1);
            ASSERT_EQ(0, std::memcmp(plain.data(), kernel.data(), n * sizeof(T))) << "n=" << n << " kind=" << kind;
        }
    }
}

// The number instances run faster forms of the steps; bit for bit, NaN payloads
// and signs of zeros included, they leave what the steps leave.
TYPED_TEST(NumberSort, SmoothSortLeavesEverySlotAsItsStepsDo)
{
    ExpectSameSlotsAsThePlainSteps<TypeParam>();
}

TEST(NumberSort, IntegerSmoothSortLeavesEverySlotAsItsStepsDo)
{
    ExpectSameSlotsAsThePlainSteps<int>();
}

// An order that is a function of its own sees the same calls, operands and
// order as the steps make them, and the same arrangement.
TEST(SmoothSort, MakesTheTestsOfItsStepsInTheirOrder)
{
    std::mt19937_64 rng(7);
    for (int n : SizesToCompare()) {
        if (n > 3200)
            continue;  // the logs would take hundreds of megabytes
        for (int keys : {2, 5, 1 << 30}) {
            std::vector<Logged> input(n);
            for (int i = 0; i < n; ++i)
                input[i] = {static_cast<int>(rng() % keys), i};
            std::vector<Logged> plain = input, kernel = input;
            Logged::s_log.clear();
            PlainSmooth<Logged, SortOrder<Logged> >::Sort(plain.data(), n);
            const std::vector<std::array<int, 3> > plain_log = std::move(Logged::s_log);
            Logged::s_log.clear();
            SmoothSort<Logged>(kernel.data(), 0, n - 1);
            ASSERT_EQ(plain_log, Logged::s_log) << "n=" << n << " keys=" << keys;
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(plain[i].id, kernel[i].id) << "n=" << n << " keys=" << keys << " slot " << i;
        }
    }
}

} // namespace

}  // namespace SortNetwork_test
