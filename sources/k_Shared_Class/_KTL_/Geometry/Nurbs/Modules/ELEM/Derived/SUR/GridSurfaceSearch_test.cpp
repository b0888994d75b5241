#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/BezierSurface.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "testing/BitHash.h"
#include "testing/SurfaceTesting.h"

namespace GridSurfaceSearch_test {

namespace {

using orbak_testing::NewBezierSurface;

template <class T>
class GridSearch : public ::testing::Test {};
using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(GridSearch, RealTypes);

// The bit hash, also over the fields of a foot.
struct BitHash : orbak_testing::BitHash {
    using orbak_testing::BitHash::Add;
    template <class T>
    void Add(const SurFoot<T>& f)
    {
        Add(f.m_u);
        Add(f.m_v);
        Add(f.m_dist);
        Add(f.m_pnt.x);
        Add(f.m_pnt.y);
        Add(f.m_pnt.z);
    }
};

// A bumpy bicubic sheet, 6 x 7 items on non-uniform knots; heights from a
// fixed integer pattern so that every platform builds the same net.
template <class T>
BezierSurface<T>* NewBumpySheet(Points<T>& store)
{
    return NewBezierSurface<T>(
        store, 3, {0, 0, 0, 0, 0.3, 1.1, 2, 2, 2, 2}, 3, {-1, -1, -1, -1, -0.25, 0.5, 0.625, 3, 3, 3, 3},
        [](int i, int j) { return Vec3<T>(T(i), T(j), T(((i * 7 + j * 13) % 11) - 5) / T(5)); });
}

// Closed in V: degree 2 around, 5 distinct columns; cubic with one inner knot along U.
template <class T>
BezierSurface<T>* NewTube(Points<T>& store)
{
    return NewBezierSurface<T>(
        store, 3, {0, 0, 0, 0, 0.75, 2, 2, 2, 2}, 2, {-2, -1, 0, 1, 2.5, 3, 4, 5, 6.5, 7},
        [](int i, int j) {
            const T c[5] = {1, T(0.3), T(-0.8), T(-0.8), T(0.3)};
            const T s[5] = {0, T(0.95), T(0.6), T(-0.6), T(-0.95)};
            return Vec3<T>(c[j] * T(1 + 0.1 * i), s[j], T(i));
        });
}

// Every foot the searches give for a fixed set of points and rays, hashed
// bit for bit; found counts the searches that answered true. From search 2
// on, the ray searches only.
template <class T>
std::uint64_t HashSearches(const GridSurface<T>& s, const Vec3<T>& lo, const Vec3<T>& hi, int& found,
                           int first_search = 0)
{
    found = 0;
    BitHash hash;
    constexpr T big = std::numeric_limits<T>::max();
    for (int k = 0; k < 24; k++) {
        const T a = T((k * 5) % 24) / T(23);
        const T b = T((k * 11) % 24) / T(23);
        const T c = T((k * 17) % 24) / T(23);
        const Vec3<T> p(lo.x + (hi.x - lo.x) * a, lo.y + (hi.y - lo.y) * b, lo.z + (hi.z - lo.z) * c);
        SurFoot<T> foot;
        const BRay<T> ray(p, Vec3<T>(T(0.1) * a, T(-0.2) * b, T(1)));
        DynamicArray<SurFoot<T>> hits;
        for (int m = first_search; m < 4; m++) {
            bool ok = false;
            if (m == 0)
                ok = s.CalcPntDist(foot, p, T(0), T(0.5));
            else if (m == 1)
                ok = s.CalcPntDist(foot, p, -big, big);
            else if (m == 2)
                ok = s.CalcRayDist(foot, ray, T(0.05));
            else
                ok = s.CalcRayHits(hits, ray, T(0.05));
            found += ok ? 1 : 0;
            hash.Add(ok);
            if (m < 3)
                hash.Add(foot);
        }
        hash.Add(hits.Count());
        for (int h = 0; h < hits.Count(); h++)
            hash.Add(hits.Get(h));
        hash.Add(hits.Count());
        for (int h = 0; h < hits.Count(); h++)
            hash.Add(hits.Get(h));
    }
    return hash.h;
}

TYPED_TEST(GridSearch, FeetStayBitForBitAsPinned)
{
    using T = TypeParam;
    const bool dbl = std::is_same_v<T, double>;
    Points<T> store;
    std::unique_ptr<BezierSurface<T>> sheet(NewBumpySheet(store));
    sheet->AllocIso(1);
    std::unique_ptr<BezierSurface<T>> tube(NewTube(store));
    tube->AllocIso(1);
    int found = 0;
    EXPECT_EQ(HashSearches<T>(*sheet, Vec3<T>(-0.5, -0.5, -1.5), Vec3<T>(5.5, 6.5, 1.5), found),
              dbl ? 0xa069c86f7fd67402ull : 0x291b6bb1dfb9626eull);
    EXPECT_GT(found, 50);
    // The tube's point searches take its cell round the seam as well (the
    // ray searches, over the spans, are as they were).
    EXPECT_EQ(HashSearches<T>(*tube, Vec3<T>(-1.5, -1.5, -0.5), Vec3<T>(1.5, 1.5, 4.5), found),
              dbl ? 0xdf84e41a725ac60dull : 0x4517aa287e88c8c2ull);
    EXPECT_GT(found, 40);
    EXPECT_EQ(HashSearches<T>(*tube, Vec3<T>(-1.5, -1.5, -0.5), Vec3<T>(1.5, 1.5, 4.5), found, 2),
              dbl ? 0xa10598e6d5d3e331ull : 0xc79b89c7a043a3e1ull);
}

// The tube is closed in V: its iso list wraps round the seam once, and the
// cell from the last iso parameter past the seam to the first is searched
// as well. Every point of the surface, that cell's included, is its own
// nearest point, at distance 0, its foot inside the valid range.
TYPED_TEST(GridSearch, TheCellRoundTheSeamOfAClosedDirectionIsSearched)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<BezierSurface<T>> tube(NewTube(store));
    tube->AllocIso(1);
    const DynamicArray<T>& iso = tube->IsoV();
    ASSERT_GT(iso.Get(0), iso.Get(1));
    const T tol = std::is_same_v<T, float> ? T(2e-3) : T(1e-7);
    const T big = std::numeric_limits<T>::max();
    int in_seam_cell = 0;
    for (int a = 0; a <= 8; a++)
        for (int b = 0; b < 40; b++) {
            const T u = tube->U0() + (tube->U1() - tube->U0()) * T(a) / T(8);
            const T v = tube->V0() + (tube->V1() - tube->V0()) * T(b) / T(40);
            in_seam_cell += v > iso.Get(0) || v < iso.Get(1);
            Vec3<T> x;
            tube->CalcPnt(x, u, v);
            SurFoot<T> f;
            ASSERT_TRUE(tube->CalcPntDist(f, x, -big, big)) << u << " " << v;
            EXPECT_NEAR(f.m_dist, 0, tol) << u << " " << v;
            EXPECT_NEAR((f.m_pnt - x).Length(), 0, tol) << u << " " << v;
            EXPECT_GE(f.m_v, tube->V0());
            EXPECT_LE(f.m_v, tube->V1());
        }
    EXPECT_GT(in_seam_cell, 40);
}

// UV set 0 on the tube's items: (i, j) for net item (i, j), the overlap
// columns repeating. A point in the cell round the seam takes the UVs of the
// items around it: between columns 0 and 1, rising from the cell's start to
// its end.
TYPED_TEST(GridSearch, NewPointInTheCellRoundTheSeamInterpolatesItsItems)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<BezierSurface<T>> tube(NewTube(store));
    tube->AllocIso(1);
    for (int i = 0; i < tube->CountU(); i++)
        for (int j = 0; j < tube->CountUniqueV(); j++) {
            const int k = tube->NetPntI(i, j);
            store.UvM().AddItemToArray(PntUv<T>{0, T(i), T(j)}, 16);
            store.PntsArrayM().GetM(k).m_cuv = Interval1D(store.Uv().Count() - 1, 1);
        }
    const DynamicArray<T>& iso = tube->IsoV();
    const T a = iso.Get(0) - (tube->V1() - tube->V0());
    const T b = iso.Get(1);
    const T u = tube->IsoU().Get(1);
    T last = T(-1);
    for (int k = 1; k < 10; k++) {
        T v = a + (b - a) * T(k) / T(10);
        if (v < tube->V0())
            v += tube->V1() - tube->V0();
        Vec3<T> x;
        tube->CalcPnt(x, u, v);
        const Vec2<T> uv = tube->CalcNewPntUv(x, 0);
        EXPECT_NEAR(uv.x, T(1), T(1e-3)) << k;
        EXPECT_GT(uv.y, T(0)) << k;
        EXPECT_LT(uv.y, T(1)) << k;
        EXPECT_GT(uv.y, last) << k;
        last = uv.y;
    }
}

} // namespace

} // namespace GridSurfaceSearch_test
