// FSurf: the flat surface of a mesh, a planar region bounded by closed loops
// of NURBS segments on the mesh's point store. Loop 0 (ih3D[0]) is the
// outline, the others are holes; each loop is a Cur whose segments follow
// one another end to start, the last ending where the first starts.
//
// Invariants the operations rely on: every loop is closed-locked (its flag
// set and agreeing with its chain) whenever it is read; joint points are
// shared (the last control point of a segment and the first of the next name
// one stored point; RefreshNewPnt restores this); the surface's box is the
// outline's, a loop's box the union of its segments'.
//
// The store is the mesh's, fixed at construction, never owned. The plane is
// the outline's: its normal and coordinate system come from the outline curve.
#pragma once

#include <cstdint>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/Surf.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Cur.h"

class FSurf : public Surf {
public:
    explicit FSurf(Points<double>& pnts);
    // Clones of other's loops (each closed-locked, with its box) on pnts,
    // other's attributes; with clear the clones name no stored point.
    FSurf(Points<double>& pnts, const FSurf& other, bool clear);
    // One closed-locked loop of clones of the chain's segments, in order; the
    // caller closes the chain.
    FSurf(Points<double>& pnts, const Container<BaseSegment<double>>& chain);
    ~FSurf() override;

    void Copy(const Surf& old, bool clear) override;
    Surf* Clone(Points<double>& pnts) const override;
    Surf* CloneClearPntI(Points<double>& pnts) const override;
    void RefreshEdgs() override {}
    void RefreshNewPnt(Points<double>& points) override;
    void RefreshPnts() override;
    void RefreshBox() override;
    void RemapPntLegacy(Remap<double>& remap) override;
    void RemapElemPnt(const Points<double>& points) override;
    void DirtyOldPnt() override;
    void SetPickWeight(const GeomPick<double>& pick, double weight) override;
    void MergeEdg(const BaseSegment<double>& seg, int surfI, int ih, int edgI) override;
    void OffsetPntRefs(int offset) override;
    // Each loop inside itself, then every later loop onto every earlier one.
    bool MergePnts(double tol) override;
    bool MergePntsSurf(const Surf& other, double tol) override;
    bool MergePntsPol(const BBox<double>& box, const DynamicArray<int>& polpnt, double tol) override;
    bool MergePntsSeg(const BaseSegment<double>& seg, double tol) override;
    bool MergePntsGrid(const NurbsSurface<double>& grid, double tol) override;
    // Every loop reversed: its segment order and each segment.
    void FlipNorm() override;
    // When the outline gives no normal, its segments turn by one place (the
    // last becomes the first) and the normal is tried again, up to once per
    // segment; the turn stays when none was found.
    void AlignSurf(const Vec3<double>& dir) override;
    // A clone of seg replaces the edge when their ends name the same points
    // (reversed when they run opposite ways); nothing otherwise. -1.
    int ReplaceEdg(const BaseSegment<double>& seg, int ih, int edgI) override;
    // Singular segments go; a loop left empty goes. collapsed when the
    // outline went or no loop is left (the holes then stay as they were).
    bool CleanDegenerated(bool& collapsed) override;
    bool FixDegeneratedNorm(bool& still_degenerate) override;
    // The top is every control point moved by dist along its point's
    // direction; top edges already in the table are reused, so neighbours
    // share them. Sides are built along the edges that bound the selection;
    // false when one of them is shared with another surface (SurfBuild.cpp).
    bool Extrude(Container<Surf>& surfs, Remap<double>& remap, Container<Container<BaseSegment<double>>>& top,
                 SurfTopo& surftop, const DynamicArray<std::uint8_t>& selected, double dist,
                 const DynamicArray<Vec3<double>>& dirs, int countplus) override;
    int ReservedOp() override { return 0; }
    // Appends one polygon with holes on points (none for a surface without
    // loops). A segment's topology edge gets its points once, in the edge's
    // direction, in edgpnts (one list per topology edge, made on the first
    // call), so that neighbours share them; a segment without an edge is
    // left out; div below 2 counts as 2.
    void Freeze(Container<Pol>& pols, Points<double>& points, Container<DynamicArray<int>>& edgpnts,
                const SurfTopo& surftop, int div) override;
    // The points Freeze would add, counted as NSurf::FreezeNewPnts counts.
    std::int64_t FreezeNewPnts(std::vector<char>& frozen, const SurfTopo& surftop, int div) const;
    void Move(const Vec3<double>& v) override;
    // The point of the pick's edge parameter.
    bool CalcPickPnt(Vec3<double>& out, const GeomPick<double>& pick) const override;
    // From the edge parameter, else from the foot point; along the normal.
    bool CalcPickPntNorm(BRay<double>& out, const GeomPick<double>& pick) const override;
    bool CalcNorm(Vec3<double>& out) const override;
    bool CalcCSys(CSys<double>& out) const override;
    void EvalEdgPnt(Vec3<double>& out, int ih, int edgI, double t) const override;
    void EvalEdgPntTan(BRay<double>& out, int ih, int edgI, double t) const override;
    // The plane normal; the edge parameter is not read.
    void CalcEdgNorm(Vec3<double>& out, int ih, int edgI, double t) const override;
    // With orient the loop's own orientation the direction points out of the
    // region the loop encloses. orient -1 is a programming error.
    void CalcEdgPerp(BRay<double>& out, int orient, int ih, int edgI, double t) const override;
    // A straight segment gives one ray, at its start for its first control
    // point; another segment one per control point, at its control-point
    // parameters.
    void AddPntNorms(Container<DynamicArray<SIEPRay>>& lists, int surfI) const override;
    bool CalcOpposEdgPick(GeomPick<double>&, const GeomPick<double>&) const override { return false; }
    // The sign of the turns of the loop's span-division points (four per
    // span) in the outline's plane.
    signed char CalcOrient(int ih) const override;
    // The outline's box centre projected onto the plane.
    void CalcCenter(Vec3<double>& out) const override;
    void ExportPnt(DynamicArray<int>& out, int ih) const override;
    void ExportPos(DynamicArray<Vec3<double>>& out) const override;
    bool IsValid() const override { return ih3D.Count() > 0 && ih3D.Get(0).SegCount() > 0; }
    bool IsNaN() const override;
    bool IsEdgAlloc(int) const override { return true; }
    bool IsEdgSingular(int ih, int edgI) const override;
    bool IsEdgOuterNotSing(int ih, int edgI) const override { return !IsEdgSingular(ih, edgI); }
    bool IsFSurf() const override { return true; }
    bool IsNSurf() const override { return false; }
    bool IsPolygonal() const override;
    // A flat surface is never asked.
    bool IsFlat(double tol) const override;
    // The outlines name the same points segment by segment, in the same
    // cyclic order forwards or backwards, starting anywhere; holes are not
    // compared.
    bool IsEqual(const Surf& other) const override;
    // Every loop's segments: control points and knot vectors.
    void DebugPrint(DynamicString<char>& text) const override;
    Points<double>& Pnts() const override { return *m_pnts; }
    int PickPntI(const GeomPick<double>& pick) const override;
    double PickWeight(const GeomPick<double>& pick) const override;
    int IhCount() const override { return ih3D.Count(); }
    int EdgCount(int ih) const override { return ih3D.Get(ih).SegCount(); }
    const Container<BaseSegment<double>>& Edgs(int ih) const override { return ih3D.Get(ih).Segs(); }
    Container<BaseSegment<double>>& EdgsM(int ih) override { return ih3D.GetM(ih).SegsM(); }
    const BBox<double>& Box() const override { return ih3D.Get(0).Box(); }
    const BBubble<double>& Bubble(e_PAxis axis) const override;
    const BBubble<double>& CalcBubble(e_PAxis axis) const override;
    const BBubble<double>& EdgBubble(int ih, int edgI, e_PAxis axis) const override;

    // A new empty loop on the store, appended (the container growing by
    // countplus when full); the outline too, on a surface without loops.
    Cur& AddHoleCur(int countplus);
    // Appends clones of surf's real boundary edges (IsEdgOuterNotSing), loop
    // by loop; with clear their references are current again (remap state
    // -1). surf is of either kind.
    static void AddCurSegs(const Surf& surf, Container<BaseSegment<double>>& out, bool clear);
    // Appends to surf the closed polyline through the stored points indices,
    // one line from each to the next and the last back to the first.
    static void AllocEdgCurve(FSurf& surf, const DynamicArray<int>& indices);
    // Fills the empty surf with pol's loops, outline first: each edge the
    // topology's two-point edge from its start where there is one, else a new
    // line. The edge lists must cover the store.
    static void AllocPolygon(FSurf& surf, const Pol& pol, const SurfTopo& surftop);

    // Building (SurfBuild.cpp).

    // A new loop (the container growing by countplus when full) of clones of
    // the chain's segments, closed-locked; the caller closes the chain.
    static void AddHoleSegs(FSurf& surf, const Container<BaseSegment<double>>& chain, int countplus);
    // The slab of the profile loops (outline first) between the face moved
    // by offset along dir and the face moved by length + offset, with its
    // side faces; each face on new points of its own with material, the two
    // facing away from each other. Length 0 gives the first face alone.
    static void AddFromSegs(Container<Surf>& surfs, Points<double>& points,
                            const Container<Container<BaseSegment<double>>>& loops, const Vec3<double>& dir,
                            int material, double length, double offset);

    Points<double>* m_pnts;
    Container<Cur> ih3D;

private:
    void AddLoopClones(const FSurf& other, bool clear);
    // The merges against another box: false when the boxes, grown by tol,
    // do not overlap; a loop whose box fails the same test is skipped.
    bool IsBoxNear(const BBox<double>& box, double tol) const;
    bool IsLoopNear(int ih, const BBox<double>& box, double tol) const;
    template <class F>
    bool MergeNearSegs(const BBox<double>& box, double tol, F merge);
    const BaseSegment<double>& PickSeg(const GeomPick<double>& pick) const;
    // The outline's segments turned by one place, the last becoming the first.
    void RotateOutline();
    // A top loop of the extrusion, on this surface's store points, made
    // closed-locked with its joints shared and its free points stored.
    void SealTopLoop(Cur& u, Points<double>& points);
};

// Appends the positions of a chain's control points, each joint once: every
// segment's but its last, and the last segment's last too unless closed (a
// chain of one segment: all of its). The array first grows by the chain's
// count of distinct control points.
void SegsToPnts(DynamicArray<Vec3<double>>& out, const Container<BaseSegment<double>>& chain, bool closed);

// Control point k of seg takes stored point a (index and position, its
// weight kept) when the point it names lies strictly within tol of a in each
// of x, y and z. False when it names a already, names no stored point, or
// lies farther.
bool WeldSegPnt(const Points<double>& points, int a, BaseSegment<double>& seg, int k, double tol);

// The signed sum of the turns along the ring's points (radians, anticlockwise
// positive); the turns at the last and the first point are not added. 0 for
// fewer than three points.
double CalcTurnAngleSum(const DynamicArray<Vec2<double>>& ring);

// A foot of an iso-division point on a segment: the segment's index, its
// parameter and the point. Stored as raw 40-byte records.
template <class T>
struct SegIsoDivFootPos {
    std::int32_t m_segI;
    std::int32_t m_pad;
    T m_t;
    Vec3<T> m_pos;
};

static_assert(sizeof(SegIsoDivFootPos<double>) == 40 && offsetof(SegIsoDivFootPos<double>, m_t) == 8 &&
              offsetof(SegIsoDivFootPos<double>, m_pos) == 16);
