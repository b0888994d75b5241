#include "Scene/Modules/Choice/Derived/GObj/CalcPolysBox.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "testing/PolysTesting.h"
#include "testing/SolidsTesting.h"

namespace CalcPolysBox_test {

namespace {

using namespace orbak_testing;
using V = Vec3<double>;

CSys<double> Frame(const V& k)
{
    CSys<double> cs;
    cs.SetIdentity();
    cs.m_k = k;
    return cs;
}

// The polygon of one closed outline curve of target, its corners in order.
int OutlineCorners(const GObj& target)
{
    EXPECT_EQ(target.m_curs.m_curs.Count(), 1);
    if (target.m_curs.m_curs.Count() != 1)
        return 0;
    const Cur& cur = target.m_curs.m_curs.Get(0);
    EXPECT_TRUE(cur.IsClosedLocked());
    return cur.SegCount();
}

} // namespace

TEST(CalcPolysBox, ThePlaneAxisIsTheFirstAxisWithinTheTolerance)
{
    const struct {
        V k;
        int code;
    } cases[] = {{V(1, 0, 0), 0},    {V(-1, 0, 0), 3},         {V(0, 1, 0), 1}, {V(0, -1, 0), 4},
                 {V(0, 0, 1), 2},    {V(0, 0, -1), 5},         {V(0.7071, 0.7071, 0), -1},
                 {V(1 - 1e-5, 0, 0), 0}, {V(1 - 2e-4, 0, 0), -1}};
    for (const auto& c : cases)
        EXPECT_EQ(CalcPlaneAxis(c.k, 1e-4), c.code) << c.k.x << " " << c.k.y << " " << c.k.z;
}

// The plane normal (0, 0, -1) in mode 1 lies at the lowest z, mode 0 at the
// highest; each end of the unit cube outlines its one face, a square.
TEST(CalcPolysBox, TheModeAndTheNormalPickTheEnd)
{
    const struct {
        V k;
        int mode;
        double z;
    } cases[] = {{V(0, 0, -1), 1, 0}, {V(0, 0, -1), 0, 1}, {V(0, 0, 1), 1, 1}, {V(0, 0, 1), 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.k.z << " " << c.mode);
        GObj object(nullptr);
        AddSolid(Prism(4, 0.5, 0.5, std::sqrt(0.5), std::numbers::pi / 4, 0, 1), object.m_polys);
        object.m_polys.FreeCache();
        GObj target(nullptr);
        ec_FloorMode mode;
        mode = c.mode;
        BBox<double> box;
        CalcPolysBox(box, target, object, mode, Frame(c.k), 1e-6);
        ASSERT_TRUE(box.IsActive());
        EXPECT_NEAR(box.m_max.z, 1, 1e-12);
        EXPECT_NEAR(box.m_min.z, 0, 1e-12);
        EXPECT_EQ(OutlineCorners(target), 4);
        const Cur& cur = target.m_curs.m_curs.Get(0);
        for (int s = 0; s < cur.SegCount(); s++)
            EXPECT_NEAR(cur.Segs().Get(s).P(0).Pos().z, c.z, 1e-12);
    }
}

// Two squares side by side and the one above their seam: the boundary of
// the union, one loop, no inner edge; copies of one corner count as one.
TEST(CalcPolysBox, TheOutlineIsTheBoundaryOfTheUnion)
{
    GObj object(nullptr);
    AddPnts(object.m_polys, {V(0, 0, 0), V(1, 0, 0), V(1, 1, 0), V(0, 1, 0), V(2, 0, 0), V(2, 1, 0),
                             V(1 + 1e-9, 1, 0)});
    AddPol(object.m_polys, {0, 1, 2, 3});
    AddPol(object.m_polys, {1, 4, 5, 6});
    object.m_polys.FreeCache();
    GObj target(nullptr);
    ec_FloorMode mode;
    mode = 1;
    BBox<double> box;
    CalcPolysBox(box, target, object, mode, Frame(V(0, 0, 1)), 1e-6);
    ASSERT_TRUE(box.IsActive());
    const int corners = OutlineCorners(target);
    // The seam's two ends stay as corners of the straight edges.
    EXPECT_EQ(corners, 6);
}

// Two unit cubes side by side: one loop around both tops.
TEST(CalcPolysBox, TheTopsOfTwoCubesMakeOneLoop)
{
    GObj object(nullptr);
    for (double x : {0.0, 1.0})
        AddSolid(OutlinePrism({{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}}, 0, 1), object.m_polys);
    object.m_polys.FreeCache();
    GObj target(nullptr);
    ec_FloorMode mode;
    mode = 1;
    BBox<double> box;
    CalcPolysBox(box, target, object, mode, Frame(V(0, 0, 1)), 1e-4);
    EXPECT_EQ(OutlineCorners(target), 6);
}

TEST(CalcPolysBox, NoAxisOrNothingToBoxGivesAnInactiveBox)
{
    GObj object(nullptr);
    GObj target(nullptr);
    ec_FloorMode mode;
    mode = 1;
    BBox<double> box;
    CalcPolysBox(box, target, object, mode, Frame(V(0, 0, 1)), 1e-6);
    EXPECT_FALSE(box.IsActive());
    AddSolid(Prism(4, 0, 0, 1, 0, 0, 1), object.m_polys);
    object.m_polys.FreeCache();
    CalcPolysBox(box, target, object, mode, Frame(V(0, 0.6, 0.8)), 1e-6);
    EXPECT_FALSE(box.IsActive());
    EXPECT_EQ(target.m_curs.m_curs.Count(), 0);
}

} // namespace CalcPolysBox_test
