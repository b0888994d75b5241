#include <cmath>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "testing/CurGroupTesting.h"

namespace CursOffset_test {

namespace {

using V = Vec3<double>;

// The unit square as four lines and, apart from it, the open line
// (20, 0)-(30, 0).
void AddSquareAndLine(Curs& src)
{
    for (const orbak_testing::GridLine& l : orbak_testing::GridOfLines(1))
        src.AddLine(l.a, l.b, -1, 1);
    src.AddLine(V(20, 0, 0), V(30, 0, 0), 7, 1);
}

}  // namespace

// Mode 0 moves the outer loop out by a positive distance and the inner loop
// in by a negative one; mode 1 offsets the open line to both sides, closed
// at its ends on request; at most 1e-10 adds nothing.
TEST(CursOffset, EverySegmentTakesTheOneDistance)
{
    const struct Case {
        int mode;
        bool close_ends;
        double dist;
        int curves;
        double square_size;  // of the square's offsets, 0 for none
    } cases[] = {
        {0, false, 0.1, 2, 1.2},  {0, false, -0.1, 2, 0.8}, {1, true, 0.25, 6, 1.5},
        {1, false, 0.25, 4, 1.5},  {0, false, 1e-11, 0, 0},  {1, true, -1e-10, 0, 0},
        {2, true, 0.5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " dist " << c.dist);
        Curs src;
        AddSquareAndLine(src);
        Curs out;
        src.AddOffsetCurs(out, c.mode, c.close_ends, 2, c.dist, 0.0, 1e-10);
        ASSERT_EQ(out.m_curs.Count(), c.curves);
        BBox<double> square, band;
        square.SetEmpty();
        band.SetEmpty();
        const DynamicArray<Pnt<double>>& store = out.Pnts().PntsArray();
        for (int i = 0; i < out.m_curs.Count(); i++)
            for (int k = 0; k < out.m_curs.Get(i).SegCount(); k++) {
                const BaseSegment<double>& seg = out.m_curs.Get(i).m_seg.Get(k);
                for (int p = 0; p < seg.Count(); p++) {
                    const V at = store.Get(seg.Pnt(p)).m_pos;
                    (at.x < 10 ? square : band).AddPnt(at);
                }
            }
        if (c.curves == 0)
            continue;
        EXPECT_NEAR(square.SizeX(), c.square_size, 1e-9);
        EXPECT_NEAR(square.SizeY(), c.square_size, 1e-9);
        // The line's offsets: in mode 0 on one side, in mode 1 on both.
        EXPECT_NEAR(band.SizeX(), 10.0, 1e-9);
        EXPECT_NEAR(band.SizeY(), c.mode == 1 ? 2 * std::fabs(c.dist) : 0.0, 1e-9);
        EXPECT_NEAR(std::fmax(std::fabs(band.m_min.y), std::fabs(band.m_max.y)), std::fabs(c.dist), 1e-9);
    }
}

}  // namespace CursOffset_test
