// LineSegment<T>: the straight segment p0 + (p1 - p0) t between two point
// references held inline, reference 0 at t = 0 and reference 1 at t = 1.
//
// Invariants: always two references; never closed; degree 1; parameter
// range [0, 1], t not clamped by evaluation; it stands for the knots 0, 0, 1,
// 1 (CopyKnot) but holds none, so Knot and KnotM are invalid references.
// Every operation is a closed form and allocates nothing but its result
// (clones, crops, near-point positions).
//
// Its record in a curve stream is 24 bytes: per reference the int32 store
// index, uv start and uv count. Instances: double and float, with the same
// formulas and their constants in the precision of T.
#pragma once

#include <cstddef>

#include "_KTL_/Data_Structures/Arrays/StaticArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/Derived/PntP.h"

template <class T>
class LineSegment : public BaseSegment<T> {
public:
    LineSegment() = default;
    ~LineSegment() override = default;

    // Curve sets copy and drop thousands of lines at a time, so freed blocks
    // wait for reuse in a list per thread (up to 32768 of them).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    void AllocLine(const PRef<T>& p0, const PRef<T>& p1) override;
    void AllocLineT(const PRef<T>& p0, const PRef<T>& p1, T startT, T endT) override;
    void AllocLinePos(const Vec3<T>& a, const Vec3<T>& b) override;
    void AllocOffsetIsoSegCS(int side, const BaseSegment<T>& src, const CSys<T>* cs, T dist) override;
    void AllocLen(T) override {}

    BaseSegment<T>* New() const override { return new LineSegment(); }
    BaseSegment<T>* Clone() const override;
    BaseSegment<T>* CloneNoPnt() const override;
    BaseSegment<T>* ClonePnts(const Points<T>& store, int pntI) const override;
    BaseSegment<T>* CloneMove(const Vec3<T>& dir, T dist) const override;
    BaseSegment<T>* CloneProject(const CSys<T>& cs) const override;
    BaseSegment<T>* CloneProject(const Vec3<T>& dir, const CSys<T>& cs) const override;
    BaseSegment<T>* CloneWorldToCs(const CSys<T>& cs) const override;
    BaseSegment<T>* CloneCsToWorld(const CSys<T>& cs) const override;
    BaseSegment<T>* CloneExtrude(const DynamicArray<BRay<T>>& rays, T dist) const override;
    void Copy(const BaseSegment<T>& old, bool detach) override;
    void Reset() override;

    void RefreshClosed() override {}
    void RefreshNewPnt(Points<T>& store) override;
    void RefreshPos(const Points<T>& store) override;
    void RefreshPosI(const Points<T>& store, int cpI) override;
    void RefreshBox(const Points<T>& store) override;
    void RefreshBox() override;
    void RefreshBoxFit() override { RefreshBox(); }
    void Remap(::Remap<T>& remap) override;
    void ResetPntI() override;

    void ChangeWeight(int cpI, T w) override;
    bool ChangeKnot(const BKnot<T>&) override { return false; }
    void NormalizeParam() override {}
    void Reverse() override;
    void Flatten2D() override;
    void Move(const Vec3<T>& v) override;
    void Move2D(const Vec2<T>& v) override;
    void Scale2D(const Vec2<T>& s) override;
    void RotateAcw2D(T angle) override;
    BaseSegment<T>* Crop(T t0, T t1) const override;

    Vec3<T> CalcPnt(T t) const override { return P0() + (P1() - P0()) * t; }
    Vec3<T> CalcPntAtCp(const ElemPos& pos) const override { return m_pntp.Get(pos.EdgPntI % 2).m_pos; }
    Vec3<T> CalcTan(T t) const override;
    BRay<T> CalcRay(T t) const override { return BRay<T>(CalcPnt(t), CalcTan(t)); }
    BRay<T> CalcPntDer1(T t) const override { return BRay<T>(CalcPnt(t), P1() - P0()); }
    BRay<T> CalcPntDer2(T t) const override { return BRay<T>(CalcPnt(t), Vec3<T>()); }
    Vec3<T> CalcCP(int cpI) const override;
    Vec4<T> CalcCPw(int cpI) const override { return m_pntp.Get(cpI).Pw(); }
    void CopyKnot(BKnot<T>& out) const override { out.AllocDefKnot(1, false, 2); }

    bool CalcNearPnt(SegCut<T>& near, const Vec3<T>& p, T dmax, T tol) const override;
    bool CalcNearPntRange(SegCut<T>& near, const Vec3<T>& p, T t0, T t1, T dmax) const override;
    bool CalcNearRay(SegCut<T>& near, const BRay<T>& ray, T dmax, T tol) const override;
    bool CalcNearPntAxis(SegCut<T>& near, const Vec3<T>& p, e_PAxis axis, T dmax, T tol) const override;
    bool CalcNearPntAxisRange(SegCut<T>& near, const Vec3<T>& p, e_PAxis axis, T t0, T t1, T dmax) const override;
    bool CalcNearTan(Container<SegCut<T>>& out, const Vec3<T>& p, const BRay<T>& ray, e_PAxis axis) const override;
    bool CalcNearPerp(Container<SegCut<T>>& out, const Vec3<T>& p, const BRay<T>& ray, e_PAxis axis) const override;

    T CalcIsoLength() const override { return CalcLength(); }
    T CalcLength() const override { return (P0() - P1()).Length(); }
    T CalcLengthAtT(T t) const override { return CalcLength() * t; }
    T CalcTAtLength(T len) const override;

    void CalcHash(std::uint32_t& hash) const override;
    bool IsNan() const override;
    bool IsClosedPnt() const override { return false; }
    bool IsNormalized() const override { return true; }
    // Count() is asked once: a kind built on the line may hold fewer points.
    bool IsPnt() const override { return this->IsPntRefs(m_pntp, this->Count()); }
    bool IsLSEG() const override { return true; }
    bool IsArc(T) const override { return false; }
    bool IsSingularPnt() const override;
    bool IsSingularPnt(int pntI) const override;
    bool IsSingularP(T tol) const override;
    // A straight offset always runs the line's way; the flags stay unset.
    bool IsOffsetParamValid(int side, const CSys<T>*, T, T) const override
    {
        ASRT(side==0 || side==1);
        return true;
    }
    bool IsOffsetSubSegValid(DynamicArray<bool>&, const DynamicArray<T>&, int side, const CSys<T>*,
                             T) const override
    {
        ASRT(side==0 || side==1);
        return true;
    }
    bool IsEqual(const BaseSegment<T>& other) const override;
    bool IsLenArc() const override { return true; }

    bool Import(MemBlockReader& reader, double version) override;
    bool Export(MemBlockWriter& writer) const override;
    void ToStr(DynamicString<char>&) const override {}

    int SegType() const override { return 0; }
    int Count() const override { return 2; }
    int PntCount() const override { return 2; }
    int PntCountLast(bool with_last) const override { return with_last ? 2 : 1; }
    int Pnt(int cpI) const override { return m_pntp.Get(cpI).Pnt(); }
    const PRef<T>& P(int cpI) const override { return m_pntp.Get(cpI); }
    PRef<T>& PM(int cpI) override { return m_pntp.GetM(cpI); }
    Vec3<T> StartCP() const override { return P0(); }
    Vec3<T> EndCP() const override { return P1(); }
    T Weight(int) const override { return T(1); }
    const Interval1D& Uv(int cpI) const override { return m_pntp.Get(cpI).Uv(); }
    const BKnot<T>& Knot() const override;
    BKnot<T>& KnotM() override;
    int Degree() const override { return 1; }
    T StartT() const override { return T(0); }
    T MidT() const override { return T(0.5); }
    T EndT() const override { return T(1); }

    // Both ends on points of store, which must hold them (i0 = i1 allowed);
    // the box from their positions.
    void AllocLine(const Points<T>& store, int i0, int i1);
    // Both references of src whole: state, index, uv and position.
    void CopyPnts(const LineSegment& src);

    StaticArray<PntP<T>, 2> m_pntp;

private:
    const Vec3<T>& P0() const { return m_pntp.m_array[0].m_pos; }
    const Vec3<T>& P1() const { return m_pntp.m_array[1].m_pos; }
    // A new free line from a to b with its box; the result of the clones.
    static LineSegment* NewPos(const Vec3<T>& a, const Vec3<T>& b);
};

extern template class LineSegment<double>;
extern template class LineSegment<float>;
