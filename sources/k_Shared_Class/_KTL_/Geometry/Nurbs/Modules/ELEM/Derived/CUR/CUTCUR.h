// CutCurve<T>: one curve taking part in cutting. It holds one slot per
// segment of the curve, in segment order, each empty until the segment's cut
// segment is first needed (CutSegDefer); it owns the cut segments, never the
// curve. Through it two curves are cut against each other in a view, a point
// is tested against a closed outline, and the curve is divided at its cuts.
//
// Valid while the curve's segment count equals the slot count: every
// operation asserts it, so a curve whose segments changed needs a new cut
// curve. A curve without segments has none. The neighbours of a slot follow
// the curve's closed state: a closed curve wraps, an open one has no slot
// before the first and none after the last.
//
// View-plane coordinates: the two in-plane coordinates of an orthographic
// axis (0 to 5); for 6 and 7 both are X, so the box tests then compare X
// only. Instances: double and float.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/CUTSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

class Index;
template <class T>
class Points;

template <class T>
class CutCurve {
public:
    // One empty slot per segment of cur, which must have a segment.
    explicit CutCurve(const BaseCurve<T>& cur);
    CutCurve(const CutCurve&) = delete;
    CutCurve& operator=(const CutCurve&) = delete;
    ~CutCurve() = default;

    bool IsValid() const { return m_cur->SegCount() == m_cutseg.Count(); }
    const BaseCurve<T>& Curve() const { return *m_cur; }
    int Count() const { return m_cutseg.Count(); }
    // Slot i, null while its cut segment is not made.
    CutSegment<T>* CutSegP(int i);
    const CutSegment<T>* CutSegP(int i) const;
    // Slot i, its cut segment (with its pieces) made on first use.
    CutSegment<T>& CutSegDefer(int i);
    // The slots before and after i along the curve; null past an open end.
    CutSegment<T>* PrevCutSegP(int i);
    CutSegment<T>* NextCutSegP(int i);
    // The cuts of every slot made so far.
    int CalcCutsCount() const;

    // Cuts the two curves against each other in the view axis: every pair of
    // segments whose boxes come within tol in the view-plane coordinates is
    // intersected (straight pairs in closed form), then both cut segments
    // drop the joint cuts their neighbours keep. Curve 1's segments are
    // walked outside, curve 2's inside, which decides the side of a joint
    // that keeps its cut. One new Index per intersection goes to indices.
    // When both stand for one curve, its joints are not cut.
    static void IntersectCutCur(CutCurve& cut1, Container<Index>& indices, CutCurve& cut2, e_PAxis axis, T tol);

    // Divides the curve at its cuts into new curves on points, appended to
    // the empty out. Option bit 1: one curve per stretch between cuts, the
    // stretch of a closed curve through its closing joint (when no cut lies
    // there) as one curve placed first; without it one curve, re-segmented at
    // the cuts. Bit 2: every piece carries the number of the segment it came
    // from. Every piece's store points are marked old for a remap into points;
    // the new curves are not closed.
    static void SplitAtCuts(CutCurve& cut, Points<T>& points, Container<NurbsCurve<T>>& out, int options);

    const BaseCurve<T>* m_cur;
    Container<CutSegment<T>> m_cutseg;
};

class CUTCUR {
public:
    // The point lies inside the closed curve as seen along the view axis: a
    // probe from p to beyond the box's far corner crosses the curve an odd
    // number of times and its first crossing lies at least tol from p in the
    // view plane. An open curve, or a point outside the box grown by tol,
    // is outside. The crossings stay as cuts on the tested curve's cut
    // segments, so callers test on a cut curve made for the test.
    template <class T>
    static bool IsPntInsideBB(CutCurve<T>& cut, const Vec3<T>& p, e_PAxis axis, T tol);
};

extern template class CutCurve<double>;
extern template class CutCurve<float>;
