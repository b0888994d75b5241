#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SpanPntEval.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/BSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/IterSegFnc.h"
#include "testing/CurveTesting.h"

namespace SpanPntEval_test {

using orbak_testing::FillFreeSegment;

namespace {

template <class T>
class SpanPntEvalTest : public ::testing::Test {};

using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(SpanPntEvalTest, Reals);

// Segments of every kind the evaluator expands, with coordinates up to about
// 10: a rational cubic of three uneven spans, a polynomial quadratic with a
// double knot, a Bezier cubic of two spans, a closed cubic and a line
// (which the evaluator hands to the segment).
template <class T>
struct Case {
    std::string name;
    std::unique_ptr<BaseSegment<T>> seg;
};

template <class T>
std::vector<Case<T>> Segments()
{
    std::vector<Case<T>> out;
    auto* rational = new NurbsSegment<T>();
    FillFreeSegment(*rational,
                    {{-9, 1, 0, 1}, {-4, 8, 2, 0.5}, {0, -7, 1, 2}, {3, 6, -2, 0.8}, {6, -3, 0, 1.5}, {9, 2, 1, 1}}, 3,
                    {0, 0, 0, 0, 0.15, 0.6, 1, 1, 1, 1});
    out.push_back({"rational cubic", std::unique_ptr<BaseSegment<T>>(rational)});
    auto* quadratic = new NurbsSegment<T>();
    FillFreeSegment(*quadratic, {{-8, 0, 0, 1}, {-3, 9, 0, 1}, {2, -9, 0, 1}, {5, 4, 3, 1}, {9, 0, -3, 1}}, 2,
                    {2, 2, 2, 3, 3, 5, 5, 5});
    out.push_back({"quadratic with a double knot", std::unique_ptr<BaseSegment<T>>(quadratic)});
    auto* bezier = new BezierSegment<T>();
    FillFreeSegment(*bezier, {{-7, -7, 1, 1}, {-2, 9, 0, 1}, {0, 0, 4, 1}, {4, -9, 0, 1}, {8, 7, -1, 1}}, 3,
                    {0, 0, 0, 0, 0.4, 1, 1, 1, 1});
    out.push_back({"Bezier cubic", std::unique_ptr<BaseSegment<T>>(bezier)});
    auto* closed = new NurbsSegment<T>();
    FillFreeSegment(*closed,
                    {{5, 0, 0, 1}, {0, 5, 1, 1}, {-5, 0, 0, 1}, {0, -5, -1, 1}, {5, 0, 0, 1}, {0, 5, 1, 1},
                     {-5, 0, 0, 1}},
                    3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    out.push_back({"closed cubic", std::unique_ptr<BaseSegment<T>>(closed)});
    auto* line = new LineSegment<T>();
    line->AllocLinePos(Vec3<T>(T(-3), T(1), T(2)), Vec3<T>(T(7), T(-4), T(0)));
    out.push_back({"line", std::unique_ptr<BaseSegment<T>>(line)});
    return out;
}

template <class T>
T MaxDiff(const Vec3<T>& a, const Vec3<T>& b)
{
    return std::fmax(std::fabs(a.x - b.x), std::fmax(std::fabs(a.y - b.y), std::fabs(a.z - b.z)));
}

// The parameters of a segment: its knots within the range, their neighbours
// a step away, and a regular walk.
template <class T>
std::vector<T> Params(const BaseSegment<T>& seg)
{
    std::vector<T> ts;
    const T a = seg.StartT(), b = seg.EndT();
    for (int i = 0; i <= 200; i++)
        ts.push_back(a + (b - a) * T(i) / T(200));
    if (seg.SegType() != 0) {
        const BKnot<T>& U = seg.Knot();
        for (int i = 0; i < U.Count(); i++) {
            const T k = U.Get(i);
            if (k >= a && k <= b) {
                ts.push_back(k);
                ts.push_back(std::nextafter(k, a));
                ts.push_back(std::nextafter(k, b));
            }
        }
    }
    return ts;
}

} // namespace

// Each span's polynomial is the segment's curve up to the rounding of its
// evaluation: a few units in the last place of the coordinates (about 10).
TYPED_TEST(SpanPntEvalTest, MatchesTheSegmentsPointsOnEverySpan)
{
    using T = TypeParam;
    const T limit = T(64) * std::numeric_limits<T>::epsilon() * T(10);
    for (const Case<T>& c : Segments<T>()) {
        const SpanPntEval<T> eval(*c.seg);
        EXPECT_EQ(eval.StartT(), c.seg->StartT()) << c.name;
        EXPECT_EQ(eval.EndT(), c.seg->EndT()) << c.name;
        T worst = 0;
        for (T t : Params(*c.seg))
            worst = std::fmax(worst, MaxDiff(eval.CalcPnt(t), c.seg->CalcPnt(t)));
        EXPECT_LE(worst, limit) << c.name;
        if (c.seg->SegType() == 0) {
            EXPECT_EQ(worst, T(0)) << c.name;
        }
    }
}

// Beyond the range the segment's own evaluation answers, bit for bit.
TYPED_TEST(SpanPntEvalTest, ParametersBeyondTheRangeGoToTheSegment)
{
    using T = TypeParam;
    for (const Case<T>& c : Segments<T>()) {
        const SpanPntEval<T> eval(*c.seg);
        const T end = c.seg->EndT();
        for (T t : {std::nextafter(end, T(100)), end + T(0.01)}) {
            const Vec3<T> p = eval.CalcPnt(t);
            const Vec3<T> q = c.seg->CalcPnt(t);
            EXPECT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z) << c.name << " " << t;
        }
    }
}

// At a knot the span is the one the span search takes, whichever span was
// used last: a point depends on its parameter alone.
TYPED_TEST(SpanPntEvalTest, APointDependsOnItsParameterOnly)
{
    using T = TypeParam;
    for (const Case<T>& c : Segments<T>()) {
        if (c.seg->SegType() == 0)
            continue;
        const BKnot<T>& U = c.seg->Knot();
        for (int i = 0; i < U.Count(); i++) {
            const T k = U.Get(i);
            if (!(k >= c.seg->StartT() && k <= c.seg->EndT()))
                continue;
            const SpanPntEval<T> before(*c.seg);
            const SpanPntEval<T> after(*c.seg);
            before.CalcPnt(std::nextafter(k, c.seg->StartT()));
            after.CalcPnt(std::nextafter(k, c.seg->EndT()));
            const Vec3<T> p = before.CalcPnt(k);
            const Vec3<T> q = after.CalcPnt(k);
            EXPECT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z) << c.name << " at " << k;
        }
    }
}

// The interval search over the evaluator finds the segment's own nearest
// point: the distances agree to rounding, the places as far as a flat
// minimum fixes them.
TYPED_TEST(SpanPntEvalTest, TheIntervalSearchFindsTheSegmentsNearestPoint)
{
    using T = TypeParam;
    const double dist = std::is_same_v<T, double> ? 1e-12 : 2e-5;
    const double place = std::is_same_v<T, double> ? 1e-6 : 5e-3;
    std::mt19937 rng(20);
    std::uniform_real_distribution<double> coord(-12, 12), unit(0, 1);
    for (const Case<T>& c : Segments<T>()) {
        if (c.seg->SegType() == 0)
            continue;
        const SpanPntEval<T> eval(*c.seg);
        const double a = c.seg->StartT(), b = c.seg->EndT();
        for (int i = 0; i < 200; i++) {
            const Vec3<T> P(T(coord(rng)), T(coord(rng)), T(coord(rng)));
            double t0 = a + (b - a) * unit(rng), t1 = a + (b - a) * unit(rng);
            if (t0 > t1)
                std::swap(t0, t1);
            SegCut<T> fast, plain;
            const T big = std::numeric_limits<T>::max();
            const bool found = IterateSegPntFnc(fast, P, eval, T(t0), T(t1), big);
            ASSERT_EQ(found, c.seg->CalcNearPntRange(plain, P, T(t0), T(t1), big)) << c.name << " " << i;
            if (!found)
                continue;
            EXPECT_NEAR(fast.m_dist, plain.m_dist, dist * 10) << c.name << " " << i;
            EXPECT_LE(MaxDiff(fast.Pos(), plain.Pos()), T(place * 10)) << c.name << " " << i;
        }
    }
}

namespace {

// A sample of the search with z, reached through its virtual calls (their
// bodies are the library's own).
template <class T>
struct WithZ final : IterPosDistFunctor<T> {
    using Sq = SegPntDistSqF<T, SpanPntEval<T>>;
    mutable Sq f;

    WithZ(const SpanPntEval<T>& eval, const Vec3<T>& P, T& bound) : f(eval, P, bound) {}
    void Calc(T t) override
    {
        IterPosDistFunctor<T>& g = f;
        g.Calc(t);
        static_cast<IterPosDistFunctor<T>&>(*this) = g;
    }
    bool IsBubbleInBound(const IterPosDistFunctor<T>& other) const override
    {
        IterPosDistFunctor<T>& g = f;
        g = *this;
        return g.IsBubbleInBound(other);
    }
    bool IsBetter(const IterPosDistFunctor<T>& other) const override { return Greater(other.m_dist, this->m_dist); }
    static bool Greater(T a, T b) { return Sq::Greater(a, b); }
    static T Dist(const IterPosDistFunctor<T>& s) { return Sq::Dist(s); }
};

// The interval search with z, as it runs on any curve.
template <class T>
bool SearchWithZ(SegCut<T>& r, const Vec3<T>& P, const SpanPntEval<T>& eval, T t0, T t1, T bound)
{
    const T lo = eval.StartT() > t0 ? eval.StartT() : t0;
    const T hi = eval.EndT() < t1 ? eval.EndT() : t1;
    if (!(lo < hi))
        return false;
    using F = WithZ<T>;
    T b = bound;
    F F0(eval, P, b), F1(eval, P, b), F2(eval, P, b), F3(eval, P, b), F4(eval, P, b);
    if (!Iterate5PntRange(F0, F1, F2, F3, F4, lo, hi))
        return false;
    r.m_t = F2.m_t;
    r.m_dist = F::Dist(F2);
    r.ChangePos(F2.m_pos);
    return true;
}

template <class T>
auto Bits(T v)
{
    return std::bit_cast<std::conditional_t<std::is_same_v<T, double>, std::uint64_t, std::uint32_t>>(v);
}

} // namespace

// A plane curve in z = 0 and a target there are searched without z: the
// answer is the search's with z bit for bit, the sign of the zero z too, and
// a search the bound drops leaves the record. A curve that leaves the plane
// by a hair, or a target off it, takes the search with z.
TYPED_TEST(SpanPntEvalTest, TheSearchInThePlaneZ0IsTheSearchWithZ)
{
    using T = TypeParam;
    std::vector<Case<T>> cases;
    for (const double lift : {0.0, -0.0, 1e-30}) {
        auto* flat = new NurbsSegment<T>();
        FillFreeSegment(*flat,
                        {{-9, 1, 0, 1}, {-4, 8, -0.0, 0.5}, {0, -7, lift, 2}, {3, 6, 0, 0.8}, {6, -3, 0, 1.5}, {9, 2, 0, 1}},
                        3, {0, 0, 0, 0, 0.15, 0.6, 1, 1, 1, 1});
        cases.push_back({"rational cubic lifted by " + std::to_string(lift), std::unique_ptr<BaseSegment<T>>(flat)});
    }
    auto* bezier = new BezierSegment<T>();
    FillFreeSegment(*bezier, {{-7, -7, 0, 1}, {-2, 9, 0, 1}, {0, 0, 0, 1}, {4, -9, 0, 1}, {8, 7, 0, 1}}, 3,
                    {0, 0, 0, 0, 0.4, 1, 1, 1, 1});
    cases.push_back({"Bezier cubic", std::unique_ptr<BaseSegment<T>>(bezier)});
    EXPECT_TRUE(SpanPntEval<T>(*cases[0].seg).IsFlatZ());
    EXPECT_TRUE(SpanPntEval<T>(*cases[1].seg).IsFlatZ());
    EXPECT_FALSE(SpanPntEval<T>(*cases[2].seg).IsFlatZ());
    std::mt19937 rng(21);
    std::uniform_real_distribution<double> coord(-12, 12), unit(-0.1, 1.1);
    int found_flat = 0;
    for (const Case<T>& c : cases) {
        const SpanPntEval<T> eval(*c.seg);
        const double a = c.seg->StartT(), b = c.seg->EndT();
        for (int i = 0; i < 300; i++) {
            const double z = i % 3 == 0 ? 0.0 : (i % 3 == 1 ? -0.0 : coord(rng));
            const Vec3<T> P(T(coord(rng)), T(coord(rng)), T(z));
            double t0 = a + (b - a) * unit(rng), t1 = a + (b - a) * unit(rng);
            if (t0 > t1)
                std::swap(t0, t1);
            // Every fourth search bounded below most distances.
            const T bound = i % 4 == 0 ? T(2) : std::numeric_limits<T>::max();
            SegCut<T> fast, plain;
            fast.m_t = plain.m_t = T(-7);
            const bool found = IterateSegPntFnc(fast, P, eval, T(t0), T(t1), bound);
            ASSERT_EQ(found, SearchWithZ(plain, P, eval, T(t0), T(t1), bound)) << c.name << " " << i;
            if (!found) {
                EXPECT_EQ(fast.m_t, T(-7)) << c.name << " " << i;
                continue;
            }
            found_flat += eval.IsFlatZ() && P.z == T(0) ? 1 : 0;
            EXPECT_EQ(Bits(fast.m_t), Bits(plain.m_t)) << c.name << " " << i;
            EXPECT_EQ(Bits(fast.m_dist), Bits(plain.m_dist)) << c.name << " " << i;
            for (int k = 0; k < 3; k++)
                EXPECT_EQ(Bits(fast.Pos()[k]), Bits(plain.Pos()[k])) << c.name << " " << i << " " << k;
        }
    }
    EXPECT_GT(found_flat, 100);
}

} // namespace SpanPntEval_test
