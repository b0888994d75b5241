// Reading a mesh back from the quad sink.
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/QuadElem.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "testing/SceneTesting.h"

namespace PolysReadSink_test {

namespace {

using namespace orbak_testing;

enum Kind { kPol, kSurf, kInst, kNone };

// The quad sink with the host form's hooks answered trivially; each element
// is of the kind kinds gives it (a polygon beyond the list), and a surface or
// instance read comes back as an empty one. ReadUv adds one map.
class Sink : public QuadElem {
public:
    std::vector<Kind> kinds;
    int uv_reads = 0;

    Kind KindOf(int e) const { return e < static_cast<int>(kinds.size()) ? kinds[e] : kPol; }
    void WriteMat(Wrap&) override {}
    void SinkHookA() override {}
    void ReadUv(Polys& mesh) override
    {
        uv_reads++;
        UVMaps::AddUVMap(mesh.m_uvmaps, "read", mesh.m_pols.Count());
    }
    int SinkHookB() override { return 0; }
    Surf* AcquireSurf(Points<double>& pnts, int, DynamicArray<int>&) override { return new FSurf(pnts); }
    ShpInst* AcquireShpInst(int) override
    {
        return new ShpInst(CSys<double>(), Vec3<double>(1, 1, 1), nullptr, nullptr, 0, nullptr, nullptr);
    }
    void SinkHookD() override {}
    bool SinkHookE() override { return false; }
    bool ElemFlag(int) const override { return false; }
    int SinkHookF() override { return 0; }
    bool IsNCurLegacyElem(int) const override { return false; }
    bool IsNCurElem(int) const override { return false; }
    bool IsPolElem(int e) const override { return KindOf(e) == kPol; }
    int SinkHookG() override { return 0; }
    bool IsSurfElem(int e) const override { return KindOf(e) == kSurf; }
    bool IsShpInstElem(int e) const override { return KindOf(e) == kInst; }
};

// A row of quads along x, quad i from x = i to i + 1 with material i + 1,
// built through the sink and taken back as its input: one element per quad,
// neighbours sharing their two points.
struct Fixture {
    FakeDoc doc;
    TestScene scene{doc};
    FakeWrap wrap{scene, doc, doc.Add("obj", 4)};
    Sink sink;

    explicit Fixture(int quads)
    {
        Polys mesh(&sink);
        for (int i = 0; i <= quads; i++) {
            mesh.m_pnts.AddPnt(Vec3<double>(i, 0, 0));
            mesh.m_pnts.AddPnt(Vec3<double>(i, 1, 0));
        }
        for (int i = 0; i < quads; i++) {
            const int loop[4] = {2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1};
            mesh.AddPolFromIndexArray(loop, 4, 4);
            mesh.m_pols.GetM(i).Attr3 = i + 1;
        }
        sink.BeginBuild(wrap);
        sink.WritePolys(mesh.m_pols, mesh.m_uvmaps, nullptr);
        EXPECT_TRUE(sink.BuildEnd());
        sink.OutToIn();
    }
};

}  // namespace

// Each sink point becomes one mesh point, read unchanged and naming its sink
// point; each polygon follows its element's outline, with the element's
// index and material.
TEST(PolysReadSink, ElementsBecomePolygonsOnSharedPoints)
{
    Fixture f(2);
    ASSERT_EQ(f.sink.ElemCount(), 2);
    ASSERT_EQ(f.sink.PntCount(), 6);
    Polys mesh(&f.sink);
    mesh.m_pnts.AddPnt(Vec3<double>(9, 9, 9));
    mesh.ReadSink(true, true, true, true);

    ASSERT_EQ(mesh.m_pnts.Count(), 7);
    EXPECT_EQ(mesh.m_pnts.PntsArray().Get(0).m_state, 2);
    for (int p = 1; p < 7; p++) {
        const Pnt<double>& rec = mesh.m_pnts.PntsArray().Get(p);
        EXPECT_EQ(rec.m_state, 0) << p;
        ASSERT_GE(rec.m_elempnt, 0);
        ASSERT_LT(rec.m_elempnt, 6);
        EXPECT_EQ(rec.m_pos, f.sink.m_pntpos.Get(rec.m_elempnt)) << p;
    }
    ASSERT_EQ(mesh.m_pols.Count(), 2);
    for (int e = 0; e < 2; e++) {
        SCOPED_TRACE(e);
        const Pol& pol = mesh.m_pols.Get(e);
        const DynamicArray<int>& outline = f.sink.m_elem_pnt.Get(e);
        ASSERT_EQ(pol.Count(), outline.Count());
        for (int c = 0; c < pol.Count(); c++)
            EXPECT_EQ(mesh.m_pnts.PntsArray().Get(pol.PntI(c)).m_elempnt, outline.Get(c));
        EXPECT_EQ(pol.Attr1, e);
        EXPECT_EQ(pol.Attr2, -1);
        EXPECT_EQ(pol.Attr3, f.sink.ElemMatI(e));
        EXPECT_EQ(pol.Attr4, -1);
    }
    EXPECT_NE(mesh.m_pols.Get(0).Attr3, mesh.m_pols.Get(1).Attr3);
    EXPECT_EQ(f.sink.uv_reads, 1);
    EXPECT_EQ(mesh.m_uvmaps.Count(), 1);
    EXPECT_FALSE(mesh.poltop.IsTopoPntPolI());
}

// Each element is read as the kind the sink gives it, and only when that
// kind is asked for; an element of no kind is never read.
TEST(PolysReadSink, KindsAreReadAsFlagged)
{
    struct Case {
        bool uv, pols, surfs, insts;
        int pol_count, surf_count, inst_count, uv_reads, pnt_count;
    } cases[] = {
        {true, true, true, true, 2, 1, 1, 1, 8},
        {false, true, false, false, 2, 0, 0, 0, 8},
        {false, false, true, true, 0, 1, 1, 0, 0},
        {true, false, false, false, 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.uv << c.pols << c.surfs << c.insts);
        Fixture f(5);
        // Quads 0 and 4 share no point: eight points for the two polygons.
        f.sink.kinds = {kPol, kSurf, kInst, kNone, kPol};
        Polys mesh(&f.sink);
        mesh.ReadSink(c.uv, c.pols, c.surfs, c.insts);
        EXPECT_EQ(mesh.m_pols.Count(), c.pol_count);
        EXPECT_EQ(mesh.m_surfs.Count(), c.surf_count);
        EXPECT_EQ(mesh.m_shpinsts.Count(), c.inst_count);
        EXPECT_EQ(f.sink.uv_reads, c.uv_reads);
        EXPECT_EQ(mesh.m_pnts.Count(), c.pnt_count);
    }
}

TEST(PolysReadSink, AnEmptySinkAddsNothing)
{
    Sink sink;
    Polys mesh(&sink);
    mesh.ReadSink(false, true, true, true);
    EXPECT_EQ(mesh.m_pnts.Count(), 0);
    EXPECT_EQ(mesh.m_pols.Count(), 0);
}

}  // namespace PolysReadSink_test
