// WrapEventPick: a snap candidate of a mouse event on a wrapped scene object,
// the kind of pick the event's list, its chosen pick and the snapping steps
// hold. It owns its WrapPick, which constraint, grid and intersection
// candidates do without.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EventPick.h"

class WrapEventPick : public EventPick<double> {
public:
    // Takes wrap over; null for none.
    WrapEventPick(std::uint32_t kind, const Vec3<double>& p, const Vec3<double>& dir, double pix_dist,
                  double cam_dist, WrapPick* wrap);

    EventPick<double>* Clone() const override;
    bool CalcSharedPolNorm(Vec3<double>& out, const EventPick<double>& other) const override;
    bool CalcSharedEdgNorm(Vec3<double>& out, const EventPick<double>& a, const EventPick<double>& b) const override;
    bool HasPick() const override { return m_wrap.IsObj(); }
    // Holds a pick whose object and polygon still are what they were.
    bool IsValid() const override;
    // The label of the first kind bit of int, perp, rul, pivot, cent, pnt,
    // edg, pol 6 pixels above the point, and a cross there (the perpendicular
    // draws its edge instead).
    void Draw(Viewport& vp) const override;
    // The picked polygon edge as a pixel line.
    void DrawPerp(Viewport& vp) const override;
    void DrawRuler(Viewport& vp) const override;
    const GeomPick<double>& Pick() const override;

    const WrapPick& Wrap() const { return m_wrap.Obj(); }
    // A new pick on the polygon this pick and other share on one object,
    // or null: the same polygon, else the first of this pick's polygon, the
    // polygons at its point or along its edge that other's list holds too.
    // The caller owns the answer.
    WrapPick* CalcSharedPol(const EventPick<double>& other) const;

private:
    SObject<WrapPick> m_wrap;
};
