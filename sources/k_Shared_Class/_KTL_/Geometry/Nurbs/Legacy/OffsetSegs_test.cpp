#include "_KTL_/Geometry/Nurbs/Legacy/OffsetSegs.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/BSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace OffsetSegs_test {

namespace {

using V3 = Vec3<double>;
using orbak_testing::NewLine;

constexpr double kTol = 1e-6;

NOffsetParam<double> Param(double dist, int side)
{
    NOffsetParam<double> p;
    p.m_dist = dist;
    p.m_side = side;
    return p;
}

// A chain of free lines through the points, closing back to the first when closed.
void Polyline(Container<BaseSegment<double>>& chain, std::initializer_list<V3> pnts, bool closed)
{
    const V3* p = pnts.begin();
    const int n = int(pnts.size());
    for (int i = 0; i + 1 < n + (closed ? 1 : 0); i++) {
        auto* s = new LineSegment<double>();
        s->AllocLinePos(p[i], p[(i + 1) % n]);
        s->m_number = 10 + i;
        chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem, s, 4);
    }
}

void ExpectNear(const V3& a, const V3& b, const char* what, int i)
{
    EXPECT_NEAR((a - b).Length(), 0, 1e-12) << what << " " << i << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

// A 3D polyline whose middle segment runs along z: its offset has no side
// normal, and neither joint can be joined.
void Stair(Container<BaseSegment<double>>& chain)
{
    Polyline(chain, {V3(0, 0, 0), V3(10, 0, 0), V3(10, 0, 5), V3(20, 0, 5)}, false);
}

TEST(OffsetSegs, DistanceZeroGivesCopiesInOneChain)
{
    Container<BaseSegment<double>> src;
    Polyline(src, {V3(0, 0, 0), V3(3, 0, 0), V3(3, 4, 0), V3(0, 9, 0)}, false);
    Container<BaseSegment<double>> out;
    OffsetSegsLegacy<double>(out, src, Param(0, 1), false, nullptr, kTol);
    Container<NOffsetParam<double>> none;
    for (int i = 0; i < src.Count(); i++)
        none.m_array = MoveItemToCont<NOffsetParam<double>>(none.m_array, none.m_count, none.m_count_mem, nullptr, 4);
    Container<Container<OffsetSegCS<double>>> chains;
    OffsetNSegToOSegCS<double>(chains, src, none, false, nullptr, kTol);
    ASSERT_EQ(chains.Count(), 1);
    ASSERT_EQ(out.Count(), 3);
    ASSERT_EQ(chains.Get(0).Count(), 3);
    for (int i = 0; i < 3; i++) {
        for (const BaseSegment<double>* s : {&out.Get(i), static_cast<const BaseSegment<double>*>(&chains.Get(0).Get(i))}) {
            EXPECT_EQ(static_cast<const OffsetSegCS<double>*>(s)->m_kind, OffsetSegCS<double>::KindCopy);
            ExpectNear(s->StartCP(), src.Get(i).StartCP(), "start", i);
            ExpectNear(s->EndCP(), src.Get(i).EndCP(), "end", i);
        }
        // The legacy output takes its source's index, the chains do not.
        EXPECT_EQ(out.Get(i).m_number, 10 + i);
    }
}

TEST(OffsetSegs, LegacyOffsetOfARectangleInAVerticalPlaneComesBackInTheWorld)
{
    // The plane x-z seen from -y: local (u, v) is world (u + 5, 2, v + 1).
    const CSys<double> cs(V3(1, 0, 0), V3(0, 0, 1), V3(0, -1, 0), V3(5, 2, 1));
    Container<BaseSegment<double>> src;
    Polyline(src, {V3(5, 2, 1), V3(9, 2, 1), V3(9, 2, 3), V3(5, 2, 3)}, true);
    Container<BaseSegment<double>> out;
    // Anticlockwise in the plane: outwards is the right side.
    OffsetSegsLegacy<double>(out, src, Param(0.5, 0), true, &cs, kTol);
    const V3 c[4] = {V3(4.5, 2, 0.5), V3(9.5, 2, 0.5), V3(9.5, 2, 3.5), V3(4.5, 2, 3.5)};
    ASSERT_EQ(out.Count(), 4);
    for (int i = 0; i < 4; i++) {
        ExpectNear(out.Get(i).StartCP(), c[i], "start", i);
        ExpectNear(out.Get(i).EndCP(), c[(i + 1) % 4], "end", i);
        EXPECT_EQ(out.Get(i).m_number, 10 + i);
        EXPECT_EQ(&static_cast<const OffsetSegCS<double>&>(out.Get(i)).Src(), &src.Get(i));
    }
}

TEST(OffsetSegs, AChainThatCannotBeJoinedKeepsOnlyItsFirstChainInTheLegacyOffset)
{
    Container<BaseSegment<double>> src;
    Stair(src);
    Container<NOffsetParam<double>> params;
    for (int i = 0; i < src.Count(); i++)
        params.m_array = MoveItemToCont(params.m_array, params.m_count, params.m_count_mem,
                                        new NOffsetParam<double>(Param(1, 1)), 4);
    Container<Container<OffsetSegCS<double>>> chains;
    OffsetNSegToOSegCS<double>(chains, src, params, false, nullptr, kTol);
    ASSERT_EQ(chains.Count(), 3);
    // Along z there is no side normal: that offset lies on its source.
    ASSERT_EQ(chains.Get(1).Count(), 1);
    ExpectNear(chains.Get(1).Get(0).StartCP(), V3(10, 0, 0), "vertical", 0);
    ExpectNear(chains.Get(1).Get(0).EndCP(), V3(10, 0, 5), "vertical", 1);

    Container<BaseSegment<double>> out;
    OffsetSegsLegacy<double>(out, src, Param(1, 1), false, nullptr, kTol);
    ASSERT_EQ(out.Count(), 1);
    ExpectNear(out.Get(0).StartCP(), V3(0, 1, 0), "first", 0);
    ExpectNear(out.Get(0).EndCP(), V3(10, 1, 0), "first", 1);
}

// Every control point of every output segment is a finite point.
void ExpectFinite(const Container<BaseSegment<double>>& out, const char* what)
{
    for (int i = 0; i < out.Count(); i++)
        for (int k = 0; k < out.Get(i).Count(); k++) {
            const V3 p = out.Get(i).CalcCP(k);
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << what << " " << i << " " << k;
        }
}

template <template <class> class S>
S<double>* NewFree(std::initializer_list<Vec4<double>> pts, int p, std::initializer_list<double> knots)
{
    S<double>* seg = new S<double>();
    orbak_testing::FillFreeSegment(*seg, pts, p, knots);
    return seg;
}

void Append(Container<BaseSegment<double>>& chain, BaseSegment<double>* seg)
{
    chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem, seg, 4);
}

// Sources a document can hold, each offset by both methods of the curved
// offset: a Bezier segment offsets as the NURBS segment it equals, point by
// point; a tiny arc far from the origin of a turned system, whose chord
// vanishes there, leaves a gap; a closed segment followed by a line in one
// chain is joined like any other.
TEST(OffsetSegs, SourcesFromDocumentsOffsetWithoutStopping)
{
    const std::initializer_list<Vec4<double>> s_curve = {{0, 0, 0, 1}, {2, 3, 0, 1}, {4, -3, 0, 1}, {6, 0, 0, 1}};
    const std::initializer_list<double> cubic = {0, 0, 0, 0, 1, 1, 1, 1};
    // Turned by 45 degrees about z: x and y of points 1e-7 apart round alike.
    const double h = std::sqrt(0.5);
    const CSys<double> turned(V3(h, h, 0), V3(-h, h, 0), V3(0, 0, 1), V3(0, 0, 0));
    const double A = 1e10;
    const double e = 1e-7;
    for (const double aprox : {0.0, 1e-3}) {
        {
            Container<BaseSegment<double>> bezier;
            Append(bezier, NewFree<BezierSegment>(s_curve, 3, cubic));
            Container<BaseSegment<double>> nurbs;
            Append(nurbs, NewFree<NurbsSegment>(s_curve, 3, cubic));
            NOffsetParam<double> param = Param(0.5, 1);
            param.m_aprox_tol = aprox;
            Container<BaseSegment<double>> got;
            Container<BaseSegment<double>> want;
            OffsetSegsLegacy<double>(got, bezier, param, false, nullptr, kTol);
            OffsetSegsLegacy<double>(want, nurbs, param, false, nullptr, kTol);
            ASSERT_GT(want.Count(), 0) << aprox;
            ASSERT_EQ(got.Count(), want.Count()) << aprox;
            for (int i = 0; i < got.Count(); i++) {
                ASSERT_EQ(got.Get(i).Count(), want.Get(i).Count()) << aprox << " " << i;
                // The kinds evaluate the same curve in their own order of sums.
                for (int k = 0; k < got.Get(i).Count(); k++)
                    EXPECT_NEAR((got.Get(i).CalcCP(k) - want.Get(i).CalcCP(k)).Length(), 0, 1e-9)
                        << aprox << " " << i << " " << k;
                EXPECT_EQ(&static_cast<const OffsetSegCS<double>&>(got.Get(i)).Src(), &bezier.Get(0));
            }
        }
        {
            // A quarter arc in the plane x = A across 1e-7, its chord along y.
            Container<BaseSegment<double>> arc;
            Append(arc, NewFree<NurbsSegment>({{A, 0, 0, 1}, {A, e / 2, e / 2, h}, {A, e, 0, 1}}, 2, {0, 0, 0, 1, 1, 1}));
            ASSERT_TRUE(arc.Get(0).IsArc(1e-6));
            NOffsetParam<double> param = Param(1, 1);
            param.m_aprox_tol = aprox == 0 ? 1e-6 : aprox;
            Container<BaseSegment<double>> out;
            OffsetSegsLegacy<double>(out, arc, param, false, &turned, kTol);
            ExpectFinite(out, "tiny arc");
            EXPECT_EQ(out.Count(), 0) << aprox;
        }
        {
            Container<BaseSegment<double>> chain;
            Append(chain, NewFree<NurbsSegment>(
                              {{0, 0, 0, 1}, {4, 0, 0, 1}, {4, 4, 0, 1}, {0, 4, 0, 1}, {0, 0, 0, 1}, {4, 0, 0, 1}}, 2,
                              {-2, -1, 0, 1, 2, 3, 4, 5, 6}));
            ASSERT_TRUE(chain.Get(0).IsClosedXXX());
            Polyline(chain, {V3(0, 0, 0), V3(-5, 0, 0)}, false);
            NOffsetParam<double> param = Param(0.5, 0);
            param.m_aprox_tol = aprox;
            for (const bool closed : {false, true}) {
                Container<BaseSegment<double>> out;
                OffsetSegsLegacy<double>(out, chain, param, closed, nullptr, kTol);
                ExpectFinite(out, "closed in a chain");
                EXPECT_GT(out.Count(), 0) << aprox << " " << closed;
            }
        }
    }
}

TEST(OffsetSegs, UnequalCountsOfSegmentsAndParametersStop)
{
    Container<BaseSegment<double>> src;
    Stair(src);
    Container<NOffsetParam<double>> params;
    Container<Container<OffsetSegCS<double>>> chains;
    EXPECT_ASRT(OffsetNSegToOSegCS<double>(chains, src, params, false, nullptr, kTol), "OffsetNSegToOSegCS",
                "seg_world.Count()==seg_offset.Count()");
}

class CurOffset : public ::testing::Test {
protected:
    int Add(double x, double y, double z = 0) { return store.AddPnt(V3(x, y, z)); }
    // Lines through store points in order, numbered 0, 1, ...; closed when
    // the last point is the first.
    std::unique_ptr<Cur> Lines(std::initializer_list<int> pnts)
    {
        auto cur = std::make_unique<Cur>(store, 7, 8);
        const int* p = pnts.begin();
        for (std::size_t i = 1; i < pnts.size(); i++) {
            BaseSegment<double>* s = NewLine(store, p[i - 1], p[i]);
            s->m_number = int(i) - 1;
            cur->AddSeg(s, 4);
        }
        cur->RefreshClosed();
        return cur;
    }
    CSys<double> World() const
    {
        CSys<double> cs;
        cs.SetIdentity();
        return cs;
    }

    Points<double> store;
    Container<Cur> out;
};

TEST_F(CurOffset, ClosedRectangleOutwardsGivesOneClosedCurveOnTheStore)
{
    const int a = Add(0, 0), b = Add(4, 0), c = Add(4, 2), d = Add(0, 2);
    auto cur = Lines({a, b, c, d, a});
    ASSERT_TRUE(cur->m_closed_locked);
    const int before = store.PntsArray().Count();
    EXPECT_EQ(cur->OffsetCurCS(out, store, nullptr, 0, World(), 1, 0, kTol), 1);
    ASSERT_EQ(out.Count(), 1);
    const Cur& o = out.Get(0);
    EXPECT_TRUE(o.m_closed_locked);
    EXPECT_EQ(o.OwnerI(), 7);
    EXPECT_EQ(o.SecondOwnerI(), -1);
    ASSERT_EQ(o.SegCount(), 4);
    const V3 corner[4] = {V3(-1, -1, 0), V3(5, -1, 0), V3(5, 3, 0), V3(-1, 3, 0)};
    for (int i = 0; i < 4; i++) {
        const BaseSegment<double>& s = o.Segs().Get(i);
        EXPECT_TRUE(s.IsNSEG()) << i;
        ExpectNear(s.StartCP(), corner[i], "start", i);
        // Shared joints on new store points.
        EXPECT_EQ(s.LastPnt(), o.Segs().Get((i + 1) % 4).FirstPnt()) << i;
        EXPECT_GE(s.FirstPnt(), before) << i;
    }
    EXPECT_EQ(store.PntsArray().Count(), before + 4);
}

TEST_F(CurOffset, DistancesBelowTheToleranceMakeNoCurve)
{
    const int a = Add(0, 0), b = Add(4, 0), c = Add(4, 2);
    auto cur = Lines({a, b, c});
    DynamicArray<double> dists;
    dists.AddItemToArray(1e-9, 2);
    dists.AddItemToArray(-1e-9, 2);
    EXPECT_EQ(cur->OffsetCurCS(out, store, &dists, 1, World(), 1, 0, kTol), 0);
    EXPECT_EQ(out.Count(), 0);
}

TEST_F(CurOffset, ASegmentWithoutSourceIndexTakesTheSingleDistance)
{
    const int a = Add(0, 0), b = Add(5, 0), c = Add(10, 0);
    auto cur = Lines({a, b, c});
    cur->m_seg.GetM(1).m_number = -1;
    DynamicArray<double> dists;
    dists.AddItemToArray(2, 2);
    EXPECT_EQ(cur->OffsetCurCS(out, store, &dists, 1, World(), 1, 0, kTol), 1);
    ASSERT_EQ(out.Count(), 1);
    const Container<BaseSegment<double>>& segs = out.Get(0).Segs();
    ASSERT_EQ(segs.Count(), 3);
    ExpectNear(segs.Get(0).StartCP(), V3(0, 2, 0), "by index", 0);
    ExpectNear(segs.Get(2).EndCP(), V3(10, 1, 0), "single", 2);
    EXPECT_FALSE(out.Get(0).m_closed_locked);

    // Any other index outside the distances stops.
    cur->m_seg.GetM(1).m_number = 1;
    EXPECT_ASRT(cur->OffsetCurCS(out, store, &dists, 1, World(), 1, 0, kTol), "Get", "index>=0 && index<Count()");
}

TEST_F(CurOffset, AChainThatCannotBeJoinedGivesSeveralCurves)
{
    const int a = Add(0, 0), b = Add(10, 0), c = Add(10, 0, 5), d = Add(20, 0, 5);
    auto cur = Lines({a, b, c, d});
    EXPECT_EQ(cur->OffsetCurCS(out, store, nullptr, 1, World(), 1, 0, kTol), 3);
    ASSERT_EQ(out.Count(), 3);
    for (int i = 0; i < 3; i++) {
        EXPECT_FALSE(out.Get(i).m_closed_locked) << i;
        EXPECT_EQ(out.Get(i).SegCount(), 1) << i;
    }
}

TEST_F(CurOffset, AnotherStoreStops)
{
    const int a = Add(0, 0), b = Add(4, 0);
    auto cur = Lines({a, b});
    Points<double> other;
    EXPECT_ASRT(cur->OffsetCurCS(out, other, nullptr, 1, World(), 1, 0, kTol), "RefreshNewPnt",
                "points.IsThisPoints(this->Pnts())");
}

// The connectors folded away in one offset are kept for the next on the
// same thread: a thread's first offsets (every connector new) and the same
// offsets again (connectors kept) give the same segments bit for bit.
TEST(OffsetSegs, OffsetsWithKeptConnectorsEqualOffsetsWithNewOnes)
{
    auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    // A star of 12 points, offset outwards and inwards: folds and trims.
    auto run = [&](std::vector<std::uint64_t>& out) {
        std::vector<V3> pnts;
        for (int i = 0; i < 24; i++) {
            const double a = 6.283185307179586 * i / 24;
            const double r = i % 2 ? 1.0 : 2.5;
            pnts.push_back(V3(r * std::cos(a), r * std::sin(a), 0));
        }
        Container<BaseSegment<double>> src;
        for (int i = 0; i < 24; i++) {
            auto* s = new LineSegment<double>();
            s->AllocLinePos(pnts[std::size_t(i)], pnts[std::size_t((i + 1) % 24)]);
            src.m_array = MoveItemToCont(src.m_array, src.m_count, src.m_count_mem, s, 24);
        }
        for (const double d : {0.05, 0.2, -0.05, -0.3}) {
            Container<BaseSegment<double>> res;
            OffsetSegsLegacy<double>(res, src, Param(d, 0), true, nullptr, kTol);
            out.push_back(std::uint64_t(res.Count()));
            for (int i = 0; i < res.Count(); i++) {
                const auto& o = static_cast<const OffsetSegCS<double>&>(res.Get(i));
                out.push_back(std::uint64_t(o.m_kind));
                for (int k = 0; k < o.Count(); k++) {
                    const Vec4<double> w = o.CalcCPw(k);
                    for (const double v : {w.x, w.y, w.z, w.w})
                        out.push_back(bits(v));
                }
                for (int k = 0; k < o.Knot().Count(); k++)
                    out.push_back(bits(o.Knot().Get(k)));
            }
        }
    };
    std::vector<std::uint64_t> first, second;
    std::thread([&] {
        run(first);
        run(second);
    }).join();
    EXPECT_GT(first.size(), 200u);
    EXPECT_EQ(first, second);
}

} // namespace

} // namespace OffsetSegs_test
