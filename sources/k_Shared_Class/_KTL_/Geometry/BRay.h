// A ray: an origin and a direction m_norm that need not be of unit length;
// every operation works with any non-zero direction. Polymorphic only through
// its virtual destructor, which keeps the memory image vptr, origin, direction.
#pragma once

#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

template <class T>
class CSys;

template <class T>
class BRay
{
public:
    Vec3<T> m_pnt;
    Vec3<T> m_norm;

    BRay() = default;
    BRay(const Vec3<T>& pnt, const Vec3<T>& norm) : m_pnt(pnt), m_norm(norm) {}
    BRay(const BRay&) = default;
    BRay& operator=(const BRay&) = default;
    virtual ~BRay() {}

    // The point where the ray's line meets the plane (double only). No parallel test: the
    // caller knows the ray is not parallel, and a parallel one stops after the
    // (useless) point has been written.
    void IntersectRayPlaneFast(const Vec3<T>& plane_pnt, const Vec3<T>& plane_norm, Vec3<T>& out) const;

    // CSys::IntersectRayPlaneOrProject of this ray on the xy plane of plane:
    // a ray parallel to it gives the foot of its origin and false (double and
    // float, the angle measured in double on both).
    bool CalcPlanePnt(const CSys<T>& plane, Vec3<T>& out) const;

    // The distance between the ray's whole line and the segment from A to B:
    // that of the segment point nearest to the line, B for a segment parallel
    // to the line or of length 0 (double and float).
    T CalcSegDist(const Vec3<T>& A, const Vec3<T>& B) const;

    // The parameter of the foot of q on the ray's line, m_pnt + t m_norm,
    // measured in the view plane of an orthographic axis and in space for
    // the others; 0 for a direction of no length there. Not clamped.
    T CalcFootT(const Vec3<T>& q, e_PAxis axis) const
    {
        const Vec3<T> w = q - m_pnt;
        T num, den;
        if (axis.IsOrtho()) {
            const int a = axis.IndexX();
            const int b = axis.IndexY();
            num = m_norm[a] * w[a] + m_norm[b] * w[b];
            den = m_norm[a] * m_norm[a] + m_norm[b] * m_norm[b];
        } else {
            num = m_norm.Dot(w);
            den = m_norm.Dot(m_norm);
        }
        return den == T(0) ? T(0) : num / den;
    }
};

static_assert(sizeof(BRay<double>) == 56);
static_assert(sizeof(BRay<float>) == 32);
