// BaseSegment<T>: the abstract segment of a curve. Its kinds are the line
// (SegType 0), the Bezier segment (1) and the NURBS segment (2); every caller
// outside the segment code sees a segment only through this interface.
//
// A segment owns its control points, point references into the point store of
// its NURBS object (PRef<T>): a store point (index >= 0) carries a copy of its
// position, valid after RefreshPos or an operation that copies it; a free one
// (index -1) owns its position. It owns its knots and arc-length table, never
// the store.
//
// Invariants of a built segment: Count() >= 2 (a line exactly 2); Degree()
// >= 1; a valid box contains every control point (the NURBS kind's tight box
// contains the curve instead); every change of positions recomputes the box
// or moves a valid one along, and unsets the bubble (axis -1), which Bubble
// rebuilds from the box for one view axis on demand.
//
// Lifecycle: created empty (number -1, not closed, box not valid, bubble
// unset), filled (an Alloc form, Copy or Import), linked to the store
// (RefreshNewPnt, RefreshPos, RefreshBox, RefreshClosed), then measured,
// searched and drawn. Between the marking of a store rebuild and Remap no
// operation may read an index or a uv interval.
//
// The interface is one table of virtual operations in a fixed order; an
// operation a kind does not support asserts "false". Clones, crops and
// pieces are new heap segments owned by the caller. Instances: double, float.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/BBubble.h"
#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/ELEM.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Modules/KNOT/KNOT.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/PntTopo.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Modules/P/P.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"
#include "_KTL_/Lang/MemBlock.h"

template <class T>
class Container;
template <class T>
class DynamicString;
template <class T>
class Points;
template <class T>
class Remap;
template <class T>
class SegCut;
template <class T>
class NurbsSegment;
template <class T>
class ObjectArray;
template <class T>
class PntPw;
class Viewport;

template <class T>
class BaseSegment {
public:
    bool m_closed;
    int m_number;
    BBox<T> m_box;
    // A cache of the box for one view axis; rebuilding it leaves the segment as it was.
    mutable BBubble<T> m_bubble;

    BaseSegment(const BaseSegment&) = delete;
    BaseSegment& operator=(const BaseSegment&) = delete;

    // The table of virtual operations, in its order.

    virtual ~BaseSegment() = default;

    // Filling an empty segment.
    virtual void AllocP(int count);
    virtual void AllocIntrP(const BaseSegment& src, const Interval& intr);
    virtual void AllocLine(const PRef<T>& p0, const PRef<T>& p1) = 0;
    virtual void AllocLineT(const PRef<T>& p0, const PRef<T>& p1, T startT, T endT) = 0;
    virtual void AllocLinePos(const Vec3<T>& a, const Vec3<T>& b) = 0;
    virtual void AllocOffsetIsoSegCS(int side, const BaseSegment& src, const CSys<T>* cs, T dist) = 0;
    virtual void AllocLen(T tol) = 0;

    // New segments.
    virtual BaseSegment* New() const = 0;
    virtual BaseSegment* Clone() const = 0;
    virtual BaseSegment* CloneNoPnt() const = 0;
    virtual BaseSegment* ClonePnts(const Points<T>& store, int pntI) const = 0;
    virtual BaseSegment* CloneMove(const Vec3<T>& dir, T dist) const = 0;
    virtual BaseSegment* CloneProject(const CSys<T>& cs) const = 0;
    virtual BaseSegment* CloneProject(const Vec3<T>& dir, const CSys<T>& cs) const = 0;
    virtual BaseSegment* CloneWorldToCs(const CSys<T>& cs) const = 0;
    virtual BaseSegment* CloneCsToWorld(const CSys<T>& cs) const = 0;
    // rays is indexed by store index.
    virtual BaseSegment* CloneExtrude(const DynamicArray<BRay<T>>& rays, T dist) const = 0;
    virtual BaseSegment* CloneInsertKnot(const DynamicArray<T>& knots) const;
    virtual BaseSegment* CloneRemoveKnot(const DynamicArray<int>& removeI) const;
    virtual void Copy(const BaseSegment& old, bool detach) = 0;
    virtual void Reset() = 0;

    // The link to the point store.
    virtual void RefreshClosed() = 0;
    virtual void RefreshNewPnt(Points<T>& store) = 0;
    virtual void RefreshPos(const Points<T>& store) = 0;
    virtual void RefreshPosI(const Points<T>& store, int cpI) = 0;
    virtual void RefreshBox(const Points<T>& store) = 0;
    virtual void RefreshBox() = 0;
    virtual void RefreshBoxFit() = 0;
    virtual void Remap(::Remap<T>& remap) = 0;
    virtual void ResetPntI() = 0;

    // Edits.
    virtual void ChangeP(int cpI, const PRef<T>& p);
    virtual void ChangeWeight(int cpI, T w) = 0;
    virtual bool ChangeKnot(const BKnot<T>& knot) = 0;
    virtual void NormalizeParam() = 0;
    virtual void Reverse() = 0;
    virtual void ShiftClosed(int spans);
    virtual void Flatten2D() = 0;
    virtual int DragFootPntWght(const Vec3<T>& pnt, e_PAxis axis, T t);
    virtual void Move(const Vec3<T>& v) = 0;
    virtual void Move2D(const Vec2<T>& v) = 0;
    virtual void Scale2D(const Vec2<T>& s) = 0;
    virtual void RotateAcw2D(T angle) = 0;

    // Division at a list of cuts sorted by parameter; the pieces are appended to out.
    virtual void Divide(Container<BaseSegment>& out, const Container<SegCut<T>>& cuts, int mode) const;
    virtual void DivideLine(Container<BaseSegment>& out, const Container<SegCut<T>>& cuts) const;
    virtual void DivideCurve(Container<BaseSegment>& out, const Container<SegCut<T>>& cuts, int mode) const;
    virtual BaseSegment* Crop(T t0, T t1) const = 0;

    // Evaluation.
    virtual Vec3<T> CalcPnt(T t) const = 0;
    virtual Vec3<T> CalcPntAtCp(const ElemPos& pos) const = 0;
    virtual Vec3<T> CalcTan(T t) const = 0;
    virtual BRay<T> CalcRay(T t) const = 0;
    virtual BRay<T> CalcPntDer1(T t) const = 0;
    virtual BRay<T> CalcPntDer2(T t) const = 0;
    virtual Vec3<T> CalcCP(int cpI) const = 0;
    virtual Vec4<T> CalcCPw(int cpI) const = 0;
    virtual void CopyKnot(BKnot<T>& out) const = 0;
    virtual T CalcOffsetPntVelocityAcwCS(Vec2<T>& v, int side, const CSys<T>* cs, T t, T dist) const;
    virtual void CalculateValidOffsetSubIntervals(Container<DynamicArray<T>>& runs, const DynamicArray<T>& params,
                                                  const DynamicArray<bool>& flags, int side, const CSys<T>* cs,
                                                  T dist) const;

    // Near-point searches: true when a point was accepted.
    virtual bool CalcNearPnt(SegCut<T>& near, const Vec3<T>& p, T dmax, T tol) const = 0;
    virtual bool CalcNearPntRange(SegCut<T>& near, const Vec3<T>& p, T t0, T t1, T dmax) const = 0;
    virtual bool CalcNearRay(SegCut<T>& near, const BRay<T>& ray, T dmax, T tol) const = 0;
    virtual bool CalcNearPntAxis(SegCut<T>& near, const Vec3<T>& p, e_PAxis axis, T dmax, T tol) const = 0;
    virtual bool CalcNearPntAxisRange(SegCut<T>& near, const Vec3<T>& p, e_PAxis axis, T t0, T t1,
                                      T dmax) const = 0;
    // Append the contacts from p (or from the ray, for the line) to out; true
    // when out holds any record afterwards.
    virtual bool CalcNearTan(Container<SegCut<T>>& out, const Vec3<T>& p, const BRay<T>& ray, e_PAxis axis) const = 0;
    virtual bool CalcNearPerp(Container<SegCut<T>>& out, const Vec3<T>& p, const BRay<T>& ray,
                              e_PAxis axis) const = 0;

    // Lengths.
    virtual T CalcIsoLength() const = 0;
    virtual T CalcLength() const = 0;
    virtual T CalcLengthAtT(T t) const = 0;
    virtual T CalcTAtLength(T len) const = 0;

    // Hash and tests.
    virtual void CalcHash(std::uint32_t& hash) const = 0;
    virtual bool IsNan() const = 0;
    virtual bool IsPnt() const;
    virtual bool IsNoPnt() const;
    virtual bool IsClosedPnt() const = 0;
    virtual bool IsNormalized() const = 0;
    virtual bool IsLSEG() const { return false; }
    virtual bool IsBSEG() const { return false; }
    virtual bool IsNSEG() const { return false; }
    virtual bool IsArc(T tol) const = 0;
    virtual bool IsSingularPnt() const = 0;
    virtual bool IsSingularPnt(int pntI) const = 0;
    virtual bool IsSingularP(T tol) const = 0;
    virtual bool IsOffsetParamValid(int side, const CSys<T>* cs, T t, T dist) const = 0;
    virtual bool IsOffsetSubSegValid(DynamicArray<bool>& flags, const DynamicArray<T>& params, int side,
                                     const CSys<T>* cs, T dist) const = 0;
    virtual bool IsEqual(const BaseSegment& other) const = 0;
    virtual bool IsLenArc() const = 0;

    // The segment record of a curve stream; the version is not read.
    virtual bool Import(MemBlockReader& reader, double version) = 0;
    virtual bool Export(MemBlockWriter& writer) const = 0;
    virtual void ToStr(DynamicString<char>& text) const = 0;

    // Accessors.
    virtual int SegType() const = 0;
    virtual int Count() const = 0;
    virtual int PntCount() const = 0;
    virtual int PntCountLast(bool with_last) const = 0;
    virtual int Pnt(int cpI) const = 0;
    virtual const PRef<T>& P(int cpI) const = 0;
    virtual PRef<T>& PM(int cpI) = 0;
    virtual Vec3<T> StartCP() const = 0;
    virtual Vec3<T> EndCP() const = 0;
    virtual T Weight(int cpI) const = 0;
    virtual const Interval1D& Uv(int cpI) const = 0;
    virtual const BKnot<T>& Knot() const = 0;
    virtual BKnot<T>& KnotM() = 0;
    virtual int Degree() const = 0;
    virtual T StartT() const = 0;
    virtual T MidT() const = 0;
    virtual T EndT() const = 0;

    // Members of the base for every kind.

    bool IsClosedXXX() const { return m_closed; }
    bool IsOpenXXX() const { return !m_closed; }
    bool IsLine() const { return Count() == 2; }
    int FirstPnt() const { return Pnt(0); }
    int LastPnt() const { return Pnt(Count() - 1); }
    // The position of the last control point.
    int LastI() const { return Count() - 1; }
    // The control points a closed segment repeats.
    int OverlapCount() const { return Count() - PntCount(); }

    bool IsBox() const { return m_box.IsActive(); }
    const BBox<T>& Box() const
    {
        ASRT(IsBox());
        return m_box;
    }
    void ResetBubble() { m_bubble.m_axis = e_PAxis(); }
    // The bubble for a view axis, set from the box when it was cached for
    // another one. Axes 6 and 7 share the stored axis 6, so 7 is rebuilt on
    // every request.
    const BBubble<T>& Bubble(e_PAxis axis) const
    {
        if (m_bubble.PAxis() != axis) {
            ASRT(IsBox());
            m_bubble.SetBox(m_box, axis);
        }
        return m_bubble;
    }

    // Drawing; the viewport works in double, so float points convert at the call.
    // A line between the ends of a two-point segment, else the polyline
    // through the span-division points; a text (may be null) is written 20
    // pixels beside the middle. Reuses one point list per thread.
    void Draw(Viewport& vp, const char* text, int colour) const;
    // Dots about n (>= 1) pixels apart, size pixels large: evenly along a
    // two-point segment (the end left out), else at the knots and by bisecting
    // every knot span until neighbours lie at most n pixels apart. At most
    // ScreenDivMax dots per segment, however far the view is zoomed in.
    void CalcScreenDivPoints(Viewport& vp, int n, int size, int colour) const;
    static constexpr int ScreenDivMax = 65536;

    // Appends the points at the span-division parameters (a line: its two
    // ends), the last left out with skip_last. The parameters go to a list
    // of the thread, so that drawing allocates nothing once it has grown.
    void CalcSpanDivPoints(DynamicArray<Vec3<T>>& pnts, int div, bool skip_last) const;
    // Appends the points between t0 and t1 at the span-division parameters
    // of that range (a line: its points at t0 and t1); never empties pnts.
    void CalcRangeDivPoints(DynamicArray<Vec3<T>>& pnts, int span_div, T t0, T t1) const;
    // Appends the points at the control-point division parameters (two
    // control points: the ends); hint is the list's growth step.
    void CalcIsoDivPoints(DynamicArray<Vec3<T>>& pnts, int div, bool skip_last, int hint) const;
    // A new NURBS segment equal to this one (two points: the degree-1 line
    // through the ends, the number kept).
    NurbsSegment<double>* ToNurbsSegment() const
        requires std::is_same_v<T, double>;
    // Moves the control point of end e (1 the start, 0 the end) d further
    // out along the tangent; the box grows to hold it.
    void Extend(int e, T d);

    // A Clone of seg, reversed for order 1, whose store points are marked
    // old for a remap; null for an order other than 0 and 1.
    static BaseSegment* CloneOrient(const BaseSegment& seg, e_Order order);
    // A Clone whose control points are all current again (remap state -1),
    // their indices kept.
    BaseSegment* CloneClearRemap() const;
    // A CloneNoPnt whose control points move by dist times the direction
    // dirs holds at the store index of their source point; its box recomputed.
    BaseSegment* CloneOffset(const DynamicArray<Vec3<T>>& dirs, T dist) const;
    // The point of seg at t and its unit tangent, in the system cs when one is
    // given, and the in-plane normal of side (0 clockwise, 1 anticlockwise) as
    // the ray's direction: normalised in cs, the tangent's turned xy part
    // without one. Another side leaves the direction as the caller set it.
    static void CalcPntTanCS(const BaseSegment& seg, BRay<T>& ray, Vec3<T>& tan, int side, const CSys<T>* cs, T t);
    // The same from r, the segment's CalcRay at the parameter, which the
    // caller has taken; inline, since the offsets of lines take two a line.
    static void CalcPntTanCS(const BRay<T>& r, BRay<T>& ray, Vec3<T>& tan, int side, const CSys<T>* cs)
    {
        Vec3<T> P = r.m_pnt;
        Vec3<T> D = r.m_norm;
        if (cs) {
            P = cs->CalcPntWorldToCs3(P);
            D = cs->CalcVecWorldToCs3(D);
        }
        ray.m_pnt = P;
        tan = D;
        if (side == 0)
            ray.m_norm = Vec3<T>(D.y, -D.x, T(0));
        else if (side == 1)
            ray.m_norm = Vec3<T>(-D.y, D.x, T(0));
        if (cs)
            ray.m_norm.Normalize();
    }

    // Every control point of seg from the local coordinates of cs to the
    // world (ApplyCSys: x i + y j + z k + o) or from the world into them
    // (ApplyInvCSys). The points become free, keeping their weights; the box
    // follows them and the bubble is unset.
    static void ApplyCSys(BaseSegment& seg, const CSys<T>& cs);
    static void ApplyInvCSys(BaseSegment& seg, const CSys<T>& cs);

    // Fewer than two control points, or every one within tol of the first in
    // each coordinate. Asks nothing of the store.
    bool IsCollapsed(T tol) const;
    // Every control point names a point of store and every uv interval lies
    // in its uv list: what RefreshPos and the uv readers rely on. The curve
    // reader asks it of every segment it has read.
    bool IsValidStoreRef(const Points<T>& store) const;
    // Every control point as a weighted reference (weight 1 unless the kind
    // has weights): its store index, remap state -1, no uv interval. out must
    // be empty and never allocated.
    void CopyPwArray(ObjectArray<PntPw<T>>& out) const;

    // The rule of every point reference in a segment or surface record, of
    // every kind: the record holds a store index and a uv interval, never a
    // position, and the object writes its point store before its elements.
    // So a reference is recorded only when it names a store point (index 0
    // or more) and its uv interval is empty or starts at an index; a free
    // point has no position a reader could come back to. Every writer
    // answers false for a reference that breaks the rule (its caller drops
    // what it wrote) and every reader refuses it, also when the index or the
    // interval lies outside the store it reads into (IsStoreRecordRef). An
    // object gives its free points their store points before it writes
    // them, so what it saves reads back with those points in its store.
    static bool IsRecordRef(std::int32_t pnt, const Interval1D& uv)
    {
        return pnt >= 0 && uv.m_count >= 0 && (uv.m_count == 0 || uv.m_startI >= 0);
    }
    // The writers' side of the rule, for one reference (not remapped: its
    // index is read first, as the record lists it).
    static bool IsRecordRef(const PRef<T>& ref)
    {
        const std::int32_t pnt = ref.Pnt();
        return IsRecordRef(pnt, ref.Uv());
    }
    // The first n of a kind's own references, without a virtual call per point.
    template <class A>
    static bool IsRecordRefs(const A& refs, int n)
    {
        for (int i = 0; i < n; i++)
            if (!IsRecordRef(refs.Get(i)))
                return false;
        return true;
    }
    // The readers' side, against the store read into: the index names one
    // of its points and the uv interval lies in its uv list.
    static bool IsStoreRecordRef(const Points<T>& store, std::int32_t pnt, const Interval1D& uv)
    {
        return IsRecordRef(pnt, uv) && pnt < store.PntsArray().Count() &&
               (uv.m_count == 0 || std::int64_t(uv.m_startI) + uv.m_count <= store.Uv().Count());
    }
    // IsPnt on the first n of a kind's own references, without a virtual
    // call per point.
    template <class A>
    static bool IsPntRefs(const A& refs, int n)
    {
        for (int i = 0; i < n; i++)
            if (refs.Get(i).Pnt() == -1)
                return false;
        return true;
    }
    // A readable knot vector (BKnot::IsReadable) that weighs n control points.
    static bool IsRecordKnot(const BKnot<T>& U, int n)
    {
        return U.IsReadable() && n >= U.Degree() + 1 && U.Count() == n + U.Degree() + 1;
    }
    // A closed record (start not clamped) repeats its first p store indices
    // in its last p. refs holds the n references of a record of knots U.
    template <class A>
    static bool IsRecordClosed(const BKnot<T>& U, const A& refs)
    {
        const int p = U.Degree();
        const int n = refs.Count();
        if (U.IsClampedStart())
            return true;
        for (int i = 0; i < p; i++) {
            if (refs.Get(n - p + i).m_pnt != refs.Get(i).m_pnt)
                return false;
        }
        return true;
    }

    // One coordinate mixed into a running hash: its single-precision bits go
    // through a 32-bit integer mix and are added to the hash turned left by
    // one bit, so a double and a float segment of equal values hash alike.
    static void HashAdd(std::uint32_t& hash, T v)
    {
        std::uint32_t k = std::bit_cast<std::uint32_t>(static_cast<float>(v));
        k += ~(k << 15);
        k ^= k >> 10;
        k += k << 3;
        k ^= k >> 6;
        k += ~(k << 11);
        k ^= k >> 16;
        hash = std::rotl(hash, 1) + k;
    }

protected:
    BaseSegment() : m_closed(false), m_number(-1) {}
};

// Weighted control point i of seg (x·w, y·w, z·w, w) with its Cartesian
// point expressed in the system cs, the weight kept.
template <class T>
void EvalSegCoordFnc(const NurbsSegment<T>& seg, Vec4<T>& out, int i, const CSys<T>& cs);

// Where a label n pixels beside the ray goes: in an axis view the projected
// origin moved n pixels across the ray's direction within the view plane,
// in any other view the ray's origin.
template <class T>
void CalcScreenOffsetPnt(const Viewport& vp, Vec3<T>& out, const BRay<T>& ray, int n);

// The segment between t0 and t1 as a polyline of the viewport's span
// division.
void DrawPntPolyline(Viewport& vp, const BaseSegment<double>& seg, int colour, double t0, double t1);
// The point of the ray (origin, dir) at the lower of the parameters at which
// it passes the segment's start and end points, written to out; that
// parameter (0 for a zero direction).
double CalcRayNurbsSegDist(const Vec3<double>& origin, Vec3<double>& out, const Vec3<double>& dir,
                           const BaseSegment<double>& seg);

extern template class BaseSegment<double>;
extern template class BaseSegment<float>;
