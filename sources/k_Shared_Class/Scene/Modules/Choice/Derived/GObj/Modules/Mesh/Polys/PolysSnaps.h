// Polys::CollectSnaps: every polygon whose bubble, in the world, comes within
// the snap radius of the cursor hands its candidates to the event
// (Pol::AddPicks). Perspective and isometric views test the bubble; the axis
// views the square box around it on the view's two axes. The radius is
// SnapPix pixels of the event's viewport, which the event must have.
//
// A face the cursor lies outside of by no more than a hundredth of a pixel
// is under it too, and one the view sees square by no more than a pixel
// where the ray past its end runs inside the solid or onto a face across the
// corner seen aslant, unless the ray meets a face it is inside within a
// hundredth of a pixel of that point: a press on a face's end where the next
// face is seen edge-on lands a rounding past the end, where the ray finds
// only faces behind, while a press a rounding inside a face's end at the
// corner of another face seen face-on stays on the face it is inside. A
// press is no finer than a pixel: one on or within a pixel past the end of a
// face seen square, at a reflex corner whose other face meets it along that
// end, is on the square face, and that other face, seen aslant (a corner
// opening wider than square, but turned by a tenth of a radian at least),
// offers no face pick there. Past the end of a square face with air beyond
// (an opening's reveal by a corner, seen from the next face's view), the
// press is on the face the ray meets there (Polys::FaceEndPicks).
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
        if (pass)
            passed.push_back(i);
    }
    std::vector<FaceEndPick> ends;
    std::vector<int> aslant;
    if ((flags & 0x1000) != 0)
        FaceEndPicks(event, cs, passed, ends, aslant);
    for (const int i : passed) {
        const bool quiet = std::find(aslant.begin(), aslant.end(), i) != aslant.end();
        m_pols.Get(i).AddPicks(event, active, wrap, cs, i, r * r, quiet ? flags & ~std::uint32_t(0x1000) : flags);
    }
    for (const FaceEndPick& e : ends)
        event.AddPick(active, 0x1000, new WrapPick(PolPick<double>(e.pol, -1, -1, -1, GeomPick<double>::NoT), wrap),
                      e.p, e.dir);
}

template <class E>
void Polys::FaceEndPicks(E& event, const CSys<double>& cs, const std::vector<int>& pols,
                         std::vector<FaceEndPick>& ends, std::vector<int>& aslant) const
{
    const double pixel = event.ViewportC().PixSize(), on = 0.01 * pixel;
    const double reach = g_opt.Obj().SnapData().SnapPix(pixel);
    const BRay<double>& ray = event.Ray();
    const Vec2<double> pix = event.PixPnt();
    // Seen square: within the angle the window's depth takes a face for one
    // facing it.
    const double square = std::cos(0.001);
    struct Hit {
        int pol;
        Vec3<double> p, normal;
        bool square, past;
        std::vector<Vec3<double>> corners;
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
        const bool seen_square = std::abs(nd) >= square * normal.Length() * ray.m_norm.Length();
        std::vector<Vec3<double>> corners(world.Count());
        for (int k = 0; k < n; k++)
            corners[std::size_t(k)] = world[k];
        const bool past = IsPntInPolygon2D(pix, flat, on) == 1;
        if (IsPntInPolygon2D(pix, flat, 1e-10) != 1)
            inside.push_back({i, p, normal, seen_square, past, std::move(corners)});
        else if (!past || (seen_square && IsPntInPolygon2D(pix, flat, pixel) != 1))
            near.push_back({i, p, normal, seen_square, past, std::move(corners)});
    }
    // The faces seen aslant that meet the square face h along its outline
    // where the cursor is nearest it, their hits within `within` of its: a
    // face turned from it by less than a tenth of a radian runs on from it
    // (the wall's merge takes the two for one bent face), and keeps the
    // press.
    const auto meeting = [&](const Hit& h, double within) {
        std::vector<int> giving;
        Vec3<double> end = h.corners.front();
        double best = -1;
        for (std::size_t k = 0; k < h.corners.size(); k++) {
            const Vec3<double>& a = h.corners[k];
            const Vec3<double> ab = h.corners[(k + 1) % h.corners.size()] - a;
            const double ll = ab.Dot(ab);
            const double t = ll > 0 ? std::clamp((h.p - a).Dot(ab) / ll, 0.0, 1.0) : 0.0;
            const Vec3<double> q = a + ab * t;
            if (best < 0 || (q - h.p).Length() < best) {
                best = (q - h.p).Length();
                end = q;
            }
        }
        if (best > on && !h.past)
            return giving;
        for (const Hit& in : inside) {
            const double l = in.normal.Length();
            if (in.pol != h.pol && l > 0 &&
                std::abs(in.normal.Dot(h.normal)) < std::cos(0.1) * l * h.normal.Length() &&
                std::abs(in.normal.Dot(end - in.corners.front())) <= on * l && (in.p - h.p).Length() <= within)
                giving.push_back(in.pol);
        }
        return giving;
    };
    // Pressed on a square face's outline, the face meeting it there seen
    // aslant is no nearer: the square one takes the press.
    for (const Hit& h : inside)
        if (h.square) {
            const std::vector<int> giving = meeting(h, on);
            aslant.insert(aslant.end(), giving.begin(), giving.end());
        }
    // Whether the ray's first hit beyond h faces the other way from h: past
    // h's end it runs inside the solid h bounds (the next segment's wall at
    // a square reflex corner), not through the air onto a face behind.
    const auto within_solid = [&](const Hit& h) {
        const Hit* first = nullptr;
        double depth = 0;
        for (const Hit& in : inside) {
            const double d = (in.p - h.p).Dot(ray.m_norm);
            if (d > 0 && (!first || d < depth)) {
                first = &in;
                depth = d;
            }
        }
        return first && (first->normal.Dot(ray.m_norm) > 0) != (h.normal.Dot(ray.m_norm) > 0);
    };
    for (const Hit& h : near) {
        // Past a square face's end by more than a rounding, the faces that
        // meet it along that end, seen aslant, give way to it; with none,
        // only a ray then inside the wall keeps the press on it.
        const std::vector<int> giving = h.square && h.past ? meeting(h, reach) : std::vector<int>{};
        if (h.past && giving.empty() && !within_solid(h))
            continue;
        bool met = false;
        for (const Hit& in : inside)
            met = met || ((in.p - h.p).Length() <= on &&
                          std::find(giving.begin(), giving.end(), in.pol) == giving.end());
        if (met)
            continue;
        aslant.insert(aslant.end(), giving.begin(), giving.end());
        Vec3<double> dir = h.normal;
        dir.Normalize();
        const double len = ray.m_norm.Length();
        if (len != 0 && std::acos(std::clamp(dir.Dot(ray.m_norm) / len, -1.0, 1.0)) < 0.6366197723675814)
            dir = -dir;
        ends.push_back({h.pol, h.p, dir});
    }
}
