// BaseCurve<T> and NurbsCurve<T>: a curve is a chain of line, Bezier and
// NURBS segments on the point store of its owner. BaseCurve is the curve
// layer of the element interface and holds no data; NurbsCurve, the one
// concrete curve, holds the closed flag and the owning segment container.
//
// Invariants: segment i ends where segment i + 1 starts (the same store
// index); a closed curve of several segments also shares its last point with
// its first. m_closed_locked equals CalcClosedLocked whenever it is read:
// IsClosedLocked and IsOpen assert it.
//
// Edges are the segments, edge points their control points; the curve has
// one loop. The stream: int32 m_attr, int32 segment count, then per segment
// its int32 kind (0 line, 1 Bezier, 2 NURBS) and its record. A curve read
// from a stream refers only to points of its store. Instances: double, float.
#pragma once

#include <new>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/ELEM.h"

template <class T>
class NurbsCurve;

template <class T>
class BaseCurve : public Element<T> {
public:
    // The curve operations, after the element's, in their order.

    // Takes seg over; the box grows by its box, the closed flag stays.
    virtual int AddSeg(BaseSegment<T>* seg, int countplus) = 0;
    virtual void ReverseSegs() = 0;
    virtual void FlipNormSelf() = 0;
    // The other position (segment, point) of the shared point at (segI, pntI).
    virtual bool CalcPrevShaPnt(int& out_segI, int& out_pntI, int segI, int pntI, bool closed) const = 0;
    virtual bool CalcClosedLocked() const = 0;
    virtual void EvalSeg(Vec3<T>& out, int segI, T t) const = 0;
    virtual bool CalcPlaneNorm(Vec3<T>& normal) const = 0;
    virtual bool CalcCSysAt(CSys<T>& cs) const = 0;
    virtual int SegCount() const = 0;
    virtual const Container<BaseSegment<T>>& Segs() const = 0;
    virtual Container<BaseSegment<T>>& SegsM() = 0;

    bool IsClosedLocked() const;
    bool IsOpen() const { return !IsClosedLocked(); }
    // Copies box while the curve's is inactive, else grows the curve's.
    void AddBox(const BBox<T>& box);
    // On the curve's own store: sets the closed flag, shares the joints (the
    // last one too when closed) and gives free points store points.
    void RefreshNewPnt(Points<T>& points, bool closed);
    using Element<T>::RefreshNewPnt;

    // Building, measuring and testing whole curves.
    //
    // A line between store points a and b, appended with the growth step;
    // the box grows by it, and from two segments on the closed flag follows
    // the chain. The new segment's index.
    int AddLineSeg(int a, int b, int countplus);
    // Every segment's box refitted to its curve, the curve's box their union;
    // a curve without segments gets the inverted active box (the largest
    // value of T as minimum, its negative as maximum).
    void CalcBox();
    // The turn of the chain's points (store positions; the end point of an
    // open chain too) in the plane of cs: 1 counter-clockwise, 0 clockwise,
    // -1 undetermined.
    int CalcOrientCS(const CSys<T>& cs) const;
    // Two open curves that touch at segment ends: an end of a segment of
    // this one strictly within tol in each coordinate of an end of a segment
    // of other. A closed curve or one without segments never connects.
    bool IsConnectedCur(const BaseCurve& other, T tol) const;
    // The store index at an end: the start is the first point of the first
    // segment, the end the last point of the last one.
    int CalcEndPntI(e_End end) const;
    // Where a traversal in order ends: order 0 at the end, order 1 at the start.
    int CalcLastPntI(e_Order order) const;
    // The unit direction of control-polygon leg k counted from an end, along
    // the curve towards that end (k clamped to the segment's last leg); zero
    // for a leg of no length. The end segment must be open.
    void CalcTanEnd(Vec3<T>& out, e_End end, int k) const;

protected:
    explicit BaseCurve(Points<T>& pnts) : Element<T>(pnts) {}

private:
    const NurbsCurve<T>& Self() const;
    NurbsCurve<T>& SelfM();
};

template <class T>
class NurbsCurve : public BaseCurve<T> {
public:
    explicit NurbsCurve(Points<T>& pnts);
    // A curve of the one segment seg, which it takes over; its box must be valid.
    NurbsCurve(Points<T>& pnts, BaseSegment<T>* seg);
    ~NurbsCurve() override;

    // An object's import, copy or reset makes and drops thousands of curves
    // at a time: freed blocks wait for reuse in a list per thread instead of
    // the aligned allocator's slow path, whose scattered free chunks it
    // otherwise searches and splits for every curve.
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept;

    Element<T>* Clone(Points<T>& pnts) const override;
    void Copy(const Element<T>& src) override;
    void Reset() override;
    void RefreshClosed() override;
    void RefreshBox() override;
    void CalcBubble(e_PAxis axis) override;
    void RemapPnts(::Remap<T>& remap) override;
    void NormalizeKnot(const EdgTopo& etp) override;
    void CalcOverlapPT(PntTopo& out, const PntTopo& pt) const override;
    bool IterPnt(PntTopo& pt) const override;
    bool IterUniquePnt(PntTopo& pt) const override;
    bool IterTpEdgPntNext(PntTopo& pt) const override;
    bool IterTpEdgPntPrev(PntTopo& pt) const override;
    bool IterEdgPntNext(PntTopo& pt) const override;
    bool IterEdgPntPrev(PntTopo& pt) const override;
    bool IterEdgPnt(PntTopo& pt) const override;
    bool IterEdgUniquePnt(PntTopo& pt) const override;
    bool IterSurfPnt(PntTopo& pt) const override;
    bool IterEdg(EdgTopo& etp) const override;
    int PntCount() const override;
    void CalcPntPos(Vec3<T>& out, const PntTopo& pt) const override;
    BaseSegment<T>* CalcEdgSeg(const EdgTopo& etp) const override;
    using Element<T>::CalcEdgSeg;
    void CalcEdgPnt(Vec3<T>& out, const EdgTopo& edg, T t) const override;
    void CalcEdgTan(BRay<T>& out, const EdgTopo& edg, T t) const override;
    // Flag 0x40: control points within dist of the event's point; when none,
    // flag 0x10: the nearest place of each segment within dist.
    void CalcEventPicks(Container<GeomEventPick<T>>& picks, const BEvent& event, int flags, int elemI,
                        T dist) const override;
    bool IsOverlapPT(const PntTopo& pt) const override;
    bool IsEdgClosed(const EdgTopo& etp) const override;
    bool HasCurvedEdg() const override;
    bool IsEdgCurved(const EdgTopo& etp) const override;
    bool IsEqual(const Element<T>& other) const override;
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;
    void Draw(Viewport& vp, int colour) const override;
    void DrawEdg(Viewport& vp, const EdgTopo& etp, const char* text, int colour) const override;
    void DrawEdgCP(Viewport& vp, const EdgTopo& etp, int size, int colour) const override;
    void DrawEdgKnots(Viewport& vp, const EdgTopo& etp, int size, int colour) const override;
    void DrawEdgKnotsVal(Viewport& vp, const EdgTopo& etp, int offset, int colour) const override;
    e_ElemType Type() const override { return e_ElemType(1); }
    std::uint32_t SurfPickFlags() const override { return 0; }
    int EdgCount() const override { return m_seg.Count(); }
    int Pnt(const PntTopo& pt) const override;
    const PRef<T>& PntRefC(const PntTopo& pt) const override;
    PRef<T>& PntRefM(const PntTopo& pt) override;
    const PRef<T>& OverlapPntRefC(const PntTopo& pt) const override;
    PRef<T>& OverlapPntRefM(const PntTopo& pt) override;
    const Interval1D& Uv(const PntTopo& pt) const override;
    int EdgCount(int) const override { return m_seg.Count(); }
    int EdgPntCount(const EdgTopo& etp) const override;
    int EdgPntTpCount(const EdgTopo& etp) const override;
    const BaseSegment<T>& PTSeg(const PntTopo& pt) const override;
    const BaseSegment<T>& EdgSeg(const EdgTopo& etp) const override;
    void RefreshNewPnt(Points<T>& points) override;
    using BaseCurve<T>::RefreshNewPnt;

    int AddSeg(BaseSegment<T>* seg, int countplus) override;
    // Room for at least slots segments; a curve without a block of one to
    // four slots takes it from the lists the segment blocks wait in.
    void ReserveSegs(int slots);
    void ReverseSegs() override;
    void FlipNormSelf() override;
    bool CalcPrevShaPnt(int& out_segI, int& out_pntI, int segI, int pntI, bool closed) const override;
    bool CalcClosedLocked() const override;
    void EvalSeg(Vec3<T>& out, int segI, T t) const override;
    bool CalcPlaneNorm(Vec3<T>& normal) const override;
    bool CalcCSysAt(CSys<T>& cs) const override;
    int SegCount() const override { return m_seg.Count(); }
    const Container<BaseSegment<T>>& Segs() const override { return m_seg; }
    Container<BaseSegment<T>>& SegsM() override { return m_seg; }

    // The empty curve becomes the lines through the listed store points in
    // order, with the closing line back to the first when closed; the flag
    // must then agree with the chain.
    void AllocPolyLine(const DynamicArray<int>& indices, bool closed);
    // No segment and an inactive box.
    bool IsEmpty() const { return m_seg.Count() == 0 && !this->m_box.IsActive(); }

    bool m_closed_locked = false;
    Container<BaseSegment<T>> m_seg;

private:
    friend class BaseCurve<T>;

    // The store indices at the two ends of the chain.
    int FirstPnt() const { return m_seg.Get(0).FirstPnt(); }
    int LastPnt() const { return m_seg.Get(m_seg.Count() - 1).LastPnt(); }
    // An empty segment of a stream kind, null for an unknown kind.
    static BaseSegment<T>* NewSeg(std::int32_t kind);
};

// The chain's start point (first segment at StartT) and end point (last
// segment at EndT) agree strictly within tol in each coordinate. The chain
// must not be empty.
template <class T>
bool IsSegChainClosed(const Container<BaseSegment<T>>& chain, T tol);
// The same for a chain from first to last held in another container.
template <class T>
bool IsSegChainClosed(const BaseSegment<T>& first, const BaseSegment<T>& last, T tol);

extern template class BaseCurve<double>;
extern template class BaseCurve<float>;
extern template class NurbsCurve<double>;
extern template class NurbsCurve<float>;
