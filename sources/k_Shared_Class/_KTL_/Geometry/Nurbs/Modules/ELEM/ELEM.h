// Element<T>: the abstract base of every curve and surface a NURBS object
// holds. An element lives on the point store of its owner (never owned) and
// refers to its points by index; every walk over topology goes through the
// two position records (PntTopo, EdgTopo) and the virtual operations below,
// so one algorithm serves every kind.
//
// An element has loops (Ih, 0 the outer one), a loop has edges (EdgI), an
// edge has edge points (EdgPntI). The topology points of an edge are its
// edge points without the overlap a closed segment repeats at its end.
//
// Iterators advance a record in place and answer true while the new position
// is valid; after the last one they reset it to the first position and
// answer false, so a do-while loop visits every position once.
//
// A new element has m_tag, m_attr and m_src_elemI at -1, an inactive box and
// an uncomputed bubble. The bubble of an element without points (its box
// the empty one) has radius -infinity: nothing is near it. m_tag is the owner's word and is never streamed;
// m_attr opens every element stream. Instances: double and float.
#pragma once

#include <cstddef>
#include <cstdint>

#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/BBubble.h"
#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/PntTopo.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

class MemBlockReader;
class MemBlockWriter;
class Viewport;
class BEvent;
template <class T>
class BaseSegment;
template <class T>
class Container;
template <class T>
class DynamicArray;
template <class T>
class DynamicString;
template <class T>
class GeomPick;
template <class T>
class GeomEventPick;
template <class T>
class PRef;
template <class T>
class Points;
template <class T>
class Remap;
template <class T>
class Nurbs;

// The kind of an element: 1 curve, 2 triangle, 3 quad, 4 polygon island, 5
// flat surface, 6 Bezier surface, 7 NURBS surface; 0 is a curve code no kind
// answers; -1 unset.
struct e_ElemType
{
    static constexpr std::int32_t count = 8;
    static constexpr std::int32_t err = -1;

    std::int32_t e = err;

    e_ElemType() = default;
    e_ElemType(int v)
    {
        ASRT(v>=(-e_ElemType::count));
        e = (v + count) % count;
    }

    bool IsCur() const
    {
        ASRT(e!=err);
        return e == 0 || e == 1;
    }
    bool IsSur() const
    {
        ASRT(e!=err);
        return e >= 2 && e <= 7;
    }
};

// The orientation of an element or edge reference: 0, 1, or -1 err.
struct e_Orient
{
    static constexpr std::int32_t err = -1;

    std::int32_t e = err;

    e_Orient() = default;
    explicit e_Orient(int v) : e(v) {}

    bool IsErr() const { return e == err; }
    bool Is() const { return e != err; }
    bool IsCw() const { return e == 0; }
    // 1: anticlockwise about the normal (or in the plane's frame).
    bool IsAcw() const { return e == 1; }
};

// A traversal order: 0 forward, 1 reverse, -1 invalid.
struct e_Order
{
    std::int32_t e = -1;

    e_Order() = default;
    explicit e_Order(int v) : e(v) {}

    bool Is() const { return e != -1; }
    bool IsFwd() const { return e == 0; }
    bool IsRev() const { return e == 1; }
};

// An end of a curve: 0 its start, 1 its end, -1 invalid.
struct e_End
{
    static constexpr std::int32_t start = 0;
    static constexpr std::int32_t end = 1;
    static constexpr std::int32_t err = -1;

    std::int32_t e = err;

    e_End() = default;
    explicit e_End(int v) : e(v) {}

    bool Is() const { return e != err; }
    bool IsStart() const { return e == start; }
    bool IsEnd() const { return e == end; }
};

static_assert(sizeof(e_Orient) == 4 && sizeof(e_Order) == 4 && sizeof(e_End) == 4 && sizeof(e_ElemType) == 4);

// An edge reference: element, loop and edge index and an orientation (err
// when the reference carries none).
struct EdgTopo {
    std::int32_t ElemI = -1;
    std::int32_t Ih = 0;
    std::int32_t EdgI = 0;
    e_Orient m_orient;

    EdgTopo() = default;
    EdgTopo(int elemI, int ih, int edgI) : ElemI(elemI), Ih(ih), EdgI(edgI) {}

    bool IsElem() const { return ElemI >= 0; }
    bool IsIh() const { return Ih >= 0; }
    bool IsEdg() const { return EdgI >= 0; }
    const e_Orient& Orient() const { return m_orient; }
};

static_assert(sizeof(EdgTopo) == 16 && offsetof(EdgTopo, EdgI) == 8 && offsetof(EdgTopo, m_orient) == 12);

// The pick search's first pass reads every element's box, or its bubble, and
// nothing else of it: the element starts a cache line, the bubble follows
// the table pointer and the box starts the second line, so that in the
// double instance the values of each (behind its own table pointer) lie on
// one line.
template <class T>
class alignas(64) Element {
public:
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // The table of virtual operations, in its order.

    virtual ~Element() = default;

    virtual void AllocIso(int div);
    virtual void AllocEdg();
    // A new element of the same kind on pnts, a Copy of this one.
    virtual Element* Clone(Points<T>& pnts) const = 0;
    // Copies the three integers, the box and the kind's data; the bubble
    // becomes uncomputed.
    virtual void Copy(const Element& src) = 0;
    virtual void Reset() = 0;
    virtual void RefreshClosed();
    virtual void RefreshBox() = 0;
    virtual void CalcBubble(e_PAxis axis);
    virtual void RemapPnts(::Remap<T>& remap) = 0;
    virtual void NormalizeKnot(const EdgTopo& etp);
    // Writes the four indices and leaves Pnt, U and V as they are.
    virtual void CalcPT(PntTopo& pt, int elemI, int ih, int edgI, int edgPntI) const;
    virtual void CalcOverlapPT(PntTopo& out, const PntTopo& pt) const;
    virtual bool IterPnt(PntTopo& pt) const = 0;
    virtual bool IterUniquePnt(PntTopo& pt) const = 0;
    virtual bool IterTpEdgPntNext(PntTopo& pt) const = 0;
    virtual bool IterTpEdgPntPrev(PntTopo& pt) const = 0;
    virtual bool IterTpEdgPntOrder(PntTopo& pt, e_Order order) const;
    virtual bool IterEdgPntNext(PntTopo& pt) const = 0;
    virtual bool IterEdgPntPrev(PntTopo& pt) const = 0;
    virtual bool IterEdgPntOrder(PntTopo& pt, e_Order order) const;
    virtual bool IterEdgPnt(PntTopo& pt) const = 0;
    virtual bool IterEdgUniquePnt(PntTopo& pt) const = 0;
    virtual bool IterSurfPnt(PntTopo& pt) const = 0;
    virtual bool IterEdg(EdgTopo& etp) const = 0;
    virtual int PntCount() const = 0;
    virtual void CalcPntPos(Vec3<T>& out, const PntTopo& pt) const = 0;
    // New segments owned by the caller.
    virtual BaseSegment<T>* CalcEdgSeg(const EdgTopo& etp) const = 0;
    virtual BaseSegment<T>* CalcEdgSeg(const GeomPick<T>& pick) const;
    virtual void CalcEdgPnt(Vec3<T>& out, const EdgTopo& etp, T t) const = 0;
    virtual void CalcEdgTan(BRay<T>& out, const EdgTopo& etp, T t) const = 0;
    // The UV of a new point at pos in one UV set.
    virtual Vec2<T> CalcNewPntUv(const Vec3<T>& pos, int uvset) const;
    // Appends the element's pick candidates under a view event.
    virtual void CalcEventPicks(Container<GeomEventPick<T>>& picks, const BEvent& event, int flags, int elemI,
                                T dist) const;
    virtual GeomPick<T>* CalcSurfPick(int elemI) const;
    virtual bool IsOverlapPT(const PntTopo& pt) const = 0;
    virtual e_Orient Orient() const;
    virtual bool IsEdgClosed(const EdgTopo& etp) const = 0;
    virtual bool HasCurvedEdg() const = 0;
    virtual bool IsEdgCurved(const EdgTopo& etp) const = 0;
    virtual bool IsEdgSingular(const EdgTopo& etp) const;
    virtual bool IsEqual(const Element& other) const = 0;
    virtual bool Import(MemBlockReader& reader, double version) = 0;
    virtual bool Export(MemBlockWriter& writer) const = 0;
    virtual void Draw(Viewport& vp, int colour) const = 0;
    virtual void DrawEdg(Viewport& vp, const EdgTopo& etp, const char* text, int colour) const = 0;
    virtual void DrawEdgCP(Viewport& vp, const EdgTopo& etp, int size, int colour) const = 0;
    virtual void DrawEdgKnots(Viewport& vp, const EdgTopo& etp, int size, int colour) const;
    virtual void DrawEdgKnotsVal(Viewport& vp, const EdgTopo& etp, int offset, int colour) const;
    virtual void DrawNorm(Viewport& vp, int length, int colour) const;
    virtual void TraceKnots(DynamicString<char>& text) const;
    virtual e_ElemType Type() const = 0;
    virtual std::uint32_t TypeFlag() const;
    virtual std::uint32_t SurfPickFlags() const = 0;
    virtual int OwnerI() const;
    virtual int EdgCount() const = 0;
    virtual int Pnt(const PntTopo& pt) const = 0;
    virtual const PRef<T>& PntRefC(const PntTopo& pt) const = 0;
    virtual PRef<T>& PntRefM(const PntTopo& pt) = 0;
    virtual const PRef<T>& OverlapPntRefC(const PntTopo& pt) const = 0;
    virtual PRef<T>& OverlapPntRefM(const PntTopo& pt) = 0;
    virtual const Interval1D& Uv(const PntTopo& pt) const = 0;
    virtual int EdgCount(int ih) const = 0;
    virtual int EdgPntCount(const EdgTopo& etp) const = 0;
    virtual int EdgPntTpCount(const EdgTopo& etp) const = 0;
    virtual const BaseSegment<T>& PTSeg(const PntTopo& pt) const;
    virtual const BaseSegment<T>& EdgSeg(const EdgTopo& etp) const;
    virtual int IhCount() const;
    virtual void RefreshNewPnt(Points<T>& points) = 0;

    // Members for every kind.

    const Points<T>& Pnts() const { return *ex_pnts; }
    Points<T>& PntsM() { return *ex_pnts; }
    const BBox<T>& Box() const { return m_box; }
    bool IsBox() const { return m_box.IsActive(); }
    const BBubble<T>& Bubble() const { return m_bubble; }

    // Edges numbered over all loops, loop 0's first: their count, and the
    // first point of edge edgI. pt brings the element index and edge point 0.
    int CalcElemEdgCount() const;
    void CalcElemEdgPT(PntTopo& pt, int edgI) const;

protected:
    explicit Element(Points<T>& pnts) : ex_pnts(&pnts) {}

    void ResetBubble() { m_bubble.m_axis = e_PAxis(); }
    // The element fields of a copy: the integers and the box.
    void CopyElem(const Element& src);

    BBubble<T> m_bubble;
    BBox<T> m_box;

private:
    // The object's import reads into a store of its own and hands its
    // elements over with it.
    friend class Nurbs<T>;

    Points<T>* ex_pnts;

public:
    std::int32_t m_tag = -1;
    std::int32_t m_attr = -1;
    std::int32_t m_src_elemI = -1;
};

// The point indices along edge etp of elem, in walk order; indices is
// emptied first, its memory reserved for the edge's announced point count.
template <class T>
void CurIterToIndices(const Element<T>& elem, DynamicArray<int>& indices, const EdgTopo& etp);

extern template class Element<double>;
extern template class Element<float>;
