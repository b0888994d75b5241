// The quad UV utility's mapping of its grid: the node grids, the turn and
// mirrors of the grid, the coordinates of the cells' other points, and the
// run over one edited mesh.
#include <cmath>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/Elements.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/QuadUVUtil.h"
#include "_KTL_/Data_Structures/Arrays/Modules/RepositionFunc.h"
#include "_KTL_/Geometry/PntSeg2D.h"

namespace {

using QuadCells = QuadUVUtil::QuadCells;

const QuadPolygon<double>& CellAt(const QuadCells& cells, int u, int v)
{
    const QuadPolygon<double>* cell = cells.GetItemP(u, v);
    ASRT(cell!=NULL);
    return *cell;
}

// The mesh point at corner k of the cell.
int CornerPnt(const QuadPolygon<double>& cell, int k)
{
    return cell.m_pnt.Get(cell.m_corner.Get(k));
}

// The position in the cell polygon's own corner list at corner k.
int CornerPos(const QuadPolygon<double>& cell, int k)
{
    return cell.m_polpntI.Get(cell.m_corner.Get(k));
}

void SwapCorners(QuadPolygon<double>& cell, int a, int b)
{
    const int t = cell.m_corner.Get(a);
    cell.m_corner.GetM(a) = cell.m_corner.Get(b);
    cell.m_corner.GetM(b) = t;
}

double PntDist(const Points<double>& pnts, int a, int b)
{
    return (pnts.PntsArray().Get(a).m_pos - pnts.PntsArray().Get(b).m_pos).Length();
}

} // namespace

void QuadUVUtil::AllocIndexGrid(DynamicGrid<int>& grid, const QuadCells& cells)
{
    const int cu = cells.CountU();
    const int cv = cells.CountV();
    ASRT(cu>0 && cv>0);
    grid.Alloc(cu + 1, cv + 1);
    for (int i = 0; i < cu; i++)
        for (int j = 0; j < cv; j++)
            grid.GetM(i, j) = CornerPnt(CellAt(cells, i, j), 0);
    for (int i = 0; i < cu; i++)
        grid.GetM(i, cv) = CornerPnt(CellAt(cells, i, cv - 1), 3);
    for (int j = 0; j < cv; j++)
        grid.GetM(cu, j) = CornerPnt(CellAt(cells, cu - 1, j), 1);
    grid.GetM(cu, cv) = CornerPnt(CellAt(cells, cu - 1, cv - 1), 2);
}

void QuadUVUtil::CalcGridParams(DynamicGrid<Vec2<double>>& dist, const QuadCells& cells, const Points<double>& pnts)
{
    const int cu = cells.CountU();
    const int cv = cells.CountV();
    dist.Alloc(cu + 1, cv + 1);
    for (int i = 0; i <= cu; i++)
        for (int j = 0; j <= cv; j++) {
            Vec2<double>& d = dist.GetM(i, j);
            d.x = 0;
            d.y = 0;
            if (i > 0) {
                const QuadPolygon<double>& c = j == 0 ? CellAt(cells, i - 1, 0) : CellAt(cells, i - 1, j - 1);
                const int a = j == 0 ? 0 : 3;
                const int b = j == 0 ? 1 : 2;
                d.x = dist.Get(i - 1, j).x + PntDist(pnts, CornerPnt(c, a), CornerPnt(c, b));
            }
            if (j > 0) {
                const QuadPolygon<double>& c = i == 0 ? CellAt(cells, 0, j - 1) : CellAt(cells, i - 1, j - 1);
                const int a = i == 0 ? 0 : 1;
                const int b = i == 0 ? 3 : 2;
                d.y = dist.Get(i, j - 1).y + PntDist(pnts, CornerPnt(c, a), CornerPnt(c, b));
            }
        }
}

void QuadUVUtil::MapGridUV(MeshUVMap& map, const QuadCells& cells, const Polys& mesh)
{
    for (int i = 0; i < cells.CountU(); i++)
        for (int j = 0; j < cells.CountV(); j++) {
            const QuadPolygon<double>& cell = CellAt(cells, i, j);
            const Pol* pol = mesh.PolP(cell.m_polI);
            ASRT(pol!=NULL);
            ASRT(pol->m_pol2D.IsObj());
            const DynamicArray<Vec2<double>>& p2d = pol->m_pol2D.Obj().polpntpos2D;
            const int tri[2][3] = {{CornerPos(cell, 0), CornerPos(cell, 3), CornerPos(cell, 2)},
                                   {CornerPos(cell, 2), CornerPos(cell, 1), CornerPos(cell, 0)}};
            DynamicArray<int>& entry = map.m_pols.GetM(cell.m_polI);
            for (int k = 0; k < pol->Count(); k++) {
                if (entry.Get(k) != -1)
                    continue;
                const Vec2<double>& p = p2d.Get(k);
                const Vec2<double>& a0 = p2d.Get(tri[0][0]);
                const Vec2<double>& a1 = p2d.Get(tri[0][1]);
                const Vec2<double>& a2 = p2d.Get(tri[0][2]);
                const double s = (a1.x - a0.x) * (a2.y - a1.y) - (a1.y - a0.y) * (a2.x - a1.x);
                const bool in_a = s > 0 ? IsPntInTriangle2D(p, a0, a1, a2) : IsPntInTriangle2DRev(p, a0, a1, a2);
                const int* t = tri[in_a ? 0 : 1];
                const Vec2<double>& a = p2d.Get(t[0]);
                const Vec2<double>& b = p2d.Get(t[1]);
                const Vec2<double>& c = p2d.Get(t[2]);
                Vec2<double> uv;
                map.EvalTriUV(uv, cell.m_polI, p, t[0], t[1], t[2], a, b, c);
                // A triangle without area has no weights, and one of almost
                // none may overflow them: the point takes its first corner's.
                const bool flat = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y) == 0;
                if ((flat || !std::isfinite(uv.x) || !std::isfinite(uv.y)) && entry.Get(t[0]) != -1 &&
                    entry.Get(t[1]) != -1 && entry.Get(t[2]) != -1)
                    uv = map.m_uv.Get(entry.Get(t[0]));
                entry.GetM(k) = map.m_uv.AddItemToArray(uv, pol->Count());
            }
        }
}

void QuadUVUtil::ArrangeGrid(QuadCells& cells, bool orient, bool flip_u, bool flip_v)
{
    const int cu = cells.CountU();
    const int cv = cells.CountV();
    if (orient) {
        QuadCells turned;
        turned.Alloc(cv, cu);
        for (int i = 0; i < cu; i++)
            for (int j = 0; j < cv; j++) {
                QuadPolygon<double>* cell = cells.m_array[i][j];
                if (cell != nullptr)
                    ShiftArrayFnc(cell->m_corner, cell->m_corner.Count(), -1);
                turned.SetItemP(j, cu - 1 - i, cell);
                cells.m_array[i][j] = nullptr;
            }
        cells.DeleteAll();
        cells.Alloc(cv, cu);
        for (int i = 0; i < cv; i++)
            for (int j = 0; j < cu; j++) {
                cells.SetItemP(i, j, turned.m_array[i][j]);
                turned.m_array[i][j] = nullptr;
            }
    }
    const int rows = cells.CountU();
    const int cols = cells.CountV();
    if (flip_u) {
        for (int i = 0; i < rows; i++)
            for (int j = 0; j < cols; j++)
                if (QuadPolygon<double>* cell = cells.m_array[i][j]) {
                    SwapCorners(*cell, 0, 1);
                    SwapCorners(*cell, 2, 3);
                }
        for (int i = 0; i < rows / 2; i++) {
            QuadPolygon<double>** row = cells.m_array[i];
            cells.m_array[i] = cells.m_array[rows - 1 - i];
            cells.m_array[rows - 1 - i] = row;
        }
    }
    if (flip_v) {
        for (int i = 0; i < rows; i++) {
            QuadPolygon<double>** row = cells.m_array[i];
            for (int j = 0; j < cols; j++)
                if (row[j] != nullptr) {
                    SwapCorners(*row[j], 0, 3);
                    SwapCorners(*row[j], 1, 2);
                }
            for (int j = 0; j < cols / 2; j++) {
                QuadPolygon<double>* t = row[j];
                row[j] = row[cols - 1 - j];
                row[cols - 1 - j] = t;
            }
        }
    }
}

void QuadUVUtil::MapCellsUV(const Polys& mesh, Elements& sink, const QuadCells& grid, const char* name,
                            const UVParams& params, bool orient, bool flip_u, bool flip_v, int matI)
{
    Polys copy(mesh, false, nullptr);
    copy.poltop.AllocPntPolI();
    for (int p = 0; p < copy.m_pols.Count(); p++)
        if (copy.m_pols.IsObj(p) && copy.m_pols.Get(p).m_pol2D.IsEmpty())
            copy.m_pols.GetM(p).Alloc2d();
    MeshUVMap& map = UVMaps::FindOrAddUVMap(copy.m_uvmaps, name);
    map.ResetPolys(copy);

    QuadCells cells(grid);
    ArrangeGrid(cells, orient, flip_u, flip_v);
    DynamicGrid<int> index;
    AllocIndexGrid(index, cells);
    DynamicGrid<Vec2<double>> dist;
    CalcGridParams(dist, cells, copy.m_pnts);
    map.MapQuadGrid(index, dist, &cells, copy, params);
    MapGridUV(map, cells, copy);

    DynamicArray<int> list;
    for (int i = 0; i < cells.CountU(); i++)
        for (int j = 0; j < cells.CountV(); j++)
            list.AddItemToArray(CellAt(cells, i, j).m_polI, cells.CountU() * cells.CountV());
    // The polygon written again takes the place of its element's faces.
    for (int k = 0; k < list.Count(); k++) {
        const int elem = copy.m_pols.Get(list.Get(k)).Attr1;
        if (elem != -1)
            sink.DeleteElem(elem);
    }
    if (matI != -1)
        for (int k = 0; k < list.Count(); k++) {
            Pol& pol = copy.m_pols.GetM(list.Get(k));
            pol.Attr1 = -1;
            pol.Attr3 = matI;
        }
    sink.WritePolys(copy.m_pols, copy.m_uvmaps, &list);
}
