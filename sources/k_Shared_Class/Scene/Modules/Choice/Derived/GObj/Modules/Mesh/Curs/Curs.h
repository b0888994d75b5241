// Curs: the curve set of a mesh: a store of points and the curves (Cur) on
// it, owned, in insertion order; a curve's index in the container is its
// identity. A new set's store pointer names its own embedded store. The
// curves go before the store.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"

class Elements;
template <class T>
class Remap;
template <class T>
class GeomPick;
template <class T>
class CurPick;

// The segments a builder hands to a curve set: two single segments and two
// lists, each optional (null); empty slots of a list are passed over.
struct CurSegSet {
    const BaseSegment<double>* m_seg1 = nullptr;
    const BaseSegment<double>* m_seg2 = nullptr;
    const Container<BaseSegment<double>>* m_segs1 = nullptr;
    const Container<BaseSegment<double>>* m_segs2 = nullptr;
};

class Curs {
public:
    Curs() : m_pnts(&m_own_pnts) {}
    Curs(const Curs&) = delete;
    Curs& operator=(const Curs&) = delete;
    virtual ~Curs() = default;

    Points<double>& PntsM() { return *m_pnts; }
    const Points<double>& Pnts() const { return *m_pnts; }
    // The number of curves.
    int Count() const { return m_curs.Count(); }

    // Builders (CursBuild.cpp). Every point they append is a new store
    // point; a new curve gets the owner index passed in and -1 as its second
    // one. Circles, ellipses and arcs lie in the XY plane about the origin.
    //
    // One line from a to b, or -1 when they agree within 1e-10 on every axis.
    int AddLine(const Vec3<double>& a, const Vec3<double>& b, int ownerI, int countplus);
    // A line appended to curve curI; a curve with segments starts it at its
    // end point and a is not used. The segment's index.
    int AddLineTo(int curI, const Vec3<double>& a, const Vec3<double>& b, int countplus);
    // The arc from a (or the curve's end point) to b whose end tangents meet
    // at m, appended to curve curI; 1.
    int AddArcTo(int curI, const Vec3<double>& a, const Vec3<double>& m, const Vec3<double>& b, int countplus);
    // One NURBS segment through pnts (weights null: all 1), appended to
    // curve curI; a curve with segments starts it at its end point and
    // pnts[0] is not used. The segment's index.
    int AddNurbsSeg(int curI, const DynamicArray<Vec3<double>>& pnts, const DynamicArray<double>* weights, int degree,
                    bool closed, int countplus);
    // The lines through pnts in order, closed back to the first with close.
    int AddCurFromPntArray(const DynamicArray<Vec3<double>>& pnts, bool close, int ownerI, int countplus);
    // A curve of one NURBS segment through pnts.
    int AddCurPnts(const DynamicArray<Vec3<double>>& pnts, const DynamicArray<double>* weights, int degree,
                   bool closed, int ownerI, int countplus);
    // A curve of one segment fitted through pnts; -1 for fewer than two.
    int AddSegCurFromPnts(const DynamicArray<Vec3<double>>& pnts, int degree, bool closed, int ownerI);
    // The arc of radius r from (r, 0, 0) sweeping s (counter-clockwise when
    // positive) in arcs of less than half a turn each; a full turn is the
    // circle. -1 for r or |s| below 1e-10.
    int AddArc(int ownerI, int countplus, double r, double s);
    // The closed curve of four quarter arcs from (0, -r, 0), anticlockwise;
    // -1 for r below 1e-10.
    int AddCircle(int ownerI, int countplus, double r);
    // The same with the radii rx along X and ry along Y, not tested.
    int AddEllipse(int ownerI, int countplus, double rx, double ry);
    // The single-precision 1e-5: tangents whose crossing determinant lies
    // within it count as parallel for arcs and rounded corners.
    static constexpr double c_tan_parallel = 9.999999747378752e-6;
    // a and b differ by more than 1e-10 on some axis.
    static bool IsApart(const Vec3<double>& a, const Vec3<double>& b);
    // Where the line p1 + s d1 meets the line p0 + t d0 seen in the
    // coordinates u and v: p0 + t d0, all three coordinates. False when the
    // 2 x 2 determinant lies within det_tol.
    static bool CrossLines(Vec3<double>& out, const Vec3<double>& p0, const Vec3<double>& d0, const Vec3<double>& p1,
                           const Vec3<double>& d1, int u, int v, double det_tol);

    // Closing a pair of profile curves (CursArcsec.cpp): open curves curI1
    // and curI2 get the lines between their ends and between their starts
    // (where those differ by more than 1e-10), new curves with ownerI; when
    // either is closed, each open one is closed on itself at the crossing of
    // its end tangents in the plane across axis (0 X, 1 Y, 2 Z), unless they
    // are parallel there.
    void AllocArcsecCurs(int curI1, int curI2, int ownerI, int axis);

    // Conversions (CursConvert.cpp).
    //
    // Every curve with a curved segment is replaced, at its index, by the
    // one curve of lines through its iso-division points (div per control
    // interval).
    void SegsToLines(int div);
    // Every pair of curves i <= j (a curve with itself too) cut against each
    // other in the view axis; the crossings stay in the curves' cut caches,
    // one new Index each in out. Curves without segments take no part.
    void IntersectCurs(Container<Index>& out, e_PAxis axis, double tol);
    // Every curve (with only_cut those whose cache holds a cut) divided at its
    // cuts into new curves of out, on out's store; then every cache is
    // dropped. flags are the cut curve's division options.
    void SplitCursAtCuts(Curs& out, bool only_cut, int flags, double tol);
    // A copy in out of every curve lying within tol of the plane (its point
    // plane.m_pnt, its normal plane.m_norm).
    void CopyCursInPlane(Curs& out, const BRay<double>& plane, double tol) const;

    // Simplified copies (CursReduce.cpp).
    //
    // Every curve of several segments keeps its first one and gives each
    // other to a new curve of its own, on new points, with both owner
    // indices; it is no longer closed. With refresh_single every curve of one
    // segment takes new points. The number of curves split.
    int SplitIntoSegCurs(bool refresh_single);
    // Every curve is replaced, at its index, by a copy whose curved segments
    // are chains of chords within tol (a triangle of chord and curve under
    // tol squared in area); its lines stay, on their points.
    void ApproxByLines(double tol);
    // Every curve with a joint of two straight segments turning by less
    // than angle (or of no length) goes to out with each run of such joints
    // merged into one line; its index to out_list.
    void AllocReducedCurs(Curs& out, DynamicArray<int>& out_list, double angle) const;

    // Corner rounding (CursRound.cpp). Every corner of every curve (corner i
    // follows segment i; a closed curve's last one closes it) is replaced in
    // a copy written to out by a corner segment fitted between a cut on each leg:
    // with mode 0 an arc of radius v, 1 a chamfer of chord v, 2 a degree-2
    // corner at distance v, v being values(curve, corner).x. A curve with
    // corners goes to changed (when given); a curve without goes to out
    // unchanged, only when changed is null. Cuts, offsets, the split and the
    // join take tol. The source's cut caches are used and dropped.
    void RoundCorners(Curs& out, DynamicArray<int>* changed, const DynamicGrid<Vec2<double>>& values, int mode,
                      double tol);

    // A new empty curve on the store with the two owner indices, appended
    // with the growth step; its index.
    int AddCur(int ownerI, int second_ownerI, int countplus);
    // One new open curve per segment of the set, in the order single,
    // single, first list, second list: a clone whose free points became
    // store points. The container grows by 512.
    void AddSegCurs(const CurSegSet& set);

    // Transfers of curves and segments, and whole-set queries. A growth
    // step (countplus) must be above 0.
    //
    // Takes over cur, built on the set's store; the curve.
    Cur& MoveCurM(Cur* cur, int countplus);
    // A clone of cur whose every control point became a new point of the
    // store (points, which must be the set's own), joints and a closed
    // chain's ends shared, with cur's closed flag; its index. The copy has
    // room for seg_room segments at least, for one that will grow.
    int AddCurCopy(Points<double>& points, const Cur& cur, int countplus, int seg_room = 0);
    // A clone of cur, a curve of remap's old store, whose points go through
    // remap into the set's store: copied on first use, shared after. Its index.
    int AddCurRemap(Remap<double>& remap, const Cur& cur, int countplus);
    // The source's point records appended to the store, then a clone of
    // each of its curves with every point index shifted by the points this
    // store held before. A source without curves changes nothing.
    void AddCursFrom(const Curs& curs);
    // Appends to curve curI a clone of segment segI_ext of curve curI_ext of
    // curs_ext (another set's curves, or this one's), reversed with reverse:
    // its first point is the curve's end point when the curve has segments,
    // every other point a new point of this store.
    // Without refresh_closed the curve's closed state is left for the caller
    // to refresh once its last segment is in (a loop built piece by piece).
    void AddCurSeg(int curI, const Container<Cur>& curs_ext, int curI_ext, int segI_ext, bool reverse,
                   int countplus, bool refresh_closed = true);
    // Appends to curve curI a clone of segment segI of curve curI_src, on the
    // same points.
    void AddCurSeg(int curI, int curI_src, int segI);
    // After the store's points moved: every segment takes their positions,
    // then every box is recomputed.
    void RefreshCurs();
    // Every curve and point goes; then the curves the sink holds are taken
    // over (the sinks of this system hold none).
    void Reset(Elements& elems);
    // Numbers every segment of the set consecutively, curve by curve, in
    // its m_number; out holds each numbered segment's curve.
    void IndexSegs(DynamicArray<int>& out);
    // The axis the set is thinnest along: 2 when Z is strictly thinner than
    // X and Y, else 1 when X is wider than Y, else 0; -1 for no curve.
    int CalcFlatAxis() const;

    // Picks on the curves (a CurPick names curve, segment and control point
    // or parameter).
    //
    // The pick's control point is its segment's first, or its parameter lies
    // strictly before the segment's middle parameter.
    bool IsSegStartPick(const GeomPick<double>& pick) const;
    // The last control point, or a parameter strictly after the middle.
    bool IsSegEndPick(const GeomPick<double>& pick) const;
    // The first (last) control point of an open curve.
    bool IsOpenSegStartPick(const GeomPick<double>& pick) const;
    bool IsOpenSegEndPick(const GeomPick<double>& pick) const;
    // A free end of an open curve.
    bool IsOpenCurPick(const GeomPick<double>& pick) const;
    // A segment end at a joint of two segments: not the free ends of an
    // open curve, nor the seam of a closed single segment.
    bool IsCornPick(const GeomPick<double>& pick) const;
    // The two segment ends of the corner a pick names: the earlier segment's
    // end, then the later one's start.
    void CalcCornPicks(CurPick<double>& pick1, CurPick<double>& pick2, const GeomPick<double>& pick) const;
    // The end a parameter pick lies nearer to: 0, or the segment's last
    // position from the middle on; -1 for a pick without a parameter.
    int CalcNearestEndSegPntI(const GeomPick<double>& pick) const;
    // The store index of the picked control point.
    int PickPnt(const GeomPick<double>& pick) const;

    // Joins the curves that meet end to end within tol into maximal chains
    // (coincident points merged, collapsed segments dropped, curves broken
    // at branches, duplicate single segments removed); curve indices change.
    // The number of input curves changed, 0 when nothing changed.
    int Join(double tol);
    // Join by the plain walk over every pair of curves; Join answers the
    // same and leaves the same curves, finding its pairs through a grid.
    int JoinPairwise(double tol);

    // Offsets the set's curves, grouped into loops by group_mode and tol,
    // every segment by dist, into out (offset modes of the curve groups);
    // nothing for |dist| up to 1e-10.
    void AddOffsetCurs(Curs& out, int mode, bool close_ends, int group_mode, double dist, double startT,
                       double tol);

    // The edges of a mesh as curves (CursFromPolys.cpp): the mesh's points
    // appended to the store, one curve per real edge of every flat surface
    // and per ring edge of every polygon, then joined within 1e-10. Builds
    // the polygons' missing projections and the surfaces' edge caches.
    void AllocFromPolys(class Polys& mesh);

    Points<double>* m_pnts;
    Points<double> m_own_pnts;
    Container<Cur> m_curs;
};

// The union of the boxes of the set's curves (each must have one); the
// inverted empty box for a set without curves.
void CalcCursBox(const Curs& curs, BBox<double>& out);
