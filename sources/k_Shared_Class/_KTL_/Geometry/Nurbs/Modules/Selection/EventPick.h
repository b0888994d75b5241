// EventPick<T>: one pick found against a view event: the caller's pick flags,
// the picked scene position, the direction that goes with it (an element's
// normal, or zero), the distance in the view between the projected position
// and the event's point, and the distance from the camera to the position.
// The event chooses among its picks by the view distance first and the
// camera distance after. GeomEventPick<T> is the event pick of NURBS
// elements; it owns its geometric pick: it is never drawn nor asked for a
// shared normal, so those operations are programming errors there; the event
// picks of wrapped scene objects implement them. Instances: double and float.
#pragma once

#include <cstdint>
#include <limits>

#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"
#include "_KTL_/Geometry/Vec.h"

class Viewport;

template <class T>
class EventPick {
public:
    EventPick(const EventPick&) = delete;
    EventPick& operator=(const EventPick&) = delete;
    virtual ~EventPick() = default;

    virtual EventPick* Clone() const = 0;
    // The normal of the polygon this pick shares with other.
    virtual bool CalcSharedPolNorm(Vec3<T>& out, const EventPick& other) const = 0;
    // The normal of the edge between the polygons of a and b.
    virtual bool CalcSharedEdgNorm(Vec3<T>& out, const EventPick& a, const EventPick& b) const = 0;
    virtual bool HasPick() const = 0;
    // A pick that addresses an element.
    virtual bool IsValid() const = 0;
    virtual void Draw(Viewport& vp) const = 0;
    virtual void DrawPerp(Viewport& vp) const = 0;
    virtual void DrawRuler(Viewport& vp) const = 0;
    virtual const GeomPick<T>& Pick() const = 0;

    std::int32_t m_flags = 0;
    Vec3<T> m_pnt;
    Vec3<T> m_dir;
    double m_pix_dist = std::numeric_limits<double>::max();
    double m_cam_dist = std::numeric_limits<double>::max();

protected:
    EventPick() = default;
};

template <class T>
class GeomEventPick : public EventPick<T> {
public:
    GeomEventPick() = default;
    // Takes pick over.
    GeomEventPick(int flags, const Vec3<T>& pnt, const Vec3<T>& dir, double pix_dist, double cam_dist,
                  GeomPick<T>* pick)
    {
        this->m_flags = flags;
        this->m_pnt = pnt;
        this->m_dir = dir;
        this->m_pix_dist = pix_dist;
        this->m_cam_dist = cam_dist;
        m_pick.MoveObj(pick);
    }

    EventPick<T>* Clone() const override
    {
        GeomPick<T>* pick = HasPick() ? m_pick->Clone() : nullptr;
        return new GeomEventPick(this->m_flags, this->m_pnt, this->m_dir, this->m_pix_dist, this->m_cam_dist,
                                 pick);
    }
    bool CalcSharedPolNorm(Vec3<T>&, const EventPick<T>&) const override
    {
        ASRT(false);
        return false;
    }
    bool CalcSharedEdgNorm(Vec3<T>&, const EventPick<T>&, const EventPick<T>&) const override
    {
        ASRT(false);
        return false;
    }
    bool HasPick() const override { return m_pick.IsObj(); }
    bool IsValid() const override { return HasPick() && m_pick->ElemI() >= 0; }
    void Draw(Viewport&) const override { ASRT(false); }
    void DrawPerp(Viewport&) const override { ASRT(false); }
    void DrawRuler(Viewport&) const override { ASRT(false); }

    const GeomPick<T>& Pick() const override { return *m_pick; }
    GeomPick<T>& PickM() { return *m_pick; }

    SObject<GeomPick<T>> m_pick;
};
