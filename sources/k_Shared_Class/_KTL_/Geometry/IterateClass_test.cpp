#include "_KTL_/Geometry/IterateClass.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace IterateClass_test {

namespace {

// A test sample: value f(t) at the position (t, 0, 0), smaller is better. The
// keep test answers from a list the test sets per interval start (always true
// when none is given) and every evaluation is counted.
template <class T>
struct Probe {
    std::function<T(T)> f;
    std::function<bool(T, T)> keep = [](T, T) { return true; };
    std::vector<T> calls;
};

template <class T>
class ProbeF : public IterPosDistFunctor<T>
{
public:
    explicit ProbeF(Probe<T>& probe) : m_probe(&probe) {}

    void Calc(T t) override
    {
        m_probe->calls.push_back(t);
        this->m_t = t;
        this->m_pos = Vec3<T>(t, 0, 0);
        this->m_dist = m_probe->f(t);
    }
    bool IsBubbleInBound(const IterPosDistFunctor<T>& other) const override
    {
        return m_probe->keep(this->m_t, other.m_t);
    }
    bool IsBetter(const IterPosDistFunctor<T>& other) const override { return this->m_dist < other.m_dist; }

    Probe<T>* m_probe;
};

template <class T>
void Fill(Container<Container<IterPosDistFunctor<T> > >& F5, DynamicArray<T>& rangesT, Probe<T>& probe,
          const std::vector<T>& bounds)
{
    for (T t : bounds)
        rangesT.AddItemToArray(t, 4);
    for (size_t i = 0; i + 1 < bounds.size(); i++) {
        Container<IterPosDistFunctor<T> >& row = F5.AddNew(4);
        for (int k = 0; k < 5; k++)
            row.m_array = MoveItemToCont(row.m_array, row.m_count, row.m_count_mem,
                           static_cast<IterPosDistFunctor<T>*>(new ProbeF<T>(probe)), 5);
    }
}

template <class T>
class Iterate5PntMinTest : public ::testing::Test {
protected:
    Container<Container<IterPosDistFunctor<T> > > F5;
    DynamicArray<T> rangesT;
    Probe<T> probe;

    bool Run(const std::vector<T>& bounds, T tol)
    {
        Fill(F5, rangesT, probe, bounds);
        return IterateClass::Iterate5PntMin(F5, rangesT, tol);
    }
    const IterPosDistFunctor<T>& Answer() const { return F5.Single().Get(2); }
};

using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(Iterate5PntMinTest, Reals);

TYPED_TEST(Iterate5PntMinTest, MiddleMinimumEndsAfterOnePassOfSevenEvaluations)
{
    using T = TypeParam;
    this->probe.f = [](T t) { return (t - T(0.5)) * (t - T(0.5)); };
    EXPECT_TRUE(this->Run({0, 1}, 0));
    const std::vector<T> expected = {0, 1, 0.25, 0.5, 0.75, 0.375, 0.625};
    EXPECT_EQ(this->probe.calls, expected);
    EXPECT_EQ(this->Answer().m_t, T(0.5));
    EXPECT_EQ(this->Answer().m_pos, Vec3<T>(T(0.5), 0, 0));
}

TYPED_TEST(Iterate5PntMinTest, ShrinksOntoAnInnerMinimumWithinTheTolerance)
{
    using T = TypeParam;
    this->probe.f = [](T t) { return (t - T(0.3)) * (t - T(0.3)); };
    const T tol = sizeof(T) == 8 ? T(1e-12) : T(1e-7);
    EXPECT_TRUE(this->Run({0, 1}, tol));
    EXPECT_NEAR(this->Answer().m_t, 0.3, sizeof(T) == 8 ? 1e-6 : 1e-3);
    EXPECT_LE(std::abs(this->F5.Single().Get(3).m_dist - this->F5.Single().Get(1).m_dist), tol);
}

TYPED_TEST(Iterate5PntMinTest, FallingFunctionConvergesToTheEnd)
{
    using T = TypeParam;
    this->probe.f = [](T t) { return -t; };
    EXPECT_TRUE(this->Run({0, 0.5, 1}, T(1e-6)));
    EXPECT_NEAR(this->Answer().m_t, 1, 1e-6);
    // Each pass keeps the upper quarter: p0 takes p3, and p4 stays at the end.
    EXPECT_EQ(this->F5.Single().Get(4).m_t, T(1));
}

TYPED_TEST(Iterate5PntMinTest, TiesGoToTheLowestIndex)
{
    using T = TypeParam;
    this->probe.f = [](T) { return T(1); };
    // m = 0 keeps [p0, p1]; the values of p1 and p3 are equal, so one pass ends it.
    EXPECT_TRUE(this->Run({0, 1}, 0));
    EXPECT_EQ(this->Answer().m_t, T(0.125));
    EXPECT_EQ(this->probe.calls.size(), 8u);
}

TYPED_TEST(Iterate5PntMinTest, ANotANumberValueNeverWins)
{
    using T = TypeParam;
    // p1 and p3 of the first bracket have no value: p2, the smallest real
    // one, is kept, and the equal values of its new quarter points end it.
    this->probe.f = [](T t) {
        return t == T(0.25) || t == T(0.75) ? std::numeric_limits<T>::quiet_NaN() : (t - T(0.5)) * (t - T(0.5));
    };
    EXPECT_TRUE(this->Run({0, 1}, 0));
    const std::vector<T> expected = {0, 1, 0.25, 0.5, 0.75, 0.375, 0.625};
    EXPECT_EQ(this->probe.calls, expected);
    EXPECT_EQ(this->Answer().m_t, T(0.5));
}

TYPED_TEST(Iterate5PntMinTest, EveryBracketFailingItsFirstKeepTestGivesFalse)
{
    using T = TypeParam;
    this->probe.f = [](T t) { return t; };
    this->probe.keep = [](T, T) { return false; };
    EXPECT_FALSE(this->Run({0, 1, 2, 3}, 0));
    EXPECT_EQ(this->F5.Count(), 0);
    // Only the ends were evaluated, last bracket first.
    const std::vector<T> expected = {2, 3, 1, 2, 0, 1};
    EXPECT_EQ(this->probe.calls, expected);
}

TYPED_TEST(Iterate5PntMinTest, DroppedBracketsLeaveTheKeptOne)
{
    using T = TypeParam;
    this->probe.f = [](T t) { return (t - T(2.5)) * (t - T(2.5)); };
    // Only the bracket starting at 2 (and whatever shrinks inside it) is kept.
    this->probe.keep = [](T a, T) { return a >= T(2) && a < T(3); };
    EXPECT_TRUE(this->Run({0, 1, 2, 3}, 0));
    EXPECT_EQ(this->Answer().m_t, T(2.5));
}

TYPED_TEST(Iterate5PntMinTest, AfterSixtyFourPassesTheBetterMiddleSurvives)
{
    using T = TypeParam;
    // Two minima, the one in [2, 3] lower; tol -1 never stops early.
    this->probe.f = [](T t) { return t < T(1.5) ? (t - T(0.5)) * (t - T(0.5)) + T(1) : (t - T(2.5)) * (t - T(2.5)); };
    this->probe.keep = [](T a, T b) { return !(a >= T(1) && b <= T(2)); };
    EXPECT_TRUE(this->Run({0, 1, 2, 3}, -1));
    EXPECT_EQ(this->Answer().m_t, T(2.5));
    EXPECT_EQ(this->Answer().m_dist, T(0));

    // The same with the better minimum in the first bracket.
    Container<Container<IterPosDistFunctor<T> > > F5;
    DynamicArray<T> rangesT;
    Probe<T> probe;
    probe.f = [](T t) { return t < T(1.5) ? (t - T(0.5)) * (t - T(0.5)) : (t - T(2.5)) * (t - T(2.5)) + T(1); };
    probe.keep = this->probe.keep;
    Fill(F5, rangesT, probe, {0, 1, 2, 3});
    EXPECT_TRUE(IterateClass::Iterate5PntMin(F5, rangesT, T(-1)));
    EXPECT_EQ(F5.Single().Get(2).m_t, T(0.5));
}

// Ranges of zero length, as a repeated knot leaves in a span division, are
// finished at once: the ranges before them are refined all the same, and
// the one that holds the minimum answers, wherever the empty ones lie. The
// keep test is the segment searches' bound rule on the exact least and
// greatest value of |t - at| over an interval.
TYPED_TEST(Iterate5PntMinTest, RangesOfZeroLengthLeaveTheOthersRefined)
{
    using T = TypeParam;
    const struct {
        std::vector<T> bounds;
        T at;
    } cases[] = {
        {{0, 1, 1, 2}, T(0.2)},
        {{0, 1, 1, 1, 2}, T(0.2)},
        {{0, 0, 1, 2}, T(1.7)},
        {{0, 0.5, 0.5, 1, 1, 2, 2}, T(0.8)},
        {{0, 1, 1, 2}, T(1)},
    };
    for (const auto& c : cases) {
        Container<Container<IterPosDistFunctor<T> > > F5;
        DynamicArray<T> rangesT;
        Probe<T> probe;
        const T at = c.at;
        probe.f = [at](T t) { return std::abs(t - at); };
        T bound = std::numeric_limits<T>::max();
        probe.keep = [at, &bound](T a, T b) {
            const T lo = a <= at && at <= b ? T(0) : std::min(std::abs(a - at), std::abs(b - at));
            const T hi = std::max(std::abs(a - at), std::abs(b - at));
            if (bound > hi) {
                bound = hi;
                return true;
            }
            return double(bound) + 1e-10 >= double(lo);
        };
        Fill(F5, rangesT, probe, c.bounds);
        ASSERT_TRUE(IterateClass::Iterate5PntMin(F5, rangesT, T(0))) << c.at;
        EXPECT_NEAR(F5.Single().Get(2).m_t, c.at, sizeof(T) == 8 ? 1e-12 : 1e-6) << c.at;
    }

    // When every range has zero length they are kept, and one answers.
    this->probe.f = [](T t) { return t; };
    EXPECT_TRUE(this->Run({1, 1, 1}, 0));
    EXPECT_EQ(this->Answer().m_t, T(1));
}

TYPED_TEST(Iterate5PntMinTest, AMoveCopiesTheOutcomeOnly)
{
    using T = TypeParam;
    Probe<T> a, b;
    a.f = b.f = [](T t) { return t; };
    ProbeF<T> fa(a), fb(b);
    fb.Calc(T(0.75));
    static_cast<IterPosDistFunctor<T>&>(fa) = fb;
    EXPECT_EQ(fa.m_t, T(0.75));
    EXPECT_EQ(fa.m_dist, T(0.75));
    EXPECT_EQ(fa.m_pos, Vec3<T>(T(0.75), 0, 0));
    EXPECT_EQ(fa.m_probe, &a);
    EXPECT_TRUE(a.calls.empty());
}

TEST(Iterate5PntMin, CountsOfBracketsAndSamplesAreChecked)
{
    Probe<double> probe;
    probe.f = [](double t) { return t; };
    Container<Container<IterPosDistFunctor<double> > > F5;
    DynamicArray<double> rangesT;
    Fill(F5, rangesT, probe, {0, 1, 2});
    rangesT.AddItemToArray(3, 1);
    EXPECT_ASRT(IterateClass::Iterate5PntMin(F5, rangesT, 0.0), "Iterate5PntMin", "F5.Count()==(rangesT.Count()-1)");
    rangesT.DeleteLast();
    F5.GetM(1).DeleteLast();
    EXPECT_ASRT(IterateClass::Iterate5PntMin(F5, rangesT, 0.0), "Iterate5PntMin", "F5[i].Count()==5");
}

} // namespace

}  // namespace IterateClass_test
