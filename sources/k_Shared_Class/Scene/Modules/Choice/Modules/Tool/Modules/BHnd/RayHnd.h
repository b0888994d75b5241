// RayHnd: a handle that slides along a ray (origin A, unit direction U) and
// carries its distance from A as its bound value: position = A + value U.
// It is built from a pick: a free end of an open curve (the ray leaves the
// curve along its end tangent), a surface edge (at its middle) or a polygon
// edge (at its middle, along the edge).
#pragma once

#include "Scene/Modules/Choice/Modules/Tool/Modules/BHnd/Hnd.h"
#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"

class GObj;
class Tag;

class RayHnd : public Hnd {
public:
    // The pick addresses the object's mesh; an edge pick takes the middle
    // parameter of its edge. The tags may be null.
    RayHnd(GeomPick<double>& pick, const GObj& obj, Tag* value, Tag* type);

    bool IsZeroDistPick() const override { return false; }
    bool IsRayHnd() const override { return true; }
    // Active: a line to the ray's origin and the point; the hidden flag is
    // not read.
    bool Draw(Viewport& vp) const override;
    // The value of the ray's point nearest the cursor ray, held by the
    // value type's range; a cursor ray along the ray leaves value and
    // position.
    void MoveToEvent(const BEvent& event) override;
    void DragValue(const BEvent& event) override;

    const BRay<double>& Ray() const { return m_ray; }

protected:
    BRay<double> m_ray;
};
