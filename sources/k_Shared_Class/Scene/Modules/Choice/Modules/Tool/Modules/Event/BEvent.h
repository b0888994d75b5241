// BEvent: a view event as the kernel's pick routines see it: the view ray
// through the cursor, the viewport it happened in (none: a perspective view
// that draws nothing) and the camera, which the host adapter's event answers.
// There is one interface, over double; float geometry reads the event
// through Event<T>, which converts at the call.
//
// The event's 2D coordinates (PixPnt, IntersectCSys) are scene lengths in
// the view, along the first two axes of the view frame: in an axis or
// isometric view a point's own coordinates in the frame's plane; in
// perspective those of its projection from the camera onto the plane through
// the ray origin across the view (normal to the frame's third axis), so that
// 2D distances are measured at the depth of the ray origin. Without a
// viewport the frame is one across the ray.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

class BEvent {
public:
    BEvent(const Viewport* vp, const BRay<double>& ray) : ex_vp(vp), m_ray(ray) {}
    BEvent(const BEvent&) = delete;
    BEvent& operator=(const BEvent&) = delete;
    virtual ~BEvent() = default;

    // The camera position of the event's view.
    virtual Vec3<double> CameraPos() const = 0;

    const Viewport* ViewportP() const { return ex_vp; }
    // Origin and direction into the scene.
    const BRay<double>& Ray() const { return m_ray; }
    e_PAxis PAxis() const { return ex_vp != nullptr ? ex_vp->Proj() : e_PAxis(6); }
    // The event's own point: its ray origin in the 2D coordinates.
    Vec2<double> PixPnt() const
    {
        Vec2<double> out;
        IntersectCSys(out, m_ray.m_pnt);
        return out;
    }
    void IntersectCSys(Vec2<double>& out, const Vec3<double>& p) const;

protected:
    const Viewport* ex_vp;
    BRay<double> m_ray;

private:
    CSys<double> ViewCs() const;
};

// The event in T: what the float and double pick routines read of it.
template <class T>
class Event {
public:
    explicit Event(const BEvent& event) : ex_event(&event) {}

    e_PAxis PAxis() const { return ex_event->PAxis(); }
    BRay<T> Ray() const
    {
        const BRay<double>& r = ex_event->Ray();
        return BRay<T>(Conv(r.m_pnt), Conv(r.m_norm));
    }
    Vec3<T> CameraPos() const { return Conv(ex_event->CameraPos()); }

    // A threshold given at the ray origin's depth, scaled to the depth of pnt.
    T CalcScenePointThresh(const Vec3<T>& pnt, T thresh) const
    {
        ASRT(PAxis().IsPerspIso());
        const Vec3<T> c = CameraPos();
        return thresh * (c - pnt).Length() / (c - Ray().m_pnt).Length();
    }

private:
    static Vec3<T> Conv(const Vec3<double>& p) { return Vec3<T>(T(p.x), T(p.y), T(p.z)); }

    const BEvent* ex_event;
};
