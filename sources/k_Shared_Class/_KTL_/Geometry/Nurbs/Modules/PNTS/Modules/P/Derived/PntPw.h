// PntPw<T>: the weighted point reference, holding the homogeneous point
// (x·w, y·w, z·w, w) so that rational sums read it directly (NURBS segments
// and surfaces). Every write of a position multiplies by the reference's own
// weight, every read divides by it.
#pragma once

#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/P.h"

template <class T>
class PntPw : public PRef<T> {
public:
    PntPw() = default;
    PntPw(const PntPw&) = default;
    PntPw& operator=(const PntPw&) = default;

    using PRef<T>::IsNotRemap;
    using PRef<T>::Uv;

    void Alloc(const Vec3<T>& p, int i) override
    {
        m_posw = Vec4<T>(p.x, p.y, p.z, T(1));
        this->m_pnt = i;
        this->m_duv = Interval1D();
        this->m_remap = -1;
    }
    void Copy(const PRef<T>& src) override { *this = static_cast<const PntPw&>(src); }
    // An unweighted p comes with weight 1.
    void ChangeP(const PRef<T>& p) override
    {
        ASRT(IsNotRemap() && p.IsNotRemap());
        ASRT(Uv().IsEmpty() && p.Uv().IsEmpty());
        this->m_pnt = p.m_pnt;
        m_posw = p.Pw();
    }
    void ChangeCp(const Vec3<T>& p) override
    {
        ASRT(!this->IsPnt());
        ChangePos(p);
    }
    void MoveCp(const Vec3<T>& v) override
    {
        ASRT(!this->IsPnt());
        MovePos(v);
    }
    // The position stays. A weight of 0 would lose it and make the next
    // change divide by 0, so weights below 1e-10 become 1e-10.
    void ChangeWeight(T w) override
    {
        if (static_cast<double>(w) < 1e-10)
            w = T(1e-10);
        const T old = m_posw.w;
        m_posw = Vec4<T>(m_posw.x / old * w, m_posw.y / old * w, m_posw.z / old * w, w);
    }
    void ChangePos(const Vec3<T>& p) override
    {
        m_posw = Vec4<T>(p.x * m_posw.w, p.y * m_posw.w, p.z * m_posw.w, m_posw.w);
    }
    void MovePos(const Vec3<T>& v) override
    {
        m_posw.x += v.x * m_posw.w;
        m_posw.y += v.y * m_posw.w;
        m_posw.z += v.z * m_posw.w;
    }
    void GetPos(Vec3<T>& out) const override { out = Pos(); }
    // Dividing by a weight of 1 changes no number, so those points skip the
    // divisions: boxes and end points of lines read nothing else.
    Vec3<T> Pos() const override
    {
        if (m_posw.w == T(1))
            return Vec3<T>(m_posw.x, m_posw.y, m_posw.z);
        return Vec3<T>(m_posw.x / m_posw.w, m_posw.y / m_posw.w, m_posw.z / m_posw.w);
    }
    Vec4<T> Pw() const override { return m_posw; }
    T Weight() const override { return m_posw.w; }

    Vec4<T> m_posw;
};

static_assert(sizeof(PntPw<double>) == 56 && sizeof(PntPw<float>) == 40);
