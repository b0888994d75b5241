#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SegChain.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "testing/AsrtDeath.h"
#include "testing/RecordingViewport.h"

namespace SegChain_test {

namespace {

using V3 = Vec3<double>;
using Chain = Container<BaseSegment<double>>;
const double kDeg = std::numbers::pi / 180;

using orbak_testing::RecordingViewport;

CSys<double> World()
{
    CSys<double> cs;
    cs.m_i = V3(1, 0, 0);
    cs.m_j = V3(0, 1, 0);
    cs.m_k = V3(0, 0, 1);
    cs.m_o = V3(0, 0, 0);
    return cs;
}

// Store point i of pts; a chain of lines through the given store indices.
struct LineChain {
    LineChain(std::vector<V3> pts, std::vector<int> path)
    {
        for (const V3& p : pts)
            store.AddPnt(p);
        for (size_t i = 0; i + 1 < path.size(); i++) {
            LineSegment<double>* s = new LineSegment<double>();
            s->AllocLine(store, path[i], path[i + 1]);
            chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem,
                                           static_cast<BaseSegment<double>*>(s), 4);
        }
    }
    Points<double> store;
    Chain chain;
};

TEST(SegChain, ReduceLinesMergesAnOpenRun)
{
    LineChain c({V3(0, 0, 0), V3(1, 0, 0), V3(2, 0, 0), V3(3, 0, 0)}, {0, 1, 2, 3});
    const BaseSegment<double>* last = &c.chain.Get(2);
    EXPECT_EQ(SEG::ReduceLines(c.chain, nullptr, false, kDeg), 2);
    ASSERT_EQ(c.chain.Count(), 1);
    const BaseSegment<double>& s = c.chain.Get(0);
    EXPECT_EQ(&s, last);
    EXPECT_EQ(s.Pnt(0), 0);
    EXPECT_EQ(s.StartCP(), V3(0, 0, 0));
    EXPECT_EQ(s.EndCP(), V3(3, 0, 0));
    EXPECT_EQ(s.Box().m_min, V3(0, 0, 0));
    EXPECT_EQ(s.Box().m_max, V3(3, 0, 0));
}

TEST(SegChain, ReduceLinesOnAClosedSquareAndWithMarksAndDots)
{
    // The bottom side split at (1, 0).
    LineChain sq({V3(0, 0, 0), V3(1, 0, 0), V3(2, 0, 0), V3(2, 2, 0), V3(0, 2, 0)}, {0, 1, 2, 3, 4, 0});
    EXPECT_EQ(SEG::ReduceLines(sq.chain, nullptr, true, kDeg), 1);
    EXPECT_EQ(sq.chain.Count(), 4);

    LineChain marked({V3(0, 0, 0), V3(1, 0, 0), V3(2, 0, 0)}, {0, 1, 2});
    DynamicArray<std::uint8_t> marks;
    for (int i = 0; i < 3; i++)
        marks.AddItemToArray(i == 1, 4);
    EXPECT_EQ(SEG::ReduceLines(marked.chain, &marks, false, kDeg), 0);
    EXPECT_EQ(marked.chain.Count(), 2);

    // A segment of length 0 goes first and is no merge.
    LineChain dot({V3(0, 0, 0), V3(1, 0, 0), V3(1, 0, 0), V3(1, 1, 0)}, {0, 1, 2, 3});
    // Its joint points differ by index: make the chain share them as a curve would.
    dot.chain.GetM(2).PM(0).m_pnt = 1;
    EXPECT_EQ(SEG::ReduceLines(dot.chain, nullptr, false, kDeg), 0);
    EXPECT_EQ(dot.chain.Count(), 2);
}

TEST(SegChain, ShareEndPnt)
{
    struct Case {
        int left, right, want_left, want_right;
        bool changed;
    };
    const Case cases[] = {{5, 7, 5, 5, true}, {-1, 7, 7, 7, true}, {-1, -1, -1, -1, false}, {4, 4, 4, 4, false}};
    for (const Case& c : cases) {
        LineSegment<double> a, b;
        a.AllocLinePos(V3(0, 0, 0), V3(1, 0, 0));
        b.AllocLinePos(V3(2, 0, 0), V3(3, 0, 0));
        a.PM(1).m_pnt = c.left;
        b.PM(0).m_pnt = c.right;
        EXPECT_EQ(SEG::ShareEndPnt<double>(a, b), c.changed);
        EXPECT_EQ(a.Pnt(1), c.want_left);
        EXPECT_EQ(b.Pnt(0), c.want_right);
        if (c.left >= 0 && c.changed) {
            EXPECT_EQ(b.StartCP(), V3(1, 0, 0));
        }
    }
}

TEST(SegChain, RefreshNewPntSharesTheJoint)
{
    Chain chain;
    for (int i = 0; i < 2; i++) {
        LineSegment<double>* s = new LineSegment<double>();
        s->AllocLinePos(V3(i, 0, 0), V3(i + 1, 0, 0));
        chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem,
                                       static_cast<BaseSegment<double>*>(s), 2);
    }
    Points<double> store;
    SEG::RefreshNewPnt(store, chain, false);
    EXPECT_EQ(store.PntsArray().Count(), 3);
    EXPECT_EQ(chain.Get(0).LastPnt(), chain.Get(1).FirstPnt());
}

TEST(SegChain, IsoDivPointsAndClosure)
{
    LineChain c({V3(0, 0, 0), V3(1, 2, 3)}, {0, 1, 0});
    DynamicArray<V3> once, all;
    SEG::IterateIsoDivPoints(once, c.chain, 1, true, true);
    ASSERT_EQ(once.Count(), 2);
    EXPECT_EQ(once.Get(0), V3(0, 0, 0));
    EXPECT_EQ(once.Get(1), V3(1, 2, 3));
    SEG::IterateIsoDivPoints(all, c.chain, 1, true, false);
    ASSERT_EQ(all.Count(), 4);
    EXPECT_EQ(all.Get(2), V3(1, 2, 3));
    EXPECT_EQ(all.Get(3), V3(0, 0, 0));
    EXPECT_ASRT(SEG::IterateIsoDivPoints(all, c.chain, 0, true, false), "IterateIsoDivPoints", "div>=1");

    EXPECT_TRUE(SEG::IsClosedLocked(c.chain, 1e-10));
    LineChain gap({V3(0, 0, 0), V3(1, 0, 0), V3(0.5, 0.5, 0.5)}, {0, 1, 2});
    EXPECT_FALSE(SEG::IsClosedLocked(gap.chain, 0.5));  // exactly the tolerance
    EXPECT_TRUE(SEG::IsClosedLocked(gap.chain, 0.75));
    EXPECT_ASRT(SEG::IsClosedLocked(Chain(), 1.0), "IsClosedLocked", "loop.IsCount()");
}

TEST(SegChain, Calc3pntAndExtendLine)
{
    LineChain c({V3(0, 0, 0), V3(1, 0, 0), V3(1, 1, 0)}, {0, 1, 2, 0});
    V3 prev, cur, next;
    EXPECT_TRUE(SEG::Calc3pnt(prev, cur, next, 1, c.chain));
    EXPECT_EQ(prev, V3(1, 1, 0));
    EXPECT_EQ(cur, V3(0, 0, 0));
    EXPECT_EQ(next, V3(1, 0, 0));
    EXPECT_FALSE(SEG::Calc3pnt(prev, cur, next, 2, c.chain));
    EXPECT_ASRT(SEG::Calc3pnt(prev, cur, next, 0, c.chain), "Calc3pnt", "seg_pnt1I>0");

    NurbsSegment<double> s;
    s.AllocLinePos(V3(0, 0, 0), V3(2, 0, 0));
    std::unique_ptr<BaseSegment<double>> end(SEG::CloneExtendLine(s, 0, 1));
    std::unique_ptr<BaseSegment<double>> start(SEG::CloneExtendLine(s, 1, 1));
    EXPECT_TRUE(end->IsNSEG());
    EXPECT_EQ(end->EndCP(), V3(3, 0, 0));
    EXPECT_EQ(start->StartCP(), V3(-1, 0, 0));
    EXPECT_EQ(start->EndCP(), V3(0, 0, 0));
    EXPECT_EQ(SEG::CloneExtendLine(s, 2, 1), nullptr);
}

TEST(SegChain, DrawSegsOfOneLineDrawsOneLine)
{
    LineChain c({V3(0, 0, 0), V3(1, 0, 0)}, {0, 1});
    RecordingViewport vp;
    CSys<double> cs = World();
    cs.m_o = V3(0, 0, 5);
    SEG::DrawSegs(vp, c.chain, cs, 1);
    ASSERT_EQ(vp.lines.size(), 1u);
    EXPECT_EQ(vp.lines[0].a, V3(0, 0, 5));
    EXPECT_EQ(vp.lines[0].b, V3(1, 0, 5));
    EXPECT_EQ(vp.lines[0].colour, 1);

    // A curved segment: eight pieces per span.
    NurbsSegment<double>* q = new NurbsSegment<double>();
    q->AllocP(3);
    q->m_pw.GetM(0).Alloc(V3(1, 0, 0), -1);
    q->m_pw.GetM(1).Alloc(V3(1, 1, 0), -1);
    q->m_pw.GetM(2).Alloc(V3(0, 1, 0), -1);
    q->m_U.AllocDefKnot(2, false, 3);
    Chain curve;
    curve.m_array = MoveItemToCont(curve.m_array, curve.m_count, curve.m_count_mem,
                                   static_cast<BaseSegment<double>*>(q), 1);
    RecordingViewport vq;
    SEG::DrawSegs(vq, curve, World(), 1);
    EXPECT_EQ(vq.lines.size(), 8u);
}

TEST(SegChain, ToNurbsAndExtend)
{
    Points<double> store;
    store.AddPnt(V3(0, 0, 0));
    store.AddPnt(V3(0, 4, 0));
    LineSegment<double> line;
    line.AllocLine(store, 0, 1);
    line.m_number = 3;
    std::unique_ptr<NurbsSegment<double>> n(line.ToNurbsSegment());
    EXPECT_EQ(n->Degree(), 1);
    EXPECT_EQ(n->Pnt(1), 1);
    EXPECT_EQ(n->Weight(0), 1.0);
    EXPECT_EQ(n->m_number, 3);

    NurbsSegment<double> free;
    free.AllocLinePos(V3(0, 0, 0), V3(2, 0, 0));
    free.Extend(1, 1.5);
    EXPECT_EQ(free.StartCP(), V3(-1.5, 0, 0));
    EXPECT_EQ(free.Box().m_min.x, -1.5);
    free.Extend(0, 0);
    EXPECT_EQ(free.EndCP(), V3(2, 0, 0));
    EXPECT_ASRT(n->Extend(1, 1.0), "Extend", "IsNoPnt()");
}

} // namespace

}  // namespace SegChain_test
