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
class Constr;
class Tag;
class Ucs;
class ValType;
class ec_ValAdjust;
class ec_ValType;
class Viewport;

class BHnd {
public:
    virtual ~BHnd() = default;
};

class Hnd : public BHnd {
public:
    // Priority of handles that always win a tie.
    static constexpr std::int32_t kTopPriority = 2147483647;

    // Bound to a value tag (a DblCell or DistCell value) and a type tag (a
    // ValType value), either null; the kind places it.
    Hnd(Tag* value, Tag* type);
    // At p, no tags, priority 0.
    explicit Hnd(const Vec3<double>& p);
    // Bound to a value tag, at p, priority 1.
    Hnd(Tag* value, const Vec3<double>& p);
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
    // Active and visible again, without the cached pick and constraint.
    virtual void Reset();
    // The normal at the handle: the work UCS's in its plane; else from the
    // cached pick, across the shared edge or polygon its constraint's
    // handles picked when it can, else the pick's own direction; zero
    // without a pick.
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
    // A move that also starts the next drag there.
    void SetPosAndStart(const Vec3<double>& p) { m_pos = m_drag_start = p; }
    const Vec3<double>& DragStart() const { return m_drag_start; }
    // The cached snap pick; the handle takes it over.
    void MovePick(EventPick<double>* pick);
    const EventPick<double>* PickP() const { return m_pick.IsObj() ? &m_pick.Obj() : nullptr; }
    // The cached constraint; the handle takes it over.
    void MoveConstr(Constr* constr);
    const Constr* ConstrP() const { return m_constr.IsObj() ? &m_constr.Obj() : nullptr; }
    Constr* ConstrMP() { return m_constr.IsObj() ? &m_constr.ObjM() : nullptr; }

    // The bound value: 0 without a value tag.
    double TagDbl() const;
    // Stores v clamped to the range and marks the tag; without a value tag
    // nothing changes. Answers the value stored (v without a tag).
    double SetTagDbl(double v);
    bool IsValTag() const { return m_val_tag.IsObj(); }
    bool IsValTag(const Tag* tag) const { return m_val_tag.ObjP() == tag; }
    // Binds the handle's value to tag (null: none).
    void SetValTag(Tag* tag) { m_val_tag = tag; }
    void SetTypeTag(Tag* tag) { m_type_tag = tag; }
    bool IsTypeTag() const { return m_type_tag.IsObj(); }
    double StartVal() const { return m_start_val; }
    // The bound value type's cells; the type tag must hold a ValType.
    const ValType& Val() const;
    const ec_ValType& ValKind() const;
    const ec_ValAdjust& ValAdjust() const;
    // A value type whose Range is neither 0 nor -1.
    bool HasRange() const;
    // By Range: 1 [0, max], 2 [-max, 0], 3 the handle's own interval; the
    // whole double range otherwise.
    void CalcRange(double& lo, double& hi) const;
    // max(lo, min(hi, v)) with a range (the minimum wins when the two
    // cross), else v.
    double ClampToRange(double v) const;
    // The bound value moved by the event's sideways offset from its press
    // point, from the value at the drag start, rounded to the step of its
    // kind and clamped to the range; an offset of no change leaves the tag.
    void CalcDragValue(const BEvent& event);
    // The bound value written beside the handle: a distance above it in the
    // global units, a weight to its right, an angle above it in degrees.
    void DrawValue(Viewport& vp) const;
    // The kind of the value: the value type's, a distance without one.
    int ValKindOrDist() const;

    // The handle's own interval, for Range 3.
    void SetRange(double lo, double hi)
    {
        m_range_min = lo;
        m_range_max = hi;
    }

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
    SSlave<Tag> m_val_tag;
    SSlave<Tag> m_type_tag;
    SObject<EventPick<double>> m_pick;
    SObject<Constr> m_constr;
};
