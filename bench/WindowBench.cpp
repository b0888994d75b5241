// The window and the window-door in the wall of the driver script (0.2
// wide, 2.5 high, from (0, 0) to (4, 0)).
//
// RebuildWindowInWall: the script's 1 x 1 window (its defaults: an inner
// frame ring and one pane of glass) about 1.1 m along the wall, its mesh and
// drill prism freed and built anew, and the prism cut out of the wall's
// volume; against OpenMesh building the same output meshes (the window and
// the cut wall), and beside it the same pass against a budget of 4 ms. The
// cut alone against CGAL's corefinement difference of the same wall and
// prism, triangulated for CGAL: both must leave the same volume.
//
// RebuildWinDoorInWall builds the builder anew on each pass, probes the
// wall, makes the drill body, places the 1 x 1 casement (one box) centred
// 2.9 m along the wall at 0.75 m, and cuts the body out of the wall's
// volume; against OpenMesh building the same output meshes (the placed
// shape and the cut wall), and beside it the same pass against a budget of
// 4 ms.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowMeshBuild.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Window/WindowObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/ObjPrim/WinDoor.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/GxElements.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/RectTool/RectTool.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Opt/Opt.h"
#include "bench/BenchHost.h"
#include "bench/PolysOpenMesh.h"
#include "bench/PolysSurfaceMesh.h"
#include "bench/SideBySide.h"
#include "testing/PolysTesting.h"

namespace {

using WdOpenMesh = orbak_bench::PolysOpenMesh;
using WdMeshData = orbak_bench::PolysMeshData;
using WdV = Vec3<double>;

constexpr double kWdTol = 1e-6;

// Outward quads of the box lo..hi on new points of mesh.
void WdAddBox(Polys& mesh, const WdV& lo, const WdV& hi)
{
    const int b = mesh.m_pnts.Count();
    for (int i = 0; i < 8; i++)
        mesh.m_pnts.AddPnt(WdV(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        const int loop[4] = {b + f[0], b + f[1], b + f[2], b + f[3]};
        mesh.AddPolFromIndexArray(loop, 4, 6);
    }
}

// The script's wall as one volume, the casement, the corner module, and the
// opening's frame on the wall's front face y = -0.1 (its third axis out).
struct WdScene {
    WdScene() : wall(GObj::GObjComplete(&sink)), shape(&sink, 3)
    {
        Polys mesh(&sink);
        WdAddBox(mesh, WdV(0, -0.1, 0), WdV(4, 0.1, 2.5));
        wall->m_volumes.AddCutEdg(mesh, 0, 1, nullptr);
        shape.m_dims = WdV(1, 1, 0.06);
        shape.m_shape_type_index = 0;
        WdAddBox(shape.m_polys, WdV(0, 0, -1), WdV(1, 1, 0));
        for (const WdV& p : {WdV(0, 0, 0), WdV(1, 0, 0), WdV(1, 1, 0), WdV(0, 1, 0), WdV(0, 0, 0)})
            shape.m_outline.AddItemToArray(p, 5);
        shapes.AddItemToArray(&shape, 3);
        shapes.AddItemToArray(nullptr, 3);
        shapes.AddItemToArray(nullptr, 3);
        frame = CSys<double>(WdV(1, 0, 0), WdV(0, 0, 1), WdV(0, -1, 0), WdV(2.4, -0.1, 0.75));
    }

    // One rebuild and its cut: the placed shape in mesh, the cut wall in cut.
    void Rebuild(Polys& mesh, Polys& cut)
    {
        WinDoor builder(&sink);
        builder.m_drillMode = 1;
        builder.m_wall = wall.get();
        builder.m_corn = &tool.CornM();
        builder.m_shapes = &shapes;
        builder.m_offsets = offsets;
        builder.m_rots = rots;
        SObject<Polys> drill;
        builder.DrillWall(drill, frame, kWdTol);
        ClearPolygonSet(mesh);
        mesh.AddPolysNurbsUV(builder.m_polys, true, true, false);
        ClearPolygonSet(cut);
        if (drill.IsObj())
            wall->m_volumes.CutPolysByEdges(cut, nullptr, drill.Obj(), nullptr, 2, kWdTol);
    }

    // The host and the options first: the cells below are made through them.
    bool started = [] {
        orbak_bench::BenchHost();
        if (g_opt.IsEmpty())
            g_opt.Alloc();
        return true;
    }();
    GxElements sink;
    std::unique_ptr<GObj> wall;
    Shape3D shape;
    RectTool tool;
    DynamicArray<Shape3D*> shapes;
    double offsets[3] = {0, 0, 0};
    std::int32_t rots[3] = {0, 0, 0};
    CSys<double> frame;
};

// The mesh's points and faces; a face whose loop runs a bridge to a hole
// (a corner twice), which OpenMesh takes as no face, as its triangles.
void WdAppend(WdMeshData& d, Polys& mesh)
{
    const int base = int(d.pnts.size());
    for (int i = 0; i < mesh.m_pnts.Count(); i++) {
        const WdV p = mesh.m_pnts.PntsArray().Get(i).m_pos;
        d.pnts.emplace_back(float(p.x), float(p.y), float(p.z));
    }
    for (int k = 0; k < mesh.m_pols.Count(); k++) {
        Pol* pol = mesh.PolMP(k);
        if (pol == nullptr)
            continue;
        std::vector<int> f;
        for (int c = 0; c < pol->m_polpnt.Count(); c++)
            f.push_back(base + pol->m_polpnt.Get(c));
        std::vector<int> sorted = f;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) {
            d.faces.push_back(f);
            continue;
        }
        DynamicArray<Vec3<int>> tris;
        pol->Triangulate(&tris, nullptr);
        for (int t = 0; t < tris.Count(); t++)
            d.faces.push_back({base + tris.Get(t).x, base + tris.Get(t).y, base + tris.Get(t).z});
    }
}

void BM_RebuildWinDoorInWall_vs_OpenMesh(benchmark::State& state)
{
    WdScene scene;
    Polys mesh(&scene.sink);
    Polys cut(&scene.sink);
    scene.Rebuild(mesh, cut);
    if (mesh.m_pols.Count() != 6 || cut.m_pols.Count() == 0) {
        state.SkipWithError("not the script's window-door");
        return;
    }
    WdMeshData data;
    WdAppend(data, mesh);
    WdAppend(data, cut);
    std::unique_ptr<WdOpenMesh> reference;
    orbak_bench::SideBySide(
        state, 20.0,
        [&] {
            scene.Rebuild(mesh, cut);
            benchmark::DoNotOptimize(cut.m_pols.Count());
        },
        [&] {
            reference = orbak_bench::PolysOpenMeshOf(data);
            benchmark::DoNotOptimize(reference.get());
        },
        [&] { reference.reset(); });
}
BENCHMARK(BM_RebuildWinDoorInWall_vs_OpenMesh)->Name("RebuildWinDoorInWall_vs_OpenMesh");

void BM_RebuildWinDoorInWall_vs_Budget4ms(benchmark::State& state)
{
    WdScene scene;
    Polys mesh(&scene.sink);
    Polys cut(&scene.sink);
    orbak_bench::AgainstBudget(state, 4e6, [&] {
        scene.Rebuild(mesh, cut);
        benchmark::DoNotOptimize(cut.m_pols.Count());
    });
}
BENCHMARK(BM_RebuildWinDoorInWall_vs_Budget4ms)->Name("RebuildWinDoorInWall_vs_Budget4ms");

// The script's window: 1 x 1, drilling the 0.2 wall, drawn on its front face
// y = -0.1 about 1.1 m along it (X along the wall, Y up, Z out of the face).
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

// One rebuild of the window and its cut of the wall into cut.
void WbRebuild(WdScene& scene, WindowObj& win, Polys& cut)
{
    win.FreeMesh();
    const CSys<double> frame(WdV(1, 0, 0), WdV(0, 0, 1), WdV(0, -1, 0), WdV(1.1, -0.1, 1.25));
    BuildWindow(win, frame, 1e-4);
    ClearPolygonSet(cut);
    if (win.m_drill.IsObj())
        scene.wall->m_volumes.CutPolysByEdges(cut, nullptr, win.m_drill.Obj(), nullptr, 2, kWdTol);
}

void BM_RebuildWindowInWall_vs_OpenMesh(benchmark::State& state)
{
    WdScene scene;
    std::unique_ptr<WindowObj> win = WbWindow();
    Polys cut(&scene.sink);
    WbRebuild(scene, *win, cut);
    if (!win->m_drill.IsObj() || win->m_polys.m_pols.Count() == 0 ||
        std::fabs(orbak_testing::SignedVolume(cut) - 1.8) > 1e-9) {
        state.SkipWithError("not the script's window");
        return;
    }
    WdMeshData data;
    WdAppend(data, win->m_polys);
    WdAppend(data, cut);
    std::unique_ptr<WdOpenMesh> reference;
    orbak_bench::SideBySide(
        state, 20.0,
        [&] {
            WbRebuild(scene, *win, cut);
            benchmark::DoNotOptimize(cut.m_pols.Count());
        },
        [&] {
            reference = orbak_bench::PolysOpenMeshOf(data);
            benchmark::DoNotOptimize(reference.get());
        },
        [&] { reference.reset(); });
}
BENCHMARK(BM_RebuildWindowInWall_vs_OpenMesh)->Name("RebuildWindowInWall_vs_OpenMesh");

void BM_RebuildWindowInWall_vs_Budget4ms(benchmark::State& state)
{
    WdScene scene;
    std::unique_ptr<WindowObj> win = WbWindow();
    Polys cut(&scene.sink);
    orbak_bench::AgainstBudget(state, 4e6, [&] {
        WbRebuild(scene, *win, cut);
        benchmark::DoNotOptimize(cut.m_pols.Count());
    });
}
BENCHMARK(BM_RebuildWindowInWall_vs_Budget4ms)->Name("RebuildWindowInWall_vs_Budget4ms");

using WcMesh = orbak_bench::PolysSurfaceMesh;
namespace WcPMP = CGAL::Polygon_mesh_processing;

// The window's cut of the wall against CGAL's difference of the same solids.
void BM_WindowCut_vs_CgalCorefine(benchmark::State& state)
{
    WdScene scene;
    std::unique_ptr<WindowObj> win = WbWindow();
    Polys cut(&scene.sink);
    WbRebuild(scene, *win, cut);
    if (!win->m_drill.IsObj()) {
        state.SkipWithError("no drill prism");
        return;
    }
    const Polys& prism = win->m_drill.Obj();
    Polys wall_polys(&scene.sink);
    WdAddBox(wall_polys, WdV(0, -0.1, 0), WdV(4, 0.1, 2.5));
    const WcMesh wall_mesh = orbak_bench::TriangulatedSurfaceMesh(wall_polys);
    const WcMesh prism_mesh = orbak_bench::TriangulatedSurfaceMesh(prism);
    double reference_volume = 0;
    {
        WcMesh a = wall_mesh;
        WcMesh b = prism_mesh;
        WcMesh r;
        if (!WcPMP::corefine_and_compute_difference(a, b, r)) {
            state.SkipWithError("the reference found no difference");
            return;
        }
        reference_volume = CGAL::to_double(WcPMP::volume(r));
    }
    const double module_volume = orbak_testing::SignedVolume(cut);
    if (!(std::fabs(module_volume - reference_volume) <= 1e-9) || std::fabs(module_volume - 1.8) > 1e-9) {
        state.SkipWithError("the two leave different volumes");
        return;
    }
    // The reference's corefinement changes its inputs: fresh copies, untimed.
    WcMesh a = wall_mesh;
    WcMesh b = prism_mesh;
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            Polys result(&scene.sink);
            scene.wall->m_volumes.CutPolysByEdges(result, nullptr, prism, nullptr, 2, kWdTol);
            benchmark::DoNotOptimize(result.m_pols.Count());
        },
        [&] {
            WcMesh r;
            WcPMP::corefine_and_compute_difference(a, b, r);
            benchmark::DoNotOptimize(r.number_of_faces());
        },
        [&] {
            a = wall_mesh;
            b = prism_mesh;
        });
}
BENCHMARK(BM_WindowCut_vs_CgalCorefine)->Name("WindowCut_vs_CgalCorefine");

} // namespace
