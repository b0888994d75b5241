// Polys: the polygon mesh. One point store, shared by everything that indexes
// it: polygons with holes (Pol), surfaces (Surf), shape instances (ShpInst)
// and the named UV maps, whose per-polygon entries follow the polygon slots.
// The sink is the owning object's, shared by copies and never owned.
//
// Invariants: every index of a polygon, surface or shape instance is below
// the point count, and points are only ever appended (only ClearPolygonSet
// empties them). A polygon slot is null only between ClearPol and the next
// CompactPols. Entry p of every UV map belongs to the polygon in slot p.
//
// Every point that an operation creates, moves or resets gets state 2 and no
// sink point (id -1), so that the sink writes it as a new point.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/PNTEDGPARAMPARAM.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Pol.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/ShpInst/ShpInst.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/Surf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/PolTopo.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/SurfTopo.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/UV/UVMap.h"
#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/PNTS/Points.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/GeomPick.h"
#include "_KTL_/Geometry/Vec.h"

class Cur;
class Elements;
class BMaterial;
class Wrap;

class Polys {
public:
    // An empty mesh on the sink.
    explicit Polys(Elements* sink) : ex_elems(sink) {}
    // A copy of src's points and non-null polygons (compacted) with the UV
    // entries of those polygons, on src's sink; no surfaces or shape
    // instances. With reset every point is new and every polygon's first
    // attribute -1; with cs the copy is mapped from cs to world.
    Polys(const Polys& src, bool reset, const CSys<double>* cs);
    Polys(const Polys&) = delete;
    Polys& operator=(const Polys&) = delete;
    // A derived mesh is destroyed through a Polys pointer.
    virtual ~Polys();

    // The data model

    const Pol* PolP(int polI) const { return m_pols.GetP(polI); }
    Pol* PolMP(int polI) { return m_pols.GetMP(polI); }
    const MeshUVMaps& UvMaps() const { return m_uvmaps; }
    // Removes one polygon and its entry in every map that reaches it,
    // leaving null slots; points, topology, surfaces and instances stay.
    void ClearPol(int polI);
    // Appends copies of maps (null entries stay null).
    void AddUVMapCopies(const MeshUVMaps& maps);
    // Removes the null polygon slots in order, and then every map's null
    // entries the same way when any slot went; removes null surface slots.
    void CompactPols();

    // Filling and appending

    // All of src's points, and as flagged its polygons with their UV entries
    // (maps aligned by name), its surfaces and its shape instances; indices
    // shifted by this mesh's former point count.
    void AddPolysNurbsUV(const Polys& src, bool pols, bool surfs, bool shpinsts);
    // What AddPolysNurbsUV(src, true, false, false) makes of this mesh, with
    // src's points and polygons moved rather than copied when this mesh is
    // empty and neither has UV maps; src keeps its surfaces and shape
    // instances, its points and polygons either way or none.
    void TakePolys(Polys& src);
    // Copies of all (or the listed) polygons of a mesh on this mesh's point
    // numbering, with their UV entries; maps paired by position.
    void AddPolsCopies(const Polys& src);
    void AddPolsFrom(const Polys& src, const DynamicArray<int>& polIs);
    // One polygon, UV maps untouched; false for fewer than two points.
    bool AddPolCopy(const Pol& pol, int countplus);
    bool AddPolFromIndexes(const DynamicArray<int>& pntIs, int countplus);
    bool AddPolFromIndexArray(const int* pntIs, int count, int countplus);
    // The listed points of another store become new points of this mesh (a
    // repeated index twice), and a polygon over them.
    bool AddPolFromPnts(const Points<double>& pnts, const DynamicArray<int>& pntIs, int countplus);
    // Appends the sink's elements, each by the kind the sink gives it and
    // only as flagged (polygons, surfaces, shape instances), then with uv the
    // sink's UV maps. A sink point becomes a mesh point at its first use
    // (state 0, id the sink point) and is shared by every later one. The
    // topology is not built.
    void ReadSink(bool uv, bool pols, bool surfs, bool shpinsts);

    // Transforms

    void CsToWorld(const CSys<double>& cs);
    void WorldToCs(const CSys<double>& cs);
    void WorldToCsCopy(const CSys<double>& cs) { WorldToCs(cs); }
    // From the frame from into the frame to (either one the world's when
    // given as null); carried between frames of opposite hands each polygon
    // is reversed, so that the solid still faces out.
    void CsToCs(const CSys<double>* from, const CSys<double>* to);
    // Local to world, shape instances transformed; a mirrored frame (k on
    // the other side of i x j) reverses every polygon.
    void TransformCSys(const CSys<double>& cs);
    void Move(const Vec3<double>& v);
    // The last pntcount points about cs's k axis by angle (from i towards
    // j); the bounds of the last polcount polygons.
    void RotatePnts(const CSys<double>& cs, int polcount, int pntcount, double angle);
    // A vector turned as RotatePnts turns each point about cs's origin, by
    // the angle of cosine c and sine s.
    static Vec3<double> RotateVec(const CSys<double>& cs, double c, double s, const Vec3<double>& v);
    // The last pntcount points about cs's origin, by scale type 0 "1D"
    // (along i), 1 "2D" (i and j), 2 "3D" (k by the factor's absolute value,
    // so that a negative factor is a half turn, not a mirror).
    void ScalePnts(const CSys<double>& cs, int type, int polcount, int pntcount, double factor);
    // One position scaled as ScalePnts scales each point.
    static Vec3<double> ScalePnt(const CSys<double>& cs, int type, double factor, const Vec3<double>& pos);
    // Mirrors across the plane through a holding b - a and cs's k axis.
    void Mirror(const CSys<double>& cs, const Vec3<double>& a, const Vec3<double>& b);
    // The same plane for every point whatever its state, which stays; each
    // polygon's corners and UV corners reversed keeping the first (so that
    // each faces as before), the surfaces flipped, the caches dropped and the
    // bounds refreshed.
    void MirrorPnts(const CSys<double>& cs, const Vec3<double>& a, const Vec3<double>& b);
    // Every loop and UV entry reversed keeping its first corner.
    void ReversePols();

    // Loop edits: each keeps the 2D projection, the topology and the UV
    // entries of the polygon in step.

    // Repeated and back-tracking indices; the number of repairs.
    int CleanPolLoop(int polI);
    // Rotates the loop until its first corner gives a normal; failed when
    // none does (loop unchanged).
    bool RotatePolStart(int polI, bool& failed);
    // Joins loop points that coincide within tol, per axis; the positions removed.
    int WeldPolPnts(int polI, double tol);
    // RemoveLoopSpikes on the polygon's loop, with the UV entries and the
    // topology kept in step; the positions removed.
    int RemovePolSpikes(int polI, double tol, const DynamicArray<bool>* shared = nullptr);
    // Reverses each listed polygon keeping its first corner.
    void FlipPols(const DynamicArray<int>& polIs);

    // Triangulation and orientation

    // A polygon of four or more corners becomes triangles appended with its
    // attributes, facing and UV corners; its slot and entries become null.
    void TriplePolygonUV(int polI);
    // Rotates the loop to a first corner that gives a normal and reverses it
    // when that normal points away from dir, the UV entries following.
    void OrientPolToDir(int polI, const Vec3<double>& dir);

    // Each ring (mesh point indices) lying inside a listed polygon, seen in
    // cs, becomes a hole of it, outer rings first; with remove, a listed
    // polygon inside an odd number of rings is removed (a null slot). The
    // listed polygons must have no projection. False when a polygon's holes
    // could not all be joined into it.
    bool AddPolygon2D(const DynamicArray<int>& polIs, const Container<DynamicArray<int>>& rings, bool remove,
                      const CSys<double>& cs, double tol);

    // Queries

    // The mesh point of a picked polygon edge end or surface control point,
    // -1 for other picks.
    int PickPnt(const GeomPick<double>& pick) const;
    // The snap candidates of the polygons near the cursor, for the kinds of
    // flags 0x1000, 0x4000 and 0x8000, within SnapPix pixels; cs takes the
    // mesh to the world (PolysSnaps.h).
    template <class E, class H>
    void CollectSnaps(E& event, const H& active, const SSlave<Wrap>& wrap, const CSys<double>& cs,
                      std::uint32_t flags) const;
    // The face picks of the polygons pols (those CollectSnaps tried) whose
    // outline the cursor misses by a hundredth of a pixel at most, or a pixel
    // for one the view sees square where the ray past it runs inside the
    // solid or onto a face across the corner seen aslant, into ends; into
    // aslant the polygons that then give way to such a square one, offering
    // no face pick.
    struct FaceEndPick {
        int pol;
        Vec3<double> p, dir;
    };
    template <class E>
    void FaceEndPicks(E& event, const CSys<double>& cs, const std::vector<int>& pols, std::vector<FaceEndPick>& ends,
                      std::vector<int>& aslant) const;
    // On a surface edge pick: the first and last edge points swapped; the
    // end nearer the pick's parameter (the first without one).
    void FlipEndSegPntI(GeomPick<double>& pick) const;
    void AlignToEndSegPntI(GeomPick<double>& pick) const;
    // The box of every polygon, surface and shape instance (the empty box
    // for none); and of the polygon points and instance box corners in cs.
    void CalcBox(BBox<double>& box) const;
    void CalcBoxInCs(BBox<double>& box, const CSys<double>& cs) const;
    // The box of every polygon point and surface point in frame's coordinates.
    void CalcBoxInFrame(BBox<double>& box, const CSys<double>& frame) const;
    // Appends the polygons whose normal makes an angle with v strictly
    // between minimum and maximum.
    void SelectPolsFacing(DynamicArray<int>& out, const Vec3<double>& v, double maximum, double minimum) const;
    double PolArea(int polI) const;
    // Copies into dst (which must have no points) the polygons and surfaces
    // lying within tol of the plane through plane's origin normal to its k.
    void AddPolysInPlane(Polys& dst, const CSys<double>& plane, double tol) const;

    // Materials

    // Gives the polygon slots first .. first + count - 1 the sink's indices of
    // mats (by name; a name the sink lacks is added): a material attribute i
    // becomes the sink's index of mats[i]. An empty list changes nothing.
    void AddMaterials(int first, int count, const Container<BMaterial>& mats);

    // Connectivity

    // Builds, with points in the store, the point-polygon lists, the
    // point-surface lists and the surface edges, in that order (each must be
    // empty); an empty store builds nothing.
    void AllocTopo();

    // Surfaces and their conversions (PolysSurf.cpp)

    // Every surface's edge cache rebuilt, then the point-surface lists and
    // the surface edges built anew (none for an empty store).
    void RefreshSurfTop();
    // surftop rebuilt, then one flat surface per polygon of three or more
    // points (the polygons stay), facing its polygon; out, when given,
    // receives each new surface's index.
    void AllocSurfEdges(DynamicArray<int>* out = nullptr);
    // Every flat, unclosed NURBS surface replaced by a flat surface of its
    // outline, appended at the end; surftop rebuilt when one was.
    void NSurfToFSurf(double tol);
    // Every flat surface with straight edges replaced by a polygon with its
    // holes; surftop is not rebuilt.
    void FSurfsToPols();
    // Every polygon goes, with the point-polygon lists and the UV maps; the
    // points and the surfaces stay.
    void DeletePols();
    // Every surface adds its polygons, neighbours sharing the points along
    // their common edges (surftop built); the surfaces stay.
    void FreezeSurfs(int div);
    // The points the mesh would hold after FreezeSurfs(div), counted from
    // the surfaces' knots and the topology's edges before anything is
    // sampled (surftop built); saturated well above any count a build takes.
    std::int64_t FreezePntCount(int div) const;
    // Each curve inside a listed flat surface's outline (and inside none of
    // the holes it took already) moves into it as a hole, enclosing curves
    // first; with remove, listed surfaces inside an odd number of the curves
    // go instead. plane names the view axis of the inside test. Curves no
    // surface takes stay with the caller.
    void AddFSurfsFromCurs(const DynamicArray<int>& surfIs, Container<Cur>& curves, bool remove, int plane,
                           double tol);

    // The polygons sharing a point with polI, each once with the first
    // corner met; incidPol must be empty and poltop built.
    void CalculateConnectedPol(DynamicArray<PPI>& incidPol, int polI) const;
    // The surfaces whose boundary passes through the first point of one of
    // surfI's real boundary segments, each once; incidSurf must be empty and
    // surftop built.
    void CalculateConnectedSurf(DynamicArray<SIEP>& incidSurf, int surfI) const;
    // Whether the cut edge from a to b lies inside polygon polI. When a is a
    // mesh point (poltop built), each corner of polI at that point is tried
    // in turn, lowest first.
    bool IsCutEdgInsidePol(int polI, const PNTEDGPARAMPARAM& a, const PNTEDGPARAMPARAM& b, double tol) const;

    // Caches

    // Drops the point-polygon lists and every polygon's projection, and
    // refreshes the polygons' boxes and bubbles.
    void FreeCache();

    // Coplanar merge

    // Neighbouring polygons whose normals differ by less than tol (radians,
    // step by step along shared edges) and whose sink elements agree in merge
    // class become one polygon in result (empty, same sink), on a copy of the
    // points; with cleanPoints, points that only continue a straight edge and
    // no geometry outside this mesh uses are dropped, unmerged polygons
    // losing one coming back as cleaned copies. replaced lists the polygons
    // the new ones stand for. A polygon without a normal is removed; poltop
    // is built on return. With a distance limit dist, a polygon joins a group
    // only while each of the points it brings lies within dist of the plane
    // of the group's first member: a finely divided curve, each of whose
    // steps turns by less than tol, does not flatten into one face. Two
    // polygons cut from one polygon of sources (Pol::m_source) also lie on
    // one plane where both lie within dist of that polygon's.
    void MergeCoplanarPols(Polys& result, DynamicArray<int>& replaced, bool cleanPoints, bool merge, double tol,
                           double dist = std::numeric_limits<double>::infinity(), const Polys* sources = nullptr);
    // The same in place: the untouched polygons keep their order, the merged
    // and cleaned ones follow; poltop is dropped since the slots renumber.
    void MergeCoplanar(bool cleanPoints, bool merge, double tol);
    // Deletes the listed polygons and their entries in every map, leaving
    // empty slots.
    void RemapShpInstPols(const DynamicArray<int>& polIs);
    // The unit normal of the first corner, else of the first later corner
    // that gives one; false and the zero vector when none does.
    bool CalcPolNormal(int polI, Vec3<double>& out) const;
    // That normal turned to the side the loop faces (its area vector), as
    // OrientPolToDir reads a loop's facing: at a reflex first corner the
    // corner's normal points the other way; where it is far off the area's
    // direction, that direction (CalcLoopFacing).
    bool CalcPolFacing(int polI, Vec3<double>& out) const;

    // Offset directions at picks

    // The direction in which the picked place moves when every face at it
    // moves outward by one unit; false (out untouched) for a pick that is not
    // on a polygon. A vertex pick needs poltop built.
    bool CalcPickOffset(const GeomPick<double>& pick, Vec3<double>& out) const;
    // Edge edgI of polI moved outward: its polygon's normal on a border edge,
    // the direction in the plane of other square to the edge when other is
    // the neighbour across it, the miter of the two normals otherwise.
    bool CalcEdgOffset(Vec3<double>& out, int polI, int edgI, int other) const;
    // The polygon across edge (p, k) from p when exactly two border it; -1
    // on a border or an edge of three or more polygons. topo built.
    static int EdgNeighbourPol(const PolTopo<double, Pol>& topo, const PPI& edg);
    // The angle from A to B across their edges edgA and edgB, 0 to 2 pi
    // (pi for coplanar neighbours), -1 when undefined. Builds the missing
    // projections.
    double PolAngleAt(int A, int B, int edgA, int edgB);

    // Repair pass (PolysRepair.cpp)

    // Makes a freshly built mesh consistent: points within tol (each axis,
    // strictly) made one within and between polygons and surfaces, the
    // later reference taking the earlier index; loops cleaned and started at
    // a corner that gives a normal; degenerate and duplicate polygons and
    // surfaces removed, the lower slot of two duplicates staying, and the
    // slots compacted with the UV entries. Every slot must be filled. Both
    // caches are built on return and describe the slots as they are then
    // (after the surfaces' topology rebuild, surftop holds no edges). The
    // number of polygon and surface slots that changed.
    int RepairMesh(double tol);
    // Appends the polygons that duplicate polI: the same points in the same
    // cyclic order either way round, facing within pi/4. Nothing for an
    // empty slot; poltop built. A polygon may be listed more than once.
    void CollectDupPols(DynamicArray<int>& out, int polI) const;
    // Appends the surfaces touching surfI that equal it; nothing for an
    // empty slot; surftop built.
    void CollectDupSurfs(DynamicArray<int>& out, int surfI) const;

    // Open edges and shared-edge picks (PolysOpenEdges.cpp)

    // Edge edgI of polI (corner edgI to the next) borders no other polygon
    // and, with withSurfaces, lies on no surface edge. poltop built.
    bool IsPolEdgOpen(int polI, int edgI, bool withSurfaces) const;
    // Segment segI of loop ih of surfI is a real edge that no other surface
    // and, with withPolygons and a straight edge, no polygon shares.
    // surftop built on a store with points; with polygons poltop too.
    bool IsSurfEdgOpen(int surfI, int ih, int segI, bool withPolygons) const;
    // Appends one new pick per face sharing the picked edge, the picked one
    // included, at the same place along the edge: polygon edges in mode 0,
    // surface edges otherwise. Nothing for a pick on no edge.
    void PickPolSurf(Container<GeomPick<double>>& picks, const GeomPick<double>& pick, int mode) const;

    // Extrusion along per-point offsets (PolysExtrude.cpp). poltop must be
    // built where an open edge or the default offsets are needed; it stays
    // complete: the copies and sides are entered, deleted bases leave it.

    bool IsTopoPntPolI() const { return poltop.IsTopoPntPolI(); }
    // One vector per point: where it moves when every face at it moves
    // outward by one unit; zero for a point without polygons.
    void PntOffsetVecs(DynamicArray<Vec3<double>>& offsets) const;
    // Every point copied to position + offset * distance (copy of point i at
    // i + the former count), then per listed polygon (null: every slot) a
    // copy over the moved points with its attributes and UV entries; the
    // copies' indexes go to topList.
    void AddPolsFromLoops(DynamicArray<int>& topList, const DynamicArray<int>* polygons,
                          const DynamicArray<Vec3<double>>& offsets, double distance);
    // The whole extrusion: the copies, a side quadrilateral on every open
    // edge of a listed polygon of three or more points, UV coordinates over
    // the side bands when uv is active (its stretch mode becomes 1), then
    // the faces turned outward: with removeBase the bases go and the sides
    // flip, else for distance > 0 bases and sides flip, else the copies.
    // Null lists are internal, null polygons every slot, null offsets
    // PntOffsetVecs.
    void AddGridPols(DynamicArray<int>* topList, DynamicArray<int>* sideList, const DynamicArray<int>* polygons,
                     const DynamicArray<Vec3<double>>* offsets, bool removeBase, double distance, UVParams* uv,
                     bool gridAlongV);

    // Quads over polygons (PolysQuads.cpp). Both leave quad untouched when
    // they answer false.

    // Fits quad over polygon polI seen in cs: four outline corners (mode 1
    // the sharpest corners, else those nearest the bounding rectangle's),
    // ordered from the corner nearest the rectangle's minimum, or with a
    // shared edge (null, or its two mesh points) of the previous quad's side
    // so that the edge becomes side (side + 2) mod 4. cs is re-aimed along
    // the first side.
    bool FitQuad(QuadPolygon<double>& quad, CSys<double>& cs, int polI, int mode, const int* edge, int side);
    // The quad across side s of quad: on the one polygon there that is
    // neither quad's own nor in the grid.
    bool NextQuad(QuadPolygon<double>& next, const QuadPolygon<double>& quad,
                  const Container2D<QuadPolygon<double>>& grid, int s, int mode);
    // The same with the grid's polygons given as marks by polygon index
    // (MarkGridPols), for a caller that keeps them while its grid grows.
    bool NextQuad(QuadPolygon<double>& next, const QuadPolygon<double>& quad, const DynamicArray<bool>& taken, int s,
                  int mode);
    // NextQuad in two halves, for a caller that steps a whole line of quads:
    // the polygon NextQuad takes across side s of each of the count quads
    // (-1 where it answers false), with what the fits read, from the
    // incidence lists to the polygons' points, asked of memory for the whole
    // line at once; then the fit over the polygon found.
    void FindNextPols(int* polIs, const QuadPolygon<double>* const* quads, int count, int s,
                      const DynamicArray<bool>& taken) const;
    bool FitNextQuad(QuadPolygon<double>& next, const QuadPolygon<double>& quad, int polI, int s, int mode);
    // FitNextQuad for the count quads in turn, each next[k] over polIs[k]
    // across side s of quads[k], until one answers false: how many answered
    // true.
    int FitNextQuads(QuadPolygon<double>* const* next, const QuadPolygon<double>* const* quads, const int* polIs,
                     int count, int s, int mode);
    // One mark per polygon slot: true for those in a cell of grid.
    void MarkGridPols(DynamicArray<bool>& taken, const Container2D<QuadPolygon<double>>& grid) const;

    // The members, in this order.

    Elements* ex_elems;
    Container<Pol> m_pols;
    Container<Surf> m_surfs;
    Container<ShpInst> m_shpinsts;
    MeshUVMaps m_uvmaps;
    Points<double> m_pnts;
    // Built on demand by their users; they refer to this mesh's own members,
    // also in a copy.
    PolTopo<double, Pol> poltop{m_pols, m_pnts};
    SurfTopo surftop{m_surfs, m_pnts};

private:
    // After a loop edit: the topology dropped when built, the projection
    // dropped, and the removal list replayed on the UV entries.
    void AfterLoopEdit(int polI);
    void AfterLoopEdit(int polI, const DynamicArray<int>& removed);
    // Every point carried between the frame and the world, then the bounds.
    void MapByCs(const CSys<double>& cs, bool toworld);
    void AddPol(Pol* pol, int countplus);
};

// Every map appends a copy of its entry at polI (an empty entry when it
// does not reach polI), for a polygon copied to the end of the mesh.
void CopyIntArraysAt(MeshUVMaps& maps, int polI, int countplus);
// No polygon other than polI runs edge edgI of polI, in poltop (which must
// be built).
bool IsPolEdgUnshared(const PolTopo<double, Pol>& poltop, int polI, int edgI);
// Whether the side walls of an extrusion take base's edges in the order
// (next, this, moved this, moved next). A wall runs its base edge the other
// way round, so that the solid closes: true for every loop with an area,
// whatever corner it starts at (a frame from its first corners turns over
// at a reflex one). A loop without an area takes its projection's
// orientation, read in its own frame through scratch when it has none.
bool IsSideOrderAgainstLoop(const Points<double>& pnts, const Pol& base, DynamicArray<Vec2<double>>& scratch);
// n, a normal of loop from its first corners, turned over where the loop's
// area vector points the other way (as at a reflex first corner), so that
// it is the side the loop faces (the loop runs anticlockwise about it);
// unchanged, and false, for a loop without an area.
bool TurnToLoopArea(const Points<double>& pnts, const DynamicArray<int>& loop, Vec3<double>& n);
// The normal of the loop's first corner that spans a plane (a straight-through
// corner has none), in n; false, and n zero, where none does.
bool CalcLoopNormal(const Points<double>& pnts, const DynamicArray<int>& loop, Vec3<double>& n);
// That normal turned to the side the loop faces, whatever corner it starts
// at; the unit direction of the loop's area vector instead where the normal
// is more than 0.1 rad off it (a near-straight corner of a bent loop).
bool CalcLoopFacing(const Points<double>& pnts, const DynamicArray<int>& loop, Vec3<double>& n);
// The position of the shortest edge of ring (ring entry i to i + 1, the last
// edge back to the first only when closed), the first of equal lengths; 0
// with fewer than two edges compared, -1 for a store of fewer than two points.
int CalcShortestEdg(const Points<double>& pnts, const DynamicArray<int>& ring, bool closed);

// A frame whose k points against i x j: carried by it, a mesh is mirrored.
bool IsMirrorCSys(const CSys<double>& cs);

// Empties a mesh, every container keeping its memory: the point counts, the
// polygons, surfaces, shape instances, topology lists, UV maps.
void ClearPolygonSet(Polys& mesh);

// Removes from loop every index equal to its predecessor (cyclically), then,
// pass by pass, every run that walks out along edges and straight back; a
// loop left with two entries or fewer is emptied. Removed positions (as they
// stood at each removal) go to removed when given. The number of repeated
// indices plus back-tracking runs removed.
int TriangulatePolygon(DynamicArray<int>* removed, DynamicArray<int>& loop);

// Removes thin spikes of a loop: a corner, visited once, whose previous
// point lies within tol of the line to its next point, on the same side; the
// previous point goes too where it lies within tol of the next. Removed
// positions go to removed. A point that shared flags (by point index) is a
// corner of a neighbouring face as well: it goes only where the loop comes
// back through the very point before it, whose two edges then meet each
// other, so every edge the neighbours hold keeps its twin.
void RemoveLoopSpikes(DynamicArray<int>& removed, const Points<double>& pnts, DynamicArray<int>& loop, double tol,
                      const DynamicArray<bool>* shared = nullptr);

// Appends pntI's surface incidences that name a surface out does not hold
// yet, in list order; surftop must be built.
void PntIncidUniqueNurbs(const SurfTopo& surftop, int pntI, DynamicArray<SIEP>& out);

// Within one ring, a later index whose point lies closer than tol (each axis,
// strictly) to an earlier one's takes the earlier index; whether any did.
bool UnifyCloseRingPnts(const Points<double>& pnts, DynamicArray<int>& ring, double tol);

// The repair pass's step between polygons: for every pair p < q of the
// (filled) slots whose boxes meet within tol, q's corners that coincide with
// one of p's within tol take its index, in the order of the walk over all
// pairs, whose answer this gives; changed[q] is set to 1 when any did
// (changed covers the slots). Corners at a place that no other point comes
// within tol of take the walk's answer there at once; the pairs of the other
// corners are found through a grid of boxes.
void UnifyPntsBetweenPols(Container<Pol>& pols, DynamicArray<std::uint8_t>& changed, double tol);

// The miter of a and b: the point at distance |a| along a and |b| along b,
// in the plane square to n when n is given, else in the plane of a and b.
// Nearly parallel vectors (within 0.001 rad) and a zero one give a; every
// answer is finite.
void CalcBisector(Vec3<double>& out, const Vec3<double>& a, const Vec3<double>& b, const Vec3<double>* n);
// Up to three pairwise distinct directions among normals (at least one),
// index 0 first; their count.
int SelectDistinctNorms(const DynamicArray<Vec3<double>>& normals, DynamicArray<int>& out);
