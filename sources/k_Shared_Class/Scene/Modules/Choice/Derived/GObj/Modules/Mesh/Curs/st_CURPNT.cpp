#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/st_CURPNT.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"

template void SortNetwork<Pair<double, st_CURPNT> >(Pair<double, st_CURPNT>*, int, int);
template void SmoothSort<Pair<double, st_CURPNT> >(Pair<double, st_CURPNT>*, int, int);

bool IsEveryAngleApart(const Pair<double, st_CURPNT>* ends, int count, double tol)
{
    // The angles lie in [-1, 2pi], so b + 2pi - a is never near 0.
    return IsEveryAngleApart(ends, count, tol, 2.0 * std::numbers::pi);
}

bool IsEveryAngleApart(const Pair<double, st_CURPNT>* ends, int count, double tol, double period)
{
    if (count < 2)
        return true;
    for (int i = 0; i + 1 < count; i++)
        if (!(ends[i + 1].m_first - ends[i].m_first > tol))
            return false;
    return ends[0].m_first + period - ends[count - 1].m_first > tol;
}

double AcwAngle(const st_CGDIR& m, double m_len, const st_CGDIR& v, double v_len)
{
    constexpr double two_pi = 2.0 * std::numbers::pi;
    if (m.IsZero() || v.IsZero())
        return -1.0;
    const double len = m_len * v_len;
    const double c = std::clamp((m.u * v.u + m.v * v.v) / len, -1.0, 1.0);
    double angle = std::acos(c);
    if (m.u * v.v - m.v * v.u < 0.0)
        angle = two_pi - angle;
    return angle;
}
