// EventPick<T>: one pick found against a view event: the caller's pick flags,
// the picked scene position, the direction that goes with it (an element's
// normal, or zero), the distance in the view between the projected position
// and the event's point, and the distance from the camera to the position.
// The event chooses among its picks by the view distance first and the
// camera distance after. GeomEventPick<T> is the event pick of NURBS
// elements; it owns its geometric pick. Instances: double and float.
#pragma once

#include <cstdint>
#include <limits>

#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"
#include "_KTL_/Geometry/Vec.h"

template <class T>
class EventPick {
public:
    EventPick(const EventPick&) = delete;
    EventPick& operator=(const EventPick&) = delete;
    virtual ~EventPick() = default;

    virtual EventPick* Clone() const = 0;
    virtual bool HasPick() const = 0;
    // A pick that addresses an element.
    virtual bool IsValidPick() const = 0;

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
    bool HasPick() const override { return m_pick.IsObj(); }
    bool IsValidPick() const override { return HasPick() && m_pick->ElemI() >= 0; }

    const GeomPick<T>& Pick() const { return *m_pick; }
    GeomPick<T>& PickM() { return *m_pick; }

    SObject<GeomPick<T>> m_pick;
};
