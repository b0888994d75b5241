// Joining the holes of a polygon into one loop of point indices, the older
// way: every hole gets one bridge, an edge from an outer corner (or from a
// corner of a hole bridged before) to one of its corners, that crosses no
// ring and no other bridge; the walk then runs around the outer ring and
// over each bridge around its hole and back, so every bridge point appears
// twice. The rings are projections in one frame; tol is a length in it.
//
// Marks: one entry per outer corner and, per hole, one per hole corner: the
// number of the bridge that ends there, or -1. Bridge records: (first ring,
// second ring) as hole indices, -1 for the outer ring: (-1, h) a bridge from
// the outer ring to hole h, (h, k) one from hole h to hole k bridged before.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray2D.h"
#include "_KTL_/Geometry/PntT.h"
#include "_KTL_/Geometry/Polygon2D.h"
#include "_KTL_/Geometry/Vec.h"

// The joined loop, into an empty island_polpnt: the outer index list alone
// without holes. A hole that no bridge reaches is left out of the loop.
void AddPolHolesTemplate(DynamicArray<int>& island_polpnt, const Polygon2D<Points<double>, double>& outer,
                         const Container<Polygon2D<Points<double>, double>>& holes, double tol);
// Bridges nearest first: each hole from the outer corners in order of their
// distance to its box centre, then holes left over from holes bridged
// before. Answers the number of bridges made.
int AllocHoleConnections(const Polygon2D<Points<double>, double>& outer,
                         const Container<Polygon2D<Points<double>, double>>& holes, DynamicArray<int>& outer_marks,
                         DynamicArray2D<int, 1, 1>& hole_marks, DynamicArray<Vec2<int>>& connections, double tol);
// Record k is (k, distance from p to corner k), sorted ascending by distance.
void SortPntsByDist(DynamicArray<PntT<double>>& out, const Polygon2D<Points<double>, double>& pol,
                    const Vec2<double>& p);
