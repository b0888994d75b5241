#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"

#include <vector>

#include <gtest/gtest.h>

namespace Pol_test {

namespace {

DynamicArray<int> List(std::vector<int> v)
{
    DynamicArray<int> a;
    for (int i : v)
        a.AddItemToArray(i, 4);
    return a;
}

std::vector<int> Vals(const DynamicArray<int>& a)
{
    return std::vector<int>(a.m_array, a.m_array + a.Count());
}

TEST(PolOrder, OrientToDirTurnsAClockwiseSquareForUp)
{
    Points<double> store;
    for (const Vec3<double>& p :
         {Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0), Vec3<double>(1, 1, 0), Vec3<double>(0, 1, 0)})
        store.AddPnt(p);
    DynamicArray<int> cw = List({0, 3, 2, 1});
    int rot = 9;
    EXPECT_TRUE(Pol::OrientToDir(rot, store, cw, Vec3<double>(0, 0, 1)));
    EXPECT_EQ(rot, 0);
    EXPECT_EQ(Vals(cw), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(Pol::OrientToDir(rot, store, cw, Vec3<double>(0, 0, 1)));
    EXPECT_EQ(Vals(cw), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(Pol::OrientToDir(rot, store, cw, Vec3<double>(0, 0, 0)));
    // The first corner is straight: one rotation brings a valid one.
    store.AddPnt(Vec3<double>(0.5, 0, 0));
    DynamicArray<int> mid = List({4, 1, 2, 3, 0});
    EXPECT_FALSE(Pol::OrientToDir(rot, store, mid, Vec3<double>(0, 0, 1)));
    EXPECT_EQ(rot, 1);
    EXPECT_EQ(Vals(mid), (std::vector<int>{0, 4, 1, 2, 3}));
    // All on one line: no rotation gives a normal; the list comes back as it was.
    DynamicArray<int> line = List({0, 4, 1});
    EXPECT_FALSE(Pol::OrientToDir(rot, store, line, Vec3<double>(0, 0, 1)));
    EXPECT_EQ(rot, -1);
    EXPECT_EQ(Vals(line), (std::vector<int>{0, 4, 1}));
}

TEST(PolOrder, ReverseKeepFirst)
{
    const std::vector<std::vector<int>> in = {{}, {5}, {5, 6}, {1, 2, 3}, {1, 2, 3, 4}, {1, 2, 3, 4, 5}};
    const std::vector<std::vector<int>> out = {{}, {5}, {5, 6}, {1, 3, 2}, {1, 4, 3, 2}, {1, 5, 4, 3, 2}};
    for (std::size_t i = 0; i < in.size(); i++) {
        DynamicArray<int> a = List(in[i]);
        Pol::ReverseKeepFirst(a);
        EXPECT_EQ(Vals(a), out[i]);
    }
}

} // namespace

}  // namespace Pol_test
