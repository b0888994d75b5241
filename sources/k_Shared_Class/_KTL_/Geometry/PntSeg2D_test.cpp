#include "_KTL_/Geometry/PntSeg2D.h"

#include <gtest/gtest.h>

namespace PntSeg2D_test {

namespace {

template <class T>
class PntInTriangle2D : public ::testing::Test {};

using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(PntInTriangle2D, Reals);

TYPED_TEST(PntInTriangle2D, EdgesAndTheirTenthNanoBandAreInside)
{
    using T = TypeParam;
    using V = Vec2<T>;
    const V a(0, 0), b(1, 0), c(0, 1);
    struct Case {
        V x;
        bool inside;
    };
    const Case cases[] = {
        {V(T(0.25), T(0.25)), true},
        {V(T(0.5), 0), true},                     // on edge a-b
        {V(T(0.5), T(-1e-11)), true},             // just beyond it
        {V(T(0.5), T(-5e-11)), true},
        {V(T(0.5), T(-1e-9)), false},
        {V(T(-1e-9), T(0.5)), false},             // beyond c-a
        {V(T(0.5 + 1e-6), T(0.5 + 1e-6)), false}, // beyond b-c
        {V(0, 0), true},                          // a corner
        {V(T(-5e-11), T(-5e-11)), true},          // beyond a corner, within the band of both edges
        {V(2, 2), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.x.x << ", " << k.x.y);
        EXPECT_EQ(IsPntInTriangle2D(k.x, a, b, c), k.inside);
        // The reverse test of the same triangle listed clockwise mirrors it.
        EXPECT_EQ(IsPntInTriangle2DRev(k.x, a, c, b), k.inside);
    }
    // Each test takes a triangle of the other orientation as empty.
    EXPECT_FALSE(IsPntInTriangle2D(V(T(0.25), T(0.25)), a, c, b));
    EXPECT_FALSE(IsPntInTriangle2DRev(V(T(0.25), T(0.25)), a, b, c));
}

using V2 = Vec2<double>;

TEST(SegSeg2D, ProperCrossingsOnly)
{
    struct Case {
        V2 a0, a1, b0, b1;
        bool cross;
    };
    const Case cases[] = {
        {V2(0, 0), V2(2, 2), V2(0, 2), V2(2, 0), true},
        {V2(0, 0), V2(1, 0), V2(3, -1), V2(3, 1), false},             // the lines meet beyond a
        {V2(0, 0), V2(2, 0), V2(1, 0), V2(1, 3), false},              // touches a at b's start
        {V2(0, 0), V2(2, 0), V2(1, 0.00015), V2(1, -3), false},       // s = 5e-5, within 1e-4 of 0
        {V2(0, 0), V2(2, 0), V2(1, 0.0006), V2(1, -3), true},         // s = 2e-4, past the end band
        {V2(0, 0), V2(2, 0), V2(1.99995, 1), V2(1.99995, -1), false}, // t within 1e-4 of 1
        {V2(0, 0), V2(2, 0), V2(0, 1), V2(2, 1), false},              // parallel
        {V2(0, 0), V2(2, 0), V2(0, 0), V2(2, 0), false},              // the same line
        // Short segments whose direction cross product is below 1e-10.
        {V2(0, 0), V2(1e-5, 0), V2(5e-6, -4e-6), V2(5e-6, 4e-6), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b0.x << ", " << c.b0.y);
        EXPECT_EQ(IsSegSegCross2D(c.a0, c.a1, c.b0, c.b1), c.cross);
        EXPECT_EQ(IsSegSegCross2D(c.b0, c.b1, c.a0, c.a1), c.cross);
    }
}

TEST(SegSeg2D, MeetingWithinTheToleranceOfBoth)
{
    const V2 a0(0, 0), a1(2, 0);
    // Crossing at (1, 0), inside both.
    EXPECT_TRUE(IsSegSegIntersect2D(a0, a1, V2(1, -1), V2(1, 1), 0));
    // Ends touching count, being within the tolerance.
    EXPECT_TRUE(IsSegSegIntersect2D(a0, a1, V2(2, 0), V2(2, 5), 1e-12));
    // The lines cross at (2.5, 0): 0.5 beyond a and 0.5 before b's start.
    EXPECT_TRUE(IsSegSegIntersect2D(a0, a1, V2(2.5, 0.5), V2(2.5, 3), 0.5));
    EXPECT_FALSE(IsSegSegIntersect2D(a0, a1, V2(2.5, 0.5), V2(2.5, 3), 0.49));
    EXPECT_FALSE(IsSegSegIntersect2D(a0, a1, V2(2.5, -1), V2(2.5, 1), 0.49));
    // Parallel segments never meet, even on one line.
    EXPECT_FALSE(IsSegSegIntersect2D(a0, a1, V2(1, 0), V2(3, 0), 1));
    EXPECT_FALSE(IsSegSegIntersect2D(a0, V2(1e-5, 0), V2(5e-6, -4e-6), V2(5e-6, 4e-6), 1));
}

} // namespace

}  // namespace PntSeg2D_test
