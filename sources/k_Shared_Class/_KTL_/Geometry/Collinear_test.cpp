#include "_KTL_/Geometry/Collinear.h"

#include <vector>

#include <gtest/gtest.h>

namespace Collinear_test {

namespace {

template <class R>
DynamicArray<Vec3<R> > Pnts(const std::vector<Vec3<R> >& pnts)
{
    DynamicArray<Vec3<R> > a;
    for (const Vec3<R>& p : pnts)
        a.AddItemToArray(p, 4);
    return a;
}

template <class R>
class CollinearTest : public ::testing::Test {};

using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(CollinearTest, Reals);

TYPED_TEST(CollinearTest, EveryPointWithinTheAngleOfTheFirstDirection)
{
    using R = TypeParam;
    using V = Vec3<R>;
    struct Case {
        std::vector<V> pnts;
        R angle;
        bool collinear;
    };
    const Case cases[] = {
        {{V(0, 0, 0), V(5, 5, 5)}, 0, true},
        {{V(0, 0, 0), V(1, 0, 0), V(2, 0, R(0.001))}, R(0.001), true},
        {{V(0, 0, 0), V(1, 0, 0), V(2, 0, R(0.004))}, R(0.001), false},
        // The far side of the first point is at pi.
        {{V(0, 0, 0), V(1, 0, 0), V(-1, 0, 0)}, R(3.14), false},
        // Compared with the first direction, not with the neighbours.
        {{V(0, 0, 0), V(1, 0, 0), V(2, 0, 0), V(3, R(0.3), 0)}, R(0.05), false},
        // A point on the first point has no angle.
        {{V(0, 0, 0), V(1, 0, 0), V(0, 0, 0), V(4, 0, 0)}, 0, true},
        // So does every point when the first two coincide.
        {{V(1, 1, 1), V(1, 1, 1), V(7, -3, 2)}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pnts.size());
        EXPECT_EQ(ArePntsCollinear(Pnts<R>(c.pnts), c.angle), c.collinear);
    }
}

} // namespace

}  // namespace Collinear_test
