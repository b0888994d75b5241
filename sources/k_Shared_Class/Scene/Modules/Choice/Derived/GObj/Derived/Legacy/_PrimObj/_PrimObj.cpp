#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/_PrimObj/_PrimObj.h"

#include <cmath>
#include <utility>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/NSurf.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/SurfBuild.h"
#include "_KTL_/Lang/Asrt.h"

namespace {

// The flat-box threshold is the single-precision 1e-5, compared in double.
const double kFlat = static_cast<double>(1e-5f);

void SetGrid(DynamicGrid<int>& g, int u0v0, int u1v0, int u0v1, int u1v1)
{
    g.Alloc(2, 2);
    g.GetM(0, 0) = u0v0;
    g.GetM(1, 0) = u1v0;
    g.GetM(0, 1) = u0v1;
    g.GetM(1, 1) = u1v1;
}

void FlipGrid(DynamicGrid<int>& g, bool alongU, bool alongV)
{
    if (alongU)
        g.SwapInMaster(0, 1);
    if (alongV)
        for (int u = 0; u < g.CountU(); u++)
            std::swap(g.GetM(u, 0), g.GetM(u, 1));
}

// Points 0 to 3 of the base, 4 to 7 of the top, 8 the apex; first .. last
// appended in order.
void AppendBoxPnts(Points<double>& pnts, double sx, double sy, double sz, int first, int last)
{
    const double x = std::fabs(sx) / 2;
    const double y = std::fabs(sy) / 2;
    const Vec3<double> all[9] = {{-x, -y, 0}, {x, -y, 0}, {-x, y, 0},  {x, y, 0}, {-x, -y, sz},
                                 {x, -y, sz}, {-x, y, sz}, {x, y, sz}, {0, 0, sz}};
    for (int i = first; i <= last; i++)
        pnts.AddPnt(all[i]);
}

// The lists below are clockwise seen from outside; each is added reversed,
// its first index kept, so that every face faces out (a flat box up).
void AddReversed(Polys& mesh, const int* list, int count)
{
    int reversed[4];
    reversed[0] = list[0];
    for (int k = 1; k < count; k++)
        reversed[k] = list[count - k];
    mesh.AddPolFromIndexArray(reversed, count, 6);
}

void AddPatch(Polys& mesh, const DynamicGrid<int>& grid)
{
    NSurf* surf = new NSurf(mesh.m_pnts);
    surf->PatchM().AllocGridPnts(grid, nullptr);
    surf->RefreshEdgs();
    AppendSurf(mesh.m_surfs, surf, 6);
}

void FlipSurfs(Polys& mesh)
{
    for (int i = 0; i < mesh.m_surfs.Count(); i++)
        mesh.m_surfs.GetM(i).FlipNorm();
}

void SetMaterials(Polys& mesh, std::int32_t mat)
{
    for (int i = 0; i < mesh.m_pols.Count(); i++) {
        Pol* pol = mesh.m_pols.GetMP(i);
        ASRT(pol!=nullptr);
        pol->Attr3 = mat;
    }
    for (int i = 0; i < mesh.m_surfs.Count(); i++) {
        Surf* surf = mesh.m_surfs.GetMP(i);
        ASRT(surf!=nullptr);
        surf->Attr3 = mat;
    }
}

} // namespace

BoxPrimGrids::BoxPrimGrids(double sx, double sy)
{
    SetGrid(F, 0, 1, 2, 3);
    SetGrid(B, 0, 1, 2, 3);
    SetGrid(T, 4, 5, 6, 7);
    S.Alloc(5, 2);
    const int columns[5][2] = {{0, 4}, {1, 5}, {3, 7}, {2, 6}, {0, 4}};
    for (int u = 0; u < 5; u++)
        for (int v = 0; v < 2; v++)
            S.GetM(u, v) = columns[u][v];
    for (DynamicGrid<int>* g : {&F, &B, &T})
        FlipGrid(*g, sx < 0, sy < 0);
}

void _PrimObj::BuildBoxPrim(std::int32_t type, std::int32_t kind, std::int32_t mat, const char* uvname, UVParams& uv,
                            double sx, double sy, double sz)
{
    if (sx == 0 || sy == 0)
        return;
    m_flat = std::fabs(sz) < kFlat;
    if (type == 1)
        BuildBoxNurbs(kind, mat, sx, sy, sz);
    else if (type == 0)
        BuildBoxPolys(kind, mat, uvname, uv, sx, sy, sz);
    SetMaterials(m_polys, mat);
}

void _PrimObj::BuildBoxPolys(std::int32_t kind, std::int32_t mat, const char* uvname, UVParams& uv, double sx,
                             double sy, double sz)
{
    AddBoxPrimPolys(m_polys, kind, uvname, uv, sx, sy, sz);
    SetMaterials(m_polys, mat);
}

void AddBoxPrimPolys(Polys& mesh, std::int32_t kind, const char* uvname, UVParams& uv, double sx, double sy,
                     double sz)
{
    const bool flat = std::fabs(sz) < kFlat;
    const bool up = sz > 0;
    const bool pyramid = !flat && kind == 1;
    // The pyramid's triangles and their UV frames: origin, U end, V end.
    int tri_first = -1;
    const int frames[4][3] = {{0, 1, 4}, {1, 3, 5}, {3, 2, 7}, {2, 0, 6}};
    if (flat) {
        AppendBoxPnts(mesh.m_pnts, sx, sy, sz, 0, 3);
        const int quad[4] = {0, 2, 3, 1};
        AddReversed(mesh, quad, 4);
    } else if (kind == 1) {
        AppendBoxPnts(mesh.m_pnts, sx, sy, sz, 0, 8);
        const int base[2][4] = {{0, 1, 3, 2}, {0, 2, 3, 1}};
        AddReversed(mesh, base[up ? 0 : 1], 4);
        tri_first = mesh.m_pols.Count();
        const int tris[2][4][3] = {{{0, 8, 1}, {1, 8, 3}, {3, 8, 2}, {2, 8, 0}},
                                   {{0, 1, 8}, {1, 3, 8}, {3, 2, 8}, {2, 0, 8}}};
        for (const int* tri : tris[up ? 0 : 1])
            AddReversed(mesh, tri, 3);
    } else {
        AppendBoxPnts(mesh.m_pnts, sx, sy, sz, 0, 7);
        const int quads[2][6][4] = {
            {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {1, 5, 7, 3}, {3, 7, 6, 2}, {2, 6, 4, 0}},
            {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {1, 3, 7, 5}, {3, 2, 6, 7}, {2, 0, 4, 6}}};
        for (const int* quad : quads[up ? 0 : 1])
            AddReversed(mesh, quad, 4);
    }
    mesh.poltop.AllocPntPolI();

    if (uv.active != 0) {
        const int m = UVMaps::AddUVMap(mesh.m_uvmaps, uvname != nullptr ? uvname : "1", 0);
        uv.stretch_mode = 1;
        MeshUVMap& map = mesh.m_uvmaps.GetM(m);
        for (int p = 0; p < mesh.m_pols.Count(); p++)
            map.AllocPolys(mesh.m_pols.Get(p).Count(), mesh.m_pols.Count());
        const BoxPrimGrids grids(sx, sy);
        const DynamicGrid<int>* mapped[3] = {&grids.F, nullptr, nullptr};
        if (pyramid) {
            mapped[0] = &grids.B;
        } else if (!flat) {
            mapped[0] = &grids.T;
            mapped[1] = &grids.B;
            mapped[2] = &grids.S;
        }
        for (const DynamicGrid<int>* grid : mapped) {
            if (grid == nullptr)
                continue;
            DynamicGrid<Vec2<double>> lengths;
            mesh.m_pnts.CalcQuadGridLengths(lengths, *grid);
            map.MapQuadGrid(*grid, lengths, nullptr, mesh, uv);
        }
        if (pyramid)
            for (int t = 0; t < 4; t++) {
                const auto pos = [&](int i) { return mesh.m_pnts.PntsArray().Get(frames[t][i]).m_pos; };
                AddPlanarPolUV(map, PlanarUVFrame{pos(0), pos(1), pos(2), tri_first + t}, mesh, uv);
            }
    }

    mesh.FreeCache();
}

void _PrimObj::BuildBoxNurbs(std::int32_t kind, std::int32_t mat, double sx, double sy, double sz)
{
    Polys& mesh = m_polys;
    AppendBoxPnts(mesh.m_pnts, sx, sy, sz, 0, 3);
    const BoxPrimGrids grids(1, 1);
    const DynamicGrid<int>& B = grids.B;
    AddPatch(mesh, B);
    if (std::fabs(sz) > kFlat) {
        FlipSurfs(mesh);
        DynamicGrid<int> T;
        if (kind == 1) {
            AppendBoxPnts(mesh.m_pnts, sx, sy, sz, 8, 8);
            const int apex = mesh.m_pnts.Count() - 1;
            SetGrid(T, apex, apex, apex, apex);
        } else {
            AppendBoxPnts(mesh.m_pnts, sx, sy, sz, 4, 7);
            SetGrid(T, 4, 5, 6, 7);
            AddPatch(mesh, T);
        }
        // The sides at y = -Y, y = Y, x = X, x = -X, as (u0v0, u1v0, u0v1, u1v1).
        const int sides[4][4] = {{B.Get(0, 0), B.Get(1, 0), T.Get(0, 0), T.Get(1, 0)},
                                 {B.Get(1, 1), B.Get(0, 1), T.Get(1, 1), T.Get(0, 1)},
                                 {B.Get(1, 0), B.Get(1, 1), T.Get(1, 0), T.Get(1, 1)},
                                 {B.Get(0, 1), B.Get(0, 0), T.Get(0, 1), T.Get(0, 0)}};
        for (const int* s : sides) {
            DynamicGrid<int> side;
            SetGrid(side, s[0], s[1], s[2], s[3]);
            AddPatch(mesh, side);
        }
    }
    if (sz < 0)
        FlipSurfs(mesh);
    SetMaterials(mesh, mat);
}
