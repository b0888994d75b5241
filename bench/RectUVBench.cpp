// RectUVProject: the rectangle UV utility's mapping in its Project type over
// a 316 x 316 grid of unit quads facing the work UCS's axis, every polygon
// chosen and given its rectangle coordinates (the map emptied, the normals
// and angles, the planar coordinates, the outlines, the polygons handed to
// the sink). Beside the same corners projected with Eigen as (P - p0)·u and
// (P - p0)·v over the rectangle's sides; goal at most 5 times its time. The
// sink's build is ended and begun again outside the timed part.
#include <vector>

#include <Eigen/Dense>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RectUVOpt.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/RectUVUtil.h"
#include "Scene/Modules/Choice/Derived/Util/Derived/UV/UVUtilOpt.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "bench/BenchHost.h"
#include "bench/SideBySide.h"
#include "testing/SceneTesting.h"

namespace {

constexpr int kRuSide = 316;

// The host first: the utility's panel is the host's form.
void FillRectUVBenchCells()
{
    orbak_bench::BenchHost();
    if (s_cell_table.m_array.Count() == 0) {
        s_cell_table.Alloc(64);
        s_gcelltable.Alloc(64);
        RegisterCells();
    }
    if (g_opt.IsEmpty())
        g_opt.Alloc();
}

// The grid as an object's mesh, and the utility with its rectangle (1 by 1
// from the origin of the work plane z = 0) and the Project type.
struct RectUVBenchScene {
    RectUVBenchScene()
    {
        std::vector<Vec3<double>> pnts;
        std::vector<std::vector<int>> faces;
        for (int y = 0; y <= kRuSide; y++)
            for (int x = 0; x <= kRuSide; x++)
                pnts.push_back(Vec3<double>(x, y, 0));
        const auto at = [](int x, int y) { return y * (kRuSide + 1) + x; };
        for (int y = 0; y < kRuSide; y++)
            for (int x = 0; x < kRuSide; x++)
                faces.push_back({at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x, y + 1)});
        n = doc.Add("Grid", 3);
        scene.SyncAll();
        ok = orbak_testing::BuildObjMesh(doc.Obj(n), scene.WrapOf(n).ObjM(), pnts, faces);
        Opt& opt = g_opt.ObjM();
        opt.RectUVM().SetDefault();
        opt.RectUVM().UvModeM() = 2;
        opt.SnapDataM().SetDefault();
        opt.SnapDataM().SurfM().m_value = false;
        opt.SnapDataM().EdgM().m_value = false;
        opt.SnapDataM().PntM().m_value = false;
        scene.View().SetProj(e_PAxis(2));
        scene.View().SetPixSize(0.01);
        RectTool& tool = util.RecTM();
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(
            CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>()));
        tool.Refresh();
        util.IniScene(SSlave<Scene>(&scene));
        tool.ModeM() = 0;
        orbak_testing::FakeCameraEvent& ev = scene.Event();
        ev.AimAt(Vec3<double>(0.5, 0.5, 0));
        ev.SetKind(0);
        ev.SetFlags(0);
        tool.ProcessFirstDown(ev, scene);
        RectToolSize& size = opt.UtilUVM().UvSizeM();
        size.XM().m_value = 1;
        size.YM().m_value = 1;
        size.SignXM().m_value = 1;
        size.SignYM().m_value = 1;
        tool.ApplySizeX();
        tool.ApplySizeY();
        tool.PlaceCornerHnds(nullptr);
        tool.Refresh();
        tool.CalcRectCs(frame, Vec2<double>(1, 1), nullptr);
        Sink().BeginBuild(Wrap());
    }
    ~RectUVBenchScene() { g_opt.ObjM().RectUVM().SetDefault(); }

    ::Wrap& Wrap() { return scene.WrapOf(n).ObjM(); }
    GObj& Obj() { return doc.Obj(n); }
    Elements& Sink() { return Obj().ElemM(); }
    // One mapping of the object as the utility runs it on an edit copy.
    void Map()
    {
        SSlave<GObj> copy(&Obj());
        util.MapWrapUV(copy, Wrap(), "uv");
    }
    // What the run left: its outlines and the build of the sink.
    void Reset()
    {
        util.FreeEditData();
        Sink().BuildEnd();
        Sink().BeginBuild(Wrap());
    }
    int Mapped()
    {
        const MeshUVMaps& maps = doc.Obj(n).m_polys.m_uvmaps;
        return maps.Count() == 1 ? maps.Get(0).m_uv.Count() : -1;
    }

    orbak_testing::FakeDoc doc;
    orbak_testing::TestScene scene{doc};
    RectUVUtil util;
    Vec3<double> frame[3];
    int n = 0;
    bool ok = false;
};

void BM_RectUVProject_vs_Eigen(benchmark::State& state)
{
    FillRectUVBenchCells();
    RectUVBenchScene bench;
    bench.Map();
    if (!bench.ok || bench.Mapped() != 4 * kRuSide * kRuSide) {
        state.SkipWithError("the grid is not mapped whole");
        return;
    }
    bench.Reset();
    // The reference: every corner of every polygon, in polygon order.
    const Polys& mesh = bench.Obj().m_polys;
    Eigen::Matrix<double, 3, Eigen::Dynamic> corners(3, 4 * mesh.m_pols.Count());
    int c = 0;
    for (int i = 0; i < mesh.m_pols.Count(); i++)
        for (int k = 0; k < mesh.m_pols.Get(i).Count(); k++) {
            const Vec3<double>& p = mesh.m_pols.Get(i).PntPos(k);
            corners.col(c++) = Eigen::Vector3d(p.x, p.y, p.z);
        }
    const Eigen::Vector3d p0(bench.frame[0].x, bench.frame[0].y, bench.frame[0].z);
    const Eigen::Vector3d u = Eigen::Vector3d(bench.frame[1].x, bench.frame[1].y, bench.frame[1].z) - p0;
    const Eigen::Vector3d v = Eigen::Vector3d(bench.frame[2].x, bench.frame[2].y, bench.frame[2].z) - p0;
    Eigen::Matrix<double, 2, Eigen::Dynamic> uv(2, corners.cols());
    orbak_bench::SideBySide(
        state, 5.0, [&] { bench.Map(); },
        [&] {
            const Eigen::Matrix<double, 3, Eigen::Dynamic> d = corners.colwise() - p0;
            uv.row(0) = u.transpose() * d;
            uv.row(1) = v.transpose() * d;
            benchmark::DoNotOptimize(uv.data());
        },
        [&] { bench.Reset(); });
}
BENCHMARK(BM_RectUVProject_vs_Eigen)->Name("RectUVProject_vs_Eigen")->Unit(benchmark::kMillisecond);

} // namespace
