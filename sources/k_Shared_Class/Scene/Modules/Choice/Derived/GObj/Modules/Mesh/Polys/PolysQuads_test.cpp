// Quads fitted over mesh polygons and the walk from quad to quad.
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/UV/QuadPolygon.h"
#include "_KTL_/Data_Structures/Arrays/Container2D.h"
#include "testing/CursTesting.h"
#include "testing/IndexListTesting.h"
#include "testing/PolysTesting.h"

namespace PolysQuads_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

CSys<double> World()
{
    CSys<double> cs;
    cs.SetIdentity();
    return cs;
}

// One polygon through new points at pnts, in their order; its loop.
std::vector<int> AddPolThrough(Polys& mesh, const std::vector<V>& pnts)
{
    std::vector<int> loop;
    for (const V& p : pnts)
        loop.push_back(mesh.m_pnts.AddPnt(p));
    EXPECT_TRUE(mesh.AddPolFromIndexes(IndexList(loop), 1));
    return loop;
}

std::vector<int> Corners(const QuadPolygon<double>& q)
{
    std::vector<int> out;
    for (int k = 0; k < q.m_corner.Count(); k++)
        out.push_back(q.m_corner.Get(k));
    return out;
}

// A quad whose side runs from point a to point b, all its corners at those
// two ends.
QuadPolygon<double> QuadAlong(int a, int b, int side)
{
    QuadPolygon<double> quad;
    quad.m_pnt.AddItemToArray(a, 2);
    quad.m_pnt.AddItemToArray(b, 2);
    quad.m_corner.Alloc(4);
    for (int k = 0; k < 4; k++)
        quad.m_corner.GetM(k) = k == (side + 1) % 4 ? 1 : 0;
    return quad;
}

TEST(PolysQuads, CornersByPointCountAndRule)
{
    struct Case {
        const char* name;
        std::vector<V> pnts;
        int mode;
        std::vector<int> corners;
    } cases[] = {
        // Four points keep theirs, the one nearest the rectangle's minimum first.
        {"square from its far corner", {V(1, 1, 0), V(0, 1, 0), V(0, 0, 0), V(1, 0, 0)}, 0, {2, 3, 0, 1}},
        // A triangle doubles the corner across from its shortest edge.
        {"3-4-5, edge 0 shortest", {V(0, 0, 0), V(3, 0, 0), V(3, 4, 0)}, 0, {0, 1, 2, 2}},
        {"4-3-5, edge 1 shortest", {V(0, 0, 0), V(4, 0, 0), V(4, 3, 0)}, 0, {0, 1, 2, 0}},
        {"5-4-3, edge 2 shortest", {V(0, 0, 0), V(4, 3, 0), V(0, 3, 0)}, 0, {0, 1, 1, 2}},
        // The reflex corner (position 3) is never one of the sharpest.
        {"pentagon by angle", {V(0, 0, 0), V(4, 0, 0), V(4, 4, 0), V(2, 1, 0), V(0, 4, 0)}, 1, {0, 1, 2, 4}},
        {"thin hexagon by rectangle",
         {V(0, 0, 0), V(5, 0, 0), V(10, 0, 0), V(10, 1, 0), V(5, 1, 0), V(0, 1, 0)},
         0,
         {0, 2, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polys mesh(nullptr);
        const std::vector<int> loop = AddPolThrough(mesh, c.pnts);
        QuadPolygon<double> quad;
        CSys<double> cs = World();
        ASSERT_TRUE(mesh.FitQuad(quad, cs, 0, c.mode, nullptr, -1));
        EXPECT_EQ(quad.m_polI, 0);
        EXPECT_EQ(Corners(quad), c.corners);
        EXPECT_EQ(std::vector<int>(quad.m_pnt.m_array, quad.m_pnt.m_array + quad.m_pnt.Count()), loop);
        // cs now runs from corner 0 towards corner 1, its k kept.
        const V& o = c.pnts[std::size_t(c.corners[0])];
        V x = c.pnts[std::size_t(c.corners[1])] - o;
        x.Normalize();
        ExpectVecNear(cs.m_o, o, 0);
        ExpectVecNear(cs.m_i, x, 1e-15);
        ExpectVecNear(cs.m_k, V(0, 0, 1), 0);
    }
}

// The outline runs the way the polygon turns in its own frame, whether that
// frame's projection is kept on the polygon or not; a polygon through a
// point twice gives its outer ring.
TEST(PolysQuads, OutlineRunsAsThePolygonTurns)
{
    struct Case {
        const char* name;
        std::vector<V> pnts;
        std::vector<int> loop;
        std::vector<int> outline;
        std::vector<int> positions;
    } cases[] = {
        // The reflex first corner makes the own frame's turn clockwise.
        {"L from its reflex corner",
         {V(1, 1, 0), V(1, 2, 0), V(0, 2, 0), V(0, 0, 0), V(2, 0, 0), V(2, 1, 0)},
         {0, 1, 2, 3, 4, 5},
         {5, 4, 3, 2, 1, 0},
         {5, 4, 3, 2, 1, 0}},
        {"convex, listed clockwise", {V(0, 0, 0), V(0, 1, 0), V(1, 1, 0), V(1, 0, 0)}, {0, 1, 2, 3}, {0, 1, 2, 3},
         {0, 1, 2, 3}},
        // A spike from corner 2 out to point 4 and back: the ring without
        // it, from the corner where the split closed it.
        {"with a spike", {V(0, 0, 0), V(2, 0, 0), V(2, 2, 0), V(0, 2, 0), V(3, 3, 0)}, {0, 1, 2, 4, 2, 3},
         {2, 3, 0, 1}, {2, 5, 0, 1}},
    };
    for (const Case& c : cases)
        for (const bool kept : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (kept ? ", projection kept" : ""));
            Polys mesh(nullptr);
            for (const V& p : c.pnts)
                mesh.m_pnts.AddPnt(p);
            ASSERT_TRUE(mesh.AddPolFromIndexes(IndexList(c.loop), 1));
            if (kept)
                mesh.m_pols.GetM(0).Alloc2d();
            QuadPolygon<double> quad;
            CSys<double> cs = World();
            ASSERT_TRUE(mesh.FitQuad(quad, cs, 0, 1, nullptr, -1));
            EXPECT_EQ(std::vector<int>(quad.m_pnt.m_array, quad.m_pnt.m_array + quad.m_pnt.Count()), c.outline);
            EXPECT_EQ(std::vector<int>(quad.m_polpntI.m_array, quad.m_polpntI.m_array + quad.m_polpntI.Count()),
                      c.positions);
        }
}

TEST(PolysQuads, PolygonWithoutThreeOutlinePointsFitsNothing)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V(0, 0, 0), V(1, 0, 0)});
    AddPol(mesh, {0, 1});
    QuadPolygon<double> quad;
    CSys<double> cs = World();
    EXPECT_FALSE(mesh.FitQuad(quad, cs, 0, 0, nullptr, -1));
    EXPECT_EQ(quad.m_polI, -1);
    EXPECT_EQ(quad.m_pnt.Count(), 0);
}

// A plus of unit squares about the square A = (0, 0)-(1, 1): B to its
// right, C below; D shares A's bottom edge as well when asked for.
class QuadWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddPnts(mesh, {V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(0, 1, 0), V(1, 1, 0), V(2, 1, 0), V(0, -1, 0),
                       V(1, -1, 0)});
        A = AddPol(mesh, {0, 1, 4, 3});
        B = AddPol(mesh, {1, 2, 5, 4});
        C = AddPol(mesh, {6, 7, 1, 0});
    }
    void Build()
    {
        mesh.poltop.AllocPntPolI();
        CSys<double> cs = World();
        ASSERT_TRUE(mesh.FitQuad(first, cs, A, 0, nullptr, -1));
        ASSERT_EQ(Corners(first), std::vector<int>({0, 1, 2, 3}));
    }
    Polys mesh{nullptr};
    int A = -1, B = -1, C = -1;
    QuadPolygon<double> first;
};

TEST_F(QuadWalk, SharedEdgeBecomesTheOppositeSide)
{
    Build();
    Container2D<QuadPolygon<double>> grid;
    struct Case {
        int side, polI, shared_side;
    } cases[] = {{0, C, 2}, {1, B, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        QuadPolygon<double> next;
        ASSERT_TRUE(mesh.NextQuad(next, first, grid, c.side, 0));
        EXPECT_EQ(next.m_polI, c.polI);
        int a = -1, b = -1, p = -1, q = -1;
        first.CalcEdgEndPnts(a, b, c.side);
        next.CalcEdgEndPnts(p, q, c.shared_side);
        EXPECT_EQ(p, b);
        EXPECT_EQ(q, a);
    }
}

TEST_F(QuadWalk, NonManifoldOrVisitedSidesLeadNowhere)
{
    AddPol(mesh, {0, 1, 7});
    Build();
    Container2D<QuadPolygon<double>> grid;
    QuadPolygon<double> next;
    // Side 0 borders C and the triangle.
    EXPECT_FALSE(mesh.NextQuad(next, first, grid, 0, 0));
    EXPECT_EQ(next.m_polI, -1);
    // B already in the grid; the empty cells beside it are no polygon.
    grid.Alloc(2, 2);
    grid.SetItemP(1, 0, new QuadPolygon<double>());
    grid.GetItemMP(1, 0)->m_polI = B;
    EXPECT_FALSE(mesh.NextQuad(next, first, grid, 1, 0));
    grid.GetItemMP(1, 0)->m_polI = C;
    EXPECT_TRUE(mesh.NextQuad(next, first, grid, 1, 0));
    EXPECT_EQ(next.m_polI, B);
}

TEST_F(QuadWalk, LineSearchFindsWhatEachStepTakes)
{
    Build();
    Container2D<QuadPolygon<double>> grid;
    QuadPolygon<double> right;
    ASSERT_TRUE(mesh.NextQuad(right, first, grid, 1, 0));
    const QuadPolygon<double>* line[2] = {&first, &right};
    DynamicArray<bool> none, b_taken;
    mesh.MarkGridPols(none, grid);
    mesh.MarkGridPols(b_taken, grid);
    b_taken.GetM(B) = true;
    struct Case {
        int side;
        const DynamicArray<bool>* taken;
        int expect[2];
    } cases[] = {
        {0, &none, {C, -1}},     // C below the first quad, a border below the second
        {1, &none, {B, -1}},     // B right of the first; the second's right is a border
        {1, &b_taken, {-1, -1}}, // B marked taken
        {3, &none, {-1, A}},     // the first's left is a border; A left of the second
        {2, &none, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        int found[2] = {-2, -2};
        mesh.FindNextPols(found, line, 2, c.side, *c.taken);
        for (int k = 0; k < 2; k++) {
            EXPECT_EQ(found[k], c.expect[k]) << k;
            QuadPolygon<double> next;
            EXPECT_EQ(mesh.NextQuad(next, *line[k], *c.taken, c.side, 0), c.expect[k] >= 0) << k;
            EXPECT_EQ(next.m_polI, c.expect[k]) << k;
        }
    }
}

// A line's fits are the one quad's fits in turn, up to the first that fits
// nothing; the quads after it stay empty.
TEST_F(QuadWalk, LineFitsStopAtTheFirstThatFitsNothing)
{
    Build();
    QuadPolygon<double> one;
    ASSERT_TRUE(mesh.FitNextQuad(one, first, B, 1, 0));
    struct Case {
        std::vector<int> polIs;
        int fitted;
    } cases[] = {{{B, B, B}, 3}, {{B, -1, B}, 1}, {{-1, B}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fitted);
        const int n = int(c.polIs.size());
        std::vector<QuadPolygon<double>> next(static_cast<std::size_t>(n));
        std::vector<QuadPolygon<double>*> out;
        std::vector<const QuadPolygon<double>*> across;
        for (QuadPolygon<double>& q : next) {
            out.push_back(&q);
            across.push_back(&first);
        }
        EXPECT_EQ(mesh.FitNextQuads(out.data(), across.data(), c.polIs.data(), n, 1, 0), c.fitted);
        for (int k = 0; k < n; k++) {
            const QuadPolygon<double>& q = next[std::size_t(k)];
            const bool fitted = k < c.fitted;
            EXPECT_EQ(q.m_polI, fitted ? B : -1) << k;
            EXPECT_EQ(Corners(q), fitted ? Corners(one) : std::vector<int>()) << k;
            EXPECT_EQ(std::vector<int>(q.m_pnt.m_array, q.m_pnt.m_array + q.m_pnt.Count()),
                      fitted ? std::vector<int>(one.m_pnt.m_array, one.m_pnt.m_array + 4) : std::vector<int>())
                << k;
        }
    }
}

// A later quad's outline is the first quad's over the same polygon, and its
// side opposite the one it was entered by is the shared edge, whichever
// edge of the polygon, either way round, and whichever side. Four distinct
// corners take the short fit, a fifth corner the general one.
TEST(PolysQuads, LaterQuadKeepsTheOutlineAndTurnsToTheSharedEdge)
{
    struct Case {
        const char* name;
        std::vector<V> pnts;
        bool kept;
    } cases[] = {
        {"square", {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)}, false},
        {"square listed clockwise", {V(0, 0, 0), V(0, 1, 0), V(1, 1, 0), V(1, 0, 0)}, false},
        {"square, projection kept", {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)}, true},
        // The reflex first corner turns the own frame over: the outline runs backwards.
        {"dart from its reflex corner", {V(1, 1, 0), V(0, 0, 0), V(2, 1, 0), V(0, 2, 0)}, false},
        {"pentagon", {V(0, 0, 0), V(2, 0, 0), V(3, 1, 0), V(2, 2, 0), V(0, 2, 0)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polys mesh(nullptr);
        const std::vector<int> loop = AddPolThrough(mesh, c.pnts);
        if (c.kept)
            mesh.m_pols.GetM(0).Alloc2d();
        QuadPolygon<double> first;
        CSys<double> cs = World();
        ASSERT_TRUE(mesh.FitQuad(first, cs, 0, 0, nullptr, -1));
        const std::vector<int> outline(first.m_pnt.m_array, first.m_pnt.m_array + first.m_pnt.Count());
        const std::vector<int> positions(first.m_polpntI.m_array, first.m_polpntI.m_array + first.m_polpntI.Count());
        const int n = int(loop.size());
        for (int e = 0; e < n; e++)
            for (const bool backwards : {false, true})
                for (int side = 0; side < 4; side++) {
                    SCOPED_TRACE(testing::Message() << "edge " << e << (backwards ? " backwards" : "") << ", side "
                                                    << side);
                    const int a = loop[std::size_t(e)];
                    const int b = loop[std::size_t((e + 1) % n)];
                    const QuadPolygon<double> prev = QuadAlong(backwards ? b : a, backwards ? a : b, side);
                    QuadPolygon<double> next;
                    ASSERT_TRUE(mesh.FitNextQuad(next, prev, 0, side, 0));
                    EXPECT_EQ(next.m_polI, 0);
                    EXPECT_EQ(std::vector<int>(next.m_pnt.m_array, next.m_pnt.m_array + next.m_pnt.Count()), outline);
                    EXPECT_EQ(std::vector<int>(next.m_polpntI.m_array, next.m_polpntI.m_array + next.m_polpntI.Count()),
                              positions);
                    int p = -1, q = -1;
                    next.CalcEdgEndPnts(p, q, (side + 2) % 4);
                    EXPECT_TRUE((p == a && q == b) || (p == b && q == a)) << p << " " << q;
                    // The corners keep the outline's order, only turned.
                    const std::vector<int> corners = Corners(next);
                    int turns = 0;
                    for (int k = 0; k < 4; k++)
                        turns += corners[std::size_t((k + 1) % 4)] < corners[std::size_t(k)];
                    EXPECT_EQ(turns, 1);
                }
    }
}

// The short fit of a later quad over four distinct corners gives what the
// corner rules give (the fit with a shared edge asked for directly), list
// for list, over every edge either way round, an edge off the polygon and
// every side; loops that repeat a point take the rules on both ways.
TEST(PolysQuads, LaterQuadOverFourCornersIsWhatTheCornerRulesGive)
{
    struct Case {
        const char* name;
        std::vector<V> pnts;
        std::vector<int> loop;
        bool kept;
    } cases[] = {
        {"square", {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0)}, {0, 1, 2, 3}, false},
        {"square listed clockwise", {V(0, 0, 0), V(0, 1, 0), V(1, 1, 0), V(1, 0, 0)}, {0, 1, 2, 3}, false},
        {"clockwise, projection kept", {V(0, 0, 0), V(0, 1, 0), V(1, 1, 0), V(1, 0, 0)}, {0, 1, 2, 3}, true},
        {"dart from its reflex corner", {V(1, 1, 0), V(0, 0, 0), V(2, 1, 0), V(0, 2, 0)}, {0, 1, 2, 3}, false},
        // Its first corner has no clear turn: the own frame's projection decides.
        {"first corner straight", {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(-1, 0, 0)}, {0, 1, 2, 3}, false},
        // A polygon drops a point repeated in a row, but not one that closes the loop.
        {"point repeated at the close", {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0)}, {0, 1, 2, 0}, false},
        {"point repeated across", {V(0, 0, 0), V(1, 0, 0), V(0, 1, 0)}, {0, 1, 0, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polys mesh(nullptr);
        for (const V& p : c.pnts)
            mesh.m_pnts.AddPnt(p);
        ASSERT_TRUE(mesh.AddPolFromIndexes(IndexList(c.loop), 1));
        if (c.kept)
            mesh.m_pols.GetM(0).Alloc2d();
        const int off = mesh.m_pnts.AddPnt(V(5, 5, 0));
        const int n = int(c.loop.size());
        for (int e = 0; e <= n; e++)
            for (const bool backwards : {false, true})
                for (int side = 0; side < 4; side++) {
                    SCOPED_TRACE(testing::Message() << "edge " << e << (backwards ? " backwards" : "") << ", side "
                                                    << side);
                    // Edge n runs from the first point off the polygon.
                    const int a = e < n ? c.loop[std::size_t(e)] : off;
                    const int b = c.loop[std::size_t((e + 1) % n)];
                    const int edge[2] = {backwards ? b : a, backwards ? a : b};
                    const QuadPolygon<double> prev = QuadAlong(edge[0], edge[1], side);
                    QuadPolygon<double> next, rules;
                    CSys<double> cs = World();
                    const bool fitted = mesh.FitNextQuad(next, prev, 0, side, 0);
                    ASSERT_EQ(fitted, mesh.FitQuad(rules, cs, 0, 0, edge, side));
                    EXPECT_EQ(next.m_polI, rules.m_polI);
                    EXPECT_EQ(Corners(next), Corners(rules));
                    for (const auto list : {&QuadPolygon<double>::m_pnt, &QuadPolygon<double>::m_polpntI})
                        EXPECT_EQ(std::vector<int>((next.*list).m_array, (next.*list).m_array + (next.*list).Count()),
                                  std::vector<int>((rules.*list).m_array,
                                                   (rules.*list).m_array + (rules.*list).Count()));
                }
    }
}

TEST(PolysQuads, ShortestEdgeOfARing)
{
    Polys mesh(nullptr);
    AddPnts(mesh, {V(0, 0, 0), V(3, 0, 0), V(3, 1, 0), V(0, 1, 0)});
    const DynamicArray<int> ring = IndexList({0, 1, 2, 3});
    EXPECT_EQ(CalcShortestEdg(mesh.m_pnts, ring, true), 1);
    EXPECT_EQ(CalcShortestEdg(mesh.m_pnts, IndexList({0, 1, 3}), true), 2);
    EXPECT_EQ(CalcShortestEdg(mesh.m_pnts, IndexList({0, 1, 3}), false), 0);
    EXPECT_EQ(CalcShortestEdg(mesh.m_pnts, IndexList({2}), false), 0);
    Polys one(nullptr);
    AddPnts(one, {V(0, 0, 0)});
    EXPECT_EQ(CalcShortestEdg(one.m_pnts, IndexList({0}), true), -1);
}

}  // namespace

}  // namespace PolysQuads_test
