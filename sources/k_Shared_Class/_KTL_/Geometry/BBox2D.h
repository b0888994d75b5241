// An axis-aligned box in the plane: minimum corner, maximum corner and the
// flag `active` that says the corners hold an extent. A new box is inactive.
// Polymorphic only through its virtual destructor, so the memory image is
// vptr, min (x, y), max (x, y), active.
//
// Cage points, numbered as the ec_Cage9 codes: 0 (min x, min y), 1 (max x,
// min y), 2 (max x, max y), 3 (min x, max y), 4 to 7 the middles of the lower,
// right, upper and left edges, 8 the centre. The corner points read the
// corners as they are; the middles and the centre need an active box.
//
// Instances: double, float, and int for pixel rectangles (an int box halves
// by integer division).
#pragma once

#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/StaticArray.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class BBox2D
{
public:
    Vec2<T> min;
    Vec2<T> max;
    bool active = false;

    BBox2D() = default;
    BBox2D(const BBox2D&) = default;
    BBox2D& operator=(const BBox2D&) = default;
    virtual ~BBox2D() {}

    // The active box of eight points, as the corners of a 3D box seen in a view.
    explicit BBox2D(const StaticArray<Vec2<double>, 8>& pnts)
    {
        min = max = Vec2<T>(static_cast<T>(pnts.Get(0).x), static_cast<T>(pnts.Get(0).y));
        active = true;
        for (int i = 1; i < 8; i++)
            Grow(Vec2<T>(static_cast<T>(pnts.Get(i).x), static_cast<T>(pnts.Get(i).y)));
    }

    void AddPnt(const Vec2<T>& p)
    {
        ASRT(active);
        Grow(p);
    }

    void AddBBox(const BBox2D& box)
    {
        ASRT(active&&box.active);
        Grow(box.min);
        Grow(box.max);
    }

    // Bounds included.
    bool IsPntInside(const Vec2<T>& p) const
    {
        ASRT(active);
        return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y;
    }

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

    T MidX() const
    {
        ASRT(active);
        return Half(min.x + max.x);
    }
    T MidY() const
    {
        ASRT(active);
        return Half(min.y + max.y);
    }
    Vec2<T> CalcCenter() const
    {
        ASRT(active);
        return Vec2<T>(Half(min.x + max.x), Half(min.y + max.y));
    }

    Vec2<T> CalcLD() const { return min; }
    Vec2<T> CalcRD() const { return Vec2<T>(max.x, min.y); }
    Vec2<T> CalcRU() const { return max; }
    Vec2<T> CalcLU() const { return Vec2<T>(min.x, max.y); }
    Vec2<T> CalcD() const { return Vec2<T>(MidX(), min.y); }

    // The point of cage code pivot (0 to 8).
    Vec2<T> CalcCagePnt(int pivot) const
    {
        switch (pivot) {
        case 0: return CalcLD();
        case 1: return CalcRD();
        case 2: return CalcRU();
        case 3: return CalcLU();
        case 4: return CalcD();
        case 5: return Vec2<T>(max.x, MidY());
        case 6: return Vec2<T>(MidX(), max.y);
        case 7: return Vec2<T>(min.x, MidY());
        case 8: return CalcCenter();
        default: break;
        }
        ASRT("BBox2D::CalcCagePnt(e_Cage9 pivot) ERROR !!!!" && false);
        __builtin_unreachable();
    }

    // Cage codes 0 to 3, in that order. The caller sizes corners to 4.
    void CalcCorners(StaticArray<Vec2<T>, 4>& corners) const
    {
        ASRT(active);
        corners.GetM(0) = CalcLD();
        corners.GetM(1) = CalcRD();
        corners.GetM(2) = CalcRU();
        corners.GetM(3) = CalcLU();
    }

    // Every side moves out by the margin: the size grows by twice the margin.
    void Expand(const Vec2<T>& margin)
    {
        ASRT(active);
        min -= margin;
        max += margin;
    }

    // Grows the box away from the cage point pivot, which stays where it is:
    // the size grows by margin (pivot 8 is Expand (margin) and grows it by
    // twice the margin). Any other code leaves the box as it is.
    void Expand(const Vec2<T>& margin, int pivot)
    {
        const T dx = margin.x;
        const T dy = margin.y;
        switch (pivot) {
        case 0: max.x += dx; max.y += dy; break;
        case 1: min.x -= dx; max.y += dy; break;
        case 2: min.x -= dx; min.y -= dy; break;
        case 3: max.x += dx; min.y -= dy; break;
        case 4: min.x -= dx / T(2); max.x += dx / T(2); max.y += dy; break;
        case 5: min.x -= dx; min.y -= dy / T(2); max.y += dy / T(2); break;
        case 6: min.x -= dx / T(2); max.x += dx / T(2); min.y -= dy; break;
        case 7: max.x += dx; min.y -= dy / T(2); max.y += dy / T(2); break;
        case 8: Expand(margin); break;
        default: break;
        }
    }

private:
    static T Half(T v)
    {
        if constexpr (std::is_integral_v<T>)
            return static_cast<T>(v * 0.5);
        else
            return v * T(0.5);
    }

    void Grow(const Vec2<T>& p)
    {
        if (p.x < min.x)
            min.x = p.x;
        if (p.x > max.x)
            max.x = p.x;
        if (p.y < min.y)
            min.y = p.y;
        if (p.y > max.y)
            max.y = p.y;
    }
};

// Stream and array contract: vptr, four components, the flag, padding.
static_assert(sizeof(BBox2D<double>) == 48);
static_assert(sizeof(BBox2D<float>) == 32);
static_assert(sizeof(BBox2D<int>) == 32);
