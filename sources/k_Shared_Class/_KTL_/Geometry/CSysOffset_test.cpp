#include "_KTL_/Geometry/CSysOffset.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "testing/AsrtDeath.h"

namespace CSysOffset_test {

namespace {

using V3 = Vec3<double>;

void ExpectNear(const V3& a, const V3& b, double tol = 1e-12)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

DynamicArray<V3> Path(const std::vector<V3>& pnts)
{
    DynamicArray<V3> out;
    for (const V3& p : pnts)
        out.AddItemToArray(p, 4);
    return out;
}

CSys<double> Up()
{
    CSys<double> cs;
    cs.SetIdentity();
    return cs;
}

struct Borders {
    DynamicArray<V3> right;
    DynamicArray<V3> left;
};

Borders Offset(const std::vector<V3>& pnts, int side, double width, const CSys<double>& cs = Up())
{
    Borders b;
    ec_LRC lrc(side);
    cs.Offset(b.right, b.left, Path(pnts), lrc, width);
    return b;
}

} // namespace

TEST(CSysOffset, OpenSegmentShiftsEachBorderBySide)
{
    // Along +x with k up, the right of travel is -y.
    struct Case {
        int side;
        double right_y;
        double left_y;
    };
    const Case cases[] = {{0, 0, 2}, {1, -2, 0}, {2, -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        const Borders b = Offset({V3(0, 0, 0), V3(3, 0, 0)}, c.side, 2);
        ASSERT_EQ(b.right.Count(), 2);
        ASSERT_EQ(b.left.Count(), 2);
        ExpectNear(b.right[0], V3(0, c.right_y, 0));
        ExpectNear(b.right[1], V3(3, c.right_y, 0));
        ExpectNear(b.left[0], V3(0, c.left_y, 0));
        ExpectNear(b.left[1], V3(3, c.left_y, 0));
    }
}

TEST(CSysOffset, ClosedSquareGivesMitredSquaresInsideAndOut)
{
    // Counter-clockwise seen from +z: the right border is the outer square.
    // Squares of side 2a + w and 2a - w about the path's centre c.
    const struct {
        V3 c;
        double a;
        double w;
    } cases[] = {{V3(2, 2, 0), 2, 1}, {V3(0, 0, 0), 1, 0.2}};
    const V3 corners[] = {V3(-1, -1, 0), V3(1, -1, 0), V3(1, 1, 0), V3(-1, 1, 0), V3(-1, -1, 0)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        std::vector<V3> path;
        for (const V3& k : corners)
            path.push_back(c.c + k * c.a);
        const Borders b = Offset(path, 2, c.w);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            ExpectNear(b.right[i], c.c + corners[i] * (c.a + c.w / 2));
            ExpectNear(b.left[i], c.c + corners[i] * (c.a - c.w / 2));
        }
    }
    V3 dir;
    EXPECT_NEAR(MiterDirScale(V3(0, 0, 0), V3(4, 0, 0), V3(4, 4, 0), dir), std::sqrt(2.0), 1e-12);
    ExpectNear(dir, V3(1, 1, 0) * (1 / std::sqrt(2.0)));
}

TEST(CSysOffset, PathEndingNearItsStartStaysOpen)
{
    const Borders b = Offset({V3(0, 0, 0), V3(4, 0, 0), V3(4, 4, 0), V3(0, 4, 0), V3(1e-12, 0, 0)}, 2, 1);
    // The ends are shifted square to their own segments, unmitred.
    ExpectNear(b.right[0], V3(0, -0.5, 0));
    ExpectNear(b.left[0], V3(0, 0.5, 0));
    ExpectNear(b.right[4], V3(-0.5, 0, 0), 1e-9);
    ExpectNear(b.left[4], V3(0.5, 0, 0), 1e-9);
}

TEST(CSysOffset, CollinearPointKeepsTheSegmentsNormal)
{
    const Borders b = Offset({V3(0, 0, 0), V3(1, 0, 0), V3(3, 0, 0)}, 1, 2);
    ExpectNear(b.right[1], V3(1, -2, 0));
    ExpectNear(b.left[1], V3(1, 0, 0));
}

TEST(CSysOffset, TurnsBackShiftAtMostTheCappedMitre)
{
    // 179.99 degrees: 1 / cos(89.995 deg) would be about 11459; 179.9
    // degrees about 1146.
    for (const double turn : {179.99, 179.9}) {
        SCOPED_TRACE(turn);
        const double a = (180 - turn) * M_PI / 180;
        const V3 back(1 - std::cos(a), std::sin(a), 0);
        V3 dir;
        EXPECT_EQ(MiterDirScale(V3(0, 0, 0), V3(1, 0, 0), back, dir), kMiterScaleMax);
        const Borders near = Offset({V3(0, 0, 0), V3(1, 0, 0), back}, 2, 1);
        EXPECT_LE((near.right[1] - V3(1, 0, 0)).Length(), 0.5 * kMiterScaleMax * (1 + 1e-12));
        EXPECT_LE((near.left[1] - V3(1, 0, 0)).Length(), 0.5 * kMiterScaleMax * (1 + 1e-12));
        EXPECT_GT((near.right[1] - V3(1, 0, 0)).Length(), 0.5 * 99);
    }
    // Exactly straight back the bisector vanishes and the point stays.
    const Borders back_on = Offset({V3(0, 0, 0), V3(1, 0, 0), V3(0, 0, 0)}, 2, 1);
    ExpectNear(back_on.right[1], V3(1, 0, 0));
    ExpectNear(back_on.left[1], V3(1, 0, 0));
}

TEST(CSysOffset, ZeroDirectionTakesTheTurnAsMinusOne)
{
    V3 dir;
    EXPECT_NEAR(MiterDirScale(V3(1, 0, 0), V3(1, 0, 0), V3(2, 0, 0), dir), 1 / std::cos(-0.5), 1e-15);
    ExpectNear(dir, V3(1, 0, 0));
}

TEST(CSysOffset, OtherSideShiftsNoPoint)
{
    const Borders b = Offset({V3(0, 0, 0), V3(3, 0, 0)}, -1, 2);
    ExpectNear(b.right[1], V3(3, 0, 0));
    ExpectNear(b.left[1], V3(3, 0, 0));
}

TEST(CSysOffset, SidesAreMeasuredAcrossTheFramesK)
{
    // k along -z mirrors left and right.
    CSys<double> down(V3(1, 0, 0), V3(0, -1, 0), V3(0, 0, -1), V3());
    const Borders b = Offset({V3(0, 0, 0), V3(3, 0, 0)}, 1, 2, down);
    ExpectNear(b.right[0], V3(0, 2, 0));
}

TEST(CSysOffset, FewerThanTwoPointsIsAProgrammingError)
{
    EXPECT_ASRT(Offset({V3(1, 2, 3)}, 2, 1), "Offset", "n>=2");
}

TEST(SlidePntToLineStart, MovesTheFootOntoTheStart)
{
    struct Case {
        V3 a;
        V3 b;
        V3 p;
        V3 expected;
    };
    const Case cases[] = {
        {V3(1, 0, 0), V3(3, 0, 0), V3(1, 2, 0), V3(1, 2, 0)},   // level with the start
        {V3(1, 0, 0), V3(3, 0, 0), V3(-1, 2, 1), V3(1, 2, 1)},  // before it: forward
        {V3(1, 0, 0), V3(3, 0, 0), V3(5, -1, 0), V3(1, -1, 0)}, // beyond the end: back
        {V3(0, 0, 0), V3(10, 0, 0), V3(3, 2, 0), V3(0, 2, 0)},  // inside: back
    };
    for (const Case& c : cases) {
        std::array<V3, 3> rec = {c.a, c.b, c.p};
        SlidePntToLineStart(rec);
        ExpectNear(rec[2], c.expected);
        ExpectNear(rec[0], c.a);
    }
    std::array<V3, 3> same = {V3(1, 1, 1), V3(1, 1, 1), V3(4, 5, 6)};
    SlidePntToLineStart(same);
    EXPECT_EQ(same[2], V3(4, 5, 6));
}

} // namespace CSysOffset_test
