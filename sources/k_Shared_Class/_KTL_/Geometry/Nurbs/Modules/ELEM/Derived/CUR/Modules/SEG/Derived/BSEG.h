// BezierSegment<T>: the polynomial B-spline segment, unweighted control
// points over a knot vector of degree 1 to 3, every weight 1. It cannot be
// moved, scaled, projected, cropped or reweighted: those operations stop.
// Its tight box samples the curve as the NURBS kind's does. It copies lines
// and Bezier segments only.
//
// Invariants: open, the knots are clamped and n = C - p - 1; closed (start
// not clamped), the last p points repeat the first p (same index, position
// ), n = N + p and C = N + 2p + 1. The valid range is [U[p], U[C - p - 1]].
// A valid box contains every control point. The arc-length table describes
// the curve as it was when AllocLen ran; Reset keeps it and the knots.
//
// Evaluation (CalcPnt, CalcPntDer1, CalcPntDer2) works on one span from basis
// records on the stack and allocates nothing. Its record in a curve stream:
// int32 n, per point int32 index, int32 uv start and count, then the knot
// list. Instances: double and float.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/ObjectArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Basis/SegBasis.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/LenArc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntP.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"

template <class T>
class BezierSegment : public BaseSegment<T> {
public:
    BezierSegment() = default;
    // Of weighted point records (each one's store index and position; the
    // weights are left) and a knot vector; the number stays -1, the closed
    // flag and box are refreshed.
    BezierSegment(const ObjectArray<PntPw<T>>& pw, const BKnot<T>& knot);
    ~BezierSegment() override;

    // An object's import or copy makes thousands of segments at a time, so
    // freed blocks wait for reuse in a list per thread (up to 16384 of them).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    void AllocLine(const PRef<T>& p0, const PRef<T>& p1) override;
    void AllocLineT(const PRef<T>& p0, const PRef<T>& p1, T startT, T endT) override;
    void AllocLinePos(const Vec3<T>& a, const Vec3<T>& b) override;
    void AllocOffsetIsoSegCS(int side, const BaseSegment<T>& src, const CSys<T>* cs, T dist) override;
    void AllocLen(T tol) override { LenArc<T>::AllocLen(m_lenarc, *this, m_U, tol); }
    void AllocP(int count) override;
    void AllocIntrP(const BaseSegment<T>& src, const Interval& intr) override;

    BaseSegment<T>* New() const override { return new BezierSegment(); }
    BaseSegment<T>* Clone() const override;
    BaseSegment<T>* CloneNoPnt() const override;
    BaseSegment<T>* ClonePnts(const Points<T>& store, int pntI) const override;
    BaseSegment<T>* CloneMove(const Vec3<T>& dir, T dist) const override;
    BaseSegment<T>* CloneProject(const CSys<T>& cs) const override;
    BaseSegment<T>* CloneProject(const Vec3<T>& dir, const CSys<T>& cs) const override;
    BaseSegment<T>* CloneWorldToCs(const CSys<T>& cs) const override;
    BaseSegment<T>* CloneCsToWorld(const CSys<T>& cs) const override;
    BaseSegment<T>* CloneExtrude(const DynamicArray<BRay<T>>& rays, T dist) const override;
    BaseSegment<T>* CloneInsertKnot(const DynamicArray<T>& knots) const override;
    BaseSegment<T>* CloneRemoveKnot(const DynamicArray<int>& removeI) const override;
    void Copy(const BaseSegment<T>& old, bool detach) override;
    void Reset() override;

    void RefreshClosed() override { this->m_closed = !m_U.IsClampedStart(); }
    void RefreshNewPnt(Points<T>& store) override;
    void RefreshPos(const Points<T>& store) override;
    void RefreshPosI(const Points<T>& store, int cpI) override;
    void RefreshBox(const Points<T>& store) override;
    void RefreshBox() override;
    void RefreshBoxFit() override;
    void Remap(::Remap<T>& remap) override;
    void ResetPntI() override;

    void ChangeWeight(int cpI, T w) override;
    bool ChangeKnot(const BKnot<T>& knot) override;
    void NormalizeParam() override { m_U.ScaleParamRange(this->m_closed, T(0), T(1)); }
    void Reverse() override;
    void ShiftClosed(int spans) override;
    void Flatten2D() override;
    void Move(const Vec3<T>& v) override;
    void Move2D(const Vec2<T>& v) override;
    void Scale2D(const Vec2<T>& s) override;
    void RotateAcw2D(T angle) override;
    BaseSegment<T>* Crop(T t0, T t1) const override;

    Vec3<T> CalcPnt(T t) const override;
    Vec3<T> CalcPntAtCp(const ElemPos& pos) const override;
    Vec3<T> CalcTan(T t) const override;
    BRay<T> CalcRay(T t) const override;
    BRay<T> CalcPntDer1(T t) const override;
    BRay<T> CalcPntDer2(T t) const override;
    Vec3<T> CalcCP(int cpI) const override { return m_pntp.Get(cpI).m_pos; }
    Vec4<T> CalcCPw(int cpI) const override { return m_pntp.Get(cpI).Pw(); }
    void CopyKnot(BKnot<T>& out) const override;

    bool CalcNearPnt(SegCut<T>& near, const Vec3<T>& p, T dmax, T tol) const override;
    bool CalcNearPntRange(SegCut<T>& near, const Vec3<T>& p, T t0, T t1, T dmax) const override;
    bool CalcNearRay(SegCut<T>& near, const BRay<T>& ray, T dmax, T tol) const override;
    bool CalcNearPntAxis(SegCut<T>& near, const Vec3<T>& p, e_PAxis axis, T dmax, T tol) const override;
    bool CalcNearPntAxisRange(SegCut<T>& near, const Vec3<T>& p, e_PAxis axis, T t0, T t1, T dmax) const override;
    bool CalcNearTan(Container<SegCut<T>>& out, const Vec3<T>& p, const BRay<T>& ray, e_PAxis axis) const override;
    bool CalcNearPerp(Container<SegCut<T>>& out, const Vec3<T>& p, const BRay<T>& ray, e_PAxis axis) const override;

    T CalcIsoLength() const override;
    T CalcLength() const override { return LenArc<T>::CalcLength(m_lenarc, *this); }
    T CalcLengthAtT(T t) const override { return LenArc<T>::CalcLength(m_lenarc, *this, t); }
    T CalcTAtLength(T len) const override { return LenArc<T>::CalcLengthT(m_lenarc, *this, len); }

    void CalcHash(std::uint32_t& hash) const override;
    bool IsNan() const override;
    bool IsClosedPnt() const override;
    bool IsNormalized() const override;
    bool IsPnt() const override { return this->IsPntRefs(m_pntp, m_pntp.Count()); }
    bool IsBSEG() const override { return true; }
    bool IsArc(T tol) const override;
    bool IsSingularPnt() const override;
    bool IsSingularPnt(int pntI) const override;
    bool IsSingularP(T tol) const override;
    bool IsOffsetParamValid(int side, const CSys<T>* cs, T t, T dist) const override;
    bool IsOffsetSubSegValid(DynamicArray<bool>& flags, const DynamicArray<T>& params, int side, const CSys<T>* cs,
                             T dist) const override;
    bool IsEqual(const BaseSegment<T>& other) const override;
    bool IsLenArc() const override { return m_lenarc.Count() > 0; }

    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;
    void ToStr(DynamicString<char>& text) const override;

    int SegType() const override { return 1; }
    int Count() const override { return m_pntp.Count(); }
    int PntCount() const override { return this->m_closed ? Count() - m_U.Degree() : Count(); }
    int PntCountLast(bool with_last) const override;
    int Pnt(int cpI) const override { return m_pntp.Get(cpI).Pnt(); }
    const PRef<T>& P(int cpI) const override { return m_pntp.Get(cpI); }
    PRef<T>& PM(int cpI) override { return m_pntp.GetM(cpI); }
    Vec3<T> StartCP() const override { return CalcCP(0); }
    Vec3<T> EndCP() const override { return CalcCP(Count() - 1); }
    T Weight(int) const override { return T(1); }
    const Interval1D& Uv(int cpI) const override { return m_pntp.Get(cpI).Uv(); }
    const BKnot<T>& Knot() const override { return m_U; }
    BKnot<T>& KnotM() override { return m_U; }
    int Degree() const override { return m_U.Degree(); }
    T StartT() const override { return m_U.Get(m_U.Degree()); }
    T MidT() const override { return (StartT() + EndT()) * T(0.5); }
    T EndT() const override { return m_U.Get(m_U.Count() - m_U.Degree() - 1); }

    // Every point and the knots of src, as they are.
    void CopyKnots(const BezierSegment& src);
    // A segment collapsed onto store point pntI with the knots of knot: as
    // many points as the knots weigh, every one on pntI (so a periodic
    // vector's repeats agree), the closed flag from the knots, the box that
    // one point.
    void AllocPFromKnot(const Points<T>& store, int pntI, const BKnot<T>& knot);
    ObjectArray<PntP<T>> m_pntp;
    BKnot<T> m_U;
    Container<LenArc<T>> m_lenarc;

private:
    // A new free segment with this one's closed flag, knots and weights at
    // the positions f gives for the control points.
    template <class F>
    BezierSegment* CloneMapped(F f) const;
};

extern template class BezierSegment<double>;
extern template class BezierSegment<float>;
