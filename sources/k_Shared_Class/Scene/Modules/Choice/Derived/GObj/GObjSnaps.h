// GObj::CollectSnaps: the object's snap candidates for a view event, on the
// frame of its wrap. The origin (kind 0x10000) counts when its view point
// lies within SnapPix pixels of the cursor, at most; it takes no handle's
// constraint (an empty handle reference) and no WrapPick, with the frame's
// third axis as its direction. The mesh then adds its own (PolysSnaps.h).
//
// The event is a template argument, read as Polys::CollectSnaps reads it.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/PolysSnaps.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/Wrap.h"
#include "Scene/Modules/Opt/Opt.h"

template <class E, class H>
void GObj::CollectSnaps(E& event, const H& active, const SSlave<Wrap>& wrap, std::uint32_t flags) const
{
    if (wrap.IsEmpty())
        return;
    const CSys<double> cs = wrap->CalcCSys();
    if ((flags & 0x10000) != 0) {
        const double r = g_opt.Obj().SnapData().SnapPix(event.ViewportC().PixSize());
        Vec2<double> q;
        event.IntersectCSys(q, cs.m_o);
        event.MarkPntsM().AddItemToArray(cs.m_o, 16);
        const Vec2<double> d = q - event.PixPnt();
        if (d.Dot(d) <= r * r)
            event.AddPick(H(), 0x10000, nullptr, cs.m_o, cs.m_k);
    }
    m_polys.CollectSnaps(event, active, wrap, cs, flags);
}
