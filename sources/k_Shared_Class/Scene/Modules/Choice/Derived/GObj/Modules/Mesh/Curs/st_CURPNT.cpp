#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/st_CURPNT.h"

#include <numbers>

#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"

template void SortNetwork<Pair<double, st_CURPNT> >(Pair<double, st_CURPNT>*, int, int);
template void SmoothSort<Pair<double, st_CURPNT> >(Pair<double, st_CURPNT>*, int, int);

bool IsEveryAngleApart(const Pair<double, st_CURPNT>* ends, int count, double tol)
{
    // The angles lie in [-1, 2pi], so b + 2pi - a is never near 0.
    constexpr double two_pi = 2.0 * std::numbers::pi;
    if (count < 2)
        return true;
    for (int i = 0; i + 1 < count; i++)
        if (!(ends[i + 1].m_first - ends[i].m_first > tol))
            return false;
    return ends[0].m_first + two_pi - ends[count - 1].m_first > tol;
}
