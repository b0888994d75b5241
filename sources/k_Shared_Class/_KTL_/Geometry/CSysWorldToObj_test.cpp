#include "_KTL_/Geometry/CSysWorldToObj.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace CSysWorldToObj_test {

namespace {

using V3 = Vec3<double>;
using CS = CSys<double>;

// Each frame's answer for the world vector (0, 5, 0) and the point
// (1, 2, 3); the dot products with the axes would give the scaled frames
// s squared too much.
TEST(CSysWorldToObj, InvertsTheFramesThreeByThreePart)
{
    struct Case {
        const char* name;
        CS cs;
        V3 vec;
        V3 pnt;
    } cases[] = {
        {"identity", CS(V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1), V3()), V3(0, 5, 0), V3(1, 2, 3)},
        {"turned 90 about z", CS(V3(0, 1, 0), V3(-1, 0, 0), V3(0, 0, 1), V3(1, 0, 0)), V3(5, 0, 0), V3(2, 0, 3)},
        {"axes of length 2", CS(V3(0, 2, 0), V3(-2, 0, 0), V3(0, 0, 2), V3()), V3(2.5, 0, 0), V3(1, -0.5, 1.5)},
        {"mirrored", CS(V3(-1, 0, 0), V3(0, 1, 0), V3(0, 0, 1), V3()), V3(0, 5, 0), V3(-1, 2, 3)},
        {"sheared", CS(V3(1, 0, 0), V3(1, 1, 0), V3(0, 0, 1), V3()), V3(-5, 5, 0), V3(-1, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        V3 m;
        ASSERT_TRUE(CalcVecWorldToObj(c.cs, V3(0, 5, 0), m));
        EXPECT_NEAR((m - c.vec).Length(), 0, 1e-12);
        ASSERT_TRUE(CalcPntWorldToObj(c.cs, V3(1, 2, 3), m));
        EXPECT_NEAR((m - c.pnt).Length(), 0, 1e-12);
        EXPECT_NEAR((c.cs.CalcPntCsToWorld3(m) - V3(1, 2, 3)).Length(), 0, 1e-12);
    }
}

TEST(CSysWorldToObj, FlatOrNonFiniteAnswersFalseAndKeepsOut)
{
    const double big = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        CS cs;
        V3 v;
    } cases[] = {
        {"flat", CS(V3(1, 0, 0), V3(2, 0, 0), V3(0, 0, 1), V3()), V3(1, 1, 1)},
        {"zero", CS(), V3(1, 1, 1)},
        {"overflow", CS(V3(1e-200, 0, 0), V3(0, 1, 0), V3(0, 0, 1), V3()), V3(big, 0, 0)},
        {"nan", CS(V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1), V3()), V3(std::nan(""), 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        V3 out(7, 8, 9);
        EXPECT_FALSE(CalcVecWorldToObj(c.cs, c.v, out));
        EXPECT_EQ(out.x, 7);
        EXPECT_EQ(out.z, 9);
    }
    EXPECT_FALSE(IsCSysFinite(CS(V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1), V3(0, big * 2, 0))));
}

} // namespace

} // namespace CSysWorldToObj_test
