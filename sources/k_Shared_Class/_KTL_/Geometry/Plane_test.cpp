#include "_KTL_/Geometry/Plane.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace Plane_test {

namespace {

template <class T>
class PlaneReal : public ::testing::Test
{
};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(PlaneReal, Reals);

template <class T>
const Vec3<T> kUnwritten(T(7), T(8), T(9));

} // namespace

TYPED_TEST(PlaneReal, NormalOfThreePointsFollowsTheirOrder)
{
    using T = TypeParam;
    Vec3<T> n;
    ASSERT_TRUE(CalcPlaneNorm3Pnt(n, Vec3<T>(0, 0, 0), Vec3<T>(1, 0, 0), Vec3<T>(0, 1, 0)));
    EXPECT_EQ(n, Vec3<T>(0, 0, 1));
    ASSERT_TRUE(CalcPlaneNorm3Pnt(n, Vec3<T>(0, 0, 0), Vec3<T>(0, 1, 0), Vec3<T>(1, 0, 0)));
    EXPECT_EQ(n, Vec3<T>(0, 0, -1));

    // The plane x + y + z = 1 through the unit points; legs of different length.
    ASSERT_TRUE(CalcPlaneNorm3Pnt(n, Vec3<T>(1, 0, 0), Vec3<T>(0, 1, 0), Vec3<T>(-2, 0, 3)));
    const T c = T(1 / std::sqrt(3.0));
    EXPECT_NEAR(n.x, c, 1e-6);
    EXPECT_NEAR(n.y, c, 1e-6);
    EXPECT_NEAR(n.z, c, 1e-6);
}

TYPED_TEST(PlaneReal, NearlyCollinearPointsGiveNoNormal)
{
    using T = TypeParam;
    struct Case
    {
        double angle; // at p0, between the legs
        bool ok;
    };
    const double pi = 3.141592653589793;
    // 4e-3 and 5e-3 lie on either side of the cosine that needs no arc cosine.
    const Case cases[] = {{4e-4, false},     {6e-4, true},      {pi - 4e-4, false}, {pi - 6e-4, true},
                          {4e-3, true},      {5e-3, true},      {pi - 4e-3, true},  {pi - 5e-3, true},
                          {pi / 2, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        const Vec3<T> p0(1, 1, 1);
        const Vec3<T> p1 = p0 + Vec3<T>(2, 0, 0);
        const Vec3<T> p2 = p0 + Vec3<T>(T(3 * std::cos(c.angle)), T(3 * std::sin(c.angle)), 0);
        Vec3<T> n = kUnwritten<T>;
        EXPECT_EQ(CalcPlaneNorm3Pnt(n, p0, p1, p2), c.ok);
        if (c.ok)
        {
            EXPECT_NEAR(n.z, 1, 1e-6);
            EXPECT_NEAR(n.x, 0, 1e-6);
            EXPECT_NEAR(n.y, 0, 1e-6);
        }
        else
        {
            EXPECT_EQ(n, kUnwritten<T>);
        }
    }
}

TYPED_TEST(PlaneReal, CoincidingPointsLeaveTheNormalUnwritten)
{
    using T = TypeParam;
    const Vec3<T> a(1, 2, 3);
    const Vec3<T> b(4, 0, 0);
    Vec3<T> n = kUnwritten<T>;
    EXPECT_FALSE(CalcPlaneNorm3Pnt(n, a, a, b));
    EXPECT_FALSE(CalcPlaneNorm3Pnt(n, a, b, a));
    EXPECT_FALSE(CalcPlaneNorm3Pnt(n, a, b, b));
    EXPECT_EQ(n, kUnwritten<T>);
}

TEST(Plane, NormalThatCannotBeMeasuredBecomesZero)
{
    // An infinite leg passes the length and angle tests as NaN; the cross
    // product then has no positive length.
    const double inf = std::numeric_limits<double>::infinity();
    Vec3<double> n = kUnwritten<double>;
    EXPECT_FALSE(CalcPlaneNorm3Pnt(n, Vec3<double>(), Vec3<double>(inf, 0, 0), Vec3<double>(0, 1, 0)));
    EXPECT_EQ(n, Vec3<double>());
}

TYPED_TEST(PlaneReal, LinePlaneIntersectionCountsTheWholeLine)
{
    using T = TypeParam;
    const Vec3<T> plane_pnt(5, -3, 1);
    const Vec3<T> plane_norm(0, 0, 4);
    Vec3<T> out;
    // Ahead of the origin.
    ASSERT_TRUE(IntersectLinePlane(BRay<T>(Vec3<T>(0, 0, 5), Vec3<T>(0, 0, -2)), plane_pnt, plane_norm, out));
    EXPECT_EQ(out, Vec3<T>(0, 0, 1));
    // Behind it (t = -4).
    ASSERT_TRUE(IntersectLinePlane(BRay<T>(Vec3<T>(1, 2, 5), Vec3<T>(0.5, 0, 1)), plane_pnt, plane_norm, out));
    EXPECT_EQ(out, Vec3<T>(-1, 2, 1));
}

TEST(Plane, LinePlaneIntersectionRefusesDirectionsWithin1e10OfParallel)
{
    struct Case
    {
        double dz; // direction (1, 0, dz) against the normal (0, 0, 1)
        bool ok;
    };
    const Case cases[] = {{0, false}, {1e-10, false}, {-1e-10, false}, {2e-10, true}, {-2e-10, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dz);
        Vec3<double> out = kUnwritten<double>;
        const BRay<double> ray(Vec3<double>(0, 0, 1), Vec3<double>(1, 0, c.dz));
        EXPECT_EQ(IntersectLinePlane(ray, Vec3<double>(), Vec3<double>(0, 0, 1), out), c.ok);
        if (c.ok)
        {
            EXPECT_NEAR(out.z, 0, 1e-12);
            EXPECT_NEAR(out.x, -1 / c.dz, 1e-6 / std::abs(c.dz));
        }
        else
        {
            EXPECT_EQ(out, kUnwritten<double>);
        }
    }

    Vec3<float> fout = kUnwritten<float>;
    EXPECT_FALSE(IntersectLinePlane(BRay<float>(Vec3<float>(0, 0, 1), Vec3<float>(1, 0, 0)), Vec3<float>(),
                                    Vec3<float>(0, 0, 1), fout));
    EXPECT_EQ(fout, kUnwritten<float>);
    // The float product is compared in double: float(1e-10) lies just above
    // 1e-10 and meets the plane, the float below 1e-10 does not.
    const float above = 1e-10f;
    const float below = std::nextafter(above, 0.0f);
    ASSERT_GT(double(above), 1e-10);
    ASSERT_LT(double(below), 1e-10);
    EXPECT_FALSE(IntersectLinePlane(BRay<float>(Vec3<float>(0, 0, 1), Vec3<float>(1, 0, below)), Vec3<float>(),
                                    Vec3<float>(0, 0, 1), fout));
    EXPECT_EQ(fout, kUnwritten<float>);
    EXPECT_TRUE(IntersectLinePlane(BRay<float>(Vec3<float>(0, 0, 1), Vec3<float>(1, 0, above)), Vec3<float>(),
                                   Vec3<float>(0, 0, 1), fout));
    EXPECT_EQ(fout.z, 0.0f);
}

TEST(Plane, LinePlaneIntersectionMustNotWriteOverTheRayOrigin)
{
    BRay<double> ray(Vec3<double>(0, 0, 5), Vec3<double>(0, 0, -1));
    EXPECT_ASRT(IntersectLinePlane(ray, Vec3<double>(), Vec3<double>(0, 0, 1), ray.m_pnt), "AsrtMemOverlap",
                "\"Memory overlap!\" && ((src+src_count)<=dest || (dest+dest_count)<=src)");

    // The direction may be overwritten: it is read before the result is written.
    ASSERT_TRUE(IntersectLinePlane(ray, Vec3<double>(), Vec3<double>(0, 0, 1), ray.m_norm));
    EXPECT_EQ(ray.m_norm, Vec3<double>(0, 0, 0));
}

}  // namespace Plane_test
