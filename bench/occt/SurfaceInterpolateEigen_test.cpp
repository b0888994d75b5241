// Surface interpolation against a second solver: the net through The NURBS
// Book's Example 9.1 data, rows of a 2-row grid, equals Eigen's solve of
// the collocation system, its basis values from the Cox-de Boor recursion.
#include <algorithm>
#include <cmath>
#include <vector>

#include <Eigen/Dense>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Modules/Interpolate/InterpolateSurFnc.h"

namespace SurfaceInterpolateEigen_test {

namespace {

// N_{i,p}(u) by the recursion over half-open spans; at the last knot the
// last basis function is 1.
double CoxDeBoor(const std::vector<double>& U, int i, int p, double u)
{
    if (u == U.back())
        return i == int(U.size()) - p - 2 ? 1.0 : 0.0;
    if (p == 0)
        return U[i] <= u && u < U[i + 1] ? 1.0 : 0.0;
    double s = 0;
    if (U[i + p] > U[i])
        s += (u - U[i]) / (U[i + p] - U[i]) * CoxDeBoor(U, i, p - 1, u);
    if (U[i + p + 1] > U[i + 1])
        s += (U[i + p + 1] - u) / (U[i + p + 1] - U[i + 1]) * CoxDeBoor(U, i + 1, p - 1, u);
    return s;
}

TEST(SurfaceInterpolateEigen, TextbookNetEqualsEigenSolve)
{
    const double pts[5][2] = {{0, 0}, {3, 4}, {-1, 4}, {-4, 0}, {-4, -3}};
    const std::vector<double> t = {0, 5.0 / 17, 9.0 / 17, 14.0 / 17, 1};
    const std::vector<double> knots = {0, 0, 0, 0, 28.0 / 51, 1, 1, 1, 1};
    DynamicGrid<Vec4<double>> data;
    data.Alloc(2, 5);
    DynamicArray<double> params;
    for (int j = 0; j < 5; j++) {
        params.AddItemToArray(t[j], 8);
        data.GetM(0, j) = Vec4<double>(pts[j][0], pts[j][1], 0, 1);
        data.GetM(1, j) = Vec4<double>(3 * pts[j][0], 3 * pts[j][1], 6, 3);
    }
    BKnot<double> A, B;
    A.m_p = 1;
    for (double k : {0.0, 0.0, 1.0, 1.0})
        A.AddItemToArray(k, 8);
    B.m_p = 3;
    for (double k : knots)
        B.AddItemToArray(k, 16);
    DynamicGrid<Vec4<double>> net;
    const DynamicArray<Vec3<double>> none;
    ASSERT_TRUE(InterpolatePwFromRu(net, params, A, B, data, none, none));

    Eigen::Matrix<double, 5, 5> M;
    for (int j = 0; j < 5; j++)
        for (int i = 0; i < 5; i++)
            M(j, i) = CoxDeBoor(knots, i, 3, t[j]);
    const Eigen::PartialPivLU<Eigen::Matrix<double, 5, 5>> lu(M);
    for (int r = 0; r < 2; r++) {
        Eigen::Matrix<double, 5, 4> rhs;
        for (int j = 0; j < 5; j++) {
            const Vec4<double>& q = data.Get(r, j);
            rhs.row(j) << q.x, q.y, q.z, q.w;
        }
        const Eigen::Matrix<double, 5, 4> x = lu.solve(rhs);
        for (int i = 0; i < 5; i++) {
            const Vec4<double>& P = net.Get(r, i);
            const double got[4] = {P.x, P.y, P.z, P.w};
            for (int c = 0; c < 4; c++)
                EXPECT_NEAR(got[c], x(i, c), 1e-12 * std::max(1.0, std::fabs(x(i, c)))) << r << " " << i << " " << c;
        }
    }
}

} // namespace

} // namespace SurfaceInterpolateEigen_test
