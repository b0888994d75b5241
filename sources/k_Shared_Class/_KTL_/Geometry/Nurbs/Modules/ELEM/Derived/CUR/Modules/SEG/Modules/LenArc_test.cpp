#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/LenArc.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "testing/AsrtDeath.h"

namespace LenArc_test {

namespace {

using V3 = Vec3<double>;

void FillSeg(NurbsSegment<double>& s, const std::vector<V3>& pts, int p, std::initializer_list<double> U)
{
    s.AllocP(int(pts.size()));
    int i = 0;
    for (const V3& q : pts)
        s.m_pw.GetM(i++).Alloc(q, -1);
    s.m_U.m_p = p;
    for (double u : U)
        s.m_U.AddItemToArray(u, 8);
}

TEST(LenArc, ArcThroughThreePoints)
{
    // A half circle of radius 1, and points on a line.
    EXPECT_NEAR(LenArc<double>::CalcArcLen3P(V3(-1, 0, 0), V3(0, 1, 0), V3(1, 0, 0)), M_PI, 1e-15);
    EXPECT_EQ(LenArc<double>::CalcArcLen3P(V3(0, 0, 0), V3(1, 0, 0), V3(2, 0, 0)), 2.0);
    EXPECT_EQ(LenArc<double>::CalcArcLen3P(V3(0, 0, 0), V3(1, 1, 0), V3(0, 0, 0)), 0.0);
}

TEST(LenArc, PolylineSpansConvergeAtOnce)
{
    NurbsSegment<double> s;
    FillSeg(s, {V3(0, 0, 0), V3(3, 4, 0), V3(3, 4, 2)}, 1, {0, 0, 0.5, 1, 1});
    s.AllocLen(1e-10);
    EXPECT_EQ(s.m_lenarc.Count(), 4);
    EXPECT_NEAR(s.CalcLength(), 7.0, 1e-14);
    EXPECT_NEAR(s.CalcLengthAtT(0.75), 6.0, 1e-14);
    EXPECT_NEAR(s.CalcTAtLength(6.0), 0.75, 1e-9);
    EXPECT_EQ(s.CalcTAtLength(0.0), 0.0);
    EXPECT_EQ(s.CalcTAtLength(-2.0), 0.0);
    EXPECT_EQ(LenArc<double>::FindAtT(s.m_lenarc, -1.0), 0);
    EXPECT_EQ(LenArc<double>::FindAtT(s.m_lenarc, 0.6), 2);
    EXPECT_EQ(LenArc<double>::FindAtT(Container<LenArc<double>>(), 0.6), -1);
    EXPECT_ASRT(s.AllocLen(1e-10), "AllocLen", "len.Count()==0");
}

TEST(LenArc, DoubleInnerKnotGivesAPieceOfLengthZero)
{
    NurbsSegment<double> s;
    FillSeg(s, {V3(0, 0, 0), V3(1, 2, 0), V3(2, 0, 0), V3(3, 2, 0), V3(4, 0, 0)}, 2,
            {0, 0, 0, 0.5, 0.5, 1, 1, 1});
    s.AllocLen(1e-10);
    bool zero = false;
    double before = 0;
    for (int i = 0; i < s.m_lenarc.Count(); i++) {
        const LenArc<double>& a = s.m_lenarc.Get(i);
        zero = zero || (a.m_length == 0 && a.m_t0 == 0.5);
        EXPECT_EQ(a.m_length_before, before);
        before += a.m_length;
    }
    EXPECT_TRUE(zero);
    EXPECT_NEAR(s.CalcTAtLength(s.CalcLength()), 1.0, 1e-9);
}

TEST(LenArc, ReadsOfAnEmptyTableStop)
{
    NurbsSegment<double> s;
    FillSeg(s, {V3(0, 0, 0), V3(1, 2, 0), V3(2, 0, 0)}, 2, {0, 0, 0, 1, 1, 1});
    EXPECT_ASRT(s.CalcLength(), "CalcLength", "len.Count()");
    EXPECT_ASRT(s.CalcTAtLength(1.0), "CalcLengthT", "len.Count()");
}

TEST(LenArc, LengthAtThePieceStartIsItsStartLength)
{
    NurbsSegment<double> s;
    FillSeg(s, {V3(0, 0, 0), V3(3, 4, 0), V3(3, 4, 2)}, 1, {0, 0, 0.5, 1, 1});
    s.AllocLen(1e-10);
    for (int i = 0; i < s.m_lenarc.Count(); i++) {
        const LenArc<double>& a = s.m_lenarc.Get(i);
        EXPECT_EQ(s.CalcLengthAtT(a.m_t0), a.m_length_before) << i;
    }
}

TEST(LenArc, TwoControlPointsMeasureTheChordWithoutATable)
{
    // A degree 1 NURBS segment with an empty table: both lengths are chords.
    NurbsSegment<double> s;
    FillSeg(s, {V3(1, 1, 0), V3(4, 5, 0)}, 1, {0, 0, 2, 2});
    ASSERT_EQ(s.m_lenarc.Count(), 0);
    EXPECT_EQ(s.CalcLength(), 5.0);
    EXPECT_EQ(s.CalcLengthAtT(1.0), 2.5);
    EXPECT_EQ(LenArc<double>::CalcLength(s.m_lenarc, s, 0.5), 1.25);
}

// A copy measured like its source takes the table AllocLen would build for
// it: the source's when knots, points and tolerance match, else its own.
TEST(LenArc, MeasuredLikeASourceBuildsTheTableOfItsOwnCurve)
{
    NurbsSegment<double> src;
    FillSeg(src, {V3(0, 0, 0), V3(1, 2, 0), V3(3, 2, 1), V3(4, 0, 0)}, 3, {0, 0, 0, 0, 1, 1, 1, 1});
    src.AllocLen(1e-10);
    struct Case {
        const char* name;
        double tol;
        V3 moved;  // the new place of control point 1
        double knot;  // the new last knot
    };
    const Case cases[] = {
        {"alike", 1e-10, V3(1, 2, 0), 1},
        {"another tolerance", 1e-3, V3(1, 2, 0), 1},
        {"a moved point", 1e-10, V3(1, 2.5, 0), 1},
        {"other knots", 1e-10, V3(1, 2, 0), 2},
    };
    for (const Case& c : cases) {
        NurbsSegment<double> twin;
        FillSeg(twin, {V3(0, 0, 0), c.moved, V3(3, 2, 1), V3(4, 0, 0)}, 3, {0, 0, 0, 0, c.knot, c.knot, c.knot, c.knot});
        NurbsSegment<double> fresh;
        FillSeg(fresh, {V3(0, 0, 0), c.moved, V3(3, 2, 1), V3(4, 0, 0)}, 3, {0, 0, 0, 0, c.knot, c.knot, c.knot, c.knot});
        twin.AllocLenLike(src, c.tol);
        fresh.AllocLen(c.tol);
        ASSERT_EQ(twin.m_lenarc.Count(), fresh.m_lenarc.Count()) << c.name;
        for (int i = 0; i < fresh.m_lenarc.Count(); i++) {
            EXPECT_EQ(twin.m_lenarc.Get(i).m_t0, fresh.m_lenarc.Get(i).m_t0) << c.name << " " << i;
            EXPECT_EQ(twin.m_lenarc.Get(i).m_length, fresh.m_lenarc.Get(i).m_length) << c.name << " " << i;
        }
        EXPECT_EQ(twin.CalcTAtLength(1.5), fresh.CalcTAtLength(1.5)) << c.name;
    }
}

// The parameter at length l as the search finds it, every sample measured
// anew through CalcPnt: the piece holding l, its bracket cut into quarters,
// narrowed round the sample of least error until it has collapsed.
double SearchedTAtLength(const NurbsSegment<double>& seg, double l)
{
    if (l <= 0)
        return seg.StartT();
    const LenArc<double>& a = seg.m_lenarc.Get(LenArc<double>::FindAtLength(seg.m_lenarc, l));
    const auto error = [&](double t) {
        const double arc = LenArc<double>::CalcArcLen3P(a.m_p0, seg.CalcPnt((t + a.m_t0) * 0.5), seg.CalcPnt(t));
        return std::fabs(l - a.m_length_before - arc);
    };
    double s[5] = {a.m_t0, 0, 0, 0, a.m_t1};
    double e[5] = {std::fabs(l - a.m_length_before), 0, 0, 0, std::fabs(l - (a.m_length_before + a.m_length))};
    int k = 0;
    for (int iter = 0; iter <= 65; iter++) {
        if (iter > 0) {
            if (s[k] - s[0] <= 0 && s[4] - s[k] <= 0)
                return s[k];
            const int lo = k == 0 ? 0 : k - 1, hi = k == 4 ? 4 : k + 1;
            const double s0 = s[lo], s4 = s[hi], e0 = e[lo], e4 = e[hi];
            s[0] = s0;
            s[4] = s4;
            e[0] = e0;
            e[4] = e4;
        }
        const double q = (s[4] - s[0]) * 0.25;
        for (int j = 1; j <= 3; j++) {
            s[j] = s[j - 1] + q;
            e[j] = error(s[j]);
        }
        k = e[1] < e[0] ? 1 : 0;
        for (int j = 2; j <= 4; j++)
            if (e[j] < e[k])
                k = j;
    }
    return s[k];
}

// The same curve, its points taken only through CalcPnt: the search then
// reads none of its knots or weights itself.
class PlainPntSeg : public NurbsSegment<double> {
public:
    bool IsNSEG() const override { return false; }
};

// Tables and length inversion read a NURBS segment's points within a span
// directly; the pieces and parameters are those of the points through
// CalcPnt, bit for bit, also where a search reaches a knot or the ends of the
// valid range. The search meets many samples again as its bracket narrows
// and takes their errors as found before: its parameters are those of
// measuring every sample anew, on arcs like a stair's path too.
TEST(LenArc, TableAndInversionOfANurbsSegmentAreThoseOfItsPointsThroughCalcPnt)
{
    struct Case {
        const char* name;
        std::vector<V3> pts;
        std::initializer_list<double> weights;
        int p;
        std::initializer_list<double> U;
    };
    // A quarter circle of radius r fitted through five points, as a stair's
    // path arc is.
    const auto arc = [](double r) {
        std::vector<V3> pts;
        for (int i = 0; i < 5; i++) {
            const double t = M_PI / 2 * i / 4;
            pts.push_back(V3(r * std::cos(t), r * std::sin(t), 0));
        }
        return pts;
    };
    const Case cases[] = {
        {"inner arc", arc(0.5), {1, 1, 1, 1, 1}, 3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}},
        {"outer arc", arc(1), {1, 1, 1, 1, 1}, 3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}},
        {"polyline", {V3(0, 0, 0), V3(3, 4, 0), V3(3, 4, 2), V3(5, 1, 2)}, {1, 1, 1, 1}, 1, {0, 0, 0.3, 0.5, 1, 1}},
        {"rational quadratic, double knot",
         {V3(0, 0, 0), V3(1, 2, 0), V3(2, 0, 1), V3(3, 2, 0), V3(4, 0, 0)},
         {1, 0.7, 1.3, 0.9, 1},
         2,
         {0, 0, 0, 0.5, 0.5, 1, 1, 1}},
        {"rational cubic, uneven spans",
         {V3(0, 0, 0), V3(1, 2, 0), V3(3, 2, 1), V3(4, 0, 0), V3(6, -1, 2), V3(7, 1, 1)},
         {1, 2, 0.5, 1, 1.5, 1},
         3,
         {0, 0, 0, 0, 0.2, 0.7, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        NurbsSegment<double> nseg;
        PlainPntSeg plain;
        for (NurbsSegment<double>* seg : {&nseg, static_cast<NurbsSegment<double>*>(&plain)}) {
            FillSeg(*seg, c.pts, c.p, c.U);
            int i = 0;
            for (double w : c.weights)
                seg->ChangeWeight(i++, w);
            seg->AllocLen(1e-10);
        }
        ASSERT_EQ(nseg.m_lenarc.Count(), plain.m_lenarc.Count()) << c.name;
        for (int i = 0; i < nseg.m_lenarc.Count(); i++) {
            EXPECT_EQ(nseg.m_lenarc.Get(i).m_t0, plain.m_lenarc.Get(i).m_t0) << c.name << " " << i;
            EXPECT_EQ(nseg.m_lenarc.Get(i).m_length, plain.m_lenarc.Get(i).m_length) << c.name << " " << i;
        }
        const double L = nseg.CalcLength();
        std::vector<double> lengths;
        for (int k = 0; k <= 96; k++)
            lengths.push_back(L * k / 96);
        // Piece starts: a search there brackets a knot or the range's start.
        for (int i = 0; i < nseg.m_lenarc.Count(); i++) {
            const double b = nseg.m_lenarc.Get(i).m_length_before;
            lengths.insert(lengths.end(), {b, std::nextafter(b, 0.0), std::nextafter(b, 2 * L)});
        }
        for (double l : lengths) {
            EXPECT_EQ(nseg.CalcTAtLength(l), plain.CalcTAtLength(l)) << c.name << " at " << l;
            EXPECT_EQ(nseg.CalcTAtLength(l), SearchedTAtLength(nseg, l)) << c.name << " at " << l;
        }
    }
}

} // namespace

}  // namespace LenArc_test
