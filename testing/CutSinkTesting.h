// Fixtures for tests of the boolean and curve cuts: boxes and polylines,
// and a sink whose input side the test fills directly (every element a
// polygon) and which records what the cuts write and delete instead of
// building faces, so that a test reads each written polygon's corners with
// their point records as they came.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/GObj.h"
#include "testing/QuadElemTesting.h"

namespace orbak_testing {

// The corners of the box lo..hi: bit 0 of the index x, bit 1 y, bit 2 z.
inline std::vector<Vec3<double>> BoxPts(const Vec3<double>& lo, const Vec3<double>& hi)
{
    std::vector<Vec3<double>> out;
    for (int i = 0; i < 8; i++)
        out.push_back({(i & 1) != 0 ? hi.x : lo.x, (i & 2) != 0 ? hi.y : lo.y, (i & 4) != 0 ? hi.z : lo.z});
    return out;
}

// Outward faces over BoxPts: bottom, top, y = lo, y = hi, x = lo, x = hi.
inline const std::vector<std::vector<int>> kBoxFaces = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                        {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
// The same with the bottom as two triangles.
inline const std::vector<std::vector<int>> kSplitBottomBoxFaces = {
    {0, 2, 3}, {0, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};

// The cube [-0.5, 0.5]^3 of n x n quads a side, its lattice points shared
// between faces, every quad turned outwards: 6 n^2 faces on 6 n^2 + 2 points.
inline void GridCube(int n, std::vector<Vec3<double>>& pts, std::vector<std::vector<int>>& faces)
{
    pts.clear();
    faces.clear();
    const int m = n + 1;
    std::vector<int> index(static_cast<std::size_t>(m) * m * m, -1);
    const auto at = [&](int i, int j, int k) {
        int& id = index[(static_cast<std::size_t>(i) * m + j) * m + k];
        if (id == -1) {
            id = static_cast<int>(pts.size());
            pts.push_back({double(i) / n - 0.5, double(j) / n - 0.5, double(k) / n - 0.5});
        }
        return id;
    };
    // Each side: its axis a, its side s (0 low, n high), and the two other
    // axes in the order that turns the quads outwards.
    for (int a = 0; a < 3; a++)
        for (int s : {0, n}) {
            const int u = s == 0 ? (a + 2) % 3 : (a + 1) % 3;
            const int v = s == 0 ? (a + 1) % 3 : (a + 2) % 3;
            for (int p = 0; p < n; p++)
                for (int q = 0; q < n; q++) {
                    std::vector<int> quad;
                    for (const auto& d : {std::pair<int, int>{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
                        int c[3];
                        c[a] = s;
                        c[u] = p + d.first;
                        c[v] = q + d.second;
                        quad.push_back(at(c[0], c[1], c[2]));
                    }
                    faces.push_back(quad);
                }
        }
}

// New points at pts and one polygon per face (indexes into pts).
inline void AddMeshPols(Polys& mesh, const std::vector<Vec3<double>>& pts, const std::vector<std::vector<int>>& faces)
{
    const int base = mesh.m_pnts.Count();
    for (const Vec3<double>& p : pts)
        mesh.m_pnts.AddPnt(p);
    for (const std::vector<int>& f : faces) {
        std::vector<int> loop;
        for (int k : f)
            loop.push_back(base + k);
        mesh.AddPolFromIndexArray(loop.data(), static_cast<int>(loop.size()), 8);
    }
}

// The lines through pts, closed back to the first with close; the curve.
inline int AddPolyline(Curs& curs, const std::vector<Vec3<double>>& pts, bool close)
{
    DynamicArray<Vec3<double>> a;
    for (const Vec3<double>& p : pts)
        a.AddItemToArray(p, 8);
    return curs.AddCurFromPntArray(a, close, -1, 4);
}

class CutSink : public TestQuadElem {
public:
    // One written polygon: its corners' positions, states, sink points and
    // points in the written mesh.
    struct Written {
        std::vector<Vec3<double>> pos;
        std::vector<int> state;
        std::vector<int> id;
        std::vector<int> pnt;
    };

    int AddPnt(const Vec3<double>& p)
    {
        m_pntpos.AddItemToArray(p, 16);
        m_pnt_elem.AddNew(16);
        return m_pntpos.Count() - 1;
    }
    void AddElem(const std::vector<int>& pnts)
    {
        const int e = m_elem_pnt.Count();
        DynamicArray<int>& list = m_elem_pnt.AddNew(16);
        for (int p : pnts) {
            list.AddItemToArray(p, 4);
            m_pnt_elem.GetM(p).AddItemToArray(e, 4);
        }
    }
    // Elements over new points at the positions: one per face, each a list
    // of positions indexes.
    void AddMesh(const std::vector<Vec3<double>>& pts, const std::vector<std::vector<int>>& faces)
    {
        std::vector<int> ids;
        for (const Vec3<double>& p : pts)
            ids.push_back(AddPnt(p));
        for (const std::vector<int>& f : faces) {
            std::vector<int> loop;
            for (int k : f)
                loop.push_back(ids[k]);
            AddElem(loop);
        }
    }

    void WritePolys(Container<Pol>& polys, const Container<UVMap<Polys, Pol, double>>&,
                    const DynamicArray<int>* polI_ext) override
    {
        m_poly_writes++;
        const int count = polI_ext != nullptr ? polI_ext->Count() : polys.Count();
        for (int k = 0; k < count; k++) {
            const int polI = polI_ext != nullptr ? polI_ext->Get(k) : k;
            if (!polys.IsObj(polI))
                continue;
            const Pol& pol = polys.Get(polI);
            Written w;
            for (int c = 0; c < pol.Count(); c++) {
                const Pnt<double>& rec = pol.Pnts().PntsArray().Get(pol.PntI(c));
                w.pos.push_back(rec.m_pos);
                w.state.push_back(rec.m_state);
                w.id.push_back(rec.m_elempnt);
                w.pnt.push_back(pol.PntI(c));
            }
            m_written.push_back(w);
        }
    }
    void WriteSurfs(Container<Surf>&, Points<double>&) override { m_surf_writes++; }
    void DeleteElem(int elemI) override { m_deleted.push_back(elemI); }
    void DeleteElems(const DynamicArray<int>& elemIs) override
    {
        for (int k = 0; k < elemIs.Count(); k++)
            DeleteElem(elemIs.Get(k));
    }

    std::vector<Written> m_written;
    int m_poly_writes = 0;
    int m_surf_writes = 0;
    std::vector<int> m_deleted;
};

// The box 0..2 (faces as kBoxFaces, element i face i) as the only volume of
// an object on the sink.
struct BoxTarget {
    CutSink sink;
    std::unique_ptr<GObj> target{GObj::GObjComplete(&sink)};

    BoxTarget()
    {
        sink.AddMesh(BoxPts({0, 0, 0}, {2, 2, 2}), kBoxFaces);
        target->AllocVolumes(false, false);
    }
};

} // namespace orbak_testing
