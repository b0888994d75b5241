// A coordinate system (frame): axes i, j, k and an origin, twelve reals in this
// order, a plain value without virtual operations. The local point (u, v, w) is
// the world point origin + u i + v j + w k; a world vector d has the local
// coordinates (d.i, d.j, d.k), exact for the orthonormal frames that every
// construction yields unless it answers false. The plane of a frame passes
// through its origin with normal k; its 2D coordinates are the dot products
// with i and j of the offset from the origin.
//
// Instances: every operation on double; AllocOrient3Pnt, CalcVectorWorldToCs
// and IntersectRayPlaneOrProject also on float. Offset, which reads an enum
// cell, is defined on double in the geometry layer (CSysOffset.cpp).
#pragma once

#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

template <class T>
class DynamicArray;
class ec_LRC;

template <class T>
class CSys
{
public:
    Vec3<T> m_i;
    Vec3<T> m_j;
    Vec3<T> m_k;
    Vec3<T> m_o;

    // All twelve reals zero.
    CSys() = default;
    CSys(const Vec3<T>& i, const Vec3<T>& j, const Vec3<T>& k, const Vec3<T>& o) : m_i(i), m_j(j), m_k(k), m_o(o) {}

    void SetIdentity()
    {
        m_i = Vec3<T>(1, 0, 0);
        m_j = Vec3<T>(0, 1, 0);
        m_k = Vec3<T>(0, 0, 1);
        m_o = Vec3<T>();
    }

    // i along i_vec, k on the side of up_vec. up_vec must be neither parallel
    // nor opposite to i_vec (within 1e-10 rad): no frame would follow.
    void AllocI(const Vec3<T>& origin, const Vec3<T>& i_vec, const Vec3<T>& up_vec);
    // The same with j along j_vec.
    void AllocJ(const Vec3<T>& origin, const Vec3<T>& j_vec, const Vec3<T>& up_vec);
    // Origin at origin, i towards p, k = z as given, j = k x i; i and j
    // normalised (a zero one stays zero), i not made square to k.
    void SetFromPntPntZ(const Vec3<T>& origin, const Vec3<T>& p, const Vec3<T>& z);

    // i towards x_pnt, plane_pnt in the i-j plane on the side of +j. False and
    // the identity frame (at the world origin) for degenerate points.
    bool AllocOrient3Pnt(const Vec3<T>& origin, const Vec3<T>& x_pnt, const Vec3<T>& plane_pnt);

    // k along normal, j along the part of ref_dir perpendicular to k. False and
    // an all-zero frame when ref_dir is parallel to normal or normal is zero.
    bool SetFromPntNormal(const Vec3<T>& origin, const Vec3<T>& normal, const Vec3<T>& ref_dir);

    // The work plane's frame: k the unit normal, i := k x hint and j := i x k,
    // each normalised (zero stays zero), so a hint in the plane becomes j.
    // False and all twelve reals zero when i has no length (a zero normal or
    // a hint along it).
    bool AllocFromPntNormal(const Vec3<T>& origin, const Vec3<T>& normal, const Vec3<T>& hint);
    // The in-plane coordinates (i.(p - o), j.(p - o)) of each world point;
    // out takes the input's count.
    void CalcPntsWorldToCs(const DynamicArray<Vec3<T>>& pnts, DynamicArray<Vec2<T>>& out) const;

    // Origin p0, i and j the unit vectors towards p1 and p2 (j not made
    // square to i), k the unit i x j; an axis without length is zero. Not
    // orthonormal unless the points make it so.
    void FromThreePoints(const Vec3<T>& p0, const Vec3<T>& p1, const Vec3<T>& p2);

    // b, given in this frame's local coordinates, in world coordinates.
    CSys Compose(const CSys& b) const;
    // The world frame b in this frame's local coordinates; undoes Compose for
    // an orthonormal frame.
    CSys CalcCSysWorldToCs(const CSys& b) const;
    // (d.i, d.j): the in-plane local coordinates of a world vector. The axes
    // must be of unit length.
    Vec2<T> CalcVectorWorldToCs(const Vec3<T>& d) const;
    // A world point in this frame's local coordinates (d.i, d.j, d.k) with
    // d = p - o, and a world vector's (v.i, v.j, v.k).
    Vec3<T> CalcPntWorldToCs3(const Vec3<T>& p) const { return CalcVecWorldToCs3(p - m_o); }
    Vec3<T> CalcVecWorldToCs3(const Vec3<T>& v) const { return Vec3<T>(m_i.Dot(v), m_j.Dot(v), m_k.Dot(v)); }
    // A local point (u, v, w) in world coordinates, o + u i + v j + w k.
    Vec3<T> CalcPntCsToWorld3(const Vec3<T>& p) const { return m_o + m_i * p.x + m_j * p.y + m_k * p.z; }

    // The right (first) and left (second) borders of a path offset by width
    // across k, mitred at its inner points (CSysOffset.h): side 0 keeps the
    // path as the right border, 1 as the left, 2 centres it; another side
    // shifts no point. Both take the path's count; fewer than two points is
    // a programming error.
    void Offset(DynamicArray<Vec3<T>>& first, DynamicArray<Vec3<T>>& second, const DynamicArray<Vec3<T>>& path,
                const ec_LRC& side, T width) const;

    // Where a view ray meets the plane of this frame, in its 2D coordinates.
    // Perspective and parallel views intersect; an orthographic view reads the
    // ray's origin, which already lies in the view plane, and this frame must
    // be the view-aligned frame of that view (its axes are not read).
    Vec2<T> IntersectOrthoEventCSysCsFast(const BRay<T>& ray, e_PAxis paxis) const;

    // Where the ray's line meets the plane of this frame: true. A ray parallel
    // to the plane within 1e-10 rad gives the foot of its origin on the plane
    // and false; a line test that still finds it parallel leaves out unchanged
    // and answers false.
    bool IntersectRayPlaneOrProject(const BRay<T>& ray, Vec3<T>& out) const;

private:
    bool IsNormalized(T tol) const
    {
        return m_i.IsNormalized(tol) && m_j.IsNormalized(tol) && m_k.IsNormalized(tol);
    }
};

static_assert(sizeof(CSys<double>) == 96 && sizeof(CSys<float>) == 48);
