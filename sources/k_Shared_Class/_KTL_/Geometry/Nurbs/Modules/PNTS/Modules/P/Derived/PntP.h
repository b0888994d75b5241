// PntP<T>: the unweighted point reference, holding the Cartesian position
// (line and Bezier segments, polygon islands, Bezier surfaces).
#pragma once

#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/P.h"

template <class T>
class PntP : public PRef<T> {
public:
    PntP() = default;
    PntP(const PntP&) = default;
    PntP& operator=(const PntP&) = default;

    using PRef<T>::IsNotRemap;
    using PRef<T>::Uv;

    void Alloc(const Vec3<T>& p, int i) override
    {
        m_pos = p;
        this->m_pnt = i;
        this->m_duv = Interval1D();
        this->m_remap = -1;
    }
    void Copy(const PRef<T>& src) override { *this = static_cast<const PntP&>(src); }
    void ChangeP(const PRef<T>& p) override
    {
        ASRT(IsNotRemap() && p.IsNotRemap());
        ASRT(Uv().IsEmpty() && p.Uv().IsEmpty());
        this->m_pnt = p.m_pnt;
        m_pos = p.Pos();
    }
    void ChangeCp(const Vec3<T>& p) override
    {
        ASRT(!PRef<T>::IsPnt());
        m_pos = p;
    }
    void MoveCp(const Vec3<T>& v) override
    {
        ASRT(!PRef<T>::IsPnt());
        m_pos += v;
    }
    void ChangeWeight(T) override {}
    void ChangePos(const Vec3<T>& p) override { m_pos = p; }
    void MovePos(const Vec3<T>& v) override { m_pos += v; }
    void GetPos(Vec3<T>& out) const override { out = m_pos; }
    Vec3<T> Pos() const override { return m_pos; }
    Vec4<T> Pw() const override { return Vec4<T>(m_pos.x, m_pos.y, m_pos.z, T(1)); }
    T Weight() const override { return T(1); }

    // Index, uv interval and exact coordinates; only current references compare.
    bool IsEqual(const PntP& b) const
    {
        const bool same_pnt = this->Pnt() == b.Pnt();
        const Interval1D& uv = this->Uv();
        const Interval1D& buv = b.Uv();
        return same_pnt && uv.m_startI == buv.m_startI && uv.m_count == buv.m_count && m_pos.x == b.m_pos.x &&
               m_pos.y == b.m_pos.y && m_pos.z == b.m_pos.z;
    }

    Vec3<T> m_pos;
};

static_assert(sizeof(PntP<double>) == 48 && sizeof(PntP<float>) == 40);
