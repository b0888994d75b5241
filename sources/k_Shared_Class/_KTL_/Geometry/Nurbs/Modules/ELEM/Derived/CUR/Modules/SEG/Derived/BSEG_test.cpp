#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/BSEG.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Lang/MemBlock.h"
#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace BSEG_test {

using orbak_testing::FillFreeSegment;
using orbak_testing::FillKnotVector;

namespace {

using V3 = Vec3<double>;
using Seg = std::unique_ptr<BaseSegment<double>>;

bool Near(const V3& a, const V3& b, double tol)
{
    return (a - b).Length() <= tol;
}

const double kRootHalf = std::sqrt(0.5);

// The unit quarter circle from (1, 0, 0) to (0, 1, 0).
struct QuarterCircle : NurbsSegment<double> {
    QuarterCircle() { FillFreeSegment(*this, {{1, 0, 0, 1}, {1, 1, 0, kRootHalf}, {0, 1, 0, 1}}, 2, {0, 0, 0, 1, 1, 1}); }
};


// A closed quadratic of four distinct points on the unit square, all free.
struct ClosedQuad : NurbsSegment<double> {
    ClosedQuad()
    {
        FillFreeSegment(*this, {{0, 0, 0, 1}, {1, 0, 0, 2}, {1, 1, 0, 1}, {0, 1, 0, 3}, {0, 0, 0, 1}, {1, 0, 0, 2}}, 2,
                  {-2, -1, 0, 1, 2, 3, 4, 5, 6});
    }
};

TEST(BezierSegment, CopiesLinesAndBeziersOnly)
{
    QuarterCircle c;
    BezierSegment<double> b;
    EXPECT_ASRT(b.Copy(c, false), "Copy", "false");
    LineSegment<double> line;
    line.AllocLinePos(V3(0, 0, 0), V3(2, 0, 0));
    b.Copy(line, false);
    EXPECT_EQ(b.SegType(), 1);
    EXPECT_EQ(b.CalcPnt(0.5), V3(1, 0, 0));
    EXPECT_EQ(b.Degree(), 1);
    Seg clone(b.Clone());
    EXPECT_TRUE(b.IsEqual(*clone));
    EXPECT_ASRT(b.CloneMove(V3(1, 0, 0), 1), "CloneMove", "false");
    EXPECT_ASRT(b.Move(V3(1, 0, 0)), "Move", "false && \"TODO\"");
}

TEST(BezierSegmentDeath, OffsetsAreTheNurbsSegments)
{
    QuarterCircle c;
    BezierSegment<double> b(c.m_pw, c.m_U);
    BezierSegment<double> empty;
    Vec2<double> v;
    DynamicArray<bool> flags;
    Container<DynamicArray<double>> runs;
    EXPECT_ASRT(empty.AllocOffsetIsoSegCS(0, c, nullptr, 1), "AllocOffsetIsoSegCS", "false");
    EXPECT_ASRT(b.CalcOffsetPntVelocityAcwCS(v, 0, nullptr, 0.5, 1), "CalcOffsetPntVelocityAcwCS", "false");
    EXPECT_ASRT(b.IsOffsetParamValid(0, nullptr, 0.5, 1), "IsOffsetParamValid", "false");
    EXPECT_ASRT(b.IsOffsetSubSegValid(flags, DynamicArray<double>(), 0, nullptr, 1), "IsOffsetSubSegValid", "false");
    EXPECT_ASRT(b.CalculateValidOffsetSubIntervals(runs, DynamicArray<double>(), flags, 0, nullptr, 1),
                "CalculateValidOffsetSubIntervals", "false");
}

TEST(BezierSegment, AgreesWithTheNurbsOfUnitWeights)
{
    NurbsSegment<double> n;
    FillFreeSegment(n, {{0, 0, 0, 1}, {0, 3, 0, 1}, {3, 3, 1, 1}, {3, 0, 0, 1}, {5, 1, 0, 1}}, 3,
              {0, 0, 0, 0, 0.4, 1, 1, 1, 1});
    BezierSegment<double> b(n.m_pw, n.m_U);
    EXPECT_TRUE(b.IsBox());
    for (double t : {0.0, 0.1, 0.4, 0.77, 1.0}) {
        EXPECT_TRUE(Near(b.CalcPnt(t), n.CalcPnt(t), 1e-14)) << t;
        EXPECT_TRUE(Near(b.CalcPntDer1(t).m_norm, n.CalcPntDer1(t).m_norm, 1e-12)) << t;
        EXPECT_TRUE(Near(b.CalcPntDer2(t).m_norm, n.CalcPntDer2(t).m_norm, 1e-11)) << t;
    }
    b.AllocLen(1e-10);
    n.AllocLen(1e-10);
    EXPECT_NEAR(b.CalcLength(), n.CalcLength(), 1e-12);
    EXPECT_NEAR(b.CalcIsoLength(), n.CalcIsoLength(), 1e-12);
    Seg asNurbs(new NurbsSegment<double>());
    asNurbs->Copy(b, false);
    EXPECT_TRUE(Near(asNurbs->CalcPnt(0.3), b.CalcPnt(0.3), 1e-15));

    // Closed all-free: n - p new store points, the repeats share them.
    ClosedQuad cq;
    BezierSegment<double> cb(cq.m_pw, cq.m_U);
    ASSERT_TRUE(cb.m_closed);
    Points<double> store;
    cb.RefreshNewPnt(store);
    EXPECT_EQ(store.PntsArray().Count(), 4);
    EXPECT_EQ(cb.Pnt(5), cb.Pnt(1));
    Seg pnts(cb.ClonePnts(store, 2));
    EXPECT_EQ(pnts->Count(), 6);
    EXPECT_TRUE(pnts->m_closed);
}

TEST(BezierSegment, RecordRoundTrip)
{
    Points<double> store;
    for (int i = 0; i < 6; i++)
        store.AddPnt(V3(i, i * i, 1));
    NurbsSegment<double> n;
    FillFreeSegment(n, {{0, 0, 1, 1}, {1, 1, 1, 1}, {2, 4, 1, 1}}, 2, {0, 0, 0, 1, 1, 1});
    BezierSegment<double> b(n.m_pw, n.m_U);
    for (int i = 0; i < 3; i++)
        b.PM(i).m_pnt = i + 1;
    b.RefreshPos(store);
    MemBlock block(64);
    MemBlockWriter w(block);
    ASSERT_TRUE(b.Export(w));
    EXPECT_EQ(block.Size(), 4u + 3 * 12 + 8 + 6 * 8);
    BezierSegment<double> back;
    MemBlockReader r(block);
    ASSERT_TRUE(back.Import(r, 0));
    back.RefreshPos(store);
    EXPECT_TRUE(back.IsEqual(b));
}

// Insertion and removal on plain points: the clone stays a Bezier segment
// with the same curve, and removal by index gives the points back.
TEST(BezierSegment, KnotClonesKeepTheCurve)
{
    for (bool closed : {false, true}) {
        NurbsSegment<double> n;
        if (closed)
            FillFreeSegment(n, {{0, 0, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}, {0, 0, 0, 1}, {1, 0, 0, 1}}, 2,
                      {-2, -1, 0, 1, 2, 3, 4, 5, 6});
        else
            FillFreeSegment(n, {{0, 0, 0, 1}, {0, 3, 0, 1}, {3, 3, 1, 1}, {3, 0, 0, 1}, {5, 1, 0, 1}}, 3,
                      {0, 0, 0, 0, 0.4, 1, 1, 1, 1});
        BezierSegment<double> b(n.m_pw, n.m_U);
        ASSERT_EQ(b.m_closed, closed);
        const double u = closed ? 3.5 : 0.7;
        DynamicArray<double> knots;
        knots.AddItemToArray(u, 2);
        Seg more(b.CloneInsertKnot(knots));
        EXPECT_TRUE(more->IsBSEG());
        EXPECT_EQ(more->Count(), b.Count() + 1);
        for (int k = 0; k <= 20; k++) {
            const double t = b.StartT() + (b.EndT() - b.StartT()) * k / 20;
            EXPECT_TRUE(Near(more->CalcPnt(t), b.CalcPnt(t), 1e-12)) << closed << " " << t;
        }
        int r = 0;
        while (more->Knot().Get(r) != u)
            r++;
        DynamicArray<int> removeI;
        removeI.AddItemToArray(r, 2);
        Seg back(static_cast<BezierSegment<double>*>(more.get())->CloneRemoveKnot(removeI));
        ASSERT_EQ(back->Count(), b.Count());
        for (int i = 0; i < b.Count(); i++)
            EXPECT_TRUE(Near(back->CalcCP(i), b.CalcCP(i), 1e-12)) << closed << " " << i;
        DynamicArray<int> unsorted;
        unsorted.AddItemToArray(r, 2);
        unsorted.AddItemToArray(r - 1, 2);
        EXPECT_ASRT(b.CloneRemoveKnot(unsorted), "CloneRemoveKnot", "removeI.IsSorted()");
    }
}

} // namespace

}  // namespace BSEG_test
