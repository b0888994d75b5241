#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/BezierSurface.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"
#include "_KTL_/Lang/MemBlock.h"
#include "testing/CellTesting.h"
#include "testing/StreamBuilder.h"
#include "testing/SurfaceTesting.h"
#include "testing/SeedWriters.h"

namespace BezierSurface_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::Exported;
using orbak_testing::NewBezierSurface;
using orbak_testing::StreamBuilder;

template <class T>
class Bezier : public ::testing::Test {};
using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(Bezier, RealTypes);

template <class T>
T Tol()
{
    return std::is_same_v<T, float> ? T(2e-5) : T(1e-12);
}

template <class T>
void ExpectNear(const Vec3<T>& a, const Vec3<T>& b, T tol, const std::string& what = "")
{
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

template <class T>
bool ImportBytes(BezierSurface<T>& s, const Bytes& bytes)
{
    MemBlock block(64);
    MemBlockWriter writer(block);
    if (!bytes.empty()) {
        EXPECT_TRUE(writer.WriteNextRaw(bytes.data(), bytes.size()));
    }
    MemBlockReader reader(block);
    return s.Import(reader, 1.0);
}

// A gently curved sheet, bicubic over 5 x 4 items, two U spans.
template <class T>
BezierSurface<T>* NewSheet(Points<T>& store, bool stored = true)
{
    return NewBezierSurface<T>(
        store, 3, {0, 0, 0, 0, 0.4, 1, 1, 1, 1}, 3, {0, 0, 0, 0, 2, 2, 2, 2},
        [](int i, int j) { return Vec3<T>(T(i), T(j), T(0.3) * T((i - 2) * (j - 1.5))); }, stored);
}

// Closed in U: 5 distinct rows of degree 2 around a ring; 3 columns of a
// linear V with two spans.
template <class T>
BezierSurface<T>* NewRing(Points<T>& store)
{
    return NewBezierSurface<T>(store, 2, {-2, -1, 0, 1, 2, 3, 4, 5, 6, 7}, 1, {0, 0, 1, 2, 2},
                               [](int i, int j) {
                                   const double a = 2 * M_PI * i / 5;
                                   return Vec3<T>(T(std::cos(a) * (1 + 0.2 * i)), T(std::sin(a)), T(j));
                               });
}

// Evaluation

TYPED_TEST(Bezier, BilinearPatchIsTheMeanOfItsCornersWithTheirNormal)
{
    using T = TypeParam;
    Points<T> store;
    // A twisted quad: its centre is the mean of the corners, the partials
    // there the means of opposite sides.
    const Vec3<T> P[2][2] = {{Vec3<T>(T(0), T(0), T(0)), Vec3<T>(T(0), T(2), T(1))},
                             {Vec3<T>(T(3), T(0), T(0.5)), Vec3<T>(T(3), T(2), T(-1))}};
    std::unique_ptr<BezierSurface<T>> s(
        NewBezierSurface<T>(store, 1, {0, 0, 1, 1}, 1, {0, 0, 1, 1}, [&](int i, int j) { return P[i][j]; }));
    Vec3<T> c;
    s->CalcPnt(c, T(0.5), T(0.5));
    const Vec3<T> mean = (P[0][0] + P[0][1] + P[1][0] + P[1][1]) / T(4);
    ExpectNear(c, mean, Tol<T>());
    const Vec3<T> su = ((P[1][0] - P[0][0]) + (P[1][1] - P[0][1])) / T(2);
    const Vec3<T> sv = ((P[0][1] - P[0][0]) + (P[1][1] - P[1][0])) / T(2);
    BRay<T> ru;
    BRay<T> rv;
    EXPECT_TRUE(s->CalcDer1(ru, rv, T(0.5), T(0.5)));
    ExpectNear(ru.m_pnt, mean, Tol<T>());
    ExpectNear(ru.m_norm, su, Tol<T>());
    ExpectNear(rv.m_norm, sv, Tol<T>());
    Vec3<T> n = su.Cross(sv);
    n.Normalize();
    BRay<T> ray;
    ASSERT_TRUE(s->CalcRayNorm(ray, T(0.5), T(0.5)));
    ExpectNear(ray.m_pnt, mean, Tol<T>());
    ExpectNear(ray.m_norm, n, Tol<T>());
    // A bilinear patch has no second derivatives along U or V.
    EXPECT_TRUE(s->CalcDer2(ru, rv, T(0.25), T(0.75)));
    ExpectNear(ru.m_norm, Vec3<T>(), Tol<T>());
    ExpectNear(rv.m_norm, Vec3<T>(), Tol<T>());
    Vec3<T> centre;
    ASSERT_TRUE(s->CalcCenter(centre));
    ExpectNear(centre, mean, Tol<T>());
    // All corners at one point: no normal.
    std::unique_ptr<BezierSurface<T>> dot(NewBezierSurface<T>(store, 1, {0, 0, 1, 1}, 1, {0, 0, 1, 1}, [](int, int) {
        return Vec3<T>(T(1), T(1), T(1));
    }));
    EXPECT_FALSE(dot->CalcRayNorm(ray, T(0.5), T(0.5)));
    // A pole row at u = 0 has no V tangent there: the net's plane gives the normal.
    std::unique_ptr<BezierSurface<T>> fan(NewBezierSurface<T>(store, 1, {0, 0, 1, 1}, 1, {0, 0, 1, 1}, [](int i, int j) {
        return Vec3<T>(T(i), T(i * j), T(0));
    }));
    ASSERT_TRUE(fan->CalcRayNorm(ray, T(0), T(0.5)));
    ExpectNear(ray.m_pnt, Vec3<T>(), Tol<T>());
    ExpectNear(ray.m_norm, Vec3<T>(T(0), T(0), T(1)), Tol<T>());
}

TYPED_TEST(Bezier, SecondDerivativesOfAParabolicSheet)
{
    using T = TypeParam;
    Points<T> store;
    // z = x^2 over a quadratic Bezier in U (x = 2u), linear in V.
    std::unique_ptr<BezierSurface<T>> s(NewBezierSurface<T>(
        store, 2, {0, 0, 0, 1, 1, 1}, 1, {0, 0, 1, 1},
        [](int i, int j) { return Vec3<T>(T(i), T(j), i == 2 ? T(4) : T(0)); }));
    BRay<T> ru;
    BRay<T> rv;
    ASSERT_TRUE(s->CalcDer2(ru, rv, T(0.3), T(0.6)));
    Vec3<T> p;
    s->CalcPnt(p, T(0.3), T(0.6));
    ExpectNear(ru.m_pnt, p, Tol<T>());
    ExpectNear(p, Vec3<T>(T(0.6), T(0.6), T(0.36)), Tol<T>());
    ExpectNear(ru.m_norm, Vec3<T>(T(0), T(0), T(8)), Tol<T>() * T(10));
    ExpectNear(rv.m_norm, Vec3<T>(), Tol<T>());
}

TYPED_TEST(Bezier, DragSurfPntReachesItsTargetKeepingStoreIndices)
{
    using T = TypeParam;
    for (bool imported : {false, true}) {
        Points<T> store;
        std::unique_ptr<BezierSurface<T>> s(NewSheet<T>(store, imported));
        if (imported) {
            // Through the stream, as a document gives it.
            std::unique_ptr<BezierSurface<T>> read(new BezierSurface<T>(store));
            ASSERT_TRUE(ImportBytes(*read, Exported(*s)));
            s = std::move(read);
        }
        std::vector<int> indices;
        for (int i = 0; i < s->CountU(); i++)
            for (int j = 0; j < s->CountV(); j++)
                indices.push_back(s->NetPntI(i, j));
        SurFoot<T> foot;
        foot.m_u = T(0.55);
        foot.m_v = T(0.8);
        Vec3<T> before;
        s->CalcPnt(before, foot.m_u, foot.m_v);
        foot.m_pnt = before + Vec3<T>(T(0.3), T(-0.2), T(0.6));
        const T moved = s->DragSurfPnt(foot);
        EXPECT_NEAR(moved, T(0.7), Tol<T>()) << imported;
        Vec3<T> after;
        s->CalcPnt(after, foot.m_u, foot.m_v);
        ExpectNear(after, foot.m_pnt, Tol<T>() * T(10), imported ? "imported" : "free");
        int k = 0;
        for (int i = 0; i < s->CountU(); i++)
            for (int j = 0; j < s->CountV(); j++)
                EXPECT_EQ(s->NetPntI(i, j), indices[k++]) << i << " " << j;
        // The items off the span stay where they were; a repeat moves nothing.
        EXPECT_EQ(s->m_net.Get(0, 0).m_pos, Vec3<T>(T(0), T(0), T(0.3) * T(3)));
        std::unique_ptr<Element<T>> kept(s->Clone(store));
        foot.m_pnt = after;
        EXPECT_EQ(s->DragSurfPnt(foot), T(0));
        EXPECT_TRUE(kept->IsEqual(*s));
    }
}

// Knots on clones

TYPED_TEST(Bezier, CloneInsertKnotKeepsTheSurface)
{
    using T = TypeParam;
    Points<T> store;
    const std::vector<T> ins{T(0.2), T(0.7)};
    DynamicArray<T> knotsU;
    DynamicArray<T> knotsV;
    for (T k : ins)
        knotsU.AddItemToArray(k, 2);
    knotsV.AddItemToArray(T(1.3), 1);
    for (bool closed : {false, true}) {
        std::unique_ptr<BezierSurface<T>> s(closed ? NewRing<T>(store) : NewSheet<T>(store));
        DynamicArray<T> shifted;
        // On the ring the values lie in its range [0, 5] and [0, 2].
        for (T k : ins)
            shifted.AddItemToArray(closed ? k * T(5) : k, 2);
        std::unique_ptr<GridSurface<T>> c(s->CloneInsertKnot(&shifted, &knotsV));
        ASSERT_EQ(c->CountU(), s->CountU() + 2);
        ASSERT_EQ(c->CountV(), s->CountV() + 1);
        EXPECT_EQ(c->KnotU().Count(), s->KnotU().Count() + 2);
        EXPECT_EQ(c->IsClosedU(), closed);
        EXPECT_TRUE(c->KnotU().IsValid());
        for (int a = 0; a <= 10; a++)
            for (int b = 0; b <= 10; b++) {
                const T u = s->U0() + (s->U1() - s->U0()) * T(a) / T(10);
                const T v = s->V0() + (s->V1() - s->V0()) * T(b) / T(10);
                Vec3<T> p;
                Vec3<T> q;
                s->CalcPnt(p, u, v);
                c->CalcPnt(q, u, v);
                ExpectNear(q, p, Tol<T>() * T(10), std::to_string(a) + " " + std::to_string(b));
            }
        if (closed) {
            // The overlap rows repeat the distinct ones.
            const int m = c->CountUniqueU();
            for (int j = 0; j < c->KnotU().Degree(); j++)
                for (int v = 0; v < c->CountV(); v++)
                    EXPECT_EQ(c->NetRefC(m + j, v).Pos(), c->NetRefC(j, v).Pos());
        }
        // The source is as it was; the new items wait for store points.
        EXPECT_EQ(s->CountU(), closed ? 7 : 5);
        EXPECT_EQ(static_cast<BezierSurface<T>&>(*c).m_net.Get(2, 0).m_pnt, -1);
        const int before = store.PntsArray().Count();
        c->RefreshNewPnt(store);
        EXPECT_GT(store.PntsArray().Count(), before);
        EXPECT_GE(c->NetPntI(2, 0), before);
    }
    // Absent lists clone alone.
    std::unique_ptr<BezierSurface<T>> s(NewSheet<T>(store));
    std::unique_ptr<GridSurface<T>> same(s->CloneInsertKnot(nullptr, nullptr));
    EXPECT_TRUE(same->IsEqual(*s));
}

TYPED_TEST(Bezier, CloneRemoveKnotUndoesAnInsertionEitherWay)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<BezierSurface<T>> s(NewSheet<T>(store));
    DynamicArray<T> one;
    one.AddItemToArray(T(0.5), 1);
    DynamicArray<T> inV;
    inV.AddItemToArray(T(0.5), 1);
    inV.AddItemToArray(T(1.5), 1);
    // Edge 0 removes from U, edge 1 from V; indices ascend and go last first.
    const struct {
        int edg;
        const DynamicArray<T>* u;
        const DynamicArray<T>* v;
        std::vector<int> removeI;
    } cases[] = {{0, &one, nullptr, {5}}, {1, nullptr, &inV, {4, 5}}, {3, nullptr, &one, {4}}};
    for (const auto& c : cases) {
        std::unique_ptr<GridSurface<T>> ins(s->CloneInsertKnot(c.u, c.v));
        DynamicArray<int> removeI;
        for (int r : c.removeI)
            removeI.AddItemToArray(r, 2);
        std::unique_ptr<GridSurface<T>> back(ins->CloneRemoveKnot(EdgTopo(0, 0, c.edg), removeI));
        ASSERT_EQ(back->CountU(), s->CountU()) << c.edg;
        ASSERT_EQ(back->CountV(), s->CountV()) << c.edg;
        ASSERT_EQ(back->KnotV().Count(), s->KnotV().Count()) << c.edg;
        for (int i = 0; i < s->CountU(); i++)
            for (int j = 0; j < s->CountV(); j++)
                ExpectNear(back->NetRefC(i, j).Pos(), s->NetRefC(i, j).Pos(), Tol<T>() * T(10),
                           std::to_string(c.edg));
    }
}

// Stream

TYPED_TEST(Bezier, ExportImportRoundTripsAsEqual)
{
    using T = TypeParam;
    Points<T> store;
    for (bool closed : {false, true}) {
        std::unique_ptr<BezierSurface<T>> s(closed ? NewRing<T>(store) : NewSheet<T>(store));
        s->m_attr = 7;
        s->m_net.GetM(1, 1).m_duv = Interval1D(0, 0);
        const Bytes bytes = Exported(*s);
        BezierSurface<T> back(store);
        ASSERT_TRUE(ImportBytes(back, bytes));
        EXPECT_TRUE(back.IsEqual(*s));
        EXPECT_TRUE(s->IsEqual(back));
        EXPECT_EQ(back.IsClosedU(), s->IsClosedU());
        EXPECT_TRUE(back.Box().IsActive());
        EXPECT_EQ(back.Box().m_max, s->Box().m_max);
        EXPECT_EQ(Exported(back), bytes);
        // A moved item is no longer equal.
        back.m_net.GetM(2, 1).m_pos.z += T(1);
        EXPECT_FALSE(back.IsEqual(*s));
    }
}

TYPED_TEST(Bezier, ObjectReadsTypeSix)
{
    using T = TypeParam;
    Nurbs<T> obj;
    obj.MoveElem(NewSheet<T>(obj.PntsM()), 2);
    const Bytes bytes = Exported(obj);
    Nurbs<T> back;
    MemBlock block(256);
    MemBlockWriter writer(block);
    ASSERT_TRUE(writer.WriteNextRaw(bytes.data(), bytes.size()));
    MemBlockReader reader(block);
    ASSERT_TRUE(back.Import(reader, 1.0));
    ASSERT_EQ(back.ElemCount(), 1);
    EXPECT_EQ(back.Elem(0).Type().e, 6);
    EXPECT_TRUE(back.Elem(0).IsEqual(obj.Elem(0)));
}

template <class T>
void Knots(StreamBuilder& b, int p, const std::vector<double>& k)
{
    b.Raw(std::int32_t(p)).Raw(std::int32_t(k.size()));
    for (double v : k)
        b.Raw(T(v));
}

// The counts and items of a net on store points 0 .. 3; item 1 names
// bad_index when one is given.
template <class T>
void Items(StreamBuilder& b, int countU, int countV, int bad_index = -2)
{
    b.Raw(std::int32_t(countU)).Raw(std::int32_t(countV));
    for (int i = 0; i < countU * countV; i++)
        b.Raw(std::int32_t(i == 1 && bad_index != -2 ? bad_index : i % 4)).Raw(std::int32_t(-1)).Raw(std::int32_t(0));
}

TYPED_TEST(Bezier, ImportRefusesDamagedRecords)
{
    using T = TypeParam;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> lin{0, 0, 1, 1};
    const struct {
        const char* what;
        std::function<void(StreamBuilder&)> build;
        bool ok;
    } cases[] = {
        {"a bilinear patch", [&](StreamBuilder& b) { Items<T>(b, 2, 2); Knots<T>(b, 1, lin); Knots<T>(b, 1, lin); }, true},
        {"a count of 1", [&](StreamBuilder& b) { Items<T>(b, 1, 2); Knots<T>(b, 1, {0, 0, 1}); Knots<T>(b, 1, lin); }, false},
        {"a count below degree + 1", [&](StreamBuilder& b) {
             Items<T>(b, 2, 2); Knots<T>(b, 2, {0, 0, 0, 1, 1}); Knots<T>(b, 1, lin); }, false},
        {"a negative count", [&](StreamBuilder& b) { b.Raw(std::int32_t(2)).Raw(std::int32_t(-3)); }, false},
        {"a net beyond the bytes", [&](StreamBuilder& b) {
             b.Raw(std::int32_t(1000)).Raw(std::int32_t(1000)); Items<T>(b, 2, 2); }, false},
        {"a net whose item count overflows 32 bits", [&](StreamBuilder& b) {
             b.Raw(std::int32_t(0x7fffffff)).Raw(std::int32_t(0x7fffffff)); Items<T>(b, 2, 2); }, false},
        {"degree 0", [&](StreamBuilder& b) { Items<T>(b, 2, 2); Knots<T>(b, 0, {0, 1}); Knots<T>(b, 1, lin); }, false},
        {"degree 4", [&](StreamBuilder& b) {
             Items<T>(b, 5, 2); Knots<T>(b, 4, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1}); Knots<T>(b, 1, lin); }, false},
        {"more knots than the count weighs", [&](StreamBuilder& b) {
             Items<T>(b, 2, 2); Knots<T>(b, 1, lin); Knots<T>(b, 1, {0, 0, 0.5, 1, 1}); }, false},
        {"fewer knots than the count weighs", [&](StreamBuilder& b) {
             Items<T>(b, 3, 2); Knots<T>(b, 1, lin); Knots<T>(b, 1, lin); }, false},
        {"decreasing knots", [&](StreamBuilder& b) {
             Items<T>(b, 3, 2); Knots<T>(b, 1, {0, 0, 0.7, 0.5, 1}); Knots<T>(b, 1, lin); }, false},
        {"an infinite knot", [&](StreamBuilder& b) {
             Items<T>(b, 2, 2); Knots<T>(b, 1, lin); Knots<T>(b, 1, {0, 0, inf, inf}); }, false},
        {"a NaN knot", [&](StreamBuilder& b) {
             Items<T>(b, 3, 2); Knots<T>(b, 1, {0, 0, nan, 1, 1}); Knots<T>(b, 1, lin); }, false},
        {"a closed direction with no more rows than its degree", [&](StreamBuilder& b) {
             Items<T>(b, 2, 2); Knots<T>(b, 2, {-2, -1, 0, 1, 2}); Knots<T>(b, 1, lin); }, false},
        {"a point index beyond the store", [&](StreamBuilder& b) {
             Items<T>(b, 2, 2, 4); Knots<T>(b, 1, lin); Knots<T>(b, 1, lin); }, false},
        {"a negative point index", [&](StreamBuilder& b) {
             Items<T>(b, 2, 2, -1); Knots<T>(b, 1, lin); Knots<T>(b, 1, lin); }, false},
        {"a record cut in its knots", [&](StreamBuilder& b) {
             Items<T>(b, 2, 2); Knots<T>(b, 1, lin); b.Raw(std::int32_t(1)).Raw(std::int32_t(4)); }, false},
    };
    for (const auto& c : cases) {
        Points<T> store;
        for (int i = 0; i < 4; i++)
            store.AddPnt(Vec3<T>(T(i / 2), T(i % 2), T(0)));
        StreamBuilder b;
        b.Raw(std::int32_t(3));
        c.build(b);
        BezierSurface<T> s(store);
        EXPECT_EQ(ImportBytes(s, b.Get()), c.ok) << c.what;
        // Nothing beyond the bytes present was allocated.
        EXPECT_LE(std::uint64_t(s.m_net.CountMemU()) * std::uint64_t(s.m_net.CountMemV()) * 12, b.Get().size())
            << c.what;
        if (c.ok) {
            EXPECT_EQ(s.m_attr, 3);
            EXPECT_EQ(s.NetPntI(1, 0), 2);
        }
    }
}

// Shapes

TYPED_TEST(Bezier, ShiftClosedStartsTheRowsLater)
{
    using T = TypeParam;
    Points<T> store;
    // U closed (5 distinct rows, degree 2); the V twin on the transposed ring.
    std::unique_ptr<BezierSurface<T>> ring(NewRing<T>(store));
    std::unique_ptr<BezierSurface<T>> ringV(NewBezierSurface<T>(
        store, 1, {0, 0, 1, 2, 2}, 2, {-2, -1, 0, 1, 2, 3, 4, 5, 6, 7},
        [&](int i, int j) { return ring->m_net.Get(j, i).m_pos; }));
    const auto rowU = [&](int i, int j) { return ring->m_net.Get(i, j); };
    const auto rowV = [&](int i, int j) { return ringV->m_net.Get(j, i); };
    std::vector<std::vector<int>> before(5, std::vector<int>(3));
    for (int i = 0; i < 5; i++)
        for (int j = 0; j < 3; j++) {
            before[i][j] = rowU(i, j).Pnt();
            ASSERT_EQ(rowV(i, j).m_pos, rowU(i, j).m_pos);
        }
    ring->ShiftClosedU(1);
    ringV->ShiftClosedV(1);
    for (const auto& item : {std::function<PntP<T>(int, int)>(rowU), std::function<PntP<T>(int, int)>(rowV)})
        for (int j = 0; j < 3; j++) {
            for (int i = 0; i < 5; i++)
                EXPECT_EQ(item(i, j).m_pos, store.PntsArray().Get(before[(i + 1) % 5][j]).m_pos) << i;
            EXPECT_EQ(item(5, j).m_pos, item(0, j).m_pos);
            EXPECT_EQ(item(6, j).m_pos, item(1, j).m_pos);
        }
    EXPECT_EQ(ring->NetPntI(0, 0), before[1][0]);
    EXPECT_EQ(ring->NetPntI(5, 2), before[1][2]);
    EXPECT_TRUE(ring->KnotU().IsValid());
    EXPECT_TRUE(ringV->KnotV().IsValid());
}

TYPED_TEST(Bezier, HashFoldsSinglePrecisionCoordinates)
{
    using T = TypeParam;
    Points<T> store;
    const auto corners = [](int i, int j) { return Vec3<T>(T(i), T(j), T(0)); };
    std::unique_ptr<BezierSurface<T>> s(NewBezierSurface<T>(store, 1, {0, 0, 1, 1}, 1, {0, 0, 1, 1}, corners));
    std::uint32_t h = 0;
    s->Hash(h);
    // From an independent script over the same mix.
    EXPECT_EQ(h, 0xc9c49e18u);
    // A running hash goes on from where it stands; below single precision nothing counts.
    std::uint32_t twice = 0;
    s->Hash(twice);
    s->Hash(twice);
    EXPECT_NE(twice, h);
    if constexpr (std::is_same_v<T, double>)
        s->m_net.GetM(1, 1).m_pos.x += 1e-12;
    std::uint32_t again = 0;
    s->Hash(again);
    EXPECT_EQ(again, h);
    BezierSurface<T> empty(store);
    std::uint32_t unchanged = 17;
    empty.Hash(unchanged);
    EXPECT_EQ(unchanged, 17u);
}

TYPED_TEST(Bezier, AccessorsAndBox)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<BezierSurface<T>> s(NewSheet<T>(store));
    EXPECT_EQ(s->Type().e, 6);
    EXPECT_EQ(s->TypeFlag(), 0x40u);
    EXPECT_EQ(s->SurfPickFlags(), 0x180u);
    EXPECT_EQ(s->CountU(), 5);
    EXPECT_EQ(s->CountV(), 4);
    EXPECT_EQ(s->NetPntI(Pair<int, int>{2, 3}), 11);
    EXPECT_EQ(s->Weight(2, 3), T(1));
    PntPw<T> pw;
    s->NetPw(pw, Pair<int, int>{2, 3});
    EXPECT_EQ(pw.Pnt(), 11);
    EXPECT_EQ(pw.Weight(), T(1));
    EXPECT_EQ(pw.Uv().m_startI, -1);
    EXPECT_EQ(pw.Pos(), s->m_net.Get(2, 3).m_pos);
    EXPECT_EQ(s->Box().m_min, Vec3<T>(T(0), T(0), T(0.3) * T(-3)));
    EXPECT_EQ(s->Box().m_max, Vec3<T>(T(4), T(3), T(0.3) * T(3)));
    // The ring's overlap rows address the distinct ones.
    std::unique_ptr<BezierSurface<T>> ring(NewRing<T>(store));
    PntTopo pt;
    pt.U = 6;
    pt.V = 1;
    EXPECT_EQ(&ring->OverlapPntRefC(pt), &ring->NetRefC(1, 1));
    EXPECT_EQ(ring->Pnt(pt), ring->NetPntI(1, 1));
    // An empty surface has the inverted box, active.
    std::unique_ptr<GridSurface<T>> none(s->New());
    none->RefreshBox();
    EXPECT_TRUE(none->Box().IsActive());
    EXPECT_EQ(none->Box().m_min.x, std::numeric_limits<T>::max());
    EXPECT_EQ(none->Box().m_max.x, -std::numeric_limits<T>::max());
    EXPECT_EQ(none->m_attr, -1);
    EXPECT_EQ(&none->Pnts(), &store);
}

TYPED_TEST(Bezier, RefreshNewPntGivesFreeItemsStorePoints)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<BezierSurface<T>> ring(NewRing<T>(store));
    const int before = store.PntsArray().Count();
    ring->m_net.GetM(1, 2).m_pnt = -1;
    ring->m_net.GetM(1, 2).m_pos = Vec3<T>(T(9), T(9), T(9));
    ring->RefreshNewPnt(store);
    ASSERT_EQ(store.PntsArray().Count(), before + 1);
    EXPECT_EQ(ring->NetPntI(1, 2), before);
    EXPECT_EQ(store.PntsArray().Get(before).m_pos, Vec3<T>(T(9), T(9), T(9)));
    // The overlap row takes the new point too.
    EXPECT_EQ(ring->NetPntI(6, 2), before);
}

TYPED_TEST(Bezier, CopiesKeepNetKnotsAndStoreIndices)
{
    using T = TypeParam;
    Points<T> store;
    Points<T> other;
    std::unique_ptr<BezierSurface<T>> s(NewRing<T>(store));
    s->m_attr = 4;
    std::unique_ptr<Element<T>> c(s->Clone(other));
    EXPECT_EQ(&c->Pnts(), &other);
    EXPECT_TRUE(c->IsEqual(*s));
    BezierSurface<T> copy(store);
    copy.Copy(*s);
    EXPECT_TRUE(copy.IsEqual(*s));
    EXPECT_TRUE(copy.IsClosedU());
    EXPECT_TRUE(copy.IsoU().IsEmpty());
    // Sub-nets are windows of the source's net.
    std::unique_ptr<GridSurface<T>> sub(s->New());
    sub->AllocIntrP(*s, Interval1D(2, 3), Interval1D(1, 2));
    ASSERT_EQ(sub->CountU(), 3);
    ASSERT_EQ(sub->CountV(), 2);
    EXPECT_EQ(sub->NetPntI(0, 0), s->NetPntI(2, 1));
    EXPECT_EQ(sub->NetPntI(2, 1), s->NetPntI(4, 2));
}

// The fuzz target's seed inputs of Bezier surfaces, an open sheet and a ring
// closed in U; fuzz/make-seeds writes them.
template <class T>
Bytes BezierSurfaceObject()
{
    Nurbs<T> obj;
    obj.MoveElem(NewSheet<T>(obj.PntsM()), 2);
    obj.MoveElem(NewRing<T>(obj.PntsM()), 2);
    return Exported(obj);
}

ORBAK_SEED_WRITER(BezierSurfaceObjects)
{
    const std::string seed_folder = orbak_testing::SeedFolder("NurbsObject");
    const char* folder = seed_folder.c_str();
    orbak_testing::WriteSeeds(folder, {{"bezier-surfaces-double", BezierSurfaceObject<double>()}, {"bezier-surfaces-float", BezierSurfaceObject<float>()}});
}

} // namespace

}  // namespace BezierSurface_test
