#include <cmath>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

bool Cur::IsInPlane(const BRay<double>& plane, double tol) const
{
    const Vec3<double>& n = plane.m_norm;
    const double nn = n.Dot(n);
    for (int i = 0; i < m_seg.Count(); i++) {
        const BaseSegment<double>& seg = m_seg.Get(i);
        for (int k = 0; k < seg.Count(); k++) {
            const double d = nn == 0 ? 0 : std::fabs(n.Dot(seg.CalcCP(k) - plane.m_pnt)) / nn;
            if (d > tol)
                return false;
        }
    }
    return true;
}

void Cur::ExtendCurve(int pntI, bool at_start, bool at_end)
{
    ASRT(SegCount());
    const Points<double>& store = Pnts();
    const Vec3<double>& pos = store.PntsArray().Get(pntI).m_pos;
    auto move = [&](BaseSegment<double>& seg, int cpI) {
        seg.PM(cpI).ChangeCpPnt(pos, pntI);
        seg.RefreshPos(store);
        seg.RefreshBox(store);
        AddBox(seg.Box());
    };
    if (at_start)
        move(m_seg.GetM(0), 0);
    if (at_end) {
        BaseSegment<double>& last = m_seg.GetM(m_seg.Count() - 1);
        move(last, last.Count() - 1);
    }
}
