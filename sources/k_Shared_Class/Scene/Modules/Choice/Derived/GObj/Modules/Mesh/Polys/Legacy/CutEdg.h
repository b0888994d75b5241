// CutEdg: a working copy of a mesh with the tables of one cut along straight
// cut edges, drawn where the mesh meets another mesh (booleans) or where
// curves lie in its polygons' planes (curve cuts).
//
// A cut edge joins two cut points. Cut point i below the mesh's point count
// is mesh point i; higher cut points are new, lying on polygon edges or
// inside polygons. The tables answer without searching the mesh where each
// new point lies, which cut edges end at each point and which cut points
// each polygon holds:
// - cutpnt: the position of every cut point;
// - pntpos: per new cut point, every place it lies (polygon, edge or -1,
//   parameter); a point on an edge shared by two polygons has a record in
//   each; rows of mesh points stay empty;
// - pntedg: per point, the cut edges ending there and at which end;
// - edgpnt0, edgpnt1: the two ends of each cut edge (its index);
// - poledgpnt: per polygon, the new cut points on its edges, each once;
// - polinpnt: per polygon, the cut points inside it;
// - polcut: whether a cut touches each polygon.
// The tables of new points and of cut edges grow by their own size: a mesh
// of few points (a wall's box) cut by a finely divided drill adds thousands
// of points one by one, and a step of the mesh's point count copied every
// table at each few of them.
//
// Three stages share the tables: registering the cut segments (of two
// meshes at once, so that both number the same cut edges alike, or of
// curves), cutting every touched polygon along its cut edges into a result
// mesh, and splitting a result into pieces, classifying them against the
// other mesh and welding the two results. The mesh topology, built by the
// constructor, must stay in step with the polygons throughout.
#pragma once

#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/BBtree.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Legacy/PNTEDGPARAMPARAM.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray2D.h"

// Where a new cut point lies: on edge edg of polygon pol at param (0 at the
// edge's first corner), or inside pol (edg -1, param -1).
struct st_POLEDGPARAM {
    int32_t pol;
    int32_t edg;
    double param;
};

// Cut edge edg ends at the point: its first end (pnti 0) or second (1).
struct EDGPNTI {
    int32_t edg;
    int32_t pnti;
};

class CutEdg : public Polys {
public:
    // A copy of src (with reset its points are new points; with cs mapped
    // from cs to world), tables reset, every polygon projected, the
    // topology built.
    CutEdg(const Polys& src, bool reset, const CSys<double>* cs);
    ~CutEdg() override;

    // Cut tables

    // Empties every table (storage kept) and reloads cutpnt from the mesh.
    void ResetTables();
    int MeshPntCount() const { return m_pnts.Count(); }
    int CutEdgCount() const { return edgpnt0.Count(); }
    // New point p lies on edge edg of polygon polI at t, and so on every
    // polygon sharing that edge; or inside polI for edg -1.
    void RegisterPnt(int polI, int p, int edg, double t);
    // p leaves every polygon row listing it; its places are forgotten.
    void UnlinkPnt(int p);
    // Every cut-edge end at p moves to n; with n -1 and rec, p is registered
    // again at rec instead. A mesh point is left alone.
    void ReplacePnt(int p, int n, const st_POLEDGPARAM* rec);
    // A cut edge on polygon polI from r0's point to r1's; a record without a
    // point gets a new one (written back). The edge's index.
    int AddCutEdg(int polI, PNTEDGPARAMPARAM& r0, PNTEDGPARAMPARAM& r1);
    bool HasCutEdg(int a, int b) const { return FindCutEdg(a, b) != -1; }
    // The first cut edge at a (in a's row) joining it to b; -1 when none.
    int FindCutEdg(int a, int b) const;
    // The point of this table at the same end of the first cut edge at
    // other's point p that this table also has; -1 when none.
    int CorrespondingPnt(const CutEdg& other, int p) const;
    // The first cut point inside polI (on its edges; edg is not looked at)
    // within tol of x in each coordinate; -1 when none.
    int FindInnerPnt(int polI, const Vec3<double>& x, double tol) const;
    int FindEdgPnt(int polI, int edg, const Vec3<double>& x, double tol) const;
    // Whether p has a place on polI; the first one.
    const st_POLEDGPARAM* FindPntPos(int p, int polI) const;
    int PntEdgCount(int p) const { return RowCount(pntedg, p); }

    // Registering cut segments

    // Every segment along which a polygon of B (its box tree) crosses one of
    // this mesh's polygons, in both tables.
    void MarkCutPols(CutEdg& B, const BBtree<Pol>& tree, double tol);
    // Cut edge k of both tables split at every new cut point of both that
    // lies on it within tol, away from its ends: the point also lies on the
    // polygons holding the edge (on one's edge where it lies there), so that
    // each polygon's cut edges meet only at their ends. Edges come last.
    void SplitCutEdgsAtPnts(CutEdg& B, double tol);
    // Each listed polygon of B not lying in the plane of polygon a of A is
    // cut by that plane.
    static void CutPolByPols(CutEdg& B, const DynamicArray<int>& list, CutEdg& A, int a, double tol);
    // Polygon b of B cut by the plane of polygon a of A; the pieces of the
    // cut line inside b are registered.
    static void CutPlaneSegs(int b, int a, CutEdg& B, CutEdg& A, double tol);
    // Segment P0-P1, given on polygon b of B (free points with b -1), clipped
    // to polygon a of this mesh and registered piecewise here and on B. The
    // records get the cut points found or made.
    void BuildBasePols(int a, CutEdg& B, int b, PNTEDGPARAMPARAM& P0, PNTEDGPARAMPARAM& P1, double tol);
    // A segment end on edge C.edg of polygon o of O, with its record R on
    // polygon s of this mesh: an existing cut point for it, in R and C. A
    // point of a polygon beside s is taken only within tol of the end.
    void solveCutEdgBasePol_FindExisting(int s, CutEdg& O, int o, PNTEDGPARAMPARAM& R, PNTEDGPARAMPARAM& C,
                                         double tol);
    // Swaps neighbouring crossings at one place on distant edges of polPI so
    // that inside and outside pieces alternate.
    void FixCrossingOrder(int polI, DynamicArray<PNTEDGPARAMPARAM>& X, double tol) const;
    // x's foot on edge edg of polI as a parameter in [0, 1]; 0 for a
    // degenerate edge.
    double EdgParam(int polI, int edg, const Vec3<double>& x) const;
    // Appends every edge of polI joining the same two points as edg.
    void SameEdges(int polI, DynamicArray<int>& out, int edg) const;

    // Cutting polygons

    // out (empty, on this mesh's sink) gets this mesh's points, then one
    // new point per new cut point, this mesh's UV maps by name and the new
    // polygons of every touched polygon; list gets the touched polygons.
    // With orient the new polygons lose their spikes and face their source.
    // False when a new polygon's holes could not all be joined into it.
    bool CutPolsByEdges(Polys& out, DynamicArray<int>& list, bool orient, double tol) const;

    // Pieces

    // R (this mesh's cut result, topology built) falls apart along the cut
    // edges into pieces: each with all of R's points and its polygons, the
    // cut edges bounding it (edges) and the points of its polygons that end
    // no cut edge (a row of free). Marks R's points on cut edges as new.
    void SplitPieces(Container<Polys>& pieces, DynamicArray2D<int, 1, 1>& free,
                     Container<DynamicArray<int>>& edges, Polys& R) const;
    // The same pieces as lists of R's polygons, with no copies: label gets
    // each polygon's piece (-1 for none). What a cut of many pieces takes:
    // a copy of R's points for each would grow with their product.
    void SplitPieceLists(Container<DynamicArray<int>>& lists, DynamicArray<int>& label,
                         DynamicArray2D<int, 1, 1>& free, Container<DynamicArray<int>>& edges, Polys& R) const;
    // Appends every untouched polygon reached from the points through
    // shared points without crossing a flagged polygon; flags them.
    void FloodUncutPols(DynamicArray<int>& out, const int* pnts, int n);
    // R (B's cut result) indexes this mesh's points: B's cut points become
    // this mesh's, R's other points are appended.
    void UnifyPointsAobj_withBobj(const CutEdg& B, Polys& R);
    // Where cut point p must lie to keep this mesh's polygons in their
    // planes: a mesh point where it is; a new point at its foot on its edge
    // or in its polygon's plane, when the other table has it at a corner of
    // its own (corner). False where this mesh does not hold it.
    bool HeldPos(int p, bool corner, Vec3<double>& at) const;

    // The members, in this order.

    VectorArray<Vec3<double>, double> cutpnt;
    DynamicArray2D<st_POLEDGPARAM, 1, 4> pntpos;
    DynamicArray2D<EDGPNTI, 1, 4> pntedg;
    DynamicArray<int> edgpnt0;
    DynamicArray<int> edgpnt1;
    DynamicArray2D<int, 1, 16> poledgpnt;
    DynamicArray2D<int, 1, 16> polinpnt;
    DynamicArray<bool> polcut;

private:
    // The item count of row r, 0 beyond the row table.
    template <class T, int A, int B>
    static int RowCount(const DynamicArray2D<T, A, B>& rows, int r)
    {
        return r >= 0 && r < rows.count_mem ? rows.countII[r] : 0;
    }
    template <class T, int A, int B>
    static void ResetRows(DynamicArray2D<T, A, B>& rows)
    {
        for (int r = 0; r < rows.count_mem; r++)
            rows.countII[r] = 0;
        rows.count = 0;
    }
    // Removes p from row r by moving the row's last item to its place;
    // false when the row does not hold p.
    static bool RemoveFromRow(DynamicArray2D<int, 1, 16>& rows, int r, int p);
};

// Where piece P of X's cut lies against Q, the other mesh Y's cut result:
// 2 inside, 4 outside (or undecided), 3 on Q's surface facing the same way,
// 5 facing the other way. list: P's cut edges. P and Q need their topology.
int booleanAB(Polys& P, Polys& Q, const DynamicArray<int>& list, const CutEdg& X, const CutEdg& Y);
// The same for piece number piece of X's cut result R, whose polygons label
// names by piece (SplitPieceLists); R needs its topology.
int booleanAB(Polys& R, const DynamicArray<int>& label, int piece, Polys& Q, const DynamicArray<int>& list,
              const CutEdg& X, const CutEdg& Y);
