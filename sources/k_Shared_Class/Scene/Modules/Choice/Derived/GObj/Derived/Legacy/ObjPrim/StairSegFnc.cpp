#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/StairSegFnc.h"

#include <cmath>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"

int AddSegPntsToArray(const BaseSegment<double>& seg, DynamicArray<Vec3<double>>& pnts, bool skip_last)
{
    const int first = pnts.Count();
    const int n = skip_last ? seg.Count() - 1 : seg.Count();
    for (int i = 0; i < n; i++)
        pnts.AddItemToArray(seg.P(i).Pos(), n);
    return first;
}

void AddPolylineSegs(Container<BaseSegment<double>>& segs, const DynamicArray<Vec3<double>>& pnts, bool closed)
{
    const int n = pnts.Count();
    if (n < 2)
        return;
    auto add = [&](const Vec3<double>& a, const Vec3<double>& b) {
        LineSegment<double>* seg = new LineSegment<double>();
        seg->AllocLinePos(a, b);
        seg->m_number = segs.Count();
        segs.m_array = MoveItemToCont(segs.m_array, segs.m_count, segs.m_count_mem, seg, n);
    };
    for (int i = 1; i < n; i++)
        add(pnts.Get(i - 1), pnts.Get(i));
    if (closed)
        add(pnts.Get(n - 1), pnts.Get(0));
}

template <class T>
int CalcLoopOrient(const CSys<T>& cs, const DynamicArray<Vec3<T>>& pnts)
{
    const int n = pnts.Count();
    if (n < 3)
        return -1;
    double sum = 0;
    for (int i = 1; i < n - 1; i++) {
        const Vec2<T> in = cs.CalcVectorWorldToCs(pnts.Get(i) - pnts.Get(i - 1));
        const Vec2<T> out = cs.CalcVectorWorldToCs(pnts.Get(i + 1) - pnts.Get(i));
        const double lin = in.Length();
        const double lout = out.Length();
        double angle = -1;
        if (lin != 0 && lout != 0) {
            double c = (double(in.x) * out.x + double(in.y) * out.y) / (lin * lout);
            c = c < -1 ? -1 : c > 1 ? 1 : c;
            angle = std::acos(c);
        }
        const double cross = double(in.x) * out.y - double(in.y) * out.x;
        sum += cross > 0 ? angle : -angle;
    }
    if (sum > 0)
        return 1;
    if (sum < 0)
        return 0;
    return -1;
}

template int CalcLoopOrient<double>(const CSys<double>&, const DynamicArray<Vec3<double>>&);
template int CalcLoopOrient<float>(const CSys<float>&, const DynamicArray<Vec3<float>>&);
