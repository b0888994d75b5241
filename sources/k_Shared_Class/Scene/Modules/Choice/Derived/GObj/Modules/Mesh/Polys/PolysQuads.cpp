// Quads fitted over mesh polygons: four outline corners chosen and ordered
// so that a walk from quad to quad across their sides keeps the grid's
// direction.
#include <algorithm>
#include <limits>
#include <optional>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/UV/QuadPolygon.h"
#include "_KTL_/Data_Structures/Arrays/Container2D.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"

namespace {

using Pol2D = Polygon2D<Points<double>, double>;

// The first position of pntI in the outline, -1 when it is not on it.
int OutlinePos(const DynamicArray<int>& outline, int pntI)
{
    for (int k = 0; k < outline.Count(); k++)
        if (outline.Get(k) == pntI)
            return k;
    return -1;
}

// The outline point nearest to q in 2D, the first of equal distances.
int NearestPos(const Pol2D& pol2D, const Vec2<double>& q)
{
    int best = 0;
    double best_d = std::numeric_limits<double>::max();
    for (int k = 0; k < pol2D.polpntpos2D.Count(); k++) {
        const double d = (pol2D.polpntpos2D.Get(k) - q).Length();
        if (d < best_d) {
            best_d = d;
            best = k;
        }
    }
    return best;
}

// Corners by the corner-angle rule: the shared edge's points first, then the
// sharpest remaining corners. False when an edge point is off the outline.
bool CornersByAngle(DynamicArray<int>& corners, const Pol2D& pol2D, const DynamicArray<int>& outline,
                    const int* edge)
{
    const int L = outline.Count();
    DynamicArray<double> angles;
    for (int k = 0; k < L; k++)
        angles.AddItemToArray(pol2D.CornerAngle(k), L);
    if (edge != nullptr)
        for (int e = 0; e < 2; e++) {
            const int pos = OutlinePos(outline, edge[e]);
            if (pos < 0)
                return false;
            corners.AddItemToArray(pos, 4);
            angles.GetM(pos) = std::numeric_limits<double>::max();
        }
    while (corners.Count() < 4) {
        int best = 0;
        for (int k = 1; k < L; k++)
            if (angles.Get(k) < angles.Get(best))
                best = k;
        corners.AddItemToArray(best, 4);
        angles.GetM(best) = std::numeric_limits<double>::max();
    }
    return true;
}

// Corners by the rectangle rule: the outline points nearest the corners of
// the 2D bounding rectangle, a shared edge's points taking the place of the
// rectangle corners nearest them.
bool CornersByRectangle(DynamicArray<int>& corners, const Pol2D& pol2D, const DynamicArray<int>& outline,
                        const int* edge)
{
    const BBox2D<double>& box = pol2D.m_box;
    DynamicArray<Vec2<double>> rect;
    for (const Vec2<double>& c : {box.min, Vec2<double>(box.max.x, box.min.y), box.max,
                                  Vec2<double>(box.min.x, box.max.y)})
        rect.AddItemToArray(c, 4);
    if (edge != nullptr)
        for (int e = 0; e < 2; e++) {
            const int pos = OutlinePos(outline, edge[e]);
            if (pos < 0)
                return false;
            const Vec2<double>& q = pol2D.polpntpos2D.Get(pos);
            int nearest = 0;
            for (int r = 1; r < rect.Count(); r++)
                if ((rect.Get(r) - q).Length() < (rect.Get(nearest) - q).Length())
                    nearest = r;
            rect.GetM(nearest) = rect.Get(rect.LastI());
            rect.Reset(rect.Count() - 1);
            corners.AddItemToArray(pos, 4);
        }
    for (int r = 0; r < rect.Count(); r++)
        corners.AddItemToArray(NearestPos(pol2D, rect.Get(r)), 4);
    return true;
}

}  // namespace

int CalcShortestEdg(const Points<double>& pnts, const DynamicArray<int>& ring, bool closed)
{
    if (pnts.Count() < 2)
        return -1;
    const int n = ring.Count();
    const int edges = closed ? n : n - 1;
    int best = 0;
    double best_len = std::numeric_limits<double>::max();
    for (int i = 0; i < edges; i++) {
        const double len = (pnts.PntsArray().Get(ring.Get((i + 1) % n)).m_pos - pnts.PntsArray().Get(ring.Get(i)).m_pos)
                               .Length();
        if (len < best_len) {
            best_len = len;
            best = i;
        }
    }
    return best;
}

bool Polys::FitQuad(QuadPolygon<double>& quad, CSys<double>& cs, int polI, int mode, const int* edge, int side)
{
    Pol& pol = m_pols.GetM(polI);
    if (!pol.m_pol2D.IsObj())
        pol.Alloc2d();
    Container<DynamicArray<int>> loops;
    pol.ExtractLoops(loops, false, true);
    if (loops.Count() == 0 || loops.Get(0).Count() < 3)
        return false;
    DynamicArray<int>& positions = loops.GetM(0);
    if (!pol.PolOrientation())
        std::reverse(positions.m_array, positions.m_array + positions.Count());
    // The outline is made in the quad's own list, which is expected empty,
    // and emptied again on a false answer.
    DynamicArray<int>& outline = quad.m_pnt;
    outline.AllocArray(positions.Count());
    for (int k = 0; k < positions.Count(); k++)
        outline.GetM(k) = pol.PntI(positions.Get(k));
    const int L = outline.Count();
    // The projection serves the rectangle and angle rules and the first
    // quad's start; a later quad of three or four points does without it.
    std::optional<Pol2D> pol2D;
    if (L > 4 || edge == nullptr)
        pol2D.emplace(m_pnts, outline, true, true, false, &cs);

    int corners[4];
    if (L == 4) {
        for (int k = 0; k < 4; k++)
            corners[k] = k;
    } else if (L == 3) {
        // The corner opposite the shortest edge is doubled, so that the
        // zero side lies across from it.
        static const int doubled[3][4] = {{0, 1, 2, 2}, {0, 1, 2, 0}, {0, 1, 1, 2}};
        const int k = CalcShortestEdg(m_pnts, outline, true);
        for (int c = 0; c < 4; c++)
            corners[c] = doubled[k][c];
    } else {
        DynamicArray<int> chosen;
        const bool found = mode == 1 ? CornersByAngle(chosen, *pol2D, outline, edge)
                                     : CornersByRectangle(chosen, *pol2D, outline, edge);
        if (!found) {
            outline.ResetMemArray();
            return false;
        }
        for (int c = 0; c < 4; c++)
            corners[c] = chosen.Get(c);
        std::sort(corners, corners + 4);
    }

    int shift = 0;
    if (edge == nullptr) {
        // The corner nearest the rectangle's minimum comes first.
        int first = 0;
        for (int c = 1; c < 4; c++)
            if ((pol2D->polpntpos2D.Get(corners[c]) - pol2D->m_box.min).Length() <
                (pol2D->polpntpos2D.Get(corners[first]) - pol2D->m_box.min).Length())
                first = c;
        shift = (4 - first) % 4;
    } else {
        int N = -1;
        for (int k = 0; k < 4 && N < 0; k++) {
            if (outline.Get(corners[k]) != edge[0])
                continue;
            if (outline.Get(corners[(k + 1) % 4]) == edge[1])
                N = k;
            else if (outline.Get(corners[(k + 3) % 4]) == edge[1])
                N = (k + 3) % 4;
        }
        shift = ((side + 2) % 4 + 4 - N) % 4;
    }
    int rotated[4];
    for (int i = 0; i < 4; i++)
        rotated[(i + shift) % 4] = corners[i];

    quad.m_polI = polI;
    quad.m_polpntI.AddArrayToArray(positions.m_array, positions.Count(), positions.Count());
    quad.m_corner.Alloc(4);
    for (int i = 0; i < 4; i++)
        quad.m_corner.GetM(i) = rotated[i];
    cs.SetFromPntPntZ(m_pnts.PntsArray().Get(outline.Get(rotated[0])).m_pos,
                      m_pnts.PntsArray().Get(outline.Get(rotated[1])).m_pos, cs.m_k);
    return true;
}

void Polys::MarkGridPols(DynamicArray<bool>& taken, const Container2D<QuadPolygon<double>>& grid) const
{
    taken.AllocArray(m_pols.Count());
    for (int i = 0; i < taken.Count(); i++)
        taken.GetM(i) = false;
    for (int u = 0; u < grid.CountU(); u++)
        for (int v = 0; v < grid.CountV(); v++) {
            // An empty cell holds no polygon.
            const QuadPolygon<double>* cell = grid.GetItemP(u, v);
            if (cell != nullptr && cell->m_polI >= 0 && cell->m_polI < taken.Count())
                taken.GetM(cell->m_polI) = true;
        }
}

bool Polys::NextQuad(QuadPolygon<double>& next, const QuadPolygon<double>& quad,
                     const Container2D<QuadPolygon<double>>& grid, int s, int mode)
{
    DynamicArray<bool> taken;
    MarkGridPols(taken, grid);
    return NextQuad(next, quad, taken, s, mode);
}

bool Polys::NextQuad(QuadPolygon<double>& next, const QuadPolygon<double>& quad, const DynamicArray<bool>& taken,
                     int s, int mode)
{
    // The side's first two points without listing the side: a side from a
    // corner to the same corner has only the one.
    const int first = quad.m_corner.Get(s);
    DynamicArray<SIEP> candidates;
    if (first != quad.m_corner.Get((s + 1) % quad.m_corner.Count()))
        poltop.TwoPntIncidPolys(quad.m_pnt.Get(first), quad.m_pnt.Get((first + 1) % quad.m_pnt.Count()), candidates,
                                false);
    // Which candidates go does not depend on the order of removal, so one
    // pass over the few candidates stands for a pass over every cell.
    for (int i = candidates.Count() - 1; i >= 0; i--) {
        const int polI = candidates.Get(i).m_surfI;
        if (polI == quad.m_polI || (polI >= 0 && polI < taken.Count() && taken.Get(polI))) {
            candidates.GetM(i) = candidates.Get(candidates.LastI());
            candidates.Reset(candidates.Count() - 1);
        }
    }
    if (candidates.Count() != 1)
        return false;

    const int polI = candidates.Get(0).m_surfI;
    int edge[2];
    quad.CalcEdgEndPnts(edge[0], edge[1], s);
    Vec3<double> n;
    m_pnts.CalcIndexedPolygonNormal(m_pols.Get(polI).m_polpnt, n);
    const Vec3<double>& e0 = m_pnts.PntsArray().Get(edge[0]).m_pos;
    const Vec3<double>& e1 = m_pnts.PntsArray().Get(edge[1]).m_pos;
    CSys<double> cs;
    cs.m_k = n;
    cs.m_o = s < 2 ? e0 : e1;
    Vec3<double> along = s < 2 ? e1 - e0 : e0 - e1;
    along.Normalize();
    if (s % 2 == 0) {
        cs.m_i = along;
        cs.m_j = n.Cross(along);
        cs.m_j.Normalize();
    } else {
        cs.m_j = along;
        cs.m_i = along.Cross(n);
        cs.m_i.Normalize();
    }
    return FitQuad(next, cs, polI, mode, edge, s);
}
