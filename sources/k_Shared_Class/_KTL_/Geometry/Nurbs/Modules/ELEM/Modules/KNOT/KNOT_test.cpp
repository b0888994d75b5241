#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <thread>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/StaticArray.h"
#include "_KTL_/Data_Structures/Arrays/String/DynamicString.h"
#include "testing/AsrtDeath.h"

namespace KNOT_test {

namespace {

template <class T>
void Fill(BKnot<T>& k, int p, std::initializer_list<double> values)
{
    k.m_p = p;
    for (double v : values)
        k.AddItemToArray(T(v), 4);
}

template <class T>
std::vector<double> Values(const DynamicArray<T>& a)
{
    std::vector<double> v;
    for (int i = 0; i < a.Count(); i++)
        v.push_back(a.Get(i));
    return v;
}

void ExpectNear(const std::vector<double>& got, std::initializer_list<double> want, double tol = 1e-15)
{
    ASSERT_EQ(got.size(), want.size());
    int i = 0;
    for (double w : want) {
        EXPECT_NEAR(got[i], w, tol) << "at " << i;
        i++;
    }
}

// 0 0 0 0 1 2 3 3 3 3, the uniform clamped cubic.
template <class T>
void Cubic(BKnot<T>& k)
{
    Fill(k, 3, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3});
}

// -3 .. 6, the uniform periodic cubic of three control points.
template <class T>
void ClosedCubic(BKnot<T>& k)
{
    Fill(k, 3, {-3, -2, -1, 0, 1, 2, 3, 4, 5, 6});
}

template <class T>
class KnotVector : public ::testing::Test {};
using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(KnotVector, RealTypes);

TYPED_TEST(KnotVector, FindSpanHoldsTheParameterWithinTheValidSpans)
{
    using T = TypeParam;
    BKnot<T> k;
    Cubic(k);
    const struct {
        double u;
        int span;
    } cases[] = {{0, 3}, {-5e-11, 3}, {0.5, 3}, {1, 4}, {2.5, 5}, {3, 5}, {3.5, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(k.FindSpan(T(c.u)), c.span) << c.u;

    BKnot<T> dbl;
    Fill(dbl, 2, {0, 0, 0, 1, 1, 2, 2, 2});
    EXPECT_EQ(dbl.FindSpan(T(1)), 4);
}

// A closed quadratic whose seam knot is doubled has a span of zero length at
// one end of its valid range: the ends take the nearest span with length,
// whose basis sums to 1, and every other answer stays.
TYPED_TEST(KnotVector, FindSpanPassesOverAnEmptySpanAtTheSeam)
{
    using T = TypeParam;
    const struct {
        std::initializer_list<double> knots;
        double u;
        int span;
    } cases[] = {
        // Doubled at the start of the range: U[2] = U[3] = 0.
        {{-2, -1, 0, 0, 1, 2, 3, 3, 4}, 0, 3},
        {{-2, -1, 0, 0, 1, 2, 3, 3, 4}, -0.5, 3},
        {{-2, -1, 0, 0, 1, 2, 3, 3, 4}, 0.5, 3},
        {{-2, -1, 0, 0, 1, 2, 3, 3, 4}, 3, 5},
        // Doubled at its end: U[5] = U[6] = 3.
        {{-1, 0, 0, 1, 2, 3, 3, 4, 5}, 3, 4},
        {{-1, 0, 0, 1, 2, 3, 3, 4, 5}, 3.5, 4},
        {{-1, 0, 0, 1, 2, 3, 3, 4, 5}, 0, 2},
        {{-1, 0, 0, 1, 2, 3, 3, 4, 5}, 2.5, 4},
        // A repeated inner knot keeps the span that starts there.
        {{0, 0, 0, 1, 1, 2, 2, 2}, 1, 4},
        // Without a span of length the answers are those of the plain rule.
        {{0, 0, 0, 0, 0, 0}, 0, 2},
        {{0, 0, 0, 0, 0, 0}, -5e-11, 2},
    };
    for (const auto& c : cases) {
        BKnot<T> k;
        Fill(k, 2, c.knots);
        const int span = k.FindSpan(T(c.u));
        EXPECT_EQ(span, c.span) << c.u << " over " << testing::PrintToString(Values(k));
        if (k.Get(span) == k.Get(span + 1))
            continue;
        StaticArray<T, 4> N;
        BKnot<T>::BasisFuns(N, span, k, T(c.u));
        EXPECT_NEAR(double(N.Get(0) + N.Get(1) + N.Get(2)), 1.0, 1e-6) << c.u;
    }
}

TEST(KnotVectorDeath, FindSpanRefusesAParameterBelowTheSlack)
{
    BKnot<double> k;
    Cubic(k);
    EXPECT_ASRT(k.FindSpan(-1e-9), "FindSpan", "(u+0.0000000001)>=DAr<T>::First()");
}

TEST(KnotVector, BasisFunsAndOneBasisFunAgree)
{
    BKnot<double> k;
    Cubic(k);
    StaticArray<double, 4> N;
    BKnot<double>::BasisFuns(N, 4, k, 1.0);
    ExpectNear(std::vector<double>{N.Get(0), N.Get(1), N.Get(2), N.Get(3)}, {0.25, 7.0 / 12, 1.0 / 6, 0});
    BKnot<double>::BasisFuns(N, 3, k, 0.5);
    ExpectNear(std::vector<double>{N.Get(0), N.Get(1), N.Get(2), N.Get(3)}, {0.125, 0.59375, 0.2604166666666667, 0.0208333333333333});
    // A2.4 computes each function alone, from its own triangle.
    for (double u : {0.0, 0.3, 1.0, 1.7, 2.9}) {
        const int span = k.FindSpan(u);
        BKnot<double>::BasisFuns(N, span, k, u);
        for (int r = 0; r <= 3; r++) {
            double one = -1;
            BKnot<double>::OneBasisFun(span - 3 + r, k, one, u);
            EXPECT_NEAR(one, N.Get(r), 1e-15) << u << " " << r;
        }
    }
}

TEST(KnotVector, MultiplicityAndFullMultiplicityKnots)
{
    BKnot<double> k;
    Cubic(k);
    EXPECT_EQ(k.KnotMultiplicity(0), 4);
    EXPECT_EQ(k.KnotMultiplicity(2), 4);
    EXPECT_EQ(k.KnotMultiplicity(9), 4);
    EXPECT_EQ(k.KnotMultiplicity(4), 1);

    DynamicArray<double> params, out;
    for (double t : {1.5, 2.0, 3.0, 7.0})
        params.AddItemToArray(t, 4);
    k.AddFullMultKnots(out, params);
    EXPECT_EQ(Values(out), (std::vector<double>{1.5, 1.5, 1.5, 1.5, 2, 2, 2, 7, 7, 7, 7}));
}

TYPED_TEST(KnotVector, ValidityOfClampedAndClosedVectors)
{
    using T = TypeParam;
    BKnot<T> cubic, closed, deg4, oneEnd;
    Cubic(cubic);
    ClosedCubic(closed);
    Fill(deg4, 4, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1});
    Fill(oneEnd, 3, {0, 0, 0, 0, 1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(cubic.IsValid());
    EXPECT_TRUE(closed.IsValid());
    EXPECT_TRUE(closed.IsClosed());
    EXPECT_FALSE(cubic.IsClosed());
    EXPECT_FALSE(deg4.IsValid());
    EXPECT_FALSE(oneEnd.IsValid());

    // Closed vectors too short for the overlap test are refused.
    BKnot<T> shortClosed;
    Fill(shortClosed, 2, {-2, -1, 0, 1, 2});
    EXPECT_FALSE(shortClosed.IsValid());
}

TEST(KnotVector, ClosedOverlapToleranceIsTenToTheMinusTen)
{
    const struct {
        double err;
        bool valid;
    } cases[] = {{1e-9, false}, {1e-11, true}};
    for (const auto& c : cases) {
        BKnot<double> k;
        ClosedCubic(k);
        k.GetM(0) -= c.err;  // the span before the valid range against the last one
        EXPECT_EQ(k.IsValid(), c.valid) << c.err;
    }
}

TEST(KnotVectorDeath, ClampTestsCheckTheirPreconditions)
{
    BKnot<double> k;
    Fill(k, 3, {0, 0, 0});
    EXPECT_ASRT(k.IsClampedStart(), "IsClampedStart", "DAr<T>::Count()>m_p");
    // Equal outer knots of an end with an inner one that differs: not a
    // clamp but a broken vector, whichever inner knot it is.
    const struct {
        std::initializer_list<double> knots;
        bool start;
    } broken[] = {{{0, 1, 1, 0, 2, 3, 3, 3, 3}, true},
                  {{0, 0, 1, 0, 2, 3, 3, 3, 3}, true},
                  {{0, 0, 0, 0, 2, 3, 1, 3, 3}, false},
                  {{0, 0, 0, 0, 2, 3, 3, 1, 3}, false}};
    for (const auto& c : broken) {
        BKnot<double> b;
        Fill(b, 3, c.knots);
        if (c.start)
            EXPECT_ASRT(b.IsClampedStart(), "IsClampedStart", "DAr<T>::IsSingular(0,m_p)");
        else
            EXPECT_ASRT(b.IsClampedEnd(), "IsClampedEnd", "DAr<T>::IsSingular(DAr<T>::LastI()-m_p,DAr<T>::LastI())");
    }
    BKnot<double> ok;
    Fill(ok, 3, {0, 0, 0, 0, 2, 3, 3, 3, 3});
    EXPECT_TRUE(ok.IsClampedStart() && ok.IsClampedEnd());
    BKnot<double> e;
    EXPECT_ASRT((e.m_p = 1, e.IsEmptyKnot()), "IsEmptyKnot", "(Degree()==0)==DAr<T>::IsEmpty()");
}

TYPED_TEST(KnotVector, DefaultAndLineKnots)
{
    using T = TypeParam;
    BKnot<T> open, closed, line;
    open.AllocDefKnot(3, false, 6);
    closed.AllocDefKnot(3, true, 6);
    line.AllocLineKnot(T(2), T(5));
    ExpectNear(Values(open), {0, 0, 0, 0, 1, 2, 3, 3, 3, 3});
    ExpectNear(Values(closed), {-3, -2, -1, 0, 1, 2, 3, 4, 5, 6});
    ExpectNear(Values(line), {2, 2, 5, 5});
    EXPECT_EQ(line.Degree(), 1);
}

TEST(KnotVectorDeath, FillingNeedsAnEmptyVector)
{
    BKnot<double> k;
    Cubic(k);
    EXPECT_ASRT(k.AllocDefKnot(3, false, 6), "AllocEmpty", "IsEmptyKnot()");
    BKnot<double> e;
    EXPECT_ASRT(e.AllocEmpty(3, 3), "AllocEmpty", "p<Pcount");
    EXPECT_ASRT(e.AllocLineKnot(1, 1), "AllocLineKnot", "startT<endT");
    // A vector emptied by Reset still holds its memory.
    k.Reset();
    EXPECT_ASRT(k.AllocLineKnot(0, 1), "AllocArray", "m_count==0 && m_count_mem==0");
}

TEST(KnotVector, InterpolationKnotsByAveraging)
{
    DynamicArray<double> five, three, two;
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0})
        five.AddItemToArray(t, 8);
    for (double t : {0.0, 0.5, 1.0})
        three.AddItemToArray(t, 8);
    for (double t : {0.0, 1.0})
        two.AddItemToArray(t, 8);
    const struct {
        const DynamicArray<double>* params;
        int p;
        std::vector<double> knots;
    } cases[] = {
        {&five, 3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}},
        {&two, 0, {0, 0, 1, 1}},
        {&three, 0, {0, 0, 0, 1, 1, 1}},
        {&three, 1, {0, 0, 0.5, 1, 1}},
    };
    for (const auto& c : cases) {
        BKnot<double> k;
        k.AllocKnotEq98(*c.params, c.params->Count(), c.p, false, false, false);
        EXPECT_EQ(Values(k), c.knots) << c.p;
    }

    // Closed, odd degree: the parameters continue with their period. Even
    // degree: the knots lie halfway between them.
    DynamicArray<double> loop;
    for (double t : {0.0, 1.0, 3.0, 4.0})
        loop.AddItemToArray(t, 8);
    BKnot<double> closed1, closed2, closed3;
    closed1.AllocKnotEq98(loop, 3, 1, true, false, false);
    EXPECT_EQ(Values(closed1), (std::vector<double>{-1, 0, 1, 3, 4, 5}));
    closed3.AllocKnotEq98(loop, 3, 3, true, false, false);
    EXPECT_EQ(Values(closed3), (std::vector<double>{-4, -3, -1, 0, 1, 3, 4, 5, 7, 8}));
    closed2.AllocKnotEq98(loop, 3, 2, true, false, false);
    EXPECT_EQ(Values(closed2), (std::vector<double>{-3.5, -2, -0.5, 0.5, 2, 3.5, 4.5, 6}));
    for (const BKnot<double>* k : {&closed1, &closed2, &closed3})
        EXPECT_TRUE(k->IsClosed());
}

TEST(KnotVector, ApproximationKnotsOfEquation969)
{
    DynamicArray<double> params;
    for (int i = 0; i < 10; i++)
        params.AddItemToArray(i / 9.0, 10);
    BKnot<double> k;
    k.AllocKnotEq969(params, 5, 3);
    ExpectNear(Values(k), {0, 0, 0, 0, 7.0 / 27, 17.0 / 27, 1, 1, 1, 1});
}

TYPED_TEST(KnotVector, ScaleParamRangeKeepsTheEndsExact)
{
    using T = TypeParam;
    BKnot<T> k;
    Cubic(k);
    k.ScaleParamRange(false, T(0), T(1));
    EXPECT_EQ(Values(k), (std::vector<double>{0, 0, 0, 0, T(1.0 / 3), T(2.0 / 3), 1, 1, 1, 1}));
    EXPECT_TRUE(k.IsNormalized());

    BKnot<T> c;
    ClosedCubic(c);
    c.ScaleParamRange(true, T(0), T(1));
    ExpectNear(Values(c), {-1, -2.0 / 3, -1.0 / 3, 0, 1.0 / 3, 2.0 / 3, 1, 4.0 / 3, 5.0 / 3, 2}, 1e-6);
    EXPECT_TRUE(c.IsValid());
}

TEST(KnotVectorDeath, ScaleParamRangeNeedsTheRightClosedFlag)
{
    BKnot<double> k;
    Cubic(k);
    EXPECT_ASRT(k.ScaleParamRange(true, 0, 1), "ScaleParamRange", "closed == IsClosed()");
}

TEST(KnotVector, OverlapAndShiftOfAClosedVector)
{
    BKnot<double> k;
    ClosedCubic(k);
    EXPECT_EQ(k.OverlapT(5), 2);
    EXPECT_EQ(k.OverlapT(10), 7);
    EXPECT_EQ(k.OverlapT(12), 9);
    EXPECT_EQ(k.OverlapT(0), -3);
    k.ShiftClosed(1);
    EXPECT_EQ(Values(k), (std::vector<double>{-2, -1, 0, 1, 2, 3, 4, 5, 6, 7}));
    k.ShiftClosed(0);
    EXPECT_EQ(k.First(), -2);

    BKnot<double> open;
    Cubic(open);
    EXPECT_ASRT(open.ShiftClosed(1), "ShiftClosed", "IsClosed()");
    EXPECT_ASRT(open.OverlapT(4), "CalcOverlapDivI", "IsClosed()");
}

TEST(KnotVector, ShiftScratchIsPerThread)
{
    // Longer vectors on one thread than the other: each thread's scratch grows on its own.
    auto shift = [](int spans, std::vector<double>* out) {
        BKnot<double> k;
        k.AllocDefKnot(3, true, spans + 3);
        k.ShiftClosed(2);
        *out = Values(k);
    };
    std::vector<double> a, b;
    std::thread ta(shift, 50, &a), tb(shift, 5, &b);
    ta.join();
    tb.join();
    ASSERT_EQ(a.size(), 57u);
    ASSERT_EQ(b.size(), 12u);
    for (size_t i = 0; i < a.size(); i++)
        EXPECT_EQ(a[i], double(i) - 1);
    for (size_t i = 0; i < b.size(); i++)
        EXPECT_EQ(b[i], double(i) - 1);
}

TEST(KnotVector, SpanDivisionLists)
{
    BKnot<double> k, dbl;
    Cubic(k);
    Fill(dbl, 2, {0, 0, 0, 1, 1, 2, 2, 2});
    DynamicArray<double> out;
    k.CalcSpanDivT(out, 2, false);
    EXPECT_EQ(Values(out), (std::vector<double>{0, 0.5, 1, 1.5, 2, 2.5, 3}));
    EXPECT_EQ(out.EmptyMem(), 0);  // reserved exactly
    k.CalcSpanDivT(out, 2, true);
    EXPECT_EQ(Values(out), (std::vector<double>{0, 0.5, 1, 1.5, 2, 2.5}));
    k.CalcSpanDivT(out, 1, false);
    EXPECT_EQ(Values(out), (std::vector<double>{0, 1, 2, 3}));
    dbl.CalcSpanDivT(out, 2, false);
    EXPECT_EQ(Values(out), (std::vector<double>{0, 0.5, 1, 1, 1, 1.5, 2}));
    EXPECT_ASRT(k.CalcSpanDivT(out, 0, false), "CalcSpanDivT", "span_div>=1");
}

TEST(KnotVector, SpanDivisionBetweenTwoParameters)
{
    BKnot<double> k;
    Fill(k, 1, {0, 0, 1, 2, 2});
    const struct {
        double t0, t1;
        std::vector<double> list;
    } cases[] = {
        {0.2, 1.7, {0.2, 0.5, 1, 1.7}},
        {0, 2, {0, 0.5, 1, 1.5, 2}},
        {0.2, 0.4, {0.2, 0.4}},  // one division step
        {1.7, 0.2, {1.7, 0.2}},  // reversed
    };
    for (const auto& c : cases) {
        DynamicArray<double> params;
        k.CalcSpanDivTRange(params, 2, c.t0, c.t1);
        EXPECT_EQ(Values(params), c.list) << c.t0 << " " << c.t1;
    }
}

TEST(KnotVector, IsoParametersAndItems)
{
    BKnot<double> k;
    Cubic(k);
    const double iso[] = {0, 1.0 / 3, 1, 2, 8.0 / 3, 3};
    for (int i = 0; i < 6; i++)
        EXPECT_DOUBLE_EQ(k.IsoT(i, false), iso[i]) << i;
    EXPECT_ASRT(k.IsoOpenT(6), "IsoOpenT", "cpI>=0 && cpI<IsoOpenCount()");

    IdxItemArray<double> items;
    k.CalcIsoItems(items, false);
    ASSERT_EQ(items.Count(), 6);
    EXPECT_EQ(items.Get(5).m_index.Int(), 5);
    EXPECT_EQ(items.Get(5).m_t, 3);

    BKnot<double> c;
    ClosedCubic(c);
    c.CalcIsoItems(items, true);
    ASSERT_EQ(items.Count(), 3);
    const double closedIso[][2] = {{0, 2}, {1, 0}, {2, 1}};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(items.Get(i).m_index.Int(), closedIso[i][0]);
        EXPECT_DOUBLE_EQ(items.Get(i).m_t, closedIso[i][1]);
    }
}

TEST(KnotVector, IsoRanges)
{
    const auto ranges = [](const BKnot<double>& k) {
        DynamicArray<Range<double>> out;
        k.CalcIsoRanges(out);
        std::vector<double> v;
        for (int i = 0; i < out.Count(); i++) {
            v.push_back(out.Get(i).m_start);
            v.push_back(out.Get(i).m_end);
        }
        return v;
    };
    BKnot<double> cubic, one, quad, line;
    Fill(cubic, 3, {0, 0, 0, 0, 1, 2, 2, 2, 2});
    ExpectNear(ranges(cubic), {0, 1.0 / 3, 1.0 / 3, 1, 1, 5.0 / 3, 5.0 / 3, 2});
    Fill(one, 2, {0, 0, 0, 1});  // one control point: no range
    EXPECT_TRUE(ranges(one).empty());
    Fill(quad, 2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    ExpectNear(ranges(quad), {2.5, 3.5, 3.5, 4.5, 4.5, 5.5, 5.5, 6.5, 6.5, 7.5});
    // Degree 1, closed: the last range ends one period after control point 1.
    Fill(line, 1, {-1, 0, 1, 2, 3});
    ExpectNear(ranges(line), {1, 2, 2, 3});

    // Too few iso points leave the list as it was.
    DynamicArray<Range<double>> kept;
    kept.AddItemToArray(Range<double>{7, 8}, 1);
    one.CalcIsoRanges(kept);
    ASSERT_EQ(kept.Count(), 1);
    EXPECT_EQ(kept.Get(0).m_start, 7);
}

TEST(KnotVector, ValidParameterAndControlPointDivision)
{
    BKnot<double> c;
    ClosedCubic(c);
    EXPECT_EQ(c.CalcValidT(-1), 2);
    EXPECT_EQ(c.CalcValidT(4), 1);
    EXPECT_EQ(c.CalcValidT(1.5), 1.5);
    EXPECT_ASRT(c.CalcValidT(7), "CalcValidT", "t>=DAr<T>::First() && t<=DAr<T>::Last()");

    BKnot<double> k;
    Cubic(k);
    // Peaks of the first and the last control point are the valid ends.
    EXPECT_EQ(k.CalcCpPeakT(0, false), 0);
    EXPECT_EQ(k.CalcCpPeakT(5, false), 3);
    // The symmetric hat of control point 3 peaks at its middle knot.
    BKnot<double> wide;
    Fill(wide, 3, {0, 0, 0, 0, 1, 2, 3, 4, 5, 5, 5, 5});
    EXPECT_NEAR(wide.CalcCpPeakT(3, false), 2, 1e-6);
    BKnot<double> line;
    Fill(line, 1, {0, 0, 1, 2, 2});
    EXPECT_EQ(line.CalcCpPeakT(1, false), 1);

    DynamicArray<double> out;
    line.CalcCpDivT(out, 2, false, false);
    EXPECT_EQ(Values(out), (std::vector<double>{0, 0.5, 1, 1.5, 2}));
    line.CalcCpDivT(out, 1, false, true);
    EXPECT_EQ(Values(out), (std::vector<double>{0, 1}));
}

TEST(KnotVector, TextForm)
{
    BKnot<double> k;
    Fill(k, 1, {0, 0, 1, 1});
    DynamicString<char> s;
    k.ToStr(s);
    EXPECT_STREQ(s.String(), "[4] 0.00 0.00 1.00 1.00");
    BKnot<float> big;
    Fill(big, 1, {-12345.678, 0, 1e30, 1e30});
    big.ToStr(s);
    EXPECT_EQ(std::string(s.String()).rfind("[4] -12345.68 0.00 1000000015047466219876688855040.00", 0), 0u);
}

// The knot list of a segment record: the bytes as written and the readers' refusals.

std::vector<unsigned char> BlockBytes(const MemBlock& block)
{
    std::vector<unsigned char> out(block.Size());
    MemBlockReader reader(block);
    if (!out.empty())
        reader.ReadNextRaw(out.data(), out.size());
    return out;
}

template <class T>
std::vector<unsigned char> KnotRecord(std::int32_t p, std::int32_t count, std::initializer_list<double> values)
{
    std::vector<unsigned char> b;
    auto put = [&b](const void* v, size_t n) {
        const unsigned char* c = static_cast<const unsigned char*>(v);
        b.insert(b.end(), c, c + n);
    };
    put(&p, 4);
    put(&count, 4);
    for (double v : values) {
        const T t = T(v);
        put(&t, sizeof(T));
    }
    return b;
}

template <class T>
bool ImportKnot(BKnot<T>& k, const std::vector<unsigned char>& bytes)
{
    MemBlock block(5);  // values straddle the blocks
    MemBlockWriter writer(block);
    writer.WriteNextRaw(bytes.data(), bytes.size());
    MemBlockReader reader(block);
    return k.Import(reader);
}

TYPED_TEST(KnotVector, RecordIsDegreeCountAndValues)
{
    using T = TypeParam;
    BKnot<T> k;
    Fill(k, 1, {0, 0, 1, 1});
    MemBlock block(1024);
    MemBlockWriter writer(block);
    EXPECT_TRUE(k.Export(writer));
    const std::vector<unsigned char> bytes = BlockBytes(block);
    EXPECT_EQ(bytes.size(), 8 + 4 * sizeof(T));  // 40 bytes on double, 24 on float
    EXPECT_EQ(bytes, KnotRecord<T>(1, 4, {0, 0, 1, 1}));

    BKnot<T> back;
    EXPECT_TRUE(ImportKnot(back, bytes));
    EXPECT_EQ(back.Degree(), 1);
    EXPECT_EQ(Values(back), (std::vector<double>{0, 0, 1, 1}));
    // A closed cubic reads back as it was written.
    BKnot<T> closed;
    ClosedCubic(closed);
    MemBlock closed_block(1024);
    MemBlockWriter closed_writer(closed_block);
    closed.Export(closed_writer);
    EXPECT_TRUE(ImportKnot(back, BlockBytes(closed_block)));
    EXPECT_EQ(back.Degree(), 3);
    EXPECT_EQ(Values(back), Values(closed));
}

TYPED_TEST(KnotVector, DamagedRecordsAreRefusedAndLeaveTheVector)
{
    using T = TypeParam;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<unsigned char> cut = KnotRecord<T>(1, 4, {0, 0, 1, 1});
    cut.resize(cut.size() - 1);
    const struct {
        const char* why;
        std::vector<unsigned char> bytes;
    } rows[] = {
        {"degree 0", KnotRecord<T>(0, 2, {0, 1})},
        {"degree 4", KnotRecord<T>(4, 10, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1})},
        {"no degree", {1, 0}},
        {"negative count", KnotRecord<T>(1, -1, {})},
        {"more knots than bytes", KnotRecord<T>(1, 1000, {0, 0, 1, 1})},
        {"cut off in the last knot", cut},
        {"fewer than 2p + 2 knots", KnotRecord<T>(2, 5, {0, 0, 0, 1, 1})},
        {"a NaN knot", KnotRecord<T>(1, 4, {0, 0, nan, 1})},
        {"an infinite knot", KnotRecord<T>(1, 4, {0, 0, 1, inf})},
        {"decreasing knots", KnotRecord<T>(1, 5, {0, 0, 2, 1, 1})},
        {"an empty valid range", KnotRecord<T>(1, 4, {1, 1, 1, 1})},
        {"a clamped start of p + 2 knots", KnotRecord<T>(1, 5, {0, 0, 0, 1, 1})},
        {"a knot beyond 1e15", KnotRecord<T>(1, 4, {0, 0, 1e16, 1e16})},
        {"a range within the knot tolerance", KnotRecord<T>(1, 4, {0, 0, 1e-12, 1e-12})},
        {"a gap below the normal numbers", KnotRecord<T>(1, 5, {0, 0, sizeof(T) == 4 ? 1e-40 : 1e-320, 1, 1})},
        {"clamped at one end only", KnotRecord<T>(1, 4, {0, 0, 1, 2})},
    };
    for (const auto& row : rows) {
        BKnot<T> k;
        Cubic(k);
        EXPECT_FALSE(ImportKnot(k, row.bytes)) << row.why;
        EXPECT_EQ(k.Degree(), 3) << row.why;
        EXPECT_EQ(Values(k), (std::vector<double>{0, 0, 0, 0, 1, 2, 3, 3, 3, 3})) << row.why;
    }
}

TYPED_TEST(KnotVector, ClosedIsoParameterOfTheFirstPointIsTheWrappedOne)
{
    using T = TypeParam;
    BKnot<T> k;
    ClosedCubic(k);
    // n = 10, p = 3: the first control point is the one at n - 1 - 2p = 3.
    EXPECT_EQ(k.IsoT(0, true), k.IsoT(3, true));
    EXPECT_EQ(k.IsoT(0, true), T(2));
    EXPECT_EQ(k.IsoT(1, true), T(0));
    // IsoOpenCount itself passes the closed check and stops at the open one.
    EXPECT_ASRT(k.IsoT(k.IsoOpenCount(), true), "IsoOpenT", "cpI>=0 && cpI<IsoOpenCount()");
    EXPECT_ASRT(k.IsoT(k.IsoOpenCount() + 1, true), "IsoClosedT", "cpI>=0 && cpI<=IsoOpenCount()");
    EXPECT_ASRT(k.IsoT(-1, true), "IsoClosedT", "cpI>=0 && cpI<=IsoOpenCount()");
    EXPECT_ASRT(k.IsoT(-1, false), "IsoOpenT", "cpI>=0 && cpI<IsoOpenCount()");
}


// Each reference value takes at most one knot: a double knot near 0.5 snaps
// once against one 0.5, twice against two.
TYPED_TEST(KnotVector, RoundNumErrSnapsNearKnotsOntoTheReference)
{
    using T = TypeParam;
    const T tol = std::is_same_v<T, float> ? T(1e-6) : T(1e-10);
    const T near = std::is_same_v<T, float> ? T(0.5000001) : T(0.5000000000001);
    for (const std::vector<double>& refs : {std::vector<double>{0, 0.5, 0.6, 1}, std::vector<double>{0, 0.5, 1}}) {
        BKnot<T> k;
        Fill(k, 2, {0, 0, 0, 0.5, 0.6, 1, 1, 1});
        k.GetM(3) = near;
        DynamicArray<T> ref;
        for (double v : refs)
            ref.AddItemToArray(T(v), 4);
        k.RoundNumErr(ref, tol);
        EXPECT_EQ(k.Get(3), T(0.5));
        EXPECT_EQ(k.Get(4), T(0.6));
    }
    for (int twice = 0; twice < 2; twice++) {
        BKnot<T> dbl;
        Fill(dbl, 2, {0, 0, 0, 0.5, 0.5, 1, 1, 1});
        dbl.GetM(3) = near;
        dbl.GetM(4) = near;
        DynamicArray<T> ref;
        for (double v : {0.0, 0.5, 0.5, 1.0})
            if (v != 0.5 || twice || ref.Count() < 2)
                ref.AddItemToArray(T(v), 4);
        dbl.RoundNumErr(ref, tol);
        EXPECT_EQ(dbl.Get(3), T(0.5));
        EXPECT_EQ(dbl.Get(4), twice ? T(0.5) : near);
    }
}

TEST(KnotVectorDeath, RoundNumErrChecksTheResult)
{
    BKnot<double> k;
    Cubic(k);
    DynamicArray<double> ref;
    ref.AddItemToArray(0.1, 4);
    // The first end knot snaps alone and breaks the clamping.
    EXPECT_ASRT(k.RoundNumErr(ref, 0.5), "RoundNumErr", "IsValid()");
}

} // namespace

}  // namespace KNOT_test
