// Random open B-spline curves for the tests against OpenCASCADE: degree 1
// to 3, 2 to 12 spans of random lengths, inner multiplicities 1 to p,
// coordinates in [-10, 10] and, for rational curves, weights in [0.2, 5];
// the same curve as a Geom_BSplineCurve and as the kernel's weighted points
// and knots. Also random clamped cubics and points to search from.
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Pnt.hxx>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Data_Structures/Arrays/ObjectArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"

namespace orbak_occt {

using V3 = Vec3<double>;

struct RandomCurve {
    int p = 1;
    std::vector<double> breaks;  // distinct knots
    std::vector<int> mults;
    std::vector<V3> poles;
    std::vector<double> weights;
};

inline RandomCurve MakeCurve(std::mt19937_64& rng, bool rational)
{
    std::uniform_real_distribution<double> unit(0, 1), coord(-10, 10), weight(0.2, 5);
    RandomCurve c;
    c.p = 1 + int(rng() % 3);
    const int spans = 2 + int(rng() % 11);
    const double a = coord(rng), len = 0.1 + 10 * unit(rng);
    std::vector<double> u(spans);
    double sum = 0;
    for (double& x : u)
        sum += (x = unit(rng) + 1e-3);
    c.breaks.push_back(a);
    double t = a;
    for (int i = 0; i < spans; i++) {
        t += len * (0.01 + (1 - 0.01 * spans) * u[i] / sum);
        c.breaks.push_back(i == spans - 1 ? a + len : t);
    }
    int count = 0;
    for (int i = 0; i <= spans; i++) {
        const int m = i == 0 || i == spans ? c.p + 1 : 1 + int(rng() % c.p);
        c.mults.push_back(m);
        count += m;
    }
    const int n = count - c.p - 1;
    for (int i = 0; i < n; i++) {
        c.poles.push_back(V3(coord(rng), coord(rng), coord(rng)));
        c.weights.push_back(rational ? weight(rng) : 1.0);
    }
    return c;
}

// A clamped curve of degree p and n poles with simple inner knots of random
// spacing over a parameter range of random start and length, coordinates in
// [-10, 10] and weights in [w_min, w_max].
inline RandomCurve MakeSimpleKnots(std::mt19937_64& rng, int p, int n, double w_min, double w_max)
{
    std::uniform_real_distribution<double> unit(0, 1), coord(-10, 10), weight(w_min, w_max);
    RandomCurve c;
    c.p = p;
    const int spans = n - p;
    const double a = coord(rng), len = 0.5 + 5 * unit(rng);
    std::vector<double> u(spans);
    double sum = 0;
    for (double& x : u)
        sum += (x = 0.2 + unit(rng));
    double t = a;
    c.breaks.push_back(a);
    c.mults.push_back(p + 1);
    for (int i = 0; i < spans; i++) {
        t += len * u[i] / sum;
        c.breaks.push_back(i == spans - 1 ? a + len : t);
        c.mults.push_back(i == spans - 1 ? p + 1 : 1);
    }
    for (int i = 0; i < n; i++) {
        c.poles.push_back(V3(coord(rng), coord(rng), coord(rng)));
        c.weights.push_back(weight(rng));
    }
    return c;
}

// A clamped cubic of n poles, as MakeSimpleKnots makes it.
inline RandomCurve MakeCubic(std::mt19937_64& rng, int n, double w_min, double w_max)
{
    return MakeSimpleKnots(rng, 3, n, w_min, w_max);
}

inline Handle(Geom_BSplineCurve) ToOcc(const RandomCurve& c)
{
    const int n = int(c.poles.size());
    TColgp_Array1OfPnt poles(1, n);
    TColStd_Array1OfReal weights(1, n);
    for (int i = 0; i < n; i++) {
        poles.SetValue(i + 1, gp_Pnt(c.poles[i].x, c.poles[i].y, c.poles[i].z));
        weights.SetValue(i + 1, c.weights[i]);
    }
    const int k = int(c.breaks.size());
    TColStd_Array1OfReal knots(1, k);
    TColStd_Array1OfInteger mults(1, k);
    for (int i = 0; i < k; i++) {
        knots.SetValue(i + 1, c.breaks[i]);
        mults.SetValue(i + 1, c.mults[i]);
    }
    return new Geom_BSplineCurve(poles, weights, knots, mults, c.p);
}

template <class T>
inline void Fill(const RandomCurve& c, ObjectArray<PntPw<T>>& pw, BKnot<T>& U)
{
    const int n = int(c.poles.size());
    ::ReAllocObjArray(pw.m_array, n, pw.m_count, pw.m_count_mem);
    for (int i = 0; i < n; i++) {
        pw.GetM(i).Alloc(Vec3<T>(T(c.poles[i].x), T(c.poles[i].y), T(c.poles[i].z)), -1);
        pw.GetM(i).ChangeWeight(T(c.weights[i]));
    }
    U.m_p = c.p;
    for (size_t i = 0; i < c.breaks.size(); i++)
        for (int m = 0; m < c.mults[i]; m++)
            U.AddItemToArray(T(c.breaks[i]), 16);
}

// Points to search from: half near the curve (a curve point moved by up to
// 3 in each coordinate), half anywhere in [-15, 15] around it.
inline std::vector<V3> MakeQueryPoints(std::mt19937_64& rng, const NurbsSegment<double>& seg)
{
    std::uniform_real_distribution<double> param(seg.StartT(), seg.EndT()), off(-3, 3), anywhere(-15, 15);
    std::vector<V3> pts;
    for (int i = 0; i < 25; i++) {
        const V3 c = seg.CalcPnt(param(rng));
        pts.push_back(V3(c.x + off(rng), c.y + off(rng), c.z + off(rng)));
    }
    for (int i = 0; i < 25; i++)
        pts.push_back(V3(anywhere(rng), anywhere(rng), anywhere(rng)));
    return pts;
}

inline double Gap(const V3& a, double x, double y, double z)
{
    const double ref = std::sqrt(x * x + y * y + z * z);
    const double d = std::sqrt((a.x - x) * (a.x - x) + (a.y - y) * (a.y - y) + (a.z - z) * (a.z - z));
    return d / std::max(1.0, ref);
}

} // namespace orbak_occt
