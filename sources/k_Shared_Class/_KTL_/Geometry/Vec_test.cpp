#include "_KTL_/Geometry/Vec.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace Vec_test {

namespace {

const char* const kOverlap = "\"Memory overlap!\" && ((src+src_count)<=dest || (dest+dest_count)<=src)";

template <class T>
class VecReal : public ::testing::Test
{
};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(VecReal, Reals);

} // namespace

TEST(Vec, MemoryImageIsTheComponentsInOrder)
{
    const double c[4] = {1.5, -2.5, 3.25, 8.0};
    const Vec2<double> v2(1.5, -2.5);
    const Vec3<double> v3(1.5, -2.5, 3.25);
    const Vec4<double> v4(1.5, -2.5, 3.25, 8.0);
    EXPECT_EQ(std::memcmp(&v2, c, sizeof v2), 0);
    EXPECT_EQ(std::memcmp(&v3, c, sizeof v3), 0);
    EXPECT_EQ(std::memcmp(&v4, c, sizeof v4), 0);

    const int n[3] = {7, -1, 4};
    const Vec3<int> v3i(7, -1, 4);
    EXPECT_EQ(std::memcmp(&v3i, n, sizeof v3i), 0);

    const Vec2<bool> flags(false, true);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&flags)[1], 1);
}

TEST(Vec, NewVectorsAreZero)
{
    EXPECT_EQ(Vec2<double>(), Vec2<double>(0, 0));
    EXPECT_EQ(Vec3<double>(), Vec3<double>(0, 0, 0));
    EXPECT_EQ(Vec4<int>(), Vec4<int>(0, 0, 0, 0));
}

TEST(Vec, IndexAccessReachesEachComponentAndStopsOutside)
{
    Vec2<double> v2(1, 2);
    Vec3<double> v3(1, 2, 3);
    Vec4<double> v4(1, 2, 3, 4);
    for (int i = 0; i < 4; ++i)
    {
        if (i < 2)
        {
            EXPECT_EQ(v2[i], i + 1);
        }
        if (i < 3)
        {
            EXPECT_EQ(v3[i], i + 1);
        }
        EXPECT_EQ(v4[i], i + 1);
    }
    v3[2] = 9;
    EXPECT_EQ(v3.z, 9);
    v4[3] = 7;
    EXPECT_EQ(v4.w, 7);

    EXPECT_ASRT(v2[2], "operator[]", "index>=0 && index<2");
    EXPECT_ASRT(v3[3], "operator[]", "index>=0 && index<3");
    EXPECT_ASRT(v3[-1], "operator[]", "index>=0 && index<3");
    EXPECT_ASRT(v4[4], "operator[]", "index>=0 && index<4");
}

TEST(Vec, CopyingAVec3ChecksSourceAndDestinationForOverlap)
{
    Vec3<double> row[2] = {Vec3<double>(1, 2, 3), Vec3<double>()};
    row[1] = row[0]; // adjacent ranges are fine
    EXPECT_EQ(row[1], Vec3<double>(1, 2, 3));

    Vec3<double>& same = row[0];
    EXPECT_ASRT(row[0] = same, "AsrtMemOverlap", kOverlap);

    // Three elements each: a destination one component further on shares two.
    double buf[4] = {1, 2, 3, 4};
    auto* src = reinterpret_cast<Vec3<double>*>(buf);
    auto* dest = reinterpret_cast<Vec3<double>*>(buf + 1);
    EXPECT_ASRT(*dest = *src, "AsrtMemOverlap", kOverlap);

    Vec3<float> f(1, 2, 3);
    Vec3<float>& fsame = f;
    EXPECT_ASRT(f = fsame, "AsrtMemOverlap", kOverlap);
}

TEST(Vec, ProductsFollowTheRightHandedFormulas)
{
    const Vec3<double> a(1, 2, 3);
    const Vec3<double> b(4, 5, 6);
    EXPECT_EQ(a.Dot(b), 32);
    EXPECT_EQ(a.Cross(b), Vec3<double>(-3, 6, -3));
    EXPECT_EQ(b.Cross(a), Vec3<double>(3, -6, 3));
    EXPECT_EQ(Vec3<double>(1, 0, 0).Cross(Vec3<double>(0, 1, 0)), Vec3<double>(0, 0, 1));
    EXPECT_EQ(Vec3<double>(0, 1, 0).Cross(Vec3<double>(0, 0, 1)), Vec3<double>(1, 0, 0));
    EXPECT_EQ(Vec2<double>(3, 4).Dot(Vec2<double>(-1, 2)), 5);
    EXPECT_EQ(Vec4<double>(1, 2, 3, 4).Dot(Vec4<double>(1, 1, 1, 1)), 10);
}

TEST(Vec, LengthIsTheRootOfTheSumOfSquares)
{
    EXPECT_EQ(Vec2<double>(3, 4).Length(), 5);
    EXPECT_EQ(Vec3<double>(2, 3, 6).Length(), 7);
    EXPECT_EQ(Vec4<double>(1, 2, 2, 4).Length(), 5);
    EXPECT_EQ(Vec3<float>(2, -3, 6).Length(), 7.0f);
}

TYPED_TEST(VecReal, NormalizeDividesByTheLengthOrGivesZero)
{
    using T = TypeParam;
    Vec3<T> v(3, 0, 4);
    v.Normalize();
    EXPECT_NEAR(v.x, T(0.6), 1e-7);
    EXPECT_EQ(v.y, 0);
    EXPECT_NEAR(v.z, T(0.8), 1e-7);

    Vec3<T> zero;
    zero.Normalize();
    EXPECT_EQ(zero, Vec3<T>());

    Vec2<T> v2(0, -5);
    v2.Normalize();
    EXPECT_EQ(v2, Vec2<T>(0, -1));
    Vec2<T> zero2;
    zero2.Normalize();
    EXPECT_EQ(zero2, Vec2<T>());

    Vec4<T> v4(0, 0, 0, 2);
    v4.NormalizeFast();
    EXPECT_EQ(v4, Vec4<T>(0, 0, 0, 1));
}

TEST(Vec, NormalizeFastStopsOnAZeroVector)
{
    Vec3<double> v(0, 2, 0);
    v.NormalizeFast();
    EXPECT_EQ(v, Vec3<double>(0, 1, 0));
    Vec3<double> zero;
    EXPECT_ASRT(zero.NormalizeFast(), "NormalizeFast", "absdist>0");
    Vec2<float> zero2;
    EXPECT_ASRT(zero2.NormalizeFast(), "NormalizeFast", "absdist>0");
}

TEST(Vec, AngleIsTheArcCosineOfTheNormalisedDotProduct)
{
    const double pi = std::numbers::pi;
    EXPECT_DOUBLE_EQ(Vec3<double>(1, 0, 0).Angle(Vec3<double>(1, 1, 0)), pi / 4);
    EXPECT_DOUBLE_EQ(Vec3<double>(2, 0, 0).Angle(Vec3<double>(0, 0, 5)), pi / 2);
    EXPECT_DOUBLE_EQ(Vec3<double>(1, 0, 0).Angle(Vec3<double>(-1, std::sqrt(3.0), 0)), 2 * pi / 3);
    EXPECT_DOUBLE_EQ(Vec2<double>(1, 0).Angle(Vec2<double>(-3, 0)), pi);
}

TEST(Vec, AngleClampsARoundedCosineBeforeTheArcCosine)
{
    // For this pair the quotient rounds to 1.0000000000000002, with or
    // without fused multiply-adds.
    const Vec3<double> v(0.1, 0.2, 0.7);
    EXPECT_EQ(v.Angle(v * 3), 0.0);
    EXPECT_EQ(v.Angle(v * -3), std::numbers::pi);
}

TEST(Vec, IsNormalizedHasStrictBounds)
{
    struct Case
    {
        double length;
        bool normalized;
    };
    const Case cases[] = {{1.0, true}, {0.75, true}, {1.25, true}, {0.5, false}, {1.5, false}, {0.0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(Vec3<double>(0, c.length, 0).IsNormalized(0.5), c.normalized);
        EXPECT_EQ(Vec2<double>(c.length, 0).IsNormalized(0.5), c.normalized);
    }
}

TEST(Vec, MeanWeightNeedsWeightsSummingExactlyToOne)
{
    Vec3<double> m;
    m.MeanWeight(Vec3<double>(4, 0, 8), 0.25, Vec3<double>(0, 4, 0), 0.75);
    EXPECT_EQ(m, Vec3<double>(1, 3, 2));

    // The result may replace one of its inputs.
    Vec3<double> a(2, 2, 2);
    a.MeanWeight(a, 0.5, Vec3<double>(0, 0, 4), 0.5);
    EXPECT_EQ(a, Vec3<double>(1, 1, 3));

    Vec2<double> m2;
    m2.MeanWeight(Vec2<double>(2, 0), 0.5, Vec2<double>(0, 2), 0.5);
    EXPECT_EQ(m2, Vec2<double>(1, 1));

    // Exact equality: twice the double just above one half is too much.
    const double above_half = std::nextafter(0.5, 1.0);
    EXPECT_ASRT(m.MeanWeight(m, above_half, m, above_half), "MeanWeight", "(Aw+Bw)==1");
    Vec4<double> m4;
    EXPECT_ASRT(m4.MeanWeight(m4, 0.5, m4, 0.25), "MeanWeight", "(Aw+Bw)==1");
}

TEST(Vec, ArithmeticIsComponentWise)
{
    Vec3<double> v(1, 2, 3);
    EXPECT_EQ(v + Vec3<double>(1, 1, 1), Vec3<double>(2, 3, 4));
    EXPECT_EQ(v - Vec3<double>(1, 1, 1), Vec3<double>(0, 1, 2));
    EXPECT_EQ(-v, Vec3<double>(-1, -2, -3));
    EXPECT_EQ(v * 2, Vec3<double>(2, 4, 6));
    EXPECT_EQ(v / 2, Vec3<double>(0.5, 1, 1.5));
    v += Vec3<double>(1, 0, 0);
    v -= Vec3<double>(0, 1, 0);
    v *= 2;
    v /= 4;
    EXPECT_EQ(v, Vec3<double>(1, 0.5, 1.5));
    EXPECT_NE(v, Vec3<double>(1, 0.5, 1.25));

    EXPECT_EQ(Vec2<int>(1, 2) + Vec2<int>(3, 4), Vec2<int>(4, 6));
    EXPECT_EQ(Vec4<float>(1, 2, 3, 4) * 0.5f, Vec4<float>(0.5f, 1, 1.5f, 2));
}

}  // namespace Vec_test
