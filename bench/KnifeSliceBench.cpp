// KnifeSlice3D: one 3D slice of the knife's wrap cut (CutUtil::CutWrap: the
// edit bracket, the blade into the object's frame, the cut, the mesh written
// back into the host polygon object) on a cube of 100 x 100 quads a side
// (60,000 quads) on the stand-in host, the blade across it at x = 0.005 swept
// along z. Beside CGAL's split of the same cube, triangulated, by the same
// plane on a Surface_mesh (the copy it splits made outside its time). Goal:
// the module at most as slow as the reference.
#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/clip.h>
#include <CGAL/Polygon_mesh_processing/triangulate_faces.h>
#include <CGAL/Surface_mesh.h>

#include <benchmark/benchmark.h>

#include "C4D/PlatfC4d/C4dScene.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/Curs.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtil.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/VectorTool.h"
#include "Scene/Modules/Choice/Modules/Tool/Modules/Ucs/Ucs.h"
#include "Scene/Modules/Opt/Opt.h"
#include "bench/BenchHost.h"
#include "bench/SideBySide.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseObject.h"
#include "testing/CutSinkTesting.h"

namespace {

using KsKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using KsMesh = CGAL::Surface_mesh<KsKernel::Point_3>;

constexpr int kKsSide = 100;
constexpr double kKsX = 0.005;

// A cut leaf whose blade is fixed: (kKsX, -1, 0) to (kKsX, 1, 0) in the work
// plane z = 0.
class KsKnife : public CutUtil {
    CELL_HEAD_IDENTITY(0x7e57c0000000c003, CutUtil::CellSKeyStat(), "KsKnife")

    KsKnife()
    {
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                           Vec3<double>()));
    }
    bool IsTool() const override { return true; }
    const BTool& Tool() const override { return tool; }
    BTool& ToolM() override { return tool; }
    void IniPanel() override {}
    bool MakeCutCurs(Curs& curs) override
    {
        curs.AddLine(Vec3<double>(kKsX, -1, 0), Vec3<double>(kKsX, 1, 0), -1, 1);
        return true;
    }
    bool IsCutClosed() const override { return false; }

    VectorTool tool;
};

struct KsWorld {
    KsWorld()
    {
        if (g_opt.IsEmpty())
            g_opt.Alloc();
        g_opt->CutM().SetDefault();
        g_opt->CutM().SlcTypeM() = 1;
        orbak_testing::GridCube(kKsSide, pts, quads);
        orbak_host::Node* cube = host.NewPolygonObject(static_cast<Int32>(pts.size()), static_cast<Int32>(quads.size()));
        cube->name = "Cube";
        Vector* p = host.Points(cube);
        for (std::size_t i = 0; i < pts.size(); i++)
            p[i] = Vector(pts[i].x, pts[i].y, pts[i].z);
        CPolygon* q = host.Polygons(cube);
        for (std::size_t f = 0; f < quads.size(); f++)
            q[f] = CPolygon(quads[f][0], quads[f][1], quads[f][2], quads[f][3]);
        host.InsertObject(doc, cube, nullptr, nullptr);
        cube->selected = true;
        scene.SyncAndRefreshWraps();
        ready = scene.m_sel_wrap.Count() == 1 && scene.m_sel_wrap.Get(0).IsObj() &&
                scene.m_sel_wrap.Get(0).Obj().Type().e == e_Wrap::meshM;
        node = cube;
    }
    ~KsWorld() { g_opt->CutM().SetDefault(); }

    void Cut() { util.CutWrap(scene.m_sel_wrap.GetM(0).ObjM()); }

    orbak_host::Host& host = orbak_bench::BenchHost();
    orbak_host::Document* doc = host.NewDocument("knife");
    C4dScene& scene = C4dScene::FindOrCreate(orbak_host::Out<BaseDocument>(doc));
    std::vector<Vec3<double>> pts;
    std::vector<std::vector<int>> quads;
    KsKnife util;
    orbak_host::Node* node = nullptr;
    bool ready = false;
};

void BM_KnifeSlice3D_vs_CgalSplit(benchmark::State& state)
{
    KsWorld w;
    if (!w.ready) {
        state.SkipWithError("the cube is not a host polygon object");
        return;
    }
    w.Cut();
    // Each quad the plane crosses (one row of 100 on each of four sides)
    // becomes two.
    if (w.host.PolygonCount(w.node) != 6 * kKsSide * kKsSide + 4 * kKsSide) {
        state.SkipWithError("the slice does not split the cube's crossing quads");
        return;
    }
    KsMesh cube;
    std::vector<KsMesh::Vertex_index> v;
    for (const Vec3<double>& p : w.pts)
        v.push_back(cube.add_vertex(KsKernel::Point_3(p.x, p.y, p.z)));
    for (const std::vector<int>& q : w.quads)
        cube.add_face(v[static_cast<std::size_t>(q[0])], v[static_cast<std::size_t>(q[1])],
                      v[static_cast<std::size_t>(q[2])], v[static_cast<std::size_t>(q[3])]);
    CGAL::Polygon_mesh_processing::triangulate_faces(cube);
    const KsKernel::Plane_3 plane(1, 0, 0, -kKsX);
    KsMesh copy = cube;
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            w.Cut();
            benchmark::DoNotOptimize(w.host.PolygonCount(w.node));
        },
        [&] {
            CGAL::Polygon_mesh_processing::split(copy, plane);
            benchmark::DoNotOptimize(copy.number_of_faces());
        },
        [&] { copy = cube; });
}
BENCHMARK(BM_KnifeSlice3D_vs_CgalSplit)->Name("KnifeSlice3D_vs_CgalSplit")->Unit(benchmark::kMillisecond);

} // namespace
