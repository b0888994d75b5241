// The building objects' rebuilds. RebuildWall: the wall of the driver scripts
// (0.2 wide, 2.5 high, along (0,0), (4,0), (4,3), (0,3): 16 points and 14
// quads), freed and built anew from its chain, against OpenMesh's PolyMesh
// built from the same points and faces; beside it the rebuild's time against
// a budget of 4 ms. WallFootprint: the flat footprint of a 10^4-point chain
// against Clipper's ClipperOffset of the same open polyline by half the width
// on either side (jtMiter, etOpenButt); Clipper works on integer coordinates,
// the chain scaled by 1e6 for it outside its timed part.
#include <cmath>
#include <memory>
#include <vector>

#include <OpenMesh/Core/Mesh/PolyMesh_ArrayKernelT.hh>
#include <polyclipping/clipper.hpp>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallObj.h"
#include "Scene/Modules/Opt/Opt.h"
#include "bench/BenchHost.h"
#include "bench/SideBySide.h"

namespace {

using BbOpenMesh = OpenMesh::PolyMesh_ArrayKernelT<>;

// The stand-in host and the options.
void BbStart()
{
    orbak_bench::BenchHost();
    if (g_opt.IsEmpty())
        g_opt.Alloc();
}

// A connected wall with the chain, given in the tool frame, and its default
// options: 0.2 wide, centred, 3D of 2.5 unless flat.
std::unique_ptr<WallObj> BbWall(const std::vector<Vec3<double>>& chain, bool flat)
{
    auto wall = std::make_unique<WallObj>();
    wall->ConnectOpt();
    NetTool& tool = wall->NetTM();
    tool.WorkUcsM().SetActive(false);
    tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                       Vec3<double>(0, 0, 0)));
    tool.PhaseM().m_value = 1;
    for (const Vec3<double>& p : chain)
        tool.AddPnt(Vec3<double>(p.x, -p.y, p.z));
    tool.DepthTypeM().m_value = flat ? 0 : 1;
    tool.Refresh();
    return wall;
}

void BbRebuild(WallObj& wall)
{
    wall.FreeMesh();
    wall.BuildMesh();
}

// The built mesh as OpenMesh's input: its points and its faces' corners.
struct BbMeshData {
    std::vector<BbOpenMesh::Point> pnts;
    std::vector<std::vector<int>> faces;
};

BbMeshData BbData(const Polys& mesh)
{
    BbMeshData d;
    for (int i = 0; i < mesh.m_pnts.Count(); i++) {
        const Vec3<double> p = mesh.m_pnts.PntsArray().Get(i).m_pos;
        d.pnts.emplace_back(float(p.x), float(p.y), float(p.z));
    }
    for (int k = 0; k < mesh.m_pols.Count(); k++) {
        const Pol& pol = mesh.m_pols.Get(k);
        std::vector<int> f;
        for (int c = 0; c < pol.m_polpnt.Count(); c++)
            f.push_back(pol.m_polpnt.Get(c));
        d.faces.push_back(f);
    }
    return d;
}

std::unique_ptr<BbOpenMesh> BbOpenMeshOf(const BbMeshData& d)
{
    auto mesh = std::make_unique<BbOpenMesh>();
    mesh->reserve(d.pnts.size(), 2 * d.pnts.size() + 2 * d.faces.size(), d.faces.size());
    std::vector<BbOpenMesh::VertexHandle> v;
    v.reserve(d.pnts.size());
    for (const BbOpenMesh::Point& p : d.pnts)
        v.push_back(mesh->add_vertex(p));
    std::vector<BbOpenMesh::VertexHandle> corners;
    for (const std::vector<int>& f : d.faces) {
        corners.clear();
        for (int i : f)
            corners.push_back(v[std::size_t(i)]);
        mesh->add_face(corners);
    }
    return mesh;
}

const std::vector<Vec3<double>> kScriptChain = {Vec3<double>(0, 0, 0), Vec3<double>(4, 0, 0), Vec3<double>(4, 3, 0),
                                                Vec3<double>(0, 3, 0)};

void BM_RebuildWall_vs_OpenMesh(benchmark::State& state)
{
    BbStart();
    std::unique_ptr<WallObj> wall = BbWall(kScriptChain, false);
    BbRebuild(*wall);
    const BbMeshData data = BbData(wall->m_polys);
    std::unique_ptr<BbOpenMesh> reference = BbOpenMeshOf(data);
    if (data.pnts.size() != 16 || reference->n_faces() != 14) {
        state.SkipWithError("not the script's wall");
        return;
    }
    reference.reset();
    orbak_bench::SideBySide(
        state, 5.0,
        [&] {
            BbRebuild(*wall);
            benchmark::DoNotOptimize(wall->m_polys.m_pols.Count());
        },
        [&] {
            reference = BbOpenMeshOf(data);
            benchmark::DoNotOptimize(reference.get());
        },
        [&] { reference.reset(); });
}
BENCHMARK(BM_RebuildWall_vs_OpenMesh)->Name("RebuildWall_vs_OpenMesh");

void BM_RebuildWall_vs_Budget4ms(benchmark::State& state)
{
    BbStart();
    std::unique_ptr<WallObj> wall = BbWall(kScriptChain, false);
    orbak_bench::AgainstBudget(state, 4e6, [&] {
        BbRebuild(*wall);
        benchmark::DoNotOptimize(wall->m_polys.m_pols.Count());
    });
}
BENCHMARK(BM_RebuildWall_vs_Budget4ms)->Name("RebuildWall_vs_Budget4ms");

constexpr int kFootprintPnts = 10000;
constexpr double kClipperScale = 1e6;

// A meander along y, every corner mitred well within Clipper's limit. Along
// y, since Clipper sweeps in y: a chain as long in x meets its sweep's worst
// case and takes seconds.
std::vector<Vec3<double>> BbMeander()
{
    std::vector<Vec3<double>> c;
    for (int i = 0; i < kFootprintPnts; i++)
        c.push_back(Vec3<double>(2.0 * std::sin(0.3 * i), 0.5 * i, 0));
    return c;
}

void BM_WallFootprint_vs_ClipperOffset(benchmark::State& state)
{
    BbStart();
    const std::vector<Vec3<double>> chain = BbMeander();
    std::unique_ptr<WallObj> wall = BbWall(chain, true);
    ClipperLib::Path path;
    for (const Vec3<double>& p : chain)
        path.push_back(ClipperLib::IntPoint(ClipperLib::cInt(std::llround(p.x * kClipperScale)),
                                            ClipperLib::cInt(std::llround(p.y * kClipperScale))));
    const double half = 0.5 * wall->Data().Width().Dist().m_value;
    ClipperLib::Paths solution;
    BbRebuild(*wall);
    if (wall->m_polys.m_pols.Count() != kFootprintPnts - 1) {
        state.SkipWithError("the footprint is not one quad a segment");
        return;
    }
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            BbRebuild(*wall);
            benchmark::DoNotOptimize(wall->m_polys.m_pols.Count());
        },
        [&] {
            ClipperLib::ClipperOffset offset;
            offset.AddPath(path, ClipperLib::jtMiter, ClipperLib::etOpenButt);
            offset.Execute(solution, half * kClipperScale);
            benchmark::DoNotOptimize(solution.data());
        },
        [&] { solution.clear(); });
    state.counters["points"] = double(kFootprintPnts);
}
BENCHMARK(BM_WallFootprint_vs_ClipperOffset)->Name("WallFootprint_vs_ClipperOffset");

} // namespace
