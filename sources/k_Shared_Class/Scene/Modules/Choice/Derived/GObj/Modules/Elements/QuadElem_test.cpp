#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/QuadElem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "testing/QuadSinkTesting.h"
#include "testing/SceneTesting.h"

namespace QuadElem_test {

namespace {

using namespace orbak_testing;

using Sink = QuadSink;

struct Fixture {
    FakeDoc doc;
    TestScene scene{doc};
    FakeWrap wrap{scene, doc, doc.Add("obj", 4)};
    Sink sink;
    Polys mesh{&sink};

    // A polygon on new points at the given positions.
    void AddPol(const std::vector<Vec3<double>>& pos)
    {
        DynamicArray<int> idx;
        for (const Vec3<double>& p : pos)
            idx.AddItemToArray(mesh.m_pnts.AddPnt(p), 8);
        AddPolOn(idx);
    }
    void AddPolOn(const DynamicArray<int>& idx)
    {
        mesh.AddPolFromIndexes(idx, 4);
    }
    bool Build()
    {
        sink.BeginBuild(wrap);
        sink.WritePolys(mesh.m_pols, mesh.m_uvmaps, nullptr);
        return sink.BuildEnd();
    }
};

std::vector<int> Vals(const DynamicArray<int>& a)
{
    std::vector<int> v;
    for (int i = 0; i < a.Count(); i++)
        v.push_back(a.Get(i));
    return v;
}

std::vector<Vec3<double>> Pentagon()
{
    std::vector<Vec3<double>> p;
    for (int i = 0; i < 5; i++)
        p.emplace_back(std::cos(i * 2 * M_PI / 5), std::sin(i * 2 * M_PI / 5), 0);
    return p;
}

DynamicArray<int> Arr(const std::vector<int>& v)
{
    DynamicArray<int> a;
    for (int x : v)
        a.AddItemToArray(x, 8);
    return a;
}

TEST(QuadElem, FourCornersGiveOneQuadWithAllSidesVisible)
{
    Fixture f;
    f.AddPol({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    ASSERT_TRUE(f.Build());
    ASSERT_EQ(f.sink.out_quad.Count(), 1);
    const PlatfQuad& q = f.sink.out_quad.Get(0);
    EXPECT_EQ(q.Count(), 4);
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(q[k], k);
        EXPECT_EQ(q.EdgVis(k), 1);
    }
    EXPECT_EQ(q.MatI(), 0);
    EXPECT_EQ(f.sink.out_pntpos.Count(), 4);
    ASSERT_TRUE(f.sink.HasOutBox());
    EXPECT_EQ(f.sink.OutBox().m_max.x, 1);
}

// Each diagonal of the pentagon is hidden on both triangles that share it,
// and the output grouped again is the one polygon of five points.
TEST(QuadElem, ConvexPentagonSplitsAndRegroups)
{
    Fixture f;
    f.AddPol(Pentagon());
    ASSERT_TRUE(f.Build());
    ASSERT_EQ(f.sink.out_quad.Count(), 3);
    int hidden = 0;
    std::vector<std::pair<int, int>> sides;
    for (int t = 0; t < 3; t++) {
        const PlatfQuad& q = f.sink.out_quad.Get(t);
        ASSERT_TRUE(q.IsTri());
        for (int k = 0; k < 3; k++) {
            const int a = q[k];
            const int b = q[(k + 1) % 3];
            const bool edge = (a + 1) % 5 == b || (b + 1) % 5 == a;
            EXPECT_EQ(q.EdgVis(k), edge ? 1 : 0) << t << " " << k;
            if (!edge) {
                hidden++;
                sides.emplace_back(std::min(a, b), std::max(a, b));
            }
        }
    }
    EXPECT_EQ(hidden, 4);
    std::sort(sides.begin(), sides.end());
    EXPECT_EQ(sides[0], sides[1]);
    EXPECT_EQ(sides[2], sides[3]);

    f.sink.OutToIn();
    ASSERT_EQ(f.sink.ElemCount(), 1);
    EXPECT_EQ(f.sink.m_elem_pnt.Get(0).Count(), 5);
    EXPECT_EQ(f.sink.elem_quad.Get(0).Count(), 3);
    EXPECT_EQ(f.sink.out_quad.Count(), 0);
    for (int p = 0; p < 5; p++)
        EXPECT_EQ(Vals(f.sink.m_pnt_elem.Get(p)), std::vector<int>{0});
    // The untouched mesh passes through a second build unchanged.
    f.sink.BeginBuild(f.wrap);
    ASSERT_TRUE(f.sink.BuildEnd());
    EXPECT_EQ(f.sink.out_quad.Count(), 3);
    EXPECT_EQ(f.sink.out_pntpos.Count(), 5);
}

TEST(QuadElem, TwoTrianglesGroupAcrossTheirHiddenSideOnly)
{
    for (const int vis : {0, 1}) {
        Fixture f;
        for (const Vec3<double>& p : std::vector<Vec3<double>>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}})
            f.sink.m_pntpos.AddItemToArray(p, 4);
        PlatfQuad a;
        a.m_count = 3;
        a.m_pnt[0] = 0, a.m_pnt[1] = 1, a.m_pnt[2] = 2;
        a.m_edgvis[2] = uint8_t(vis);
        PlatfQuad b;
        b.m_count = 3;
        b.m_pnt[0] = 0, b.m_pnt[1] = 2, b.m_pnt[2] = 3;
        b.m_edgvis[0] = uint8_t(vis);
        f.sink.quad.AddItemToArray(a, 2);
        f.sink.quad.AddItemToArray(b, 2);
        f.sink.AddMeshPlatf_GroupQuads_Step3(0, 2, 0, 4);
        if (vis == 0) {
            ASSERT_EQ(f.sink.ElemCount(), 1);
            EXPECT_EQ(f.sink.m_elem_pnt.Get(0).Count(), 4);
        } else {
            ASSERT_EQ(f.sink.ElemCount(), 2);
            EXPECT_EQ(Vals(f.sink.m_pnt_elem.Get(0)), (std::vector<int>{0, 1}));
        }
    }
}

// Two quads side by side sharing points 1 and 4; deleting the first keeps
// the shared points for the second.
TEST(QuadElem, DeletedElementKeepsPointsOfAKeptNeighbour)
{
    Fixture f;
    f.AddPol({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    DynamicArray<int> second = Arr({1, f.mesh.m_pnts.AddPnt({2, 0, 0}), f.mesh.m_pnts.AddPnt({2, 1, 0}), 2});
    f.AddPolOn(second);
    ASSERT_TRUE(f.Build());
    f.sink.OutToIn();
    ASSERT_EQ(f.sink.ElemCount(), 2);
    f.sink.BeginBuild(f.wrap);
    f.sink.DeleteElem(0);
    ASSERT_TRUE(f.sink.BuildEnd());
    ASSERT_EQ(f.sink.out_quad.Count(), 1);
    EXPECT_EQ(f.sink.out_pntpos.Count(), 4);
    const PlatfQuad& q = f.sink.out_quad.Get(0);
    for (int k = 0; k < 4; k++)
        ASSERT_LT(q[k], 4);
}

// A written point that names an id the sink does not know, below or at
// or beyond the tracked count: the build answers false with no output.
TEST(QuadElem, UnknownPointIdFailsTheBuild)
{
    for (const int id : {-2, 4, 1000}) {
        Fixture f;
        f.AddPol({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        ASSERT_TRUE(f.Build());
        f.sink.OutToIn();
        Polys mesh(&f.sink);
        DynamicArray<int> idx;
        for (int k = 0; k < 4; k++) {
            const int n = mesh.m_pnts.AddPnt(f.sink.m_pntpos.Get(k));
            Pnt<double>& rec = mesh.m_pnts.PntsArrayM().GetM(n);
            rec.m_state = 0;
            rec.m_elempnt = k == 2 ? id : k;
            idx.AddItemToArray(n, 4);
        }
        mesh.AddPolFromIndexes(idx, 4);
        f.sink.BeginBuild(f.wrap);
        f.sink.DeleteAllElems();
        f.sink.WritePolys(mesh.m_pols, mesh.m_uvmaps, nullptr);
        EXPECT_FALSE(f.sink.BuildEnd()) << id;
        EXPECT_EQ(f.sink.out_quad.Count(), 0);
        EXPECT_EQ(f.sink.out_pntpos.Count(), 0);
    }
}

TEST(QuadElem, BeginBuildTellsAnOpenUndoStep)
{
    Fixture f;
    f.scene.UndoM().UndoStarted(f.scene, "Build", "test");
    f.sink.BeginBuild(f.wrap);
    EXPECT_NE(std::find(f.scene.log.begin(), f.scene.log.end(), "WrapMeshWillBeModified"), f.scene.log.end());
}

TEST(RemoveLoopSpikes, CollapsesRunsAndRepeats)
{
    struct Case {
        std::vector<int> in;
        std::vector<int> out;
        int found;
    };
    const Case cases[] = {
        {{7, 1, 2, 3, 2, 1, 8}, {7, 1, 8}, 1},
        {{1, 2, 1}, {}, 1},
        {{1, 1, 2, 3}, {1, 2, 3}, 1},
        {{1, 2}, {1, 2}, 0},
    };
    for (const Case& c : cases) {
        DynamicArray<int> loop = Arr(c.in);
        EXPECT_EQ(RemoveLoopSpikes(nullptr, loop), c.found);
        EXPECT_EQ(Vals(loop), c.out);
    }
}

} // namespace

} // namespace QuadElem_test
