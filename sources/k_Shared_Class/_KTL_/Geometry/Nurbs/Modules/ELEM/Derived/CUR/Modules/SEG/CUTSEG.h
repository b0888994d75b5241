// CutSegment<T>: one segment taking part in an intersection of curves: the
// segment (not owned), its parameter ranges, the cuts found on it (sorted by
// parameter), and per range one row of chord bubbles with the smallest
// radius the row has reached. The subdivision and the projections take the
// segment's points from the span polynomials of m_pnt_eval.
//
// The intersection subdivides: every bubble covers a parameter interval and
// its chord; bubbles that cannot touch the other segment are dropped, the
// others halved (CollectBubblePnts), and neighbours whose intervals touch
// within 1e-4 in parameter joined again (SortBubblePnts). After a sort a row
// is ordered by start parameter and no two consecutive bubbles touch. Every
// bubble of a row has the row's view axis.
//
// Rows are sorted through their pointers, never by moving bubbles: the
// networks up to 15 bubbles, smoothsort above.
//
// The cuts are owned and sorted by parameter; no two stand at one place.
// Where a cut lies decides whether it joins: one within tol of the start
// point (tested first) is the start cut at StartT, one within tol of the end
// point the end cut at EndT, so only the first cut can be a start cut and
// only the last an end cut. The cut list grows by 16. Instances: double and
// float.
#pragma once

#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/DataTypes/Range.h"
#include "_KTL_/Geometry/BBubble.h"
#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SegCut.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Modules/SpanPntEval.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/SEG.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

class Index;

template <class T>
class CutSegment {
public:
    explicit CutSegment(const BaseSegment<T>& seg) : m_seg(&seg), m_pnt_eval(seg) {}
    CutSegment(const CutSegment&) = delete;
    CutSegment& operator=(const CutSegment&) = delete;
    // The members go in reverse order: the point evaluation, radii, rows
    // with their bubbles, cuts, ranges. The segment stays.
    ~CutSegment() = default;

    const BaseSegment<T>& Seg() const { return *m_seg; }

    // The index of the cut that stands for cut now: a point within tol (in
    // each coordinate) of the start or end point gives the start or end cut
    // (made once, at StartT or EndT, with its own copy of the end point and no
    // link); a cut within tol of the point of one already there and less than
    // 1e-4 from its parameter is that one; any other is inserted before the
    // first cut of no smaller parameter, with a copy of the point and a share
    // of the link.
    int AddCut(const SegCut<T>& cut, T tol);
    // AddCut of the unlinked cut at t with the segment's point there.
    int AddCutT(T t, T tol);
    // Parameters are compared with StartT and EndT exactly.
    bool IsStartCut() const;
    bool IsEndCut() const;
    bool IsStartCut(int cutI) const;
    bool IsEndCut(int cutI) const;
    // A joint of two segments keeps its cut on one side: the start cut goes
    // when there is no segment before (prev null) or prev has an end cut,
    // then the end cut when there is none after or next has a start cut.
    // A closed segment, or one that starts and ends on one store point,
    // keeps both.
    void RemoveEndCuts(const CutSegment* prev, const CutSegment* next);

    // The pieces of the segment: [0, 1] for a line, else the intervals between
    // the iso parameters of consecutive control points; one empty bubble row
    // and one (unset) radius per piece. Rows or radii made before, or no
    // piece at all, are a programming error.
    void AllocPieces();
    // Row pieceI becomes the single chord bubble of its whole piece, set for
    // axis; the row's radius is its radius.
    void InitPieceBubble(int pieceI, e_PAxis axis);
    // Drops from row pieceI every bubble near no bubble of other's row pieceJ,
    // then from that row every bubble near none left here. Near is a gap of
    // at most 0: in 3D for axes 6 and 7, else in the view plane.
    void PruneBubbles(CutSegment& other, int pieceI, int pieceJ, e_PAxis axis);

    // Halves every bubble of row rowI at its middle parameter with the
    // segment's point there: the lower halves stay in their places, the upper
    // ones follow in the same order, and the row's minimum radius takes the
    // smallest new radius. An empty row stays empty.
    void CollectBubblePnts(int rowI);
    // Orders row rowI by start parameter and joins every run of bubbles whose
    // intervals touch (t1 + 1e-4 >= next t0, in double) into one bubble over
    // the chord from the run's first start point to its last end point, set
    // for axis. The minimum radius stays.
    void SortBubblePnts(int rowI, e_PAxis axis);

    // Intersection. Every meeting found becomes a pair of cuts, one on each
    // cut segment, whose links name one new Index appended to indices (which
    // grows by 16). same_cur tells that both segments belong to one curve,
    // which keeps the curve from cutting itself at its joints. Axes 0 to 5
    // intersect in their view plane, 6 and 7 in space.
    //
    // Records one intersection: tA with A on cut1, tB with B on cut2; B
    // becomes A when they lie closer than tol. Cuts that name two different
    // indices already are left as they are.
    static void AddIntersection(CutSegment& cut1, Container<Index>& indices, CutSegment& cut2, T tA,
                                const Vec3<T>& A, T tB, Vec3<T> B, T tol);
    // Two straight segments: their crossing, or, for parallel ones, every
    // end point of one that lies inside the other (each with an Index of its
    // own). Neighbours of one curve meeting at a joint, and ends on one store
    // point, are no crossing. 1 when anything was recorded.
    static int IntersectLineSeg(CutSegment& cut1, Container<Index>& indices, CutSegment& cut2, bool same_cur,
                                e_PAxis axis, T tol);
    // Range rangeI of cut1 against range rangeJ of cut2: the chord bubbles of
    // both are halved (the larger first) and pruned until one row's radius
    // falls below tol or a row holds more than 1024; then every run of
    // touching bubbles of cut1 gives at most one intersection, refined by at
    // most 65 rounds of alternating projection and kept when the two
    // projections end closer than 10 tol. The number recorded.
    static int IntersectCurSegRange(CutSegment& cut1, Container<Index>& indices, CutSegment& cut2, bool same_cur,
                                    int rangeI, int rangeJ, T tol, e_PAxis axis);
    // The first crossing of the segment with the ray, seen in the
    // orthographic view axis (the segment's bubble set for it): the straight
    // segment from the origin through the bubble is intersected with the
    // segment, whose cuts are kept. With side 1 the crossing counts only
    // where the segment turns left of the direction back to the origin, with
    // 0 only where it turns right, with -1 always.
    bool IntersectSeg(Vec3<T>& out, const BRay<T>& ray, int side, e_PAxis axis, T tol)
        requires std::is_same_v<T, double>;

    const BaseSegment<T>* m_seg;
    DynamicArray<Range<T>> m_range;
    Container<SegCut<T>> m_cut;
    Container<Container<Bubble2Pnt<T>>> m_bubble;
    DynamicArray<T> m_radius;
    // The segment's points for the subdivision and the projections.
    SpanPntEval<T> m_pnt_eval;
};

// The intersection of segments in closed form and range by range, and the
// equality that keeps a segment from being cut by its copy.
class CUTSEG {
public:
    // The lines P0P1 and Q0Q1 at s along P0->P1 and u along Q0->Q1. In an
    // orthographic view (axes 0 to 5) the lines cross in the view plane;
    // otherwise their closest points must lie within tol. s and u within
    // tol (in length) of 0 or 1 snap to it; true when both lie in [0, 1].
    template <class T>
    static bool IntersectLineLine(T& s, T& u, const Vec3<T>& P0, const Vec3<T>& P1, const Vec3<T>& Q0,
                                  const Vec3<T>& Q1, T tol, e_PAxis axis);
    // Any two segments, every range of one against every range of the other
    // (a segment against itself with same_cur: ranges at least two apart);
    // none against an equal or reversed copy. The number recorded.
    template <class T>
    static int IntersectCutSegs(CutSegment<T>& cut1, Container<Index>& indices, CutSegment<T>& cut2, bool same_cur,
                                e_PAxis axis, T tol);
    // Equal control points (two points: equal ends, strictly within tol;
    // else x, y, z and weight within tol), b read forwards or backwards.
    // Knots are not compared.
    template <class T>
    static bool IsEqualSeg(const BaseSegment<T>& a, const BaseSegment<T>& b, T tol);
    template <class T>
    static bool IsEqualSegRev(const BaseSegment<T>& a, const BaseSegment<T>& b, T tol);
};

extern template class CutSegment<double>;
extern template class CutSegment<float>;
