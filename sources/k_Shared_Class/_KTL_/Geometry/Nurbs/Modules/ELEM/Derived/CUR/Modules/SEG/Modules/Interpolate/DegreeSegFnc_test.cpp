#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Interpolate/DegreeSegFnc.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "testing/AsrtDeath.h"

namespace DegreeSegFnc_test {

namespace {

using V3 = Vec3<double>;
using V4 = Vec4<double>;

BKnot<double> Knots(int p, std::initializer_list<double> values)
{
    BKnot<double> U;
    U.m_p = p;
    for (double v : values)
        U.AddItemToArray(v, 8);
    return U;
}

// Store points 10, 11, ... at the homogeneous points P.
void FillPw(ObjectArray<PntPw<double>>& pw, const std::vector<V4>& P)
{
    ::ReAllocObjArray(pw.m_array, int(P.size()), pw.m_count, pw.m_count_mem);
    for (int i = 0; i < int(P.size()); i++) {
        pw.GetM(i).m_posw = P[i];
        pw.GetM(i).m_pnt = 10 + i;
    }
}

std::vector<double> Values(const DynamicArray<double>& a)
{
    std::vector<double> v;
    for (int i = 0; i < a.Count(); i++)
        v.push_back(a.Get(i));
    return v;
}

// The elevated curve equals the source at every sample of the valid range.
void ExpectSameCurve(const ObjectArray<PntPw<double>>& Pw, const BKnot<double>& U,
                     const ObjectArray<PntPw<double>>& Qw, const BKnot<double>& Uh, const char* what)
{
    const NurbsSegment<double> a(Pw, U), b(Qw, Uh);
    ASSERT_EQ(b.m_U.Count(), b.Count() + b.Degree() + 1) << what;
    for (int k = 0; k <= 50; k++) {
        const double t = a.StartT() + (a.EndT() - a.StartT()) * k / 50;
        EXPECT_LT((a.CalcPnt(t) - b.CalcPnt(t)).Length(), 1e-12) << what << " at " << t;
    }
}

struct ElevateCase {
    const char* name;
    int p;
    std::vector<double> U;
    int p_new;
    std::vector<double> Uh;
};

TEST(DegreeElevateSeg, KeepsTheCurveAndRaisesEveryKnot)
{
    const ElevateCase cases[] = {
        {"polyline to 2", 1, {0, 0, 0.4, 1, 1}, 2, {0, 0, 0, 0.4, 0.4, 1, 1, 1}},
        {"polyline to 3", 1, {0, 0, 0.4, 1, 1}, 3, {0, 0, 0, 0, 0.4, 0.4, 0.4, 1, 1, 1, 1}},
        {"quadratic to 3", 2, {0, 0, 0, 0.3, 0.7, 1, 1, 1}, 3, {0, 0, 0, 0, 0.3, 0.3, 0.7, 0.7, 1, 1, 1, 1}},
        {"double knot to 3", 2, {1, 1, 1, 2, 2, 4, 4, 4}, 3, {1, 1, 1, 1, 2, 2, 2, 4, 4, 4, 4}},
    };
    std::mt19937 rng(8);
    std::uniform_real_distribution<double> coord(-3, 3), weight(0.2, 5);
    for (const ElevateCase& c : cases) {
        BKnot<double> Uin;
        Uin.m_p = c.p;
        for (double v : c.U)
            Uin.AddItemToArray(v, 8);
        std::vector<V4> P;
        for (int i = 0; i < Uin.Count() - c.p - 1; i++) {
            const double w = weight(rng);
            P.push_back(V4(coord(rng) * w, coord(rng) * w, coord(rng) * w, w));
        }
        ObjectArray<PntPw<double>> Pw, Qw;
        FillPw(Pw, P);
        BKnot<double> Uh;
        DegreeElevateSeg(Qw, Uh, Pw, Uin, c.p_new);
        EXPECT_EQ(Uh.Degree(), c.p_new) << c.name;
        EXPECT_EQ(Values(Uh), c.Uh) << c.name;
        ExpectSameCurve(Pw, Uin, Qw, Uh, c.name);
        // Only the first point keeps its store reference.
        EXPECT_EQ(Qw.Get(0).m_pnt, 10) << c.name;
        for (int i = 1; i < Qw.Count(); i++) {
            EXPECT_EQ(Qw.Get(i).m_pnt, -1) << c.name << " " << i;
            EXPECT_TRUE(Qw.Get(i).m_duv.IsEmpty()) << c.name << " " << i;
        }
    }
}

// The straight segment of two points at degree 3: four points on the line
// at thirds, in either kind of row.
TEST(DegreeElevateSeg, StraightSegmentInBothRowKinds)
{
    const BKnot<double> U = Knots(1, {0, 0, 1, 1});
    DynamicArray<V4> row, out;
    row.AddItemToArray(V4(0, 0, 0, 1), 2);
    row.AddItemToArray(V4(6, 3, 0, 2), 2);
    BKnot<double> Uh;
    DegreeElevateSeg(out, Uh, row, U, 3);
    EXPECT_EQ(Values(Uh), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));
    ASSERT_EQ(out.Count(), 4);
    for (int i = 0; i < 4; i++) {
        const V4 want = row.Get(0) * (1 - i / 3.0) + row.Get(1) * (i / 3.0);
        EXPECT_NEAR(out.Get(i).x, want.x, 1e-15) << i;
        EXPECT_NEAR(out.Get(i).y, want.y, 1e-15) << i;
        EXPECT_NEAR(out.Get(i).w, want.w, 1e-15) << i;
    }
    ObjectArray<PntPw<double>> Pw, Qw;
    FillPw(Pw, {row.Get(0), row.Get(1)});
    BKnot<double> Uh2;
    DegreeElevateSeg(Qw, Uh2, Pw, U, 3);
    ASSERT_EQ(Qw.Count(), 4);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(Qw.Get(i).m_posw, out.Get(i)) << i;
}

// One Bezier piece of degree 1 or 2 raised to every higher one: point i is
// the sum over j of P[j] C(t, i - j) / C(ph, i) C(p, j) (t = ph - p), the
// factors taken in that order and the terms by rising j, bit for bit.
TEST(DegreeElevateSeg, ABezierPieceTakesTheTextbookCoefficients)
{
    const auto binom = [](int n, int k) {
        int c = 1;
        for (int i = 0; i < k; i++)
            c = c * (n - i) / (i + 1);
        return c;
    };
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> coord(-3, 3), weight(0.2, 5);
    for (int p = 1; p <= 2; p++)
        for (int ph = p + 1; ph <= 3; ph++) {
            SCOPED_TRACE(std::to_string(p) + " to " + std::to_string(ph));
            BKnot<double> U;
            U.m_p = p;
            for (int i = 0; i <= p; i++)
                U.AddItemToArray(0.0, 8);
            for (int i = 0; i <= p; i++)
                U.AddItemToArray(1.0, 8);
            DynamicArray<V4> row, out;
            for (int i = 0; i <= p; i++) {
                const double w = weight(rng);
                row.AddItemToArray(V4(coord(rng) * w, coord(rng) * w, coord(rng) * w, w), 4);
            }
            BKnot<double> Uh;
            DegreeElevateSeg(out, Uh, row, U, ph);
            ASSERT_EQ(out.Count(), ph + 1);
            const int t = ph - p;
            for (int i = 0; i <= ph; i++) {
                V4 want;
                for (int j = std::max(0, i - t); j <= std::min(p, i); j++)
                    want = want + row.Get(j) * (binom(t, i - j) * (1.0 / binom(ph, i)) * binom(p, j));
                if (i == 0)
                    want = row.Get(0);
                EXPECT_EQ(std::memcmp(&out.Get(i), &want, sizeof(V4)), 0) << i;
            }
        }
}

// A net's rows through the same output arrays: the second row overwrites
// the first in place, counts unchanged, as fresh arrays would hold it.
TEST(DegreeElevateSeg, SecondRowReusesTheOutputs)
{
    const BKnot<double> U = Knots(2, {0, 0, 0, 0.5, 1, 1, 1});
    ObjectArray<PntPw<double>> row0, row1, Qw, fresh;
    FillPw(row0, {V4(0, 0, 0, 1), V4(1, 2, 0, 1), V4(2, 2, 0, 1), V4(3, 0, 0, 1)});
    FillPw(row1, {V4(0, 0, 1, 1), V4(2, 4, 2, 2), V4(2, 2, 1, 1), V4(6, 0, 2, 2)});
    BKnot<double> Uh, Ufresh;
    DegreeElevateSeg(Qw, Uh, row0, U, 3);
    const int count = Qw.Count();
    const int mem = Qw.m_count_mem;
    DegreeElevateSeg(Qw, Uh, row1, U, 3);
    DegreeElevateSeg(fresh, Ufresh, row1, U, 3);
    EXPECT_EQ(Qw.Count(), count);
    EXPECT_EQ(Qw.m_count_mem, mem);
    EXPECT_EQ(Values(Uh), Values(Ufresh));
    ASSERT_EQ(Qw.Count(), fresh.Count());
    for (int i = 0; i < Qw.Count(); i++)
        EXPECT_EQ(Qw.Get(i).m_posw, fresh.Get(i).m_posw) << i;
    // The point array grows by the input's count at a time.
    EXPECT_EQ(fresh.m_count_mem % row1.Count(), 0);
}

TEST(DegreeElevateSeg, Preconditions)
{
    const BKnot<double> U = Knots(2, {0, 0, 0, 1, 1, 1});
    ObjectArray<PntPw<double>> Pw, Qw;
    FillPw(Pw, {V4(0, 0, 0, 1), V4(1, 1, 0, 1), V4(2, 0, 0, 1)});
    BKnot<double> Uh;
    EXPECT_ASRT(DegreeElevateSeg(Qw, Uh, Pw, U, 2), "DegreeElevateSeg", "p_new<=3 && p_new>U.Degree()");
    EXPECT_ASRT(DegreeElevateSeg(Qw, Uh, Pw, U, 4), "DegreeElevateSeg", "p_new<=3 && p_new>U.Degree()");
    ObjectArray<PntPw<double>> none;
    EXPECT_ASRT(DegreeElevateSeg(Qw, Uh, none, U, 3), "DegreeElevateSeg", "mem_plus>0");
}

} // namespace

}  // namespace DegreeSegFnc_test
