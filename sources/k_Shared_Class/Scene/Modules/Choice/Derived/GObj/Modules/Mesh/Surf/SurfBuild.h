// Builders of surfaces on a mesh's surface list: four-sided patches, rail
// lofts, and the list's own appending. New surfaces refer to the mesh's point
// store and keep their attributes at -1; the caller sets them.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"
#include "_KTL_/Data_Structures/Smart/SObject.h"
#include "_KTL_/Geometry/CSys.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/SUR/NurbsSurface.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/Surf.h"

// Appends surf (owned from now on), the list growing by countplus when full;
// its index.
inline int AppendSurf(Container<Surf>& surfs, Surf* surf, int countplus)
{
    surfs.m_array = MoveItemToCont(surfs.m_array, surfs.m_count, surfs.m_count_mem, surf, countplus);
    return surfs.Count() - 1;
}

// The top-edge table of an extrusion: one slot per topology edge, null or
// empty until the first surface to extrude that edge puts its top edge there
// (in the topology edge's direction); its neighbours take it over.
const BaseSegment<double>* TopEdg(const Container<Container<BaseSegment<double>>>& top, int x);
// Puts seg (owned from now on) into slot x, which holds none; a shorter
// table is lengthened with null slots, its room growing by edgcount.
void SetTopEdg(Container<Container<BaseSegment<double>>>& top, int x, int edgcount, BaseSegment<double>* seg);
// A new clone of seg, reversed when reversed.
BaseSegment<double>* CloneReversed(const BaseSegment<double>& seg, bool reversed);

// -1 degenerate (fewer than three points, all within tol of the first or of
// one line through it), 0 planar within tol, 1 not planar.
int ClassifyPlanar(const DynamicArray<Vec3<double>>& pos, double tol);

// Fills the region bounded by four sides, each a chain running on from the
// last: one flat surface when every boundary point lies in one plane, else
// one patch per segment of the two chains between two single-segment rails
// (flat where its own boundary is planar, NURBS otherwise), neighbours
// sharing their cross boundaries. Every new surface's index goes to indices.
// The one flat surface takes the sides' segments over (their entries become
// empty, those it leaves out stay); the patches copy them.
void CreatePatch(Container<Surf>& surfs, Points<double>& points, DynamicArray<int>& indices,
                 Container<BaseSegment<double>> (&sides)[4], double tol);
// The same, for a caller that has gathered the boundary points already: the
// sides' control points in order, each side's segments but the last without
// their last point, as SegsToPnts gives them.
void CreatePatch(Container<Surf>& surfs, Points<double>& points, DynamicArray<int>& indices,
                 Container<BaseSegment<double>> (&sides)[4], const DynamicArray<Vec3<double>>& boundary, double tol);

// How the points turn in XY: 1 anticlockwise, 0 clockwise, -1 neither (or
// fewer than three points).
int CalcChainTurn(const DynamicArray<Vec3<double>>& pos);

// Every patch of the grid, row by row, becomes an NSurf owning it; the
// grid's references are emptied. Empty references are skipped.
void AddNSurfsFromGrid(Container<Surf>& surfs, DynamicGrid<SObject<NurbsSurface<double>>>& grid);

// The profile (a chain in its XY plane) placed at every station of every
// path piece and skinned into one NURBS surface per profile segment and
// piece, neighbours sharing their seams, facing out; an open rail and a
// closed profile get two flat caps. scales: one (scale, angle) pair per
// piece, or empty.
void CreateRailLoft(Container<Surf>& surfs, Points<double>& points, const Container<DynamicArray<CSys<double>>>& frames,
                    const VectorArray<Vec2<double>, double>& scales, int closedRail,
                    const Container<BaseSegment<double>>& profile, double prof_Yratio, bool closedProfile,
                    const Vec2<double>& origin);
