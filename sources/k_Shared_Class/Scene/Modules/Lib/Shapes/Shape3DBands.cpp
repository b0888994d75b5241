// The fence part lists of a 3D shape: every group of polygons connected
// through shared points, and every shape instance, goes whole to the start,
// end, middle or whole-length part by its extent along x against the repeat
// span, so that no part made of several polygons is torn apart.
#include "Scene/Modules/Lib/Shapes/Shape3D.h"

namespace {

struct Bands {
    double lo, hi, tol;
    // 0 middle, 1 start, 2 end, 3 whole, tested in this order.
    int Of(double x0, double x1) const
    {
        if (x0 > lo - tol && x1 < hi + tol)
            return 0;
        if (x1 < lo + tol)
            return 1;
        if (x0 > hi - tol)
            return 2;
        return 3;
    }
};

} // namespace

void Shape3D::AllocBands(double tol)
{
    if (m_fence_parts_done)
        return;
    m_fence_parts_done = true;
    PolTopo<double, Pol>& topo = m_polys.poltop;
    if (!topo.IsTopoPntPolI() && m_polys.m_pnts.Count() > 0) {
        topo.FreePntPolI();
        topo.AllocPntPolI();
    }
    DynamicArray<std::int32_t>* pols[4] = {&m_mid_pols, &m_start_pols, &m_end_pols, &m_whole_pols};
    DynamicArray<std::int32_t>* insts[4] = {&m_mid_insts, &m_start_insts, &m_end_insts, &m_whole_insts};
    for (int i = 0; i < 4; i++) {
        pols[i]->Reset(0);
        insts[i]->Reset(0);
    }
    const Bands bands{m_repeat_lo, m_repeat_hi, tol};

    const int n = m_polys.m_pols.Count();
    DynamicArray<bool> visited;
    visited.AllocArray(n);
    for (int i = 0; i < n; i++)
        visited.GetM(i) = false;
    DynamicArray<int> group;
    for (int p = 0; p < n; p++) {
        if (visited.Get(p))
            continue;
        group.Reset(0);
        group.AddItemToArray(p, 16);
        visited.GetM(p) = true;
        const BBox<double>& box = m_polys.m_pols.Get(p).m_box;
        double x0 = box.m_min.x < box.m_max.x ? box.m_min.x : box.m_max.x;
        double x1 = box.m_min.x < box.m_max.x ? box.m_max.x : box.m_min.x;
        for (int g = 0; g < group.Count(); g++) {
            const Pol& pol = m_polys.m_pols.Get(group.Get(g));
            for (int c = 0; c < pol.Count(); c++) {
                ASRT(topo.IsTopoPntPolI());
                const DynamicArray<PPI>& incid = topo.PntPolI(pol.PntI(c));
                for (int e = 0; e < incid.Count(); e++) {
                    const int q = incid.Get(e).m_polI;
                    if (visited.Get(q))
                        continue;
                    group.AddItemToArray(q, 16);
                    visited.GetM(q) = true;
                    const BBox<double>& qb = m_polys.m_pols.Get(q).m_box;
                    x0 = qb.m_min.x < x0 ? qb.m_min.x : x0;
                    x1 = qb.m_max.x > x1 ? qb.m_max.x : x1;
                }
            }
        }
        DynamicArray<std::int32_t>& band = *pols[bands.Of(x0, x1)];
        for (int g = 0; g < group.Count(); g++)
            band.AddItemToArray(group.Get(g), group.Count());
    }

    for (int j = 0; j < m_polys.m_shpinsts.Count(); j++) {
        const ShpInst& rec = m_polys.m_shpinsts.Get(j);
        double x0, x1;
        if (rec.m_pnts.Count() > 0) {
            // Any number of points spans from its smallest to its largest x.
            x0 = x1 = rec.m_pnts.Get(0).x;
            for (int i = 1; i < rec.m_pnts.Count(); i++) {
                const double x = rec.m_pnts.Get(i).x;
                x0 = x < x0 ? x : x0;
                x1 = x > x1 ? x : x1;
            }
        } else {
            x0 = rec.m_box.m_min.x < rec.m_box.m_max.x ? rec.m_box.m_min.x : rec.m_box.m_max.x;
            x1 = rec.m_box.m_min.x < rec.m_box.m_max.x ? rec.m_box.m_max.x : rec.m_box.m_min.x;
        }
        insts[bands.Of(x0, x1)]->AddItemToArray(j, m_polys.m_shpinsts.Count());
    }
}
