// An axis-aligned box in space: minimum corner, maximum corner and m_active,
// the flag that says the corners hold an extent. A new box is inactive; every
// query asserts an active box, and adding a box asserts both active.
// Polymorphic only through its virtual destructor, so the memory image is
// vptr, minimum (x, y, z), maximum (x, y, z), flag.
//
// The empty box is active with the minimum at the largest value of T and the
// maximum at its negative: adding points or boxes to it yields exactly their
// box, which is why every gathering of parts starts from it.
//
// Box tests are the cheap filter in front of every exact geometric test, so
// the bodies stay inline. Instances: double and float.
#pragma once

#include <limits>

#include "_KTL_/Data_Structures/Arrays/StaticArray.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

template <class T>
class DynamicArray;

template <class T>
class BBox
{
public:
    Vec3<T> m_min;
    Vec3<T> m_max;
    bool m_active = false;

    BBox() = default;
    BBox(const BBox&) = default;
    BBox& operator=(const BBox&) = default;
    virtual ~BBox() {}

    bool IsActive() const { return m_active; }

    // Inactive; the corners stay as they are.
    void Reset() { m_active = false; }

    void SetEmpty()
    {
        const T big = std::numeric_limits<T>::max();
        m_min = Vec3<T>(big, big, big);
        m_max = Vec3<T>(-big, -big, -big);
        m_active = true;
    }

    void Set2Pnt(const Vec3<T>& a, const Vec3<T>& b)
    {
        m_min = Vec3<T>(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z);
        m_max = Vec3<T>(a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y, a.z < b.z ? b.z : a.z);
        m_active = true;
    }

    // The box of a segment's control points as its point store holds them:
    // the store positions of the indices of p, a non-empty array of point
    // references (plain or weighted), each current and naming a store point.
    // S is the point store, A any array of references.
    template <class S, class A>
    void Set(const S& store, const A& p)
    {
        ASRT(p.Count());
        const auto& pnts = store.PntsArray();
        m_min = pnts.Get(p.Get(0).Pnt()).m_pos;
        m_max = m_min;
        m_active = true;
        for (int i = 1; i < p.Count(); i++) {
            const Vec3<T>& pos = pnts.Get(p.Get(i).Pnt()).m_pos;
            Grow(pos, pos);
        }
    }

    // The box of a non-empty point list (BBox.cpp).
    void Set(const DynamicArray<Vec3<T> >& pntpos);

    // The box of the store points named by a non-empty index list; S is the
    // point store, I an array of indices.
    template <class S, class I>
    void SetFromPntIndices(const S& store, const I& indices)
    {
        ASRT(indices.Count());
        const auto& pnts = store.PntsArray();
        m_min = pnts.Get(indices.Get(0)).m_pos;
        m_max = m_min;
        m_active = true;
        for (int i = 1; i < indices.Count(); i++) {
            const Vec3<T>& pos = pnts.Get(indices.Get(i)).m_pos;
            Grow(pos, pos);
        }
    }

    void AddPnt(const Vec3<T>& p)
    {
        ASRT(m_active);
        Grow(p, p);
    }

    // SetEmpty, then AddPnt(a) and AddPnt(b): the same comparisons in the
    // same order, so that NaN and zeros of either sign come out alike, on
    // values and stored once.
    void SetEmptyAdd2Pnt(const Vec3<T>& a, const Vec3<T>& b)
    {
        const T big = std::numeric_limits<T>::max();
        m_min.x = Lower(b.x, Lower(a.x, big));
        m_min.y = Lower(b.y, Lower(a.y, big));
        m_min.z = Lower(b.z, Lower(a.z, big));
        m_max.x = Upper(b.x, Upper(a.x, -big));
        m_max.y = Upper(b.y, Upper(a.y, -big));
        m_max.z = Upper(b.z, Upper(a.z, -big));
        m_active = true;
    }

    // Out of line (BBox.cpp), so that the header needs no array class.
    void AddPntArray(const DynamicArray<Vec3<T> >& pnts);

    void AddBox(const BBox& box)
    {
        ASRT(m_active&&box.IsActive());
        Grow(box.m_min, box.m_max);
    }

    Vec3<T> CalcCenter() const
    {
        ASRT(m_active);
        return (m_min + m_max) * T(0.5);
    }

    T SizeX() const
    {
        ASRT(m_active);
        return m_max.x - m_min.x;
    }
    T SizeY() const
    {
        ASRT(m_active);
        return m_max.y - m_min.y;
    }
    T SizeZ() const
    {
        ASRT(m_active);
        return m_max.z - m_min.z;
    }

    T CalcDiagonal() const
    {
        ASRT(m_active);
        return (m_max - m_min).Length();
    }

    // Bounds widened by tol, included.
    bool IsPntInside(const Vec3<T>& p, T tol) const
    {
        ASRT(m_active);
        return IsIn(p, tol, 0) && IsIn(p, tol, 1) && IsIn(p, tol, 2);
    }

    // The same over the two components an orthographic view sees (its depth
    // axis left out); a perspective or parallel view sees no single plane, so
    // there all three components count.
    bool IsPntInside(const Vec3<T>& p, T tol, e_PAxis paxis) const
    {
        ASRT(m_active);
        const int depth = paxis.IsOrtho() ? paxis.OrthoAxis() : -1;
        for (int c = 0; c < 3; c++) {
            if (c != depth && !IsIn(p, tol, c))
                return false;
        }
        return true;
    }

    // Touching boxes overlap; tol widens the gap that still counts.
    bool IsBoxOverlap(const BBox& box, T tol) const
    {
        ASRT(m_active);
        box.AsrtActive();
        for (int c = 0; c < 3; c++) {
            if (box.m_min[c] - tol > m_max[c] || m_min[c] - tol > box.m_max[c])
                return false;
        }
        return true;
    }

    // The component of the largest extent; ties go to the lower component.
    int FindMaxAxis() const
    {
        ASRT(m_active);
        const T sx = m_max.x - m_min.x;
        const T sy = m_max.y - m_min.y;
        const T sz = m_max.z - m_min.z;
        if (sz > sx && sz > sy)
            return 2;
        if (sy > sx)
            return 1;
        return 0;
    }

    // The lower face (min z) then the upper face, each as (min x, min y),
    // (max x, min y), (max x, max y), (min x, max y): corner 0 is the
    // minimum, corner 6 the maximum, corner n + 4 lies above corner n. The
    // caller sizes corners to 8.
    void CalcCorners(StaticArray<Vec3<T>, 8>& corners) const
    {
        ASRT(m_active);
        for (int face = 0; face < 2; face++) {
            const T z = face == 0 ? m_min.z : m_max.z;
            corners.GetM(face * 4 + 0) = Vec3<T>(m_min.x, m_min.y, z);
            corners.GetM(face * 4 + 1) = Vec3<T>(m_max.x, m_min.y, z);
            corners.GetM(face * 4 + 2) = Vec3<T>(m_max.x, m_max.y, z);
            corners.GetM(face * 4 + 3) = Vec3<T>(m_min.x, m_max.y, z);
        }
    }

private:
    void AsrtActive() const { ASRT(m_active); }

    bool IsIn(const Vec3<T>& p, T tol, int c) const { return m_min[c] - tol <= p[c] && p[c] <= m_max[c] + tol; }

    // A bound v taken down (up) to p where p lies below (above) it: NaN
    // never enters. Every corner is written, with itself where it stays, so
    // that the comparisons become minimum and maximum instructions instead
    // of branches on the coordinates, which the points of a gathering make
    // unpredictable.
    static T Lower(T p, T v) { return p < v ? p : v; }
    static T Upper(T p, T v) { return p > v ? p : v; }

    void Grow(const Vec3<T>& lo, const Vec3<T>& hi)
    {
        m_min.x = Lower(lo.x, m_min.x);
        m_min.y = Lower(lo.y, m_min.y);
        m_min.z = Lower(lo.z, m_min.z);
        m_max.x = Upper(hi.x, m_max.x);
        m_max.y = Upper(hi.y, m_max.y);
        m_max.z = Upper(hi.z, m_max.z);
    }
};

// Stream and array contract: vptr, six components, the flag, padding.
static_assert(sizeof(BBox<double>) == 64);
static_assert(sizeof(BBox<float>) == 40);
