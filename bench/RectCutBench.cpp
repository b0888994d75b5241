// RectCutInt: one "Int" step of the rectangle cut on a host polygon cube of
// 60,000 quads (100 x 100 a side, [-0.5, 0.5]^3) on the stand-in host: the
// edit bracket from BeginEditByUtil to EndEditByUtil with the square
// [-0.25, 0.25]^2 swept along z through the cube, as each mouse event of a
// drag runs it. Beside CGAL's clip of the same cube, triangulated, by the
// same box (its z beyond the cube's) with clip_volume(false), on a
// Surface_mesh. Before timing, the reference must keep the square's part of
// the top and bottom faces (area 0.5) and the module must have cut the cube.
// Goal: the module at most as slow as the reference.
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/clip.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Polygon_mesh_processing/triangulate_faces.h>
#include <CGAL/Surface_mesh.h>

#include <benchmark/benchmark.h>

#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dWrap.h"
#include "C4D/PlatfC4d/PluginDescTable.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtilOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/RectCutUtil.h"
#include "Scene/Modules/Opt/Opt.h"
#include "bench/BenchHost.h"
#include "bench/SideBySide.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseObject.h"

namespace {

constexpr int kRcSide = 100;

using RcKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using RcMesh = CGAL::Surface_mesh<RcKernel::Point_3>;
namespace RcPMP = CGAL::Polygon_mesh_processing;

// The cube's surface grid: shared points by their whole-number place, the
// quads turned outward.
struct RcCube {
    RcCube()
    {
        for (int axis = 0; axis < 3; axis++)
            for (int side = 0; side < 2; side++)
                for (int v = 0; v < kRcSide; v++)
                    for (int u = 0; u < kRcSide; u++)
                        Quad(axis, side, u, v);
    }
    int Point(int axis, int side, int u, int v)
    {
        int c[3];
        c[axis] = side * kRcSide;
        c[(axis + 1) % 3] = u;
        c[(axis + 2) % 3] = v;
        const auto key = std::make_tuple(c[0], c[1], c[2]);
        const auto found = index.find(key);
        if (found != index.end())
            return found->second;
        const double h = 1.0 / kRcSide;
        pnts.push_back(Vec3<double>(c[0] * h - 0.5, c[1] * h - 0.5, c[2] * h - 0.5));
        index.emplace(key, int(pnts.size()) - 1);
        return int(pnts.size()) - 1;
    }
    void Quad(int axis, int side, int u, int v)
    {
        std::vector<int> q = {Point(axis, side, u, v), Point(axis, side, u + 1, v), Point(axis, side, u + 1, v + 1),
                              Point(axis, side, u, v + 1)};
        // (u, v) runs along the next two axes, so the quad turns about +axis;
        // the low side faces the other way.
        if (side == 0)
            q = {q[0], q[3], q[2], q[1]};
        quads.push_back(q);
    }
    std::map<std::tuple<int, int, int>, int> index;
    std::vector<Vec3<double>> pnts;
    std::vector<std::vector<int>> quads;
};

const RcCube& Cube()
{
    static const RcCube cube;
    return cube;
}

RcMesh RcCgalCube()
{
    RcMesh m;
    std::vector<RcMesh::Vertex_index> v;
    for (const Vec3<double>& p : Cube().pnts)
        v.push_back(m.add_vertex(RcKernel::Point_3(p.x, p.y, p.z)));
    for (const std::vector<int>& q : Cube().quads)
        m.add_face(v[q[0]], v[q[1]], v[q[2]], v[q[3]]);
    RcPMP::triangulate_faces(m);
    return m;
}

// The host, the option tree the utility binds to and the description
// table's rows.
orbak_host::Host& RcHost()
{
    orbak_host::Host& host = orbak_bench::BenchHost();
    if (g_opt.IsEmpty())
        g_opt.Alloc();
    if (C4dPluginDescTable::FindByCellSKey(CellKey::RectCutUtil) == nullptr)
        C4dPluginDescTable::FillPluginDescTable();
    return host;
}

// The cube as a selected host polygon object and a rectangle cut focused on
// it, its rectangle the square about the origin in the plane z = 0, "Int".
struct RcWorld {
    RcWorld()
    {
        const RcCube& cube = Cube();
        orbak_host::Node* node = host.NewPolygonObject(Int32(cube.pnts.size()), Int32(cube.quads.size()));
        node->name = "Cube";
        Vector* p = host.Points(node);
        for (std::size_t i = 0; i < cube.pnts.size(); i++)
            p[i] = Vector(cube.pnts[i].x, cube.pnts[i].y, cube.pnts[i].z);
        CPolygon* q = host.Polygons(node);
        for (std::size_t i = 0; i < cube.quads.size(); i++) {
            const std::vector<int>& f = cube.quads[i];
            q[i] = CPolygon(f[0], f[1], f[2], f[3]);
        }
        host.InsertObject(doc, node, nullptr, nullptr);
        node->selected = true;
        host.Evaluate();
        g_opt->CutM().SetDefault();
        g_opt->CutM().CutModeM() = 2;
        util.IniScene(SSlave<Scene>(&scene));
        scene.NewFocus(CellKey::RectCutUtil);
        focused = scene.SetFocusChoice(3, SSlave<Choice>(&util)) && scene.m_sel_wrap.Count() == 1 &&
                  scene.m_sel_wrap.Get(0).IsObj() && scene.m_sel_wrap.Get(0).Obj().Type().IsEditable();
        RectTool& tool = util.RectTM();
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                           Vec3<double>()));
        tool.PhaseM().m_value = 1;
        tool.ModeM() = RectTool::kModeCentre;
        util.SizeM().XM().m_value = 0.5;
        util.SizeM().YM().m_value = 0.5;
        tool.SetToolCsOrigin(Vec3<double>());
        (void)tool.ModeDirt();
        tool.RebuildHnds();
        DynamicArray<Vec3<double>> corners;
        focused = focused && tool.CalcCornerPnts(corners);
    }
    ~RcWorld() { g_opt->CutM().SetDefault(); }

    void Step()
    {
        scene.UndoM().UndoStarted(scene, "Cut", "bench");
        util.Modify();
        scene.UndoM().UndoEnded(scene, "Cut", "bench");
    }
    Int32 Faces() const { return host.PolygonCount(host.FindObject(doc, "Cube")); }

    orbak_host::Host& host = RcHost();
    orbak_host::Document* doc = host.NewDocument("cut");
    C4dScene& scene = C4dScene::FindOrCreate(orbak_host::Out<BaseDocument>(doc));
    RectCutUtil util;
    bool focused = false;
};

void BM_RectCutInt_vs_CgalClip(benchmark::State& state)
{
    RcWorld w;
    if (!w.focused) {
        state.SkipWithError("the cube is not the rectangle cut's");
        return;
    }
    w.Step();
    if (w.Faces() == Int32(Cube().quads.size())) {
        state.SkipWithError("the module did not cut the cube");
        return;
    }
    const RcKernel::Iso_cuboid_3 box(RcKernel::Point_3(-0.25, -0.25, -1), RcKernel::Point_3(0.25, 0.25, 1));
    const RcMesh cube = RcCgalCube();
    {
        RcMesh m = cube;
        RcPMP::clip(m, box, CGAL::parameters::clip_volume(false));
        if (!(std::fabs(CGAL::to_double(RcPMP::area(m)) - 0.5) <= 1e-9)) {
            state.SkipWithError("the reference does not keep the square's faces");
            return;
        }
    }
    RcMesh m = cube;
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            w.Step();
            benchmark::DoNotOptimize(w.scene.m_sel_wrap.Count());
        },
        [&] {
            RcPMP::clip(m, box, CGAL::parameters::clip_volume(false));
            benchmark::DoNotOptimize(m.number_of_faces());
        },
        [&] { m = cube; });
}
BENCHMARK(BM_RectCutInt_vs_CgalClip)->Name("RectCutInt_vs_CgalClip")->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
