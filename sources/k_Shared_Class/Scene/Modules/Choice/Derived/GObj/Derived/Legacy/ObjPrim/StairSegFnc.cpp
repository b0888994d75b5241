#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/StairSegFnc.h"

#include <cmath>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Lang/Asrt.h"

void RemoveSpikes(DynamicArray<Vec3<double>>& pnts, double angle)
{
    ASRT(pnts.Count() > 0);
    for (int i = 1; i < pnts.Count() - 1; i++) {
        const Vec3<double> a = pnts.Get(i - 1) - pnts.Get(i);
        const Vec3<double> b = pnts.Get(i + 1) - pnts.Get(i);
        const double ab = a.Length() * b.Length();
        double c = ab != 0 ? a.Dot(b) / ab : -1;
        c = c < -1 ? -1 : c > 1 ? 1 : c;
        if (angle > std::acos(c))
            pnts.Delete(i);
    }
}

// The points lose their store; the box follows them.
BaseSegment<double>& MoveCPsToCSys(BaseSegment<double>& seg, const CSys<double>& to, const CSys<double>& from,
                                    double scale)
{
    seg.ResetPntI();
    for (int i = 0; i < seg.Count(); i++) {
        const Vec3<double> d = seg.CalcCP(i) - from.m_o;
        const Vec3<double> l(d.Dot(from.m_i) / scale, d.Dot(from.m_j) / scale, d.Dot(from.m_k) / scale);
        seg.PM(i).ChangeCp(to.m_o + to.m_i * l.x + to.m_j * l.y + to.m_k * l.z);
    }
    seg.RefreshBox();
    seg.ResetBubble();
    return seg;
}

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
