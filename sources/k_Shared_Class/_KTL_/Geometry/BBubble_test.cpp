#include "_KTL_/Geometry/BBubble.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <thread>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "testing/AsrtDeath.h"

namespace BBubble_test {

namespace {

using V3 = Vec3<double>;

BBox<double> Box(const V3& a, const V3& b)
{
    BBox<double> box;
    box.Set2Pnt(a, b);
    return box;
}

BBubble<double> Sphere(const V3& c, double r)
{
    BBubble<double> b;
    b.m_axis = e_PAxis(6);
    b.m_center = c;
    b.m_radius = r;
    b.m_radius2 = r * r;
    return b;
}

BBubble<double> Circle(const V3& c, double r, int code)
{
    BBubble<double> b = Sphere(c, r);
    b.m_axis = e_PAxis(code);
    return b;
}

Bubble2Pnt<double> Chord(double t0, double t1, const V3& p0, const V3& p1, int code)
{
    Bubble2Pnt<double> b;
    b.m_t0 = t0;
    b.m_t1 = t1;
    b.m_p0 = p0;
    b.m_p1 = p1;
    b.Set2Pnt(p0, p1, e_PAxis(code));
    return b;
}

TEST(BBubble, ImagesAreVptrCodeCentreRadiiThenIntervalAndEnds)
{
    static_assert(std::is_polymorphic_v<BBubble<float>>);
    const BBubble<double> fresh;
    EXPECT_FALSE(fresh.PAxis().Is());

    Bubble2Pnt<float> b;
    b.m_t0 = 0.25f;
    b.m_t1 = 0.75f;
    b.m_p0 = Vec3<float>(1, 2, 3);
    b.m_p1 = Vec3<float>(3, 2, 3);
    b.Set2Pnt(b.m_p0, b.m_p1, e_PAxis(5));
    const char* bytes = reinterpret_cast<const char*>(&b);
    int32_t code = 0;
    std::memcpy(&code, bytes + 8, 4);
    EXPECT_EQ(code, 5);
    const float after_code[11] = {2, 2, 3, 1, 1, 0.25f, 0.75f, 1, 2, 3, 3};
    EXPECT_EQ(std::memcmp(bytes + 12, after_code, sizeof after_code), 0);
}

TEST(BBubble, BoxBubbleMeasuresTheComponentsTheViewSees)
{
    const BBox<double> box = Box(V3(0, 0, 0), V3(2, 4, 6));
    struct Case {
        int code;
        int stored;
        double radius2;
    };
    // Code 0 and 3 see Y, Z; 1 and 4 X, Z; 2 and 5 X, Y; 6 and 7 the whole diagonal.
    const Case cases[] = {{0, 0, 13}, {1, 1, 10}, {2, 2, 5}, {3, 3, 13}, {4, 4, 10},
                          {5, 5, 5},  {6, 6, 14}, {7, 6, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        BBubble<double> b;
        b.SetBox(box, e_PAxis(c.code));
        EXPECT_EQ(b.PAxis().e, c.stored);
        EXPECT_EQ(b.Center(), V3(1, 2, 3));
        EXPECT_EQ(b.m_radius2, c.radius2);
        EXPECT_EQ(b.Radius(), std::sqrt(c.radius2));
    }
    BBox<float> fbox;
    fbox.Set2Pnt(Vec3<float>(0, 0, 0), Vec3<float>(2, 4, 6));
    BBubble<float> f;
    f.SetBoxORTHO(fbox, e_PAxis(1));
    EXPECT_EQ(f.Radius(), std::sqrt(10.0f));
}

TEST(BBubble, SettersCheckBoxAndCode)
{
    const BBox<double> box = Box(V3(0, 0, 0), V3(1, 1, 1));
    const BBox<double> inactive;
    BBubble<double> b;
    EXPECT_ASRT(b.SetBox(inactive, e_PAxis(1)), "SetBox", "box.IsActive()&&axis.Is()");
    EXPECT_ASRT(b.SetBox(box, e_PAxis()), "SetBox", "box.IsActive()&&axis.Is()");
    EXPECT_ASRT(b.SetBoxORTHO(inactive, e_PAxis(1)), "SetBoxORTHO", "box.IsActive()&&axis.IsOrtho()");
    EXPECT_ASRT(b.SetBoxORTHO(box, e_PAxis(6)), "SetBoxORTHO", "box.IsActive()&&axis.IsOrtho()");
    EXPECT_ASRT(b.SetBoxORTHO(box, e_PAxis()), "IsOrtho", "e!=err");
    EXPECT_ASRT(b.SetBoxPersp(inactive), "SetBoxPersp", "box.IsActive()");
    EXPECT_ASRT(b.Radius(), "Radius", "m_axis.Is()");
    EXPECT_ASRT(b.Center(), "Center", "m_axis.Is()");
    EXPECT_ASRT(b.CenterM(), "CenterM", "m_axis.Is()");
}

TEST(BBubble, PairGapsOverTheCodesKind)
{
    EXPECT_EQ(Sphere(V3(0, 0, 0), 1).CalcDist(Sphere(V3(3, 0, 0), 1)), 1);
    EXPECT_EQ(Sphere(V3(0, 0, 0), 2).CalcDist(Sphere(V3(3, 0, 0), 2)), -1);
    // The depth component (z for code 5) is not seen.
    EXPECT_EQ(Circle(V3(0, 0, 0), 1, 5).CalcDistXY(Circle(V3(3, 4, 9), 1, 5)), 3);
    EXPECT_EQ(Circle(V3(0, 0, 0), 1, 0).CalcDistXY(Circle(V3(9, 3, 4), 1, 0)), 3);

    const char* sphere = "m_axis==b.PAxis() && m_axis.IsPerspIso()";
    const char* circle = "m_axis==b.PAxis() && m_axis.IsOrtho()";
    EXPECT_ASRT(Sphere(V3(), 1).CalcDist(Circle(V3(), 1, 5)), "CalcDist", sphere);
    EXPECT_ASRT(Circle(V3(), 1, 5).CalcDist(Circle(V3(), 1, 5)), "CalcDist", sphere);
    EXPECT_ASRT(Circle(V3(), 1, 5).CalcDistXY(Circle(V3(), 1, 2)), "CalcDistXY", circle);
    EXPECT_ASRT(Sphere(V3(), 1).CalcDistXY(Sphere(V3(), 1)), "CalcDistXY", circle);
    EXPECT_ASRT(BBubble<double>().CalcDist(BBubble<double>()), "IsPerspIso", "e!=err");
}

TEST(BBubble, RayDistancesOfASphere)
{
    const BBubble<double> b = Sphere(V3(0, 3, 0), 1);
    const BRay<double> ray(V3(0, 0, 0), V3(2, 0, 0));
    double lo = 0, hi = 0;
    b.CalcDistMinMax(ray, lo, hi);
    EXPECT_EQ(lo, 2);
    EXPECT_EQ(hi, 4);
    EXPECT_EQ(b.CalcDist(ray), 2);
    // A line through the sphere is inside by up to the radius.
    EXPECT_EQ(Sphere(V3(5, 0.5, 0), 1).CalcDist(ray), -0.5);

    const BBubble<double> ortho = Circle(V3(0, 3, 0), 1, 5);
    EXPECT_ASRT(ortho.CalcDistMinMax(ray, lo, hi), "CalcDistMinMax", "m_axis.IsPerspIso()");
    EXPECT_ASRT(ortho.CalcDist(ray), "CalcDist", "m_axis.IsPerspIso()");
}

// The kinds 6 and 7 pass in one test; every other kind, the unset one
// included, still stops with the check that names it.
TEST(BBubble, RayDistancesCheckTheKindOfEveryBubble)
{
    const BRay<double> ray(V3(0, 0, 0), V3(2, 0, 0));
    double lo = 0, hi = 0;
    for (int kind = 0; kind <= 5; kind++) {
        const BBubble<double> circle = Circle(V3(0, 3, 0), 1, kind);
        EXPECT_ASRT(circle.CalcDistMinMax(ray, lo, hi), "CalcDistMinMax", "m_axis.IsPerspIso()");
        EXPECT_ASRT(circle.CalcDist(ray), "CalcDist", "m_axis.IsPerspIso()");
    }
    EXPECT_ASRT(BBubble<double>().CalcDistMinMax(ray, lo, hi), "IsPerspIso", "e!=err");
    EXPECT_ASRT(BBubble<double>().CalcDist(ray), "IsPerspIso", "e!=err");
    BBubble<double> parallel = Sphere(V3(0, 3, 0), 1);
    parallel.m_axis = e_PAxis(7);
    parallel.CalcDistMinMax(ray, lo, hi);
    EXPECT_EQ(lo, 2);
    EXPECT_EQ(hi, 4);
}

// The line distance in pairs of lanes against the plain vector form it
// stands for: bit for bit, over signed zeros, extreme magnitudes, infinities,
// NaN and random rays.
TEST(BBubble, LineDistanceIsThePlainVectorFormBitForBit)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double big = 1e154, tiny = 1e-160;
    std::vector<V3> reals = {V3(0, 0, 0),      V3(-0.0, 0, -0.0), V3(1, 2, 3),       V3(-1e-300, 5, -7),
                             V3(big, -big, big), V3(tiny, tiny, -tiny), V3(inf, 0, 1),  V3(0, nan, 2),
                             V3(3, 4, 0),      V3(0.1, -0.7, 0.3)};
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> coord(-1e3, 1e3);
    for (int i = 0; i < 200; i++)
        reals.push_back(V3(coord(rng), coord(rng), coord(rng)));
    const auto bits = [](double x) {
        std::uint64_t u;
        std::memcpy(&u, &x, sizeof u);
        return u;
    };
    int checked = 0;
    for (std::size_t a = 0; a < reals.size(); a++)
        for (std::size_t k = 0; k < 3; k++) {
            const V3& c = reals[a];
            const V3& o = reals[(a * 7 + k + 1) % reals.size()];
            const V3& d = reals[(a * 13 + 5 * k + 2) % reals.size()];
            const BBubble<double> b = Sphere(c, 0.25);
            const BRay<double> ray(o, d);
            const V3 n = (c - o).Cross(d);
            const double plain = std::sqrt(n.Dot(n) * (1.0 / d.Dot(d)));
            double lo = 0, hi = 0;
            b.CalcDistMinMax(ray, lo, hi);
            const double gap = b.CalcDist(ray);
            if (std::isnan(plain)) {
                EXPECT_TRUE(std::isnan(lo) && std::isnan(gap)) << a << " " << k;
            } else {
                EXPECT_EQ(bits(lo), bits(plain - 0.25)) << a << " " << k;
                EXPECT_EQ(bits(hi), bits(plain + 0.25)) << a << " " << k;
                EXPECT_EQ(bits(gap), bits(plain - 0.25)) << a << " " << k;
            }
            checked++;
        }
    EXPECT_EQ(checked, int(3 * reals.size()));
}

template <class T>
class BubbleRayT : public ::testing::Test {};
using RayReals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(BubbleRayT, RayReals);

// The sphere's gap from the ray's line in both instances: the direction need
// not be unit, and a line through the sphere answers its depth inside.
TYPED_TEST(BubbleRayT, RayGapOfASphereInEachInstance)
{
    using T = TypeParam;
    using V = Vec3<T>;
    BBubble<T> b;
    b.m_axis = e_PAxis(6);
    b.m_center = V(1, 2, 2);
    b.m_radius = T(0.5);
    b.m_radius2 = T(0.25);
    const struct {
        V o, d;
        T gap;
    } cases[] = {
        {V(1, 0, 0), V(0, 0, 5), T(1.5)},
        {V(1, 0, 0), V(0, 0, T(-0.25)), T(1.5)},
        {V(0, 2, 2), V(3, 0, 0), T(-0.5)},
        {V(1, 2, 0), V(0, 3, 4), T(0.7)},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(b.CalcDist(BRay<T>(c.o, c.d)), c.gap, T(1e-6)) << c.d.x << " " << c.d.y << " " << c.d.z;
    b.m_axis = e_PAxis(2);
    EXPECT_ASRT(b.CalcDist(BRay<T>(V(), V(0, 0, 1))), "CalcDist", "m_axis.IsPerspIso()");
    EXPECT_ASRT(BBubble<T>().CalcDist(BRay<T>(V(), V(0, 0, 1))), "IsPerspIso", "e!=err");
}

TEST(BBubble, InViewRayDistanceOfACircle)
{
    const BBubble<double> b = Circle(V3(0, 0, 0), 1, 5);
    EXPECT_EQ(b.CalcDistXY(BRay<double>(V3(3, 4, 7), V3(0, 0, -1))), 5);
    // A unit direction in the view plane: the distance of the centre from the line y = 2.
    EXPECT_EQ(b.CalcDistXY(BRay<double>(V3(-7, 2, 1), V3(1, 0, 0))), 2);
    // Code 0 sees Y and Z: the line z = 3 along y.
    EXPECT_EQ(Circle(V3(0, 0, 0), 1, 0).CalcDistXY(BRay<double>(V3(8, 5, 3), V3(0, 1, 0))), 3);
    EXPECT_ASRT(Sphere(V3(), 1).CalcDistXY(BRay<double>(V3(), V3(0, 0, 1))), "CalcDistXY", "m_axis.IsOrtho()");
}

TEST(Bubble2Pnt, ChordBubbleForEachCode)
{
    const V3 a(0, 0, 0), b(0, 2, 2);
    struct Case {
        int code;
        int stored;
        double radius;
    };
    // Codes 2 and 5 see X, Y (only y differs), 1 and 4 X, Z, 0 and 3 Y, Z; 6 and 7 space.
    const Case cases[] = {{2, 2, 1}, {5, 5, 1}, {1, 1, 1}, {0, 0, std::sqrt(2.0)}, {7, 6, std::sqrt(2.0)},
                          {6, 6, std::sqrt(2.0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Bubble2Pnt<double> bubble;
        bubble.m_t0 = 0.125;
        bubble.Set2Pnt(a, b, e_PAxis(c.code));
        EXPECT_EQ(bubble.PAxis().e, c.stored);
        EXPECT_EQ(bubble.Center(), V3(0, 1, 1));
        EXPECT_DOUBLE_EQ(bubble.Radius(), c.radius);
        EXPECT_DOUBLE_EQ(bubble.m_radius2, c.radius * c.radius);
        // The interval and the end points are the caller's.
        EXPECT_EQ(bubble.m_t0, 0.125);
        EXPECT_EQ(bubble.m_p1, V3());
    }
    Bubble2Pnt<double> bubble;
    EXPECT_ASRT(bubble.Set2Pnt(a, b, e_PAxis()), "Set2Pnt", "axis.Is()");
    EXPECT_ASRT(bubble.Set2PntAxis(a, b, e_PAxis(6)), "Set2PntAxis", "axis.IsOrtho()");
    EXPECT_ASRT(bubble.Set2PntAxis(a, b, e_PAxis()), "IsOrtho", "e!=err");
}

TEST(Bubble2Pnt, SplitHalvesTheIntervalAndLowersTheMinimumRadius)
{
    Bubble2Pnt<double> low = Chord(0, 1, V3(0, 0, 0), V3(2, 0, 0), 6);
    double min_radius = 1;
    Bubble2Pnt<double>* high = low.Split(0.5, V3(1, 1, 0), min_radius);
    const double half = std::sqrt(2.0) / 2;
    EXPECT_EQ(low.m_t0, 0);
    EXPECT_EQ(low.m_t1, 0.5);
    EXPECT_EQ(low.m_p1, V3(1, 1, 0));
    EXPECT_EQ(high->m_t0, 0.5);
    EXPECT_EQ(high->m_t1, 1);
    EXPECT_EQ(high->m_p0, V3(1, 1, 0));
    EXPECT_EQ(high->m_p1, V3(2, 0, 0));
    EXPECT_EQ(high->PAxis().e, 6);
    EXPECT_DOUBLE_EQ(low.Radius(), half);
    EXPECT_DOUBLE_EQ(high->Radius(), half);
    EXPECT_EQ(high->Center(), V3(1.5, 0.5, 0));
    EXPECT_DOUBLE_EQ(min_radius, half);
    delete high;

    // A smaller minimum stays; the split constructor is the same split.
    Bubble2Pnt<float> f;
    f.m_t1 = 1;
    f.m_p1 = Vec3<float>(4, 0, 9);
    f.Set2Pnt(f.m_p0, f.m_p1, e_PAxis(5));
    float min_f = 0.5f;
    const Bubble2Pnt<float> upper(f, Vec3<float>(2, 0, 0), 0.25f, min_f);
    EXPECT_EQ(f.m_t1, 0.25f);
    EXPECT_EQ(upper.m_t0, 0.25f);
    EXPECT_EQ(upper.PAxis().e, 5);
    EXPECT_EQ(f.Radius(), 1);
    EXPECT_EQ(upper.Radius(), 1);
    EXPECT_EQ(min_f, 0.5f);

    Bubble2Pnt<double> unset;
    double m = 1;
    EXPECT_ASRT(delete unset.Split(0.5, V3(), m), "Set2Pnt", "axis.Is()");
}

// The row sort's dispatch: fewer than 2 no call, more than 15 the smoothsort.
template <class T>
void SortRow(std::vector<Bubble2Pnt<T>*>& row)
{
    const int n = static_cast<int>(row.size());
    if (n < 2)
        return;
    if (n > 15)
        SmoothSortP<Bubble2Pnt<T> >(row.data(), 0, n - 1);
    else
        SortNetworkP<Bubble2Pnt<T> >(row.data(), 0, n - 1);
}

template <class T>
class BubbleRowSort : public ::testing::Test {};

using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(BubbleRowSort, Reals);

TYPED_TEST(BubbleRowSort, FifteenByNetworkSixteenBySmoothSortAscendingByStart)
{
    using T = TypeParam;
    for (int n : {15, 16}) {
        SCOPED_TRACE(n);
        std::vector<Bubble2Pnt<T> > bubbles(n);
        std::vector<std::vector<char> > images;
        for (int k = 0; k < n; k++) {
            Bubble2Pnt<T>& b = bubbles[k];
            b.m_t0 = T(((k * 7) % n) * 0.0625);
            b.m_t1 = b.m_t0 + T(0.03125);
            b.m_p0 = Vec3<T>(T(k), 0, 0);
            b.m_p1 = Vec3<T>(T(k), 1, 0);
            b.Set2Pnt(b.m_p0, b.m_p1, e_PAxis(k % 8));
            const char* p = reinterpret_cast<const char*>(&b);
            images.emplace_back(p, p + sizeof b);
        }
        std::vector<Bubble2Pnt<T>*> row;
        for (Bubble2Pnt<T>& b : bubbles)
            row.push_back(&b);
        SortRow(row);
        for (int k = 1; k < n; k++)
            EXPECT_LT(row[k - 1]->m_t0, row[k]->m_t0);
        for (int k = 0; k < n; k++)
            EXPECT_EQ(std::memcmp(static_cast<const void*>(&bubbles[k]), images[k].data(), sizeof(Bubble2Pnt<T>)), 0);
    }
}

TYPED_TEST(BubbleRowSort, EqualZerosAndNaNKeysAreNeverExchangedByAComparator)
{
    using T = TypeParam;
    const T nan = std::numeric_limits<T>::quiet_NaN();
    struct Case {
        T first;
        T second;
    };
    const Case cases[] = {{T(0), T(-0.0)}, {T(-0.0), T(0)}, {T(0.5), T(0.5)}, {nan, T(0)}, {T(1), nan}};
    for (const Case& c : cases) {
        Bubble2Pnt<T> a, b;
        a.m_t0 = c.first;
        b.m_t0 = c.second;
        Bubble2Pnt<T>* row[2] = {&a, &b};
        SortNetworkP<Bubble2Pnt<T> >(row, 0, 1);
        EXPECT_EQ(row[0], &a);
        EXPECT_EQ(row[1], &b);
    }
    // Inside a larger network a NaN stays where every comparator leaves it.
    std::vector<Bubble2Pnt<T> > bubbles(3);
    bubbles[0].m_t0 = T(2);
    bubbles[1].m_t0 = nan;
    bubbles[2].m_t0 = T(1);
    std::vector<Bubble2Pnt<T>*> row = {&bubbles[0], &bubbles[1], &bubbles[2]};
    SortRow(row);
    EXPECT_EQ(row[0], &bubbles[2]);
    EXPECT_EQ(row[1], &bubbles[1]);
    EXPECT_EQ(row[2], &bubbles[0]);
}

// Counts the bubbles alive, so that a double or missed free shows.
int g_alive = 0;

struct CountedBubble : Bubble2Pnt<float> {
    CountedBubble() { g_alive++; }
    ~CountedBubble() override { g_alive--; }
};

TEST(BubbleRow, ReleaseFreesEachBubbleOnceAndSkipsEmptySlots)
{
    {
        auto* row = new Container<Bubble2Pnt<float> >();
        row->ReAllocNew(5);
        for (int k : {1, 3}) {
            delete row->m_array[k];
            row->m_array[k] = new CountedBubble();
        }
        delete row->m_array[0];
        row->m_array[0] = nullptr;
        delete row->m_array[4];
        row->m_array[4] = nullptr;
        EXPECT_EQ(g_alive, 2);
        delete row;
        EXPECT_EQ(g_alive, 0);
    }
    // No capacity, nothing to free.
    const Container<Bubble2Pnt<float> > empty;
    EXPECT_EQ(empty.CountMem(), 0);
}

// A freed bubble's block is handed out again on its thread; a thread that
// drops more than the list keeps, and then ends, gives them all back.
TEST(BubbleBlocks, AFreedBlockIsTakenAgainOnItsThread)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer build takes every block from the global allocator";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer build takes every block from the global allocator";
#endif
#endif
    auto* first = new Bubble2Pnt<double>();
    const void* block = first;
    delete first;
    auto* again = new Bubble2Pnt<double>();
    EXPECT_EQ(static_cast<const void*>(again), block);
    delete again;
    std::thread worker([] {
        std::vector<Bubble2Pnt<double>*> made;
        for (int i = 0; i < 5000; i++)
            made.push_back(new Bubble2Pnt<double>());
        for (Bubble2Pnt<double>* b : made)
            delete b;
        made.clear();
        for (int i = 0; i < 5000; i++)
            made.push_back(new Bubble2Pnt<double>());
        for (Bubble2Pnt<double>* b : made)
            delete b;
    });
    worker.join();
}

} // namespace

}  // namespace BBubble_test
