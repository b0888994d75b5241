#include "_KTL_/Geometry/Nurbs/Modules/REMAP/MPNTS.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EdgTopo.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace MPNTS_test {

using orbak_testing::NewBezier;
using orbak_testing::NewLine;

// The input of a merge as plain data, which the oracle below reads: per
// element its edges (store indices along each edge) and their marks.
struct PlainElem {
    std::vector<std::vector<int>> edges;
    std::vector<int> marks;
};

// A NURBS object of curves, their edge tables and the same data in plain form.
template <class T>
class MergeScene {
public:
    int AddPnt(T x, T y, T z)
    {
        m_pos.push_back(Vec3<T>(x, y, z));
        return m_nurbs.PntsM().AddPnt(Vec3<T>(x, y, z));
    }

    // A curve with one segment per edge: a line through two store points, a
    // quadratic Bezier segment through three, chosen after the elements
    // before it. A marked edge (1) gets the next selection index.
    void AddCurve(const std::vector<std::vector<int>>& edges, const std::vector<int>& marks)
    {
        NurbsCurve<T>* cur = new NurbsCurve<T>(m_nurbs.PntsM());
        for (const std::vector<int>& e : edges) {
            if (e.size() == 2)
                cur->AddSeg(NewLine(m_nurbs.Pnts(), e[0], e[1]), 8);
            else
                cur->AddSeg(NewBezier(m_nurbs.Pnts(), {e[0], e[1], e[2]}, 2, {0, 0, 0, 1, 1, 1}), 8);
        }
        cur->RefreshClosed();
        m_elemIs.AddItemToArray(m_nurbs.MoveElem(cur, 8), 8);
        DynamicArray<EtpI>& table = m_tables.AddNew(8);
        for (int m : marks)
            table.AddItemToArray(EtpI(m == 1 ? m_sel++ : -1, m), 8);
        m_plain.push_back(PlainElem{edges, marks});
    }

    void Alloc(T tol) { m_table.Alloc(m_nurbs.Pnts(), m_nurbs.Elems(), m_elemIs, m_tables, tol); }

    // The chosen elements in their order, as the merge reads them.
    std::vector<int> Order() const
    {
        std::vector<int> order;
        for (int i = 0; i < m_elemIs.Count(); i++)
            order.push_back(m_elemIs.Get(i));
        return order;
    }

    // The groups as lists of old point indices, representative first.
    std::vector<std::vector<int>> Groups() const
    {
        std::vector<std::vector<int>> out;
        for (int g = 0; g < m_table.m_mpnt.Count(); g++) {
            const Interval1D& r = m_table.m_mpnt.Get(g);
            std::vector<int> members;
            for (int i = 0; i < r.m_count; i++)
                members.push_back(m_table.m_mpnt_oldpntI.Get(r.m_startI + i));
            out.push_back(members);
        }
        return out;
    }

    Nurbs<T> m_nurbs;
    Container<DynamicArray<EtpI>> m_tables;
    DynamicArray<int> m_elemIs;
    MPNTS m_table;
    std::vector<PlainElem> m_plain;
    std::vector<Vec3<T>> m_pos;
    int m_sel = 0;
};

// The three arrays of a table.
struct MergedArrays {
    std::vector<std::pair<int, int>> mpnt;
    std::vector<int> mpnt_oldpntI;
    std::vector<int> oldpnt_mpntI;

    bool operator==(const MergedArrays&) const = default;
};

void PrintTo(const MergedArrays& a, std::ostream* os)
{
    *os << "groups " << ::testing::PrintToString(a.mpnt) << ", members " << ::testing::PrintToString(a.mpnt_oldpntI)
        << ", per point " << ::testing::PrintToString(a.oldpnt_mpntI);
}

MergedArrays ArraysOf(const MPNTS& table)
{
    MergedArrays out;
    for (int i = 0; i < table.m_mpnt.Count(); i++)
        out.mpnt.emplace_back(table.m_mpnt.Get(i).m_startI, table.m_mpnt.Get(i).m_count);
    for (int i = 0; i < table.m_mpnt_oldpntI.Count(); i++)
        out.mpnt_oldpntI.push_back(table.m_mpnt_oldpntI.Get(i));
    for (int i = 0; i < table.m_oldpnt_mpntI.Count(); i++)
        out.oldpnt_mpntI.push_back(table.m_oldpnt_mpntI.Get(i));
    return out;
}

// The merge as its definition walks it, kept plain: per chosen element, the
// points of its marked edges and then those of every later chosen element
// whose box lies within tol, each once and none already grouped; each of the
// element's own points still in no group takes every later point within tol
// on each axis. Quadratic.
template <class T>
MergedArrays MergeByDefinition(const MergeScene<T>& scene, T tol)
{
    const std::vector<Vec3<T>>& pos = scene.m_pos;
    const std::vector<int> order = scene.Order();
    MergedArrays r;
    r.oldpnt_mpntI.assign(pos.size(), -1);
    std::vector<int>& grp = r.oldpnt_mpntI;
    auto near = [&](int a, int b) {
        return std::abs(pos[a].x - pos[b].x) < tol && std::abs(pos[a].y - pos[b].y) < tol &&
               std::abs(pos[a].z - pos[b].z) < tol;
    };
    auto overlap = [&](int a, int b) {
        const BBox<T>& A = scene.m_nurbs.Elem(a).Box();
        const BBox<T>& B = scene.m_nurbs.Elem(b).Box();
        for (int c = 0; c < 3; c++)
            if (B.m_min[c] - tol > A.m_max[c] || A.m_min[c] - tol > B.m_max[c])
                return false;
        return true;
    };
    std::vector<char> flag(pos.size(), 0);
    for (size_t a = 0; a < order.size(); a++) {
        std::vector<int> coll;
        auto collect = [&](const PlainElem& e) {
            for (size_t k = 0; k < e.edges.size(); k++)
                if (e.marks[k] == 1)
                    for (int p : e.edges[k])
                        if (!flag[p] && grp[p] < 0) {
                            flag[p] = 1;
                            coll.push_back(p);
                        }
        };
        collect(scene.m_plain[order[a]]);
        const size_t countA = coll.size();
        for (size_t b = a + 1; b < order.size(); b++)
            if (overlap(order[a], order[b]))
                collect(scene.m_plain[order[b]]);
        for (int p : coll)
            flag[p] = 0;
        for (size_t k = 0; k < countA; k++) {
            const int A = coll[k];
            if (grp[A] >= 0)
                continue;
            for (size_t j = k + 1; j < coll.size(); j++) {
                const int B = coll[j];
                if (grp[B] >= 0 || !near(A, B))
                    continue;
                if (grp[A] < 0) {
                    grp[A] = int(r.mpnt.size());
                    r.mpnt.emplace_back(int(r.mpnt_oldpntI.size()), 1);
                    r.mpnt_oldpntI.push_back(A);
                }
                r.mpnt_oldpntI.push_back(B);
                r.mpnt[grp[A]].second++;
                grp[B] = grp[A];
            }
        }
    }
    return r;
}

template <class T>
class MergePnts : public ::testing::Test {};

using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(MergePnts, RealTypes);

TYPED_TEST(MergePnts, PairMergesOnlyWithinTolOnEveryAxisStrictly)
{
    using T = TypeParam;
    const T tol = T(0.5);
    struct Case {
        double dx, dy, dz;
        bool merged;
    };
    const Case cases[] = {
        {0, 0, 0, true},          {0.5, 0, 0, false},        {0, 0, -0.5, false},
        {0.45, 0.45, 0.45, true}, {-0.45, 0.45, -0.45, true}, {0.45, 0.5, 0, false},
    };
    for (const Case& c : cases) {
        MergeScene<T> s;
        const int a = s.AddPnt(T(3), T(-2), T(1));
        const int b = s.AddPnt(T(3 + c.dx), T(-2 + c.dy), T(1 + c.dz));
        s.m_table.m_oldpnt_mpntI.AddItemToArray(-1, 2);
        s.m_table.m_oldpnt_mpntI.AddItemToArray(-1, 2);
        EXPECT_EQ(s.m_table.Merge2Pnt(s.m_nurbs.Pnts(), a, b, tol), c.merged) << c.dx << " " << c.dy << " " << c.dz;
        EXPECT_EQ(s.m_table.IsMerged(b), c.merged);
        EXPECT_EQ(s.m_table.FirstPnt(b), c.merged ? a : -1);
    }
}

TYPED_TEST(MergePnts, PairRefusesItselfAndAGroupedPoint)
{
    using T = TypeParam;
    MergeScene<T> s;
    for (int i = 0; i < 3; i++) {
        s.AddPnt(T(0), T(0), T(0));
        s.m_table.m_oldpnt_mpntI.AddItemToArray(-1, 3);
    }
    const Points<T>& p = s.m_nurbs.Pnts();
    EXPECT_FALSE(s.m_table.Merge2Pnt(p, 0, 0, T(1)));
    EXPECT_TRUE(s.m_table.Merge2Pnt(p, 0, 1, T(1)));
    EXPECT_FALSE(s.m_table.Merge2Pnt(p, 2, 1, T(1)));
    EXPECT_TRUE(s.m_table.Merge2Pnt(p, 0, 2, T(1)));
    EXPECT_EQ(ArraysOf(s.m_table), (MergedArrays{{{0, 3}}, {0, 1, 2}, {0, 0, 0}}));
}

TYPED_TEST(MergePnts, OnlyTheLastGroupGrows)
{
    using T = TypeParam;
    MergeScene<T> s;
    for (int i = 0; i < 5; i++) {
        s.AddPnt(T(0), T(0), T(0));
        s.m_table.m_oldpnt_mpntI.AddItemToArray(-1, 5);
    }
    const Points<T>& p = s.m_nurbs.Pnts();
    s.m_table.Merge2Pnt(p, 0, 1, T(1));
    s.m_table.Merge2Pnt(p, 2, 3, T(1));
    EXPECT_ASRT(s.m_table.Merge2Pnt(p, 0, 4, T(1)), "Merge2Pnt",
                "AmpntI==-1 || m_mpnt[AmpntI].EndI()==m_mpnt_oldpntI.LastI()");
}

TYPED_TEST(MergePnts, CloseTripleFormsOneGroupLedByTheFirstCollected)
{
    using T = TypeParam;
    MergeScene<T> s;
    s.AddPnt(T(0), T(0), T(0));
    s.AddPnt(T(0.1), T(0), T(0.1));
    s.AddPnt(T(0.05), T(0.1), T(0));
    s.AddCurve({{2, 0}, {0, 1}}, {1, 1});
    s.Alloc(T(0.5));
    EXPECT_EQ(s.Groups(), (std::vector<std::vector<int>>{{2, 0, 1}}));
    EXPECT_EQ(s.m_table.FirstPnt(1), 2);
}

// 0.6 tol from the leader joins; 1.2 tol from it stays out, though it is
// 0.6 tol from the member it follows.
TYPED_TEST(MergePnts, PointNearAMemberButNotItsLeaderStaysOut)
{
    using T = TypeParam;
    MergeScene<T> s;
    for (int i = 0; i < 3; i++)
        s.AddPnt(T(0.6 * i), T(0), T(0));
    s.AddCurve({{0, 1}, {1, 2}}, {1, 1});
    s.Alloc(T(1));
    EXPECT_EQ(ArraysOf(s.m_table), (MergedArrays{{{0, 2}}, {0, 1}, {0, 0, -1}}));
}

TYPED_TEST(MergePnts, PointsOfEdgesNotMarkedOneNeverMerge)
{
    using T = TypeParam;
    for (int mark : {0, 2, 1}) {
        MergeScene<T> s;
        s.AddPnt(T(0), T(0), T(0));
        s.AddPnt(T(1), T(0), T(0));
        s.AddPnt(T(0), T(0), T(0.01));
        s.AddPnt(T(5), T(0), T(0));
        s.AddCurve({{0, 1}}, {1});
        s.AddCurve({{2, 3}}, {mark});
        s.Alloc(T(0.1));
        EXPECT_EQ(s.m_table.IsMerged(2), mark == 1) << mark;
    }
}

TYPED_TEST(MergePnts, AnEmptyElementListGroupsNothing)
{
    using T = TypeParam;
    MergeScene<T> s;
    for (int copy = 0; copy < 2; copy++) {
        s.AddPnt(T(0), T(0), T(0));
        s.AddPnt(T(1), T(0), T(0));
    }
    s.AddCurve({{0, 1}}, {1});
    s.AddCurve({{2, 3}}, {1});
    s.m_elemIs.Reset();
    s.Alloc(T(0.1));
    EXPECT_EQ(ArraysOf(s.m_table), (MergedArrays{{}, {}, {-1, -1, -1, -1}}));
}

TYPED_TEST(MergePnts, EdgeTableMustFitTheElement)
{
    using T = TypeParam;
    MergeScene<T> s;
    s.AddPnt(T(0), T(0), T(0));
    s.AddPnt(T(1), T(0), T(0));
    s.AddCurve({{0, 1}}, {1});
    s.m_tables.GetM(0).AddItemToArray(EtpI(), 4);
    EXPECT_ASRT(s.Alloc(T(0.1)), "Alloc", "elemA.CalcElemEdgCount()==elemA_edgetpI.Count()");
}

// Random clustered scenes: points on lattices whose spacing is exactly tol
// or the next value below it, offset by a base that makes differences round,
// shared between curves of lines and quadratic segments with random marks,
// elements chosen in a random order or all. Cases with tol <= 0, points that
// are not finite or cell numbers too large for the grid take the walk.
struct RandomCase {
    const char* name;
    unsigned seed;
    double tol;
    double base;
    bool below;     // lattice spacing just below tol, else exactly tol
    int lattice;    // lattice steps per axis
    int points;
    int elems;
    bool subset;    // a random order of some elements, else all in order
    int poison;     // 0 none, 1 some infinite coordinates, 2 some NaN
};

const RandomCase kRandomCases[] = {
    {"ExactTolAtOrigin", 1, 0.25, 0, false, 6, 300, 6, false, 0},
    {"BelowTolAtOrigin", 2, 0.25, 0, true, 6, 300, 6, false, 0},
    {"BelowTolOffset", 3, 0.1, 1000.37, true, 8, 500, 10, true, 0},
    {"ExactTolOffset", 4, 0.1, -77.3, false, 8, 500, 10, true, 0},
    {"DenseBelowTol", 5, 1e-3, 12.5, true, 3, 400, 5, false, 0},
    {"LargeCellNumbers", 6, 1, 3e12, true, 10, 400, 8, true, 0},
    {"ManyElementsFewPoints", 7, 0.5, -3.25, true, 5, 120, 40, true, 0},
    {"ZeroTol", 8, 0, 0, false, 4, 200, 6, false, 0},
    {"NegativeTol", 9, -1, 0, false, 4, 200, 6, false, 0},
    {"InfiniteCoordinates", 10, 0.25, 0, true, 6, 300, 6, true, 1},
    {"NaNCoordinates", 11, 0.25, 0, true, 6, 300, 1, false, 2},
    {"CellsBeyondTheGrid", 12, 1e6, 1e20, true, 6, 300, 6, true, 0},
};

template <class T>
void FillRandomScene(MergeScene<T>& s, const RandomCase& c)
{
    std::mt19937 rng(c.seed);
    const T tol = T(c.tol);
    const T step = c.below ? std::nextafter(tol, T(0)) : tol;
    auto uniform = [&](int n) { return int(rng() % unsigned(n)); };
    const T base = T(c.base);
    for (int i = 0; i < c.points; i++) {
        // A third of the points repeat an earlier one exactly.
        if (i > 0 && uniform(3) == 0) {
            const Vec3<T> p = s.m_pos[uniform(i)];
            s.AddPnt(p.x, p.y, p.z);
            continue;
        }
        Vec3<T> p(base + T(uniform(c.lattice)) * step, base + T(uniform(c.lattice)) * step,
                  base + T(uniform(c.lattice)) * step);
        if (c.poison != 0 && uniform(20) == 0)
            p[uniform(3)] = c.poison == 1 ? std::numeric_limits<T>::infinity() : std::numeric_limits<T>::quiet_NaN();
        s.AddPnt(p.x, p.y, p.z);
    }
    for (int e = 0; e < c.elems; e++) {
        const int segs = 1 + uniform(12);
        std::vector<std::vector<int>> edges;
        std::vector<int> marks;
        int prev = uniform(c.points);
        for (int k = 0; k < segs; k++) {
            std::vector<int> edge{prev};
            const int n = uniform(4) == 0 ? 2 : 1;
            for (int m = 0; m < n; m++) {
                int next = uniform(c.points);
                if (next == edge.back())
                    next = (next + 1) % c.points;
                edge.push_back(next);
            }
            prev = edge.back();
            edges.push_back(edge);
            const int r = uniform(10);
            marks.push_back(r < 7 ? 1 : r < 9 ? 0 : 2);
        }
        s.AddCurve(edges, marks);
    }
    if (c.subset) {
        std::vector<int> order;
        for (int e = 0; e < c.elems; e++)
            order.push_back(e);
        std::shuffle(order.begin(), order.end(), rng);
        const int keep = 1 + uniform(c.elems);
        s.m_elemIs.Reset();
        for (int k = 0; k < keep; k++)
            s.m_elemIs.AddItemToArray(order[k], 8);
    }
}

TYPED_TEST(MergePnts, GivesTheArraysOfTheWalkOnRandomClusters)
{
    using T = TypeParam;
    for (const RandomCase& c : kRandomCases) {
        MergeScene<T> s;
        FillRandomScene(s, c);
        s.Alloc(T(c.tol));
        const MergedArrays expected = MergeByDefinition(s, T(c.tol));
        EXPECT_EQ(ArraysOf(s.m_table), expected) << c.name;
        // Scenes where nothing merges would prove little.
        if (c.tol > 0) {
            EXPECT_FALSE(expected.mpnt.empty()) << c.name;
        }
    }
}

// Groups 0 {0, 4}, 1 {1, 5}, 2 {2, 6}, 3 {3, 7}; point 8 in none.
MPNTS FourPairs()
{
    MPNTS t;
    for (int i = 0; i < 9; i++)
        t.m_oldpnt_mpntI.AddItemToArray(i < 8 ? i % 4 : -1, 9);
    for (int g = 0; g < 4; g++) {
        t.m_mpnt.AddItemToArray(Interval1D(2 * g, 2), 4);
        t.m_mpnt_oldpntI.AddItemToArray(g, 8);
        t.m_mpnt_oldpntI.AddItemToArray(g + 4, 8);
    }
    return t;
}

DynamicArray<int> List(std::initializer_list<int> items)
{
    DynamicArray<int> out;
    for (int i : items)
        out.AddItemToArray(i, 8);
    return out;
}

TEST(MergeEdges, ComparesPointListsThroughTheGroups)
{
    const MPNTS t = FourPairs();
    struct Case {
        const char* name;
        std::initializer_list<int> a, b;
        bool closed;
        int result;
    };
    const Case cases[] = {
        {"identical", {0, 1, 2, 3}, {0, 1, 2, 3}, false, 1},
        {"reversed", {0, 1, 2, 3}, {3, 2, 1, 0}, false, 1},
        {"merged", {0, 1, 2, 3}, {4, 5, 6, 3}, false, 0},
        {"merged reversed", {0, 1, 2}, {6, 5, 4}, false, 0},
        {"open rotation", {0, 1, 2, 3}, {1, 2, 3, 0}, false, 2},
        {"closed rotation", {0, 1, 2, 3}, {2, 3, 0, 1}, true, 1},
        {"closed rotation merged", {0, 1, 2, 3}, {6, 7, 4, 5}, true, 0},
        {"closed reversed rotation merged", {0, 1, 2, 3}, {5, 4, 7, 6}, true, 0},
        {"closed no start", {0, 1, 2, 3}, {8, 1, 2, 3}, true, 2},
        {"different point", {0, 1, 8}, {4, 5, 2}, false, 2},
        {"empty", {}, {}, true, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.Is2EdgMerged(List(c.a), List(c.b), c.closed), c.result) << c.name;
    EXPECT_ASRT(t.Is2EdgMerged(List({0, 1}), List({0, 1, 2}), false), "Is2EdgMerged",
                "Aedgpnt.Count()==Bedgpnt.Count()");
}

} // namespace MPNTS_test
