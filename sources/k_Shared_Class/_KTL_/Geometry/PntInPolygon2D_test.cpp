#include "_KTL_/Geometry/PntInPolygon2D.h"

#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace PntInPolygon2D_test {

namespace {

DynamicArray<Vec2<double>> Ring(std::vector<Vec2<double>> v)
{
    DynamicArray<Vec2<double>> a;
    for (const Vec2<double>& p : v)
        a.AddItemToArray(p, 8);
    return a;
}

TEST(IsPntInPolygon2D, InsideOutsideAndOnAnEdge)
{
    const DynamicArray<Vec2<double>> square = Ring({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // The diamond passes through (1, 0) and (-1, 0), on the ray's line.
    const DynamicArray<Vec2<double>> diamond = Ring({{0, 1}, {1, 0}, {0, -1}, {-1, 0}});
    // A ring that touches the ray's line at (2, 0.5) from above and goes on.
    const DynamicArray<Vec2<double>> touch = Ring({{0, 0}, {3, 0}, {3, 1}, {2, 0.5}, {1, 1}, {0, 1}});
    const DynamicArray<Vec2<double>> empty;
    struct Case {
        const char* what;
        const DynamicArray<Vec2<double>>* ring;
        Vec2<double> p;
        int expect;
    };
    const Case cases[] = {
        {"square centre", &square, {0.5, 0.5}, 0},
        {"right of the square", &square, {2, 0.5}, 1},
        {"on the right edge", &square, {1, 0.5}, 2},
        {"within tol of a corner", &square, {1 + 1e-11, 1 + 1e-11}, 2},
        {"left, at a corner's height", &square, {-1, 1}, 1},
        {"diamond centre, ray through a corner", &diamond, {0, 0}, 0},
        {"left of the diamond, through both corners", &diamond, {-2, 0}, 1},
        {"below a touching corner", &touch, {0.5, 0.5}, 0},
        {"right of the touch, inside", &touch, {2.5, 0.5}, 0},
        {"empty ring", &empty, {0, 0}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPntInPolygon2D(c.p, *c.ring, 1e-10), c.expect) << c.what;
}

// A unit square in planes across each axis and at a slant: seen along the
// normal's largest axis, so that none collapses onto a line.
TEST(IsPntInPlaneRing, InsideOutsideAndOnAnEdgeInThePlane)
{
    using V = Vec3<double>;
    const auto ring = [](V o, V a, V b) {
        DynamicArray<V> r;
        for (const V& p : {o, o + a, o + a + b, o + b})
            r.AddItemToArray(p, 4);
        return r;
    };
    const struct {
        const char* what;
        V o, a, b;
    } planes[] = {
        {"across x", V(1, 0, 0), V(0, 1, 0), V(0, 0, 1)},
        {"across y", V(0, 2, 0), V(0, 0, 1), V(1, 0, 0)},
        {"across z", V(0, 0, -3), V(1, 0, 0), V(0, 1, 0)},
        {"at a slant", V(0.5, 0, 0), V(1, 0, -0.2), V(0, 1, -0.3)},
    };
    DynamicArray<Vec2<double>> flat;
    for (const auto& pl : planes) {
        SCOPED_TRACE(pl.what);
        const DynamicArray<V> r = ring(pl.o, pl.a, pl.b);
        const V n = pl.a.Cross(pl.b);
        EXPECT_EQ(IsPntInPlaneRing(pl.o + pl.a * 0.3 + pl.b * 0.6, r, n, 1e-10, flat), 0);
        EXPECT_EQ(IsPntInPlaneRing(pl.o + pl.a * 1.3 + pl.b * 0.6, r, n, 1e-10, flat), 1);
        EXPECT_EQ(IsPntInPlaneRing(pl.o + pl.a * 0.3 - pl.b * 0.2, r, n, 1e-10, flat), 1);
        EXPECT_EQ(IsPntInPlaneRing(pl.o + pl.a + pl.b * 0.5, r, n, 1e-10, flat), 2);
    }
}

TEST(NearestPnt2DI, FirstOfTheNearest)
{
    const DynamicArray<Vec2<double>> r = Ring({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    EXPECT_EQ(NearestPnt2DI(r, Vec2<double>(1.9, 1.5)), 2);
    EXPECT_EQ(NearestPnt2DI(r, Vec2<double>(1, 1)), 0);
    const DynamicArray<Vec2<double>> empty;
    EXPECT_ASRT(NearestPnt2DI(empty, Vec2<double>(0, 0)), "NearestPnt2DI", "ring.Count()>0");
}

} // namespace

}  // namespace PntInPolygon2D_test
