#include "Scene/Modules/Lib/Shapes/Shape3D.h"

#include <cmath>

#include <gtest/gtest.h>

#include "Scene/Modules/Lib/e_LibType.h"
#include "testing/AsrtDeath.h"
#include "testing/Shape3DTesting.h"

namespace Shape3DOpening_test {

namespace {

using orbak_testing::AddBox;
using orbak_testing::ExpectVec;
using orbak_testing::FrameAt;
using orbak_testing::TestShape;

constexpr double c_tol = double(0.00001f);

// A target holding a few points at the origin O of the opening before the
// points of a placement.
struct Mitre : ::testing::Test {
    Vec3<double> Moved(const Vec3<double>& local, const double angles[4])
    {
        Polys mesh(&sink);
        mesh.m_pnts.AddPnt(O + Vec3<double>(0.3, -0.5, -0.2));
        const int i = mesh.m_pnts.AddPnt(O + local);
        Shape3D::MitreOpening(mesh, 1, FrameAt(O), angles, Vec3<double>(1, 1, 1), c_tol);
        // The point held before is beyond the bottom edge, yet never moves.
        ExpectVec(mesh.m_pnts.PntsArray().Get(0).m_pos, O + Vec3<double>(0.3, -0.5, -0.2));
        return mesh.m_pnts.PntsArray().Get(i).m_pos - O;
    }
    const Vec3<double> O{10, 20, 30};
    GxElements sink;
};

TEST_F(Mitre, RightAngleFoldsOntoTheFortyFiveDegreePlane)
{
    const double bottom[4] = {M_PI / 2, 0, 0, 0};
    struct Case {
        Vec3<double> local, moved;
    } const cases[] = {
        // On the edge line behind the front face: moves outward by |z|.
        {{0.3, 0, -0.2}, {0.3, -0.2, -0.2}},
        // Inside the edge (t1 0.5, t2 0.7): stays.
        {{0.3, 0.5, -0.2}, {0.3, 0.5, -0.2}},
        // On the edge in the front face: moved by 0.
        {{0.3, 0, 0}, {0.3, 0, 0}},
        // Beyond the edge: onto the plane.
        {{0.3, -0.1, -0.4}, {0.3, -0.4, -0.4}},
        // 0.000005 inside the edge counts as beyond it.
        {{0.3, 0.000005, -0.2}, {0.3, -0.2, -0.2}},
    };
    for (const Case& c : cases)
        ExpectVec(Moved(c.local, bottom), c.moved);
}

TEST_F(Mitre, EachEdgeFoldsOutwardAlongItsOwnDirection)
{
    struct Case {
        int edge;
        Vec3<double> local, moved;
    } const cases[] = {
        {1, {1, 0.5, -0.2}, {1.2, 0.5, -0.2}},
        {2, {0.5, 1, -0.3}, {0.5, 1.3, -0.3}},
        {3, {0, 0.5, -0.2}, {-0.2, 0.5, -0.2}},
    };
    for (const Case& c : cases) {
        double angles[4] = {0, 0, 0, 0};
        angles[c.edge] = M_PI / 2;
        ExpectVec(Moved(c.local, angles), c.moved);
    }
    // No angles, and four zero angles, move nothing.
    ExpectVec(Moved({0.3, 0, -0.2}, nullptr), {0.3, 0, -0.2});
    const double none[4] = {0, 0, 0, 0};
    ExpectVec(Moved({0.3, 0, -0.2}, none), {0.3, 0, -0.2});
}

TEST_F(Mitre, NegativeFirstPointStops)
{
    Polys mesh(&sink);
    const double bottom[4] = {M_PI / 2, 0, 0, 0};
    EXPECT_ASRT(Shape3D::MitreOpening(mesh, -1, FrameAt(O), bottom, Vec3<double>(1, 1, 1), c_tol), "Get",
                "index>=0 && index<Count()");
}

// The placement is the default one, then the cut; the record carries the
// angles, and in mode 1 nothing moves since nothing was added.
TEST(Shape3DOpening, PlacesThenCutsAndRecordsTheAngles)
{
    TestShape s(e_LibType::window);
    AddBox(s->m_polys, Vec3<double>(0, 0, -1), Vec3<double>(1, 1, 0));
    const double angles[4] = {M_PI / 2, 0, 0, 0};
    GxElements sink;
    Polys plain(&sink), cut(&sink);
    s->AddShapeToPolys(plain, FrameAt({0, 0, 0}), Vec3<double>(2, 2, 0.2), 0);
    const Interval added = s->AddOpeningShapeToPolys(cut, FrameAt({0, 0, 0}), angles, Vec3<double>(2, 2, 0.2), 3, c_tol);
    EXPECT_EQ(added.Count(), 6);
    ASSERT_EQ(cut.m_pnts.Count(), plain.m_pnts.Count());
    // The bottom back corners (y 0, z -0.2) fold down by 0.2; the rest stays.
    for (int i = 0; i < plain.m_pnts.Count(); i++) {
        Vec3<double> want = plain.m_pnts.PntsArray().Get(i).m_pos;
        if (want.y == 0)
            want.y = want.z;
        ExpectVec(cut.m_pnts.PntsArray().Get(i).m_pos, want);
    }
    ASSERT_EQ(cut.m_shpinsts.Count(), 1);
    EXPECT_DOUBLE_EQ(cut.m_shpinsts.Get(0).m_opening[0], M_PI / 2);

    Polys record(&sink);
    s->AddOpeningShapeToPolys(record, FrameAt({0, 0, 0}), angles, Vec3<double>(2, 2, 0.2), 1, c_tol);
    EXPECT_EQ(record.m_pols.Count(), 0);
    EXPECT_EQ(record.m_shpinsts.Count(), 1);
}

} // namespace

} // namespace Shape3DOpening_test
