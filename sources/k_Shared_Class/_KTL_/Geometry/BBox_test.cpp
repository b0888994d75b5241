#include "_KTL_/Geometry/BBox.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/ObjectArray.h"
#include "_KTL_/Data_Structures/Arrays/StaticArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntP.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "testing/AsrtDeath.h"

namespace BBox_test {

namespace {

using V3 = Vec3<double>;

BBox<double> Box(const V3& a, const V3& b)
{
    BBox<double> box;
    box.Set2Pnt(a, b);
    return box;
}

TEST(BBox, MemoryImageIsVptrMinMaxFlag)
{
    static_assert(std::is_polymorphic_v<BBox<double>>);
    const BBox<double> fresh;
    EXPECT_FALSE(fresh.IsActive());

    const BBox<double> box = Box(V3(1, 2, 3), V3(4, 5, 6));
    const char* bytes = reinterpret_cast<const char*>(&box);
    const double expected[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(std::memcmp(bytes + 8, expected, sizeof expected), 0);
    EXPECT_EQ(bytes[56], 1);

    const BBox<float> fbox;
    EXPECT_EQ(reinterpret_cast<const char*>(&fbox.m_active) - reinterpret_cast<const char*>(&fbox), 32);
}

TEST(BBox, Set2PntTakesTheSmallerValueAsMinimumPerComponent)
{
    const BBox<double> box = Box(V3(1, 5, 0), V3(3, 2, 0));
    EXPECT_TRUE(box.IsActive());
    EXPECT_EQ(box.m_min, V3(1, 2, 0));
    EXPECT_EQ(box.m_max, V3(3, 5, 0));
}

TEST(BBox, EmptyBoxGrowsToExactlyWhatIsAdded)
{
    BBox<double> box;
    box.SetEmpty();
    EXPECT_TRUE(box.IsActive());
    EXPECT_EQ(box.m_min, V3(1.7976931348623157e308, 1.7976931348623157e308, 1.7976931348623157e308));
    EXPECT_EQ(box.m_max, V3(-1.7976931348623157e308, -1.7976931348623157e308, -1.7976931348623157e308));

    // A single point must become both corners.
    box.AddPnt(V3(2, -3, 4));
    EXPECT_EQ(box.m_min, V3(2, -3, 4));
    EXPECT_EQ(box.m_max, V3(2, -3, 4));
    box.AddPnt(V3(-1, 0, 5));
    EXPECT_EQ(box.m_min, V3(-1, -3, 4));
    EXPECT_EQ(box.m_max, V3(2, 0, 5));

    BBox<double> other;
    other.SetEmpty();
    other.AddBox(Box(V3(0, 1, 2), V3(3, 4, 5)));
    EXPECT_EQ(other.m_min, V3(0, 1, 2));
    EXPECT_EQ(other.m_max, V3(3, 4, 5));
    other.AddBox(box);
    EXPECT_EQ(other.m_min, V3(-1, -3, 2));
    EXPECT_EQ(other.m_max, V3(3, 4, 5));

    BBox<float> fbox;
    fbox.SetEmpty();
    EXPECT_EQ(fbox.m_min.x, FLT_MAX);
    EXPECT_EQ(fbox.m_max.z, -FLT_MAX);
    fbox.AddPnt(Vec3<float>(1, 2, 3));
    EXPECT_EQ(fbox.m_max, Vec3<float>(1, 2, 3));
}

// The box of two points at once is the empty box grown by the first, then
// by the second, bit for bit: NaN never enters, an infinity only on its own
// side, and of two zeros the first one stays.
TEST(BBox, TwoPointBoxIsTheEmptyBoxGrownByBoth)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double a, b, lo, hi;
    };
    const Case cases[] = {
        {2, -3, -3, 2},        {-0.0, 0.0, -0.0, -0.0},     {0.0, -0.0, 0.0, 0.0},
        {nan, 1, 1, 1},        {1, nan, 1, 1},              {nan, nan, DBL_MAX, -DBL_MAX},
        {inf, 1, 1, inf},      {-inf, 1, -inf, 1},          {inf, -inf, -inf, inf},
        {DBL_MAX, -DBL_MAX, -DBL_MAX, DBL_MAX}, {-DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX},
    };
    auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    for (const Case& c : cases) {
        // The case in each coordinate in turn, ordinary values in the others.
        for (int k = 0; k < 3; k++) {
            V3 a(1, 2, 3), b(4, 5, 6);
            a[k] = c.a;
            b[k] = c.b;
            BBox<double> box;
            box.SetEmptyAdd2Pnt(a, b);
            EXPECT_TRUE(box.IsActive());
            EXPECT_TRUE(same(box.m_min[k], c.lo)) << c.a << " " << c.b << " " << k;
            EXPECT_TRUE(same(box.m_max[k], c.hi)) << c.a << " " << c.b << " " << k;
            BBox<double> grown;
            grown.SetEmpty();
            grown.AddPnt(a);
            grown.AddPnt(b);
            for (int i = 0; i < 3; i++) {
                EXPECT_TRUE(same(box.m_min[i], grown.m_min[i])) << i;
                EXPECT_TRUE(same(box.m_max[i], grown.m_max[i])) << i;
            }
        }
    }
}

TEST(BBox, AddPntArrayGrowsByEveryPoint)
{
    DynamicArray<V3> pnts;
    BBox<double> box;
    box.SetEmpty();
    box.AddPntArray(pnts);
    EXPECT_EQ(box.m_min.x, DBL_MAX);

    for (const V3& p : {V3(1, 1, 1), V3(-2, 4, 0), V3(3, -5, 7)})
        pnts.AddItemToArray(p, 4);
    box.AddPntArray(pnts);
    EXPECT_EQ(box.m_min, V3(-2, -5, 0));
    EXPECT_EQ(box.m_max, V3(3, 4, 7));
}

TEST(BBox, CentreSizesAndDiagonal)
{
    const BBox<double> box = Box(V3(0, 0, 0), V3(1, 2, 3));
    EXPECT_EQ(box.CalcCenter(), V3(0.5, 1, 1.5));
    EXPECT_EQ(box.SizeX(), 1);
    EXPECT_EQ(box.SizeY(), 2);
    EXPECT_EQ(box.SizeZ(), 3);
    EXPECT_DOUBLE_EQ(box.CalcDiagonal(), std::sqrt(14.0));
}

TEST(BBox, IsPntInsideWidensByTolAndIncludesTheBounds)
{
    const BBox<double> box = Box(V3(0, 0, 0), V3(2, 2, 2));
    struct Case {
        V3 p;
        double tol;
        bool inside;
    };
    const Case cases[] = {
        {V3(1, 1, 1), 0, true},     {V3(2, 0, 2), 0, true},      {V3(2.1, 1, 1), 0, false},
        {V3(2.1, 1, 1), 0.2, true}, {V3(1, -0.3, 1), 0.2, false}, {V3(1, 1, 2.5), 0.2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.IsPntInside(c.p, c.tol), c.inside) << c.p.x << " " << c.p.y << " " << c.p.z;
}

TEST(BBox, ViewFormOfIsPntInsideLeavesOutTheDepthAxis)
{
    const BBox<double> box = Box(V3(0, 0, 0), V3(1, 1, 1));
    // Outside only along x, along y or along z respectively.
    const V3 off_x(5, 0.5, 0.5), off_y(0.5, 5, 0.5), off_z(0.5, 0.5, 5);
    struct Case {
        int code;
        bool x, y, z;
    };
    const Case cases[] = {
        {0, true, false, false}, {3, true, false, false}, {1, false, true, false},
        {4, false, true, false}, {2, false, false, true}, {5, false, false, true},
        {6, false, false, false}, {7, false, false, false},
    };
    for (const Case& c : cases) {
        const e_PAxis paxis(c.code);
        EXPECT_EQ(box.IsPntInside(off_x, 0, paxis), c.x) << c.code;
        EXPECT_EQ(box.IsPntInside(off_y, 0, paxis), c.y) << c.code;
        EXPECT_EQ(box.IsPntInside(off_z, 0, paxis), c.z) << c.code;
        EXPECT_TRUE(box.IsPntInside(V3(1.25, 1.25, -0.25), 0.25, paxis)) << c.code;
    }
    EXPECT_ASRT(box.IsPntInside(off_x, 0, e_PAxis()), "IsOrtho", "e!=err");
}

TEST(BBox, IsBoxOverlapCountsTouchingAndGapsWithinTol)
{
    const BBox<double> box = Box(V3(0, 0, 0), V3(1, 1, 1));
    struct Case {
        BBox<double> other;
        double tol;
        bool overlap;
    };
    const Case cases[] = {
        {Box(V3(0.5, 0.5, 0.5), V3(3, 3, 3)), 0, true},
        {Box(V3(1, 0, 0), V3(2, 1, 1)), 0, true},          // touching in x
        {Box(V3(0, 0, -2), V3(1, 1, -0.5)), 0, false},     // below in z
        {Box(V3(0, 0, -2), V3(1, 1, -0.5)), 0.6, true},    // gap 0.5 within tol
        {Box(V3(0, 1.5, 0), V3(1, 2, 1)), 0.4, false},     // gap 0.5 beyond tol
        {Box(V3(-1, -1, -1), V3(2, 2, 2)), 0, true},       // encloses
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.IsBoxOverlap(c.other, c.tol), c.overlap);
        EXPECT_EQ(c.other.IsBoxOverlap(box, c.tol), c.overlap);
    }
}

TEST(BBox, FindMaxAxisBreaksTiesTowardsTheLowerComponent)
{
    struct Case {
        V3 size;
        int axis;
    };
    const Case cases[] = {
        {V3(1, 1, 1), 0}, {V3(2, 2, 1), 0}, {V3(1, 2, 2), 1}, {V3(2, 1, 2), 0},
        {V3(1, 1, 2), 2}, {V3(1, 3, 2), 1}, {V3(3, 1, 2), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Box(V3(-1, -1, -1), V3(-1, -1, -1) + c.size).FindMaxAxis(), c.axis)
            << c.size.x << " " << c.size.y << " " << c.size.z;
}

TEST(BBox, CalcCornersGivesTheLowerFaceThenTheUpper)
{
    StaticArray<V3, 8> corners;
    corners.Alloc(8);
    Box(V3(0, 0, 0), V3(1, 2, 3)).CalcCorners(corners);
    const V3 expected[8] = {V3(0, 0, 0), V3(1, 0, 0), V3(1, 2, 0), V3(0, 2, 0),
                            V3(0, 0, 3), V3(1, 0, 3), V3(1, 2, 3), V3(0, 2, 3)};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(corners.Get(i), expected[i]) << i;

    StaticArray<V3, 8> short_array;
    short_array.Alloc(7);
    EXPECT_ASRT(Box(V3(0, 0, 0), V3(1, 2, 3)).CalcCorners(short_array), "GetM", "index>=0 && index<Count()");
}

TEST(BBox, InactiveBoxesAreProgrammingErrors)
{
    const BBox<double> off;
    BBox<double> on = Box(V3(0, 0, 0), V3(1, 1, 1));
    BBox<double> grow = off;
    DynamicArray<V3> pnts;

    EXPECT_ASRT(grow.AddPnt(V3()), "AddPnt", "m_active");
    EXPECT_ASRT(grow.AddPntArray(pnts), "AddPntArray", "m_active");
    EXPECT_ASRT(grow.AddBox(on), "AddBox", "m_active&&box.IsActive()");
    EXPECT_ASRT(on.AddBox(off), "AddBox", "m_active&&box.IsActive()");
    EXPECT_ASRT(off.CalcCenter(), "CalcCenter", "m_active");
    EXPECT_ASRT(off.SizeZ(), "SizeZ", "m_active");
    EXPECT_ASRT(off.CalcDiagonal(), "CalcDiagonal", "m_active");
    EXPECT_ASRT(off.IsPntInside(V3(), 0), "IsPntInside", "m_active");
    EXPECT_ASRT(off.IsBoxOverlap(on, 0), "IsBoxOverlap", "m_active");
    EXPECT_ASRT(on.IsBoxOverlap(off, 0), "AsrtActive", "m_active");
    EXPECT_ASRT(off.FindMaxAxis(), "FindMaxAxis", "m_active");
    StaticArray<V3, 8> corners;
    corners.Alloc(8);
    EXPECT_ASRT(off.CalcCorners(corners), "CalcCorners", "m_active");

    on.Reset();
    EXPECT_FALSE(on.IsActive());
}

} // namespace

namespace {

// Set reads positions from the store, never those the references cache.
TEST(BBox, SetSpansTheStorePositionsOfTheReferences)
{
    Points<double> store;
    store.AddPnt(V3(5, 5, 5));
    store.AddPnt(V3(1, -2, 3));
    store.AddPnt(V3(-4, 6, 0));
    ObjectArray<PntPw<double>> refs;
    ::ReAllocObjArray(refs.m_array, 3, refs.m_count, refs.m_count_mem);
    const int index[3] = {1, 2, 1};
    for (int i = 0; i < 3; i++)
        refs.GetM(i).Alloc(V3(100, 100, 100), index[i]);
    BBox<double> box;
    box.Set(store, refs);
    EXPECT_TRUE(box.IsActive());
    EXPECT_EQ(box.m_min, V3(-4, -2, 0));
    EXPECT_EQ(box.m_max, V3(1, 6, 3));
    StaticArray<PntP<float>, 2> pair;
    Points<float> fstore;
    fstore.AddPnt(Vec3<float>(2, 3, 4));
    pair.GetM(0).Alloc(Vec3<float>(), 0);
    pair.GetM(1).Alloc(Vec3<float>(), 0);
    BBox<float> single;
    single.Set(fstore, pair);
    EXPECT_EQ(single.m_min, Vec3<float>(2, 3, 4));
    EXPECT_EQ(single.m_max, Vec3<float>(2, 3, 4));
}

TEST(BBoxDeath, SetNeedsCurrentReferencesToStorePoints)
{
    Points<double> store;
    store.AddPnt(V3(1, 2, 3));
    ObjectArray<PntP<double>> refs;
    BBox<double> box;
    EXPECT_ASRT(box.Set(store, refs), "Set", "p.Count()");
    ::ReAllocObjArray(refs.m_array, 1, refs.m_count, refs.m_count_mem);
    refs.GetM(0).Alloc(V3(), 0);
    refs.GetM(0).DirtyOldPnt();
    EXPECT_ASRT(box.Set(store, refs), "Pnt", "IsNotRemap()");
    refs.GetM(0).Alloc(V3(), -1);
    EXPECT_ASRT(box.Set(store, refs), "Get", "index>=0 && index<Count()");
}

TEST(BBox, SetOfPointListAndOfStoreIndices)
{
    DynamicArray<Vec3<double> > pts;
    for (const Vec3<double>& p : {Vec3<double>(1, -2, 3), Vec3<double>(-1, 5, 0), Vec3<double>(0, 0, 4)})
        pts.AddItemToArray(p, 1);
    BBox<double> b;
    b.Set(pts);
    EXPECT_TRUE(b.IsActive());
    EXPECT_EQ(b.m_min, Vec3<double>(-1, -2, 0));
    EXPECT_EQ(b.m_max, Vec3<double>(1, 5, 4));
    Points<double> store;
    store.AddPnt(Vec3<double>(9, 9, 9));
    store.AddPnt(Vec3<double>(2, 0, -1));
    store.AddPnt(Vec3<double>(0, 3, 1));
    DynamicArray<int> idx;
    idx.AddItemToArray(2, 1);
    idx.AddItemToArray(1, 1);
    BBox<double> c;
    c.SetFromPntIndices(store, idx);
    EXPECT_EQ(c.m_min, Vec3<double>(0, 0, -1));
    EXPECT_EQ(c.m_max, Vec3<double>(2, 3, 1));
    DynamicArray<Vec3<double> > none;
    EXPECT_ASRT(b.Set(none), "Set", "pntpos.Count()");
    DynamicArray<int> noidx;
    EXPECT_ASRT(c.SetFromPntIndices(store, noidx), "SetFromPntIndices", "indices.Count()");
}

} // namespace

}  // namespace BBox_test
