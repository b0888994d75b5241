// Window and door shapes: the default placement into the opening, then the
// points reaching beyond an edge that carries an angle are folded onto the
// mitre plane through that edge, so that the shape meets a wall turning away
// there.
#include <cmath>

#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Lib/Shapes/Shape3DPlacing.h"

Interval Shape3D::AddOpeningShapeToPolys(Polys& target, const CSys<double>& cs, const double* angles,
                                         const Vec3<double>& size, int mode, double tol)
{
    const int start = target.m_pols.Count();
    const int base = target.m_pnts.Count();
    if (mode == 1 || mode == 3)
        AddShapeRecord(target, *this, cs, size, nullptr, angles);
    const int geom = PlacementGeomMode(mode);
    if (geom >= 0) {
        AllocRanges();
        AxisRanges dst;
        RemapByRanges(dst, size, nullptr);
        AddPolysByRanges(target, ScaleFrameAxes(cs, size), m_axis_ranges, dst, geom, nullptr, nullptr);
    }
    MitreOpening(target, base, cs, angles, size, tol);
    return Interval(start, target.m_pols.Count() - start);
}

void Shape3D::MitreOpening(Polys& target, int base, const CSys<double>& cs, const double* angles,
                           const Vec3<double>& size, double tol)
{
    DynamicArray<Pnt<double>>& pnts = target.m_pnts.PntsArrayM();
    if (base < 0)
        pnts.Get(base);
    if (angles == nullptr)
        return;
    const CSys<double> scaled = ScaleFrameAxes(cs, size);
    const Vec3<double>& O = cs.m_o;
    const Vec3<double>& Z = cs.m_k;
    const Vec3<double> dirs[4] = {-cs.m_j, cs.m_i, cs.m_j, -cs.m_i};
    const Vec3<double> corners[4] = {O, O + scaled.m_i, O + scaled.m_i + scaled.m_j, O + scaled.m_j};
    const double zz = Z.Dot(Z);
    for (int edge = 0; edge < 4; edge++) {
        const double p = angles[edge];
        if (p == 0)
            continue;
        const Vec3<double>& d = dirs[edge];
        const Vec3<double>& e = corners[edge];
        const double theta = M_PI / 2 + (p - M_PI) / 2;
        const double st = std::sin(theta);
        const double ct = std::cos(theta);
        const double dz = d.Dot(Z);
        const Vec3<double> V = Z * (ct * zz - st * dz) + d * (ct * dz + st * zz);
        const double vd = V.Dot(d);
        if (vd == 0)
            continue;
        const double dd = d.Dot(d);
        for (int i = base; i < pnts.Count(); i++) {
            Vec3<double>& q = pnts.GetM(i).m_pos;
            const Vec3<double> eq = e - q;
            const double t1 = eq.Dot(d) / dd;
            const double t2 = eq.Dot(V) / vd;
            if (t1 >= tol && t2 >= tol)
                continue;
            q += d * t2;
        }
    }
}
