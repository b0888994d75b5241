// The window's rebuild. RebuildWindowInWall: the window of the driver
// scripts (1 x 1, its defaults: an inner frame ring and one pane of glass)
// drilling the script's 0.2 wall, its mesh and drill prism freed and built
// anew, against OpenMesh's PolyMesh built from the same points and faces
// (the window's and the prism's); beside it the rebuild's time against a
// budget of 4 ms.
#include <memory>
#include <vector>

#include <OpenMesh/Core/Mesh/PolyMesh_ArrayKernelT.hh>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowMeshBuild.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowObj.h"
#include "Scene/Modules/Opt/Opt.h"
#include "bench/BenchHost.h"
#include "bench/SideBySide.h"

namespace {

using WbOpenMesh = OpenMesh::PolyMesh_ArrayKernelT<>;

void WbStart()
{
    orbak_bench::BenchHost();
    if (g_opt.IsEmpty())
        g_opt.Alloc();
}

std::unique_ptr<WindowObj> WbWindow()
{
    auto win = std::make_unique<WindowObj>();
    win->ConnectOpt();
    WindowObjOpt& data = win->DataM();
    data.SizeM().XM().m_value = 1;
    data.SizeM().YM().m_value = 1;
    data.DrillModeM().m_value = 2;
    data.DrillDepthM().m_value = 0.2;
    return win;
}

void WbRebuild(WindowObj& win)
{
    win.FreeMesh();
    const CSys<double> frame(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                             Vec3<double>(1.1, 0, 1.25));
    BuildWindow(win, frame, 1e-4);
}

// The points and faces of both meshes, the prism's after the window's.
struct WbMeshData {
    std::vector<WbOpenMesh::Point> pnts;
    std::vector<std::vector<int>> faces;
    void Add(const Polys& mesh)
    {
        const int base = int(pnts.size());
        for (int i = 0; i < mesh.m_pnts.Count(); i++) {
            const Vec3<double> p = mesh.m_pnts.PntsArray().Get(i).m_pos;
            pnts.emplace_back(float(p.x), float(p.y), float(p.z));
        }
        for (int k = 0; k < mesh.m_pols.Count(); k++) {
            const Pol& pol = mesh.m_pols.Get(k);
            std::vector<int> f;
            for (int c = 0; c < pol.m_polpnt.Count(); c++)
                f.push_back(base + pol.m_polpnt.Get(c));
            faces.push_back(f);
        }
    }
};

std::unique_ptr<WbOpenMesh> WbOpenMeshOf(const WbMeshData& d)
{
    auto mesh = std::make_unique<WbOpenMesh>();
    mesh->reserve(d.pnts.size(), 2 * d.pnts.size() + 2 * d.faces.size(), d.faces.size());
    std::vector<WbOpenMesh::VertexHandle> v;
    v.reserve(d.pnts.size());
    for (const WbOpenMesh::Point& p : d.pnts)
        v.push_back(mesh->add_vertex(p));
    std::vector<WbOpenMesh::VertexHandle> corners;
    for (const std::vector<int>& f : d.faces) {
        corners.clear();
        for (int i : f)
            corners.push_back(v[std::size_t(i)]);
        mesh->add_face(corners);
    }
    return mesh;
}

void BM_RebuildWindowInWall_vs_OpenMesh(benchmark::State& state)
{
    WbStart();
    std::unique_ptr<WindowObj> win = WbWindow();
    WbRebuild(*win);
    if (!win->m_drill.IsObj() || win->m_polys.m_pols.Count() == 0) {
        state.SkipWithError("not the script's window");
        return;
    }
    WbMeshData data;
    data.Add(win->m_polys);
    data.Add(win->m_drill.Obj());
    std::unique_ptr<WbOpenMesh> reference;
    orbak_bench::SideBySide(
        state, 20.0,
        [&] {
            WbRebuild(*win);
            benchmark::DoNotOptimize(win->m_polys.m_pols.Count());
        },
        [&] {
            reference = WbOpenMeshOf(data);
            benchmark::DoNotOptimize(reference.get());
        },
        [&] { reference.reset(); });
}
BENCHMARK(BM_RebuildWindowInWall_vs_OpenMesh)->Name("RebuildWindowInWall_vs_OpenMesh");

void BM_RebuildWindowInWall_vs_Budget4ms(benchmark::State& state)
{
    WbStart();
    std::unique_ptr<WindowObj> win = WbWindow();
    orbak_bench::AgainstBudget(state, 4e6, [&] {
        WbRebuild(*win);
        benchmark::DoNotOptimize(win->m_polys.m_pols.Count());
    });
}
BENCHMARK(BM_RebuildWindowInWall_vs_Budget4ms)->Name("RebuildWindowInWall_vs_Budget4ms");

} // namespace
