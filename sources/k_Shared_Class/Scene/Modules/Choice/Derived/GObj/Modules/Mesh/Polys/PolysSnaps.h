// Polys::CollectSnaps: every polygon whose bubble, in the world, comes within
// the snap radius of the cursor hands its candidates to the event
// (Pol::AddPicks). Perspective and isometric views test the bubble; the axis
// views the square box around it on the view's two axes. The radius is
// SnapPix pixels of the event's viewport, which the event must have.
//
// A face the cursor lies outside of by no more than a hundredth of a pixel
// is under it too, unless the ray meets a face it is inside within that
// distance of that point: a press on a face's end where the next face is
// seen edge-on (an inner corner in a view square to one side) lands a
// rounding past the end, where the ray finds only faces behind, while a
// press a rounding inside a face's end at the corner of another face seen
// face-on stays on the face it is inside (Polys::AddFaceEndPicks).
//
// The event is a template argument: besides what Pol::AddPicks reads, its
// ViewportC, PAxis, IsIntersectBubble and IsIntersectBox.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/PolSnaps.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/BBubble.h"
#include "_KTL_/Lang/Asrt.h"

template <class E, class H>
void Polys::CollectSnaps(E& event, const H& active, const SSlave<Wrap>& wrap, const CSys<double>& cs,
                         std::uint32_t flags) const
{
    const double r = g_opt.Obj().SnapData().SnapPix(event.ViewportC().PixSize());
    if ((flags & (0x1000 | 0x4000 | 0x8000)) == 0)
        return;
    const bool persp_iso = event.PAxis().IsPerspIso();
    std::vector<int> passed;
    for (int i = 0; i < m_pols.Count(); i++) {
        const Pol& pol = m_pols.Get(i);
        const BBubble<double>& bubble = pol.m_bubble;
        ASRT(bubble.m_axis.Is());
        const Vec3<double> c = cs.CalcPntCsToWorld3(bubble.m_center);
        const double R = bubble.m_radius;
        bool pass;
        if (persp_iso) {
            BBubble<double> world;
            world.m_axis = bubble.m_axis;
            world.m_center = c;
            world.m_radius = R;
            world.m_radius2 = R * R;
            pass = event.IsIntersectBubble(world, r * r);
        } else {
            // The box test reads the view's two axes only, so a cube stands
            // for the square around the centre's screen coordinates.
            BBox<double> box;
            box.m_min = Vec3<double>(c.x - R, c.y - R, c.z - R);
            box.m_max = Vec3<double>(c.x + R, c.y + R, c.z + R);
            box.m_active = true;
            pass = event.IsIntersectBox(box, r);
        }
        if (pass) {
            pol.AddPicks(event, active, wrap, cs, i, r * r, flags);
            passed.push_back(i);
        }
    }
    if ((flags & 0x1000) != 0)
        AddFaceEndPicks(event, active, wrap, cs, passed);
}

template <class E, class H>
void Polys::AddFaceEndPicks(E& event, const H& active, const SSlave<Wrap>& wrap, const CSys<double>& cs,
                            const std::vector<int>& pols) const
{
    const double on = 0.01 * event.ViewportC().PixSize();
    const BRay<double>& ray = event.Ray();
    const Vec2<double> pix = event.PixPnt();
    struct Hit {
        int pol;
        Vec3<double> p, normal;
    };
    std::vector<Hit> inside, near;
    DynamicArray<Vec3<double>> world;
    DynamicArray<Vec2<double>> flat;
    for (const int i : pols) {
        const Pol& pol = m_pols.Get(i);
        const int n = pol.Count();
        world.ReAllocArray(n);
        flat.ReAllocArray(n);
        bool before_eye = n >= 3;
        for (int k = 0; k < n; k++) {
            world[k] = cs.CalcPntCsToWorld3(pol.PntPos(k));
            event.IntersectCSys(flat[k], world[k]);
            before_eye = before_eye && !event.IsBehindEye(world[k]);
        }
        if (!before_eye)
            continue;
        Vec3<double> normal;
        for (int k = 1; k + 1 < n; k++)
            normal += (world[k] - world[0]).Cross(world[k + 1] - world[0]);
        const double nd = normal.Dot(ray.m_norm);
        if (!(std::abs(nd) > 1e-10 * normal.Length() * ray.m_norm.Length()))
            continue;
        const Vec3<double> p = ray.m_pnt + ray.m_norm * (normal.Dot(world[0] - ray.m_pnt) / nd);
        if (IsPntInPolygon2D(pix, flat, 1e-10) != 1)
            inside.push_back({i, p, normal});
        else if (IsPntInPolygon2D(pix, flat, on) != 1)
            near.push_back({i, p, normal});
    }
    for (const Hit& h : near) {
        bool met = false;
        for (const Hit& in : inside)
            met = met || (in.p - h.p).Length() <= on;
        if (met)
            continue;
        Vec3<double> dir = h.normal;
        dir.Normalize();
        const double len = ray.m_norm.Length();
        if (len != 0 && std::acos(std::clamp(dir.Dot(ray.m_norm) / len, -1.0, 1.0)) < 0.6366197723675814)
            dir = -dir;
        event.AddPick(active, 0x1000, new WrapPick(PolPick<double>(h.pol, -1, -1, -1, GeomPick<double>::NoT), wrap),
                      h.p, dir);
    }
}
