#include "_KTL_/Geometry/BBox2D.h"

#include <cstring>
#include <type_traits>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace BBox2D_test {

namespace {

using V2 = Vec2<double>;

const char* const kCageError = "\"BBox2D::CalcCagePnt(e_Cage9 pivot) ERROR !!!!\" && false";

template <class T>
BBox2D<T> Box(T x0, T y0, T x1, T y1)
{
    BBox2D<T> box;
    box.min = Vec2<T>(x0, y0);
    box.max = Vec2<T>(x1, y1);
    box.active = true;
    return box;
}

TEST(BBox2D, MemoryImageIsVptrMinMaxFlag)
{
    static_assert(std::is_polymorphic_v<BBox2D<double>>);
    const BBox2D<double> fresh;
    EXPECT_FALSE(fresh.active);

    const BBox2D<double> box = Box(1.0, 2.0, 3.0, 4.0);
    const char* bytes = reinterpret_cast<const char*>(&box);
    const double expected[4] = {1, 2, 3, 4};
    EXPECT_EQ(std::memcmp(bytes + 8, expected, sizeof expected), 0);
    EXPECT_EQ(bytes[40], 1);

    const BBox2D<int> ibox = Box(-1, 2, 3, 4);
    const int iexpected[4] = {-1, 2, 3, 4};
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&ibox) + 8, iexpected, sizeof iexpected), 0);
    EXPECT_EQ(reinterpret_cast<const char*>(&ibox.active) - reinterpret_cast<const char*>(&ibox), 24);
}

TEST(BBox2D, ConstructorFromEightPointsTakesTheirBox)
{
    StaticArray<V2, 8> pnts;
    pnts.Alloc(8);
    const V2 src[8] = {V2(3, 1), V2(-2, 5), V2(0, 0), V2(4, -1), V2(1, 1), V2(1, 7), V2(-3, 2), V2(2, 2)};
    for (int i = 0; i < 8; i++)
        pnts.GetM(i) = src[i];
    const BBox2D<double> box(pnts);
    EXPECT_TRUE(box.active);
    EXPECT_EQ(box.min, V2(-3, -1));
    EXPECT_EQ(box.max, V2(4, 7));

    const BBox2D<float> fbox(pnts);
    EXPECT_EQ(fbox.min, Vec2<float>(-3, -1));
    EXPECT_EQ(fbox.max, Vec2<float>(4, 7));

    pnts.Alloc(7);
    EXPECT_ASRT(BBox2D<double>{pnts}, "Get", "index>=0 && index<Count()");
}

TEST(BBox2D, AddAndInsideIncludeTheBounds)
{
    BBox2D<double> box = Box(0.0, 0.0, 2.0, 2.0);
    EXPECT_TRUE(box.IsPntInside(V2(2, 0)));
    EXPECT_TRUE(box.IsPntInside(V2(1, 1)));
    EXPECT_FALSE(box.IsPntInside(V2(2.5, 1)));
    EXPECT_FALSE(box.IsPntInside(V2(1, -0.5)));

    box.AddPnt(V2(3, -1));
    EXPECT_EQ(box.min, V2(0, -1));
    EXPECT_EQ(box.max, V2(3, 2));
    box.AddBBox(Box(-4.0, 0.5, -3.0, 6.0));
    EXPECT_EQ(box.min, V2(-4, -1));
    EXPECT_EQ(box.max, V2(3, 6));
    EXPECT_EQ(box.SizeX(), 7);
    EXPECT_EQ(box.SizeY(), 7);
}

TEST(BBox2D, CalcCagePntNumbersTheNinePoints)
{
    const BBox2D<double> box = Box(0.0, 0.0, 4.0, 2.0);
    const V2 expected[9] = {V2(0, 0), V2(4, 0), V2(4, 2), V2(0, 2), V2(2, 0),
                            V2(4, 1), V2(2, 2), V2(0, 1), V2(2, 1)};
    for (int code = 0; code < 9; code++)
        EXPECT_EQ(box.CalcCagePnt(code), expected[code]) << code;
    EXPECT_EQ(box.CalcLD(), expected[0]);
    EXPECT_EQ(box.CalcRD(), expected[1]);
    EXPECT_EQ(box.CalcRU(), expected[2]);
    EXPECT_EQ(box.CalcLU(), expected[3]);
    EXPECT_EQ(box.CalcD(), expected[4]);
    EXPECT_EQ(box.CalcCenter(), expected[8]);

    EXPECT_ASRT(box.CalcCagePnt(9), "CalcCagePnt", kCageError);
    EXPECT_ASRT(box.CalcCagePnt(-1), "CalcCagePnt", kCageError);

    // The integer box halves by integer division.
    const BBox2D<int> ibox = Box(0, 0, 5, 3);
    EXPECT_EQ(ibox.CalcCagePnt(8), Vec2<int>(2, 1));
    EXPECT_EQ(ibox.CalcCagePnt(6), Vec2<int>(2, 3));
}

TEST(BBox2D, CornersReadAnInactiveBoxButMiddlesAssert)
{
    BBox2D<double> box = Box(0.0, 0.0, 4.0, 2.0);
    box.active = false;
    EXPECT_EQ(box.CalcCagePnt(2), V2(4, 2));
    EXPECT_ASRT(box.CalcCagePnt(4), "MidX", "active");
    EXPECT_ASRT(box.CalcCagePnt(5), "MidY", "active");
    EXPECT_ASRT(box.CalcCagePnt(8), "CalcCenter", "active");
}

TEST(BBox2D, CalcCornersGivesCageCodesZeroToThree)
{
    StaticArray<V2, 4> corners;
    corners.Alloc(4);
    Box(1.0, 2.0, 5.0, 3.0).CalcCorners(corners);
    EXPECT_EQ(corners.Get(0), V2(1, 2));
    EXPECT_EQ(corners.Get(1), V2(5, 2));
    EXPECT_EQ(corners.Get(2), V2(5, 3));
    EXPECT_EQ(corners.Get(3), V2(1, 3));

    corners.Alloc(3);
    EXPECT_ASRT(Box(1.0, 2.0, 5.0, 3.0).CalcCorners(corners), "GetM", "index>=0 && index<Count()");
}

TEST(BBox2D, ExpandKeepsThePivotInPlace)
{
    const BBox2D<double> box = Box(0.0, 0.0, 4.0, 2.0);
    struct Case {
        int pivot;
        BBox2D<double> grown;
    };
    const Case cases[] = {
        {0, Box(0.0, 0.0, 6.0, 4.0)},   {1, Box(-2.0, 0.0, 4.0, 4.0)}, {2, Box(-2.0, -2.0, 4.0, 2.0)},
        {3, Box(0.0, -2.0, 6.0, 2.0)},  {4, Box(-1.0, 0.0, 5.0, 4.0)}, {5, Box(-2.0, -1.0, 4.0, 3.0)},
        {6, Box(-1.0, -2.0, 5.0, 2.0)}, {7, Box(0.0, -1.0, 6.0, 3.0)}, {8, Box(-2.0, -2.0, 6.0, 4.0)},
    };
    for (const Case& c : cases) {
        BBox2D<double> b = box;
        b.Expand(V2(2, 2), c.pivot);
        EXPECT_EQ(b.min, c.grown.min) << c.pivot;
        EXPECT_EQ(b.max, c.grown.max) << c.pivot;
        EXPECT_EQ(b.CalcCagePnt(c.pivot), box.CalcCagePnt(c.pivot)) << c.pivot;
    }

    BBox2D<double> b = box;
    b.Expand(V2(2, 2), 9);
    EXPECT_EQ(b.min, box.min);
    EXPECT_EQ(b.max, box.max);

    b.Expand(V2(0.5, 1));
    EXPECT_EQ(b.min, V2(-0.5, -1));
    EXPECT_EQ(b.max, V2(4.5, 3));
}

TEST(BBox2D, OnlyTheCentrePivotOfExpandNeedsAnActiveBox)
{
    BBox2D<double> box = Box(0.0, 0.0, 4.0, 2.0);
    box.active = false;
    box.Expand(V2(1, 1), 0);
    EXPECT_EQ(box.max, V2(5, 3));
    EXPECT_ASRT(box.Expand(V2(1, 1), 8), "Expand", "active");
}

TEST(BBox2D, InactiveBoxesAreProgrammingErrors)
{
    BBox2D<double> off;
    const BBox2D<double> on = Box(0.0, 0.0, 1.0, 1.0);
    BBox2D<double> grow = on;
    StaticArray<V2, 4> corners;
    corners.Alloc(4);

    EXPECT_ASRT(off.AddPnt(V2()), "AddPnt", "active");
    EXPECT_ASRT(off.AddBBox(on), "AddBBox", "active&&box.active");
    EXPECT_ASRT(grow.AddBBox(off), "AddBBox", "active&&box.active");
    EXPECT_ASRT(off.IsPntInside(V2()), "IsPntInside", "active");
    EXPECT_ASRT(off.SizeX(), "SizeX", "active");
    EXPECT_ASRT(off.CalcCorners(corners), "CalcCorners", "active");
    EXPECT_ASRT(off.Expand(V2(1, 1)), "Expand", "active");
}

} // namespace

}  // namespace BBox2D_test
