#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/Modules/KnotInsert.h"

#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"

namespace KnotInsert_test {

namespace {

template <class T>
void Fill(DynamicArray<T>& a, std::initializer_list<double> values)
{
    for (double v : values)
        a.AddItemToArray(T(v), 4);
}

template <class T>
BKnot<T> Knots(int p, std::initializer_list<double> values)
{
    BKnot<T> U;
    U.m_p = p;
    Fill(U, values);
    return U;
}

template <class T>
std::vector<double> Values(const DynamicArray<T>& a)
{
    std::vector<double> v;
    for (int i = 0; i < a.Count(); i++)
        v.push_back(double(a.Get(i)));
    return v;
}

struct KinkCase {
    const char* name;
    bool closed;
    std::vector<double> t;
    std::vector<double> added;
    bool clamp_start;
    bool clamp_end;
};

// A clamped cubic with a double knot at 0.5, and a closed quadratic whose
// valid range is [0, 4].
template <class T>
BKnot<T> CaseKnots(bool closed)
{
    if (closed)
        return Knots<T>(2, {-2, -1, 0, 1, 2, 3, 4, 5, 6});
    return Knots<T>(3, {0, 0, 0, 0, 0.25, 0.5, 0.5, 0.75, 1, 1, 1, 1});
}

template <class T>
void RunKinkCases()
{
    const KinkCase cases[] = {
        {"ends of a clamped vector", false, {0, 1}, {}, false, false},
        {"simple, double and new knots", false, {0.25, 0.5, 0.6}, {0.25, 0.25, 0.25, 0.5, 0.5, 0.6, 0.6, 0.6, 0.6},
         false, false},
        {"ends of a closed vector", true, {0, 4}, {0, 0, 4, 4}, true, true},
        {"inner knots of a closed vector", true, {1, 2.5}, {0, 0, 1, 1, 2.5, 2.5, 2.5, 4, 4}, true, true},
        {"outside the knots", false, {-1, 2}, {-1, -1, -1, -1, 2, 2, 2, 2}, false, false},
    };
    for (const KinkCase& c : cases) {
        const BKnot<T> U = CaseKnots<T>(c.closed);
        DynamicArray<T> t;
        for (double v : c.t)
            t.AddItemToArray(T(v), 4);
        KnotInsert<T> X;
        X.AddKinks(U, t);
        std::vector<double> added;
        for (double v : c.added)
            added.push_back(double(T(v)));
        EXPECT_EQ(Values(X), added) << c.name;
        EXPECT_EQ(X.m_clamp_start, c.clamp_start) << c.name;
        EXPECT_EQ(X.m_clamp_end, c.clamp_end) << c.name;
    }
}

TEST(KnotInsert, AddKinksGivesFullMultiplicityAndClampsOnce)
{
    RunKinkCases<double>();
    RunKinkCases<float>();
}

TEST(KnotInsert, SecondCallOnAClosedVectorClampsNoMore)
{
    const BKnot<double> U = CaseKnots<double>(true);
    DynamicArray<double> t;
    Fill(t, {0, 4});
    KnotInsert<double> X;
    X.AddKinks(U, t);
    X.AddKinks(U, t);
    EXPECT_EQ(Values(X), (std::vector<double>{0, 0, 4, 4}));
    // A knot already of multiplicity p + 1 adds nothing either.
    DynamicArray<double> full;
    Fill(full, {0.5});
    KnotInsert<double> Y;
    Y.AddKinks(Knots<double>(2, {0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1}), full);
    EXPECT_EQ(Y.Count(), 0);
}

TEST(KnotInsert, ResetClearsTheFlags)
{
    const BKnot<double> U = CaseKnots<double>(true);
    DynamicArray<double> t;
    Fill(t, {1});
    KnotInsert<double> X;
    X.AddKinks(U, t);
    ASSERT_TRUE(X.m_clamp_start && X.m_clamp_end);
    X.Reset();
    EXPECT_EQ(X.Count(), 0);
    EXPECT_FALSE(X.m_clamp_start);
    EXPECT_FALSE(X.m_clamp_end);
    X.AddKinks(U, t);
    EXPECT_EQ(Values(X), (std::vector<double>{0, 0, 1, 1, 4, 4}));
}

TEST(KnotInsert, UnsortedParametersStop)
{
    const BKnot<double> U = CaseKnots<double>(false);
    DynamicArray<double> t;
    Fill(t, {0.6, 0.3});
    KnotInsert<double> X;
    EXPECT_ASRT(X.AddKinks(U, t), "AddKinks", "t.IsSorted()");
}

} // namespace


// A knot of multiplicity 2 in the added vector and 1 in the base goes in
// once; a second call with another added vector adds only what is new.
TEST(KnotInsert, AddKnotInsertsWhatTheBaseAndTheListLack)
{
    const BKnot<double> base = Knots<double>(3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1});
    KnotInsert<double> X;
    EXPECT_EQ(X.AddKnot(base, Knots<double>(3, {0, 0, 0, 0, 0.25, 0.5, 0.5, 1, 1, 1, 1})), 2);
    EXPECT_EQ(Values(X), (std::vector<double>{0.25, 0.5}));
    EXPECT_EQ(X.AddKnot(base, Knots<double>(2, {0, 0, 0, 0.25, 0.75, 1, 1, 1})), 1);
    EXPECT_EQ(Values(X), (std::vector<double>{0.25, 0.5, 0.75}));
    EXPECT_EQ(X.AddKnot(base, Knots<double>(3, {0, 0, 0, 0, 0.25, 1, 1, 1, 1})), 0);
    KnotInsert<float> F;
    EXPECT_EQ(F.AddKnot(Knots<float>(1, {0, 0, 1, 1}), Knots<float>(1, {0, 0, 0.5, 0.5, 1, 1})), 2);
    EXPECT_EQ(Values(F), (std::vector<double>{0.5, 0.5}));
}

TEST(KnotInsert, AddKnotLegacyAppendsTheMissingSpanStarts)
{
    KnotInsert<double> X;
    EXPECT_EQ(X.AddKnotLegacy(Knots<double>(2, {0, 0, 0, 0.5, 0.8, 1, 1, 1}),
                              Knots<double>(3, {0, 0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1, 1})),
              2);
    EXPECT_EQ(Values(X), (std::vector<double>{0.25, 0.75}));
}

TEST(KnotInsertDeath, AddKnotPreconditions)
{
    const BKnot<double> base = Knots<double>(1, {0, 0, 1, 1});
    KnotInsert<double> X;
    EXPECT_ASRT(X.AddKnot(Knots<double>(1, {0, 0, 2, 2}), base), "AddKnot", "base_knot.IsNormalized()");
    EXPECT_ASRT(X.AddKnot(base, Knots<double>(1, {0, 0, 2, 2})), "AddKnot", "add_knot.IsNormalized()");
    EXPECT_ASRT(X.AddKnot(base, Knots<double>(1, {-1, 0, 1, 2})), "AddKnot",
                "base_knot.IsClosed()==add_knot.IsClosed()");
    X.AddItemToArray(0.5, 4);
    EXPECT_ASRT(X.AddKnotLegacy(base, base), "AddKnotLegacy", "DAr<T>::IsEmpty()");
    KnotInsert<double> Y;
    // 0.75 and 0.9 lie past the base's last span start 0.5.
    EXPECT_ASRT(Y.AddKnotLegacy(Knots<double>(1, {0, 0, 0.5, 1, 1}), Knots<double>(1, {0, 0, 0.75, 0.9, 1, 1})),
                "AddKnotLegacy", "false");
}

}  // namespace KnotInsert_test
