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

} // namespace

}  // namespace PntSegDist_test
