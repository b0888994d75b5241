#include "_KTL_/Geometry/PntSegDist.h"

#include <cmath>

#include <gtest/gtest.h>

namespace PntSegDist_test {

namespace {

using V3 = Vec3<double>;

TEST(PntSegDist, ClampsTheFootToTheSegment)
{
    const V3 A(0, 0, 0), B(4, 0, 0);
    struct Case {
        V3 P;
        double dist;
    };
    const Case cases[] = {
        {V3(2, 0, 0), 0},        // on the segment
        {V3(1, 3, 4), 5},        // beside it
        {V3(-3, 4, 0), 5},       // beyond A
        {V3(7, 0, 4), 5},        // beyond B
        {V3(0, 2, 0), 2},        // foot exactly on A
        {V3(4, 0, -2), 2},       // foot exactly on B
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CalcPntSegDist(c.P, A, B), c.dist);
    // Coincident ends measure to B.
    EXPECT_DOUBLE_EQ(CalcPntSegDist(V3(1, 2, 2), V3(1, 0, 0), V3(1, 0, 0)), std::sqrt(8.0));
}

TEST(PntSegDist, SegmentsMeasureBetweenTheirNearestPoints)
{
    struct Case {
        V3 a, b, c, d;
        double dist;
    };
    const Case cases[] = {
        {V3(0, 0, 0), V3(4, 0, 0), V3(2, -1, 3), V3(2, 1, 3), 3},     // skew, feet inside both
        {V3(0, 0, 0), V3(4, 0, 0), V3(1, 2, 0), V3(3, 2, 0), 2},      // parallel, overlapping
        {V3(0, 0, 0), V3(4, 0, 0), V3(7, 4, 0), V3(9, 4, 0), 5},      // parallel, end to end
        {V3(0, 0, 0), V3(4, 0, 0), V3(6, -1, 0), V3(6, 1, 0), 2},     // foot clamped to b
        {V3(0, 0, 0), V3(4, 0, 0), V3(2, 0, 0), V3(2, 0, 5), 0},      // touching
        {V3(1, 1, 1), V3(1, 1, 1), V3(0, 0, 0), V3(2, 0, 0), std::sqrt(2.0)},  // a point
        {V3(0, 0, 0), V3(4, 0, 0), V3(-3, 4, 0), V3(-3, 4, 0), 5},    // the other a point
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CalcSegSegDist(c.a, c.b, c.c, c.d), c.dist, 1e-12);
        EXPECT_NEAR(CalcSegSegDist(c.c, c.d, c.a, c.b), c.dist, 1e-12);
    }
}

} // namespace

}  // namespace PntSegDist_test
