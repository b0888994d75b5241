#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/BezierSurface.h"

#include <cmath>
#include <cstdint>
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

} // namespace

}  // namespace BezierSurface_test
