// Hnd: a point of the scene that a tool shows and the user grabs and drags.
// The kinds override a few of its virtual operations. A handle is
// self-mastered: its owner holds it in an SObject<Hnd>, the tool's handle
// list and active handle follow it with SSlave<Hnd>, which empty when the
// handle goes. BHnd is the base every handle derives from.
#pragma once

#include <cstdint>
#include <limits>

#include "_KTL_/Data_Structures/Smart/SMasterSlave.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EventPick.h"
#include "_KTL_/Geometry/Vec.h"

class BEvent;
class Ucs;
class Viewport;

class BHnd {
public:
    virtual ~BHnd() = default;
};

class Hnd : public BHnd {
public:
    // Priority of handles that always win a tie.
    static constexpr std::int32_t kTopPriority = 2147483647;

    // At p, no tags, priority 0.
    explicit Hnd(const Vec3<double>& p);
    Hnd(const Hnd&) = delete;
    Hnd& operator=(const Hnd&) = delete;
    ~Hnd() override;

    virtual void SetActive(bool active);
    virtual void Activate();
    virtual void Deactivate();
    virtual void SetHidden(bool hidden);
    virtual bool IsThisSM() const;
    virtual const SMaster<Hnd>& ThisSM() const;
    virtual SMaster<Hnd>& ThisSMM();
    virtual const SMaster<Hnd>* ThisSMP() const;
    virtual SMaster<Hnd>* ThisSMMP();
    // Active and visible again, without the cached pick.
    virtual void Reset();
    // The direction the cached pick came with, or zero without one.
    virtual Vec3<double> SnapNorm() const;
    // Not active; view is how the work plane is seen (Viewport::PlaneView).
    virtual bool IsPassive(int view) const;
    virtual bool IsSnapHnd(int view) const;
    // A handle in the work UCS plane: its picks carry no depth.
    virtual bool IsZeroDistPick() const;
    virtual bool IsDepthHnd() const;
    virtual bool IsOriginHnd() const;
    virtual std::int32_t CsFlags() const;
    virtual bool IsRayHnd() const;
    virtual bool IsToolCsOrigin() const;
    virtual bool IsCsHnd() const;
    virtual bool IsToolHnd() const;
    // Active and not hidden: a point of size 2 in green; true when drawn.
    virtual bool Draw(Viewport& vp) const;
    virtual void StartDrag();
    // Follows the event's scene point; axis views keep the coordinate along
    // the view axis.
    virtual void MoveToEvent(const BEvent& event);
    virtual void DragValue(const BEvent& event);
    // Only a handle in a work UCS has one.
    virtual const Ucs& WorkUcs() const;

    bool IsActive() const { return m_active; }
    bool IsHidden() const { return m_hidden; }
    std::int32_t Priority() const { return m_priority; }
    void SetPriority(std::int32_t priority) { m_priority = priority; }
    const Vec3<double>& Pos() const { return m_pos; }
    void SetPos(const Vec3<double>& p) { m_pos = p; }
    const Vec3<double>& DragStart() const { return m_drag_start; }
    // The cached snap pick; the handle takes it over.
    void MovePick(EventPick<double>* pick);
    const EventPick<double>* PickP() const { return m_pick.IsObj() ? &m_pick.Obj() : nullptr; }

protected:
    bool m_active = true;
    bool m_hidden = false;
    SMaster<Hnd> thisSM;
    std::int32_t m_priority = 0;
    Vec3<double> m_pos;
    Vec3<double> m_drag_start;
    double m_start_val = 0;
    double m_range_min = -std::numeric_limits<double>::max();
    double m_range_max = std::numeric_limits<double>::max();
    SObject<EventPick<double>> m_pick;
};
