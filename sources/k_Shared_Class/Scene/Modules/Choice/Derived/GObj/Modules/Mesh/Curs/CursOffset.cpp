#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"

#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/CurGroup.h"

void Curs::AddOffsetCurs(Curs& out, int mode, bool close_ends, int group_mode, double dist, double startT,
                         double tol)
{
    if (std::fabs(dist) <= 1e-10)
        return;
    CGroups groups(this);
    groups.AllocCurGroups(group_mode, tol);
    const int n = groups.m_seg_cur.Count();
    DynamicArray<double> dists;
    dists.ReAllocArrayMem(n);
    for (int i = 0; i < n; i++)
        dists.AddItemToArray(dist, 1);
    groups.OffsetCurGroups(out, nullptr, mode, close_ends, dists, startT, tol);
}
