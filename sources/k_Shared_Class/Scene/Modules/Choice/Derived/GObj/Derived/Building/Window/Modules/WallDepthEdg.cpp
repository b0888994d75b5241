#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WallDepthEdg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/Modules/WindowObjOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/CVolumes.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/RayObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/Surf.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectToolSize.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"

namespace {

using V3 = Vec3<double>;

// A face turned further than this from square is a segment at a slant to
// the window: the ray leaves the segment it started in there, whatever the
// slant, so that a face square to it further on (the far side of a ring)
// is never taken for the window's own back face.
constexpr double kFaceAngle = 0.001;
// The single-precision 1e-5 of the shear's margin.
constexpr double kShearMargin = 9.999999747378752e-06;
constexpr double kNoDepth = 1e-10;

// The angle between a and b, 0 when either has no length.
double AngleTo(const V3& a, const V3& b)
{
    const double la = a.Length();
    const double lb = b.Length();
    if (la == 0 || lb == 0)
        return 0;
    return std::acos(std::clamp(a.Dot(b) / (la * lb), -1.0, 1.0));
}

V3 InFrame(const V3& v, const CSys<double>& frame)
{
    return V3(v.Dot(frame.m_i), v.Dot(frame.m_j), v.Dot(frame.m_k));
}

} // namespace

WallDepth::WallDepth(CVolumes& vols, const CSys<double>& frame, const WindowObjOpt& opt, const RectToolSize& size,
                     double tol)
{
    const double w = size.X().m_value;
    const double h = size.Y().m_value;
    const double corners[6][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {-w / 2, 0},
                                  {w / 2, 0},       {-w / 2, h / 2}, {w / 2, h / 2}};
    const V3 into = -frame.m_k;
    DynamicArray<Vec2<int>> fronts;
    DynamicArray<Vec2<int>> backs;
    DynamicArray<double> dists;
    // Exits through a face turned away from the window but not square to it:
    // the window sits on a segment at a slant to its plane.
    DynamicArray<double> slant_exits;
    SObject<RayObj> rays[6];
    RayObj* cast[6];
    for (int r = 0; r < 6; r++) {
        cast[r] = rays[r].MoveObjMP(new RayObj(frame.m_o + frame.m_i * corners[r][0] + frame.m_j * corners[r][1], into));
        cast[r]->CastSorted(vols, tol);
    }
    double ahead[6];
    RayObj::StartOnPressedFace(cast, 6, frame.m_k, vols, tol, ahead);
    // The face each ray leaves the wall through behind the plane, if any.
    V3 behind[6];
    bool leaves[6] = {};
    m_on_back = true;
    for (int r = 0; r < 6; r++) {
        const RayObj* ray = cast[r];
        // Distances below the window's plane, whatever the ray's start.
        const double from = ahead[r];
        m_on_back = m_on_back && ray->m_cuts.Count() > 0 && ray->m_cuts.Get(0).dist - from <= tol &&
                    std::abs(AngleTo(ray->m_cuts.Get(0).norm, frame.m_k) - std::numbers::pi) <= kFaceAngle;
        for (int k = 0; k < ray->m_cuts.Count(); k++) {
            const RayObjCut& hit = ray->m_cuts.Get(k);
            const double angle = AngleTo(hit.norm, frame.m_k);
            if (angle < kFaceAngle) {
                fronts.AddItemToArray(Vec2<int>(hit.objI, hit.polI), 6);
            } else if (std::abs(angle - std::numbers::pi) <= kFaceAngle) {
                backs.AddItemToArray(Vec2<int>(hit.objI, hit.polI), 6);
                dists.AddItemToArray(hit.dist - from, 6);
                behind[r] = hit.norm;
                leaves[r] = true;
                break;
            } else if (angle > std::numbers::pi / 2 && angle < std::numbers::pi - kFaceAngle && hit.dist > tol) {
                // The ray leaves the segment it started in here; a face
                // square to it further on belongs to another segment.
                slant_exits.AddItemToArray(hit.dist - from, 6);
                behind[r] = hit.norm;
                leaves[r] = true;
                break;
            }
        }
    }

    switch (opt.DrillMode().Get()) {
    case 1:
        // A back face within the tolerance of the window's plane is the face
        // the window sits on: nothing of the wall lies behind it.
        for (int i = 0; i < dists.Count(); i++)
            if (dists.Get(i) > tol && (m_depth == 0 || dists.Get(i) < m_depth))
                m_depth = dists.Get(i);
        // Through a slanted segment the drill reaches its farthest exit, so
        // that it opens the whole outline.
        if (m_depth == 0)
            for (int i = 0; i < slant_exits.Count(); i++)
                m_depth = std::max(m_depth, slant_exits.Get(i));
        // A plane inside the wall (its width typed wider on this side): the
        // wall's face stands in front of it.
        for (int r = 0; r < 6 && m_depth > 0; r++)
            m_ahead = std::max(m_ahead, ahead[r] + RayObj::LeaveDist(vols, cast[r]->m_pnt, frame.m_k,
                                                                     leaves[r] ? &behind[r] : nullptr, tol));
        break;
    case 2:
        // A prism no deeper than the tolerance would lie in the wall's face.
        m_depth = opt.DrillDepth().m_value > tol ? opt.DrillDepth().m_value : 0.0;
        break;
    default:
        break;
    }

    Vec2<int> pair;
    if (MostFrequentVec2i(fronts, pair)) {
        m_front_vol = pair.x;
        m_front_pol = pair.y;
    }
    if (MostFrequentVec2i(backs, pair)) {
        m_back_vol = pair.x;
        m_back_pol = pair.y;
    }
    // The back face is the key polygon of the front volume's topology.
    V3 dir;
    if (vols.RayCutNorm(dir, m_front_vol, m_front_pol, m_back_pol, rays[2].Obj())) {
        m_left = true;
        m_left_dir = InFrame(dir, frame);
    }
    if (vols.RayCutNorm(dir, m_front_vol, m_front_pol, m_back_pol, rays[3].Obj())) {
        m_right = true;
        m_right_dir = InFrame(dir, frame);
    }
}

void BuildWallDepthEdgs(const WallDepth& depth, Polys& mesh, int side, double width)
{
    for (int s = 0; s < mesh.m_surfs.Count(); s++)
        if (!mesh.m_surfs.IsEmpty(s))
            mesh.m_surfs.GetM(s).RefreshEdgs();
    SurfTopo& topo = mesh.surftop;
    if (!topo.IsPntSurfI() && mesh.m_pnts.Count() > 0)
        topo.AllocPntSurfI();
    if (!(side == 0 && depth.m_left) && !(side == 1 && depth.m_right))
        return;
    const V3& dir = side == 0 ? depth.m_left_dir : depth.m_right_dir;
    const double dx = dir.x;
    const double dz = dir.z;
    const double len = std::sqrt(dx * dx + dz * dz);
    // A side line parallel to the window's plane meets no depth: no shear.
    if (!(len > kNoDepth) || !(std::abs(dz / len) >= kNoDepth))
        return;
    const double u0 = side == 0 ? 1.0 : -1.0;
    const double xs = side == 0 ? -width / 2 : width / 2;
    const int n = mesh.m_pnts.Count();
    DynamicArray<V3> before;
    DynamicArray<double> A;
    DynamicArray<double> B;
    for (int i = 0; i < n; i++) {
        const V3& p = mesh.m_pnts.PntsArray().Get(i).m_pos;
        before.AddItemToArray(p, 64);
        A.AddItemToArray((p.x - xs) * u0, 64);
        B.AddItemToArray((dx / dz) * p.z * u0, 64);
    }
    DynamicArray<bool> taken;
    for (int i = 0; i < n; i++)
        taken.AddItemToArray(false, 64);
    // Restarting at the first point after every take: the margin grows with
    // the deepest point taken, which may take earlier points.
    double E = 0;
    for (bool again = true; again;) {
        again = false;
        for (int i = 0; i < n; i++) {
            if (taken.Get(i))
                continue;
            if (A.Get(i) - B.Get(i) <= 0 || A.Get(i) < E + kShearMargin) {
                taken.GetM(i) = true;
                E = std::max(E, A.Get(i));
                again = true;
                break;
            }
        }
    }
    DynamicArray<V3> after;
    for (int i = 0; i < n; i++) {
        V3 p = before.Get(i);
        if (taken.Get(i)) {
            p.x += B.Get(i) * u0;
            Container<BaseSegment<double>> edgs;
            SurfTopo::PntIncidEdgSeg(topo, i, edgs);
            double best = 0;
            V3 best_dir;
            bool found = false;
            for (int e = 0; e < edgs.Count(); e++) {
                V3 d = edgs.Get(e).CalcCP(1) - before.Get(i);
                const double l = d.Length();
                double angle = std::numbers::pi;
                if (l > 0) {
                    d = d / l;
                    angle = std::acos(std::clamp(d.x, -1.0, 1.0));
                } else {
                    d = V3();
                }
                if (angle > std::numbers::pi / 2)
                    angle = std::numbers::pi - angle;
                if (!found || angle < best) {
                    best = angle;
                    best_dir = d;
                    found = true;
                }
            }
            if (found && best > std::numbers::pi / 180) {
                if (std::abs(best_dir.x) <= kNoDepth)
                    p = before.Get(i);
                else
                    p = before.Get(i) + best_dir * ((p.x - before.Get(i).x) / best_dir.x);
            }
        }
        after.AddItemToArray(p, 64);
    }
    DynamicArray<bool> moved_surf;
    for (int s = 0; s < mesh.m_surfs.Count(); s++)
        moved_surf.AddItemToArray(false, 16);
    for (int i = 0; i < n; i++) {
        if (!taken.Get(i))
            continue;
        mesh.m_pnts.PntsArrayM().GetM(i).MoveNew(after.Get(i));
        const DynamicArray<SIEP>& incid = topo.PntSurfI(i);
        for (int k = 0; k < incid.Count(); k++)
            moved_surf.GetM(incid.Get(k).m_surfI) = true;
    }
    for (int s = 0; s < mesh.m_surfs.Count(); s++) {
        if (!moved_surf.Get(s) || mesh.m_surfs.IsEmpty(s))
            continue;
        mesh.m_surfs.GetM(s).RefreshPnts();
        mesh.m_surfs.GetM(s).RefreshBox();
    }
}
