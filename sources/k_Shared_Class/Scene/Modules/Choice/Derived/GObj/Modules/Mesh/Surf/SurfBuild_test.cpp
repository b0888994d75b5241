#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/SurfBuild.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/NSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/CurProfiles.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "testing/CurveTesting.h"
#include "testing/IndexListTesting.h"
#include "testing/SurfMeshTesting.h"

namespace SurfBuild_test {

namespace {

using V = Vec3<double>;
using Chain = Container<BaseSegment<double>>;
using orbak_testing::IndexVals;
using orbak_testing::NewLine;
using orbak_testing::NewNurbs;

void Add(Chain& chain, BaseSegment<double>* seg)
{
    chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem, seg, 4);
}

void Store(Points<double>& pnts, std::initializer_list<V> pos)
{
    for (const V& p : pos)
        pnts.AddPnt(p);
}

// A free straight segment.
BaseSegment<double>* FreeLine(const V& a, const V& b)
{
    auto* s = new NurbsSegment<double>();
    orbak_testing::FillFreeSegment(*s, {Vec4<double>(a.x, a.y, a.z, 1), Vec4<double>(b.x, b.y, b.z, 1)}, 1,
                                   {0, 0, 1, 1});
    return s;
}

// The closed polyline of free lines through the points.
void FreePolyline(Chain& chain, const std::vector<V>& p)
{
    for (std::size_t i = 0; i < p.size(); i++)
        Add(chain, FreeLine(p[i], p[(i + 1) % p.size()]));
}

std::vector<int> LoopPnts(const Surf& s)
{
    DynamicArray<int> out;
    s.ExportPnt(out, 0);
    return IndexVals(out);
}

V Normal(const Surf& s)
{
    V n;
    EXPECT_TRUE(s.CalcNorm(n));
    n.Normalize();
    return n;
}


TEST(SurfBuild, RuledSideByEdgeKind)
{
    // 0..3 straight edge ends, 4..9 two curved edges of three points.
    Points<double> pnts;
    Store(pnts, {V(0, 0, 0), V(1, 0, 0), V(0, 0, 1), V(1, 0, 1), V(0, 1, 0), V(1, 2, 0), V(2, 1, 0),
                                 V(0, 1, 1), V(1, 2, 1), V(2, 1, 1)});
    std::unique_ptr<BaseSegment<double>> ab(NewLine(pnts, 0, 1)), cd(NewLine(pnts, 2, 3));
    std::unique_ptr<BaseSegment<double>> low(NewNurbs(pnts, {4, 5, 6}, 2, {0, 0, 0, 1, 1, 1}));
    std::unique_ptr<BaseSegment<double>> high(NewNurbs(pnts, {7, 8, 9}, 2, {0, 0, 0, 1, 1, 1}));
    Container<Surf> surfs;

    ASSERT_EQ(Surf::AddRuledSide(surfs, pnts, *ab, *cd), 0);
    ASSERT_TRUE(surfs.Get(0).IsFSurf());
    EXPECT_EQ(LoopPnts(surfs.Get(0)), (std::vector<int>{0, 2, 3, 1}));
    EXPECT_EQ(surfs.Get(0).Attr3, -1);

    ASSERT_EQ(Surf::AddRuledSide(surfs, pnts, *low, *high), 1);
    ASSERT_TRUE(surfs.Get(1).IsNSurf());
    const NurbsSurface<double>& patch = static_cast<const NSurf&>(surfs.Get(1)).Patch();
    EXPECT_EQ(patch.CountU(), 3);
    EXPECT_EQ(patch.CountV(), 2);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(patch.NetPntI(i, 0), 4 + i);
        EXPECT_EQ(patch.NetPntI(i, 1), 7 + i);
    }

    EXPECT_EQ(Surf::AddRuledSide(surfs, pnts, *ab, *high), -1);
    EXPECT_EQ(Surf::AddRuledSide(surfs, pnts, *low, *cd), -1);
    EXPECT_EQ(surfs.Count(), 2);

    // Edges along +x, top above bottom: the flat side faces +y, the patch
    // -y; a swept side faces +y whatever its edges' kind.
    EXPECT_GT(Normal(surfs.Get(0)).y, 0.99);
    EXPECT_LT(Normal(surfs.Get(1)).y, -0.99);
    ASSERT_EQ(Surf::AddSweptSide(surfs, pnts, *ab, *cd), 2);
    ASSERT_EQ(Surf::AddSweptSide(surfs, pnts, *low, *high), 3);
    EXPECT_EQ(LoopPnts(surfs.Get(2)), (std::vector<int>{0, 2, 3, 1}));
    EXPECT_GT(Normal(surfs.Get(3)).y, 0.99);
    EXPECT_EQ(Surf::AddSweptSide(surfs, pnts, *ab, *high), -1);
}

TEST(SurfBuild, SidesBetweenMatchingLoopsFaceOut)
{
    Points<double> pnts;
    Chain low, up, hole;
    FreePolyline(low, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)});
    FreePolyline(up, {V(0, 0, 1), V(1, 0, 1), V(1, 1, 1), V(0, 1, 1)});
    FreePolyline(hole, {V(0.25, 0.25, 1), V(0.25, 0.75, 1), V(0.75, 0.75, 1), V(0.75, 0.25, 1)});
    FSurf bottom(pnts, low), top(pnts, up), holed(pnts, up);
    FSurf::AddHoleSegs(holed, hole, 1);
    for (FSurf* s : {&bottom, &top, &holed})
        s->RefreshNewPnt(pnts);
    Container<Surf> surfs;
    Surf::AddSidesBetween(surfs, pnts, bottom, holed);
    EXPECT_EQ(surfs.Count(), 0);

    bottom.SetAttrs(3, 4, 5);
    Surf::AddSidesBetween(surfs, pnts, bottom, top);
    ASSERT_EQ(surfs.Count(), 4);
    for (int i = 0; i < 4; i++) {
        const Surf& side = surfs.Get(i);
        EXPECT_EQ(side.Attr3, 5);
        V c;
        side.CalcCenter(c);
        const V out = c - V(0.5, 0.5, c.z);
        EXPECT_GT(Normal(side).Dot(out), 0.99 * out.Length()) << "side " << i;
    }
}

TEST(SurfBuild, SlabFromProfileLoops)
{
    Container<Chain> loops;
    FreePolyline(loops.AddNew(2), {V(0, 0, 0), V(2, 0, 0), V(2, 2, 0), V(0, 2, 0)});
    FreePolyline(loops.AddNew(2), {V(0.5, 0.5, 0), V(0.5, 1.5, 0), V(1.5, 1.5, 0), V(1.5, 0.5, 0)});
    const V dir(0, 0, 1);

    {
        Points<double> pnts;
        Container<Surf> surfs;
        FSurf::AddFromSegs(surfs, pnts, loops, dir, 7, 0, 0.5);
        ASSERT_EQ(surfs.Count(), 1);
        EXPECT_EQ(surfs.Get(0).Attr3, 7);
        EXPECT_EQ(surfs.Get(0).IhCount(), 2);
        EXPECT_DOUBLE_EQ(surfs.Get(0).Box().m_min.z, 0.5);
        EXPECT_EQ(pnts.Count(), 8);
    }

    Points<double> pnts;
    Container<Surf> surfs;
    FSurf::AddFromSegs(surfs, pnts, loops, dir, 7, 3, 0.5);
    // Eight sides, then the top cap, then the bottom one.
    ASSERT_EQ(surfs.Count(), 10);
    const Surf& top = surfs.Get(8);
    const Surf& bottom = surfs.Get(9);
    EXPECT_DOUBLE_EQ(top.Box().m_min.z, 3.5);
    EXPECT_DOUBLE_EQ(bottom.Box().m_max.z, 0.5);
    EXPECT_GT(Normal(top).z, 0.99);
    EXPECT_LT(Normal(bottom).z, -0.99);
    EXPECT_EQ(pnts.Count(), 16);
    std::vector<int> b = LoopPnts(bottom), t = LoopPnts(top);
    for (int i : b)
        for (int j : t)
            EXPECT_NE(i, j);
    // Outline sides face away from the centre, hole sides towards it.
    for (int i = 0; i < 8; i++) {
        V c;
        surfs.Get(i).CalcCenter(c);
        const V out = c - V(1, 1, c.z);
        const double along = Normal(surfs.Get(i)).Dot(out) / out.Length();
        EXPECT_NEAR(std::fabs(along), 1.0, 1e-9) << "side " << i;
        EXPECT_EQ(along > 0, out.Length() > 0.9) << "side " << i;
        EXPECT_EQ(surfs.Get(i).Attr3, 7);
    }
}

// Two unit squares side by side on points 0..5, sharing the edge 1-2.
struct TwoSquares {
    Polys mesh{nullptr};
    // The extrusion's store and surfaces.
    Points<double> out_pnts;
    Container<Surf> out;
    TwoSquares()
    {
        for (const V& p : {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0), V(2, 0, 0), V(2, 1, 0)})
            mesh.m_pnts.AddPnt(p);
        for (std::initializer_list<int> loop : {std::initializer_list<int>{0, 1, 2, 3}, {1, 4, 5, 2}}) {
            DynamicArray<int> idx;
            for (int i : loop)
                idx.AddItemToArray(i, 4);
            auto* s = new FSurf(mesh.m_pnts);
            FSurf::AllocEdgCurve(*s, idx);
            AppendSurf(mesh.m_surfs, s, 8);
        }
        mesh.AllocTopo();
    }
    // Extrudes the selected squares by 1 along z; their answers.
    std::vector<bool> Extrude(std::initializer_list<int> chosen)
    {
        return orbak_testing::ExtrudeAlongZ(mesh, chosen, out_pnts, out);
    }
};

TEST(SurfBuild, ExtrudedNeighboursShareTheirTopEdge)
{
    TwoSquares t;
    EXPECT_EQ(t.Extrude({0, 1}), (std::vector<bool>{true, true}));
    // A's top and its three sides, B's top and its three sides.
    ASSERT_EQ(t.out.Count(), 8);
    const Surf& topA = t.out.Get(0);
    const Surf& topB = t.out.Get(4);
    std::vector<int> a = LoopPnts(topA), b = LoopPnts(topB);
    std::vector<int> common;
    for (int i : a)
        if (std::find(b.begin(), b.end(), i) != b.end())
            common.push_back(i);
    ASSERT_EQ(common.size(), 2u);
    for (int i : common) {
        const V& p = t.out_pnts.PntsArray().Get(i).m_pos;
        EXPECT_DOUBLE_EQ(p.x, 1);
        EXPECT_DOUBLE_EQ(p.z, 1);
    }
    // Six top points and the six bottom ones.
    EXPECT_EQ(t.out_pnts.Count(), 12);
    for (int i : {1, 2, 3, 5, 6, 7}) {
        V c;
        t.out.Get(i).CalcCenter(c);
        EXPECT_NE(c.x, 1.0) << "a side along the shared edge, surface " << i;
    }
}

TEST(SurfBuild, ExtrudeAlongASharedEdgeAnswersFalse)
{
    TwoSquares t;
    EXPECT_EQ(t.Extrude({0}), std::vector<bool>{false});
    // A's top and all four of its sides.
    EXPECT_EQ(t.out.Count(), 5);
}

// n stations along a slanted line, 0.5 apart in Z, framed by the world
// axes; closed, the first once more at the end.
Container<DynamicArray<CSys<double>>> Stations(int n, bool closed)
{
    Container<DynamicArray<CSys<double>>> out;
    DynamicArray<CSys<double>>& list = out.AddNew(1);
    for (int i = 0; i < n; i++)
        list.AddItemToArray(CSys<double>(V(1, 0, 0), V(0, 1, 0), V(0, 0, -1), V(0.1 * i, 0, 0.5 * i)), n + 1);
    if (closed)
        list.AddItemToArray(CSys<double>(list.Get(0)), 1);
    return out;
}

// The tube of profile through n stations, frozen.
std::unique_ptr<Polys> Tube(const Chain& profile, int n, bool closed)
{
    auto mesh = std::make_unique<Polys>(nullptr);
    DynamicArray<int> made;
    Surf::RuledSurfs(mesh->m_surfs, mesh->m_pnts, Stations(n, closed), made, closed, profile, 1.5, 1);
    EXPECT_EQ(made.Count(), mesh->m_surfs.Count());
    mesh->RefreshSurfTop();
    mesh->FreezeSurfs(8);
    return mesh;
}

void ExpectSameMesh(const Polys& a, const Polys& b)
{
    ASSERT_EQ(b.m_surfs.Count(), a.m_surfs.Count());
    ASSERT_EQ(b.m_pnts.Count(), a.m_pnts.Count());
    for (int i = 0; i < a.m_pnts.Count(); i++) {
        const V p = a.m_pnts.PntsArray().Get(i).m_pos;
        const V q = b.m_pnts.PntsArray().Get(i).m_pos;
        EXPECT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z) << "point " << i;
    }
    ASSERT_EQ(b.m_pols.Count(), a.m_pols.Count());
    for (int k = 0; k < a.m_pols.Count(); k++) {
        ASSERT_EQ(b.PolP(k)->Count(), a.PolP(k)->Count()) << "polygon " << k;
        for (int c = 0; c < a.PolP(k)->Count(); c++)
            EXPECT_EQ(b.PolP(k)->PntI(c), a.PolP(k)->PntI(c)) << "polygon " << k;
    }
}

// The rows of a tube are made over the segments of earlier tubes' rows: a
// tube is the same whatever was swept before it, tubes of another kind of
// segment, of fewer segments or of more stations than are kept in between.
TEST(SurfBuild, RuledSurfsOfAProfileDoNotDependOnTheTubesBefore)
{
    Chain circle;
    CUR::AllocCircleArcs(circle, 0.2);
    Chain square;
    CUR::AllocSquareLines(square, 0.3);
    Chain half;
    CUR::AllocCircleArcs(half, 0.25);
    half.DeleteLast();
    half.DeleteLast();
    struct Case {
        const Chain* profile;
        int stations;
        bool closed;
        int surfaces;
    };
    const Case cases[] = {{&circle, 3, false, 8},
                          {&square, 12, false, 44},
                          {&half, 2, false, 2},
                          {&circle, 10, true, 40},
                          {&square, 3, false, 8}};
    std::vector<std::unique_ptr<Polys>> first;
    for (const Case& c : cases) {
        first.push_back(Tube(*c.profile, c.stations, c.closed));
        EXPECT_EQ(first.back()->m_surfs.Count(), c.surfaces);
    }
    // Each again, after all the others.
    for (std::size_t i = 0; i < std::size(cases); i++) {
        for (std::size_t j = 0; j < std::size(cases); j++)
            if (j != i)
                Tube(*cases[j].profile, cases[j].stations, cases[j].closed);
        ExpectSameMesh(*first[i], *Tube(*cases[i].profile, cases[i].stations, cases[i].closed));
    }
}

} // namespace

} // namespace SurfBuild_test
