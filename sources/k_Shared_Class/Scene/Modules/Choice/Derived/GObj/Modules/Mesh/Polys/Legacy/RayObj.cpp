#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/RayObj.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CVolumes.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArraysRoutines/SortNetwork.h"

int RayObj::IntersectPols(int id, Polys& mesh, double tol)
{
    const double ld = m_dir.Length();
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        Pol& pol = mesh.m_pols.GetM(p);
        const BBubble<double>& b = pol.m_bubble;
        ASRT(b.m_axis.Is());
        if (!(b.Radius() + tol > (m_pnt - b.Center()).Cross(m_dir).Length() / ld))
            continue;
        Vec3<double> n;
        if (!CalcLoopFacing(mesh.m_pnts, pol.m_polpnt, n))
            continue;
        const double u = n.Dot(m_dir);
        double v = -std::numeric_limits<double>::max();
        Vec3<double> hit;
        if (u != 0) {
            v = n.Dot(pol.PntPos(0) - m_pnt) / u;
            hit = m_pnt + m_dir * v;
        }
        // A plane the ray runs along but for round-off is met far beyond the
        // polygon, where the inside test of its projection tells nothing: a
        // hit on the polygon lies within its bubble.
        if (!(v > -tol) || (hit - b.Center()).Length() > b.Radius() + tol)
            continue;
        if (pol.m_pol2D.IsEmpty())
            pol.Alloc2d();
        int edg = -1;
        double t = -1;
        if (!pol.FindEdgAtPnt(hit, edg, t, tol)) {
            edg = -1;
            t = -1;
            if (!pol.IsPntInsidePolygon(hit, tol))
                continue;
        }
        m_cuts.AddItemToArray(RayObjCut{id, p, edg, t, pol.Attr1, n, v}, 16);
    }
    return m_cuts.Count();
}

double RayObj::LeaveDist(CVolumes& vols, const Vec3<double>& pnt, const Vec3<double>& dir, const Vec3<double>* back,
                         double tol)
{
    if (back == nullptr)
        return 0.0;
    RayObj ray(pnt, dir);
    for (int v = 0; v < vols.Count(); v++)
        ray.CutVolume(v, vols.obj.GetM(v), tol);
    // Faces of one segment run parallel to this: a face ahead turned further
    // from the one behind is another segment's, standing in front of the
    // plane at a corner.
    constexpr double kParallel = 0.001;
    double nearest = std::numeric_limits<double>::infinity();
    bool leaves = false;
    for (int h = 0; h < ray.m_cuts.Count(); h++) {
        const RayObjCut& cut = ray.m_cuts.Get(h);
        if (cut.dist > tol && cut.dist < nearest) {
            nearest = cut.dist;
            leaves = cut.norm.Dot(dir) > 0 && cut.norm.Angle(-*back) < kParallel;
        }
    }
    return leaves ? nearest : 0.0;
}

void RayObj::CastSorted(CVolumes& vols, double tol)
{
    for (int v = 0; v < vols.Count(); v++)
        CutVolume(v, vols.obj.GetM(v), tol);
    const int n = m_cuts.Count();
    if (n > 15)
        SmoothSortByDist(m_cuts.m_array, 0, n - 1);
    else if (n > 1)
        SortNetwork<RayObjCut>(m_cuts.m_array, 0, n - 1);
}

void RayObj::StartOnPressedFace(RayObj* const* rays, int count, const Vec3<double>& axis, CVolumes& vols,
                                double tol, double* ahead)
{
    // A face within 0.01 of square to the plane or of running along it is
    // no slant to start from.
    constexpr double kSlant = 0.01;
    bool pressed = false;
    Vec3<double> face_norm;
    Vec3<double> face_pnt;
    for (int k = 0; k < count; k++)
        ahead[k] = 0;
    for (int k = 0; k < count && !pressed; k++)
        for (int h = 0; h < rays[k]->m_cuts.Count() && !pressed; h++) {
            const RayObjCut& cut = rays[k]->m_cuts.Get(h);
            const double angle = cut.norm.Angle(axis);
            if (std::fabs(cut.dist) <= tol && angle > kSlant && angle < std::numbers::pi / 2 - kSlant) {
                pressed = true;
                face_norm = cut.norm;
                face_pnt = rays[k]->m_pnt + rays[k]->m_dir * cut.dist;
            }
        }
    for (int k = 0; k < count && pressed; k++) {
        RayObj& ray = *rays[k];
        const double a = face_norm.Dot(face_pnt - ray.m_pnt) / face_norm.Dot(axis);
        if (!(a > tol))
            continue;
        ahead[k] = a;
        ray.m_pnt += axis * a;
        ray.m_cuts.Reset();
        ray.CastSorted(vols, tol);
    }
}
