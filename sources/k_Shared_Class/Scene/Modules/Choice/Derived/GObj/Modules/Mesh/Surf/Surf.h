// Surf: one surface of a mesh, flat (FSurf) or NURBS (NSurf), abstract. Its
// control points refer by index to the mesh's point store, which it never
// owns and must not outlive. Every operation is the kinds' to implement; the
// order of the table of virtual operations is fixed.
//
// The three attributes mean for a surface what the first three attributes
// mean for a mesh polygon (source element, colour, material) and are -1 on a
// new surface; the mesh carries them between the two forms.
//
// Addresses: a loop (ih) is one closed chain of edge segments (a flat
// surface: outline 0, then the holes; a NURBS surface: one loop of edges 0 to
// 3); an edge (edgI) is one segment of a loop; an edge parameter is a loop,
// an edge and a curve parameter t.
//
// Calling order the mesh relies on: a surface is built on the mesh's store
// (constructor or Clone), gets its attributes, and after its points were added
// or renumbered gets RefreshNewPnt before anything reads positions;
// RefreshPnts and RefreshBox follow moves of stored points; DirtyOldPnt
// precedes a remapping of the store, RemapPntLegacy follows it.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/BBubble.h"
#include "_KTL_/Geometry/BRay.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"
#include "_KTL_/Geometry/Vec.h"
#include "_KTL_/Lang/EnumFlag/PAxis.h"

template <class T>
class BaseSegment;
template <class T>
class Container;
template <class T>
class CSys;
template <class T>
class DynamicString;
template <class T>
class NurbsSurface;
template <class T>
class Points;
template <class T>
class Remap;
class FSurf;
class Pol;
class SurfTopo;

// A ray registered for a stored point: the surface, loop, edge and
// control-point place it was taken at, and the point on the surface with the
// surface normal there.
struct SIEPRay {
    SIEP m_siep;
    BRay<double> m_ray;
};

class Surf {
public:
    Surf(const Surf&) = delete;
    Surf& operator=(const Surf&) = delete;

    // The table of virtual operations, in its order.

    virtual ~Surf() = default;
    // Copies other's geometry (of this kind) onto this surface's store and
    // then its attributes; with clear every copied point reference names no
    // stored point, keeping its position.
    virtual void Copy(const Surf& other, bool clear) = 0;
    // A new surface of the same kind on pnts, point references keeping their
    // indices and states, the attributes copied; the caller owns it.
    virtual Surf* Clone(Points<double>& pnts) const = 0;
    // Clone with every point reference cleared as in Copy with clear.
    virtual Surf* CloneClearPntI(Points<double>& pnts) const = 0;
    // Drops the cached edge segments and builds them again.
    virtual void RefreshEdgs() = 0;
    // After the store (the surface's own) was renumbered: joints share one
    // point, free control points become stored points, positions re-read.
    virtual void RefreshNewPnt(Points<double>& points) = 0;
    // Every control point's (weighted) coordinates from its stored point.
    virtual void RefreshPnts() = 0;
    // The edges' and the surface's boxes from the point store.
    virtual void RefreshBox() = 0;
    virtual void RemapPntLegacy(Remap<double>& remap) = 0;
    // Point index i becomes the element-point index of stored point i.
    virtual void RemapElemPnt(const Points<double>& points) = 0;
    // References to stored points go from current to old, for a remapping.
    virtual void DirtyOldPnt() = 0;
    // The weight of the picked control point, the position kept.
    virtual void SetPickWeight(const GeomPick<double>& pick, double weight) = 0;
    // The edge (ih, edgI) of edge address (surfI, ih, edgI) takes index and
    // position of seg's control points; nothing when the counts differ.
    virtual void MergeEdg(const BaseSegment<double>& seg, int surfI, int ih, int edgI) = 0;
    // Adds offset to every point index, after the surface's points were
    // appended to another store.
    virtual void OffsetPntRefs(int offset) = 0;
    // Merging of coincident control points (strictly within tol in each
    // coordinate): within the surface, with another surface, with a
    // polygon's points, with a segment's and with a NURBS net's. True when
    // any control point changed.
    virtual bool MergePnts(double tol) = 0;
    virtual bool MergePntsSurf(const Surf& other, double tol) = 0;
    virtual bool MergePntsPol(const BBox<double>& box, const DynamicArray<int>& polpnt, double tol) = 0;
    virtual bool MergePntsSeg(const BaseSegment<double>& seg, double tol) = 0;
    virtual bool MergePntsGrid(const NurbsSurface<double>& grid, double tol) = 0;
    virtual void FlipNorm() = 0;
    // Flips the surface when its normal is more than pi/2 from dir; nothing
    // when either has no length. The surface needs a loop.
    virtual void AlignSurf(const Vec3<double>& dir) = 0;
    // The edge takes the shape of seg; the opposite edge index refitted (a
    // NURBS surface) or -1.
    virtual int ReplaceEdg(const BaseSegment<double>& seg, int ih, int edgI) = 0;
    // Removes degenerate parts; collapsed tells that nothing usable is left.
    virtual bool CleanDegenerated(bool& collapsed) = 0;
    // Makes a normal computable by reordering the outline; still_degenerate
    // tells that no order helped. False when the normal was computable.
    virtual bool FixDegeneratedNorm(bool& still_degenerate) = 0;
    // Appends the offset copy of this surface and the ruled sides between
    // the selection's boundary edges and their tops (shared through the
    // top-edge table, one slot per topology edge).
    virtual bool Extrude(Container<Surf>& surfs, Remap<double>& remap, Container<Container<BaseSegment<double>>>& top,
                         SurfTopo& surftop, const DynamicArray<std::uint8_t>& selected, double dist,
                         const DynamicArray<Vec3<double>>& dirs, int countplus) = 0;
    // Keeps its place in the table; 0.
    virtual int ReservedOp() = 0;
    // Appends the polygons that replace the surface; an edge's subdivision
    // points are made once and shared through the per-edge point lists.
    virtual void Freeze(Container<Pol>& pols, Points<double>& points, Container<DynamicArray<int>>& edgpnts,
                        const SurfTopo& surftop, int div) = 0;
    // Moves every control point and the boxes, not the stored points.
    virtual void Move(const Vec3<double>& v) = 0;
    // The picked point: at the pick's foot parameters or edge parameter;
    // false when the pick carries neither.
    virtual bool CalcPickPnt(Vec3<double>& out, const GeomPick<double>& pick) const = 0;
    virtual bool CalcPickPntNorm(BRay<double>& out, const GeomPick<double>& pick) const = 0;
    // The unit normal; false when none can be computed.
    virtual bool CalcNorm(Vec3<double>& out) const = 0;
    // A coordinate system whose third axis is the normal; false when none.
    virtual bool CalcCSys(CSys<double>& out) const = 0;
    virtual void EvalEdgPnt(Vec3<double>& out, int ih, int edgI, double t) const = 0;
    // Point and unit tangent.
    virtual void EvalEdgPntTan(BRay<double>& out, int ih, int edgI, double t) const = 0;
    virtual void CalcEdgNorm(Vec3<double>& out, int ih, int edgI, double t) const = 0;
    // Point and unit tangent x normal (zero when that has no length); a flat
    // surface reverses the tangent first for orientation 0.
    virtual void CalcEdgPerp(BRay<double>& out, int orient, int ih, int edgI, double t) const = 0;
    // Appends to the list of each sampled control point's point index its
    // ray, tagged with surfI and the control point's place.
    virtual void AddPntNorms(Container<DynamicArray<SIEPRay>>& lists, int surfI) const = 0;
    // The pick on the opposite edge of a four-sided surface; true when that
    // edge is not singular.
    virtual bool CalcOpposEdgPick(GeomPick<double>& out, const GeomPick<double>& pick) const = 0;
    // The loop's turn in the outline's plane: 1 anticlockwise, 0 clockwise,
    // -1 undefined.
    virtual signed char CalcOrient(int ih) const = 0;
    virtual void CalcCenter(Vec3<double>& out) const = 0;
    // Appends the loop's point indices: each edge's control points but its
    // last, and the very last of an open loop.
    virtual void ExportPnt(DynamicArray<int>& out, int ih) const = 0;
    // Appends the positions of the control points (a flat surface loop by
    // loop, joints once).
    virtual void ExportPos(DynamicArray<Vec3<double>>& out) const = 0;
    virtual bool IsValid() const = 0;
    virtual bool IsNaN() const = 0;
    virtual bool IsEdgAlloc(int edgI) const = 0;
    // Every control point of the edge names one and the same point.
    virtual bool IsEdgSingular(int ih, int edgI) const = 0;
    // A real boundary edge: not singular (and, for a NURBS surface, on an
    // open direction of the patch).
    virtual bool IsEdgOuterNotSing(int ih, int edgI) const = 0;
    virtual bool IsFSurf() const = 0;
    virtual bool IsNSurf() const = 0;
    // Every edge straight.
    virtual bool IsPolygonal() const = 0;
    // Every control point within tol of the plane; a NURBS surface's only.
    virtual bool IsFlat(double tol) const = 0;
    // The same kind, the same points in the same arrangement.
    virtual bool IsEqual(const Surf& other) const = 0;
    // Appends the control points' and knots' text, for debugging.
    virtual void DebugPrint(DynamicString<char>& text) const = 0;
    virtual Points<double>& Pnts() const = 0;
    // The point index and weight of the control point the pick addresses.
    virtual int PickPntI(const GeomPick<double>& pick) const = 0;
    virtual double PickWeight(const GeomPick<double>& pick) const = 0;
    // Loops (a NURBS surface: 1) and a loop's edges (a NURBS surface: 4).
    virtual int IhCount() const = 0;
    virtual int EdgCount(int ih) const = 0;
    virtual const Container<BaseSegment<double>>& Edgs(int ih) const = 0;
    virtual Container<BaseSegment<double>>& EdgsM(int ih) = 0;
    // The box (a flat surface: its outline's).
    virtual const BBox<double>& Box() const = 0;
    // The bubble last computed, which must be for axis; and its computation
    // (a cache: the surface stays as it was).
    virtual const BBubble<double>& Bubble(e_PAxis axis) const = 0;
    virtual const BBubble<double>& CalcBubble(e_PAxis axis) const = 0;
    // One edge's bubble, recomputed from its box for another axis.
    virtual const BBubble<double>& EdgBubble(int ih, int edgI, e_PAxis axis) const = 0;

    // Non-virtual.

    void CopyAttrs(const Surf& other)
    {
        Attr1 = other.Attr1;
        Attr2 = other.Attr2;
        Attr3 = other.Attr3;
    }
    void SetAttrs(int a1, int a2, int a3)
    {
        Attr1 = a1;
        Attr2 = a2;
        Attr3 = a3;
    }

    // Building side faces (SurfBuild.cpp); new surfaces refer to points and
    // keep their attributes at -1.

    // Two straight edges give the flat quad through bottom's first, top's
    // first, top's last and bottom's last point; two curved ones the ruled
    // NURBS patch between them; a straight edge against a curved one nothing
    // (-1). The index of the new surface in surfs.
    static int AddRuledSide(Container<Surf>& surfs, Points<double>& points, const BaseSegment<double>& bottom,
                            const BaseSegment<double>& top);
    // The same side facing as the flat one does, (top - bottom) x (along the
    // edges), whether the edges are straight or curved: a swept tube or sheet
    // of both kinds of edges runs one way.
    static int AddSweptSide(Container<Surf>& surfs, Points<double>& points, const BaseSegment<double>& bottom,
                            const BaseSegment<double>& top);
    // The tube of profile (a chain in the XY plane, scaled by scale) swept
    // through the stations of SweepProfileAlongSegs: at each station the
    // profile placed by its frame (x X + y Y + z Z + origin) on store points,
    // a station equal to the one before (a joint, or the closing station of a
    // closed path) sharing its row, and the ruled sides between consecutive
    // rows, flat and curved ones facing alike: away from the path for a
    // profile anticlockwise seen from the frame's Z (the backward tangent).
    // The new surfaces' indices go to made. Nothing for |scale| 1e-10
    // or less, an empty profile, or a station without a frame.
    static void RuledSurfs(Container<Surf>& surfs, Points<double>& points,
                           const Container<DynamicArray<CSys<double>>>& stations, DynamicArray<int>& made,
                           bool closed, const Container<BaseSegment<double>>& profile, double scale, int countplus);
    // The side faces between the matching real edges of two flat surfaces of
    // one loop count and one outline orientation, each with bottom's
    // attributes and facing out of the solid between them; nothing for
    // surfaces that do not match.
    static void AddSidesBetween(Container<Surf>& surfs, Points<double>& points, const FSurf& bottom,
                                const FSurf& top);

    std::int32_t Attr1 = -1;
    std::int32_t Attr2 = -1;
    std::int32_t Attr3 = -1;

protected:
    Surf() = default;
};
