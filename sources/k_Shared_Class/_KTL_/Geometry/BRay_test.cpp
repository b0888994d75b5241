#include "_KTL_/Geometry/BRay.h"

#include <cstring>
#include <type_traits>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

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
