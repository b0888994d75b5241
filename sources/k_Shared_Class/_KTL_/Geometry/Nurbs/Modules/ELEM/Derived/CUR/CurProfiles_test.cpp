#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/CurProfiles.h"

#include <cmath>

#include <gtest/gtest.h>

namespace CurProfiles_test {

namespace {

using V3 = Vec3<double>;

// Every segment starts where the one before ends, the last at the first's
// start, and every point is free.
void ExpectFreeClosedChain(const Container<BaseSegment<double>>& chain)
{
    for (int j = 0; j < chain.Count(); j++) {
        const BaseSegment<double>& seg = chain.Get(j);
        const BaseSegment<double>& next = chain.Get((j + 1) % chain.Count());
        EXPECT_EQ(seg.EndCP(), next.StartCP()) << j;
        EXPECT_TRUE(seg.IsBox());
        for (int i = 0; i < seg.Count(); i++)
            EXPECT_EQ(seg.Pnt(i), -1);
    }
}

} // namespace

TEST(CurProfiles, SquareLinesRunAnticlockwiseFromTheLowerLeft)
{
    Container<BaseSegment<double>> chain;
    CUR::AllocSquareLines(chain, 3);
    ASSERT_EQ(chain.Count(), 4);
    const V3 starts[] = {V3(-1.5, -1.5, 0), V3(1.5, -1.5, 0), V3(1.5, 1.5, 0), V3(-1.5, 1.5, 0)};
    for (int j = 0; j < 4; j++) {
        EXPECT_EQ(chain.Get(j).SegType(), 0);
        EXPECT_EQ(chain.Get(j).StartCP(), starts[j]) << j;
    }
    EXPECT_EQ(chain.Get(1).Box().m_min, V3(1.5, -1.5, 0));
    EXPECT_EQ(chain.Get(1).Box().m_max, V3(1.5, 1.5, 0));
    ExpectFreeClosedChain(chain);
}

TEST(CurProfiles, CircleArcsLieOnTheCircle)
{
    for (double r : {1.0, 2.5, 100.0}) {
        Container<BaseSegment<double>> chain;
        CUR::AllocCircleArcs(chain, r);
        ASSERT_EQ(chain.Count(), 4);
        EXPECT_EQ(chain.Get(0).StartCP(), V3(0, -r, 0));
        EXPECT_NEAR((chain.Get(0).CalcCP(1) - V3(r, -r, 0)).Length(), 0, 1e-13 * r);
        EXPECT_EQ(chain.Get(0).EndCP(), V3(r, 0, 0));
        ExpectFreeClosedChain(chain);
        for (int j = 0; j < 4; j++) {
            const BaseSegment<double>& seg = chain.Get(j);
            // Anticlockwise: the tangent turns left of the radius.
            EXPECT_GT(seg.StartCP().Cross(seg.CalcTan(seg.MidT())).z, 0);
            for (int k = 0; k <= 64; k++) {
                const V3 p = seg.CalcPnt(seg.StartT() + (seg.EndT() - seg.StartT()) * k / 64);
                EXPECT_NEAR(p.Length(), r, 1e-12) << j << " " << k;
                EXPECT_EQ(p.z, 0);
            }
        }
    }
}

} // namespace CurProfiles_test
