// NurbsSegment<T>: the rational B-spline segment, weighted control points
// (x·w, y·w, z·w, w) over a knot vector of degree 1 to 3. Every segment kind
// can be copied into one, so every curve operation can fall back on it.
//
// Invariants: open, the knots are clamped and n = C - p - 1; closed (start
// not clamped), the last p points repeat the first p (same index, position
// and weight), n = N + p and C = N + 2p + 1. The valid range is [U[p],
// U[C - p - 1]]. A valid box contains the curve (RefreshBoxFit makes it
// tight), the bubble derives from it. The arc-length table describes the
// curve as it was when AllocLen ran.
//
// Evaluation (CalcPnt, CalcPntDer1, CalcPntDer2) works on one span from basis
// records on the stack and allocates nothing. Its record in a curve stream:
// int32 n, per point int32 index, T weight, int32 uv start and count, then
// the knot list. Instances: double and float.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/ObjectArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/Basis/SegBasis.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/LenArc.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntPw.h"

template <class T>
class NurbsSegment : public BaseSegment<T> {
public:
    NurbsSegment() = default;
    // Of weighted point records (copied as they are) and a knot vector; the
    // number stays -1, the closed flag and box are refreshed.
    NurbsSegment(const ObjectArray<PntPw<T>>& pw, const BKnot<T>& knot);
    // The line from A (store index iA) to B (iB), weights 1, knots 0 0 1 1.
    NurbsSegment(const Vec3<T>& A, const Vec3<T>& B, int iA, int iB)
        requires std::is_same_v<T, double>;
    // The line between points iA and iB of a store.
    NurbsSegment(const Points<T>& store, int iA, int iB)
        requires std::is_same_v<T, double>;
    // Through the store points of a list of indices, with their weights (one
    // of 0 or below counts as 1) and degree min(degree, n - 1), default knots.
    // Closed only with at least degree points; then the first points repeat
    // at the end. The box is the listed points' box.
    NurbsSegment(const Points<T>& store, const DynamicArray<int>& segpntI, const DynamicArray<T>& segpnt_weight,
                 int degree, bool closed);
    ~NurbsSegment() override;

    // An object's import or copy makes thousands of segments at a time, so
    // freed blocks wait for reuse in a list per thread (up to 16384 of them).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // An empty segment through free points: the same rules as the store
    // constructor above, weights (null: all 1) given per point. The box is
    // the points' box.
    void AllocSeg(const DynamicArray<Vec3<T>>& pnts, const DynamicArray<T>* weights, int degree, bool closed);

    // A new open line of two free points, p and p + l d, weights 1.
    static NurbsSegment* NewLineSeg(const Vec3<T>& p, const Vec3<T>& d, T l);

    void AllocLine(const PRef<T>& p0, const PRef<T>& p1) override;
    void AllocLineT(const PRef<T>& p0, const PRef<T>& p1, T startT, T endT) override;
    void AllocLinePos(const Vec3<T>& a, const Vec3<T>& b) override;
    void AllocOffsetIsoSegCS(int side, const BaseSegment<T>& src, const CSys<T>* cs, T dist) override;
    void AllocLen(T tol) override { LenArc<T>::AllocLen(m_lenarc, *this, m_U, tol); }
    // AllocLen, or a copy of the table of measured when that segment has the
    // same knots and weighted control points, bit for bit, and a table built
    // with tol: the table AllocLen would build.
    void AllocLenLike(const NurbsSegment& measured, T tol);
    void AllocP(int count) override;
    void AllocIntrP(const BaseSegment<T>& src, const Interval& intr) override;

    BaseSegment<T>* New() const override { return new NurbsSegment(); }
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

    void ChangeWeight(int cpI, T w) override { m_pw.GetM(cpI).ChangeWeight(w); }
    bool ChangeKnot(const BKnot<T>& knot) override;
    void NormalizeParam() override { m_U.ScaleParamRange(this->m_closed, T(0), T(1)); }
    void Reverse() override;
    void ShiftClosed(int spans) override;
    void Flatten2D() override;
    int DragFootPntWght(const Vec3<T>& pnt, e_PAxis axis, T t) override;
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
    Vec3<T> CalcCP(int cpI) const override { return m_pw.Get(cpI).Pos(); }
    Vec4<T> CalcCPw(int cpI) const override { return m_pw.Get(cpI).m_posw; }
    void CopyKnot(BKnot<T>& out) const override;
    T CalcOffsetPntVelocityAcwCS(Vec2<T>& v, int side, const CSys<T>* cs, T t, T dist) const override;
    void CalculateValidOffsetSubIntervals(Container<DynamicArray<T>>& runs, const DynamicArray<T>& params,
                                          const DynamicArray<bool>& flags, int side, const CSys<T>* cs,
                                          T dist) const override;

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
    bool IsPnt() const override { return this->IsPntRefs(m_pw, m_pw.Count()); }
    bool IsNSEG() const override { return true; }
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

    int SegType() const override { return 2; }
    int Count() const override { return m_pw.Count(); }
    int PntCount() const override { return this->m_closed ? Count() - m_U.Degree() : Count(); }
    int PntCountLast(bool with_last) const override;
    int Pnt(int cpI) const override { return m_pw.Get(cpI).Pnt(); }
    const PRef<T>& P(int cpI) const override { return m_pw.Get(cpI); }
    PRef<T>& PM(int cpI) override { return m_pw.GetM(cpI); }
    Vec3<T> StartCP() const override { return CalcCP(0); }
    Vec3<T> EndCP() const override { return CalcCP(Count() - 1); }
    T Weight(int cpI) const override { return m_pw.Get(cpI).m_posw.w; }
    const Interval1D& Uv(int cpI) const override { return m_pw.Get(cpI).Uv(); }
    const BKnot<T>& Knot() const override { return m_U; }
    BKnot<T>& KnotM() override { return m_U; }
    int Degree() const override { return m_U.Degree(); }
    T StartT() const override { return m_U.Get(m_U.Degree()); }
    T MidT() const override { return (StartT() + EndT()) * T(0.5); }
    T EndT() const override { return m_U.Get(m_U.Count() - m_U.Degree() - 1); }

    // Every point and the knots of src, as they are.
    void CopyKnots(const NurbsSegment& src);
    // A segment collapsed onto store point pntI with the knots of knot: as
    // many points as the knots weigh, every one on pntI (so a periodic
    // vector's repeats agree), the closed flag from the knots, the box that
    // one point.
    void AllocPwFromKnot(const Points<T>& store, int pntI, const BKnot<T>& knot);
    // The homogeneous derivatives 0 .. d at u (A, w); the rational ones.
    template <class A, class W>
    void CalcHomDerivs(int d, T u, A& Aders, W& wders) const
    {
        ::CalcHomDerivs(m_U, m_pw, d, u, Aders, wders);
    }
    template <class Res>
    void CalcDerivs(Res& C, int d, T u) const
    {
        ::CalcDerivs(m_U, m_pw, C, d, u);
    }
    // Moves points startI .. n - gap - 1 up by gap places, last first; the
    // caller has grown the array by gap.
    static void ShiftPwUp(ObjectArray<PntPw<T>>& pw, int startI, int gap);

    // Fitting and approximation (Interpolate/InterpolateSegFnc.cpp,
    // Legacy/NurbsBOOKTemplates.cpp).
    //
    // An empty segment through the points Q: the line from the first to the
    // last when they lie on one line, else interpolated at params (n values,
    // n + 1 closed) or at their chord lengths, degree p.
    void FitPnts(const DynamicArray<Vec3<T>>& Q, const DynamicArray<T>* params, int p, bool closed);
    // An empty segment becomes the circular arc from P0 to P2 whose end
    // tangents meet at P1, with the store indices i0, i1, i2.
    void AllocArc(const Vec3<T>& P0, const Vec3<T>& P1, const Vec3<T>& P2, int i0, int i1, int i2)
        requires std::is_same_v<T, double>;
    // The inner control points next to the ends move so that the end
    // tangents run along the rays.
    void CalcMidCpFromTans(const BRay<T>& start, const BRay<T>& end);
    // An empty segment of count control points and degree p approximating
    // pnts in the least-squares sense; params gets the points' parameters.
    void AllocAprox(DynamicArray<double>& params, const DynamicArray<Vec3<double>>& pnts, int p, int count)
        requires std::is_same_v<T, double>;
    // The knots U (empty on entry) and the n + 1 control points appended to
    // Pw of the approximation of Q; params gets the points' parameters.
    static void AllocAproxHelper(const DynamicArray<Vec3<double>>& Q, int p, int n, BKnot<double>& U,
                                 ObjectArray<PntPw<double>>& Pw, DynamicArray<double>& params)
        requires std::is_same_v<T, double>;

    ObjectArray<PntPw<T>> m_pw;
    BKnot<T> m_U;
    Container<LenArc<T>> m_lenarc;

private:
    // The line from A (index iA) to B (iB) of the two-point constructors.
    void AllocPwLine(const Vec3<T>& A, const Vec3<T>& B, int iA, int iB);
    // A new free segment with this one's closed flag, knots and weights at
    // the positions f gives for the control points.
    template <class F>
    NurbsSegment* CloneMapped(F f) const;
};

// The weighted-point arrays agree: counts, and per current point its index,
// uv interval and exact homogeneous coordinates.
template <class T>
bool IsEqualPw(const ObjectArray<PntPw<T>>& a, const ObjectArray<PntPw<T>>& b);
// The text becomes "[n]", then "[index:<x·w,y·w,z·w,w>]" per point is
// appended; no points leave the text as it was.
template <class T>
void AddPwText(DynamicString<char>& text, const ObjectArray<PntPw<T>>& pw);

extern template class NurbsSegment<double>;
extern template class NurbsSegment<float>;
