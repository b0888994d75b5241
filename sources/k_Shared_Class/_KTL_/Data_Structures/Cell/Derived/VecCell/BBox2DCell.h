// BBox2DCell<T>: a 2D box as a cell, the corners and flag of BBox2D<T> with
// Cell as base (instantiated on float). FltBox2 gives it its identity; the
// template itself has no key of its own and is not registered.
//
// Every box operation needs an active box, and so does copy construction;
// assignment copies the corners and the flag of any box. FltBox2's Copy takes
// the corners and the flag too (so a tag holding a box copies it), and its
// operator== compares them after the class key, the reals by IEEE equality.
//
// Own bytes: the flag (1 byte, 1 or 0), the minimum corner (x, y), then the
// maximum corner (x, y), as T: 17 bytes for float. Import reads any non-zero
// flag byte as true and takes all of it or nothing: a short stream answers
// false and leaves the box as it was.
#pragma once

#include "_KTL_/Data_Structures/Cell/Cell.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class BBox2DCell : public Cell {
public:
    Vec2<T> min;
    Vec2<T> max;
    bool active = false;

    BBox2DCell() = default;
    BBox2DCell(const BBox2DCell& box_old) : Cell(box_old)
    {
        ASRT(box_old.active);
        min = box_old.min;
        max = box_old.max;
        active = box_old.active;
    }
    BBox2DCell& operator=(const BBox2DCell&) = default;

    bool IsActive() const { return active; }

    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;

    T SizeX() const
    {
        ASRT(active);
        return max.x - min.x;
    }
    T SizeY() const
    {
        ASRT(active);
        return max.y - min.y;
    }

    // Edges count as inside.
    bool IsPntInside(const Vec2<T>& p) const
    {
        ASRT(active);
        return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y;
    }

    // Touching boxes overlap.
    bool IsBoxOverlap(const BBox2DCell& box) const
    {
        ASRT(active);
        return !(min.x > box.max.x || box.min.x > max.x || min.y > box.max.y || box.min.y > max.y);
    }

    // The common part, active even when the boxes do not overlap (its
    // minimum then exceeds its maximum).
    BBox2DCell IntBBox(const BBox2DCell& box) const
    {
        ASRT(active&&box.active);
        BBox2DCell out;
        out.min = Vec2<T>(min.x > box.min.x ? min.x : box.min.x, min.y > box.min.y ? min.y : box.min.y);
        out.max = Vec2<T>(max.x < box.max.x ? max.x : box.max.x, max.y < box.max.y ? max.y : box.max.y);
        out.active = true;
        return out;
    }
};

extern template class BBox2DCell<float>;

// Created zero-filled: corners (0, 0), inactive.
class FltBox2 : public BBox2DCell<float> {
    CELL_HEAD_CLASS(FltBox2, Cell)

    FltBox2() = default;
    FltBox2(const FltBox2&) = default;
    FltBox2& operator=(const FltBox2&) = default;

    void Copy(const Cell& old) override;
    bool operator==(const Cell& other) const override;
};
