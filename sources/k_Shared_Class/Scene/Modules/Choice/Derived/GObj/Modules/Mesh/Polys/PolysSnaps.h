// Polys::CollectSnaps: every polygon whose bubble, in the world, comes within
// the snap radius of the cursor hands its candidates to the event
// (Pol::AddPicks). Perspective and isometric views test the bubble; the axis
// views the square box around it on the view's two axes. The radius is
// SnapPix pixels of the event's viewport, which the event must have.
//
// The event is a template argument: besides what Pol::AddPicks reads, its
// ViewportC, PAxis, IsIntersectBubble and IsIntersectBox.
#pragma once

#include <cstdint>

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
            pol.AddPicks(event, active, wrap, cs, i, r * r, flags);
    }
}
