#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Basis/SegBasis.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "testing/AsrtDeath.h"

namespace SegBasis_test {

namespace {

template <class T>
void Fill(BKnot<T>& k, int p, std::initializer_list<double> values)
{
    k.m_p = p;
    for (double v : values)
        k.AddItemToArray(T(v), 4);
}

template <class T>
double Tol()
{
    return sizeof(T) == 8 ? 1e-15 : 1e-6;
}

template <class T, int N>
void ExpectRow(const StaticArray<T, N>& row, std::initializer_list<double> want, double tol)
{
    ASSERT_EQ(row.Count(), int(want.size()));
    int i = 0;
    for (double w : want) {
        EXPECT_NEAR(row.Get(i), w, tol) << "value " << i;
        i++;
    }
}

template <class T>
class BasisRecord : public ::testing::Test {};
using RealTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(BasisRecord, RealTypes);

// The NURBS Book, Ex. 2.3.
TYPED_TEST(BasisRecord, TextbookQuadraticAtTwoAndAHalf)
{
    using T = TypeParam;
    BKnot<T> U;
    Fill(U, 2, {0, 0, 0, 1, 2, 3, 4, 4, 5, 5, 5});
    SegBasisDer2<T> b;
    SegBasis<T>::CalcBasisDer2(b, U, T(2.5));
    EXPECT_EQ(b.m_span, 4);
    EXPECT_EQ(b.m_first_cp, 2);
    EXPECT_EQ(b.Degree(), 2);
    ExpectRow(b.Get(0), {1.0 / 8, 6.0 / 8, 1.0 / 8}, Tol<T>());
    ExpectRow(b.Get(1), {-0.5, 0, 0.5}, Tol<T>());
    ExpectRow(b.Get(2), {1, -2, 1}, Tol<T>());

    SegBasis<T> v;
    SegBasis<T>::CalcBasis(v, U, T(2.5));
    EXPECT_EQ(v.Count(), 3);
    ExpectRow(v, {1.0 / 8, 6.0 / 8, 1.0 / 8}, Tol<T>());
}

TYPED_TEST(BasisRecord, UniformCubicInSpanFour)
{
    using T = TypeParam;
    BKnot<T> U;
    Fill(U, 3, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3});
    SegBasisDer1<T> d1;
    SegBasis<T>::CalcBasisDer1(d1, U, T(1));
    EXPECT_EQ(d1.m_span, 4);
    ExpectRow(d1.Get(0), {0.25, 7.0 / 12, 1.0 / 6, 0}, Tol<T>());
    ExpectRow(d1.Get(1), {-0.75, 0.25, 0.5, 0}, Tol<T>());

    SegBasisDer2<T> d2;
    SegBasis<T>::CalcBasisDer2(d2, U, T(1.5));
    ExpectRow(d2.Get(0), {1.0 / 32, 15.0 / 32, 15.0 / 32, 1.0 / 32}, Tol<T>());
    ExpectRow(d2.Get(1), {-3.0 / 16, -9.0 / 16, 9.0 / 16, 3.0 / 16}, Tol<T>());
    ExpectRow(d2.Get(2), {0.75, -0.75, -0.75, 0.75}, Tol<T>());
}

TEST(BasisRecord, DerivativeRowsAboveTheDegreeAreZero)
{
    BKnot<double> constant, linear;
    Fill(constant, 0, {0, 1});
    Fill(linear, 1, {0, 0, 1, 1});
    SegBasisDer2<double> b;
    SegBasis<double>::CalcBasisDer2(b, constant, 0.5);
    ExpectRow(b.Get(0), {1}, 0);
    ExpectRow(b.Get(1), {0}, 0);
    ExpectRow(b.Get(2), {0}, 0);
    SegBasis<double>::CalcBasisDer2(b, linear, 0.25);
    ExpectRow(b.Get(0), {0.75, 0.25}, 1e-15);
    ExpectRow(b.Get(1), {-1, 1}, 1e-15);
    ExpectRow(b.Get(2), {0, 0}, 0);
}

TEST(BasisRecord, EndsOfTheValidRange)
{
    BKnot<double> U;
    Fill(U, 3, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3});
    SegBasis<double> b;
    SegBasis<double>::CalcBasis(b, U, 3.0);
    EXPECT_EQ(b.m_span, 5);
    ExpectRow(b, {0, 0, 0, 1}, 1e-15);
    SegBasis<double>::CalcBasis(b, U, -1e-10);
    EXPECT_EQ(b.m_span, 3);
    EXPECT_NEAR(b.Get(0), 1, 1e-9);
}

TEST(BasisRecordDeath, DegreeFourDoesNotFitTheRecord)
{
    BKnot<double> U;
    Fill(U, 4, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1});
    SegBasis<double> b;
    EXPECT_ASRT(SegBasis<double>::CalcBasis(b, U, 0.5), "Alloc", "count>=0 && count<=CountMem()");
    SegBasisDer1<double> d;
    EXPECT_ASRT(SegBasis<double>::CalcBasisDer1(d, U, 0.5), "Alloc", "count>=0 && count<=CountMem()");
}

TEST(BasisDerivatives, GridAndFixedRowsAgree)
{
    BKnot<double> U;
    Fill(U, 3, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3});
    DynamicGrid<double> grid;
    grid.Alloc(4, 4);
    StaticArray<StaticArray<double, 4>, 4> rows;
    DersBasisFuns(4, 3, U, grid, 1.5);
    DersBasisFuns(4, 3, U, rows, 1.5);
    double sum1 = 0, sum2 = 0, sum3 = 0;
    for (int j = 0; j < 4; j++) {
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(grid.Get(k, j), rows.Get(k).Get(j));
        sum1 += grid.Get(1, j);
        sum2 += grid.Get(2, j);
        sum3 += grid.Get(3, j);
    }
    EXPECT_NEAR(sum1, 0, 1e-15);
    EXPECT_NEAR(sum2, 0, 1e-15);
    EXPECT_NEAR(sum3, 0, 1e-15);
    // N(1,3) is (2 - u)^3 / 4 on [1, 2]: its third derivative is -6/4.
    EXPECT_NEAR(grid.Get(3, 0), -1.5, 1e-14);

    // Degree 0 writes its single value; n = 0 leaves the other rows alone.
    BKnot<double> c;
    Fill(c, 0, {0, 1});
    grid.GetM(1, 0) = 42;
    DersBasisFuns(0, 0, c, grid, 0.5);
    EXPECT_EQ(grid.Get(0, 0), 1);
    EXPECT_EQ(grid.Get(1, 0), 42);

    // Float and double agree within float precision.
    BKnot<float> Uf;
    Fill(Uf, 3, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3});
    StaticArray<StaticArray<float, 4>, 4> rowsf;
    DersBasisFuns(4, 3, Uf, rowsf, 1.5f);
    for (int k = 0; k < 4; k++)
        for (int j = 0; j < 4; j++)
            EXPECT_NEAR(rowsf.Get(k).Get(j), rows.Get(k).Get(j), 1e-5);
}

// The unrolled cubic recurrence gives the run-time degree's values bit for
// bit, every order, on uneven, repeated and periodic knots, at the ends of the
// valid range, on every knot and inside the spans.
TYPED_TEST(BasisRecord, CubicUnrolledRecurrenceIsTheRunTimeOneBitForBit)
{
    using T = TypeParam;
    const std::initializer_list<double> knots[] = {
        {0, 0, 0, 0, 1, 2, 3, 3, 3, 3},
        {0, 0, 0, 0, 0.1, 0.75, 3.2, 3.2, 3.2, 3.2},
        {0, 0, 0, 0, 1, 1, 2.5, 2.5, 2.5, 2.5},
        {-3, -2, -1.5, 0, 0.3, 2, 3, 4.5, 5, 6, 7},
    };
    for (const auto& list : knots) {
        BKnot<T> U;
        Fill(U, 3, list);
        const T a = U.Get(3);
        const T b = U.Get(U.Count() - 4);
        std::vector<T> params{a, b};
        for (int i = 3; i < U.Count() - 3; i++)
            params.push_back(U.Get(i));
        for (int i = 1; i < 24; i++)
            params.push_back(a + (b - a) * T(i) / T(24));
        for (const T u : params) {
            const int span = U.FindSpan(u);
            for (int n = 0; n <= 3; n++) {
                StaticArray<StaticArray<T, 4>, 4> fixed, run;
                DersBasisFunsOf<3>(span, n, U, fixed, u);
                DersBasisFunsOf<-1>(span, n, U, run, u);
                for (int k = 0; k <= n; k++)
                    EXPECT_EQ(std::memcmp(fixed.Get(k).m_array, run.Get(k).m_array, 4 * sizeof(T)), 0)
                        << "knots " << (&list - knots) << " at " << u << ", order " << n << ", row " << k;
            }
        }
    }
}

TEST(BasisDerivativesDeath, OrderAboveTheDegreeAndShortGridsStop)
{
    BKnot<double> U;
    Fill(U, 2, {0, 0, 0, 1, 1, 1});
    DynamicGrid<double> grid;
    grid.Alloc(2, 4);
    EXPECT_ASRT(DersBasisFuns(2, 3, U, grid, 0.5), "DersBasisFuns", "p<=3 && n<=p && n>=0");
    EXPECT_ASRT(DersBasisFuns(2, 2, U, grid, 0.5), "operator[]", "index >= 0 && index < CountU()");
}

// Control points at the iso parameters reproduce the straight line x = t.
TEST(BasisSums, UnweightedSumsHaveLinearPrecision)
{
    BKnot<double> U;
    Fill(U, 3, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3});
    ObjectArray<PntP<double>> pnts;
    ::ReAllocObjArray(pnts.m_array, 6, pnts.m_count, pnts.m_count_mem);
    for (int i = 0; i < 6; i++)
        pnts.GetM(i).Alloc(Vec3<double>(U.IsoT(i, false), 1, 0), -1);
    for (double t : {0.0, 0.4, 1.0, 2.2, 3.0}) {
        SegBasisDer2<double> b;
        SegBasis<double>::CalcBasisDer2(b, U, t);
        StaticArray<Vec3<double>, 3> res;
        EvalBasisPntDer2(b, res, pnts);
        EXPECT_NEAR(res.Get(0).x, t, 1e-14);
        EXPECT_NEAR(res.Get(0).y, 1, 1e-14);
        EXPECT_NEAR(res.Get(1).x, 1, 1e-14);
        EXPECT_NEAR(res.Get(1).y, 0, 1e-14);
        EXPECT_NEAR(res.Get(2).x, 0, 1e-13);
        SegBasisDer1<double> b1;
        SegBasis<double>::CalcBasisDer1(b1, U, t);
        StaticArray<Vec3<double>, 2> res1;
        EvalBasisPnt(b1, res1, pnts);
        EXPECT_EQ(res1.Get(0), res.Get(0));
        EXPECT_EQ(res1.Get(1), res.Get(1));
    }
    StaticArray<Vec3<double>, 3> shortRes;
    shortRes.Alloc(1);
    SegBasisDer1<double> b1;
    SegBasis<double>::CalcBasisDer1(b1, U, 1.0);
    EXPECT_ASRT(EvalBasisPnt(b1, shortRes, pnts), "GetM", "index>=0 && index<Count()");
}

class QuarterCircle : public ::testing::Test {
protected:
    QuarterCircle()
    {
        Fill(m_U, 2, {0, 0, 0, 1, 1, 1});
        ::ReAllocObjArray(m_pw.m_array, 3, m_pw.m_count, m_pw.m_count_mem);
        m_pw.GetM(0).Alloc(Vec3<double>(1, 0, 0), -1);
        m_pw.GetM(1).Alloc(Vec3<double>(1, 1, 0), -1);
        m_pw.GetM(2).Alloc(Vec3<double>(0, 1, 0), -1);
        m_pw.GetM(1).ChangeWeight(std::sqrt(0.5));
    }

    BKnot<double> m_U;
    ObjectArray<PntPw<double>> m_pw;
};

TEST_F(QuarterCircle, PointsLieOnTheUnitCircle)
{
    for (int i = 0; i <= 100; i++) {
        SegBasis<double> b;
        SegBasis<double>::CalcBasis(b, m_U, i / 100.0);
        Vec3<double> c;
        EvalBasisPntW(b, c, m_pw);
        EXPECT_NEAR(c.Length(), 1, 1e-15) << i;
        EXPECT_EQ(c.z, 0);
    }
    SegBasis<double> b;
    SegBasis<double>::CalcBasis(b, m_U, 0.5);
    Vec3<double> mid;
    EvalBasisPntW(b, mid, m_pw);
    EXPECT_NEAR(mid.x, std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(mid.y, std::sqrt(0.5), 1e-15);
}

TEST_F(QuarterCircle, RationalDerivatives)
{
    const double s = 4 - 2 * std::sqrt(2.0);
    const struct {
        double t;
        Vec3<double> d1;
    } cases[] = {{0, Vec3<double>(0, std::sqrt(2.0), 0)}, {0.5, Vec3<double>(-s, s, 0)}};
    for (const auto& c : cases) {
        SegBasisDer1<double> b;
        SegBasis<double>::CalcBasisDer1(b, m_U, c.t);
        StaticArray<Vec3<double>, 2> res;
        EvalBasisPntWDer(b, res, m_pw);
        EXPECT_NEAR(res.Get(1).x, c.d1.x, 1e-14) << c.t;
        EXPECT_NEAR(res.Get(1).y, c.d1.y, 1e-14) << c.t;
        EXPECT_EQ(res.Get(1).z, 0);
    }
    for (int i = 0; i <= 20; i++) {
        const double t = i / 20.0;
        SegBasisDer2<double> b;
        SegBasis<double>::CalcBasisDer2(b, m_U, t);
        StaticArray<Vec3<double>, 3> sum;
        EvalBasisPntWDer2(b, sum, m_pw);
        StaticArray<Vec3<double>, 4> ders;
        CalcDerivs(m_U, m_pw, ders, 2, t);
        for (int k = 0; k < 3; k++) {
            EXPECT_NEAR(ders.Get(k).x, sum.Get(k).x, 1e-14) << t << " " << k;
            EXPECT_NEAR(ders.Get(k).y, sum.Get(k).y, 1e-14) << t << " " << k;
        }
        // On the unit circle the point is normal to its tangent.
        EXPECT_NEAR(sum.Get(0).Dot(sum.Get(1)), 0, 1e-14);
    }
}

TEST(RationalDerivatives, OrdersAboveTheDegreeAreZero)
{
    BKnot<double> U;
    Fill(U, 2, {0, 0, 0, 1, 1, 1});
    ObjectArray<PntPw<double>> pw;
    ::ReAllocObjArray(pw.m_array, 3, pw.m_count, pw.m_count_mem);
    pw.GetM(0).Alloc(Vec3<double>(0, 0, 0), -1);
    pw.GetM(1).Alloc(Vec3<double>(1, 2, 0), -1);
    pw.GetM(2).Alloc(Vec3<double>(2, 0, 0), -1);
    StaticArray<Vec3<double>, 4> ders;
    for (int k = 0; k < 4; k++)
        ders.GetM(k) = Vec3<double>(99, 99, 99);
    CalcDerivs(U, pw, ders, 3, 0.3);
    EXPECT_EQ(ders.Get(3), Vec3<double>(0, 0, 0));
    EXPECT_NEAR(ders.Get(2).y, -8, 1e-13);  // y = 4t(1 - t)

    StaticArray<Vec3<double>, 4> hom;
    StaticArray<double, 4> w;
    CalcHomDerivs(U, pw, 3, 0.3, hom, w);
    EXPECT_EQ(w.Get(3), 0);
    EXPECT_NEAR(w.Get(0), 1, 1e-15);

    EXPECT_ASRT(CalcDerivs(U, pw, ders, 4, 0.3), "CalcDerivs", "d<4");
    BKnot<double> line;
    Fill(line, 1, {0, 0, 1, 1});
    EXPECT_ASRT(CalcDerivs(line, pw, ders, 1, 0.3), "CalcDerivs", "m_U.Degree()>=2");
}

TEST(BasisRecord, DominantControlPointOfASpan)
{
    BKnot<double> cubic, quad, line;
    Fill(cubic, 3, {0, 0, 0, 0, 1, 1, 1, 1});
    Fill(quad, 2, {0, 0, 0, 1, 1, 1});
    Fill(line, 1, {0, 0, 1, 1});
    SegBasis<double> b;
    SegBasis<double>::CalcBasis(b, cubic, 0.5);
    EXPECT_EQ(b.CalcNodesI(4, Vec4<double>(0.1, 0.5, 0.3, 0.1)), 1);
    EXPECT_EQ(b.CalcNodesI(4, Vec4<double>(0.1, 0.3, 0.3, 0.1)), 2);  // ties go to the later one
    EXPECT_ASRT(b.CalcNodesI(3, Vec4<double>()), "CalcNodesI", "cp_count>=this->Count()");
    SegBasis<double>::CalcBasis(b, quad, 0.5);
    EXPECT_EQ(b.CalcNodesI(3, Vec4<double>()), 1);
    SegBasis<double>::CalcBasis(b, line, 0.5);
    EXPECT_ASRT(b.CalcNodesI(3, Vec4<double>()), "CalcNodesI", "this->Count()>=3");
    b.Alloc(3);
    EXPECT_ASRT(b.CalcNodesI(3, Vec4<double>()), "CalcNodesI", "Degree()==2");
}

// Stands for a segment: the rational basis reads weights only through Weight.
template <class T>
struct WeightRow {
    T m_w[4];
    T Weight(int i) const { return m_w[i]; }
};

TYPED_TEST(BasisRecord, RationalBasisValues)
{
    using T = TypeParam;
    SegBasis<T> b;
    b.Alloc(3);
    b.m_first_cp = 1;
    b.m_array[0] = T(0.25);
    b.m_array[1] = T(0.5);
    b.m_array[2] = T(0.25);
    struct Case {
        double w[4];
        double want[4];
    };
    const Case cases[] = {
        {{9, 1, 2, 1}, {1.0 / 6, 2.0 / 3, 1.0 / 6, 0}},
        // Equal weights give the basis values over their sum.
        {{9, 3, 3, 3}, {0.25, 0.5, 0.25, 0}},
        // No weight sum: no rational values.
        {{9, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const WeightRow<T> seg{{T(c.w[0]), T(c.w[1]), T(c.w[2]), T(c.w[3])}};
        Vec4<T> out(T(7), T(7), T(7), T(7));
        SegBasis<T>::CalcRationalBasis(b, out, seg);
        for (int j = 0; j < 4; j++)
            EXPECT_NEAR(out[j], c.want[j], Tol<T>()) << "weight " << c.w[1] << " value " << j;
    }
}

} // namespace

}  // namespace SegBasis_test
