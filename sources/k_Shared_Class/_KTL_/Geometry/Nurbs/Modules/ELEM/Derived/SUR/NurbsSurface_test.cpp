#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/NurbsSurface.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/GridNetFnc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Basis/SurfBasis.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Basis/SurfBasisGrid.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"
#include "_KTL_/Lang/MemBlock.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/NurbsSurfaceTesting.h"
#include "testing/StreamBuilder.h"
#include "testing/SeedWriters.h"

namespace NurbsSurface_test {

namespace {

using orbak_testing::Bytes;
using orbak_testing::Exported;
using orbak_testing::NewNurbsSurface;
using orbak_testing::StreamBuilder;

template <class T>
class Nurbs_ : public ::testing::Test {};
using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(Nurbs_, RealTypes);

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
bool ImportBytes(NurbsSurface<T>& s, const Bytes& bytes)
{
    MemBlock block(64);
    MemBlockWriter writer(block);
    if (!bytes.empty()) {
        EXPECT_TRUE(writer.WriteNextRaw(bytes.data(), bytes.size()));
    }
    MemBlockReader reader(block);
    return s.Import(reader, 1.0);
}

// The bilinear net (0,0,0), (0,1,0) / (1,0,0), (1,1,0); row u = 1 weighs w1.
template <class T>
NurbsSurface<T>* NewBilinear(Points<T>& store, double w1 = 1, bool stored = true)
{
    return NewNurbsSurface<T>(
        store, 1, {0, 0, 1, 1}, 1, {0, 0, 1, 1}, [](int i, int j) { return Vec3<T>(T(i), T(j), T(0)); },
        [w1](int i, int) { return i == 0 ? 1.0 : w1; }, stored);
}

// A rational sheet, bicubic by biquadratic over 5 x 4 items, uneven weights.
template <class T>
NurbsSurface<T>* NewSheet(Points<T>& store, bool stored = true)
{
    return NewNurbsSurface<T>(
        store, 3, {0, 0, 0, 0, 0.4, 1, 1, 1, 1}, 2, {0, 0, 0, 0.5, 2, 2, 2},
        [](int i, int j) { return Vec3<T>(T(i), T(j), T(0.3) * T((i - 2) * (j - 1.5))); },
        [](int i, int j) { return 0.5 + 0.25 * ((i + 2 * j) % 5); }, stored);
}

// Closed in U: 4 distinct rows of degree 3 around a ring (7 rows), weighted;
// 3 columns of a linear V with two spans.
template <class T>
NurbsSurface<T>* NewRing(Points<T>& store)
{
    return NewNurbsSurface<T>(
        store, 3, {-3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7}, 1, {0, 0, 1, 2, 2},
        [](int i, int j) {
            const double a = 2 * M_PI * i / 4;
            return Vec3<T>(T(std::cos(a) * (1 + 0.2 * i)), T(std::sin(a)), T(j));
        },
        [](int i, int j) { return 1.0 + 0.5 * i + 0.25 * j; });
}

// Stream

TYPED_TEST(Nurbs_, ExportImportRoundTripsAsEqual)
{
    using T = TypeParam;
    Points<T> store;
    for (bool closed : {false, true}) {
        std::unique_ptr<NurbsSurface<T>> s(closed ? NewRing<T>(store) : NewSheet<T>(store));
        s->m_attr = 7;
        s->m_net.GetM(1, 1).m_duv = Interval1D(0, 0);
        const Bytes bytes = Exported(*s);
        // Head, items of 12 bytes and a weight of the width of T, two knot vectors.
        const std::size_t items = std::size_t(s->CountU() * s->CountV());
        EXPECT_EQ(bytes.size(), 12 + items * (12 + sizeof(T)) + 16 + sizeof(T) * (s->KnotU().Count() + s->KnotV().Count()));
        NurbsSurface<T> back(store);
        ASSERT_TRUE(ImportBytes(back, bytes));
        EXPECT_TRUE(back.IsEqual(*s));
        EXPECT_TRUE(s->IsEqual(back));
        EXPECT_EQ(back.IsClosedU(), s->IsClosedU());
        EXPECT_EQ(back.Weight(2, 1), s->Weight(2, 1));
        EXPECT_EQ(back.Box().m_max, s->Box().m_max);
        EXPECT_EQ(Exported(back), bytes);
        // A changed weight is no longer equal.
        back.m_net.GetM(2, 1).ChangeWeight(T(3));
        EXPECT_FALSE(back.IsEqual(*s));
        // Every truncation is refused.
        for (std::size_t n = 0; n < bytes.size(); n++) {
            NurbsSurface<T> cut(store);
            EXPECT_FALSE(ImportBytes(cut, Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)))) << n;
        }
    }
}

TYPED_TEST(Nurbs_, ObjectReadsTypeSeven)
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
    EXPECT_EQ(back.Elem(0).Type().e, 7);
    EXPECT_TRUE(back.Elem(0).IsEqual(obj.Elem(0)));
}

template <class T>
void Knots(StreamBuilder& b, int p, const std::vector<double>& k)
{
    b.Raw(std::int32_t(p)).Raw(std::int32_t(k.size()));
    for (double v : k)
        b.Raw(T(v));
}

// The counts and items of a net on store points 0 .. 3, weight 2; item 1
// names index and weighs weight instead.
template <class T>
void Items(StreamBuilder& b, int countU, int countV, int index = 1, double weight = 2)
{
    b.Raw(std::int32_t(countU)).Raw(std::int32_t(countV));
    for (int i = 0; i < countU * countV; i++)
        b.Raw(std::int32_t(i == 1 ? index : i % 4)).Raw(T(i == 1 ? weight : 2)).Raw(std::int32_t(-1)).Raw(std::int32_t(0));
}

TYPED_TEST(Nurbs_, ImportRefusesDamagedRecords)
{
    using T = TypeParam;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> lin{0, 0, 1, 1};
    const auto bilinear = [&](int index, double weight) {
        return [=](StreamBuilder& b) {
            Items<T>(b, 2, 2, index, weight);
            Knots<T>(b, 1, lin);
            Knots<T>(b, 1, lin);
        };
    };
    const struct {
        const char* what;
        std::function<void(StreamBuilder&)> build;
        bool ok;
    } cases[] = {
        {"a bilinear patch", bilinear(1, 0.5), true},
        {"weight 0", bilinear(1, 0), false},
        {"a negative weight", bilinear(1, -1), false},
        {"an infinite weight", bilinear(1, inf), false},
        {"a NaN weight", bilinear(1, nan), false},
        {"a point index beyond the store", bilinear(4, 1), false},
        {"a negative point index", bilinear(-1, 1), false},
        {"a count of 1", [&](StreamBuilder& b) { Items<T>(b, 1, 2); Knots<T>(b, 1, {0, 0, 1}); Knots<T>(b, 1, lin); }, false},
        {"a net beyond the bytes", [&](StreamBuilder& b) {
             b.Raw(std::int32_t(1000)).Raw(std::int32_t(1000)); Items<T>(b, 2, 2); }, false},
        {"degree 4", [&](StreamBuilder& b) {
             Items<T>(b, 5, 2); Knots<T>(b, 4, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1}); Knots<T>(b, 1, lin); }, false},
        {"more knots than the count weighs", [&](StreamBuilder& b) {
             Items<T>(b, 2, 2); Knots<T>(b, 1, lin); Knots<T>(b, 1, {0, 0, 0.5, 1, 1}); }, false},
        {"decreasing knots", [&](StreamBuilder& b) {
             Items<T>(b, 3, 2); Knots<T>(b, 1, {0, 0, 0.7, 0.5, 1}); Knots<T>(b, 1, lin); }, false},
    };
    for (const auto& c : cases) {
        Points<T> store;
        for (int i = 0; i < 4; i++)
            store.AddPnt(Vec3<T>(T(i / 2), T(i % 2), T(0)));
        StreamBuilder b;
        b.Raw(std::int32_t(3));
        c.build(b);
        NurbsSurface<T> s(store);
        EXPECT_EQ(ImportBytes(s, b.Get()), c.ok) << c.what;
        // Nothing beyond the bytes present was allocated.
        EXPECT_LE(std::uint64_t(s.m_net.CountMemU()) * std::uint64_t(s.m_net.CountMemV()) * (12 + sizeof(T)),
                  b.Get().size())
            << c.what;
        if (c.ok) {
            // The homogeneous point is the store position times the weight.
            EXPECT_EQ(s.m_net.Get(0, 1).m_posw, Vec4<T>(T(0), T(0.5), T(0), T(0.5)));
            EXPECT_EQ(s.m_net.Get(1, 0).m_posw, Vec4<T>(T(2), T(0), T(0), T(2)));
        }
    }
}

// Accessors, box, hash

TYPED_TEST(Nurbs_, AccessorsReadTheStoreAndTheWeights)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<NurbsSurface<T>> s(NewSheet<T>(store));
    EXPECT_EQ(s->Type().e, 7);
    EXPECT_EQ(s->TypeFlag(), 0x80u);
    EXPECT_EQ(s->SurfPickFlags(), 0x180u);
    EXPECT_EQ(s->CountU(), 5);
    EXPECT_EQ(s->CountV(), 4);
    EXPECT_EQ(s->NetPntI(Pair<int, int>{2, 3}), 11);
    EXPECT_EQ(s->Weight(2, 3), T(1.25));
    PntPw<T> pw;
    s->NetPw(pw, Pair<int, int>{2, 3});
    EXPECT_EQ(pw.Pnt(), 11);
    EXPECT_EQ(pw.m_posw, s->m_net.Get(2, 3).m_posw);
    // NetPnt is the store's position, whatever the net holds.
    s->m_net.GetM(2, 3).MovePos(Vec3<T>(T(5), T(0), T(0)));
    Vec3<T> p;
    s->NetPnt(p, Pair<int, int>{2, 3});
    EXPECT_EQ(p, store.PntsArray().Get(11).m_pos);
    // The box holds the Cartesian positions, not the homogeneous ones.
    s->RefreshBox();
    EXPECT_NEAR(s->Box().m_max.x, T(7), Tol<T>());
    ExpectNear(s->Box().m_min, Vec3<T>(T(0), T(0), T(-0.9)), Tol<T>());
    // A closed cubic of 7 rows addresses row 1 from its overlap row 5.
    std::unique_ptr<NurbsSurface<T>> ring(NewRing<T>(store));
    ASSERT_EQ(ring->CountU(), 7);
    PntTopo pt;
    pt.U = 5;
    pt.V = 2;
    EXPECT_EQ(&ring->OverlapPntRefC(pt), &ring->NetRefC(1, 2));
    EXPECT_EQ(ring->NetPntI(5, 2), ring->NetPntI(1, 2));
    // An empty surface: inverted box, active; counts 0.
    std::unique_ptr<GridSurface<T>> none(s->New());
    none->RefreshBox();
    EXPECT_TRUE(none->Box().IsActive());
    EXPECT_EQ(none->Box().m_min.x, std::numeric_limits<T>::max());
    EXPECT_EQ(none->Box().m_max.x, -std::numeric_limits<T>::max());
    EXPECT_EQ(none->CountU(), 0);
    EXPECT_EQ(none->Type().e, 7);
}

TYPED_TEST(Nurbs_, HashFoldsHomogeneousCoordinates)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<NurbsSurface<T>> s(NewBilinear<T>(store));
    std::uint32_t h = 0;
    s->Hash(h);
    // From an independent script over the same mix.
    EXPECT_EQ(h, 0xd0fecf52u);
    // A weight changes the hash even where the positions stay.
    s->m_net.GetM(1, 1).ChangeWeight(T(2));
    std::uint32_t weighted = 0;
    s->Hash(weighted);
    EXPECT_NE(weighted, h);
    NurbsSurface<T> empty(store);
    std::uint32_t unchanged = 17;
    empty.Hash(unchanged);
    EXPECT_EQ(unchanged, 17u);
}

TYPED_TEST(Nurbs_, CopiesKeepNetKnotsAndStoreIndices)
{
    using T = TypeParam;
    Points<T> store;
    Points<T> other;
    std::unique_ptr<NurbsSurface<T>> s(NewRing<T>(store));
    s->m_attr = 4;
    std::unique_ptr<Element<T>> c(s->Clone(other));
    EXPECT_EQ(&c->Pnts(), &other);
    EXPECT_TRUE(c->IsEqual(*s));
    NurbsSurface<T> copy(store);
    copy.Copy(*s);
    EXPECT_TRUE(copy.IsEqual(*s));
    EXPECT_TRUE(copy.IsClosedU());
    EXPECT_EQ(copy.Weight(3, 2), s->Weight(3, 2));
    std::unique_ptr<GridSurface<T>> sub(s->New());
    sub->AllocIntrP(*s, Interval1D(2, 3), Interval1D(1, 2));
    ASSERT_EQ(sub->CountU(), 3);
    ASSERT_EQ(sub->CountV(), 2);
    EXPECT_EQ(sub->NetPntI(2, 1), s->NetPntI(4, 2));
    EXPECT_EQ(sub->Weight(2, 1), s->Weight(4, 2));
}

TYPED_TEST(Nurbs_, RefreshNewPntPlacesPointsAtTheCartesianPosition)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<NurbsSurface<T>> ring(NewRing<T>(store));
    const int before = store.PntsArray().Count();
    PntPw<T>& item = ring->m_net.GetM(1, 2);
    item.m_pnt = -1;
    item.m_posw = Vec4<T>(T(8), T(4), T(2), T(2));
    ring->RefreshNewPnt(store);
    ASSERT_EQ(store.PntsArray().Count(), before + 1);
    EXPECT_EQ(ring->NetPntI(1, 2), before);
    EXPECT_EQ(store.PntsArray().Get(before).m_pos, Vec3<T>(T(4), T(2), T(1)));
    EXPECT_EQ(ring->NetPntI(5, 2), before);
    EXPECT_EQ(ring->m_net.Get(5, 2).m_posw, item.m_posw);
}

// Weighted nets compare every item word and the whole homogeneous point.
TYPED_TEST(Nurbs_, NetsAreEqualOnlyItemByItem)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<NurbsSurface<T>> s(NewSheet<T>(store));
    const DynamicGrid<PntPw<T>>& a = s->m_net;
    // The same sheet over a store of its own: the same indices and points.
    Points<T> twin;
    EXPECT_TRUE(IsEqualNet(a, std::unique_ptr<NurbsSurface<T>>(NewSheet<T>(twin))->m_net));
    const std::vector<std::pair<const char*, std::function<void(PntPw<T>&)>>> changes{
        {"index", [](PntPw<T>& p) { p.SetPntNoRemap(99); }},
        {"uv", [](PntPw<T>& p) { p.AllocUv(Interval1D(0, 1)); }},
        {"x·w", [](PntPw<T>& p) { p.m_posw.x += T(0.5); }},
        {"z·w", [](PntPw<T>& p) { p.m_posw.z = -p.m_posw.z - T(1); }},
        // The position stays; only the weight word differs.
        {"weight", [](PntPw<T>& p) { p.m_posw.w *= T(2); }},
        {"NaN", [](PntPw<T>& p) { p.m_posw.y = std::numeric_limits<T>::quiet_NaN(); }},
    };
    for (const auto& [what, change] : changes) {
        Points<T> own;
        std::unique_ptr<NurbsSurface<T>> other(NewSheet<T>(own));
        DynamicGrid<PntPw<T>>& b = other->m_net;
        change(b.GetM(4, 3));
        EXPECT_FALSE(IsEqualNet(a, b)) << what;
        EXPECT_FALSE(IsEqualNet(b, a)) << what;
    }
    std::unique_ptr<NurbsSurface<T>> ring(NewRing<T>(store));
    EXPECT_FALSE(IsEqualNet(a, ring->m_net));
    Points<T> own;
    std::unique_ptr<NurbsSurface<T>> remapped(NewSheet<T>(own));
    remapped->m_net.GetM(1, 1).DirtyOldPnt();
    EXPECT_ASRT(IsEqualNet(a, remapped->m_net), "IsEqualItem", "a.IsNotRemap() && b.IsNotRemap()");
}

TYPED_TEST(Nurbs_, NetColumnPrintsHomogeneousItems)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<NurbsSurface<T>> s(NewBilinear<T>(store, 3));
    DynamicString<char> text("col ");
    PrintNetColumn(text, s->m_net, 1);
    EXPECT_STREQ(text.String(), "col [1:<0.00,1.00,0.00,1.00>][3:<3.00,3.00,0.00,3.00>]");
    for (int col : {-1, 2})
        PrintNetColumn(text, s->m_net, col);
    const DynamicGrid<PntPw<T>> empty;
    PrintNetColumn(text, empty, 0);
    EXPECT_EQ(text.StrCount(), 54);
}

// Each edge segment runs along the surface's boundary in edge order, of the
// kind its weights call for, closed along a closed direction.
TYPED_TEST(Nurbs_, EdgeSegmentsFollowTheBoundary)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<NurbsSurface<T>> sheet(NewSheet<T>(store));
    std::unique_ptr<NurbsSurface<T>> ring(NewRing<T>(store));
    std::unique_ptr<NurbsSurface<T>> flat(NewBilinear<T>(store));
    for (NurbsSurface<T>* s : {sheet.get(), ring.get(), flat.get()})
        for (int e = 0; e < 4; e++) {
            std::unique_ptr<BaseSegment<T>> seg(s->CalcEdgNSeg(e));
            const BKnot<T>& k = e % 2 ? s->KnotV() : s->KnotU();
            EXPECT_EQ(seg->SegType(), s == flat.get() ? 1 : 2) << e;
            EXPECT_EQ(seg->Knot().IsClosed(), k.IsClosed()) << e;
            EXPECT_EQ(seg->Count(), e % 2 ? s->CountV() : s->CountU());
            // Across a closed direction the edge rows are no boundary.
            if (s->IsEdgInner(e))
                continue;
            const T t0 = k.Get(k.Degree());
            const T t1 = k.Get(k.Count() - k.Degree() - 1);
            for (int i = 0; i <= 10; i++) {
                const T t = t0 + (t1 - t0) * T(i) / T(10);
                T u = 0;
                T v = 0;
                s->CalcEdgTtUV(u, v, e, t);
                Vec3<T> on;
                s->CalcPnt(on, u, v);
                ExpectNear(seg->CalcPnt(t), on, T(100) * Tol<T>(), "edge " + std::to_string(e));
            }
        }
}

TYPED_TEST(Nurbs_, RefreshNetPntsTakesTheStorePointsAtTheirWeights)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<NurbsSurface<T>> s(NewSheet<T>(store));
    Points<T> twin;
    std::unique_ptr<NurbsSurface<T>> before(NewSheet<T>(twin));
    const T w = s->Weight(0, 0);
    store.PntsArrayM().GetM(s->NetPntI(0, 0)).m_pos = Vec3<T>(T(1), T(1), T(1));
    s->RefreshNetPnts();
    EXPECT_EQ(s->m_net.Get(0, 0).m_posw, Vec4<T>(w, w, w, w));
    // Every other item keeps its homogeneous point exactly.
    before->m_net.GetM(0, 0) = s->m_net.Get(0, 0);
    EXPECT_TRUE(IsEqualNet(s->m_net, before->m_net));
    s->m_net.GetM(2, 1).SetPntNoRemap(store.PntsArray().Count());
    EXPECT_ASRT(s->RefreshNetPnts(), "Get", "index>=0 && index<Count()");
    s->m_net.GetM(2, 1).DirtyOldPnt();
    EXPECT_ASRT(s->RefreshNetPnts(), "RefreshNetPnts", "item.IsNotRemap()");
}

TEST(NurbsSurfaceDeath, DragIsNotAvailable)
{
    Points<double> store;
    std::unique_ptr<NurbsSurface<double>> s(NewBilinear<double>(store));
    SurFoot<double> foot;
    foot.m_u = 0.5;
    foot.m_v = 0.5;
    EXPECT_ASRT(s->DragSurfPnt(foot), "DragSurfPnt", "false");
}

// Evaluation

TYPED_TEST(Nurbs_, BilinearNetGivesTextbookValues)
{
    using T = TypeParam;
    Points<T> store;
    const struct {
        double w1;
        Vec3<T> S, Su, Sv;
    } cases[] = {
        {1, Vec3<T>(T(0.5), T(0.5), T(0)), Vec3<T>(T(1), T(0), T(0)), Vec3<T>(T(0), T(1), T(0))},
        {3, Vec3<T>(T(0.75), T(0.5), T(0)), Vec3<T>(T(0.75), T(0), T(0)), Vec3<T>(T(0), T(1), T(0))},
    };
    for (const auto& c : cases) {
        std::unique_ptr<NurbsSurface<T>> s(NewBilinear<T>(store, c.w1));
        const std::string what = "w1 " + std::to_string(c.w1);
        Vec3<T> S;
        s->CalcPnt(S, T(0.5), T(0.5));
        ExpectNear(S, c.S, Tol<T>(), what);
        BRay<T> ru, rv;
        EXPECT_TRUE(s->CalcDer1(ru, rv, T(0.5), T(0.5)));
        ExpectNear(ru.m_pnt, c.S, Tol<T>(), what);
        ExpectNear(ru.m_norm, c.Su, Tol<T>(), what);
        ExpectNear(rv.m_norm, c.Sv, Tol<T>(), what);
        BRay<T> n;
        EXPECT_TRUE(s->CalcRayNorm(n, T(0.5), T(0.5)));
        ExpectNear(n.m_pnt, c.S, Tol<T>(), what);
        ExpectNear(n.m_norm, Vec3<T>(T(0), T(0), T(1)), Tol<T>(), what);
        // Degree 1 has no second derivatives.
        EXPECT_TRUE(s->CalcDer2(ru, rv, T(0.5), T(0.5)));
        ExpectNear(ru.m_pnt, c.S, Tol<T>(), what);
        ExpectNear(rv.m_norm, Vec3<T>(), Tol<T>(), what);
    }
}

TYPED_TEST(Nurbs_, QuarterCylinderStaysOnTheCircle)
{
    using T = TypeParam;
    Points<T> store;
    // Quadratic in U through (1,0), (1,1), (0,1) with the middle weight
    // sqrt(2)/2; straight in V along z.
    const double h = std::sqrt(2.0) / 2;
    std::unique_ptr<NurbsSurface<T>> s(NewNurbsSurface<T>(
        store, 2, {0, 0, 0, 1, 1, 1}, 1, {0, 0, 1, 1},
        [](int i, int j) { return Vec3<T>(T(i < 2 ? 1 : 0), T(i > 0 ? 1 : 0), T(2 * j)); },
        [h](int i, int) { return i == 1 ? h : 1.0; }));
    const T tol = std::is_same_v<T, float> ? T(2e-6) : T(1e-14);
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int k = 0; k < 1000; k++) {
        const T u = T(unit(rng));
        const T v = T(unit(rng));
        BRay<T> n;
        ASSERT_TRUE(s->CalcRayNorm(n, u, v));
        const Vec3<T>& S = n.m_pnt;
        EXPECT_NEAR(std::sqrt(S.x * S.x + S.y * S.y), T(1), tol) << u;
        EXPECT_NEAR(S.z, T(2) * v, tol * 2);
        // The normal is radial (outward or inward, by the net's orientation).
        EXPECT_NEAR(std::fabs(n.m_norm.x * S.x + n.m_norm.y * S.y), T(1), tol * 4) << u;
        EXPECT_NEAR(n.m_norm.z, T(0), tol);
    }
}

TYPED_TEST(Nurbs_, CoincidentPointsHaveNoNormal)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<NurbsSurface<T>> s(NewNurbsSurface<T>(
        store, 2, {0, 0, 0, 1, 1, 1}, 2, {0, 0, 0, 1, 1, 1}, [](int, int) { return Vec3<T>(T(1), T(2), T(3)); },
        [](int i, int j) { return 1.0 + 0.3 * i * j; }));
    BRay<T> n;
    EXPECT_FALSE(s->CalcRayNorm(n, T(0.4), T(0.6)));
    ExpectNear(n.m_pnt, Vec3<T>(T(1), T(2), T(3)), Tol<T>() * 10);
}

// The general derivative routines against the fixed ones, and S_uv and
// S_vvv against central differences, away from the knots.
// The searches sample through the grid form: it must be CalcPnt exactly,
// at knots and ends too, and leave unmarked entries alone.
TYPED_TEST(Nurbs_, PointGridIsCalcPntBitForBit)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<NurbsSurface<T>> sheet(NewSheet<T>(store));
    std::unique_ptr<NurbsSurface<T>> ring(NewRing<T>(store));
    for (const NurbsSurface<T>* s : {sheet.get(), ring.get()}) {
        std::vector<T> u, v;
        for (int i = 0; i <= 10; i++)
            u.push_back(s->U0() + (s->U1() - s->U0()) * T(i) / T(10));
        u.push_back(s->KnotU().Get(s->KnotU().Degree() + 1));
        for (int j = 0; j <= 12; j++)
            v.push_back(s->V0() + (s->V1() - s->V0()) * T(j) / T(12));
        const int nu = int(u.size());
        const int nv = int(v.size());
        std::vector<Vec3<T>> all(nu * nv), some(nu * nv, Vec3<T>(T(7), T(7), T(7)));
        std::unique_ptr<bool[]> want(new bool[nu * nv]);
        for (int k = 0; k < nu * nv; k++)
            want[k] = k % 3 != 1;
        s->CalcPntGrid(all.data(), u.data(), nu, v.data(), nv, nullptr);
        s->CalcPntGrid(some.data(), u.data(), nu, v.data(), nv, want.get());
        for (int j = 0; j < nv; j++)
            for (int i = 0; i < nu; i++) {
                Vec3<T> p;
                s->CalcPnt(p, u[i], v[j]);
                EXPECT_EQ(all[j * nu + i], p) << i << " " << j;
                EXPECT_EQ(some[j * nu + i], want[j * nu + i] ? p : Vec3<T>(T(7), T(7), T(7))) << i << " " << j;
            }
    }
}

// The grid form keeps the bases of the parameter lists it saw last: a list
// met again, for any patch over the same knots, must give what a fresh
// evaluation gives, and another list or knot vector of the same length (a
// moved knot) must not take the kept bases. The calls run in an order that
// hits, misses and evicts, with masks that leave some bases unmade for a
// later call.
TYPED_TEST(Nurbs_, PointGridWithKeptBasesIsTheFreshGridBitForBit)
{
    using T = TypeParam;
    Points<T> store;
    const auto sheet = [&](double knot) {
        return std::unique_ptr<NurbsSurface<T>>(NewNurbsSurface<T>(
            store, 3, {0, 0, 0, 0, knot, 1, 1, 1, 1}, 2, {0, 0, 0, 0.5, 2, 2, 2},
            [](int i, int j) { return Vec3<T>(T(i), T(j) - T(1), T(0.3) * T((i - 2) * (j - 1.5))); },
            [](int i, int j) { return 0.5 + 0.25 * ((i + 2 * j) % 5); }));
    };
    std::unique_ptr<NurbsSurface<T>> a = sheet(0.4), b = sheet(0.6);
    const std::vector<T> u0 = {T(0), T(0.1), T(0.4), T(0.7), T(1)};
    const std::vector<T> u1 = {-T(0), T(0.1), T(0.4), T(0.7), T(1)};
    const std::vector<T> u2 = {T(0), T(0.2), T(0.5), T(0.9), T(1)};
    std::vector<std::vector<T>> vs;
    for (int k = 0; k < 6; k++)
        vs.push_back({T(0), T(0.25) * T(k + 1), T(0.5), T(2)});
    struct Call {
        const NurbsSurface<T>* s;
        const std::vector<T>* u;
        int v;
        int mask; // 0 every point, else every point but those with (i + j) % mask == 0
    };
    const Call calls[] = {
        {a.get(), &u0, 0, 0}, {b.get(), &u0, 0, 0}, {a.get(), &u0, 0, 3}, {a.get(), &u1, 0, 0},
        {a.get(), &u0, 0, 0}, {a.get(), &u2, 1, 2}, {a.get(), &u2, 1, 0}, {b.get(), &u2, 2, 0},
        {a.get(), &u0, 3, 0}, {a.get(), &u0, 4, 0}, {a.get(), &u0, 5, 0}, {a.get(), &u0, 0, 2},
        {b.get(), &u1, 1, 0}, {a.get(), &u0, 0, 0},
    };
    for (const Call& c : calls) {
        const std::vector<T>& u = *c.u;
        const std::vector<T>& v = vs[std::size_t(c.v)];
        const int nu = int(u.size());
        const int nv = int(v.size());
        std::unique_ptr<bool[]> want(new bool[std::size_t(nu * nv)]);
        for (int j = 0; j < nv; j++)
            for (int i = 0; i < nu; i++)
                want[j * nu + i] = c.mask == 0 || (i + j) % c.mask != 0;
        const Vec3<T> unset(T(7), T(7), T(7));
        std::vector<Vec3<T>> got(std::size_t(nu * nv), unset), fresh(std::size_t(nu * nv), unset);
        c.s->CalcPntGrid(got.data(), u.data(), nu, v.data(), nv, want.get());
        EvalPntGrid(fresh.data(), c.s->KnotU(), c.s->KnotV(), c.s->m_net, u.data(), nu, v.data(), nv, want.get());
        EXPECT_EQ(std::memcmp(got.data(), fresh.data(), got.size() * sizeof(Vec3<T>)), 0)
            << (&c - calls) << ": the call's points differ from a fresh evaluation";
    }
}

TEST(NurbsSurfaceEval, GeneralDerivativesAgreeWithTheFixedOnes)
{
    Points<double> store;
    std::unique_ptr<NurbsSurface<double>> s(NewSheet<double>(store));
    for (const auto& [u, v] : {std::pair{0.2, 0.3}, std::pair{0.7, 1.4}, std::pair{0.55, 0.8}}) {
        SurfBasisDer2<double> b;
        SurfBasisDer2<double>::CalcBasis(b, s->KnotU(), s->KnotV(), u, v);
        SurfDerMatrix<double, 3> fixed;
        CalcDerMatrix2(b, fixed, s->m_net);
        Vec3<double> A[4][4] = {};
        double w[4][4] = {};
        CalcSurDersPwFnc(s->KnotU(), s->KnotV(), s->m_net, 3, A, w, u, v);
        Vec3<double> skl[4][4];
        CalcRatSurDersFnc(A, w, 3, skl);
        for (int k = 0; k < 3; k++)
            for (int l = 0; k + l < 3; l++)
                ExpectNear(skl[k][l], fixed.Get(k, l), 1e-12, std::to_string(k) + std::to_string(l));
        const double e = 1e-5;
        BRay<double> a, b2, c, d;
        s->CalcDer1(a, b2, u, v + e);
        s->CalcDer1(c, d, u, v - e);
        ExpectNear(fixed.Get(1, 1), (a.m_norm - c.m_norm) / (2 * e), 1e-6, "S_uv");
        // The third derivative along V against a central difference of S_vv.
        s->CalcDer2(a, b2, u, v + e);
        s->CalcDer2(c, d, u, v - e);
        ExpectNear(skl[0][3], (b2.m_norm - d.m_norm) / (2 * e), 1e-4, "S_vvv");
    }
}

// The normal is the unit cross product of CalcDer1's derivatives, bit for
// bit, and the same as from the general homogeneous derivatives: a bicubic
// net, the bicubic by biquadratic sheet and a ring closed in U, at the ends
// of the valid ranges, on knots and inside the spans.
TYPED_TEST(Nurbs_, NormalIsTheCrossOfTheFirstDerivativesBitForBit)
{
    using T = TypeParam;
    Points<T> store;
    std::mt19937_64 rng(17);
    std::uniform_real_distribution<double> coord(-10, 10), weight(0.5, 2), unit(0, 1);
    std::vector<double> pos(3 * 36), weights(36);
    for (double& x : pos)
        x = coord(rng);
    for (double& w : weights)
        w = weight(rng);
    const std::vector<double> cubic{0, 0, 0, 0, 1.0 / 3, 2.0 / 3, 1, 1, 1, 1};
    std::unique_ptr<NurbsSurface<T>> surfaces[] = {
        std::unique_ptr<NurbsSurface<T>>(NewNurbsSurface<T>(
            store, 3, cubic, 3, cubic,
            [&](int i, int j) {
                const double* p = &pos[3 * (6 * i + j)];
                return Vec3<T>(T(p[0]), T(p[1]), T(p[2]));
            },
            [&](int i, int j) { return weights[6 * i + j]; })),
        std::unique_ptr<NurbsSurface<T>>(NewSheet<T>(store)),
        std::unique_ptr<NurbsSurface<T>>(NewRing<T>(store)),
    };
    for (const auto& s : surfaces) {
        const char* name = s.get() == surfaces[0].get() ? "bicubic" : s.get() == surfaces[1].get() ? "sheet" : "ring";
        std::vector<std::pair<T, T>> params{{s->U0(), s->V0()}, {s->U1(), s->V1()}};
        for (int i = s->KnotU().Degree(); i < s->KnotU().Count() - s->KnotU().Degree(); i++)
            params.push_back({s->KnotU().Get(i), s->V0() + (s->V1() - s->V0()) * T(0.3)});
        for (int k = 0; k < 40; k++)
            params.push_back({s->U0() + (s->U1() - s->U0()) * T(unit(rng)), s->V0() + (s->V1() - s->V0()) * T(unit(rng))});
        for (const auto& [u, v] : params) {
            BRay<T> n, ru, rv, general;
            const bool ok = s->CalcRayNorm(n, u, v);
            ASSERT_TRUE(s->CalcDer1(ru, rv, u, v));
            BRay<T> want;
            EXPECT_EQ(SetNormalRay(want, ru.m_pnt, ru.m_norm.Cross(rv.m_norm)), ok);
            Vec3<T> A[4][4];
            T w[4][4];
            CalcSurDersPwFnc(s->KnotU(), s->KnotV(), s->m_net, 1, A, w, u, v);
            Vec3<T> skl[2][2];
            CalcRatSurDersFnc(A, w, 1, skl);
            SetNormalRay(general, skl[0][0], skl[1][0].Cross(skl[0][1]));
            for (const BRay<T>* r : {&want, &general}) {
                EXPECT_EQ(std::memcmp(&n.m_pnt, &r->m_pnt, sizeof(Vec3<T>)), 0) << name << " at " << u << ", " << v;
                EXPECT_EQ(std::memcmp(&n.m_norm, &r->m_norm, sizeof(Vec3<T>)), 0) << name << " at " << u << ", " << v;
            }
        }
    }
}

TEST(NurbsSurfaceEval, FloatFollowsDouble)
{
    Points<double> sd;
    Points<float> sf;
    std::unique_ptr<NurbsSurface<double>> d(NewSheet<double>(sd));
    std::unique_ptr<NurbsSurface<float>> f(NewSheet<float>(sf));
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto rel = [](const Vec3<float>& a, const Vec3<double>& b) {
        const double n = std::max(1.0, std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z));
        return std::max({std::fabs(a.x - b.x), std::fabs(a.y - b.y), std::fabs(a.z - b.z)}) / n;
    };
    for (int k = 0; k < 200; k++) {
        const float u = float(unit(rng));
        const float v = float(2 * unit(rng));
        BRay<double> du, dv, dn;
        BRay<float> fu, fv, fn;
        d->CalcDer1(du, dv, u, v);
        f->CalcDer1(fu, fv, u, v);
        EXPECT_LT(rel(fu.m_pnt, du.m_pnt), 1e-5);
        EXPECT_LT(rel(fu.m_norm, du.m_norm), 1e-5);
        EXPECT_LT(rel(fv.m_norm, dv.m_norm), 1e-5);
        ASSERT_TRUE(d->CalcRayNorm(dn, u, v));
        ASSERT_TRUE(f->CalcRayNorm(fn, u, v));
        EXPECT_LT(rel(fn.m_norm, dn.m_norm), 1e-5);
    }
}

// Knots

// Every S(u, v) of a grid of parameters over a's valid range is b's.
template <class T>
void ExpectSameSurface(const NurbsSurface<T>& a, const NurbsSurface<T>& b, const std::string& what)
{
    for (int i = 0; i <= 8; i++)
        for (int j = 0; j <= 8; j++) {
            const T u = a.U0() + (a.U1() - a.U0()) * T(i) / T(8) * T(0.999);
            const T v = a.V0() + (a.V1() - a.V0()) * T(j) / T(8) * T(0.999);
            Vec3<T> p, q;
            a.CalcPnt(p, u, v);
            b.CalcPnt(q, u, v);
            ExpectNear(p, q, Tol<T>() * 10, what);
        }
}

TYPED_TEST(Nurbs_, CloneInsertKnotKeepsTheSurface)
{
    using T = TypeParam;
    Points<T> store;
    // The open sheet, the ring, and the ring shifted so that U0 is not 0.
    for (int kind : {0, 1, 2}) {
        const bool closed = kind > 0;
        std::unique_ptr<NurbsSurface<T>> s(closed ? NewRing<T>(store) : NewSheet<T>(store));
        if (kind == 2)
            s->ShiftClosedU(2);
        DynamicArray<T> ku, kv;
        ku.AddItemToArray(closed ? s->U0() + T(1.5) : T(0.7), 2);
        ku.AddItemToArray(closed ? s->U0() + T(2.25) : T(0.2), 2);
        kv.AddItemToArray(T(0.6), 1);
        std::unique_ptr<NurbsSurface<T>> c(static_cast<NurbsSurface<T>*>(s->CloneInsertKnot(&ku, &kv)));
        const std::string what = "kind " + std::to_string(kind);
        EXPECT_EQ(c->CountU(), s->CountU() + 2) << what;
        EXPECT_EQ(c->CountV(), s->CountV() + 1) << what;
        EXPECT_EQ(c->KnotU().Count(), s->KnotU().Count() + 2) << what;
        EXPECT_TRUE(c->KnotU().IsValid()) << what;
        ExpectSameSurface(*s, *c, what);
        // The blended items are free; the source is untouched.
        EXPECT_EQ(c->NetPntI(1, 1), -1) << what;
        EXPECT_GE(s->NetPntI(1, 1), 0) << what;
        if (closed) {
            const int m = c->CountUniqueU();
            for (int j = 0; j < 3; j++)
                for (int v = 0; v < c->CountV(); v++)
                    EXPECT_EQ(c->m_net.Get(m + j, v).m_posw, c->m_net.Get(j, v).m_posw) << j;
        }
    }
}

// Linear in U, closed of degree 2 in V over four columns on the unit circle:
// the seam knot inserted once or twice leaves a span of zero length at the
// start of V's range, and the surface still evaluates there, to the point
// it had before (at v = 0 the middle of the first two columns).
TYPED_TEST(Nurbs_, SeamKnotInsertedIntoAClosedDirectionKeepsItsPoints)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<NurbsSurface<T>> s(NewNurbsSurface<T>(
        store, 1, {0, 0, 1, 1}, 2, {-2, -1, 0, 1, 2, 3, 4, 5, 6},
        [](int i, int j) { return Vec3<T>(T(std::cos(M_PI / 2 * j)), T(std::sin(M_PI / 2 * j)), T(i)); },
        [](int, int) { return 1.0; }));
    Vec3<T> before;
    s->CalcPnt(before, T(0.5), T(0));
    ExpectNear(before, Vec3<T>(T(0.5), T(0.5), T(0.5)), Tol<T>());
    for (int times : {1, 2}) {
        DynamicArray<T> kv;
        for (int k = 0; k < times; k++)
            kv.AddItemToArray(T(0), 2);
        std::unique_ptr<NurbsSurface<T>> c(static_cast<NurbsSurface<T>*>(s->CloneInsertKnot(nullptr, &kv)));
        ASSERT_EQ(c->KnotV().Get(2), c->KnotV().Get(3));
        const std::string what = "inserted " + std::to_string(times);
        for (T u : {T(0), T(0.5), T(1)})
            for (T v : {c->V0(), T(0.3), T(2.5), c->V1()}) {
                Vec3<T> p, q;
                s->CalcPnt(p, u, v);
                c->CalcPnt(q, u, v);
                ExpectNear(q, p, Tol<T>() * 10, what);
            }
    }
}

TYPED_TEST(Nurbs_, RemoveAfterInsertRestoresTheNet)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<NurbsSurface<T>> s(NewSheet<T>(store));
    for (int dir : {0, 1}) {
        DynamicArray<T> k;
        k.AddItemToArray(T(dir == 0 ? 0.7 : 1.2), 1);
        std::unique_ptr<GridSurface<T>> ins(dir == 0 ? s->CloneInsertKnot(&k, nullptr) : s->CloneInsertKnot(nullptr, &k));
        const BKnot<T>& K = dir == 0 ? ins->KnotU() : ins->KnotV();
        int r = 0;
        while (K.Get(r) != k.Get(0))
            r++;
        DynamicArray<int> removeI;
        removeI.AddItemToArray(r, 1);
        EdgTopo etp;
        etp.EdgI = dir == 0 ? 2 : 3;
        std::unique_ptr<NurbsSurface<T>> back(static_cast<NurbsSurface<T>*>(ins->CloneRemoveKnot(etp, removeI)));
        ASSERT_EQ(back->CountU(), s->CountU()) << dir;
        ASSERT_EQ(back->CountV(), s->CountV()) << dir;
        EXPECT_EQ(back->KnotU().Count(), s->KnotU().Count());
        EXPECT_EQ(back->KnotV().Count(), s->KnotV().Count());
        for (int u = 0; u < s->CountU(); u++)
            for (int v = 0; v < s->CountV(); v++) {
                const Vec4<T>& a = back->m_net.Get(u, v).m_posw;
                const Vec4<T>& b = s->m_net.Get(u, v).m_posw;
                EXPECT_NEAR(a.x, b.x, Tol<T>() * 10) << dir << u << v;
                EXPECT_NEAR(a.y, b.y, Tol<T>() * 10) << dir << u << v;
                EXPECT_NEAR(a.z, b.z, Tol<T>() * 10) << dir << u << v;
                EXPECT_NEAR(a.w, b.w, Tol<T>() * 10) << dir << u << v;
            }
        ExpectSameSurface(*s, *back, "removed");
    }
}

TYPED_TEST(Nurbs_, ShiftClosedRotatesRowsAndKeepsOverlaps)
{
    using T = TypeParam;
    Points<T> store;
    std::unique_ptr<NurbsSurface<T>> ring(NewRing<T>(store));
    std::vector<int> before(4);
    for (int i = 0; i < 4; i++)
        before[i] = ring->NetPntI(i, 1);
    Vec3<T> p;
    ring->CalcPnt(p, T(1.25), T(0.5));
    ring->ShiftClosedU(1);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(ring->NetPntI(i, 1), before[(i + 1) % 4]) << i;
    for (int j = 0; j < 3; j++)
        EXPECT_EQ(ring->m_net.Get(4 + j, 1).m_posw, ring->m_net.Get(j, 1).m_posw);
    EXPECT_TRUE(ring->KnotU().IsValid());
    // The knots moved with the rows: the same surface at the same parameters.
    EXPECT_EQ(ring->U0(), T(1));
    Vec3<T> q;
    ring->CalcPnt(q, T(1.25), T(0.5));
    ExpectNear(p, q, Tol<T>() * 10);
    // The V twin: a ring closed in V.
    std::unique_ptr<NurbsSurface<T>> ringV(NewNurbsSurface<T>(
        store, 1, {0, 0, 1, 2, 2}, 3, {-3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7},
        [&](int i, int j) { return ring->m_net.Get(j, i).Pos(); }, [](int, int) { return 1.0; }));
    const int first = ringV->NetPntI(0, 3);
    ringV->ShiftClosedV(3);
    EXPECT_EQ(ringV->NetPntI(0, 0), first);
    for (int j = 0; j < 3; j++)
        EXPECT_EQ(ringV->m_net.Get(2, 4 + j).m_posw, ringV->m_net.Get(2, j).m_posw);
}

// An object of an open sheet and a ring closed in U, weighted.
template <class T>
Bytes NurbsSurfaceObject()
{
    Nurbs<T> obj;
    obj.MoveElem(NewSheet<T>(obj.PntsM()), 2);
    obj.MoveElem(NewRing<T>(obj.PntsM()), 2);
    return Exported(obj);
}

// The fuzz target's seed inputs; fuzz/make-seeds writes them.
ORBAK_SEED_WRITER(NurbsSurfaceObjects)
{
    const std::string seed_folder = orbak_testing::SeedFolder("NurbsObject");
    const char* folder = seed_folder.c_str();
    orbak_testing::WriteSeeds(folder, {{"nurbs-surfaces-double", NurbsSurfaceObject<double>()},
                                       {"nurbs-surfaces-float", NurbsSurfaceObject<float>()}});
}

} // namespace

}  // namespace NurbsSurface_test
