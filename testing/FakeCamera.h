// A view event for tests: a camera at an eye position and the view ray
// through a chosen scene point (AimAt). The view is the viewport's (its view
// frame's third axis points out of the screen, towards the eye); without a
// viewport the event is a perspective one whose view frame lies across its
// ray. In axis and isometric views the ray starts at the point moved onto the
// view frame's plane and runs along the frame's negative third axis; in
// perspective it starts where the line from the eye through the point
// crosses that plane and runs from the eye towards the point.
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Modules/Event/BEvent.h"

namespace orbak_testing {

class FakeCameraEvent : public BEvent {
public:
    FakeCameraEvent(Viewport* vp, const Vec3<double>& eye) : m_eye(eye) { SetViewport(vp); }

    Vec3<double> CameraPos() const override { return m_eye; }
    // The host's own forms: the value stays, the ray origin is the point.
    void QuantizeNoGrid(double&) const override {}
    Vec3<double> HostPos() const override { return m_ray.m_pnt; }

    // The cursor point follows the ray's origin.
    void SetRay(const BRay<double>& ray)
    {
        m_ray = ray;
        IntersectCSys(m_pix_pnt, m_ray.m_pnt);
    }
    void AimAt(const Vec3<double>& p)
    {
        CSys<double> cs;
        cs.SetIdentity();
        if (IsViewport())
            cs = ViewportC().ViewCs();
        const Vec3<double>& k = cs.m_k;
        if (PAxis().IsPersp()) {
            Vec3<double> d = p - m_eye;
            d.Normalize();
            SetRay(BRay<double>(m_eye + d * (k.Dot(cs.m_o - m_eye) / k.Dot(d)), d));
        } else {
            SetRay(BRay<double>(p - k * k.Dot(p - cs.m_o), -k));
        }
    }

    Vec3<double> m_eye;
};

} // namespace orbak_testing
