// The band between an arc-section's profile and its offset copy: the lines
// between their free ends, or a closed curve where one is closed already.
#include <cmath>
#include <initializer_list>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"

namespace CursArcsecDetail {

Vec3<double> StartPnt(const Cur& cur)
{
    const BaseSegment<double>& seg = cur.Segs().Get(0);
    return seg.CalcPnt(seg.StartT());
}

Vec3<double> EndPnt(const Cur& cur)
{
    const BaseSegment<double>& seg = cur.Segs().Get(cur.SegCount() - 1);
    return seg.CalcPnt(seg.EndT());
}

} // namespace CursArcsecDetail

void Curs::AllocArcsecCurs(int curI1, int curI2, int ownerI, int axis)
{
    namespace d = CursArcsecDetail;
    Cur& cur1 = m_curs.GetM(curI1);
    Cur& cur2 = m_curs.GetM(curI2);
    const bool closed1 = cur1.IsClosedLocked();
    const bool closed2 = cur2.IsClosedLocked();
    if (!closed1 && !closed2) {
        const Vec3<double> end1 = d::EndPnt(cur1), end2 = d::EndPnt(cur2);
        const Vec3<double> start1 = d::StartPnt(cur1), start2 = d::StartPnt(cur2);
        if (IsApart(end1, end2))
            AddLineTo(AddCur(ownerI, -1, 2), end1, end2, 1);
        if (IsApart(start1, start2))
            AddLineTo(AddCur(ownerI, -1, 2), start1, start2, 1);
        return;
    }
    // The in-plane coordinates across the axis.
    const int u = axis == 0 ? 1 : 0;
    const int v = axis == 2 ? 1 : 2;
    for (Cur* cur : {&cur1, &cur2}) {
        if (cur->IsClosedLocked())
            continue;
        const BaseSegment<double>& first = cur->Segs().Get(0);
        const BaseSegment<double>& last = cur->Segs().Get(cur->SegCount() - 1);
        const BRay<double> start = first.CalcRay(first.StartT());
        const BRay<double> end = last.CalcRay(last.EndT());
        Vec3<double> corner;
        if (!CrossLines(corner, start.m_pnt, start.m_norm, end.m_pnt, -end.m_norm, u, v, 1e-10))
            continue;
        cur->ExtendCurve(m_pnts->AddPnt(corner), true, true);
        // Both ends now share one point: a flag left open would stop the
        // next reader of the closed state.
        cur->RefreshClosed();
    }
}
