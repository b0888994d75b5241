#include "_KTL_/Geometry/Nurbs/Legacy/NurbsBOOKTemplates.h"

#include <cmath>
#include <initializer_list>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "testing/AsrtDeath.h"

namespace NurbsBOOKTemplates_test {

namespace {

using V3 = Vec3<double>;

bool Near(const V3& a, const V3& b, double tol)
{
    return (a - b).Length() <= tol;
}

DynamicArray<V3> Pnts(const std::vector<V3>& pts)
{
    DynamicArray<V3> out;
    for (const V3& p : pts)
        out.AddItemToArray(p, 8);
    return out;
}

// Points of a wavy space curve.
DynamicArray<V3> Wave(int count)
{
    std::vector<V3> pts;
    for (int k = 0; k < count; k++) {
        const double s = k * 0.4;
        pts.emplace_back(s, std::sin(s) + 0.1 * k, 0.3 * std::cos(2 * s));
    }
    return Pnts(pts);
}

TEST(NurbsBOOKTemplates, AllocAproxHelperOfOneInnerSpanIsTheChord)
{
    const DynamicArray<V3> Q = Wave(6);
    BKnot<double> U;
    ObjectArray<PntPw<double>> Pw;
    DynamicArray<double> params;
    NurbsSegment<double>::AllocAproxHelper(Q, 3, 1, U, Pw, params);
    EXPECT_EQ(U.Degree(), 1);
    EXPECT_EQ(std::vector<double>(U.m_array, U.m_array + U.Count()), (std::vector<double>{0, 0, 1, 1}));
    ASSERT_EQ(Pw.Count(), 2);
    EXPECT_TRUE(Near(Pw.Get(0).Pos(), Q.First(), 0));
    EXPECT_TRUE(Near(Pw.Get(1).Pos(), Q.Last(), 0));
    EXPECT_EQ(params.Count(), 6);
}

// As many points as control points: the fit passes through every point.
// Fewer points than control points once made the normal equations singular
// (and read a parameter before the first): the control points are lowered
// to the points, with the same result.
TEST(NurbsBOOKTemplates, AllocAproxHelperOfAsManyPointsPassesEveryPoint)
{
    struct Case {
        int points, controls, degree, degree_used, count_used;
    };
    const Case cases[] = {{7, 7, 3, 3, 7}, {5, 5, 2, 2, 5}, {3, 6, 3, 2, 3}, {4, 10, 3, 3, 4}, {2, 4, 3, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points, " << c.controls << " control points");
        const DynamicArray<V3> Q = Wave(c.points);
        NurbsSegment<double> s;
        DynamicArray<double> params;
        NurbsSegment<double>::AllocAproxHelper(Q, c.degree, c.controls - 1, s.m_U, s.m_pw, params);
        EXPECT_EQ(s.Degree(), c.degree_used);
        ASSERT_EQ(s.Count(), c.count_used);
        EXPECT_TRUE(s.m_U.IsValid());
        EXPECT_FALSE(s.IsNan());
        for (int k = 0; k < Q.Count(); k++)
            EXPECT_TRUE(Near(s.CalcPnt(params.Get(k)), Q.Get(k), 1e-10)) << k;
    }
}

// More points than control points: the residual is orthogonal to every
// inner basis function (the normal equations), the ends are met exactly.
TEST(NurbsBOOKTemplates, AllocAproxHelperIsTheLeastSquaresFit)
{
    for (int degree : {1, 2, 3}) {
        SCOPED_TRACE(degree);
        const DynamicArray<V3> Q = Wave(25);
        NurbsSegment<double> s;
        DynamicArray<double> params;
        NurbsSegment<double>::AllocAproxHelper(Q, degree, 7, s.m_U, s.m_pw, params);
        ASSERT_EQ(s.Count(), 8);
        EXPECT_TRUE(Near(s.CalcCP(0), Q.First(), 0));
        EXPECT_TRUE(Near(s.CalcCP(7), Q.Last(), 0));
        EXPECT_TRUE(Near(s.CalcPnt(0), Q.First(), 1e-15));
        EXPECT_TRUE(Near(s.CalcPnt(params.Last()), Q.Last(), 1e-12));
        for (int j = 1; j < 7; j++) {
            V3 r(0, 0, 0);
            for (int k = 1; k < 24; k++) {
                double N = 0;
                BKnot<double>::OneBasisFun(j, s.m_U, N, params.Get(k));
                r += (s.CalcPnt(params.Get(k)) - Q.Get(k)) * N;
            }
            EXPECT_LT(r.Length(), 1e-12) << j;
        }
    }
}

TEST(NurbsBOOKTemplates, AllocAproxHelperOfCoincidentPointsHasEvenParameters)
{
    const DynamicArray<V3> Q = Pnts({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}});
    NurbsSegment<double> s;
    DynamicArray<double> params;
    NurbsSegment<double>::AllocAproxHelper(Q, 2, 3, s.m_U, s.m_pw, params);
    ASSERT_EQ(params.Count(), 5);
    for (int k = 0; k < 5; k++)
        EXPECT_NEAR(params.Get(k), k * 0.25, 1e-15);
    for (int i = 0; i < s.Count(); i++)
        EXPECT_TRUE(Near(s.CalcCP(i), V3(1, 2, 3), 1e-14));
}

TEST(NurbsBOOKTemplates, AllocAproxBoxesTheDataPoints)
{
    // Points of an arc: the inner control points lie outside their box.
    std::vector<V3> pts;
    for (int k = 0; k <= 10; k++)
        pts.emplace_back(std::cos(k * 0.3), std::sin(k * 0.3), 0);
    const DynamicArray<V3> Q = Pnts(pts);
    NurbsSegment<double> s;
    DynamicArray<double> params;
    s.AllocAprox(params, Q, 3, 5);
    ASSERT_EQ(s.Count(), 5);
    EXPECT_EQ(params.Count(), 11);
    BBox<double> box;
    box.Set(Q);
    EXPECT_TRUE(s.IsBox());
    EXPECT_TRUE(Near(s.Box().m_min, box.m_min, 0));
    EXPECT_TRUE(Near(s.Box().m_max, box.m_max, 0));
    EXPECT_GT(s.CalcCP(2).Length(), 1.0);
    EXPECT_EQ(s.m_bubble.m_axis, e_PAxis());
    for (int i = 0; i < s.Count(); i++)
        EXPECT_EQ(s.Pnt(i), -1);

    // A single point leaves the segment and the list as they were.
    NurbsSegment<double> one;
    DynamicArray<double> untouched;
    untouched.AddItemToArray(7.0, 4);
    one.AllocAprox(untouched, Pnts({{1, 1, 1}}), 3, 4);
    EXPECT_EQ(one.Count(), 0);
    ASSERT_EQ(untouched.Count(), 1);
    EXPECT_EQ(untouched.Get(0), 7.0);
}

TEST(NurbsBOOKTemplatesDeathTest, AllocAproxNeedsAnEmptySegment)
{
    const DynamicArray<V3> Q = Wave(5);
    auto with_knots = [&] {
        NurbsSegment<double> s;
        s.m_U.AllocDefKnot(1, false, 2);
        DynamicArray<double> params;
        s.AllocAprox(params, Q, 2, 3);
    };
    auto with_points = [&] {
        NurbsSegment<double> s;
        s.AllocP(2);
        DynamicArray<double> params;
        s.AllocAprox(params, Q, 2, 3);
    };
    EXPECT_ASRT(with_knots(), "AllocAprox", "!m_U.Count()");
    EXPECT_ASRT(with_points(), "AllocAprox", "!m_pw.Count()");
}

// A curve for the direction fits: n homogeneous points with weights.
struct Curve {
    DynamicArray<Vec4<double>> pw;
    BKnot<double> U;
    IdxItemArray<double> iso;
    bool closed;

    Curve(const std::vector<Vec4<double>>& cart, int p, bool closed_) : closed(closed_)
    {
        for (const Vec4<double>& c : cart)
            pw.AddItemToArray(Vec4<double>(c.x * c.w, c.y * c.w, c.z * c.w, c.w), 8);
        if (closed) {
            for (int j = 0; j < p; j++)
                pw.AddItemToArray(Vec4<double>(pw.Get(j)), 8);
        }
        U.AllocDefKnot(p, closed, pw.Count());
        U.CalcIsoItems(iso, closed);
    }
    V3 Pos(const ObjectArray<PntPw<double>>& out, int i) const { return out.Get(i).Pos(); }
    V3 In(int i) const
    {
        const Vec4<double>& h = pw.Get(i);
        return V3(h.x / h.w, h.y / h.w, h.z / h.w);
    }
};

TEST(NurbsBOOKTemplates, GlobalCurveAproxVnOfZeroDistancesChangesNothing)
{
    for (bool closed : {false, true}) {
        const Curve c({{0, 0, 0, 1}, {1, 2, 0, 0.5}, {3, 2, 1, 2}, {4, 0, 0, 1}, {5, 1, 0, 0.7}}, 3, closed);
        const int m = c.iso.Count();
        DynamicArray<V3> V;
        DynamicArray<double> b;
        for (int i = 0; i < m; i++) {
            V.AddItemToArray(V3(0, 0, 1), 8);
            b.AddItemToArray(0.0, 8);
        }
        ObjectArray<PntPw<double>> out;
        EXPECT_EQ(GlobalCurveAproxVn(V, c.iso, c.U, b, c.pw, out), closed);
        ASSERT_EQ(out.Count(), c.pw.Count());
        for (int i = 0; i < out.Count(); i++) {
            EXPECT_EQ(out.Get(i).m_posw.w, c.pw.Get(i).w);
            EXPECT_TRUE(Near(out.Get(i).Pos(), c.In(i), 1e-15)) << i;
            EXPECT_EQ(out.Get(i).m_pnt, -1);
            EXPECT_EQ(out.Get(i).m_remap, -1);
        }
    }
}

// Every direction the same unit vector and every distance D: the curve's
// rows of R sum to 1, so every control point moves by D V.
TEST(NurbsBOOKTemplates, GlobalCurveAproxVnOfOneDirectionTranslates)
{
    struct Case {
        std::vector<Vec4<double>> pts;
        int p;
        bool closed;
    };
    const Case cases[] = {
        {{{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 1}}, 3, false},
        {{{0, 0, 0, 1}, {1, 0, 0, 0.5}, {2, 0, 0, 3}, {3, 0, 0, 1}, {4, 0, 0, 1}}, 2, false},
        {{{0, 0, 0, 1}, {2, 1, 0, 2}, {1, 3, 0, 0.5}, {-1, 2, 0, 1}}, 2, true},
    };
    const V3 dir = V3(0.6, 0, 0.8);
    const double D = 1.5;
    for (const Case& tc : cases) {
        const Curve c(tc.pts, tc.p, tc.closed);
        const int m = c.iso.Count();
        DynamicArray<V3> V;
        DynamicArray<double> b;
        for (int i = 0; i < m; i++) {
            V.AddItemToArray(dir, 8);
            b.AddItemToArray(D, 8);
        }
        ObjectArray<PntPw<double>> out;
        GlobalCurveAproxVn(V, c.iso, c.U, b, c.pw, out);
        ASSERT_EQ(out.Count(), c.pw.Count());
        for (int i = 0; i < out.Count(); i++)
            EXPECT_TRUE(Near(out.Get(i).Pos(), c.In(i) + dir * D, 1e-12)) << i;
        if (tc.closed) {
            for (int j = 0; j < tc.p; j++)
                EXPECT_TRUE(Near(out.Get(m + j).Pos(), out.Get(j).Pos(), 0));
        }
    }
}

// Random directions and distances: each control point moved along its own
// direction, and the curve at each iso parameter by b_i along V_i in the
// sense of the system, sum_j R_ij d_j (V_j . V_i) = b_i.
TEST(NurbsBOOKTemplates, GlobalCurveAproxVnMeetsItsConditions)
{
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    for (bool closed : {false, true}) {
        std::vector<Vec4<double>> pts;
        for (int i = 0; i < 7; i++)
            pts.emplace_back(i, d(gen), d(gen), 0.5 + 0.4 * (d(gen) + 1));
        const Curve c(pts, 3, closed);
        const int m = c.iso.Count();
        DynamicArray<V3> V;
        DynamicArray<double> b;
        for (int i = 0; i < m; i++) {
            V3 v(0.3 * d(gen), d(gen), 1);
            v.Normalize();
            V.AddItemToArray(v, 8);
            b.AddItemToArray(d(gen), 8);
        }
        ObjectArray<PntPw<double>> out;
        GlobalCurveAproxVn(V, c.iso, c.U, b, c.pw, out);
        std::vector<double> dist(m);
        for (int j = 0; j < m; j++) {
            const V3 move = c.Pos(out, j) - c.In(j);
            dist[j] = move.Dot(V.Get(j));
            EXPECT_LT((move - V.Get(j) * dist[j]).Length(), 1e-12) << j;
        }
        for (int i = 0; i < m; i++) {
            const double t = c.iso.Get(i).m_t;
            double S = 0;
            std::vector<double> N(c.pw.Count());
            for (int j = 0; j < c.pw.Count(); j++) {
                BKnot<double>::OneBasisFun(j, c.U, N[j], t);
                S += N[j] * c.pw.Get(j).w;
            }
            double lhs = 0;
            for (int j = 0; j < c.pw.Count(); j++) {
                const int jj = j % m;
                lhs += N[j] * c.pw.Get(j).w / S * dist[jj] * V.Get(jj).Dot(V.Get(i));
            }
            EXPECT_NEAR(lhs, b.Get(i), 1e-12) << i;
        }
    }
}

// Two equal iso parameters make the system singular: instead of non-finite
// points, every control point moves by its own distance.
TEST(NurbsBOOKTemplates, GlobalCurveAproxVnWithoutSolutionMovesByOwnDistances)
{
    const Curve c({{0, 0, 0, 1}, {1, 2, 0, 0.5}, {3, 2, 1, 2}, {4, 0, 0, 1}}, 3, false);
    IdxItemArray<double> iso;
    iso.AllocItems(4);
    const double t[] = {0, 0.5, 0.5, 1};
    for (int i = 0; i < 4; i++)
        iso.SetItem(i, i, t[i]);
    DynamicArray<V3> V;
    DynamicArray<double> b;
    for (int i = 0; i < 4; i++) {
        V.AddItemToArray(V3(0, 0, 1), 8);
        b.AddItemToArray(0.5 + i, 8);
    }
    ObjectArray<PntPw<double>> out;
    GlobalCurveAproxVn(V, iso, c.U, b, c.pw, out);
    for (int i = 0; i < 4; i++)
        EXPECT_TRUE(Near(out.Get(i).Pos(), c.In(i) + V3(0, 0, 0.5 + i), 1e-15)) << i;
}

TEST(NurbsBOOKTemplates, GlobalCurveAproxVnOnFloat)
{
    DynamicArray<Vec4<float>> pw;
    for (int i = 0; i < 4; i++)
        pw.AddItemToArray(Vec4<float>(float(i), 0, 0, 1), 8);
    BKnot<float> U;
    U.AllocDefKnot(3, false, 4);
    IdxItemArray<float> iso;
    U.CalcIsoItems(iso, false);
    DynamicArray<Vec3<float>> V;
    DynamicArray<float> b;
    for (int i = 0; i < 4; i++) {
        V.AddItemToArray(Vec3<float>(0, 1, 0), 8);
        b.AddItemToArray(2.0f, 8);
    }
    ObjectArray<PntPw<float>> out;
    EXPECT_FALSE(GlobalCurveAproxVn(V, iso, U, b, pw, out));
    for (int i = 0; i < 4; i++)
        EXPECT_NEAR(out.Get(i).Pos().y, 2.0f, 1e-5f) << i;
}

} // namespace

}  // namespace NurbsBOOKTemplates_test
