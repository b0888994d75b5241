// QuadUVUtil: the quad UV utility. Its quad tool lays a grid of cells over
// polygons of an editable mesh, starting at the clicked polygon; every run
// writes one UV map over the grid's polygons, U along the grid's rows and V
// along its columns, measured by the chord lengths between the grid's nodes.
//
// The grid convention: cell (i, j) has corner 0 at node (i, j), 1 at
// (i + 1, j), 2 at (i + 1, j + 1) and 3 at (i, j + 1); a grid of countU x
// countV cells has (countU + 1) x (countV + 1) nodes.
#pragma once

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/UV/QuadPolygon.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/UV/UVMap.h"
#include "Scene/Modules/Choice/Derived/Util/Util.h"
#include "_KTL_/Data_Structures/Arrays/Container2D.h"
#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"

class Elements;

class QuadUVUtil : public Util {
    CELL_HEAD_CLASS_ABSTRACT(QuadUVUtil, Util)

    using QuadCells = Container2D<QuadPolygon<double>>;

    // The mesh point of every node. The grid needs a cell.
    static void AllocIndexGrid(DynamicGrid<int>& grid, const QuadCells& cells);
    // Per node the distance travelled from the first node of its column
    // line (U) and of its row line (V), through the nodes' points.
    static void CalcGridParams(DynamicGrid<Vec2<double>>& dist, const QuadCells& cells, const Points<double>& pnts);
    // The corners of the cells' polygons that have no coordinate yet get one
    // interpolated in a triangle of their cell's corners.
    static void MapGridUV(MeshUVMap& map, const QuadCells& cells, const Polys& mesh);
    // The cells turned a quarter (orient), then mirrored along U and V.
    static void ArrangeGrid(QuadCells& cells, bool orient, bool flip_u, bool flip_v);
    // Maps the grid's polygons of mesh into the map named name, rebuilt on
    // a copy of the mesh, and writes them into sink; with a material index
    // they are written as new elements of that material.
    static void MapCellsUV(const Polys& mesh, Elements& sink, const QuadCells& grid, const char* name, const UVParams& params, bool orient,
                           bool flip_u, bool flip_v, int matI);
};
