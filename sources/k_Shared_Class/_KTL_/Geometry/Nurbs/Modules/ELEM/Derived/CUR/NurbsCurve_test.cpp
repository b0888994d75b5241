#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"

#include <cfloat>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"
#include "_KTL_/Lang/MemBlock.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"
#include "testing/RecordingViewport.h"

namespace NurbsCurve_test {

namespace {

using orbak_testing::NewBezier;
using orbak_testing::NewCurve;
using orbak_testing::NewLine;
using orbak_testing::NewNurbs;
using Curve = std::unique_ptr<NurbsCurve<double>>;

// Store points A (0,0,0), B (1,0,0), C (1,1,0), D (0,1,0), E (2,1,0).
template <class T>
struct Square {
    Square()
    {
        const double xyz[5][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 1, 0}};
        for (const auto& p : xyz)
            store.AddPnt(Vec3<T>(T(p[0]), T(p[1]), T(p[2])));
    }
    Points<T> store;
    static constexpr int A = 0, B = 1, C = 2, D = 3, E = 4;
};

// The closed quadratic over A, B, C: references A B C A B, uniform knots.
template <class T>
BaseSegment<T>* NewClosedNurbs(const Points<T>& store)
{
    return NewNurbs(store, {0, 1, 2, 0, 1}, 2, {-2, -1, 0, 1, 2, 3, 4, 5});
}

std::vector<std::pair<int, int>> Visits(const NurbsCurve<double>& cur, bool (NurbsCurve<double>::*iter)(PntTopo&) const)
{
    std::vector<std::pair<int, int>> out;
    PntTopo pt;
    do {
        out.emplace_back(pt.EdgI, pt.EdgPntI);
    } while ((cur.*iter)(pt));
    return out;
}

TEST(NurbsCurve, FreshCurveHasUnsetIntegersAndInactiveBox)
{
    Square<double> s;
    NurbsCurve<double> cur(s.store);
    EXPECT_EQ(cur.m_tag, -1);
    EXPECT_EQ(cur.m_attr, -1);
    EXPECT_EQ(cur.m_src_elemI, -1);
    EXPECT_EQ(cur.OwnerI(), -1);
    EXPECT_FALSE(cur.Box().IsActive());
    EXPECT_FALSE(cur.Bubble().PAxis().Is());
    EXPECT_EQ(cur.Type().e, 1);
    EXPECT_EQ(cur.TypeFlag(), 0x2u);
    EXPECT_EQ(cur.SurfPickFlags(), 0u);
    EXPECT_EQ(cur.IhCount(), 1);
    EXPECT_TRUE(cur.Pnts().IsThisPoints(s.store));
}

TEST(ElemType, CurveAndSurfaceCodes)
{
    for (int code = 0; code < 8; code++) {
        const e_ElemType t(code);
        EXPECT_EQ(t.IsCur(), code <= 1) << code;
        EXPECT_EQ(t.IsSur(), code >= 2) << code;
    }
    EXPECT_ASRT(e_ElemType().IsCur(), "IsCur", "e!=err");
    EXPECT_ASRT(e_ElemType().IsSur(), "IsSur", "e!=err");
}

TEST(NurbsCurve, BubbleOfPerspectiveKindsIsHalfTheBoxDiagonal)
{
    Square<double> s;
    Curve cur(NewCurve(s.store, {NewLine(s.store, s.A, s.C)}));
    cur->CalcBubble(e_PAxis(7));
    EXPECT_EQ(cur->Bubble().PAxis(), e_PAxis(6));
    EXPECT_EQ(cur->Bubble().Center(), Vec3<double>(0.5, 0.5, 0));
    EXPECT_NEAR(cur->Bubble().Radius(), std::sqrt(0.5), 1e-15);
    EXPECT_EQ(cur->Segs().Get(0).m_bubble.PAxis(), e_PAxis(6));
    cur->CalcBubble(e_PAxis(2));
    EXPECT_EQ(cur->Bubble().PAxis(), e_PAxis(2));

    NurbsCurve<double> empty(s.store);
    EXPECT_ASRT(empty.CalcBubble(e_PAxis(6)), "CalcBubble", "box.IsActive()&&axis.Is()");
    EXPECT_ASRT(cur->CalcBubble(e_PAxis()), "CalcBubble", "box.IsActive()&&axis.Is()");
}

TEST(NurbsCurve, TopologyPointIteratorsWrapAtBothEnds)
{
    Square<double> s;
    Curve cur(NewCurve(s.store, {NewClosedNurbs(s.store)}));
    const BaseSegment<double>& seg = cur->Segs().Get(0);
    ASSERT_EQ(seg.PntCount(), 3);
    PntTopo pt;
    pt.EdgPntI = 2;
    EXPECT_FALSE(cur->IterTpEdgPntNext(pt));
    EXPECT_EQ(pt.EdgPntI, 0);
    EXPECT_FALSE(cur->IterTpEdgPntPrev(pt));
    EXPECT_EQ(pt.EdgPntI, 2);
    EXPECT_TRUE(cur->IterTpEdgPntOrder(pt, e_Order(1)));
    EXPECT_EQ(pt.EdgPntI, 1);
    pt.EdgPntI = 4;
    EXPECT_FALSE(cur->IterEdgPntOrder(pt, e_Order(0)));
    EXPECT_EQ(pt.EdgPntI, 0);
    EXPECT_TRUE(cur->IsOverlapPT(PntTopo{-1, -1, 0, 0, 3, 0, 0}));
    PntTopo folded;
    cur->CalcOverlapPT(folded, PntTopo{-1, -1, 0, 0, 4, 0, 0});
    EXPECT_EQ(folded.EdgPntI, 1);
    EXPECT_ASRT(cur->IterTpEdgPntOrder(pt, e_Order()), "IterTpEdgPntOrder", "order.IsFwd() || order.IsRev()");
    EXPECT_ASRT(cur->IterEdgPntOrder(pt, e_Order()), "IterEdgPntOrder", "order.IsFwd() || order.IsRev()");
}

TEST(NurbsCurve, UniquePointsOfOpenAndClosedChains)
{
    Square<double> s;
    Curve open(NewCurve(s.store, {NewLine(s.store, s.A, s.B), NewLine(s.store, s.B, s.C)}));
    const std::vector<std::pair<int, int>> three{{0, 0}, {1, 0}, {1, 1}};
    EXPECT_EQ(Visits(*open, &NurbsCurve<double>::IterEdgUniquePnt), three);
    EXPECT_EQ(Visits(*open, &NurbsCurve<double>::IterUniquePnt), three);
    const std::vector<std::pair<int, int>> all{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    EXPECT_EQ(Visits(*open, &NurbsCurve<double>::IterPnt), all);
    EXPECT_EQ(Visits(*open, &NurbsCurve<double>::IterEdgPnt), all);

    Curve closed(NewCurve(s.store, {NewLine(s.store, s.A, s.B), NewLine(s.store, s.B, s.A)}));
    ASSERT_TRUE(closed->IsClosedLocked());
    const std::vector<std::pair<int, int>> two{{0, 0}, {1, 0}};
    EXPECT_EQ(Visits(*closed, &NurbsCurve<double>::IterEdgUniquePnt), two);

    PntTopo pt;
    EXPECT_FALSE(open->IterSurfPnt(pt));
    EdgTopo etp;
    EXPECT_TRUE(open->IterEdg(etp));
    EXPECT_FALSE(open->IterEdg(etp));
    EXPECT_EQ(etp.EdgI, 0);
}

TEST(NurbsCurve, ClosedLockedFromTheChainEnds)
{
    Square<double> s;
    struct Case {
        const char* name;
        std::vector<BaseSegment<double>*> segs;
        bool closed;
    } cases[] = {
        {"closed NURBS segment", {NewClosedNurbs(s.store)}, true},
        {"A-B, B-A", {NewLine(s.store, s.A, s.B), NewLine(s.store, s.B, s.A)}, true},
        {"A-B, B-C", {NewLine(s.store, s.A, s.B), NewLine(s.store, s.B, s.C)}, false},
        {"Bezier A..A", {NewBezier(s.store, {s.A, s.B, s.C, s.A}, 3, {0, 0, 0, 0, 1, 1, 1, 1})}, true},
        {"line A-B", {NewLine(s.store, s.A, s.B)}, false},
    };
    for (Case& c : cases) {
        NurbsCurve<double> cur(s.store);
        for (BaseSegment<double>* seg : c.segs)
            cur.AddSeg(seg, 2);
        EXPECT_EQ(cur.CalcClosedLocked(), c.closed) << c.name;
        cur.m_closed_locked = !c.closed;
        EXPECT_ASRT(cur.IsClosedLocked(), "IsClosedLocked", "m_closed_locked==CalcClosedLocked()");
    }
    NurbsCurve<double> empty(s.store);
    EXPECT_ASRT(empty.CalcClosedLocked(), "CalcClosedLocked", "SegCount()");
}

// A curve of one segment whose points are all free, as clones, crops and
// offsets make them: its ends name no store point, so only a closed knot
// vector closes it, even where its ends meet.
TEST(NurbsCurve, ClosedLockedOfOneSegmentOfFreePoints)
{
    Square<double> s;
    const std::unique_ptr<BaseSegment<double>> bezier(
        NewBezier(s.store, {s.A, s.B, s.C, s.A}, 3, {0, 0, 0, 0, 1, 1, 1, 1}));
    const std::unique_ptr<BaseSegment<double>> nurbs(
        NewNurbs(s.store, {s.A, s.B, s.C, s.A}, 3, {0, 0, 0, 0, 1, 1, 1, 1}));
    const std::unique_ptr<BaseSegment<double>> closed(NewClosedNurbs(s.store));
    LineSegment<double>* line = new LineSegment<double>();
    line->AllocLinePos(Vec3<double>(0, 0, 0), Vec3<double>(1, 0, 0));
    const struct {
        const char* name;
        BaseSegment<double>* seg;
        bool closed;
    } cases[] = {
        {"line", line, false},
        {"Bezier A..A", bezier->CloneNoPnt(), false},
        {"NURBS A..A", nurbs->CloneNoPnt(), false},
        {"closed NURBS", closed->CloneNoPnt(), true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.seg->IsNoPnt()) << c.name;
        NurbsCurve<double> cur(s.store, c.seg);
        cur.RefreshClosed();
        EXPECT_EQ(cur.IsClosedLocked(), c.closed) << c.name;
    }
}

// A cubic A, B, C, E then the line E, D: legs counted from either end,
// k clamped to the last leg of the end segment.
TEST(NurbsCurve, EndPointsAndEndLegs)
{
    Square<double> sq;
    Curve cur(NewCurve(sq.store, {NewBezier(sq.store, {sq.A, sq.B, sq.C, sq.E}, 3, {0, 0, 0, 0, 1, 1, 1, 1}),
                                  NewLine(sq.store, sq.E, sq.D)}));
    EXPECT_EQ(cur->CalcEndPntI(e_End(e_End::start)), sq.A);
    EXPECT_EQ(cur->CalcEndPntI(e_End(e_End::end)), sq.D);
    EXPECT_EQ(cur->CalcLastPntI(e_Order(0)), sq.D);
    EXPECT_EQ(cur->CalcLastPntI(e_Order(1)), sq.A);
    struct Case {
        int end;
        int k;
        Vec3<double> dir;
    };
    const Case cases[] = {
        {e_End::start, 0, {1, 0, 0}}, {e_End::start, 1, {0, 1, 0}}, {e_End::start, 2, {1, 0, 0}},
        {e_End::start, 9, {1, 0, 0}}, {e_End::end, 0, {-1, 0, 0}}, {e_End::end, 1, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        Vec3<double> out;
        cur->CalcTanEnd(out, e_End(c.end), c.k);
        EXPECT_NEAR((out - c.dir).Length(), 0, 1e-12) << c.end << " " << c.k;
    }

    // A leg of no length, and an end segment closed on itself.
    Curve zero(NewCurve(sq.store, {NewBezier(sq.store, {sq.A, sq.A, sq.B}, 2, {0, 0, 0, 1, 1, 1})}));
    Vec3<double> out(1, 1, 1);
    zero->CalcTanEnd(out, e_End(e_End::start), 0);
    EXPECT_EQ(out, Vec3<double>());
    Curve closed(NewCurve(sq.store, {NewClosedNurbs(sq.store)}));
    EXPECT_ASRT(closed->CalcTanEnd(out, e_End(e_End::end), 0), "CalcTanEnd", "!seg.IsClosedXXX()");
    EXPECT_ASRT(cur->CalcTanEnd(out, e_End(), 0), "CalcTanEnd", "end.Is()");
    EXPECT_ASRT(cur->CalcEndPntI(e_End()), "CalcEndPntI", "end.Is()");
    EXPECT_ASRT(cur->CalcLastPntI(e_Order()), "CalcLastPntI", "order.Is()");
}

TEST(NurbsCurve, PreviousPositionOfASharedPoint)
{
    Square<double> s;
    Curve cur(NewCurve(s.store, {NewBezier(s.store, {s.A, s.B, s.C}, 2, {0, 0, 0, 1, 1, 1}),
                                 NewLine(s.store, s.C, s.D), NewLine(s.store, s.D, s.A)}));
    int segI = -1, pntI = -1;
    EXPECT_TRUE(cur->CalcPrevShaPnt(segI, pntI, 1, 0, false));
    EXPECT_EQ(std::make_pair(segI, pntI), std::make_pair(0, 2));
    EXPECT_FALSE(cur->CalcPrevShaPnt(segI, pntI, 0, 0, false));
    EXPECT_FALSE(cur->CalcPrevShaPnt(segI, pntI, 0, 1, false));
    // Closed: the end of the last segment is the start of the first.
    EXPECT_TRUE(cur->CalcPrevShaPnt(segI, pntI, 2, 1, true));
    EXPECT_EQ(std::make_pair(segI, pntI), std::make_pair(0, 0));

    Curve ring(NewCurve(s.store, {NewClosedNurbs(s.store)}));
    EXPECT_TRUE(ring->CalcPrevShaPnt(segI, pntI, 0, 4, true));
    EXPECT_EQ(std::make_pair(segI, pntI), std::make_pair(0, 1));
    EXPECT_FALSE(ring->CalcPrevShaPnt(segI, pntI, 0, 2, true));
}

TEST(NurbsCurve, FlipReversesOrderAndEverySegment)
{
    Square<double> s;
    Curve cur(NewCurve(s.store, {NewLine(s.store, s.A, s.B), NewBezier(s.store, {s.B, s.E, s.C}, 2, {0, 0, 0, 1, 1, 1}),
                                 NewLine(s.store, s.C, s.D)}));
    cur->FlipNormSelf();
    ASSERT_EQ(cur->SegCount(), 3);
    const int expect[3][3] = {{s.D, s.C, -1}, {s.C, s.E, s.B}, {s.B, s.A, -1}};
    for (int i = 0; i < 3; i++) {
        const BaseSegment<double>& seg = cur->Segs().Get(i);
        for (int k = 0; k < seg.Count(); k++)
            EXPECT_EQ(seg.Pnt(k), expect[i][k]) << i << " " << k;
    }
    EXPECT_EQ(cur->Segs().Get(1).SegType(), 1);

    // One closed segment: shifted by its overlap less one, then reversed.
    Curve ring(NewCurve(s.store, {NewClosedNurbs(s.store)}));
    ring->FlipNormSelf();
    const BaseSegment<double>& seg = ring->Segs().Get(0);
    const int ring_expect[5] = {s.C, s.B, s.A, s.C, s.B};
    for (int k = 0; k < 5; k++)
        EXPECT_EQ(seg.Pnt(k), ring_expect[k]) << k;
    EXPECT_TRUE(seg.IsClosedXXX());

    Curve line(NewCurve(s.store, {NewLine(s.store, s.A, s.B)}));
    EXPECT_ASRT(line->FlipNormSelf(), "FlipNormSelf", "false");
}

TEST(NurbsCurve, PlaneNormalAndFrameOfAClosedPolygon)
{
    Square<double> s;
    Curve cur(NewCurve(s.store, {NewLine(s.store, s.A, s.B), NewLine(s.store, s.B, s.C), NewLine(s.store, s.C, s.A)}));
    Vec3<double> n;
    ASSERT_TRUE(cur->CalcPlaneNorm(n));
    EXPECT_NEAR(std::fabs(n.z), 1.0, 1e-12);
    CSys<double> cs;
    ASSERT_TRUE(cur->CalcCSysAt(cs));
    EXPECT_NEAR(std::fabs(cs.m_k.z), 1.0, 1e-12);
    EXPECT_NEAR(cs.m_i.Dot(cs.m_j), 0.0, 1e-12);
    NurbsCurve<double> empty(s.store);
    EXPECT_FALSE(empty.CalcPlaneNorm(n));
    EXPECT_FALSE(empty.CalcCSysAt(cs));
}

// An L of lines started at each of its corners, either way round: the
// normal is the one the loop runs anticlockwise about, also from the reflex
// corner, and the frame's z axis is that normal in a right-handed frame at
// the first corner, its x axis along the first line.
TEST(NurbsCurve, PlaneNormalFollowsTheLoopFromAnyCorner)
{
    Points<double> store;
    const double xy[6][2] = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    for (const auto& p : xy)
        store.AddPnt(Vec3<double>(p[0], p[1], 0));
    for (const bool acw : {true, false})
        for (int start = 0; start < 6; start++) {
            SCOPED_TRACE(testing::Message() << (acw ? "acw" : "cw") << " from " << start);
            Curve cur(new NurbsCurve<double>(store));
            for (int k = 0; k < 6; k++) {
                const int a = (start + (acw ? k : 6 - k)) % 6;
                const int b = (start + (acw ? k + 1 : 5 - k)) % 6;
                cur->AddSeg(NewLine(store, a, b), 6);
            }
            cur->RefreshClosed();
            Vec3<double> n;
            ASSERT_TRUE(cur->CalcPlaneNorm(n));
            EXPECT_EQ(n, Vec3<double>(0, 0, acw ? 1 : -1));
            CSys<double> cs;
            ASSERT_TRUE(cur->CalcCSysAt(cs));
            EXPECT_EQ(cs.m_k, n);
            EXPECT_NEAR((cs.m_i.Cross(cs.m_j) - cs.m_k).Length(), 0, 1e-15);
            EXPECT_EQ(cs.m_o, store.PntsArray().Get(start).m_pos);
            const Vec3<double> along = cur->Segs().Get(0).EndCP() - cs.m_o;
            EXPECT_NEAR(cs.m_i.Dot(along), along.Length(), 1e-15);
        }
}

// A rectangle far longer than it is high, started at each corner either
// way round: it has its normal also from the corner after a long side,
// where the triangle's angle at the point before it fails the corner test
// and the loop's area gives the plane.
TEST(NurbsCurve, PlaneNormalOfAThinRectangleFromAnyCorner)
{
    for (const double h : {1e-3, 3e-4, 1e-6}) {
        Points<double> store;
        const double xy[4][2] = {{0, 0}, {1.2, 0}, {1.2, h}, {0, h}};
        for (const auto& p : xy)
            store.AddPnt(Vec3<double>(p[0], p[1], 0));
        for (const bool acw : {true, false})
            for (int start = 0; start < 4; start++) {
                SCOPED_TRACE(testing::Message() << h << (acw ? " acw" : " cw") << " from " << start);
                Curve cur(new NurbsCurve<double>(store));
                for (int k = 0; k < 4; k++) {
                    const int a = (start + (acw ? k : 4 - k)) % 4;
                    const int b = (start + (acw ? k + 1 : 3 - k)) % 4;
                    cur->AddSeg(NewLine(store, a, b), 4);
                }
                cur->RefreshClosed();
                Vec3<double> n;
                ASSERT_TRUE(cur->CalcPlaneNorm(n));
                EXPECT_EQ(n, Vec3<double>(0, 0, acw ? 1 : -1));
            }
    }
}

// A curve of one open segment, as a flat surface read from a document may
// have for its outline: its control polygon closed by its chord.
TEST(NurbsCurve, PlaneNormalOfOneOpenSegment)
{
    Square<double> s;
    const struct {
        const char* name;
        BaseSegment<double>* seg;
        bool plane;
    } cases[] = {
        {"quadratic A B C", NewNurbs(s.store, {s.A, s.B, s.C}, 2, {0, 0, 0, 1, 1, 1}), true},
        {"cubic A B C D", NewBezier(s.store, {s.A, s.B, s.C, s.D}, 3, {0, 0, 0, 0, 1, 1, 1, 1}), true},
        {"cubic A B C A", NewNurbs(s.store, {s.A, s.B, s.C, s.A}, 3, {0, 0, 0, 0, 1, 1, 1, 1}), true},
        {"line A B", NewLine(s.store, s.A, s.B), false},
        {"quadratic A B E, straight", NewNurbs(s.store, {s.A, s.B, s.B}, 2, {0, 0, 0, 1, 1, 1}), false},
    };
    for (const auto& c : cases) {
        Curve cur(NewCurve(s.store, {c.seg}));
        Vec3<double> n;
        CSys<double> cs;
        ASSERT_EQ(cur->CalcPlaneNorm(n), c.plane) << c.name;
        ASSERT_EQ(cur->CalcCSysAt(cs), c.plane) << c.name;
        if (c.plane) {
            EXPECT_NEAR(std::fabs(n.z), 1.0, 1e-12) << c.name;
            EXPECT_NEAR(std::fabs(cs.m_k.z), 1.0, 1e-12) << c.name;
        }
    }
}

TEST(NurbsCurve, BoxFollowsSegmentsAndStaysWithoutThem)
{
    Square<double> s;
    NurbsCurve<double> cur(s.store);
    cur.RefreshBox();
    EXPECT_FALSE(cur.Box().IsActive());
    cur.AddSeg(NewLine(s.store, s.A, s.B), 2);
    cur.AddSeg(NewLine(s.store, s.B, s.E), 2);
    EXPECT_TRUE(cur.Box().IsActive());
    EXPECT_EQ(cur.Box().m_max, Vec3<double>(2, 1, 0));
    cur.Reset();
    EXPECT_EQ(cur.SegCount(), 0);
    EXPECT_FALSE(cur.Box().IsActive());
    BBox<double> inactive;
    cur.AddSeg(NewLine(s.store, s.A, s.B), 2);
    EXPECT_ASRT(cur.AddBox(inactive), "AddBox", "m_active&&box.IsActive()");
}

TEST(NurbsCurve, RefreshNewPntGivesFreePointsStoreIndicesAndSharesJoints)
{
    Square<double> s;
    NurbsCurve<double> cur(s.store);
    LineSegment<double>* a = new LineSegment<double>();
    a->AllocLinePos(Vec3<double>(5, 0, 0), Vec3<double>(6, 0, 0));
    LineSegment<double>* b = new LineSegment<double>();
    b->AllocLinePos(Vec3<double>(6, 0, 0), Vec3<double>(7, 0, 0));
    cur.AddSeg(a, 2);
    cur.AddSeg(b, 2);
    cur.RefreshNewPnt(s.store, false);
    EXPECT_EQ(s.store.PntsArray().Count(), 8);
    EXPECT_EQ(cur.Segs().Get(0).LastPnt(), cur.Segs().Get(1).FirstPnt());
    EXPECT_GE(cur.Segs().Get(0).FirstPnt(), 5);
    EXPECT_FALSE(cur.IsClosedLocked());

    Points<double> other;
    EXPECT_ASRT(cur.RefreshNewPnt(other, false), "RefreshNewPnt", "points.IsThisPoints(this->Pnts())");
}

TEST(NurbsCurve, CopyAndCloneKeepIntegersAndSegments)
{
    Square<double> s;
    Curve cur(NewCurve(s.store, {NewLine(s.store, s.A, s.B), NewLine(s.store, s.B, s.A)}));
    cur->m_tag = 4;
    cur->m_attr = 5;
    cur->m_src_elemI = 6;
    cur->CalcBubble(e_PAxis(6));
    Points<double> other;
    std::unique_ptr<Element<double>> clone(cur->Clone(other));
    const NurbsCurve<double>& c = static_cast<const NurbsCurve<double>&>(*clone);
    EXPECT_TRUE(c.Pnts().IsThisPoints(other));
    EXPECT_EQ(c.m_tag, 4);
    EXPECT_EQ(c.m_attr, 5);
    EXPECT_EQ(c.m_src_elemI, 6);
    EXPECT_FALSE(c.Bubble().PAxis().Is());
    EXPECT_TRUE(c.m_closed_locked);
    EXPECT_TRUE(c.IsEqual(*cur));
    EXPECT_NE(&c.Segs().Get(0), &cur->Segs().Get(0));

    Cur mesh(s.store, NewLine(s.store, s.A, s.B), 7);
    mesh.m_second_ownerI = 9;
    EXPECT_EQ(mesh.OwnerI(), 7);
    std::unique_ptr<Element<double>> mclone(mesh.Clone(s.store));
    EXPECT_EQ(mclone->OwnerI(), 7);
    EXPECT_EQ(static_cast<const Cur&>(*mclone).SecondOwnerI(), -1);
    Cur empty(s.store, 3, 8);
    EXPECT_EQ(empty.OwnerI(), 3);
    EXPECT_EQ(empty.SecondOwnerI(), 8);
    empty.Copy(*cur);
    EXPECT_EQ(empty.OwnerI(), -1);
}

// Stream

template <class T>
std::vector<unsigned char> Exported(const Element<T>& elem)
{
    MemBlock block(64);
    MemBlockWriter writer(block);
    EXPECT_TRUE(elem.Export(writer));
    std::vector<unsigned char> out(block.Size());
    MemBlockReader reader(block);
    if (!out.empty()) {
        EXPECT_TRUE(reader.ReadNextRaw(out.data(), out.size()));
    }
    return out;
}

template <class T>
bool ImportInto(Element<T>& elem, const std::vector<unsigned char>& bytes)
{
    MemBlock block(64);
    MemBlockWriter writer(block);
    if (!bytes.empty()) {
        EXPECT_TRUE(writer.WriteNextRaw(bytes.data(), bytes.size()));
    }
    MemBlockReader reader(block);
    return elem.Import(reader, 1.0);
}

template <class T>
void PutInt(std::vector<unsigned char>& bytes, std::size_t at, std::int32_t v)
{
    std::memcpy(bytes.data() + at, &v, sizeof(v));
}

template <class T>
class CurveStream : public ::testing::Test {
protected:
    CurveStream()
    {
        m_cur.reset(NewCurve(m_s.store, {NewLine(m_s.store, m_s.A, m_s.B),
                                         NewBezier(m_s.store, {m_s.B, m_s.E, m_s.C}, 2, {0, 0, 0, 1, 1, 1}),
                                         NewNurbs(m_s.store, {m_s.C, m_s.D, m_s.A}, 2, {0, 0, 0, 1, 1, 1},
                                                  {1, 0.5, 1})}));
        m_cur->m_attr = 11;
    }
    Square<T> m_s;
    std::unique_ptr<NurbsCurve<T>> m_cur;
};

using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(CurveStream, RealTypes);

TYPED_TEST(CurveStream, ThreeSegmentKindsRoundTrip)
{
    const std::vector<unsigned char> bytes = Exported(*this->m_cur);
    ASSERT_GE(bytes.size(), 12u);
    std::int32_t head[3];
    std::memcpy(head, bytes.data(), sizeof(head));
    EXPECT_EQ(head[0], 11);
    EXPECT_EQ(head[1], 3);
    EXPECT_EQ(head[2], 0);

    NurbsCurve<TypeParam> back(this->m_s.store);
    ASSERT_TRUE(ImportInto(back, bytes));
    EXPECT_TRUE(back.IsEqual(*this->m_cur));
    EXPECT_TRUE(back.IsClosedLocked());
    EXPECT_EQ(back.IsClosedLocked(), this->m_cur->IsClosedLocked());
    EXPECT_EQ(back.Box().m_min, this->m_cur->Box().m_min);
    EXPECT_EQ(back.Box().m_max, this->m_cur->Box().m_max);
    EXPECT_EQ(Exported(back), bytes);
    back.m_attr = 12;
    EXPECT_FALSE(back.IsEqual(*this->m_cur));
}

TYPED_TEST(CurveStream, BadKindCountOrPointIndexIsRefused)
{
    const std::vector<unsigned char> bytes = Exported(*this->m_cur);
    struct Case {
        const char* name;
        std::size_t at;
        std::int32_t value;
    } cases[] = {
        {"segment kind 3", 8, 3},
        {"segment kind -1", 8, -1},
        {"negative count", 4, -1},
        {"count beyond the bytes", 4, 0x7fffffff},
        {"point index outside the store", 12, 5},
        {"negative point index", 12, -2},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bad = bytes;
        PutInt<TypeParam>(bad, c.at, c.value);
        NurbsCurve<TypeParam> back(this->m_s.store);
        EXPECT_FALSE(ImportInto(back, bad)) << c.name;
    }
    for (std::size_t n = 0; n < bytes.size(); n++) {
        NurbsCurve<TypeParam> back(this->m_s.store);
        EXPECT_FALSE(ImportInto(back, std::vector<unsigned char>(bytes.begin(), bytes.begin() + n))) << n;
    }
}

// A bad kind after a good segment: false, and the segment read before it
// stays in the curve.
TYPED_TEST(CurveStream, BadKindKeepsTheSegmentsBeforeIt)
{
    const std::vector<unsigned char> bytes = Exported(*this->m_cur);
    NurbsCurve<TypeParam> first(this->m_s.store);
    first.AddSeg(this->m_cur->Segs().Get(0).Clone(), 1);
    const std::size_t second_kind = Exported(first).size();
    std::vector<unsigned char> bad = bytes;
    PutInt<TypeParam>(bad, second_kind, 3);
    NurbsCurve<TypeParam> back(this->m_s.store);
    EXPECT_FALSE(ImportInto(back, bad));
    ASSERT_EQ(back.SegCount(), 1);
    EXPECT_TRUE(back.Segs().Get(0).IsEqual(this->m_cur->Segs().Get(0)));
}

// Curves of one to four segment slots take their blocks from lists of freed
// ones, whichever way they are made: every block holds its slots, each curve
// reads back as its source, and one grown past its first block (realloc)
// goes back to the list of its new size.
TEST(NurbsCurve, SegmentBlocksHoldTheirSlotsWhenReused)
{
    Square<double> s;
    enum class Make { Ctor, AddSeg, Copy, Import, Grown, Reserved };
    auto segs_of = [&](int n) {
        std::vector<BaseSegment<double>*> out;
        for (int i = 0; i < n; i++)
            out.push_back(NewLine(s.store, i % 2 == 0 ? s.A : s.B, i % 2 == 0 ? s.B : s.A));
        return out;
    };
    // The source: n lines in a block of n slots.
    auto source = [&](int n) {
        Curve cur(new NurbsCurve<double>(s.store));
        for (BaseSegment<double>* seg : segs_of(n))
            cur->AddSeg(seg, n);
        cur->RefreshClosed();
        return cur;
    };
    auto make = [&](Make how, int n) {
        Curve cur;
        switch (how) {
        case Make::Ctor:
            cur.reset(new NurbsCurve<double>(s.store, NewLine(s.store, s.A, s.B)));
            break;
        case Make::AddSeg:
            cur = source(n);
            break;
        case Make::Copy:
            cur.reset(new NurbsCurve<double>(s.store));
            cur->Copy(*source(n));
            break;
        case Make::Import:
            cur.reset(new NurbsCurve<double>(s.store));
            EXPECT_TRUE(ImportInto(*cur, Exported(*source(n))));
            break;
        case Make::Grown:
            cur.reset(new NurbsCurve<double>(s.store, NewLine(s.store, s.A, s.B)));
            for (int i = 1; i < n; i++)
                cur->AddSeg(NewLine(s.store, i % 2 == 0 ? s.A : s.B, i % 2 == 0 ? s.B : s.A), 1);
            cur->RefreshClosed();
            break;
        case Make::Reserved:
            // Room for four first, as a group's inner loop takes it, then a copy.
            cur.reset(new NurbsCurve<double>(s.store));
            cur->ReserveSegs(4);
            cur->Copy(*source(n));
            break;
        }
        return cur;
    };
    const Make kinds[] = {Make::Ctor, Make::AddSeg, Make::Copy, Make::Import, Make::Grown, Make::Reserved};
    for (int round = 0; round < 3; round++) {
        // Each round drops the curves of the one before, so that their
        // blocks wait in the lists, then takes blocks of every size.
        std::vector<Curve> curves;
        for (const Make how : kinds) {
            for (int n = 1; n <= 6; n++) {
                Curve cur = make(how, n);
                const Container<BaseSegment<double>>& segs = cur->Segs();
                ASSERT_GT(segs.CountMem(), 0);
                EXPECT_GE(malloc_usable_size(segs.m_array), std::size_t(segs.CountMem()) * sizeof(void*))
                    << int(how) << " " << n << " round " << round;
                const int count = how == Make::Ctor ? 1 : n;
                EXPECT_EQ(Exported(*cur), Exported(*(how == Make::Ctor ? make(Make::Ctor, 1) : source(count))))
                    << int(how) << " " << n;
                curves.push_back(std::move(cur));
            }
        }
    }
}

template <class T>
class CurveReal : public ::testing::Test {};
TYPED_TEST_SUITE(CurveReal, RealTypes);

// The same walks, boxes and bubbles on both instances.
TYPED_TEST(CurveReal, DistinctPointsBubbleAndEmptyCurve)
{
    using T = TypeParam;
    Square<T> s;
    std::unique_ptr<NurbsCurve<T>> open(NewCurve(
        s.store, {NewBezier(s.store, {s.A, s.B, s.C}, 2, {0, 0, 0, 1, 1, 1}), NewLine(s.store, s.C, s.D)}));
    ASSERT_FALSE(open->IsClosedLocked());
    std::vector<std::pair<int, int>> seen;
    PntTopo pt;
    do {
        seen.emplace_back(pt.EdgI, pt.EdgPntI);
    } while (open->IterUniquePnt(pt));
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(pt.EdgI, 0);
    EXPECT_EQ(pt.EdgPntI, 0);

    open->CalcBubble(e_PAxis(7));
    EXPECT_EQ(open->Bubble().PAxis(), e_PAxis(6));
    EXPECT_EQ(open->Segs().Get(1).m_bubble.PAxis(), e_PAxis(6));

    NurbsCurve<T> empty(s.store);
    empty.RefreshBox();
    EXPECT_FALSE(empty.Box().IsActive());
    EXPECT_FALSE(empty.Bubble().PAxis().Is());
    Vec3<T> n(7, 7, 7);
    CSys<T> cs;
    EXPECT_FALSE(empty.CalcPlaneNorm(n));
    EXPECT_FALSE(empty.CalcCSysAt(cs));
    EXPECT_EQ(n, Vec3<T>(7, 7, 7));
}

// Drawing of knots

TEST(NurbsCurveDraw, KnotValuesOfOpenAndClosedSegments)
{
    Square<double> s;
    orbak_testing::RecordingViewport vp;
    Curve ring(NewCurve(s.store, {NewClosedNurbs(s.store)}));
    ring->DrawEdgKnotsVal(vp, EdgTopo(0, 0, 0), 20, 3);
    const std::size_t closed_labels = vp.texts.size();
    EXPECT_EQ(closed_labels, 3u);
    vp.Clear();
    ring->SegsM().GetM(0).m_closed = false;
    ring->DrawEdgKnotsVal(vp, EdgTopo(0, 0, 0), 20, 3);
    EXPECT_EQ(vp.texts.size(), closed_labels + 1);
    EXPECT_EQ(vp.texts[0].text, "0.00");
    EXPECT_EQ(vp.texts[3].text, "3.00");

    vp.Clear();
    Curve neg(NewCurve(s.store, {NewNurbs(s.store, {s.A, s.B, s.C}, 1, {-0.5, -0.5, 0.25, 1, 1})}));
    neg->DrawEdgKnotsVal(vp, EdgTopo(0, 0, 0), 20, 5);
    ASSERT_EQ(vp.texts.size(), 3u);
    EXPECT_EQ(vp.texts[0].text, "0.50");
    EXPECT_EQ(vp.texts[1].text, "0.25");
    EXPECT_EQ(vp.texts[2].colour, 5);
    // In a perspective view the label sits on the curve.
    EXPECT_EQ(vp.texts[1].p, vp.WorldToPix(Vec3<double>(1, 0, 0)));
}

TEST(NurbsCurveDraw, KnotLabelOfTheLargestValueIsWhole)
{
    Square<double> s;
    orbak_testing::RecordingViewport vp;
    Curve big(NewCurve(s.store, {NewNurbs(s.store, {s.A, s.B}, 1, {0, 0, DBL_MAX, DBL_MAX})}));
    big->DrawEdgKnotsVal(vp, EdgTopo(0, 0, 0), 20, 1);
    ASSERT_EQ(vp.texts.size(), 2u);
    char expect[400];
    std::snprintf(expect, sizeof(expect), "%.2f", DBL_MAX);
    EXPECT_EQ(vp.texts[1].text, expect);
    EXPECT_GT(vp.texts[1].text.size(), 128u);
}

TEST(NurbsCurveDraw, KnotTicksAreThreeAxisLines)
{
    Square<double> s;
    orbak_testing::RecordingViewport vp;
    vp.SetPixSize(0.5);
    Curve cur(NewCurve(s.store, {NewNurbs(s.store, {s.A, s.B, s.E}, 1, {0, 0, 1, 2, 2})}));
    cur->DrawEdgKnots(vp, EdgTopo(0, 0, 0), 4, 2);
    ASSERT_EQ(vp.lines.size(), 9u);
    // Knot 1 lies at B; each tick is 2 x 0.5 x 4 long.
    for (int a = 0; a < 3; a++) {
        const auto& l = vp.lines[3 + a];
        Vec3<double> d;
        d[a] = 2;
        EXPECT_EQ(l.a, Vec3<double>(1, 0, 0) - d);
        EXPECT_EQ(l.b, Vec3<double>(1, 0, 0) + d);
    }
    Curve line(NewCurve(s.store, {NewLine(s.store, s.A, s.B)}));
    EXPECT_ASRT(line->DrawEdgKnots(vp, EdgTopo(0, 0, 0), 4, 2), "AsrtInvalidRef", "\"Invalid reference!\" && false");
}

TEST(NurbsCurveDraw, CurveDrawsEverySegmentAndOneEdgeWithItsText)
{
    Square<double> s;
    orbak_testing::RecordingViewport vp;
    Curve cur(NewCurve(s.store, {NewLine(s.store, s.A, s.B), NewLine(s.store, s.B, s.C)}));
    cur->Draw(vp, 4);
    ASSERT_EQ(vp.lines.size(), 2u);
    EXPECT_EQ(vp.lines[1].a, Vec3<double>(1, 0, 0));
    EXPECT_EQ(vp.lines[1].b, Vec3<double>(1, 1, 0));
    EXPECT_TRUE(vp.texts.empty());
    vp.Clear();
    cur->DrawEdg(vp, EdgTopo(0, 0, 1), "b", 4);
    ASSERT_EQ(vp.lines.size(), 1u);
    ASSERT_EQ(vp.texts.size(), 1u);
    EXPECT_EQ(vp.texts[0].text, "b");
}

TEST(NurbsCurveDraw, ControlPolygonMarksEveryPoint)
{
    Square<double> s;
    orbak_testing::RecordingViewport vp;
    Curve cur(NewCurve(s.store, {NewBezier(s.store, {s.A, s.B, s.C}, 2, {0, 0, 0, 1, 1, 1})}));
    cur->DrawEdgCP(vp, EdgTopo(0, 0, 0), 6, 1);
    ASSERT_EQ(vp.pnts.size(), 3u);
    EXPECT_EQ(vp.pnts[2].p, Vec3<double>(1, 1, 0));
    EXPECT_EQ(vp.pnts[2].size, 6);
    ASSERT_EQ(vp.lines.size(), 2u);
    EXPECT_EQ(vp.lines[1].a, Vec3<double>(1, 1, 0));
    EXPECT_EQ(vp.lines[1].b, Vec3<double>(1, 0, 0));
}

} // namespace

}  // namespace NurbsCurve_test
