// Cur: the curve of a mesh's curve set, a NurbsCurve<double> with two
// integers its owner gives it: the owner index (what OwnerI answers) and a
// second owner index, both -1 when unset. A clone keeps the owner index and
// leaves the second one unset.
//
// It owns a cut cache: the cut curve of its segments, made on demand
// (AllocCutCur) for intersections and consumed by SplitAtCuts. The cache
// stands for the segments as they were when it was made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <unordered_map>
#include <vector>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"

template <class T>
class CutCurve;
template <class T>
class Remap;
class Interval;
struct e_PntCurTopo;

// Where merged points went: a point merged onto another names it, so that
// every reference to the merged point follows, whichever segment or curve
// holds it, and a curve that was one chain stays one. Dense over a store
// of a given count, sparse (for the few points one curve merges) without.
class PntRename {
public:
    explicit PntRename(int count = 0);
    bool IsEmpty() const { return m_renamed == 0; }
    // The point that stands for pntI now; free references (< 0) stay.
    int Find(int pntI);
    // pntI, which stands for itself, now is to, at the position pos of a
    // reference to to.
    void Rename(int pntI, int to, const Vec3<double>& pos);
    // Moves ref onto the point that stands for its own; true when it moved.
    bool Follow(PRef<double>& ref);
    // A reference to to, as ref with its point followed: ref is it when it
    // names to already.
    void Assign(PRef<double>& dst, const PRef<double>& src, int to);

private:
    std::vector<int> m_to;
    std::unordered_map<int, int> m_sparse;
    std::unordered_map<int, Vec3<double>> m_pos;
    int m_renamed = 0;
};

class Cur : public NurbsCurve<double> {
public:
    Cur(Points<double>& pnts, int ownerI, int second_ownerI);
    // A curve of the one segment seg, which it takes over.
    Cur(Points<double>& pnts, BaseSegment<double>* seg, int ownerI);
    // The cut cache goes before the segments.
    ~Cur() override;

    // A curve set's joins and groupings make and drop thousands of curves at
    // a time, so freed blocks wait for reuse in a list per thread (up to
    // 4096 of them) instead of the aligned allocator's slow path.
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept;

    Element<double>* Clone(Points<double>& pnts) const override;
    // The clone with room for at least seg_room segments, for a copy that
    // will grow.
    Cur* CloneWithRoom(Points<double>& pnts, int seg_room) const;
    // The curve copy, then the source's owner index.
    void Copy(const Element<double>& src) override;
    int OwnerI() const override { return m_ownerI; }

    int SecondOwnerI() const { return m_second_ownerI; }

    // Planes and ends (CurConvert.cpp).
    //
    // Every control point p of every segment lies within tol of the plane
    // through plane.m_pnt with the normal n = plane.m_norm, measured as
    // |n.(p - o)| / (n.n) (0 for a zero normal). A curve without segments
    // lies in every plane.
    bool IsInPlane(const BRay<double>& plane, double tol) const;
    // The first point of the first segment (at_start) and the last point of
    // the last one (at_end) move onto store point pntI; those segments take
    // their positions and boxes from the store and the curve's box grows by
    // them. The other points and the closed flag stay.
    void ExtendCurve(int pntI, bool at_start, bool at_end);

    // The point and unit tangent at the end of the last segment.
    void LastPnt(BRay<double>& out) const;
    // An open curve of more than one straight segment's worth gets the line
    // from its end point back to its start and becomes closed; true then.
    // A closed curve, an empty one and a single line stay as they are.
    bool CloseLocked();
    // Makes the cut cache when there is none; the curve needs a segment.
    void AllocCutCur();
    bool IsCutCur() const { return m_cutcur.IsObj(); }
    CutCurve<double>& CutCurM() { return m_cutcur.ObjM(); }
    // Divides the curve at the cuts of its cache (made when missing) into new
    // curves on the remap's new store, appended to out: their points go
    // through the remap, their free points become store points and joints
    // are shared. A single piece of a closed curve stays closed. Each new
    // curve has this curve's owner index and -1 as second one. flags are the
    // cut curve's division options; tol is not read. True for more than one
    // piece.
    bool SplitAtCuts(Remap<double>& remap, Container<Cur>& out, int flags, double tol);
    // A curve that has a segment of more than two control points becomes one
    // new curve of lines through its iso-division points (div per control
    // interval), on points, with both owner indices, appended to out with
    // the growth step grow; true then. This curve stays as it is.
    bool SegsToLines(Container<Cur>& out, Points<double>& points, int div, int grow) const;
    // Offsets the curve by dist (or, with dists, by the entry at each
    // segment's source index; -1 takes dist) to side in the XY plane of cs:
    // a distance below tol counts as 0, and 0 for every segment makes
    // nothing. Every chain of the offset becomes a new curve on points (this
    // curve's store) with this curve's owner index, in world coordinates,
    // closed when the chain's ends meet within tol, appended to out. The
    // number of chains.
    int OffsetCurCS(Container<Cur>& out, Points<double>& points, const DynamicArray<double>* dists, int side,
                    const CSys<double>& cs, double dist, double aprox_tol, double tol);

    // Segments, joins, splits and merges of the curve set's join. Segments
    // moved between curves keep their point references: all curves of one
    // set share its store.
    //
    // A NURBS segment through the store points pntI with their weights,
    // appended with the growth step; the closed state follows. Its index.
    int AddNurbsSeg(const DynamicArray<int>& pntI, const DynamicArray<double>& weights, int degree, bool closed,
                    int countplus);
    // A clone of segment segI of src, a curve on the same store, appended;
    // the closed state follows. Its index.
    int AddSegCopy(const Cur& src, int segI, int countplus);
    // The store index at a segment end of this curve.
    int GetPnt(const e_PntCurTopo& pntI) const;
    // One new curve on pnts per interval (first segment, count), with both
    // owner indices, appended to curs with growth step 1 and its index to
    // out; the interval's segments move into it in order and leave empty
    // slots here. Each new curve's closed state follows its chain.
    void SplitByIntervals(Points<double>& pnts, Container<Cur>& curs, DynamicArray<int>& out,
                          const DynamicArray<Interval>& intervals);
    // A new curve on pnts with this curve's owner indices, appended to curs:
    // this curve's segments running into the shared point (this one is
    // reversed when it starts there), then ex_cur's running out of it
    // (reversed when it ends there). Both are left without segments, for the
    // caller to delete. The new curve's index.
    int JoinCurveExclude(Points<double>& pnts, Container<Cur>& curs, Cur& ex_cur, const e_PntCurTopo& pntI,
                         const e_PntCurTopo& pntI_ex, int countplus);
    // Control points of this curve strictly within tol (each coordinate) of
    // a control point of other with another index take other's point, where
    // segment boxes widened by tol overlap. True when any did; then the box
    // is recomputed.
    bool MergeCoincidentPntsWith(const Cur& other, double tol);
    // As above, reading every point through rename and adding to it, so
    // that curves merged one after another stay connected; this curve's
    // references follow it on return.
    bool MergeCoincidentPntsWith(const Cur& other, double tol, PntRename& rename);
    // Control points within tol of each other share one point: inside each
    // segment, then a later segment takes an earlier one's. True when any
    // reference changed; then the box and the closed state are recomputed.
    bool MergeCoincidentPnts(double tol);
    bool MergeCoincidentPnts(double tol, PntRename& rename);
    // Every reference follows rename; the boxes of the segments that moved
    // and the curve's are refreshed. True when any moved.
    bool FollowRename(PntRename& rename);
    // Deletes every segment whose control points all name one point, the
    // order kept; true when any went.
    bool RemoveSingularSegs();
    // Every reference to a stored point moves by offset, after the curve's
    // points were appended to another store; free ones stay free.
    void OffsetPntRefs(int offset);

    std::int32_t m_ownerI;
    std::int32_t m_second_ownerI;
    SObject<CutCurve<double>> m_cutcur;
};

// Coincident control points of the curves of one store (both count changed
// references). Within one segment a later reference takes an earlier one's
// point; the box is refreshed when the segment keeps one.
int MergeSegOwnPnts(BaseSegment<double>& seg, const Points<double>& pnts, double tol);
// References of segA take the points of segB's references that lie strictly
// within tol of theirs in each coordinate; no box is refreshed.
int MergeCoincidentSegPnts(const Points<double>& pnts, BaseSegment<double>& segA, const BaseSegment<double>& segB,
                           double tol);
