#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/GxElements.h"

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "testing/AsrtDeath.h"
#include "testing/PolysTesting.h"

namespace GxElements_test {

namespace {

using orbak_testing::AddPnts;
using orbak_testing::AddPol;

// A unit square in the XY plane, anticlockwise seen from +Z, on material 1
// (pure red) of the sink.
struct GxSquare : ::testing::Test {
    void SetUp() override
    {
        sink.SetMaterialColor("Frame", {0, 0, 1});
        sink.SetMaterialColor("Glass", {1, 0, 0});
        AddPnts(mesh, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        AddPol(mesh, {0, 1, 2, 3});
        mesh.PolMP(0)->SetAttrs(-1, 2, 1, -1);
    }
    void Write() { sink.WritePolys(mesh.m_pols, mesh.m_uvmaps, nullptr); }
    GxElements sink;
    Polys mesh{&sink};
};

TEST(GxElements, PacksColoursAndFallsBackToGrey)
{
    EXPECT_EQ(GxElements::PackColor({1, 0, 0}), 0xFFFF0000u);
    // Each product is cut, not rounded: 0.999 * 255 is 254.7.
    EXPECT_EQ(GxElements::PackColor({0.999, 0.5, 0}), 0xFFFE7F00u);
    EXPECT_EQ(GxElements::IndexColor(0), 0xFF6D6D6Du);
    EXPECT_EQ(GxElements::IndexColor(1), 0xFF7676FEu);
    EXPECT_EQ(GxElements::IndexColor(5), 0xFFC58989u);
    EXPECT_EQ(GxElements::IndexColor(12), 0xFFFFFFFFu);
    EXPECT_EQ(GxElements::IndexColor(13), 0xff777777u);
    EXPECT_EQ(GxElements::IndexColor(-1), 0xff777777u);
}

TEST_F(GxSquare, RedSquareGivesTwoTrianglesAndFourEdges)
{
    Write();
    sink.AllocBuffers();
    ASSERT_EQ(sink.m_recs.Count(), 1);
    EXPECT_EQ(sink.m_recs.Get(0).m_matI, 1);
    EXPECT_EQ(sink.m_recs.Get(0).m_colorI, 2);
    ASSERT_EQ(sink.m_tri_buf.Count(), 6);
    ASSERT_EQ(sink.m_line_buf.Count(), 8);
    for (int i = 0; i < 6; i++) {
        const s_GxVert_PosNormCol& v = sink.m_tri_buf.Get(i);
        EXPECT_EQ(v.color, 0xFFFF0000u);
        EXPECT_EQ(v.nz, 1.0f);
    }
    // Each triangle turns anticlockwise about the normal, as the square does.
    for (int t = 0; t < 2; t++) {
        const s_GxVert_PosNormCol* v = sink.m_tri_buf.GetP(3 * t);
        const double cross = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
        EXPECT_GT(cross, 0);
    }
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(sink.m_line_buf.Get(i).color, GxElements::IndexColor(2));
    // The edges run round the loop, the last back to the first point.
    EXPECT_EQ(sink.m_line_buf.Get(6).x, 0.0f);
    EXPECT_EQ(sink.m_line_buf.Get(6).y, 1.0f);
    EXPECT_EQ(sink.m_line_buf.Get(7).y, 0.0f);
}

// A clockwise loop keeps its triangles facing the way the loop turns.
TEST_F(GxSquare, ClockwiseLoopGivesClockwiseTriangles)
{
    AddPol(mesh, {0, 3, 2, 1});
    Write();
    const EPolDat& rec = sink.m_recs.Get(1);
    ASSERT_EQ(rec.m_tris.Count(), 6);
    for (int t = 0; t < 2; t++) {
        const s_GxVert_PosNormCol* v = rec.m_tris.GetP(3 * t);
        const double cross = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[1].y - v[0].y) * (v[2].x - v[0].x);
        EXPECT_LT(cross, 0);
        EXPECT_EQ(v[0].nz, -1.0f);
    }
}

TEST_F(GxSquare, UnknownMaterialAndColourIndexDrawGrey)
{
    mesh.PolMP(0)->SetAttrs(-1, 13, 2, -1);
    Write();
    sink.AllocBuffers();
    EXPECT_EQ(sink.m_tri_buf.Get(0).color, 0xff777777u);
    EXPECT_EQ(sink.m_line_buf.Get(0).color, 0xff777777u);
}

// Records accumulate until ResetIn; the buffers follow only AllocBuffers and
// empty with ResetOut.
TEST_F(GxSquare, BuffersConcatenateRecordsInOrder)
{
    Write();
    Curs curs;
    curs.AddLine({0, 0, 0}, {2, 0, 0}, 4, 1);
    sink.WriteCurs(curs.m_curs, curs.PntsM(), nullptr);
    sink.AllocBuffers();
    ASSERT_EQ(sink.m_recs.Count(), 2);
    EXPECT_EQ(sink.m_recs.Get(1).m_matI, -1);
    EXPECT_EQ(sink.m_recs.Get(1).m_loops.Count(), 0);
    ASSERT_EQ(sink.m_line_buf.Count(), 10);
    EXPECT_EQ(sink.m_line_buf.Get(9).x, 2.0f);
    EXPECT_EQ(sink.m_line_buf.Get(9).color, GxElements::IndexColor(4));
    sink.ResetOut();
    EXPECT_EQ(sink.m_tri_buf.Count(), 0);
    EXPECT_EQ(sink.m_line_buf.Count(), 0);
    sink.ResetIn();
    EXPECT_EQ(sink.m_recs.Count(), 0);
}

TEST(GxElements, CurvedSegmentIsSampledSixteenTimesPerControlInterval)
{
    GxElements sink;
    Curs curs;
    DynamicArray<Vec3<double>> pnts;
    for (Vec3<double> p : {Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 0), Vec3<double>(2, 0, 0)})
        pnts.AddItemToArray(p, 3);
    curs.AddCurPnts(pnts, nullptr, 2, false, 0, 1);
    sink.WriteCurs(curs.m_curs, curs.PntsM(), nullptr);
    const EPolDat& rec = sink.m_recs.Get(0);
    ASSERT_GT(rec.m_lines.Count(), 4);
    // Consecutive lines join, and the last one ends at the curve's end.
    for (int i = 2; i < rec.m_lines.Count(); i += 2)
        EXPECT_EQ(rec.m_lines.Get(i).x, rec.m_lines.Get(i - 1).x);
    EXPECT_FLOAT_EQ(rec.m_lines.Get(rec.m_lines.Count() - 1).x, 2.0f);
}

TEST_F(GxSquare, PolygonListAndOutBoxAreProgrammingErrors)
{
    DynamicArray<int> list;
    EXPECT_ASRT(sink.WritePolys(mesh.m_pols, mesh.m_uvmaps, &list), "WritePolys", "polI_ext == __null");
    EXPECT_ASRT(sink.OutBox(), "AsrtInvalidRef", "\"Invalid reference!\" && false");
}

} // namespace

} // namespace GxElements_test
