// Surf: one surface of a mesh, flat (FSurf) or NURBS (NSurf), abstract. Its
// control points refer by index to the mesh's point store, which it never
// owns and must not outlive. Every operation is the kinds' to implement; the
// order of the table of virtual operations is fixed, and the operations the
// two kinds add later take their places in it.
//
// The three attributes mean for a surface what the first three attributes
// mean for a mesh polygon (source element, colour, material) and are -1 on a
// new surface; the mesh carries them between the two forms.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/BBubble.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

template <class T>
class BaseSegment;
template <class T>
class Container;
template <class T>
class GeomPick;
template <class T>
class Points;

class Surf {
public:
    Surf(const Surf&) = delete;
    Surf& operator=(const Surf&) = delete;

    // The table of virtual operations, in its order.

    virtual ~Surf() = default;
    // A new surface of the same kind on pnts, point references keeping their
    // indices and states, the attributes copied; the caller owns it.
    virtual Surf* Clone(Points<double>& pnts) const = 0;
    // Every control point's (weighted) coordinates from its stored point.
    virtual void RefreshPnts() = 0;
    // The edges' and the surface's boxes from the point store.
    virtual void RefreshBox() = 0;
    // Adds offset to every point index, after the surface's points were
    // appended to another store.
    virtual void OffsetPntRefs(int offset) = 0;
    virtual void FlipNorm() = 0;
    // Appends the positions of the control points (a flat surface loop by
    // loop, joints once).
    virtual void ExportPos(DynamicArray<Vec3<double>>& out) const = 0;
    // A real boundary edge: not singular (and, for a NURBS surface, on an
    // open direction of the patch).
    virtual bool IsEdgOuterNotSing(int ih, int edgI) const = 0;
    virtual bool IsFSurf() const = 0;
    virtual bool IsNSurf() const = 0;
    // The point index of the control point the pick addresses.
    virtual int PickPntI(const GeomPick<double>& pick) const = 0;
    // Loops (a NURBS surface: 1) and a loop's edges (a NURBS surface: 4).
    virtual int IhCount() const = 0;
    virtual int EdgCount(int ih) const = 0;
    virtual const Container<BaseSegment<double>>& Edgs(int ih) const = 0;
    // The box (a flat surface: its outline's).
    virtual const BBox<double>& Box() const = 0;
    // The bubble last computed, which must be for axis; and its computation
    // (a cache: the surface stays as it was).
    virtual const BBubble<double>& Bubble(e_PAxis axis) const = 0;
    virtual const BBubble<double>& CalcBubble(e_PAxis axis) const = 0;

    // Non-virtual.

    void CopyAttrs(const Surf& other)
    {
        Attr1 = other.Attr1;
        Attr2 = other.Attr2;
        Attr3 = other.Attr3;
    }
    void SetAttrs(int a1, int a2, int a3)
    {
        Attr1 = a1;
        Attr2 = a2;
        Attr3 = a3;
    }

    std::int32_t Attr1 = -1;
    std::int32_t Attr2 = -1;
    std::int32_t Attr3 = -1;

protected:
    Surf() = default;
};
