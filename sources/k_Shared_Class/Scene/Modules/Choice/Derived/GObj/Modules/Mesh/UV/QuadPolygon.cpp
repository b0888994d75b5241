#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/UV/QuadPolygon.h"

#include <algorithm>

#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

template <class T>
void QuadPolygon<T>::WalkEdg(DynamicArray<int>& out, const DynamicArray<int>& loop, int e, bool reverse) const
{
    int pos = m_corner.Get(e);
    ASRT(pos>=0);
    const int stop = m_corner.Get((e + 1) % m_corner.Count());
    const int n = loop.Count();
    for (;;) {
        out.AddItemToArray(loop.Get(pos), n);
        if (pos == stop)
            break;
        pos = pos + 1 < n ? pos + 1 : 0;
    }
    if ((e == 2 || e == 3) && reverse)
        std::reverse(out.m_array, out.m_array + out.Count());
}

template <class T>
void QuadPolygon<T>::CalcEdgParams(DynamicArray<T>& params, const Points<T>& store, const DynamicArray<int>& pnts)
{
    const int n = pnts.Count();
    params.AddItemToArray(T(0), n);
    T sum = 0;
    for (int k = 1; k < n; k++) {
        const Vec3<T>& a = store.PntsArray().Get(pnts.Get(k - 1)).m_pos;
        const Vec3<T>& b = store.PntsArray().Get(pnts.Get(k)).m_pos;
        sum += (b - a).Length();
        params.AddItemToArray(sum, n);
    }
}

DynamicArray<double>* BuildKnotArray(const QuadPolygon<double>& quad, const Points<double>& store, int edge,
                                     bool reverse)
{
    DynamicArray<double>* result = new DynamicArray<double>();
    DynamicArray<int> pts;
    quad.CalcEdgPnts(pts, edge, reverse);
    QuadPolygon<double>::CalcEdgParams(*result, store, pts);
    return result;
}

template class QuadPolygon<double>;
