// Control nets for tests: knot vectors clamped at both ends or periodic, with
// random spacings, and nets of free point references filled from positions.
#pragma once

#include <random>
#include <vector>

#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntP.h"
#include "_KTL_/Geometry/Vec.h"

namespace orbak_testing {

// Clamped knots of n control points over [a, b], the n - p - 1 inner knots at
// random spacings of 0.2 to 1.2 relative units.
template <class T>
void FillRandomClampedKnots(BKnot<T>& U, int p, int n, double a, double b, std::mt19937_64& rng)
{
    std::uniform_real_distribution<double> step(0.2, 1.2);
    const int spans = n - p;
    std::vector<double> d(spans);
    double sum = 0;
    for (double& x : d)
        sum += (x = step(rng));
    U.Reset();
    U.m_p = p;
    for (int i = 0; i <= p; i++)
        U.AddItemToArray(T(a), 1);
    double t = a;
    for (int i = 0; i + 1 < spans; i++) {
        t += (b - a) * d[i] / sum;
        U.AddItemToArray(T(t), 1);
    }
    for (int i = 0; i <= p; i++)
        U.AddItemToArray(T(b), 1);
}

// Periodic knots of m distinct control points (n = m + p in all): the span
// lengths repeat with period m, the valid range starts at a.
template <class T>
void FillPeriodicKnots(BKnot<T>& U, int p, const std::vector<double>& spans, double a)
{
    const int m = int(spans.size());
    const int C = m + 2 * p + 1;
    std::vector<double> k(C);
    k[p] = a;
    for (int i = p + 1; i < C; i++)
        k[i] = k[i - 1] + spans[(i - 1 - p) % m];
    for (int i = p - 1; i >= 0; i--)
        k[i] = k[i + 1] - spans[((i - p) % m + m) % m];
    U.Reset();
    U.m_p = p;
    for (double x : k)
        U.AddItemToArray(T(x), 1);
}

// A net of free references at the given positions, [u][v].
template <class T>
void FillNet(DynamicGrid<PntP<T>>& net, const std::vector<std::vector<Vec3<double>>>& pos)
{
    net.Alloc(int(pos.size()), int(pos[0].size()));
    for (int u = 0; u < net.CountU(); u++)
        for (int v = 0; v < net.CountV(); v++) {
            const Vec3<double>& q = pos[u][v];
            net.GetM(u, v).Alloc(Vec3<T>(T(q.x), T(q.y), T(q.z)), -1);
        }
}

// countU x countV random positions in [-10, 10]; a closed direction of degree
// p repeats its first p rows (columns) at its end.
inline std::vector<std::vector<Vec3<double>>> RandomNetPos(int countU, int countV, int repeatU, int repeatV,
                                                           std::mt19937_64& rng)
{
    std::uniform_real_distribution<double> coord(-10, 10);
    std::vector<std::vector<Vec3<double>>> pos(countU, std::vector<Vec3<double>>(countV));
    for (int u = 0; u < countU - repeatU; u++)
        for (int v = 0; v < countV - repeatV; v++)
            pos[u][v] = Vec3<double>(coord(rng), coord(rng), coord(rng));
    for (int u = 0; u < countU - repeatU; u++)
        for (int v = countV - repeatV; v < countV; v++)
            pos[u][v] = pos[u][v - (countV - repeatV)];
    for (int u = countU - repeatU; u < countU; u++)
        pos[u] = pos[u - (countU - repeatU)];
    return pos;
}

} // namespace orbak_testing
