// Curs: the curve set of a mesh: a store of points and the curves (Cur) on
// it, owned, in insertion order; a curve's index in the container is its
// identity. A new set's store pointer names its own embedded store. The
// curves go before the store.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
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
    // chain's ends shared, with cur's closed flag; its index.
    int AddCurCopy(Points<double>& points, const Cur& cur, int countplus);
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
    void AddCurSeg(int curI, const Container<Cur>& curs_ext, int curI_ext, int segI_ext, bool reverse,
                   int countplus);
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

    Points<double>* m_pnts;
    Points<double> m_own_pnts;
    Container<Cur> m_curs;
};

// The union of the boxes of the set's curves (each must have one); the
// inverted empty box for a set without curves.
void CalcCursBox(const Curs& curs, BBox<double>& out);
