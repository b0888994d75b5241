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
//
// The kind says which mouse event the host saw: 0 down, 1 up, 2 drag,
// 3 hover, -1 none yet. The host writes it; the scene and the choices read it.
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/BBubble.h"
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

    std::int32_t Kind() const { return m_kind; }
    void SetKind(std::int32_t kind) { m_kind = kind; }

    const Viewport* ViewportP() const { return ex_vp; }
    // Origin and direction into the scene.
    const BRay<double>& Ray() const { return m_ray; }
    e_PAxis PAxis() const { return ex_vp != nullptr ? ex_vp->Proj() : e_PAxis(6); }
    bool IsOrtho() const { return PAxis().IsOrtho(); }
    // The scene size of one pixel; an event without a viewport takes that of
    // a default view.
    double PixSize() const { return ex_vp != nullptr ? ex_vp->PixSize() : 1.0 / 6300; }
    // The event's own point: its ray origin in the 2D coordinates.
    Vec2<double> PixPnt() const
    {
        Vec2<double> out;
        IntersectCSys(out, m_ray.m_pnt);
        return out;
    }
    void IntersectCSys(Vec2<double>& out, const Vec3<double>& p) const;

    // What the bubble test reads of the event (ray, camera, view frame),
    // taken once: a walk over many bubbles under one event prepares it before
    // the loop. Its answers are those of IsIntersectBubble, bit for bit.
    class BubbleWalk {
    public:
        // The most bubbles one IsIntersectRun takes.
        static constexpr int kRun = 32;

        explicit BubbleWalk(const BEvent& event);

        bool IsIntersect(const BBubble<double>& bubble, double tol2) const
        {
            bool hit;
            IsIntersectRun(&bubble, 1, tol2, &hit);
            return hit;
        }
        // The test of n bubbles (1 to kRun); hit[m] answers for bubbles[m].
        // It runs in stages, each over the whole run, so that the divisions
        // and roots of neighbouring bubbles overlap instead of each bubble
        // waiting for its own.
        void IsIntersectRun(const BBubble<double>* bubbles, int n, double tol2, bool* hit) const;

    private:
        Vec3<double> m_o, m_d;
        double m_dd;
        Vec3<double> m_cam;
        // The view frame's axes, and the ray origin's depth from the camera
        // along the third.
        Vec3<double> m_i, m_j, m_k;
        double m_depth;
    };

    // Whether the ray meets the bubble or, failing that, the bubble's edge
    // towards the ray lies within the squared tolerance tol2 of the event's
    // point in the view plane (seen from the camera in every kind of view, so
    // that a bound just beside the cursor still counts).
    bool IsIntersectBubble(const BBubble<double>& bubble, double tol2) const
    {
        return BubbleWalk(*this).IsIntersect(bubble, tol2);
    }

    // Axis views only: what the box test reads of the event (the view's two
    // visible axes and the ray origin), taken once: a walk over many boxes
    // under one event prepares it before the loop. Its answers are those of
    // IsIntersectBox, bit for bit.
    class BoxWalk {
    public:
        explicit BoxWalk(const BEvent& event) : m_o(event.m_ray.m_pnt)
        {
            ASRT(event.IsOrtho());
            const e_PAxis axis = event.PAxis();
            m_x = axis.IndexX();
            m_y = axis.IndexY();
        }

        // Calls f(AxisX, AxisY) with the two axes as compile-time indices
        // (std::integral_constant), so that a loop inside f reads the box
        // coordinates without choosing them for every box.
        template <class F>
        decltype(auto) WithAxes(F&& f) const
        {
            using X0 = std::integral_constant<int, 0>;
            using X1 = std::integral_constant<int, 1>;
            using X2 = std::integral_constant<int, 2>;
            if (m_x == 1)
                return f(X1{}, X2{});
            if (m_y == 2)
                return f(X0{}, X2{});
            return f(X0{}, X1{});
        }

        // The box must be active (not checked here: the caller does).
        template <int X, int Y>
        bool IsIntersect(const BBox<double>& box, double tol) const
        {
            const double ox = Coord<X>(m_o);
            const double oy = Coord<Y>(m_o);
            return Coord<X>(box.m_min) - tol <= ox && ox <= Coord<X>(box.m_max) + tol &&
                   Coord<Y>(box.m_min) - tol <= oy && oy <= Coord<Y>(box.m_max) + tol;
        }
        bool IsIntersect(const BBox<double>& box, double tol) const
        {
            return WithAxes([&](auto x, auto y) { return IsIntersect<x(), y()>(box, tol); });
        }

    private:
        Vec3<double> m_o;
        int m_x, m_y;
    };

    // Axis views only: whether the ray origin lies in the box widened by tol
    // on the view's two visible axes; the depth is not looked at.
    bool IsIntersectBox(const BBox<double>& box, double tol) const
    {
        ASRT(IsOrtho());
        ASRT(box.IsActive());
        return BoxWalk(*this).IsIntersect(box, tol);
    }

protected:
    const Viewport* ex_vp;
    BRay<double> m_ray;
    std::int32_t m_kind = -1;

private:
    CSys<double> ViewCs() const;
    // p seen from the camera on the plane through the ray origin across the
    // view, in the view's 2D coordinates.
    void IntersectCSysPersp(Vec2<double>& out, const Vec3<double>& p) const;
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
