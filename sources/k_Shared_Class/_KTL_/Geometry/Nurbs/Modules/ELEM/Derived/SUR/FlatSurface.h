// FlatSurface<T>: a planar surface bounded by closed curves on the owner's
// point store. Curve 0 is the outer boundary, curves 1 and up are holes; all
// lie in one plane. The surface has no parameterisation of its own: it
// answers from its curves and their segments, and its normal is the plane
// normal of the outer curve.
//
// Addressing: loop Ih is curve Ih, edge (Ih, EdgI) segment EdgI of that
// curve, edge point EdgPntI control point EdgPntI of that segment.
//
// m_orient is anticlockwise (1) from construction on, so that surfaces read
// from a stream have an orientation; the stream does not carry it.
//
// The stream: int32 m_attr, int32 curve count, then per curve its int32
// element type code (always 1) and the curve's own stream. Instances: double
// and float.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/Surface.h"

template <class T>
class FlatSurface : public Surface<T> {
public:
    explicit FlatSurface(Points<T>& pnts) : Surface<T>(pnts), m_orient(1) {}

    Element<T>* Clone(Points<T>& pnts) const override;
    // Appends clones of src's curves to the ones this surface holds.
    void Copy(const Element<T>& src) override;
    // The union of the curves' boxes (each must be active); without curves
    // the inverted active box.
    void RefreshBox() override;
    void RemapPnts(::Remap<T>& remap) override;
    void NormalizeKnot(const EdgTopo& etp) override { m_cur.GetM(etp.Ih).NormalizeKnot(etp); }
    void CalcOverlapPT(PntTopo& out, const PntTopo& pt) const override { Cur(pt.Ih).CalcOverlapPT(out, pt); }
    // Every control point: segment by segment, curve by curve.
    bool IterPnt(PntTopo& pt) const override;
    bool IterUniquePnt(PntTopo& pt) const override { return IterEdgUniquePnt(pt); }
    bool IterTpEdgPntNext(PntTopo& pt) const override { return Cur(pt.Ih).IterTpEdgPntNext(pt); }
    bool IterTpEdgPntPrev(PntTopo& pt) const override { return Cur(pt.Ih).IterTpEdgPntPrev(pt); }
    bool IterEdgPntNext(PntTopo& pt) const override { return Cur(pt.Ih).IterEdgPntNext(pt); }
    bool IterEdgPntPrev(PntTopo& pt) const override { return Cur(pt.Ih).IterEdgPntPrev(pt); }
    bool IterEdgPnt(PntTopo& pt) const override { return IterPnt(pt); }
    // Every boundary point once, curve by curve, as the curve walks its own:
    // a closed curve's closing point counts as its first.
    bool IterEdgUniquePnt(PntTopo& pt) const override;
    bool IterSurfPnt(PntTopo& pt) const override { return IterEdgUniquePnt(pt); }
    bool IterEdg(EdgTopo& etp) const override;
    int PntCount() const override;
    void CalcPntPos(Vec3<T>& out, const PntTopo& pt) const override { Cur(pt.Ih).CalcPntPos(out, pt); }
    BaseSegment<T>* CalcEdgSeg(const EdgTopo& etp) const override { return Cur(etp.Ih).CalcEdgSeg(etp); }
    BaseSegment<T>* CalcEdgSeg(const GeomPick<T>& pick) const override;
    // Corners (0x800), else segments (0x400), else, in a perspective or
    // isometric view, the inside (0x80).
    void CalcEventPicks(Container<GeomEventPick<T>>& picks, const BEvent& event, int flags, int elemI,
                        T dist) const override;
    GeomPick<T>* CalcSurfPick(int elemI) const override;
    bool IsOverlapPT(const PntTopo& pt) const override { return Cur(pt.Ih).IsOverlapPT(pt); }
    e_Orient Orient() const override;
    bool IsEdgClosed(const EdgTopo& etp) const override { return Cur(etp.Ih).IsEdgClosed(etp); }
    bool HasCurvedEdg() const override { return true; }
    bool IsEdgCurved(const EdgTopo& etp) const override { return Cur(etp.Ih).IsEdgCurved(etp); }
    // The orientation is not compared.
    bool IsEqual(const Element<T>& other) const override;
    // Counts the bytes left cannot hold, curve codes other than 1 and curves
    // without segments are refused; curves read before a refusal stay.
    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;
    void Draw(Viewport& vp, int colour) const override;
    void DrawEdg(Viewport& vp, const EdgTopo& etp, const char* text, int colour) const override
    {
        Cur(etp.Ih).DrawEdg(vp, etp, text, colour);
    }
    void DrawEdgCP(Viewport& vp, const EdgTopo& etp, int size, int colour) const override
    {
        Cur(etp.Ih).DrawEdgCP(vp, etp, size, colour);
    }
    // At every knot of the valid range a mark size pixels long, in the
    // surface's plane and to the left of the segment for an anticlockwise
    // surface (to its right otherwise). Nothing without a normal.
    void DrawEdgKnots(Viewport& vp, const EdgTopo& etp, int size, int colour) const override;
    // The knots' absolute values at the ends of those marks; a closed
    // segment's seam is written once.
    void DrawEdgKnotsVal(Viewport& vp, const EdgTopo& etp, int size, int colour) const override;
    e_ElemType Type() const override { return e_ElemType(5); }
    std::uint32_t SurfPickFlags() const override { return 0x80; }
    int EdgCount() const override { return m_cur.Count(); }
    int Pnt(const PntTopo& pt) const override { return Cur(pt.Ih).Pnt(pt); }
    const PRef<T>& PntRefC(const PntTopo& pt) const override { return Cur(pt.Ih).PntRefC(pt); }
    PRef<T>& PntRefM(const PntTopo& pt) override { return m_cur.GetM(pt.Ih).PntRefM(pt); }
    const PRef<T>& OverlapPntRefC(const PntTopo& pt) const override { return Cur(pt.Ih).OverlapPntRefC(pt); }
    PRef<T>& OverlapPntRefM(const PntTopo& pt) override { return m_cur.GetM(pt.Ih).OverlapPntRefM(pt); }
    const Interval1D& Uv(const PntTopo& pt) const override { return Cur(pt.Ih).Uv(pt); }
    int EdgCount(int ih) const override { return Cur(ih).SegCount(); }
    int EdgPntCount(const EdgTopo& etp) const override { return Cur(etp.Ih).EdgPntCount(etp); }
    int EdgPntTpCount(const EdgTopo& etp) const override { return Cur(etp.Ih).EdgPntTpCount(etp); }
    const BaseSegment<T>& PTSeg(const PntTopo& pt) const override { return Cur(pt.Ih).PTSeg(pt); }
    const BaseSegment<T>& EdgSeg(const EdgTopo& etp) const override { return Cur(etp.Ih).EdgSeg(etp); }
    int IhCount() const override { return m_cur.Count(); }
    // New store points for free control points, every curve a closed chain.
    void RefreshNewPnt(Points<T>& points) override;

    // Reverses the outer curve; the holes keep their direction.
    void FlipNorm() override;
    // The outer curve's last segment becomes its first, whatever ih says.
    void ShiftEdg(int ih) override;
    // The centre of the box moved onto the surface's plane.
    bool CalcCenter(Vec3<T>& out) const override;
    // The plane normal of the outer curve; false without curves.
    bool CalcNorm(Vec3<T>& out) const override;
    // From control point 0 of the outer curve's first segment towards its
    // control point 1. When they coincide: the origin, a zero direction and
    // false.
    bool CalcSurfRayI(BRay<T>& out) const override;

    // The point lies within the outer curve's box grown by tol and, seen
    // along axis (0 to 5), inside the outer curve and inside no hole, each
    // by the cut curves' point test.
    bool IsPntInside(const Vec3<T>& p, e_PAxis axis, T tol) const;

    const BaseCurve<T>& Cur(int ih) const { return m_cur.Get(ih); }

    e_Orient m_orient;
    Container<BaseCurve<T>> m_cur;

private:
    // The knot marks, the values written at their ends with values.
    void DrawKnotMarks(Viewport& vp, const EdgTopo& etp, int size, int colour, bool values) const;
};

extern template class FlatSurface<double>;
extern template class FlatSurface<float>;
