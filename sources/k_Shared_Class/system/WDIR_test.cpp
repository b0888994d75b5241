#include "system/WDIR.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "testing/AsrtDeath.h"

namespace WDIR_test {

namespace {

template <class R>
void AddRecord(Container<R>& list, const std::string& folder, const std::string& name)
{
    R& r = list.AddNew(64);
    std::strcpy(r.path, (folder + "/" + name).c_str());
    std::strcpy(r.name, name.c_str());
}

// The callers' dispatch: the network up to 15 records, the smoothsort above.
template <class R>
void SortList(Container<R>& list)
{
    const int n = list.Count();
    if (n < 2)
        return;
    if (n > 15)
        SmoothSortP(list.m_array, 0, n - 1);
    else
        SortNetworkP(list.m_array, 0, n - 1);
}

template <class R>
std::vector<std::string> Names(const Container<R>& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); i++)
        names.push_back(list.Get(i).name);
    return names;
}

std::vector<std::string> StrcmpSorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return std::strcmp(a.c_str(), b.c_str()) < 0; });
    return names;
}

template <class R>
class FolderListSort : public ::testing::Test {};

using RecordTypes = ::testing::Types<WDIR, WFILE>;
TYPED_TEST_SUITE(FolderListSort, RecordTypes);

} // namespace

// strcmp on unsigned bytes: upper case before lower case, a prefix first,
// digits one by one, and UTF-8 after every ASCII character.
TYPED_TEST(FolderListSort, BytesDecideThePathOrder)
{
    struct Case {
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"Zeta", "alpha"}, {"B", "a"}, {"Door", "Door 2"}, {"Item10", "Item2"}, {"zzz", "\xc3\xa4"},
    };
    for (const Case& c : cases) {
        for (bool reversed : {false, true}) {
            Container<TypeParam> list;
            AddRecord(list, "/lib", reversed ? c.second : c.first);
            AddRecord(list, "/lib", reversed ? c.first : c.second);
            TypeParam* const before[2] = {list.m_array[0], list.m_array[1]};
            SortList(list);
            EXPECT_EQ(Names(list), (std::vector<std::string>{c.first, c.second})) << c.first;
            // Only the pointers move.
            EXPECT_EQ(list.m_array[0], reversed ? before[1] : before[0]);
        }
    }
}

// Both sides of the dispatch, each from several starting orders.
TYPED_TEST(FolderListSort, AnyOrderComesOutAscending)
{
    std::mt19937 rng(5109);
    for (int n : {2, 3, 14, 15, 16, 17, 40}) {
        std::vector<std::string> names;
        for (int i = 0; i < n; i++)
            names.push_back((i % 3 == 0 ? "Shape" : i % 3 == 1 ? "shape" : "Shape ") + std::to_string(i * 7 % n));
        const std::vector<std::string> expected = StrcmpSorted(names);
        for (int round = 0; round < 4; round++) {
            std::shuffle(names.begin(), names.end(), rng);
            Container<TypeParam> list;
            for (const std::string& name : names)
                AddRecord(list, "/presets/ShapeLib2D", name);
            std::vector<TypeParam> copies;
            for (int i = 0; i < n; i++)
                copies.push_back(list.Get(i));
            SortList(list);
            EXPECT_EQ(Names(list), expected) << n;
            // Every record is where it was and as it was.
            for (int i = 0; i < n; i++) {
                const TypeParam& r = copies[static_cast<size_t>(i)];
                auto same = [&](const TypeParam* p) { return std::memcmp(p, &r, sizeof(r)) == 0; };
                EXPECT_TRUE(std::any_of(list.m_array, list.m_array + n, same));
            }
        }
    }
}

// The name field is not read: the full path alone orders the records.
TYPED_TEST(FolderListSort, FullPathIsTheKey)
{
    Container<TypeParam> list;
    for (const char* path : {"/b/c", "/a/z", "/b/a"}) {
        TypeParam& r = list.AddNew(64);
        std::strcpy(r.path, path);
        std::strcpy(r.name, "same");
    }
    SortList(list);
    EXPECT_STREQ(list.Get(0).path, "/a/z");
    EXPECT_STREQ(list.Get(1).path, "/b/a");
    EXPECT_STREQ(list.Get(2).path, "/b/c");
}

TYPED_TEST(FolderListSort, EmptyRangesAndRangesOutsideTheListAreLeftAlone)
{
    Container<TypeParam> list;
    for (const char* name : {"c", "b", "a", "d"})
        AddRecord(list, "/x", name);
    SortNetworkP(list.m_array, 2, 2);
    SortNetworkP(list.m_array, 3, 1);
    SmoothSortP(list.m_array, 1, 1);
    SmoothSortP(list.m_array, 3, 0);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"c", "b", "a", "d"}));
    SortNetworkP(list.m_array, 1, 2);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"c", "a", "b", "d"}));
}

TYPED_TEST(FolderListSort, NetworkRefusesSixteenRecords)
{
    Container<TypeParam> list;
    for (int i = 0; i < 16; i++)
        AddRecord(list, "/x", std::to_string(15 - i));
    EXPECT_ASRT(SortNetworkP(list.m_array, 0, 15), "SortNetworkP", "(right-left) < 1");
}

}  // namespace WDIR_test
