#include <cmath>
#include <climits>
#include <cstdint>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/SphObj/SphObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/PolLoopOrder.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"

namespace {

// The size threshold is the single-precision 1e-5, compared in double.
const double kSphEps = static_cast<double>(1e-5f);
const int kSphKind = 1;

} // namespace

void AllocSphPolys(GObj& obj, std::int32_t mode, const double& radiusB, std::int32_t sides, const char* uvname,
                   UVParams& uv, double radiusA, double depth)
{
    Polys& mesh = obj.m_polys;
    if (sides < 0)
        return;
    // Counted in 64 bits before anything is allocated: 8 * sides^2 overflows
    // 32 bits long before the largest sides, and 64 bits from 2^30 on, where
    // the count is taken as the largest.
    const std::int64_t s64 = sides;
    const std::int64_t count = sides == 0           ? 2
                               : s64 >= (1 << 30) ? INT64_MAX
                                                  : 8 * s64 * s64 - 4 * s64 + 2;
    if (obj.RefuseBuildPnts(count))
        return;

    const bool elliptic = mode == 3;
    const double rx = radiusA;
    const double ry = elliptic ? std::fabs(radiusB) : radiusA;
    // A depth that is not a number counts as given.
    const double rz = depth != 0 ? std::fabs(depth) : std::fabs(elliptic ? radiusB : radiusA);

    const int cu = 4 * sides + 1;
    const int cv = 2 * sides + 1;
    Points<double>& pnts = mesh.m_pnts;
    const int south = pnts.AddPnt(Vec3<double>(0, 0, -rz));
    const int north = pnts.AddPnt(Vec3<double>(0, 0, rz));
    if (sides == 0) {
        obj.RefuseNonFiniteMesh();
        return;
    }
    DynamicGrid<int> grid;
    grid.Alloc(cu, cv);
    for (int r = 0; r < cu - 1; r++) {
        const double theta = 2 * M_PI * r / (cu - 1);
        const double ct = std::cos(theta);
        const double st = std::sin(theta);
        grid.GetM(r, 0) = south;
        for (int c = 1; c < cv - 1; c++) {
            const double phi = M_PI * c / (cv - 1) - M_PI / 2;
            grid.GetM(r, c) = pnts.AddPnt(Vec3<double>(rx * std::cos(phi) * ct, ry * std::cos(phi) * st, rz * std::sin(phi)));
        }
        grid.GetM(r, cv - 1) = north;
    }
    for (int c = 0; c < cv; c++)
        grid.GetM(cu - 1, c) = grid.Get(0, c);
    if (obj.RefuseNonFiniteMesh())
        return;

    // Each list runs clockwise seen from outside, the order older builds
    // kept; reversed, first index kept, it faces out.
    const int pols = (cu - 1) * (cv - 1);
    DynamicArray<int> list;
    for (int r = 0; r < cu - 1; r++) {
        for (int c = 0; c < cv - 1; c++) {
            list.ReAllocArray(0);
            if (c == 0) {
                const int tri[3] = {grid.Get(r, 0), grid.Get(r, 1), grid.Get(r + 1, 1)};
                for (int v : tri)
                    list.AddItemToArray(v, 4);
            } else if (c == cv - 2) {
                const int tri[3] = {grid.Get(r, c), grid.Get(r, c + 1), grid.Get(r + 1, c)};
                for (int v : tri)
                    list.AddItemToArray(v, 4);
            } else {
                const int quad[4] = {grid.Get(r, c), grid.Get(r, c + 1), grid.Get(r + 1, c + 1), grid.Get(r + 1, c)};
                for (int v : quad)
                    list.AddItemToArray(v, 4);
            }
            PolLoopOrder::ReverseKeepFirst(list);
            if (mesh.AddPolFromIndexes(list, pols))
                mesh.m_pols.GetMP(mesh.m_pols.Count() - 1)->Attr4 = kSphKind;
        }
    }

    mesh.poltop.AllocPntPolI();

    if (uv.active != 0) {
        const int m = UVMaps::AddUVMap(mesh.m_uvmaps, uvname != nullptr ? uvname : "1", 0);
        MeshUVMap& map = mesh.m_uvmaps.GetM(m);
        for (int p = 0; p < mesh.m_pols.Count(); p++)
            map.AllocPolys(mesh.m_pols.Get(p).Count(), mesh.m_pols.Count());
        uv.stretch_mode = 2;
        DynamicGrid<Vec2<double>> lengths;
        pnts.CalcQuadGridLengths(lengths, grid);
        map.MapQuadGrid(grid, lengths, nullptr, mesh, uv);
    }

    mesh.FreeCache();
}

bool SphObj::BuildMesh()
{
    const CircTool& tool = CirT();
    if (!tool.IsPhase())
        return false;
    const CircToolSize& size = tool.Size();
    UVParams uv;
    UVOpt::GetUVParams(UV(), uv);
    AllocSph(0, tool.Mode().Get(), size.RadiusB().m_value, Sides().m_value, -1, size.RadiusA().m_value,
             tool.Depth().m_value, nullptr, uv);
    return true;
}

void SphObj::AllocSph(std::int32_t type, std::int32_t mode, const double& radiusB, std::int32_t sides,
                      std::int32_t surf_attr, double radiusA, double depth, const char* uvname, UVParams& uv)
{
    if (radiusA < kSphEps)
        return;
    if (sides < 0) {
        m_build_note.SetString("Refused: \"Sides\" is below 0.");
        return;
    }
    if (type == 0)
        AllocSphPolys(*this, mode, radiusB, sides, uvname, uv, radiusA, depth);
    for (int i = 0; i < m_polys.m_pols.Count(); i++)
        m_polys.m_pols.GetMP(i)->Attr2 = surf_attr;
    for (int i = 0; i < m_polys.m_surfs.Count(); i++)
        m_polys.m_surfs.GetMP(i)->Attr2 = surf_attr;
}
