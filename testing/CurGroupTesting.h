// Curve sets of lines for the curve-group tests, oracle and benchmark: lines
// in chosen orders and directions, shuffled k x k grids of unit cells, loop
// areas and point lists, and the grouping done by the plain walk throughout.
#pragma once

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/CurGroup.h"

namespace orbak_testing {

struct GridLine {
    Vec3<double> a;
    Vec3<double> b;
};

// lines[order[i]] for each i, reversed where bit i (below 31) of dirs is set.
inline void AddGridLines(Curs& curs, const std::vector<GridLine>& lines, const std::vector<int>& order, int dirs)
{
    for (std::size_t i = 0; i < order.size(); i++) {
        const GridLine& l = lines[std::size_t(order[i])];
        if (i < 31 && ((dirs >> i) & 1) != 0)
            curs.AddLine(l.b, l.a, int(i), int(order.size()));
        else
            curs.AddLine(l.a, l.b, int(i), int(order.size()));
    }
}

// The 2k(k + 1) unit lines of a k x k grid from the origin.
inline std::vector<GridLine> GridOfLines(int k)
{
    std::vector<GridLine> lines;
    for (int i = 0; i <= k; i++) {
        for (int j = 0; j < k; j++) {
            lines.push_back({Vec3<double>(j, i, 0), Vec3<double>(j + 1, i, 0)});
            lines.push_back({Vec3<double>(i, j, 0), Vec3<double>(i, j + 1, 0)});
        }
    }
    return lines;
}

// The grid's lines in a random order, each in a random direction.
inline void AddShuffledGrid(Curs& curs, int k, std::mt19937& rng)
{
    const std::vector<GridLine> lines = GridOfLines(k);
    std::vector<int> order(lines.size());
    for (std::size_t i = 0; i < order.size(); i++)
        order[i] = int(i);
    std::shuffle(order.begin(), order.end(), rng);
    for (const int i : order) {
        const GridLine& l = lines[std::size_t(i)];
        if ((rng() & 1) != 0)
            curs.AddLine(l.b, l.a, -1, int(lines.size()));
        else
            curs.AddLine(l.a, l.b, -1, int(lines.size()));
    }
}

// The control points of a curve's segments in order, each joint once.
inline std::vector<std::array<double, 3>> LoopPnts(const Cur& cur)
{
    std::vector<std::array<double, 3>> out;
    const DynamicArray<Pnt<double>>& store = cur.Pnts().PntsArray();
    for (int i = 0; i < cur.SegCount(); i++) {
        const BaseSegment<double>& s = cur.m_seg.Get(i);
        for (int k = (i == 0 ? 0 : 1); k < s.Count(); k++) {
            const Vec3<double>& p = store.Get(s.Pnt(k)).m_pos;
            out.push_back({p.x, p.y, p.z});
        }
    }
    return out;
}

inline std::vector<std::vector<std::array<double, 3>>> SetPnts(const Curs& curs)
{
    std::vector<std::vector<std::array<double, 3>>> out;
    for (int i = 0; i < curs.m_curs.Count(); i++)
        out.push_back(LoopPnts(curs.m_curs.Get(i)));
    return out;
}

// The signed area in XY of the polygon through a curve's control points.
inline double LoopArea(const Cur& cur)
{
    const std::vector<std::array<double, 3>> p = LoopPnts(cur);
    double twice = 0.0;
    for (std::size_t i = 0; i + 1 < p.size(); i++)
        twice += p[i][0] * p[i + 1][1] - p[i + 1][0] * p[i][1];
    return twice / 2.0;
}

inline std::vector<std::array<int, 2>> LinkList(const st_CGCUR& rec)
{
    std::vector<std::array<int, 2>> out;
    for (int e = 0; e < 2; e++) {
        for (int i = 0; i < rec.Links(e).Count(); i++)
            out.push_back({rec.Links(e).Get(i).m_curI, rec.Links(e).Get(i).m_end});
        out.push_back({-1, -1});
    }
    return out;
}

// CGroups::AllocCurGroups with the plain gathering and linking of every group.
inline void RefreshPlain(CGroups& groups, int plane, double tol)
{
    groups.ex_curs->IndexSegs(groups.m_seg_cur);
    if (plane == 6 || plane == 7)
        plane = groups.ex_curs->CalcFlatAxis();
    const int n = groups.ex_curs->m_curs.Count();
    DynamicArray<int> list;
    for (int i = 0; i < n; i++)
        list.AddItemToArray(i, n);
    while (list.Count() != 0)
        groups.m_groups.AddNew(n).Refresh(list, groups.ex_curs->m_curs, plane, tol);
}

} // namespace orbak_testing
