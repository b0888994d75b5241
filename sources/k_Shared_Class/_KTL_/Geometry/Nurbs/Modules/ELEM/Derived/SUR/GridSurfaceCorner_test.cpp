#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/GridSurface.h"

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace GridSurfaceCorner_test {

namespace {

using V3 = Vec3<double>;

// Store point 10 * u + v at every item.
void IndexNet(DynamicGrid<PntPw<double>>& net, int countU, int countV)
{
    net.Alloc(countU, countV);
    for (int u = 0; u < countU; u++)
        for (int v = 0; v < countV; v++)
            net.GetM(u, v).Alloc(V3(u, v, 0), 10 * u + v);
}

PntPw<double> RefTo(int pnt)
{
    PntPw<double> b;
    b.Alloc(V3(0, 0, 0), pnt);
    return b;
}

// Corners follow the edges from (0, 0) anticlockwise; an inner point is none.
TEST(GridSurfaceCornerI, NumbersTheCornersInEdgeOrder)
{
    DynamicGrid<PntPw<double>> net;
    IndexNet(net, 3, 4);
    const int expected[][2] = {{0, 0}, {20, 1}, {23, 2}, {3, 3}, {11, -1}, {-1, -1}};
    for (const auto& e : expected)
        EXPECT_EQ(GridSurface<double>::CornerI(net, RefTo(e[0])), e[1]) << "point " << e[0];
}

TEST(GridSurfaceCornerI, SinglePointIsCornerZero)
{
    DynamicGrid<PntPw<double>> net;
    IndexNet(net, 1, 1);
    EXPECT_EQ(GridSurface<double>::CornerI(net, RefTo(0)), 0);
}

TEST(GridSurfaceCornerI, RemappedReferencesStop)
{
    DynamicGrid<PntPw<double>> net;
    IndexNet(net, 2, 2);
    PntPw<double> b = RefTo(11);
    b.m_remap = 0;
    EXPECT_ASRT(GridSurface<double>::CornerI(net, b), "Pnt", "IsNotRemap()");
    net.GetM(1, 0).m_remap = 0;
    EXPECT_ASRT(GridSurface<double>::CornerI(net, RefTo(11)), "Pnt", "IsNotRemap()");
    // Corner 0 answers before the remapped corner 1 is read.
    EXPECT_EQ(GridSurface<double>::CornerI(net, RefTo(0)), 0);
}

} // namespace

} // namespace GridSurfaceCorner_test
