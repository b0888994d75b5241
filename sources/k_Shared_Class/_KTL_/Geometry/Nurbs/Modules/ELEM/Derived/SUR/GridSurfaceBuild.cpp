#include <utility>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/GridSurface.h"

namespace {

// 2 lines give degree 1, 3 lines degree 2, more degree 3.
int GridDegree(int lines)
{
    return lines == 2 ? 1 : lines == 3 ? 2 : 3;
}

} // namespace

template <class T>
void GridSurface<T>::SetGridFlags(const DynamicGrid<int>& indices)
{
    const int r = indices.CountU();
    const int c = indices.CountV();
    ASRT(r>=2 && c>=2);
    bool closedU = true;
    for (int j = 0; j < c && closedU; j++)
        closedU = indices.Get(0, j) == indices.Get(r - 1, j);
    bool closedV = true;
    for (int i = 0; i < r && closedV; i++)
        closedV = indices.Get(i, 0) == indices.Get(i, c - 1);
    const int p = GridDegree(r);
    const int q = GridDegree(c);
    // A closed direction counts its repeated line once, then adds the overlap.
    KnotUM().AllocDefKnot(p, closedU, closedU ? r - 1 + p : r);
    KnotVM().AllocDefKnot(q, closedV, closedV ? c - 1 + q : c);
    m_closedU = closedU;
    m_closedV = closedV;
}

template <class T>
bool GridSurface<T>::IsOpenEdg(int edgI) const
{
    if (edgI < 0 || edgI > 3)
        return false;
    return edgI % 2 ? !IsClosedU() : !IsClosedV();
}

template <class T>
std::pair<int, int> GridSurface<T>::CalcCpDivPoints(DynamicArray<Vec3<T>>& pnts, DynamicArray<Vec3<T>>* norms,
                                                    int n, bool without_last) const
{
    DynamicArray<T> tu;
    DynamicArray<T> tv;
    m_U.CalcCpDivT(tu, CountU() < 3 ? 1 : n, IsClosedU(), without_last);
    m_V.CalcCpDivT(tv, CountV() < 3 ? 1 : n, IsClosedV(), without_last);
    ASRT(pnts.m_count==0 && pnts.m_count_mem==0);
    if (norms)
        ASRT(norms->m_count==0 && norms->m_count_mem==0);
    const int cu = tu.Count();
    const int cv = tv.Count();
    pnts.ReAllocArrayMem(cu * cv);
    if (norms)
        norms->ReAllocArrayMem(cu * cv);
    for (int j = 0; j < cv; j++) {
        for (int i = 0; i < cu; i++) {
            Vec3<T> p;
            CalcPnt(p, tu.Get(i), tv.Get(j));
            pnts.AddFastToArray(p);
            if (norms) {
                // A point without a normal (a degenerate place) gets none.
                BRay<T> ray;
                norms->AddFastToArray(CalcRayNorm(ray, tu.Get(i), tv.Get(j)) ? ray.m_norm : Vec3<T>());
            }
        }
    }
    return {cu, cv};
}

#define GRID_SURFACE_BUILD_(T)                                                                                     \
    template void GridSurface<T>::SetGridFlags(const DynamicGrid<int>&);                                        \
    template bool GridSurface<T>::IsOpenEdg(int) const;                                                         \
    template std::pair<int, int> GridSurface<T>::CalcCpDivPoints(DynamicArray<Vec3<T>>&, DynamicArray<Vec3<T>>*, \
                                                                 int, bool) const;
GRID_SURFACE_BUILD_(double)
GRID_SURFACE_BUILD_(float)
#undef GRID_SURFACE_BUILD_
