#include "C4D/PlatfC4d/C4dElements.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "platform/host/sdk/BaseObject.h"
#include "testing/AsrtDeath.h"
#include "testing/HostModule.h"
#include "testing/SceneTesting.h"

namespace C4dElements_test {

namespace {

using orbak_host::In;
using orbak_host::Node;
using orbak_testing::CallsSince;
using orbak_testing::H;
using orbak_testing::Module;

PlatfQuad Face(std::vector<int> corners, std::vector<int> vis = {})
{
    PlatfQuad f;
    f.m_count = static_cast<int>(corners.size());
    for (int k = 0; k < 4; k++) {
        f.m_pnt[k] = k < f.m_count ? corners[k] : -1;
        f.m_edgvis[k] = k < f.m_count ? uint8_t(vis.empty() ? 1 : vis[k]) : 0;
    }
    return f;
}

struct Fixture {
    // The started module comes first: the scene needs the core's tables.
    orbak_testing::StartedModule& module = Module();
    orbak_testing::FakeDoc doc;
    orbak_testing::TestScene scene{doc};
    orbak_testing::FakeWrap wrap{scene, doc, doc.Add("obj", 4)};
    C4dElements sink;

    // The build side holds exactly these points and faces, which a build
    // keeps as they are.
    void SetIn(const std::vector<Vec3<double>>& pnts, const std::vector<PlatfQuad>& faces)
    {
        sink.ResetIn();
        for (const Vec3<double>& p : pnts)
            sink.m_pntpos.AddItemToArray(p, 8);
        for (const PlatfQuad& f : faces)
            sink.quad.AddItemToArray(f, 8);
    }
    bool Build()
    {
        sink.BeginBuild(wrap);
        return sink.BuildEnd();
    }
    Node& Out() { return *In(sink.MeshOutMP()); }
    // The hidden host sides, as polygon * 4 + side.
    std::vector<Int32> Hidden() { return Out().edges[1].Indices(); }
};

std::vector<Vec3<double>> Square(double z)
{
    return {{0, 0, z}, {1, 0, z}, {1, 1, z}, {0, 1, z}};
}

std::vector<int> Corners(const PlatfQuad& f)
{
    return std::vector<int>(f.m_pnt, f.m_pnt + f.Count());
}

std::vector<int> Vis(const PlatfQuad& f)
{
    return std::vector<int>(f.m_edgvis, f.m_edgvis + f.Count());
}

TEST(C4dElements, BuildEndWritesTheQuadReversedAndMirrored)
{
    Fixture f;
    f.SetIn(Square(1), {Face({0, 1, 2, 3})});
    const std::size_t mark = H().Calls().size();
    ASSERT_TRUE(f.Build());
    ASSERT_TRUE(f.sink.IsMeshOut());
    PolygonObject* out = f.sink.MeshOutMP();
    ASSERT_EQ(out->GetPointCount(), 4);
    ASSERT_EQ(out->GetPolygonCount(), 1);
    EXPECT_EQ(out->GetPolygonR()[0], CPolygon(3, 2, 1, 0));
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(out->GetPointR()[i].z, -1.0);
        EXPECT_EQ(out->GetPointR()[i].x, Square(1)[i].x);
    }
    EXPECT_TRUE(f.Hidden().empty());
    const std::vector<std::string> calls = CallsSince(mark);
    const std::vector<std::string> want = {"Modeling::Alloc()=kernel", "PolygonObject::Alloc(4, 1)=object",
                                           "Modeling::InitObject(\"Polygon\", 0)", "Modeling::Commit(null, 0)=true",
                                           "PolygonObject::SetSelectedEdges(\"Polygon\", 1)"};
    EXPECT_EQ(calls, want);
}

// Each hidden side of a face is one host side of its reversed polygon.
TEST(C4dElements, HiddenSidesMapOntoTheReversedPolygon)
{
    const struct {
        int count;
        int side;
        Int32 host_side;
    } cases[] = {{4, 0, 2}, {4, 1, 1}, {4, 2, 0}, {4, 3, 3}, {3, 0, 1}, {3, 1, 0}, {3, 2, 3}};
    for (const auto& c : cases) {
        Fixture f;
        std::vector<int> vis(static_cast<std::size_t>(c.count), 1);
        vis[static_cast<std::size_t>(c.side)] = 0;
        f.SetIn(Square(0), {Face(c.count == 4 ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{0, 1, 2}, vis)});
        ASSERT_TRUE(f.Build());
        EXPECT_EQ(f.Hidden(), std::vector<Int32>{c.host_side}) << c.count << " " << c.side;
    }
}

// The diagonal two triangles share is hidden on both; its one host edge is
// selected by the polygon that meets it first.
TEST(C4dElements, ASharedHiddenSideIsOneEdge)
{
    Fixture f;
    f.SetIn(Square(0), {Face({0, 1, 2}, {1, 1, 0}), Face({0, 2, 3}, {0, 1, 1})});
    ASSERT_TRUE(f.Build());
    EXPECT_EQ(f.Out().edges[1].Count(), 2);
    EXPECT_EQ(f.Hidden(), (std::vector<Int32>{3, 4 + 1}));
}

TEST(C4dElements, HostRefusalsLeaveTheOutputAsThePartsSay)
{
    const struct {
        const char* fault;
        bool mesh_out;
        bool same_object;
    } cases[] = {{"Modeling::Alloc", true, true}, {"PolygonObject::Alloc", false, false}, {"Modeling::Commit", true, false}};
    for (const auto& c : cases) {
        Fixture f;
        std::vector<int> vis = {0, 1, 1, 1};
        f.SetIn(Square(0), {Face({0, 1, 2, 3}, vis)});
        ASSERT_TRUE(f.Build());
        PolygonObject* first = f.sink.MeshOutMP();
        const std::uint64_t serial = In(first)->serial;
        H().SetFault(c.fault, 1, false);
        EXPECT_FALSE(f.Build()) << c.fault;
        ASSERT_EQ(f.sink.IsMeshOut(), c.mesh_out) << c.fault;
        EXPECT_EQ(!H().WasFreed(serial), c.same_object) << c.fault;
        if (c.same_object) {
            EXPECT_EQ(f.sink.MeshOutMP(), first);
            EXPECT_EQ(f.Hidden(), std::vector<Int32>{2});
        } else if (c.mesh_out) {
            EXPECT_TRUE(f.Hidden().empty()) << c.fault;
        }
    }
}

// A written point the sink does not know fails the quad sink's output; the
// last host mesh stays.
TEST(C4dElements, AFailedQuadOutputKeepsTheLastMesh)
{
    Fixture f;
    f.SetIn(Square(0), {Face({0, 1, 2, 3})});
    ASSERT_TRUE(f.Build());
    PolygonObject* first = f.sink.MeshOutMP();
    Polys mesh(&f.sink);
    DynamicArray<int> idx;
    for (int k = 0; k < 3; k++) {
        const int n = mesh.m_pnts.AddPnt(f.sink.m_pntpos.Get(k));
        Pnt<double>& rec = mesh.m_pnts.PntsArrayM().GetM(n);
        rec.m_state = 0;
        rec.m_elempnt = k == 2 ? 99 : k;
        idx.AddItemToArray(n, 4);
    }
    mesh.AddPolFromIndexes(idx, 4);
    f.sink.BeginBuild(f.wrap);
    f.sink.WritePolys(mesh.m_pols, mesh.m_uvmaps, nullptr);
    const std::size_t mark = H().Calls().size();
    EXPECT_FALSE(f.sink.BuildEnd());
    EXPECT_EQ(f.sink.MeshOutMP(), first);
    EXPECT_EQ(first->GetPolygonCount(), 1);
    EXPECT_EQ(CallsSince(mark), std::vector<std::string>{});
}

TEST(C4dElements, ResetOutAndCopyInLeaveNoSharedMesh)
{
    Fixture f;
    f.SetIn(Square(0), {Face({0, 1, 2, 3})});
    ASSERT_TRUE(f.Build());
    const std::uint64_t serial = In(f.sink.MeshOutMP())->serial;

    C4dElements copy;
    copy.CopyIn(f.sink, false);
    EXPECT_FALSE(copy.IsMeshOut());
    EXPECT_EQ(copy.PntCount(), 4);
    EXPECT_EQ(copy.quad.Count(), 1);
    EXPECT_ASRT(copy.MeshOutMP(), "MeshOutMP", "IsMeshOut()");

    f.sink.ResetOut();
    EXPECT_FALSE(f.sink.IsMeshOut());
    EXPECT_TRUE(H().WasFreed(serial));
    EXPECT_EQ(f.sink.out_quad.Count(), 0);
    EXPECT_FALSE(f.sink.HasOutBox());
}

class OtherSink : public QuadElem {
public:
    void WriteMat(Wrap&) override {}
    void SinkHookA() override {}
    void ReadUv(Polys&) override {}
    int SinkHookB() override { return 0; }
    ShpInst* AcquireShpInst(int) override { return nullptr; }
    void SinkHookD() override {}
    bool SinkHookE() override { return false; }
    bool ElemFlag(int) const override { return false; }
    int SinkHookF() override { return 0; }
    bool IsNCurLegacyElem(int) const override { return false; }
    bool IsNCurElem(int) const override { return false; }
    bool IsPolElem(int) const override { return true; }
    int SinkHookG() override { return 0; }
    bool IsSurfElem(int) const override { return false; }
    bool IsShpInstElem(int) const override { return false; }
};

TEST(C4dElementsDeathTest, CopyInTakesOnlyAHostSink)
{
    Module();
    C4dElements sink;
    OtherSink other;
    EXPECT_ASRT(sink.CopyIn(other, false), "CopyIn", "\"Invalid input type!\" && dynamic_cast<const C4dElements*>(&src)");
}

// A host mesh of one quad and one triangle, (0, 1, 2, 3) and (1, 4, 2, 2),
// with the host's side 0 of the quad and side 1 of the triangle hidden (no
// side they share).
PolygonObject* HostMesh()
{
    PolygonObject* op = PolygonObject::Alloc(5, 2);
    Vector* p = op->GetPointW();
    const Vector pos[5] = {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {2, 0, 1}};
    for (int i = 0; i < 5; i++)
        p[i] = pos[i];
    op->GetPolygonW()[0] = CPolygon(0, 1, 2, 3);
    op->GetPolygonW()[1] = CPolygon(1, 4, 2);
    In(op)->edges[1].Set(0 * 4 + 0, true);
    In(op)->edges[1].Set(1 * 4 + 1, true);
    return op;
}

TEST(C4dElements, AddMeshC4dReadsFacesReversedWithTheirHiddenSides)
{
    Fixture f;
    PolygonObject* op = HostMesh();
    f.sink.AddMeshC4d(nullptr, op, op);
    ASSERT_EQ(f.sink.PntCount(), 5);
    EXPECT_EQ(f.sink.m_pntpos.Get(4).x, 2.0);
    EXPECT_EQ(f.sink.m_pntpos.Get(4).z, -1.0);
    ASSERT_EQ(f.sink.quad.Count(), 2);
    const PlatfQuad& q = f.sink.quad.Get(0);
    const PlatfQuad& t = f.sink.quad.Get(1);
    EXPECT_EQ(Corners(q), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(Vis(q), (std::vector<int>{1, 1, 0, 1}));
    EXPECT_EQ(Corners(t), (std::vector<int>{2, 4, 1}));
    EXPECT_EQ(Vis(t), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(q.MatI(), -1);
    // Every face is an element of its own: no side is hidden between them.
    EXPECT_EQ(f.sink.ElemCount(), 2);
    EXPECT_EQ(q.Elem(), 0);
    EXPECT_EQ(t.Elem(), 1);
    PolygonObject::Free(op);
}

// A second mesh goes after the points the sink has: its corners name its own
// points, not the first mesh's.
TEST(C4dElements, AddMeshC4dAppendsAfterThePointsItHas)
{
    Fixture f;
    PolygonObject* op = HostMesh();
    f.sink.AddMeshC4d(nullptr, op, op);
    f.sink.AddMeshC4d(nullptr, op, op);
    ASSERT_EQ(f.sink.PntCount(), 10);
    ASSERT_EQ(f.sink.quad.Count(), 4);
    EXPECT_EQ(Corners(f.sink.quad.Get(2)), (std::vector<int>{8, 7, 6, 5}));
    EXPECT_EQ(Corners(f.sink.quad.Get(3)), (std::vector<int>{7, 9, 6}));
    EXPECT_EQ(f.sink.ElemCount(), 4);
    EXPECT_EQ(f.sink.m_pnt_elem.Count(), 10);
    PolygonObject::Free(op);
}

TEST(C4dElements, AddMeshC4dIgnoresMeshesWithoutFacesOrWithStrayCorners)
{
    Fixture f;
    PolygonObject* empty = PolygonObject::Alloc(3, 0);
    PolygonObject* stray = PolygonObject::Alloc(3, 1);
    stray->GetPolygonW()[0] = CPolygon(0, 1, 7);
    for (PolygonObject* op : {static_cast<PolygonObject*>(nullptr), empty, stray}) {
        f.sink.AddMeshC4d(nullptr, op, op);
        EXPECT_EQ(f.sink.PntCount(), 0);
        EXPECT_EQ(f.sink.quad.Count(), 0);
    }
    PolygonObject::Free(empty);
    PolygonObject::Free(stray);
}

// A mesh built through the sink and read back has the same faces and the
// same hidden sides: a pentagon split into triangles and a quad beside it.
TEST(C4dElements, BuildAndReadBackKeepFacesAndVisibility)
{
    Fixture f;
    std::vector<Vec3<double>> pnts;
    for (int i = 0; i < 5; i++)
        pnts.emplace_back(std::cos(i * 2 * M_PI / 5), std::sin(i * 2 * M_PI / 5), 0.5);
    pnts.push_back({3, 0, 0.5});
    pnts.push_back({3, 1, 0.5});
    Polys mesh(&f.sink);
    DynamicArray<int> pent, quad;
    for (int i = 0; i < 5; i++)
        pent.AddItemToArray(mesh.m_pnts.AddPnt(pnts[static_cast<std::size_t>(i)]), 8);
    const int p5 = mesh.m_pnts.AddPnt(pnts[5]);
    const int p6 = mesh.m_pnts.AddPnt(pnts[6]);
    for (int i : {0, p5, p6, 1})
        quad.AddItemToArray(i, 4);
    mesh.AddPolFromIndexes(pent, 4);
    mesh.AddPolFromIndexes(quad, 4);
    f.sink.BeginBuild(f.wrap);
    f.sink.WritePolys(mesh.m_pols, mesh.m_uvmaps, nullptr);
    ASSERT_TRUE(f.sink.BuildEnd());
    ASSERT_EQ(f.sink.out_quad.Count(), 4);

    C4dElements back;
    back.AddMeshC4d(nullptr, f.sink.MeshOutMP(), f.sink.MeshOutMP());
    ASSERT_EQ(back.quad.Count(), f.sink.out_quad.Count());
    ASSERT_EQ(back.PntCount(), f.sink.out_pntpos.Count());
    for (int i = 0; i < back.PntCount(); i++) {
        EXPECT_EQ(back.m_pntpos.Get(i).x, f.sink.out_pntpos.Get(i).x);
        EXPECT_EQ(back.m_pntpos.Get(i).z, f.sink.out_pntpos.Get(i).z);
    }
    for (int j = 0; j < back.quad.Count(); j++) {
        EXPECT_EQ(Corners(back.quad.Get(j)), Corners(f.sink.out_quad.Get(j))) << j;
        EXPECT_EQ(Vis(back.quad.Get(j)), Vis(f.sink.out_quad.Get(j))) << j;
    }
    // The pentagon's triangles regroup into one element beside the quad.
    EXPECT_EQ(back.ElemCount(), 2);
}

} // namespace

} // namespace C4dElements_test
