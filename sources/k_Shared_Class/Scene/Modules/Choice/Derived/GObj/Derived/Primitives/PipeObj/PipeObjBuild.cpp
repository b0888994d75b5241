#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/BuildingNotes.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/CRail/CRail.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PipeObj/PipeObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/UVOpt.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "_KTL_/Data_Structures/Arrays/Grid/Grid.h"

namespace {

using V3 = Vec3<double>;

// The width threshold is the single-precision 1e-5, compared in double.
const double kPipeEps = static_cast<double>(1e-5f);
// The most a width may be per length of the path's shortest segment: beyond
// it the profiles lose the segments in rounding.
constexpr double kWidthPerSegment = 1e9;
// The rail's up axis +Y with the fallback +X, frames not flattened.
const int kPipeRailAxis = 1;

// The profile's corner count, in 64 bits: 4 * sides overflows 32 bits for
// the largest sides.
std::int64_t ProfileCount(std::int32_t shape, std::int32_t sides)
{
    if (shape != ec_PipeShape::circle)
        return 4;
    return sides < 1 ? 0 : std::int64_t{4} * sides;
}

// Counter-clockwise in the unit square about (0.5, 0.5); the circle starts
// at (1, 0.5).
void PipeProfile(DynamicArray<Vec2<double>>& out, std::int32_t shape, std::int32_t sides, int n)
{
    out.ReAllocArray(n);
    if (shape != ec_PipeShape::circle) {
        const Vec2<double> square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; i++)
            out.GetM(i) = square[i];
        return;
    }
    for (int i = 0; i < n; i++) {
        const double a = i * M_PI / (2.0 * sides);
        out.GetM(i) = Vec2<double>(0.5 + 0.5 * std::cos(a), 0.5 + 0.5 * std::sin(a));
    }
}

// The stations the rail will have once every curved span is divided div
// times: a line keeps its ends, a segment of k control points gives
// (k - 1) * div pieces.
std::int64_t StationCount(const Cur& cur, std::int32_t div)
{
    std::int64_t pieces = 0;
    for (int i = 0; i < cur.SegCount(); i++) {
        const int k = cur.Segs().Get(i).Count();
        pieces += k > 2 ? std::int64_t{k - 1} * div : 1;
    }
    return pieces + (cur.IsClosedLocked() ? 0 : 1);
}

bool IsFinite(const V3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace

bool PipeObj::BuildMesh()
{
    const PipeObjOpt& pipe = Pipe();
    const NetTool& tool = NetT();
    const std::int32_t ofs_mode = pipe.OfsMode().Get();
    const double offset = ofs_mode != ec_PipeOffset::off ? pipe.Offset().m_value : 0.0;
    std::vector<V3> pnts;
    std::vector<double> values;
    std::vector<V3> dirs;
    if (!tool.CalcPipePnts(pnts, values, dirs, ofs_mode == ec_PipeOffset::handle, offset))
        return false;
    UVParams uv;
    UVOpt::GetUVParams(UV(), uv);
    BuildPipePrim(pipe.ShapeType().Get(), pipe.Sides().m_value, pipe.Mode().Get(), pipe.RailDiv().m_value,
                  pipe.Width().m_value, pnts, values, tool.Locked().m_value != 0, -1, nullptr, uv);
    return true;
}

void PipeObj::BuildPipePrim(std::int32_t shape, std::int32_t sides, std::int32_t mode, std::int32_t rail_div,
                            double width, const std::vector<Vec3<double>>& pnts, const std::vector<double>& values,
                            bool closed, std::int32_t surf_attr, const char* uvname, UVParams& uv)
{
    // Written so that a width that is not a number builds nothing too.
    if (!(width >= kPipeEps) || pnts.size() < 2)
        return;
    BuildPipePolys(shape, sides, mode, rail_div, pnts, width, values, closed, uvname, uv);
    for (int i = 0; i < m_polys.m_pols.Count(); i++)
        m_polys.m_pols.GetMP(i)->Attr2 = surf_attr;
    for (int i = 0; i < m_polys.m_surfs.Count(); i++)
        m_polys.m_surfs.GetMP(i)->Attr2 = surf_attr;
}

void PipeObj::BuildPipePolys(std::int32_t shape, std::int32_t sides, std::int32_t mode, std::int32_t rail_div,
                             const std::vector<Vec3<double>>& pnts, double width, const std::vector<double>& values,
                             bool closed, const char* uvname, UVParams& uv)
{
    Polys& mesh = m_polys;
    const std::int64_t profile_n = ProfileCount(shape, sides);
    if (profile_n == 0)
        return;
    // A stored division below the panel's 1 divides once.
    const std::int32_t div = rail_div < 1 ? 1 : rail_div;
    const int n = static_cast<int>(pnts.size());
    if (!std::isfinite(width) || RefuseBuildPnts(std::int64_t{n} * profile_n))
        return;
    // A width so far beyond the path that the profiles lose its segments in
    // rounding (a typed maximum) would turn faces over: nothing is built.
    double shortest = std::numeric_limits<double>::infinity();
    for (int i = 0; i + 1 < n; i++) {
        const double len = (pnts[i + 1] - pnts[i]).Length();
        if (len > 0)
            shortest = std::fmin(shortest, len);
    }
    if (!(width <= kWidthPerSegment * shortest)) {
        m_build_note.SetString(("Refused: a width of " + NoteNumber(width) +
                                " is more than 1e9 times the path's shortest segment of " + NoteNumber(shortest) + ".")
                                   .c_str());
        return;
    }
    DynamicArray<V3> chain;
    chain.ReAllocArray(n);
    for (int i = 0; i < n; i++) {
        chain.GetM(i) = pnts[i];
        if (!IsFinite(pnts[i])) {
            // Refused as the mesh they would make.
            for (const V3& p : pnts)
                mesh.m_pnts.AddPnt(p);
            RefuseNonFiniteMesh();
            return;
        }
    }

    Curs path;
    if (mode == ec_PipePrim::curve) {
        DynamicArray<double> weights;
        weights.ReAllocArray(n);
        for (int i = 0; i < n; i++)
            weights.GetM(i) = i < static_cast<int>(values.size()) ? values[i] : 1.0;
        path.AddCurPnts(chain, &weights, 3, closed, -1, 1);
    } else if (mode == ec_PipePrim::round) {
        Curs lines;
        lines.AddCurFromPntArray(chain, closed, -1, 1);
        // The joint after segment i is chain point i + 1 (point 0 closing a
        // closed chain): the first value belongs to no joint of an open one.
        const int corners = closed ? n : n - 2;
        DynamicGrid<Vec2<double>> radii;
        radii.Alloc(1, corners > 0 ? corners : 1);
        for (int i = 0; i < corners; i++) {
            const int k = (i + 1) % n;
            radii.GetM(0, i) = Vec2<double>(k < static_cast<int>(values.size()) ? values[k] : 0.0, 0);
        }
        const BBox<double> box = NetT().HndsBox();
        double tol = (box.m_max - box.m_min).Length() / 10000;
        if (!(tol >= 1e-10))
            tol = 1e-10;
        lines.RoundCorners(path, nullptr, radii, 0, tol);
    } else {
        path.AddCurFromPntArray(chain, closed, -1, 1);
    }
    if (path.Count() == 0 || path.m_curs.Get(0).SegCount() == 0)
        return;
    if (RefuseBuildPnts(StationCount(path.m_curs.Get(0), div) * profile_n))
        return;
    path.SegsToLines(div);
    const Cur& rail_cur = path.m_curs.Get(0);
    if (rail_cur.SegCount() == 0)
        return;

    CRail rail;
    rail.AllocFrames(rail_cur, kPipeRailAxis, false);
    rail.FillOffsets(Vec2<double>(width, width));
    DynamicArray<Vec2<double>> profile;
    PipeProfile(profile, shape, sides, static_cast<int>(profile_n));
    DynamicGrid<int> grid;
    DynamicArray<PlanarUVFrame> caps;
    rail.SweepProfile(mesh, grid, caps, profile, true, Vec2<double>(0.5, 0.5), true, shape == ec_PipeShape::circle);
    if (RefuseNonFiniteMesh())
        return;
    if (mesh.m_pnts.Count() > 0)
        mesh.poltop.AllocPntPolI();

    if (uv.active != 0) {
        const int m = UVMaps::AddUVMap(mesh.m_uvmaps, uvname != nullptr ? uvname : "1", 0);
        MeshUVMap& map = mesh.m_uvmaps.GetM(m);
        for (int p = 0; p < mesh.m_pols.Count(); p++)
            map.AllocPolys(mesh.m_pols.Get(p).Count(), mesh.m_pols.Count());
        uv.stretch_mode = 2;
        if (grid.CountU() > 0) {
            DynamicGrid<Vec2<double>> lengths;
            mesh.m_pnts.CalcQuadGridLengths(lengths, grid);
            map.MapQuadGrid(grid, lengths, nullptr, mesh, uv);
        }
        for (int c = 0; c < caps.Count(); c++)
            if (caps.Get(c).m_polI != -1)
                AddPlanarPolUV(map, caps.Get(c), mesh, uv);
    }
    mesh.FreeCache();
}
