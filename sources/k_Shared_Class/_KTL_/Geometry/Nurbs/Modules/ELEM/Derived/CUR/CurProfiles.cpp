#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/CurProfiles.h"

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"

void CUR::AllocSquareLines(Container<BaseSegment<double>>& chain, double side)
{
    const double h = side / 2;
    const Vec3<double> c[] = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
    for (int i = 0; i < 4; i++) {
        LineSegment<double>* seg = new LineSegment<double>();
        seg->AllocLinePos(c[i], c[(i + 1) % 4]);
        chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem, seg, 4);
    }
}

void CUR::AllocCircleArcs(Container<BaseSegment<double>>& chain, double r)
{
    const Vec3<double> ends[] = {{0, -r, 0}, {r, 0, 0}, {0, r, 0}, {-r, 0, 0}};
    const Vec3<double> corners[] = {{r, -r, 0}, {r, r, 0}, {-r, r, 0}, {-r, -r, 0}};
    for (int i = 0; i < 4; i++) {
        NurbsSegment<double>* seg = new NurbsSegment<double>();
        seg->AllocArc(ends[i], corners[i], ends[(i + 1) % 4], -1, -1, -1);
        chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem, seg, 4);
    }
}
