// PRef<T>: a control point that names a point of its object's point store by
// index and caches its position, or a free control point (index -1) that owns
// its position. PntP<T> holds the position, PntPw<T> the homogeneous point.
//
// Remap states (m_remap): -1 current; while the store is rebuilt, 0 old point
// carried over, 1 old point merged, 2 old point moved by this reference, 3 a
// provisional number of a point no store holds yet. Between the marking and
// the remap the index belongs to the old store: Pnt and Uv answer only in
// state -1.
//
// References live by value in raw arrays that are moved as bytes and never
// destroyed one by one, so they own nothing and have no virtual destructor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"

// The remap state read as a value; err (-1) is the current state.
struct e_Remap {
    static constexpr std::int32_t err = -1;
    std::int32_t e = err;

    bool IsErr() const { return e == err; }
};

template <class T>
class PRef {
public:
    PRef() : m_remap(-1), m_pnt(-1), m_duv() {}
    PRef(const PRef&) = default;
    PRef& operator=(const PRef&) = default;

    virtual void Alloc(const Vec3<T>& p, int i) = 0;
    // src is of this reference's own type.
    virtual void Copy(const PRef& src) = 0;
    virtual void ChangeP(const PRef& p) = 0;
    virtual void ChangeCpPnt(const Vec3<T>& p, int i)
    {
        ASRT(IsNotRemap());
        m_pnt = i;
        ChangePos(p);
    }
    virtual void ChangeCp(const Vec3<T>& p) = 0;
    virtual void MoveCp(const Vec3<T>& v) = 0;
    virtual void ChangeWeight(T w) = 0;
    virtual void DirtyOldMergePnt(const Vec3<T>& p)
    {
        if (m_pnt >= 0) {
            ASRT(IsOldRemap());
            m_remap = 1;
        }
        ChangePos(p);
    }
    virtual void DirtyOldModifPnt(const Vec3<T>& p)
    {
        if (m_pnt >= 0) {
            ASRT(IsOldRemap());
            m_remap = 2;
        }
        ChangePos(p);
    }
    // The offset form: the point moves by v.
    virtual void DirtyOldModifPntMove(const Vec3<T>& v)
    {
        if (m_pnt >= 0) {
            ASRT(IsOldRemap());
            m_remap = 2;
        }
        MovePos(v);
    }
    virtual void ChangePos(const Vec3<T>& p) = 0;
    virtual void MovePos(const Vec3<T>& v) = 0;
    virtual void GetPos(Vec3<T>& out) const = 0;
    virtual Vec3<T> Pos() const = 0;
    virtual Vec4<T> Pw() const = 0;
    virtual T Weight() const = 0;

    int Pnt() const
    {
        ASRT(IsNotRemap());
        return m_pnt;
    }
    const Interval1D& Uv() const
    {
        ASRT(IsNotRemap());
        return m_duv;
    }
    bool IsPnt() const { return m_pnt >= 0; }

    bool IsNotRemap() const { return m_remap == -1; }
    bool IsOldRemap() const { return m_remap == 0; }
    bool IsOldMergeRemap() const { return m_remap == 1; }
    bool IsOldModifRemap() const { return m_remap == 2; }
    bool IsNewRemap() const { return m_remap == 3; }
    e_Remap Type() const { return e_Remap{m_remap}; }

    bool IsPntEqual(const PRef& other) const
    {
        ASRT(IsPnt());
        return m_pnt == other.m_pnt && m_remap == other.m_remap;
    }

    int OldPnt() const
    {
        ASRT(IsOldRemap());
        return m_pnt;
    }
    void RemapOldPnt(int newpnt)
    {
        ASRT(IsOldRemap());
        m_pnt = newpnt;
        m_remap = -1;
    }
    // A store point is carried over; a free reference stays as it is.
    void DirtyOldPnt()
    {
        if (m_pnt < 0)
            return;
        ASRT(IsNotRemap());
        m_remap = 0;
    }
    void DirtyNewPnt(int number)
    {
        ASRT(m_pnt==-1);
        SetPntNoRemap(number);
        m_remap = 3;
    }
    void SetPntNoRemap(int index)
    {
        ASRT(IsNotRemap());
        m_pnt = index;
    }

    // The remap machinery's accessors of the old states and its way back to state -1.
    const Interval1D& OldUv() const
    {
        ASRT(IsOldRemap()||IsOldModifRemap());
        return m_duv;
    }
    const Interval1D& MergeUv() const
    {
        ASRT(IsOldMergeRemap());
        return m_duv;
    }
    int OldModifPnt() const
    {
        ASRT(IsOldModifRemap());
        return m_pnt;
    }
    void RemapOldPntUv(int newpnt, const Interval1D& uv)
    {
        ASRT(newpnt>=0);
        ASRT(IsOldRemap() || IsOldMergeRemap() || IsOldModifRemap());
        m_pnt = newpnt;
        m_duv = uv;
        m_remap = -1;
    }
    // The provisional number becomes the index.
    void RemapNewPnt(const Interval1D& uv)
    {
        ASRT(IsNewRemap());
        m_duv = uv;
        m_remap = -1;
    }
    void AllocUv(const Interval1D& uv)
    {
        ASRT(m_duv.IsEmpty());
        m_duv = uv;
    }

    // The position of the store point named; S is the point store.
    template <class S>
    void RefreshPos(const S& points)
    {
        ASRT(PRef<T>::IsNotRemap());
        ChangePos(points.PntsArray().Get(m_pnt).m_pos);
    }

    // The first UV entry of set uvset among the reference's own, then among
    // its store point's; set -1 and (0, 0) when there is none. S is the point store.
    template <class S>
    static auto FindUv(const S& store, const PRef& ref, int uvset)
    {
        ASRT(ref.IsNotRemap());
        using UV = std::remove_cvref_t<decltype(store.Uv().Get(0))>;
        const auto search = [&](const Interval1D& intr, UV& out) {
            for (int k = 0; k < intr.m_count; k++) {
                const UV& e = store.Uv().Get(intr.m_startI + k);
                if (e.m_uvset == uvset) {
                    out = e;
                    return true;
                }
            }
            return false;
        };
        UV out{-1, 0, 0};
        if (search(ref.m_duv, out))
            return out;
        if (ref.m_pnt >= 0 && search(store.PntsArray().Get(ref.m_pnt).m_cuv, out))
            return out;
        return UV{-1, 0, 0};
    }

    // Gives two free references one common new point number, a taking b's
    // position; false, changing nothing, when either has an index.
    static bool ShareNewPnt(int& counter, PRef& a, PRef& b)
    {
        if (a.IsPnt() || b.IsPnt())
            return false;
        a.ChangePos(b.Pos());
        a.DirtyNewPnt(counter);
        b.DirtyNewPnt(counter);
        counter = counter + 1;
        return true;
    }

    std::int32_t m_remap;
    std::int32_t m_pnt;
    Interval1D m_duv;

protected:
    ~PRef() = default;
};

// Table pointer, state, index and uv interval.
static_assert(sizeof(PRef<double>) == 24 && sizeof(PRef<float>) == 24);
