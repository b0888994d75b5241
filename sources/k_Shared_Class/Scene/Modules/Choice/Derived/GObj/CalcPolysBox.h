// CalcPolysBox: the outline of what an object has in an axis plane, for the
// slabs and roofs that fill it. The plane's normal is frame's third axis,
// which must lie within tol of an axis of the object's frame: its view code
// (0 to 5: +X, +Y, +Z, -X, -Y, -Z, the first match in that order) is the
// plane mode of the curve groups.
#pragma once

#include <utility>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumCells.h"
#include "_KTL_/Geometry/BBox.h"
#include "_KTL_/Geometry/CSys.h"

// The view code of direction k, -1 when none is within tol.
int CalcPlaneAxis(const Vec3<double>& k, double tol);

// Appends to out, which holds neither curves nor points, the curves that
// Curs::Join makes of the lines of edges (pairs of indices of pnts, each a
// line from its first point to its second, in order): the same store,
// curves, segments and closed states. by_x holds the points the edges use,
// sorted along x. False, out untouched, where that join would do more than
// meet the lines at their shared points (lines whose ends or points lie
// within tol of one another, tol not positive, a point not finite, no edge).
bool JoinOutline(Curs& out, const DynamicArray<Pnt<double>>& pnts, const std::vector<std::pair<int, int>>& edges,
                 const std::vector<std::pair<double, int>>& by_x, double tol);

// out is the box of object's mesh and curves, inactive (and nothing else
// done) when k has no view code or the object has neither. The plane is put
// through that box at the end mode selects (1: the end along k, any other:
// the end against it); target's curve set becomes the closed outlines of
// what lies in it: the boundary of the union of the object's polygons and
// surfaces lying within tol of it (an edge two of them share is no
// outline) and the object's curves lying in it, joined within tol and
// walked into loops. target's curve groups are left as they grouped those
// curves: grouping the new curve set again gives the same groups.
void CalcPolysBox(BBox<double>& out, GObj& target, GObj& object, const ec_FloorMode& mode,
                  const CSys<double>& frame, double tol);
