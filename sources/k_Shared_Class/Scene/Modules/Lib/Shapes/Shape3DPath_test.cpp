#include "Scene/Modules/Lib/Shapes/Shape3D.h"

#include <gtest/gtest.h>

#include "Scene/Modules/Lib/e_LibType.h"
#include "testing/AsrtDeath.h"
#include "testing/Shape3DTesting.h"

namespace Shape3DPath_test {

namespace {

using orbak_testing::AddBox;
using orbak_testing::AddFixRanges;
using orbak_testing::ExpectVec;
using orbak_testing::FrameAt;
using orbak_testing::TestShape;

// A beam of dims (2, 1, 1) with its pivot line at y 0.5 from x 0 to 1 and
// end pieces 0 .. 0.1 and 0.9 .. 1 that keep their natural 0.2: three boxes
// so that each piece's length can be read off the target's points.
struct Beam : ::testing::Test {
    void SetUp() override
    {
        AddBox(s->m_polys, Vec3<double>(0, 0, 0), Vec3<double>(0.1, 1, 1));
        AddBox(s->m_polys, Vec3<double>(0.1, 0, 0), Vec3<double>(0.9, 1, 1));
        AddBox(s->m_polys, Vec3<double>(0.9, 0, 0), Vec3<double>(1, 1, 1));
        AddFixRanges(*s, 0, {{0, 0.1}, {0.9, 1}});
        s->m_pivots.AddItemToArray(Vec3<double>(0, 0.5, 0), 2);
        s->m_pivots.AddItemToArray(Vec3<double>(1, 0.5, 0), 2);
    }
    const Vec3<double>& Pnt(int i) const { return mesh.m_pnts.PntsArray().Get(i).m_pos; }
    TestShape s{e_LibType::element, Vec3<double>(2, 1, 1)};
    GxElements sink;
    Polys mesh{&sink};
};

TEST_F(Beam, PathOfFiveKeepsTheEndPiecesAndRunsAlongThePath)
{
    s->AllocRanges();
    Vec3<double> size;
    s->CalcPathSize(size, Vec3<double>(0, 0, 0), Vec3<double>(0, 5, 0));
    ExpectVec(size, {5, 1, 1});
    Shape3D::AxisRanges dst;
    s->RemapByRanges(dst, size, nullptr);
    ASSERT_EQ(dst[0].Count(), 3);
    EXPECT_NEAR(dst[0].Get(0).m_end, 0.04, 1e-12);
    EXPECT_NEAR(dst[0].Get(1).m_end, 0.96, 1e-12);

    // Along +Y: the shape's +X turns onto the path, its +Y onto -X.
    const Vec3<double> P0(1, 1, 0), P1(1, 6, 0);
    s->AddShapeAlongPathToPolys(mesh, P0, P1, FrameAt({0, 0, 0}), 0);
    ASSERT_EQ(mesh.m_pols.Count(), 18);
    // Box corners 1 (x 0.1), 9 (x 0.9) and 17 (x 1) end the three pieces.
    const double ends[4] = {Pnt(0).y, Pnt(1).y, Pnt(9).y, Pnt(17).y};
    EXPECT_NEAR(ends[1] - ends[0], 0.2, 1e-9);
    EXPECT_NEAR(ends[2] - ends[1], 4.6, 1e-9);
    EXPECT_NEAR(ends[3] - ends[2], 0.2, 1e-9);
    // The pivot line (y 0.5 of the shape) lies on the path.
    ExpectVec(Pnt(0), {1.5, 1, 0});
    ExpectVec(Pnt(16 + 7), {0.5, 6, 1});
}

// A path shorter than the fixed pieces gives them all of it.
TEST_F(Beam, ShortPathSqueezesTheFixedPieces)
{
    s->AllocRanges();
    Vec3<double> size;
    s->CalcPathSize(size, Vec3<double>(0, 0, 0), Vec3<double>(0.3, 0, 0));
    EXPECT_NEAR(size.x, 0.3, 1e-12);
    s->AddShapeAlongPathToPolys(mesh, Vec3<double>(0, 0, 0), Vec3<double>(0.3, 0, 0), FrameAt({0, 0, 0}), 0);
    EXPECT_NEAR(Pnt(8).x, 0.15, 1e-9);
    EXPECT_NEAR(Pnt(16).x, 0.15, 1e-9);
    EXPECT_NEAR(Pnt(16 + 7).x, 0.3, 1e-9);
}

TEST_F(Beam, ModeOneRecordsTheEndsAndTheSize)
{
    s->AddShapeAlongPathToPolys(mesh, Vec3<double>(0, 0, 0), Vec3<double>(5, 0, 0), FrameAt({0, 0, 0}), 1);
    EXPECT_EQ(mesh.m_pols.Count(), 0);
    ASSERT_EQ(mesh.m_shpinsts.Count(), 1);
    const ShpInst& rec = mesh.m_shpinsts.Get(0);
    ASSERT_EQ(rec.m_pnts.Count(), 2);
    ExpectVec(rec.m_pnts.Get(1), {5, 0, 0});
    ExpectVec(rec.m_size, {5, 1, 1});
    ExpectVec(rec.m_frame.m_i, {1, 0, 0});
    ExpectVec(rec.m_frame.m_j, {0, 1, 0});
    ExpectVec(rec.m_frame.m_o, {0, -0.5, 0});
}

// A mirrored frame turns the side axis the other way.
TEST_F(Beam, MirroredFrameMirrorsAcrossThePath)
{
    CSys<double> mirrored = FrameAt({0, 0, 0});
    mirrored.m_k = Vec3<double>(0, 0, -1);
    s->AddShapeAlongPathToPolys(mesh, Vec3<double>(0, 0, 0), Vec3<double>(5, 0, 0), mirrored, 1);
    const ShpInst& rec = mesh.m_shpinsts.Get(0);
    ExpectVec(rec.m_frame.m_j, {0, 1, 0});
    ExpectVec(rec.m_frame.m_k, {0, 0, -1});
    s->AddShapeAlongPathToPolys(mesh, Vec3<double>(0, 0, 0), Vec3<double>(5, 0, 0), FrameAt({0, 0, 0}), 1);
    ExpectVec(mesh.m_shpinsts.Get(1).m_frame.m_j, {0, 1, 0});
    ExpectVec(mesh.m_shpinsts.Get(1).m_frame.m_k, {0, 0, 1});
}

// Pivots apart in y only: the shape's +Y runs along the path, x keeps its
// natural size.
TEST(Shape3DPath, PivotsApartInYTurnTheShapesYOntoThePath)
{
    TestShape s(e_LibType::element, Vec3<double>(2, 1, 1));
    AddBox(s->m_polys, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
    s->m_pivots.AddItemToArray(Vec3<double>(0.5, 0, 0), 2);
    s->m_pivots.AddItemToArray(Vec3<double>(0.5, 1, 0), 2);
    GxElements sink;
    Polys mesh(&sink);
    s->AddShapeAlongPathToPolys(mesh, Vec3<double>(0, 0, 0), Vec3<double>(4, 0, 0), FrameAt({0, 0, 0}), 1);
    const ShpInst& rec = mesh.m_shpinsts.Get(0);
    ExpectVec(rec.m_size, {2, 4, 1});
    ExpectVec(rec.m_frame.m_j, {1, 0, 0});
    ExpectVec(rec.m_frame.m_i, {0, -1, 0});
    // Pivot (0.5, 0, 0) lands on P0.
    ExpectVec(rec.m_frame.m_o + rec.m_frame.m_i * (0.5 * 2), {0, 0, 0});
}

// A path rising along the up axis tilts only the shape's x axis.
TEST(Shape3DPath, RisingPathKeepsItsUpComponentInX)
{
    TestShape s(e_LibType::element);
    AddBox(s->m_polys, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
    s->m_pivots.AddItemToArray(Vec3<double>(0, 0, 0), 2);
    s->m_pivots.AddItemToArray(Vec3<double>(1, 0, 0), 2);
    GxElements sink;
    Polys mesh(&sink);
    s->AddShapeAlongPathToPolys(mesh, Vec3<double>(0, 0, 0), Vec3<double>(3, 0, 4), FrameAt({0, 0, 0}), 1);
    const ShpInst& rec = mesh.m_shpinsts.Get(0);
    // X' = D + (D . nZ) nZ with D = (0.6, 0, 0.8).
    const Vec3<double> x(0.6, 0, 1.6);
    ExpectVec(rec.m_frame.m_i, x / x.Length());
    ExpectVec(rec.m_frame.m_j, {0, 1, 0});
}

TEST(Shape3DPath, NeedsTwoPivots)
{
    TestShape s(e_LibType::element);
    AddBox(s->m_polys, Vec3<double>(0, 0, 0), Vec3<double>(1, 1, 1));
    s->m_pivots.AddItemToArray(Vec3<double>(0, 0, 0), 2);
    Vec3<double> size(7, 7, 7);
    s->CalcPathSize(size, Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0));
    ExpectVec(size, {7, 7, 7});
    GxElements sink;
    Polys mesh(&sink);
    EXPECT_ASRT(s->AddShapeAlongPathToPolys(mesh, Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0), FrameAt({0, 0, 0}), 0), "Get",
                "index>=0 && index<Count()");
}

} // namespace

} // namespace Shape3DPath_test
