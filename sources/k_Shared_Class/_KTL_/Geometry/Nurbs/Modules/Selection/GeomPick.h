// GeomPick<T>: what a view event hit on a NURBS element or a point store: a
// curve segment with a parameter or one of its control points (CurPick), an
// edge, point or place of a surface (ESurPick and its flat and grid kinds),
// of a polygon (PolPick), or a point of the store (the point picks, double
// only). Callers read any kind through the one interface below and never
// need to know which element was hit; a pick refers to nothing, so it stays
// a valid record after the element changes.
//
// Indices are int32 with -1 for unset; a parameter, foot parameter or foot
// point's x that is unset holds the largest finite T (NoT), and the set tests
// compare against exactly that value in both instances. An operation a kind
// does not override answers false or does nothing; the accessors and some
// tests assert that the index they need is set, so callers ask the plain
// tests (IsSegI, IsPolEdgI, IsSurfEdgI ...) first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class GeomPick {
public:
    static constexpr T NoT = std::numeric_limits<T>::max();

    GeomPick& operator=(const GeomPick&) = delete;

    // The table of virtual operations, in its order.

    virtual ~GeomPick() = default;
    // Every field of a pick of the same kind.
    virtual void Copy(const GeomPick& pick_ex) = 0;
    virtual GeomPick* Clone() const = 0;
    virtual void SetT(T t);
    virtual void SetEdgPntI(int i);
    virtual bool IsEdgI() const;
    virtual bool IsEdgPntI() const;
    virtual bool IsEdgStartPntI() const;
    // The edge point is the last of an edge of count points.
    virtual bool IsEdgEndPntI(int count) const;
    virtual bool IsEdgT() const;
    virtual bool IsPntPick() const;
    virtual bool IsPntCurPick() const;
    virtual bool IsPntSurPick() const;
    virtual bool IsCurPick() const;
    virtual bool IsPolPick() const;
    virtual bool IsQuadPick() const;
    virtual bool IsESurfPick() const;
    virtual bool IsFSurfPick() const;
    virtual bool IsGSurfPick() const;
    virtual bool IsSegI() const;
    virtual bool IsSegPntI() const;
    virtual bool IsSegT() const;
    virtual bool IsPolEdgI() const;
    virtual bool IsPolEdgPntI() const;
    virtual bool IsPolEdgT() const;
    virtual bool IsSurfIh() const;
    virtual bool IsSurfEdgI() const;
    virtual bool IsSurfEdgPntI() const;
    virtual bool IsSurfEdgT() const;
    virtual bool IsSurfCP() const;
    virtual bool IsSurfFoot() const;
    virtual bool IsSurfIsoU() const;
    virtual bool IsSurfIsoV() const;
    virtual bool IsSameKind(const GeomPick& pick) const = 0;
    virtual bool IsSameElem(const GeomPick& pick) const = 0;
    virtual bool IsSameEdg(const GeomPick& pick) const;
    virtual void RefreshPick();
    virtual int ElemI() const = 0;
    virtual int Ih() const = 0;
    virtual int EdgI() const = 0;
    virtual int EdgPntI() const = 0;
    virtual T EdgT() const = 0;

    // A curve pick's reading of the element index, and the tests for a
    // pick of a control point of a curve segment and of a curve segment.
    int CurI() const { return ElemI(); }
    bool IsCurSegPntI() const { return IsCurPick() && IsSegPntI(); }
    bool IsCurSegI() const { return IsCurPick() && IsSegI(); }

protected:
    GeomPick() = default;
    // For Clone.
    GeomPick(const GeomPick&) = default;
};

// A curve pick: a control point (SegPntI set, no parameter) or a place on a
// segment (SegPntI -1, its parameter).
template <class T>
class CurPick : public GeomPick<T> {
public:
    using GeomPick<T>::NoT;

    CurPick() = default;
    CurPick(int curI, int segI, int segPntI, T t) : m_curI(curI), m_segI(segI), m_segPntI(segPntI), m_t(t) {}

    int CurI() const { return m_curI; }
    int SegI() const { return m_segI; }
    int SegPntI() const { return m_segPntI; }

    void Copy(const GeomPick<T>& pick_ex) override;
    GeomPick<T>* Clone() const override { return new CurPick(*this); }
    void SetT(T t) override { m_t = t; }
    void SetEdgPntI(int i) override { m_segPntI = i; }
    bool IsEdgI() const override { return IsSegI(); }
    bool IsEdgPntI() const override { return IsSegPntI(); }
    bool IsEdgStartPntI() const override;
    bool IsEdgEndPntI(int count) const override;
    bool IsEdgT() const override { return IsSegT(); }
    bool IsCurPick() const override;
    bool IsSegI() const override;
    bool IsSegPntI() const override;
    bool IsSegT() const override;
    bool IsSameKind(const GeomPick<T>& pick) const override { return pick.IsCurPick(); }
    bool IsSameElem(const GeomPick<T>& pick) const override;
    bool IsSameEdg(const GeomPick<T>& pick) const override;
    int ElemI() const override { return m_curI; }
    int Ih() const override { return 0; }
    int EdgI() const override { return m_segI; }
    int EdgPntI() const override { return m_segPntI; }
    T EdgT() const override { return m_t; }

protected:
    std::int32_t m_curI = -1;
    std::int32_t m_segI = -1;
    std::int32_t m_segPntI = -1;
    T m_t = NoT;
};

// The position of a polygon or surface pick: element, loop (island), edge and
// edge point index.
struct SIEP {
    std::int32_t m_surfI = -1;
    std::int32_t m_surfIh = -1;
    std::int32_t m_surfEdg = -1;
    std::int32_t m_surfEdgPntI = -1;

    int SurfI() const { return m_surfI; }
    bool IsSurfI() const { return m_surfI != -1; }
    bool IsSurfIhI() const { return IsSurfI() && m_surfIh != -1; }
    bool IsSurfEdgI() const { return IsSurfIhI() && m_surfEdg != -1; }
    bool IsSurfEdgPntI() const { return IsSurfEdgI() && m_surfEdgPntI != -1; }
};

static_assert(sizeof(SIEP) == 16 && offsetof(SIEP, m_surfEdgPntI) == 12);

// A surface pick: a control point or vertex (edge point set), a place on an
// edge (edge set, edge point -1, its parameter), or the whole surface (only
// SurfI set).
template <class T>
class ESurPick : public GeomPick<T> {
public:
    using GeomPick<T>::NoT;

    ESurPick() = default;
    ESurPick(int surfI, int surfIh, int surfEdg, int surfEdgPntI, T t)
        : m_siep{surfI, surfIh, surfEdg, surfEdgPntI}, m_t(t)
    {
    }

    const SIEP& Siep() const { return m_siep; }

    void Copy(const GeomPick<T>& pick_ex) override;
    GeomPick<T>* Clone() const override { return new ESurPick(*this); }
    void SetT(T t) override { m_t = t; }
    void SetEdgPntI(int i) override { m_siep.m_surfEdgPntI = i; }
    bool IsEdgI() const override { return IsSurfEdgI(); }
    bool IsEdgPntI() const override;
    bool IsEdgStartPntI() const override;
    bool IsEdgEndPntI(int count) const override;
    bool IsEdgT() const override { return IsSurfEdgT(); }
    bool IsESurfPick() const override;
    bool IsSurfIh() const override { return m_siep.IsSurfIhI(); }
    bool IsSurfEdgI() const override { return m_siep.IsSurfEdgI(); }
    bool IsSurfEdgPntI() const override { return m_siep.IsSurfEdgPntI(); }
    bool IsSurfEdgT() const override { return m_siep.IsSurfEdgI() && m_t != NoT; }
    bool IsSameKind(const GeomPick<T>& pick) const override { return pick.IsESurfPick(); }
    // Every surface kind counts as the same element kind here.
    bool IsSameElem(const GeomPick<T>& pick) const override;
    bool IsSameEdg(const GeomPick<T>& pick) const override;
    int ElemI() const override;
    int Ih() const override;
    int EdgI() const override;
    int EdgPntI() const override;
    T EdgT() const override;

protected:
    SIEP m_siep;
    T m_t = NoT;
};

// A flat-surface pick, with the hit point on the face (x NoT: none).
template <class T>
class FSurPick : public ESurPick<T> {
public:
    using GeomPick<T>::NoT;

    FSurPick() = default;
    FSurPick(int surfI, int surfIh, int surfEdg, int surfEdgPntI, T t)
        : ESurPick<T>(surfI, surfIh, surfEdg, surfEdgPntI, t)
    {
    }

    void Copy(const GeomPick<T>& pick_ex) override;
    GeomPick<T>* Clone() const override { return new FSurPick(*this); }
    bool IsFSurfPick() const override;
    bool IsSurfFoot() const override;
    bool IsSameKind(const GeomPick<T>& pick) const override { return pick.IsFSurfPick(); }

    Vec3<T> m_foot{NoT, NoT, NoT};
};

// A grid-surface pick, with the control point's U and V index, the iso line
// indices and the foot parameters u, v.
template <class T>
class GSurPick : public ESurPick<T> {
public:
    using GeomPick<T>::NoT;

    GSurPick() = default;
    GSurPick(int surfI, int surfIh, int surfEdg, int surfEdgPntI, T t)
        : ESurPick<T>(surfI, surfIh, surfEdg, surfEdgPntI, t)
    {
    }

    void Copy(const GeomPick<T>& pick_ex) override;
    GeomPick<T>* Clone() const override { return new GSurPick(*this); }
    bool IsGSurfPick() const override { return true; }
    bool IsSurfCP() const override;
    bool IsSurfFoot() const override;
    bool IsSurfIsoU() const override;
    bool IsSurfIsoV() const override;
    bool IsSameKind(const GeomPick<T>& pick) const override { return pick.IsGSurfPick(); }

    std::int32_t m_cpU = -1;
    std::int32_t m_cpV = -1;
    std::int32_t m_isoU = -1;
    std::int32_t m_isoV = -1;
    T m_u = NoT;
    T m_v = NoT;
};

// A polygon pick: the polygon (only PolI set), a place on an edge (edge set,
// its parameter) or a corner; the point is the hit on the face (x NoT: none).
// A polygon edge pick always stands for the edge's first point.
template <class T>
class PolPick : public GeomPick<T> {
public:
    using GeomPick<T>::NoT;

    PolPick() = default;
    PolPick(int polI, int polIh, int polEdgI, int polEdgPntI, T t)
        : m_siep{polI, polIh, polEdgI, polEdgPntI}, m_t(t)
    {
    }

    const SIEP& Siep() const { return m_siep; }

    void Copy(const GeomPick<T>& pick_ex) override;
    GeomPick<T>* Clone() const override { return new PolPick(*this); }
    void SetT(T t) override { m_t = t; }
    void SetEdgPntI(int i) override;
    bool IsEdgI() const override { return IsPolEdgI(); }
    bool IsEdgPntI() const override { return IsPolEdgPntI(); }
    bool IsEdgT() const override { return IsPolEdgT(); }
    bool IsPolPick() const override;
    bool IsPolEdgI() const override { return m_siep.IsSurfEdgI(); }
    bool IsPolEdgPntI() const override { return m_siep.IsSurfEdgPntI(); }
    bool IsPolEdgT() const override { return m_siep.IsSurfEdgI() && m_t != NoT; }
    bool IsSameKind(const GeomPick<T>& pick) const override { return pick.IsPolPick(); }
    bool IsSameElem(const GeomPick<T>& pick) const override;
    // The loop is not compared.
    bool IsSameEdg(const GeomPick<T>& pick) const override;
    int ElemI() const override;
    int Ih() const override;
    int EdgI() const override;
    int EdgPntI() const override { return 0; }
    T EdgT() const override { return m_t; }

protected:
    SIEP m_siep;
    T m_t = NoT;

public:
    Vec3<T> m_pnt{NoT, NoT, NoT};
};

// A point of the store, picked on a curve (PntCurPick) or a surface
// (PntSurPick). Double only.
template <class T>
class PntPick : public GeomPick<T> {
public:
    using GeomPick<T>::NoT;

    int PntI() const { return m_pntI; }

    void Copy(const GeomPick<T>& pick_ex) override;
    bool IsPntPick() const override { return true; }
    bool IsSameElem(const GeomPick<T>& pick) const override;
    int ElemI() const override { return m_pntI; }
    int Ih() const override { return -1; }
    int EdgI() const override { return -1; }
    int EdgPntI() const override { return -1; }
    T EdgT() const override { return NoT; }

protected:
    PntPick() = default;
    explicit PntPick(int pntI) : m_pntI(pntI) {}

    std::int32_t m_pntI = -1;
};

template <class T>
class PntCurPick : public PntPick<T> {
public:
    PntCurPick() = default;
    explicit PntCurPick(int pntI) : PntPick<T>(pntI) {}

    GeomPick<T>* Clone() const override { return new PntCurPick(*this); }
    bool IsPntCurPick() const override { return true; }
    bool IsSameKind(const GeomPick<T>& pick) const override { return pick.IsPntCurPick(); }
};

template <class T>
class PntSurPick : public PntPick<T> {
public:
    PntSurPick() = default;
    explicit PntSurPick(int pntI) : PntPick<T>(pntI) {}

    GeomPick<T>* Clone() const override { return new PntSurPick(*this); }
    bool IsPntSurPick() const override { return true; }
    bool IsSameKind(const GeomPick<T>& pick) const override { return pick.IsPntSurPick(); }
};

extern template class GeomPick<double>;
extern template class GeomPick<float>;
extern template class CurPick<double>;
extern template class CurPick<float>;
extern template class ESurPick<double>;
extern template class ESurPick<float>;
extern template class FSurPick<double>;
extern template class FSurPick<float>;
extern template class GSurPick<double>;
extern template class GSurPick<float>;
extern template class PolPick<double>;
extern template class PolPick<float>;
extern template class PntPick<double>;
extern template class PntCurPick<double>;
extern template class PntSurPick<double>;
