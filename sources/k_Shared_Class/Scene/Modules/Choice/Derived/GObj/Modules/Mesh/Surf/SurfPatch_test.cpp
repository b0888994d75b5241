#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/NSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/SurfBuild.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "testing/CurveTesting.h"
#include "testing/IndexListTesting.h"

namespace SurfPatch_test {

namespace {

using V = Vec3<double>;
using Chain = Container<BaseSegment<double>>;
using orbak_testing::IndexVals;
using orbak_testing::NewLine;

DynamicArray<V> Pos(std::initializer_list<V> pos)
{
    DynamicArray<V> out;
    for (const V& p : pos)
        out.AddItemToArray(p, 4);
    return out;
}

TEST(ClassifyPlanar, DegeneratePlanarOrNot)
{
    struct Case {
        const char* name;
        DynamicArray<V> pos;
        int want;
    };
    const double tol = 0.001;
    Case cases[] = {
        {"two points", Pos({V(0, 0, 0), V(1, 0, 0)}), -1},
        {"one point thrice", Pos({V(1, 1, 1), V(1, 1, 1.0001), V(1, 1, 1)}), -1},
        {"collinear", Pos({V(0, 0, 0), V(1, 1, 0), V(2, 2, 0)}), -1},
        {"square", Pos({V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)}), 0},
        {"lifted within tol", Pos({V(0, 0, 0), V(1, 0, 0), V(1, 1, 0.0009), V(0, 1, 0)}), 0},
        {"lifted beyond tol", Pos({V(0, 0, 0), V(1, 0, 0), V(1, 1, 0.002), V(0, 1, 0)}), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyPlanar(c.pos, tol), c.want) << c.name;
}

TEST(CalcChainTurn, SignOfTheTurnInXY)
{
    EXPECT_EQ(CalcChainTurn(Pos({V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)})), 1);
    EXPECT_EQ(CalcChainTurn(Pos({V(0, 1, 0), V(1, 1, 0), V(1, 0, 0), V(0, 0, 0)})), 0);
    EXPECT_EQ(CalcChainTurn(Pos({V(0, 0, 0), V(1, 0, 5), V(2, 0, 0)})), -1);
    EXPECT_EQ(CalcChainTurn(Pos({V(0, 0, 0), V(1, 0, 0)})), -1);
}

// A store and the four sides of a region as chains of lines through it.
struct Region {
    Points<double> pnts;
    Chain sides[4];

    explicit Region(std::initializer_list<V> pos)
    {
        for (const V& p : pos)
            pnts.AddPnt(p);
    }
    // Side k through the points in order.
    void Side(int k, std::initializer_list<int> path)
    {
        const int* p = path.begin();
        for (std::size_t i = 0; i + 1 < path.size(); i++)
            sides[k].m_array = MoveItemToCont(sides[k].m_array, sides[k].m_count, sides[k].m_count_mem,
                                              NewLine(pnts, p[i], p[i + 1]), 4);
    }
    // The four sides, then the patches with their indices.
    void Fill(std::initializer_list<int> s0, std::initializer_list<int> s1, std::initializer_list<int> s2,
              std::initializer_list<int> s3, Container<Surf>& surfs, DynamicArray<int>& indices)
    {
        Side(0, s0);
        Side(1, s1);
        Side(2, s2);
        Side(3, s3);
        CreatePatch(surfs, pnts, indices, sides, 1e-6);
    }
};

std::set<int> NetPnts(const Surf& s)
{
    std::set<int> out;
    const NurbsSurface<double>& patch = static_cast<const NSurf&>(s).Patch();
    for (int u = 0; u < patch.CountU(); u++)
        for (int v = 0; v < patch.CountV(); v++)
            out.insert(patch.NetPntI(u, v));
    return out;
}

std::set<int> Shared(const std::set<int>& a, const std::set<int>& b)
{
    std::set<int> out;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.begin()));
    return out;
}

TEST(CreatePatch, PlanarRegionGivesOneFlatSurface)
{
    for (bool triangle : {false, true}) {
        Region r({V(0, 0, 0), V(2, 0, 0), V(2, 1, 0), V(0, 1, 0)});
        r.Side(0, {0, 1});
        r.Side(1, triangle ? std::initializer_list<int>{1, 1} : std::initializer_list<int>{1, 2});
        r.Side(2, triangle ? std::initializer_list<int>{1, 3} : std::initializer_list<int>{2, 3});
        r.Side(3, {3, 0});
        Container<Surf> surfs;
        DynamicArray<int> indices;
        CreatePatch(surfs, r.pnts, indices, r.sides, 1e-6);
        ASSERT_EQ(surfs.Count(), 1) << triangle;
        EXPECT_TRUE(surfs.Get(0).IsFSurf());
        EXPECT_EQ(IndexVals(indices), std::vector<int>{0});
        EXPECT_EQ(surfs.Get(0).EdgCount(0), triangle ? 3 : 4);
        EXPECT_TRUE(static_cast<const FSurf&>(surfs.Get(0)).ih3D.Get(0).IsClosedLocked());
        EXPECT_EQ(surfs.Get(0).Attr1, -1);
    }
}

TEST(CreatePatch, TwistedQuadGivesOneNurbsSurface)
{
    Region r({V(0, 0, 0), V(2, 0, 0), V(2, 1, 1), V(0, 1, 0)});
    Container<Surf> surfs;
    DynamicArray<int> indices;
    r.Fill({0, 1}, {1, 2}, {2, 3}, {3, 0}, surfs, indices);
    ASSERT_EQ(surfs.Count(), 1);
    ASSERT_TRUE(surfs.Get(0).IsNSurf());
    EXPECT_EQ(NetPnts(surfs.Get(0)), (std::set<int>{0, 1, 2, 3}));
}

// Upper points 0..3 along y = 0, lower 4..7 along y = 1 running back, their
// heights alternating so that no patch between them is planar.
Region Strip()
{
    return Region({V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(3, 0, 0), V(3, 1, 1), V(2, 1, 0), V(1, 1, 1), V(0, 1, 0)});
}

TEST(CreatePatch, StripBetweenRailsSharesItsCrossBoundaries)
{
    Region r = Strip();
    Container<Surf> surfs;
    DynamicArray<int> indices;
    r.Fill({0, 1, 2, 3}, {3, 4}, {4, 5, 6, 7}, {7, 0}, surfs, indices);
    ASSERT_EQ(surfs.Count(), 3);
    EXPECT_EQ(IndexVals(indices), (std::vector<int>{0, 1, 2}));
    for (int i = 0; i < 3; i++)
        ASSERT_TRUE(surfs.Get(i).IsNSurf());
    EXPECT_EQ(NetPnts(surfs.Get(0)), (std::set<int>{0, 1, 6, 7}));
    EXPECT_EQ(Shared(NetPnts(surfs.Get(0)), NetPnts(surfs.Get(1))), (std::set<int>{1, 6}));
    EXPECT_EQ(Shared(NetPnts(surfs.Get(1)), NetPnts(surfs.Get(2))), (std::set<int>{2, 5}));
    EXPECT_EQ(NetPnts(surfs.Get(2)), (std::set<int>{2, 3, 4, 5}));
}

TEST(CreatePatch, ChainsOfOtherLengthsOrNoSingleRailsGiveNothing)
{
    Region r = Strip();
    Container<Surf> surfs;
    DynamicArray<int> indices;
    r.Fill({0, 1, 3}, {3, 4}, {4, 5, 6, 7}, {7, 0}, surfs, indices);

    Region q = Strip();
    q.Fill({0, 1, 3}, {3, 4, 5}, {5, 6}, {6, 7, 0}, surfs, indices);
    EXPECT_EQ(surfs.Count(), 0);
    EXPECT_EQ(indices.Count(), 0);
}

// A closed rectangle of free lines in the XY plane.
void Rectangle(Chain& chain, bool anticlockwise)
{
    std::vector<V> p = {V(-0.5, -0.25, 0), V(0.5, -0.25, 0), V(0.5, 0.25, 0), V(-0.5, 0.25, 0)};
    if (!anticlockwise)
        std::reverse(p.begin(), p.end());
    for (std::size_t i = 0; i < p.size(); i++) {
        auto* s = new NurbsSegment<double>();
        const V& a = p[i];
        const V& b = p[(i + 1) % p.size()];
        orbak_testing::FillFreeSegment(*s, {Vec4<double>(a.x, a.y, a.z, 1), Vec4<double>(b.x, b.y, b.z, 1)}, 1,
                                       {0, 0, 1, 1});
        chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem,
                                       static_cast<BaseSegment<double>*>(s), 4);
    }
}

CSys<double> Station(double z)
{
    return CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, 1), V(0, 0, z));
}

// The rectangle swept from station z0 to station z1.
void Loft(Container<Surf>& surfs, Points<double>& pnts, double z0, double z1, bool anticlockwise)
{
    Chain profile;
    Rectangle(profile, anticlockwise);
    Container<DynamicArray<CSys<double>>> frames;
    DynamicArray<CSys<double>>& piece = frames.AddNew(1);
    piece.AddItemToArray(Station(z0), 2);
    piece.AddItemToArray(Station(z1), 2);
    CreateRailLoft(surfs, pnts, frames, VectorArray<Vec2<double>, double>(), 0, profile, 1.0, true, Vec2<double>(0, 0));
}

TEST(CreateRailLoft, ClosedProfileAlongOpenRail)
{
    for (bool acw : {false, true}) {
        Points<double> pnts;
        Container<Surf> surfs;
        Loft(surfs, pnts, 0, 2, acw);
        ASSERT_EQ(surfs.Count(), 6) << acw;
        for (int i = 0; i < 4; i++) {
            ASSERT_TRUE(surfs.Get(i).IsNSurf());
            const NurbsSurface<double>& patch = static_cast<const NSurf&>(surfs.Get(i)).Patch();
            // The skinning direction is V, swapped into U for an anticlockwise profile.
            EXPECT_EQ(acw ? patch.CountU() : patch.CountV(), 2) << i;
            EXPECT_DOUBLE_EQ(surfs.Get(i).Box().m_max.z - surfs.Get(i).Box().m_min.z, 2.0);
        }
        // Each patch shares its two long edges with its neighbours: eight points in all.
        std::set<int> all;
        for (int i = 0; i < 4; i++)
            for (int k : NetPnts(surfs.Get(i)))
                all.insert(k);
        EXPECT_EQ(all.size(), 8u);
        V n;
        ASSERT_TRUE(surfs.Get(4).IsFSurf() && surfs.Get(5).IsFSurf());
        ASSERT_TRUE(surfs.Get(4).CalcNorm(n));
        EXPECT_GT(n.z, 0);
        EXPECT_DOUBLE_EQ(surfs.Get(4).Box().m_max.z, 0);
        ASSERT_TRUE(surfs.Get(5).CalcNorm(n));
        EXPECT_LT(n.z, 0);
        EXPECT_DOUBLE_EQ(surfs.Get(5).Box().m_min.z, 2);
    }
}

TEST(CreateRailLoft, EqualStationsGiveNoPatch)
{
    Points<double> pnts;
    Container<Surf> surfs;
    Loft(surfs, pnts, 1, 1, false);
    // Only the two caps; no empty patch.
    ASSERT_EQ(surfs.Count(), 2);
    for (int i = 0; i < 2; i++) {
        EXPECT_TRUE(surfs.Get(i).IsFSurf());
        EXPECT_TRUE(surfs.Get(i).IsValid());
    }
}

} // namespace

} // namespace SurfPatch_test
