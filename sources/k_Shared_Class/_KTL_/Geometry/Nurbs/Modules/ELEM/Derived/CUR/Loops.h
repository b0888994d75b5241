// Loops<T>: the closed regions that a planar set of curves bounds, found on
// store indices alone: two curves meet where an end of one is the same store
// point as an end of the other. Angles and orientations are measured in the
// plane of a frame's first two axes, from the first towards the second.
//
// The finder walks from every unused curve end, turning as far anticlockwise
// as it can at each point, so bounded regions come out anticlockwise and the
// outer boundary of each connected group clockwise; a closed curve gives one
// loop per direction. The nesting then makes patches: one anticlockwise loop
// and the clockwise loops directly inside it as holes.
//
// Every array is reserved once at its final size and appended to without
// growth; reserving an array that is not empty, or appending past its room,
// is an assertion. So an object finds its loops once and nests them once.
// It refers to the curves and the store it was given and owns neither.
// Every curve that can be part of a loop has exactly one segment.
//
// Instances: double and float (the orientation's zero length is 1e-10, in
// float 1e-5).
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Geometry/BBox2D.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/BranchP.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/ELEM.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class BaseCurve;
template <class T>
class NurbsCurve;
template <class T>
class Points;
template <class T>
class Remap;

// One traversal of one curve. Start and end are -1 for a closed curve.
template <class T>
class Branch {
public:
    Branch() = default;
    Branch(e_Order order, bool closed, int curI, int startPnt, int endPnt)
        : m_order(order), m_closed(closed), m_curI(curI), m_start_pnt(startPnt), m_end_pnt(endPnt)
    {
    }

    const e_Order& Order() const { return m_order; }
    bool IsClosed() const { return m_closed; }
    int CurI() const { return m_curI; }
    int StartPnt() const { return m_start_pnt; }
    int EndPnt() const { return m_end_pnt; }

    void Reverse()
    {
        const std::int32_t p = m_start_pnt;
        m_start_pnt = m_end_pnt;
        m_end_pnt = p;
        m_order = e_Order(m_order.IsFwd() ? 1 : 0);
    }

    e_Order m_order;
    bool m_closed = false;
    std::int32_t m_curI = -1;
    std::int32_t m_start_pnt = -1;
    std::int32_t m_end_pnt = -1;
};

// 0 inside, 1 outside, 2 within tol of an edge: the point against the
// polygon of loop's positions in pos, closed cyclically. An empty loop is
// outside. Crossings are counted on the half-open rule (an edge counts when
// exactly one end lies above the point's height), so a vertex at that height
// is counted once.
template <class T>
int IsPntInsideLoop2D(const Vec2<T>& p, const Interval1D& loop, const DynamicArray<Vec2<T>>& pos, T tol);

// A loop: its branches in the loop-branch array, its polygon in the
// position array, its orientation and the box of its polygon. A loop can
// hold a box, so arrays of loops construct their items in place.
template <class T>
class Loop {
public:
    Loop() = default;

    const Interval1D& BranchINTR() const { return m_lb_intr; }
    const Interval1D& PosINTR() const { return m_pos_intr; }
    const e_Orient& Orient() const
    {
        ASRT(m_orient.Is());
        return m_orient;
    }
    bool IsAcw() const { return Orient().IsAcw(); }
    const BBox2D<T>& Box() const { return m_box; }

    // The loop of the branches intr, which must end at the last of the
    // lbCount loop branches; no polygon, orientation or box yet.
    void AllocOpenBranches(const Interval1D& intr, int lbCount);
    // Appends the loop's polygon to pos (each branch without its own end
    // point, which the next one starts with) and sets the box around it.
    void AllocPosBB(DynamicArray<Vec2<T>>& pos, const DynamicArray<Branch<T>>& lb, const Container<Element<T>>& curs,
                    const CSys<T>& csys);
    // The sign of the polygon's turning sum; fewer than 3 positions count as
    // anticlockwise.
    void CalcOrient(const DynamicArray<Vec2<T>>& pos);

    // Both boxes, each grown by tol, meet; both must be active.
    bool IsBoxOverlap(const Loop& loop, T tol) const;
    bool IsBoxEqual(const Loop& loop) const;
    // Whether loop lies inside this one: every position of it within tol of
    // this box, and none outside this polygon (with allowOn, ones on its
    // boundary pass). loop must have positions and the boxes must overlap.
    bool IsLoopInsideBB(const Loop& loop, const DynamicArray<Vec2<T>>& pos, bool allowOn, T tol) const;

    Interval1D m_lb_intr;
    Interval1D m_pos_intr;
    e_Orient m_orient;
    BBox2D<T> m_box;
};

template <class T>
class Loops {
public:
    using BP = BranchP<T, Element<T>, NurbsCurve<T> >;

    // Every element of curs is a curve; pnts carries its point topology.
    Loops(const Container<Element<T>>& curs, const Points<T>& pnts);
    Loops(const Loops&) = delete;
    Loops& operator=(const Loops&) = delete;
    ~Loops() = default;

    // Finds every loop; csys's first two axes are unit vectors spanning the plane.
    void AllocLoops(const CSys<T>& csys);
    // Makes the patches. With holes, a region inside an odd number of
    // clockwise boundaries is left out (even-odd); without, every
    // anticlockwise loop is a patch. tol is a distance in the plane.
    void CalcLoopsInside(bool holes, T tol);
    // A new curve on remap's new store following loop, owned by the caller;
    // remap maps from this object's store.
    NurbsCurve<T>* CalcCur(Remap<T>& remap, const Loop<T>& loop) const;

    const Container<Element<T>>& Curs() const { return *ex_curs; }
    const Points<T>& Pnts() const { return *ex_pnts; }
    const BaseCurve<T>& Cur(int curI) const;

    const DynamicArray<Branch<T>>& CurBranches() const { return m_cur_branch; }
    const DynamicArray<Interval1D>& PntFans() const { return m_fan; }
    const DynamicArray<BP>& BranchPs() const { return m_bp; }
    const DynamicArray<Loop<T>>& LoopArr() const { return m_loop; }
    const DynamicArray<Branch<T>>& LoopBranches() const { return m_loop_branch; }
    const DynamicArray<Vec2<T>>& Positions() const { return m_pos; }
    const DynamicArray<Interval1D>& Patches() const { return m_patch; }
    const DynamicArray<Loop<T>>& PatchLoops() const { return m_patch_loop; }
    const DynamicArray<int>& AcwLoops() const { return m_acw; }
    const DynamicArray<int>& CwLoops() const { return m_cw; }

    // The polar angle of a direction in [0, 2 pi); 0 for the zero vector.
    static T CalcPolarAngle(const Vec2<T>& d);

private:
    // Sizes an empty, unallocated array once; a second sizing asserts.
    template <class A>
    static void ReserveOnce(A& arr, int count)
    {
        ::AllocArrayMem(arr.m_array, arr.m_count, arr.m_count_mem, count);
    }

    void AllocFans(const CSys<T>& csys);
    // Walks a loop from branch point bpI; the empty interval when it fails,
    // its branches removed again.
    Interval1D CalcLoopBranches(int bpI);
    // Removes the curves a loop walks out and back along.
    Interval1D CalcLoopScratches(const Interval1D& intr);
    void AddLoop(const Interval1D& intr);
    void OrderCwLoops(T tol);

    const Container<Element<T>>* ex_curs;
    const Points<T>* ex_pnts;

    DynamicArray<Branch<T>> m_cur_branch;
    DynamicArray<Interval1D> m_fan;
    DynamicArray<BP> m_bp;
    DynamicArray<Loop<T>> m_loop;
    DynamicArray<Branch<T>> m_loop_branch;
    DynamicArray<Vec2<T>> m_pos;
    DynamicArray<Interval1D> m_patch;
    DynamicArray<Loop<T>> m_patch_loop;
    DynamicArray<int> m_acw;
    DynamicArray<int> m_cw;
};

extern template class Loop<double>;
extern template class Loop<float>;
extern template class Loops<double>;
extern template class Loops<float>;
extern template int IsPntInsideLoop2D<double>(const Vec2<double>&, const Interval1D&, const DynamicArray<Vec2<double>>&,
                                              double);
extern template int IsPntInsideLoop2D<float>(const Vec2<float>&, const Interval1D&, const DynamicArray<Vec2<float>>&,
                                             float);
