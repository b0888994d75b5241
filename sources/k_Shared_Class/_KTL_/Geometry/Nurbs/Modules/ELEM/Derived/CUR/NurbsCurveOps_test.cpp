#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Lang/MemBlock.h"
#include "testing/AsrtDeath.h"
#include "testing/CellTesting.h"
#include "testing/CurveTesting.h"

namespace NurbsCurveOps_test {

namespace {

using orbak_testing::NewBezier;
using orbak_testing::NewCurve;
using orbak_testing::NewLine;
using orbak_testing::NewNurbs;

template <class T>
DynamicArray<int> List(std::initializer_list<int> items)
{
    DynamicArray<int> out;
    for (int i : items)
        out.AddItemToArray(i, 4);
    return out;
}

template <class T>
class CurveOpsT : public ::testing::Test {
protected:
    // The unit square A (0,0) B (1,0) C (1,1) D (0,1).
    CurveOpsT()
    {
        A = Add(0, 0);
        B = Add(1, 0);
        C = Add(1, 1);
        D = Add(0, 1);
    }
    int Add(double x, double y, double z = 0) { return store.AddPnt(Vec3<T>(T(x), T(y), T(z))); }
    std::unique_ptr<NurbsCurve<T>> Lines(std::initializer_list<int> pnts)
    {
        auto cur = std::make_unique<NurbsCurve<T>>(store);
        const int* p = pnts.begin();
        for (std::size_t i = 1; i < pnts.size(); i++)
            cur->AddSeg(NewLine(store, p[i - 1], p[i]), 4);
        cur->RefreshClosed();
        return cur;
    }

    Points<T> store;
    int A, B, C, D;
    const T tol = T(1e-3);
};

using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(CurveOpsT, Reals);

TYPED_TEST(CurveOpsT, PolyLineOpenAndClosed)
{
    using T = TypeParam;
    struct {
        bool closed;
        int segs;
        int lastA, lastB;
    } cases[] = {{false, 2, 1, 2}, {true, 3, 2, 0}};
    for (const auto& k : cases) {
        NurbsCurve<T> cur(this->store);
        cur.AllocPolyLine(List<T>({0, 1, 2}), k.closed);
        ASSERT_EQ(cur.SegCount(), k.segs);
        const BaseSegment<T>& last = cur.Segs().Get(k.segs - 1);
        EXPECT_TRUE(last.IsLine());
        EXPECT_EQ(last.FirstPnt(), k.lastA);
        EXPECT_EQ(last.LastPnt(), k.lastB);
        EXPECT_EQ(cur.IsClosedLocked(), k.closed);
        EXPECT_EQ(cur.m_seg.CountMem(), 3) << "allocated once";
        ASSERT_TRUE(cur.Box().IsActive());
        EXPECT_EQ(cur.Box().m_max, Vec3<T>(1, 1, 0));
    }
}

TYPED_TEST(CurveOpsT, PolyLineAsserts)
{
    using T = TypeParam;
    NurbsCurve<T> full(this->store);
    full.AllocPolyLine(List<T>({0, 1}), false);
    EXPECT_ASRT(full.AllocPolyLine(List<T>({2, 3}), false), "AllocPolyLine", "IsEmpty()");
    NurbsCurve<T> one(this->store);
    EXPECT_ASRT(one.AllocPolyLine(List<T>({0}), false), "CalcClosedLocked", "SegCount()");
    NurbsCurve<T> none(this->store);
    EXPECT_ASRT(none.AllocPolyLine(List<T>({}), false), "LastI", "Count()>0");
}

TYPED_TEST(CurveOpsT, AddedLinesCloseTheChain)
{
    using T = TypeParam;
    NurbsCurve<T> cur(this->store);
    EXPECT_EQ(cur.AddLineSeg(this->A, this->B, 2), 0);
    EXPECT_EQ(cur.AddLineSeg(this->B, this->C, 2), 1);
    EXPECT_FALSE(cur.IsClosedLocked());
    EXPECT_EQ(cur.AddLineSeg(this->C, this->A, 2), 2);
    EXPECT_TRUE(cur.IsClosedLocked());
    EXPECT_EQ(cur.m_seg.CountMem(), 4);
    EXPECT_EQ(cur.Box().m_min, Vec3<T>(0, 0, 0));
    EXPECT_EQ(cur.Box().m_max, Vec3<T>(1, 1, 0));
    EXPECT_ASRT(cur.AddLineSeg(this->A, this->B, 0), "MoveItemToCont", "countplus>0");
}

TYPED_TEST(CurveOpsT, BoxOfNoSegmentsIsInvertedAndActive)
{
    using T = TypeParam;
    NurbsCurve<T> cur(this->store);
    cur.CalcBox();
    const T big = std::numeric_limits<T>::max();
    ASSERT_TRUE(cur.Box().IsActive());
    EXPECT_EQ(cur.Box().m_min, Vec3<T>(big, big, big));
    EXPECT_EQ(cur.Box().m_max, Vec3<T>(-big, -big, -big));
    if constexpr (sizeof(T) == 8) {
        EXPECT_EQ(cur.Box().m_min.x, 1.7976931348623157e308);
    }
}

TYPED_TEST(CurveOpsT, BoxIsRefittedToTheCurve)
{
    using T = TypeParam;
    // The parabola through A, (0.5, 0.5) and B: its control box reaches y = 1.
    const int top = this->Add(0.5, 1);
    std::unique_ptr<NurbsCurve<T>> cur(
        NewCurve(this->store, {NewNurbs(this->store, {this->A, top, this->B}, 2, {0, 0, 0, 1, 1, 1}),
                               NewLine(this->store, this->B, this->C)}));
    EXPECT_EQ(cur->Box().m_max.y, T(1));
    cur->CalcBox();
    EXPECT_EQ(cur->Segs().Get(0).Box().m_max.y, T(0.5));
    EXPECT_EQ(cur->Box().m_max, Vec3<T>(1, 1, 0)) << "the line still reaches C";
    EXPECT_EQ(cur->Box().m_min, Vec3<T>(0, 0, 0));
}

// A curve read from its record: its Bezier segment fits its box as the NURBS
// kind does, from points on the curve.
TYPED_TEST(CurveOpsT, BoxOfARecordIsRefittedForEveryCurvedKind)
{
    using T = TypeParam;
    const int top = this->Add(0.5, 1);
    const struct {
        const char* kind;
        BaseSegment<T>* seg;
    } cases[] = {
        {"NURBS", NewNurbs(this->store, {this->A, top, this->B}, 2, {0, 0, 0, 1, 1, 1})},
        {"Bezier", NewBezier(this->store, {this->A, top, this->B}, 2, {0, 0, 0, 1, 1, 1})},
    };
    for (const auto& c : cases) {
        std::unique_ptr<NurbsCurve<T>> src(NewCurve(this->store, {c.seg}));
        const orbak_testing::Bytes bytes = orbak_testing::Exported(*src);
        MemBlock block(64);
        MemBlockWriter writer(block);
        ASSERT_TRUE(writer.WriteNextRaw(bytes.data(), bytes.size()));
        MemBlockReader reader(block);
        NurbsCurve<T> cur(this->store);
        ASSERT_TRUE(cur.Import(reader, 2018.31)) << c.kind;
        EXPECT_EQ(cur.Box().m_max.y, T(1)) << c.kind;
        cur.CalcBox();
        EXPECT_EQ(cur.Box().m_max, Vec3<T>(1, T(0.5), 0)) << c.kind;
        EXPECT_EQ(cur.Box().m_min, Vec3<T>(0, 0, 0)) << c.kind;
    }
}

TYPED_TEST(CurveOpsT, OrientationOfASquare)
{
    using T = TypeParam;
    CSys<T> cs;
    cs.SetIdentity();
    auto square = this->Lines({this->A, this->B, this->C, this->D, this->A});
    EXPECT_EQ(square->CalcOrientCS(cs), 1);
    square->ReverseSegs();
    EXPECT_EQ(square->CalcOrientCS(cs), 0);
    // Seen from below the turn reverses.
    CSys<T> below(Vec3<T>(0, 1, 0), Vec3<T>(1, 0, 0), Vec3<T>(0, 0, -1), Vec3<T>());
    EXPECT_EQ(square->CalcOrientCS(below), 1);
    // An open chain takes its end point too: A B C turns once.
    auto open = this->Lines({this->A, this->B, this->C});
    EXPECT_EQ(open->CalcOrientCS(cs), 1);
    auto straight = this->Lines({this->A, this->B});
    EXPECT_EQ(straight->CalcOrientCS(cs), -1);
}

TYPED_TEST(CurveOpsT, ConnectionAtSegmentEnds)
{
    using T = TypeParam;
    const T h = this->tol * T(0.5);
    struct {
        const char* what;
        double dx, dy, dz;
        bool connected;
    } cases[] = {
        {"half tol in every coordinate", h, h, h, true},
        {"1.5 tol apart in x", 3 * h, 0, 0, false},
        {"far", 5, 5, 0, false},
    };
    auto ab = this->Lines({this->A, this->B});
    for (const auto& k : cases) {
        const int b2 = this->Add(1 + k.dx, k.dy, k.dz);
        const int c2 = this->Add(2 + k.dx, 1 + k.dy, k.dz);
        auto bc = this->Lines({b2, c2});
        EXPECT_EQ(ab->IsConnectedCur(*bc, this->tol), k.connected) << k.what;
        EXPECT_EQ(bc->IsConnectedCur(*ab, this->tol), k.connected) << k.what;
    }
    auto square = this->Lines({this->A, this->B, this->C, this->D, this->A});
    EXPECT_FALSE(ab->IsConnectedCur(*square, this->tol)) << "a closed curve";
    NurbsCurve<T> empty(this->store);
    EXPECT_FALSE(empty.IsConnectedCur(*ab, this->tol));
}

TYPED_TEST(CurveOpsT, ChainClosesWithinTol)
{
    using T = TypeParam;
    const T h = this->tol * T(0.5);
    const int near_a = this->Add(h, -h);
    const int off_a = this->Add(2 * this->tol, 0);
    auto near = this->Lines({this->A, this->B, this->C, near_a});
    auto off = this->Lines({this->A, this->B, this->C, off_a});
    EXPECT_TRUE(IsSegChainClosed(near->Segs(), this->tol));
    EXPECT_FALSE(IsSegChainClosed(off->Segs(), this->tol));
    NurbsCurve<T> empty(this->store);
    EXPECT_ASRT(IsSegChainClosed(empty.Segs(), this->tol), "FirstI", "Count()>0");
}

} // namespace

} // namespace NurbsCurveOps_test
