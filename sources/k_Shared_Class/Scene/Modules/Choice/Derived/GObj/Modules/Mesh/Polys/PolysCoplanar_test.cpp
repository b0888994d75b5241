// The coplanar merge, in place and into a second mesh.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "testing/AsrtDeath.h"
#include "testing/IndexListTesting.h"
#include "testing/PolysTesting.h"
#include "testing/QuadElemTesting.h"

namespace PolysCoplanar_test {

namespace {

using orbak_testing::AddPnts;
using orbak_testing::AddPol;
using orbak_testing::IndexVals;
using V = Vec3<double>;

V Normal(const Polys& mesh, int polI)
{
    V n;
    mesh.CalcPolNormal(polI, n);
    return n;
}

// The signed area of a loop in z = 0 (a bridged loop counts its hole as
// negative, the bridge cancelling).
double LoopArea(const Polys& mesh, int polI)
{
    const Pol& pol = mesh.m_pols.Get(polI);
    double a = 0;
    for (int c = 0; c < pol.Count(); c++) {
        const V& p = pol.PntPos(c);
        const V& q = pol.PntPos((c + 1) % pol.Count());
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// The quad sink whose elements answer the merge classes listed.
class ClassSink : public orbak_testing::TestQuadElem {
public:
    std::vector<bool> classes;
    bool ElemFlag(int e) const override { return classes.at(e); }
};

TEST(PolysCoplanar, TwoCoplanarTrianglesBecomeOneQuadWithTheFirstOnesAttributesAndUV)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)});
    AddPol(mesh, {0, 1, 2});
    AddPol(mesh, {0, 2, 3});
    mesh.m_pols.GetM(0).SetAttrs(7, 8, 9, 1);
    mesh.m_pols.GetM(1).SetAttrs(17, 18, 19, 0);
    // Coordinates on the first triangle only: the point only the second one
    // holds reads (0, 0).
    MeshUVMap& map = mesh.m_uvmaps.GetM(UVMaps::AddUVMap(mesh.m_uvmaps, "uv", 0));
    for (int i = 0; i < 3; i++)
        map.m_uv.AddItemToArray(Vec2<double>(i + 1, 10 * (i + 1)), 4);
    DynamicArray<int>& first = map.m_pols.AddNew(2);
    for (int i = 0; i < 3; i++)
        first.AddItemToArray(i, 3);
    map.m_pols.AddNew(2);

    mesh.MergeCoplanar(true, true, 0.001);

    ASSERT_EQ(mesh.m_pols.Count(), 1);
    const Pol& quad = mesh.m_pols.Get(0);
    std::vector<int> loop = IndexVals(quad.m_polpnt);
    EXPECT_EQ(loop.size(), 4u);
    EXPECT_EQ(std::set<int>(loop.begin(), loop.end()).size(), 4u);
    EXPECT_EQ(quad.Attr1, 7);
    EXPECT_EQ(quad.Attr3, 9);
    EXPECT_EQ(quad.Attr4, 1);
    EXPECT_GT(Normal(mesh, 0).z, 0.999);
    ASSERT_EQ(mesh.m_uvmaps.Get(0).m_pols.Count(), 1);
    const DynamicArray<int>& e = mesh.m_uvmaps.Get(0).m_pols.Get(0);
    ASSERT_EQ(e.Count(), 4);
    const std::map<int, Vec2<double>> want = {{0, {1, 10}}, {1, {2, 20}}, {2, {3, 30}}, {3, {0, 0}}};
    for (int c = 0; c < 4; c++) {
        const Vec2<double>& uv = mesh.m_uvmaps.Get(0).m_uv.Get(e.Get(c));
        EXPECT_EQ(uv, want.at(quad.PntI(c))) << "corner " << c;
    }
    // The lists built for the merge describe the old numbering.
    EXPECT_FALSE(mesh.poltop.IsTopoPntPolI());
}

// Two triangles folded about their shared edge by angle, and a strip of
// eleven quads each turned by step from the one before.
TEST(PolysCoplanar, NeighboursGroupByTheAngleBetweenThemNotAgainstTheGroup)
{
    struct Case {
        int quads;
        double step;
        int groups;
        bool clean;
    } cases[] = {{1, 0.0015, 2, false}, {1, 0.0005, 1, false}, {10, 0.0005, 1, false}, {10, 0.0005, 1, true}};
    for (const Case& c : cases) {
        Polys mesh(nullptr);
        // Profile in x-z: point i at y = 0 and y = 1.
        V p(0, 0, 0);
        for (int i = 0; i <= c.quads + 1; i++) {
            AddPnts(mesh, {p, p + V(0, 1, 0)});
            p += V(std::cos(i * c.step), 0, std::sin(i * c.step));
        }
        for (int i = 0; i <= c.quads; i++)
            AddPol(mesh, {2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1});
        Polys result(nullptr);
        DynamicArray<int> replaced;
        mesh.MergeCoplanarPols(result, replaced, c.clean, true, 0.001);
        if (c.groups == 1) {
            ASSERT_EQ(result.m_pols.Count(), 1) << c.quads << " " << c.step;
            EXPECT_EQ(replaced.Count(), c.quads + 1);
            // The clean-up leaves the four corners: every other point turns
            // by one step only.
            const Pol& merged = result.m_pols.Get(0);
            EXPECT_EQ(merged.Count(), c.clean ? 4 : 2 * (c.quads + 2));
            for (int k = 0; k < (c.clean ? 4 : 0); k++) {
                EXPECT_TRUE(merged.PntI(k) <= 1 || merged.PntI(k) >= 2 * c.quads + 2) << merged.PntI(k);
            }
        } else {
            EXPECT_EQ(result.m_pols.Count(), 0);
            EXPECT_EQ(replaced.Count(), 0);
        }
        EXPECT_TRUE(mesh.poltop.IsTopoPntPolI());
    }
}

// A half cylinder of radius 0.45 divided into quads whose neighbours turn
// by less than the angle tolerance of 0.1: with a distance limit no merged
// face holds a point further than the limit from the plane of its first
// member (two limits apart across the face), so the curve keeps its shape;
// a limit beyond the radius, or none, lets the whole strip merge. The quads
// are listed in order and interleaved (odd ones first), so that groups also
// meet groups.
TEST(PolysCoplanar, ADistanceLimitKeepsAFinelyDividedCurveFromMergingFlat)
{
    struct Case {
        int quads;
        double dist;
        bool interleaved;
        bool one;
    } cases[] = {{64, 5e-4, false, false},  {64, 5e-4, true, false}, {1024, 5e-4, false, false},
                 {1024, 1e-5, true, false}, {64, 1.0, true, true},   {64, INFINITY, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quads << " quads, limit " << c.dist << (c.interleaved ? ", interleaved" : ""));
        Polys mesh(nullptr);
        const double r = 0.45;
        for (int i = 0; i <= c.quads; i++) {
            const double a = std::numbers::pi * i / c.quads;
            AddPnts(mesh, {V(r * std::cos(a), r * std::sin(a), 0), V(r * std::cos(a), r * std::sin(a), 1)});
        }
        for (int k = 0; k < c.quads; k++) {
            const int i = !c.interleaved ? k : k < c.quads / 2 ? 2 * k + 1 : 2 * (k - c.quads / 2);
            AddPol(mesh, {2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2});
        }
        Polys result(nullptr);
        DynamicArray<int> replaced;
        mesh.MergeCoplanarPols(result, replaced, false, true, 0.1, c.dist);
        if (c.one) {
            ASSERT_EQ(result.m_pols.Count(), 1);
            EXPECT_EQ(replaced.Count(), c.quads);
            continue;
        }
        // The fewest faces a limit allows: the sagitta of a face's arc of
        // angle phi, r (1 - cos(phi / 2)), stays within two limits.
        const double phi = 2 * std::acos(1 - 2 * c.dist / r);
        EXPECT_GE(result.m_pols.Count() + (c.quads - replaced.Count()), int(std::floor(std::numbers::pi / phi)));
        for (int k = 0; k < result.m_pols.Count(); k++) {
            const Pol& pol = result.m_pols.Get(k);
            // The face's plane by its area vector (Newell's).
            V n;
            for (int j = 0; j < pol.Count(); j++) {
                const V& p = pol.PntPos(j);
                const V& q = pol.PntPos((j + 1) % pol.Count());
                n += V((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
            }
            n.Normalize();
            double lo = 1e300, hi = -1e300;
            for (int j = 0; j < pol.Count(); j++) {
                lo = std::min(lo, n.Dot(pol.PntPos(j)));
                hi = std::max(hi, n.Dot(pol.PntPos(j)));
            }
            EXPECT_LE(hi - lo, 2 * c.dist + 1e-12) << "face " << k;
        }
    }
}

// A face 5 wide and beside it, across their shared edge, a strip 0.2 wide
// turned off the face's plane: the strip's far edge stays within the
// distance limit of the face's plane, the face's far edge leaves the
// strip's when the turn is more than a rounding. They merge only where
// each lies on the other's plane, whichever of them comes first.
TEST(PolysCoplanar, APieceMergesWithAFaceOnlyWhereEachLiesOnTheOthersPlane)
{
    struct Case {
        double turn;
        bool one;
    } cases[] = {{0.0032, false}, {0.004, false}, {1e-5, true}, {0, true}};
    const double limit = 1e-3;
    for (const Case& c : cases)
        for (const bool strip_first : {false, true}) {
            SCOPED_TRACE(testing::Message() << "turn " << c.turn << (strip_first ? ", strip first" : ", face first"));
            Polys mesh(nullptr);
            AddPnts(mesh, {V(0, 0, 0), V(5, 0, 0), V(5, 1, 0), V(0, 1, 0),
                           V(-0.2 * std::cos(c.turn), 0, 0.2 * std::sin(c.turn)),
                           V(-0.2 * std::cos(c.turn), 1, 0.2 * std::sin(c.turn))});
            if (strip_first)
                AddPol(mesh, {4, 0, 3, 5});
            AddPol(mesh, {0, 1, 2, 3});
            if (!strip_first)
                AddPol(mesh, {4, 0, 3, 5});
            Polys result(nullptr);
            DynamicArray<int> replaced;
            mesh.MergeCoplanarPols(result, replaced, false, true, 0.1, limit);
            EXPECT_EQ(result.m_pols.Count(), c.one ? 1 : 0);
            EXPECT_EQ(replaced.Count(), c.one ? 2 : 0);
        }
}

// A flat face cut into a piece 5 long and a strip 0.05 wide beside it, the
// strip's far edge lifted off the face's plane: its plane turns by the lift
// over its width, which stands the piece's far end off by far more than the
// limit. Cut from one source polygon and both within the limit of its plane
// they are one face; from two sources, from none, or lifted past the limit
// they stay apart.
TEST(PolysCoplanar, PiecesOfOneSourcePolygonMergeWithinTheLimitOfItsPlane)
{
    const double limit = 1e-3;
    Polys sources(nullptr);
    AddPnts(sources, {V(-0.05, 0, 0), V(5, 0, 0), V(5, 1, 0), V(-0.05, 1, 0)});
    AddPol(sources, {0, 1, 2, 3});
    AddPol(sources, {0, 1, 2, 3});
    struct Case {
        double lift;
        int face, strip;
        bool one;
    } cases[] = {{0.6, 0, 0, true}, {0.95, 1, 1, true}, {0.6, 0, 1, false},
                 {0.6, -1, -1, false}, {1.5, 0, 0, false}, {0, -1, -1, true}};
    for (const Case& c : cases)
        for (const bool strip_first : {false, true}) {
            SCOPED_TRACE(testing::Message() << "lift " << c.lift << ", sources " << c.face << " " << c.strip
                                            << (strip_first ? ", strip first" : ", face first"));
            Polys mesh(nullptr);
            AddPnts(mesh, {V(0, 0, 0), V(5, 0, 0), V(5, 1, 0), V(0, 1, 0), V(-0.05, 0, c.lift * limit),
                           V(-0.05, 1, c.lift * limit)});
            const auto add = [&](std::initializer_list<int> loop, int source) {
                mesh.m_pols.GetM(AddPol(mesh, loop)).m_source = source;
            };
            if (strip_first)
                add({4, 0, 3, 5}, c.strip);
            add({0, 1, 2, 3}, c.face);
            if (!strip_first)
                add({4, 0, 3, 5}, c.strip);
            Polys result(nullptr);
            DynamicArray<int> replaced;
            mesh.MergeCoplanarPols(result, replaced, false, true, 0.1, limit, &sources);
            EXPECT_EQ(result.m_pols.Count(), c.one ? 1 : 0);
            EXPECT_EQ(replaced.Count(), c.one ? 2 : 0);
        }
}

TEST(PolysCoplanar, FourQuadsAroundAHoleBecomeOneBridgedLoop)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V(0, 0, 0), V(3, 0, 0), V(3, 3, 0), V(0, 3, 0), V(1, 1, 0), V(2, 1, 0), V(2, 2, 0), V(1, 2, 0)});
    for (int k = 0; k < 4; k++)
        AddPol(mesh, {k, (k + 1) % 4, 4 + (k + 1) % 4, 4 + k});

    mesh.MergeCoplanar(true, true, 0.001);

    ASSERT_EQ(mesh.m_pols.Count(), 1);
    const std::vector<int> loop = IndexVals(mesh.m_pols.Get(0).m_polpnt);
    ASSERT_EQ(loop.size(), 10u);
    std::vector<int> twice;
    for (int p = 0; p < 8; p++) {
        const auto n = std::count(loop.begin(), loop.end(), p);
        EXPECT_GE(n, 1) << p;
        if (n == 2)
            twice.push_back(p);
    }
    // The bridge joins an outer corner to the inner corner of the same quad.
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(twice[1], twice[0] + 4);
    EXPECT_DOUBLE_EQ(LoopArea(mesh, 0), 8);
}

// A slab from z = 0 to 1 whose top is made of the given anticlockwise loops
// of (x, y) corners, its bottom of the same loops reversed (first corners
// kept), its sides one quadrilateral per outline edge; merged in place, the
// slab must stay closed and outward with one face on top and one below,
// whichever corner the loops, and so the merged outlines, start at.
TEST(PolysCoplanar, MergedFacesKeepTheFacingOfTheirMembersWhereverTheirLoopsStart)
{
    using Loop = std::vector<std::pair<int, int>>;
    const struct Case {
        const char* name;
        std::vector<Loop> top;
        double area;
    } cases[] = {
        {"a U of five squares, the first starting at an inner corner",
         {{{1, 1}, {1, 2}, {0, 2}, {0, 1}},
          {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
          {{1, 0}, {2, 0}, {2, 1}, {1, 1}},
          {{2, 0}, {3, 0}, {3, 1}, {2, 1}},
          {{2, 1}, {3, 1}, {3, 2}, {2, 2}}},
         5},
        {"eight squares round a hole, the first starting at a corner of the hole",
         {{{1, 1}, {0, 1}, {0, 0}, {1, 0}},
          {{1, 0}, {2, 0}, {2, 1}, {1, 1}},
          {{2, 0}, {3, 0}, {3, 1}, {2, 1}},
          {{2, 1}, {3, 1}, {3, 2}, {2, 2}},
          {{2, 2}, {3, 2}, {3, 3}, {2, 3}},
          {{1, 2}, {2, 2}, {2, 3}, {1, 3}},
          {{0, 2}, {1, 2}, {1, 3}, {0, 3}},
          {{0, 1}, {1, 1}, {1, 2}, {0, 2}}},
         8},
        {"an L starting at its reflex corner beside a square",
         {{{1, 1}, {1, 2}, {0, 2}, {0, 0}, {2, 0}, {2, 1}}, {{2, 0}, {3, 0}, {3, 1}, {2, 1}}},
         4},
        {"an L starting at its reflex corner alone, a straight-through corner on its long side",
         {{{1, 1}, {1, 2}, {0, 2}, {0, 0}, {1, 0}, {2, 0}, {2, 1}}},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polys mesh(nullptr);
        std::map<std::pair<int, int>, int> at;
        const auto pnt = [&](std::pair<int, int> q, int z) {
            const std::pair<int, int> key(3 * q.first + z, q.second);
            if (at.count(key) == 0) {
                at[key] = mesh.m_pnts.Count();
                mesh.m_pnts.AddPnt(V(q.first, q.second, z));
            }
            return at[key];
        };
        std::map<std::pair<int, int>, int> uses;
        for (const Loop& loop : c.top) {
            DynamicArray<int> top;
            for (std::size_t k = 0; k < loop.size(); k++) {
                top.AddItemToArray(pnt(loop[k], 1), 4);
                uses[{pnt(loop[k], 1), pnt(loop[(k + 1) % loop.size()], 1)}]++;
            }
            ASSERT_TRUE(mesh.AddPolFromIndexes(top, 4));
        }
        for (const Loop& loop : c.top) {
            DynamicArray<int> bottom;
            bottom.AddItemToArray(pnt(loop[0], 0), 4);
            for (std::size_t k = loop.size() - 1; k > 0; k--)
                bottom.AddItemToArray(pnt(loop[k], 0), 4);
            ASSERT_TRUE(mesh.AddPolFromIndexes(bottom, 4));
        }
        for (const Loop& loop : c.top)
            for (std::size_t k = 0; k < loop.size(); k++) {
                const std::pair<int, int> a = loop[k];
                const std::pair<int, int> b = loop[(k + 1) % loop.size()];
                if (uses.count({pnt(b, 1), pnt(a, 1)}) == 0)
                    AddPol(mesh, {pnt(a, 0), pnt(b, 0), pnt(b, 1), pnt(a, 1)});
            }
        ASSERT_TRUE(orbak_testing::MeshTopology(mesh).closed);

        mesh.MergeCoplanar(true, true, 0.001);

        EXPECT_TRUE(orbak_testing::MeshTopology(mesh).closed);
        EXPECT_NEAR(orbak_testing::SignedVolume(mesh), c.area, 1e-12);
        std::vector<double> up;
        for (int p = 0; p < mesh.m_pols.Count(); p++) {
            const V a = orbak_testing::AreaVector(mesh.m_pols.Get(p));
            if (std::fabs(a.z) > 1e-12)
                up.push_back(a.z);
        }
        std::sort(up.begin(), up.end());
        EXPECT_EQ(up, (std::vector<double>{-c.area, c.area}));
    }
}

TEST(PolysCoplanar, MergeClassesOfTheSinkKeepNeighboursApart)
{
    for (const bool same : {true, false}) {
        ClassSink sink;
        sink.classes = {true, same};
        sink.m_elem_pnt.AddNew(2);
        sink.m_elem_pnt.AddNew(2);
        Polys mesh(&sink);
        AddPnts(mesh, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)});
        AddPol(mesh, {0, 1, 2});
        AddPol(mesh, {0, 2, 3});
        mesh.m_pols.GetM(0).Attr1 = 0;
        mesh.m_pols.GetM(1).Attr1 = 1;
        mesh.MergeCoplanar(true, true, 0.001);
        EXPECT_EQ(mesh.m_pols.Count(), same ? 1 : 2) << same;
    }
}

// A pentagon over a square whose point 1 lies on the straight edge from 0 to
// 2; every point read from sink point of its number, the polygon from sink
// element 0.
TEST(PolysCoplanar, StraightThroughPointsGoUnlessGeometryOutsideUsesThem)
{
    struct Case {
        bool merge;
        bool outsideUser;
        int corners;
    } cases[] = {{true, false, 4}, {false, false, 4}, {true, true, 5}};
    for (const Case& c : cases) {
        orbak_testing::TestQuadElem sink;
        for (int e = 0; e < 2; e++)
            sink.m_elem_pnt.AddNew(2);
        for (int p = 0; p < 5; p++) {
            DynamicArray<int>& users = sink.m_pnt_elem.AddNew(5);
            users.AddItemToArray(0, 2);
            if (p == 1 && c.outsideUser)
                users.AddItemToArray(1, 2);
        }
        Polys mesh(&sink);
        AddPnts(mesh, {V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(2, 2, 0), V(0, 2, 0)});
        for (int p = 0; p < 5; p++) {
            mesh.m_pnts.PntsArrayM().GetM(p).m_state = 0;
            mesh.m_pnts.PntsArrayM().GetM(p).m_elempnt = p;
        }
        AddPol(mesh, {0, 1, 2, 3, 4});
        mesh.m_pols.GetM(0).SetAttrs(0, 2, 3, 4);

        Polys result(&sink);
        DynamicArray<int> replaced;
        mesh.MergeCoplanarPols(result, replaced, true, c.merge, 0.001);

        EXPECT_EQ(mesh.m_pols.Count(), 1);
        if (c.corners == 5) {
            EXPECT_EQ(result.m_pols.Count(), 0);
            EXPECT_EQ(replaced.Count(), 0);
            continue;
        }
        ASSERT_EQ(result.m_pols.Count(), 1) << c.merge;
        EXPECT_EQ(IndexVals(replaced), std::vector<int>{0});
        const std::vector<int> loop = IndexVals(result.m_pols.Get(0).m_polpnt);
        EXPECT_EQ(std::count(loop.begin(), loop.end(), 1), 0);
        EXPECT_EQ(loop.size(), 4u);
        EXPECT_EQ(result.m_pols.Get(0).Attr2, 2);
        EXPECT_GT(Normal(result, 0).z, 0.999) << c.merge;
    }
}

// An L whose loop starts at its reflex corner, there the corner's normal
// points the other way: merged from two quads or one polygon cleaned of a
// straight-through point, it keeps facing as its loops ran (+z).
TEST(PolysCoplanar, AMergedOrCleanedLoopFromAReflexCornerKeepsItsFacing)
{
    for (const bool two : {true, false}) {
        SCOPED_TRACE(two ? "two quads" : "one polygon");
        Polys mesh(nullptr);
        AddPnts(mesh, {V(1, 1, 0), V(0, 1, 0), V(0, 0, 0), V(1, 0, 0), V(3, 0, 0), V(3, 2, 0), V(1, 2, 0)});
        if (two) {
            AddPol(mesh, {0, 1, 2, 3});
            AddPol(mesh, {3, 4, 5, 6, 0});
        } else {
            AddPol(mesh, {0, 1, 2, 3, 4, 5, 6});
        }
        Polys result(nullptr);
        DynamicArray<int> replaced;
        mesh.MergeCoplanarPols(result, replaced, true, true, 0.001);
        ASSERT_EQ(result.m_pols.Count(), 1);
        const std::vector<int> loop = IndexVals(result.m_pols.Get(0).m_polpnt);
        EXPECT_EQ(loop.size(), 6u);
        EXPECT_EQ(std::count(loop.begin(), loop.end(), 3), 0);
        EXPECT_NEAR(LoopArea(result, 0), 5, 1e-12);
    }
}

TEST(PolysCoplanar, APolygonWithoutANormalIsRemovedOneWithAStraightFirstCornerIsNot)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(2, 1, 0), V(0, 1, 0), V(5, 5, 5), V(6, 6, 6)});
    // First corner at 1, straight through; its neighbour a plain triangle.
    AddPol(mesh, {1, 2, 3, 4, 0});
    AddPol(mesh, {5, 6});
    Polys result(nullptr);
    DynamicArray<int> replaced;
    mesh.MergeCoplanarPols(result, replaced, false, true, 0.001);
    EXPECT_NE(mesh.m_pols.GetP(0), nullptr);
    EXPECT_EQ(mesh.m_pols.GetP(1), nullptr);
    EXPECT_EQ(result.m_pols.Count(), 0);
    // Merging needs every slot filled; the clean-up alone passes empty ones.
    Polys again(nullptr);
    DynamicArray<int> none;
    mesh.MergeCoplanarPols(again, none, true, false, 0.001);
    Polys third(nullptr);
    EXPECT_ASRT(mesh.MergeCoplanarPols(third, none, true, true, 0.001), "Get",
                "index>=0 && index<Count() && m_array[index]!=nullptr");
}

// In place the merge must leave what the full run leaves, whether the mesh
// has anything to merge or clean or not: the loops, the points, the maps.
TEST(PolysCoplanar, InPlaceEqualsTheFullRunWithOrWithoutAnythingToDo)
{
    using Build = void (*)(Polys&);
    const struct Case {
        const char* name;
        Build build;
        bool changes;
    } cases[] = {
        {"unit cube",
         [](Polys& m) {
             AddPnts(m, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0), V(0, 0, 1), V(1, 0, 1), V(1, 1, 1),
                         V(0, 1, 1)});
             AddPol(m, {0, 3, 2, 1});
             AddPol(m, {4, 5, 6, 7});
             AddPol(m, {0, 1, 5, 4});
             AddPol(m, {1, 2, 6, 5});
             AddPol(m, {2, 3, 7, 6});
             AddPol(m, {3, 0, 4, 7});
         },
         false},
        {"coplanar quads meeting at a corner only",
         [](Polys& m) {
             AddPnts(m, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0), V(2, 1, 0), V(2, 2, 0), V(1, 2, 0)});
             AddPol(m, {0, 1, 2, 3});
             AddPol(m, {2, 4, 5, 6});
         },
         false},
        {"coplanar quads sharing an edge",
         [](Polys& m) {
             AddPnts(m, {V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(2, 1, 0), V(1, 1, 0), V(0, 1, 0)});
             AddPol(m, {0, 1, 4, 5});
             AddPol(m, {1, 2, 3, 4});
         },
         true},
        {"a straight-through corner",
         [](Polys& m) {
             AddPnts(m, {V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(2, 2, 0), V(0, 2, 0)});
             AddPol(m, {0, 1, 2, 3, 4});
         },
         true},
        {"a straight-through corner another polygon turns at",
         [](Polys& m) {
             AddPnts(m, {V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(2, 2, 0), V(0, 2, 0), V(1, 0, -1)});
             AddPol(m, {0, 1, 2, 3, 4});
             AddPol(m, {0, 5, 1});
         },
         false},
        {"a polygon without a normal",
         [](Polys& m) {
             AddPnts(m, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(5, 5, 5), V(6, 6, 6)});
             AddPol(m, {0, 1, 2});
             AddPol(m, {3, 4});
         },
         true},
    };
    const auto loops = [](const Polys& m) {
        std::vector<std::vector<int>> out;
        for (int p = 0; p < m.m_pols.Count(); p++)
            out.push_back(IndexVals(m.m_pols.Get(p).m_polpnt));
        return out;
    };
    for (const Case& c : cases) {
        Polys in_place(nullptr);
        c.build(in_place);
        UVMaps::AddUVMap(in_place.m_uvmaps, "uv", in_place.m_pols.Count());
        const std::vector<std::vector<int>> before = loops(in_place);
        const int pnts_before = in_place.m_pnts.Count();
        in_place.MergeCoplanar(true, true, 0.001);

        Polys full(nullptr);
        c.build(full);
        UVMaps::AddUVMap(full.m_uvmaps, "uv", full.m_pols.Count());
        Polys result(nullptr);
        DynamicArray<int> replaced;
        full.MergeCoplanarPols(result, replaced, true, true, 0.001);
        full.RemapShpInstPols(replaced);
        full.CompactPols();
        full.AddPolsCopies(result);
        full.poltop.FreePntPolI();

        EXPECT_EQ(loops(in_place), loops(full)) << c.name;
        EXPECT_EQ(in_place.m_pnts.Count(), full.m_pnts.Count()) << c.name;
        ASSERT_EQ(in_place.m_uvmaps.Count(), 1) << c.name;
        EXPECT_EQ(in_place.m_uvmaps.Get(0).m_pols.Count(), full.m_uvmaps.Get(0).m_pols.Count()) << c.name;
        EXPECT_EQ(in_place.m_uvmaps.Get(0).m_uv.Count(), full.m_uvmaps.Get(0).m_uv.Count()) << c.name;
        EXPECT_FALSE(in_place.poltop.IsTopoPntPolI()) << c.name;
        EXPECT_EQ(loops(in_place) != before || in_place.m_pnts.Count() != pnts_before, c.changes) << c.name;
    }
}

}  // namespace

}  // namespace PolysCoplanar_test
