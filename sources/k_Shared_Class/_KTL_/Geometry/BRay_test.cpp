#include "_KTL_/Geometry/BRay.h"

#include <cstring>
#include <type_traits>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace BRay_test {

TEST(BRay, MemoryImageIsVptrOriginDirection)
{
    static_assert(std::is_polymorphic_v<BRay<double>>);
    const BRay<double> ray(Vec3<double>(1, 2, 3), Vec3<double>(4, 5, 6));
    const double expected[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&ray) + 8, expected, sizeof expected), 0);
}

TEST(BRay, IntersectRayPlaneFastMeetsThePlaneOnTheWholeLine)
{
    // Line (1,2,3) + t (1,1,1) meets z = 0 at t = -3, behind the origin.
    const BRay<double> ray(Vec3<double>(1, 2, 3), Vec3<double>(1, 1, 1));
    Vec3<double> hit;
    ray.IntersectRayPlaneFast(Vec3<double>(7, -4, 0), Vec3<double>(0, 0, 2), hit);
    EXPECT_EQ(hit, Vec3<double>(-2, -1, 0));

    // Oblique plane x + y + z = 3 through (1,1,1): a ray along -z from (2,2,5) hits at z = -1.
    const BRay<double> down(Vec3<double>(2, 2, 5), Vec3<double>(0, 0, -0.5));
    down.IntersectRayPlaneFast(Vec3<double>(1, 1, 1), Vec3<double>(1, 1, 1), hit);
    EXPECT_DOUBLE_EQ(hit.x, 2);
    EXPECT_DOUBLE_EQ(hit.y, 2);
    EXPECT_DOUBLE_EQ(hit.z, -1);
}

TEST(BRay, IntersectRayPlaneFastStopsOnAParallelRay)
{
    const BRay<double> ray(Vec3<double>(0, 0, 1), Vec3<double>(1, 0, 0));
    Vec3<double> hit;
    EXPECT_ASRT(ray.IntersectRayPlaneFast(Vec3<double>(), Vec3<double>(0, 0, 1), hit), "IntersectRayPlaneFast",
                "((plane_norm[0]*m_norm[0])+(plane_norm[1]*m_norm[1])+(plane_norm[2]*m_norm[2]))!=0");
}

TEST(BRay, CalcSegDistMeasuresTheNearestSegmentPoint)
{
    const BRay<double> z(Vec3<double>(0, 0, 0), Vec3<double>(0, 0, 1));
    // The segment crosses above the axis: its middle is nearest.
    EXPECT_DOUBLE_EQ(z.CalcSegDist(Vec3<double>(1, -1, 5), Vec3<double>(1, 1, 5)), 1);
    // The direction's length does not matter.
    const BRay<double> z3(Vec3<double>(0, 0, 7), Vec3<double>(0, 0, -3));
    EXPECT_DOUBLE_EQ(z3.CalcSegDist(Vec3<double>(1, -1, 5), Vec3<double>(1, 1, 5)), 1);
    // Parallel to the line, and of length 0: the distance of B.
    EXPECT_DOUBLE_EQ(z.CalcSegDist(Vec3<double>(0, 3, 0), Vec3<double>(0, 3, 9)), 3);
    EXPECT_DOUBLE_EQ(z.CalcSegDist(Vec3<double>(0, 4, 2), Vec3<double>(0, 4, 2)), 4);
    // The nearest line point beyond B gives B, before A gives A.
    EXPECT_DOUBLE_EQ(z.CalcSegDist(Vec3<double>(5, 0, 0), Vec3<double>(2, 0, 1)), 2);
    EXPECT_DOUBLE_EQ(z.CalcSegDist(Vec3<double>(2, 0, 1), Vec3<double>(5, 0, 0)), 2);
    const BRay<float> zf(Vec3<float>(0, 0, 0), Vec3<float>(0, 0, 1));
    EXPECT_FLOAT_EQ(zf.CalcSegDist(Vec3<float>(1, -1, 5), Vec3<float>(1, 1, 5)), 1);
}

}  // namespace BRay_test
