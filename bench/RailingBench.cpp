// The line railing's rebuild on a zigzag chain of 100 segments: with its
// default options (the round top rail), and with round posts, round
// sub-posts and the filling on as well (argument 1). Each beside OpenMesh
// building the same output mesh from its points and faces, and beside the
// rebuild's time against a budget of 4 ms. The stair railing's rebuild
// along the two side lines of a rectangle stair (2 by 1, 7 steps), with
// round posts, the same way.
#include <memory>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/LineRailingObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/Railing/Derived/StairRailingObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Stair/Derived/RectStairObj.h"
#include "Scene/Modules/Opt/Opt.h"
#include "bench/BenchHost.h"
#include "bench/PolysOpenMesh.h"
#include "bench/SideBySide.h"
#include "testing/SceneTesting.h"

namespace {

void RbStart()
{
    orbak_bench::BenchHost();
    if (g_opt.IsEmpty())
        g_opt.Alloc();
}

// A connected line railing on the chain, its options the defaults or, with
// full, posts, sub-posts and filling on.
std::unique_ptr<LineRailingObj> RbRailing(bool full)
{
    auto rail = std::make_unique<LineRailingObj>();
    rail->ConnectOpt();
    rail->RailingM().SetDefault();
    if (full) {
        RailingOpt& opt = rail->RailingM();
        opt.PostM().m_value = 3;
        opt.SubPostM().m_value = 3;
        opt.FillM().m_value = 1;
    }
    NetTool& tool = rail->NetTM();
    tool.WorkUcsM().SetActive(false);
    tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                       Vec3<double>(0, 0, 0)));
    tool.PhaseM().m_value = 1;
    for (int i = 0; i <= 100; i++)
        tool.AddPnt(Vec3<double>(0.5 * i, (i % 2) * 0.3, 0));
    tool.Refresh();
    return rail;
}

void RbRebuild(LineRailingObj& rail)
{
    rail.FreeMesh();
    rail.BuildMesh();
}

// The rebuild beside OpenMesh building its last mesh from the same points
// and faces.
template <class Rebuild>
void RbBesideOpenMesh(benchmark::State& state, const Polys& mesh, Rebuild rebuild)
{
    const orbak_bench::PolysMeshData data = orbak_bench::PolysData(mesh);
    std::unique_ptr<orbak_bench::PolysOpenMesh> reference = orbak_bench::PolysOpenMeshOf(data);
    if (reference->n_faces() != data.faces.size() || data.faces.empty()) {
        state.SkipWithError("the railing's mesh is not what OpenMesh builds");
        return;
    }
    reference.reset();
    orbak_bench::SideBySide(
        state, 5.0,
        [&] {
            rebuild();
            benchmark::DoNotOptimize(mesh.m_pols.Count());
        },
        [&] {
            reference = orbak_bench::PolysOpenMeshOf(data);
            benchmark::DoNotOptimize(reference.get());
        },
        [&] { reference.reset(); });
}

void BM_RebuildLineRailing_vs_OpenMesh(benchmark::State& state)
{
    RbStart();
    std::unique_ptr<LineRailingObj> rail = RbRailing(state.range(0) != 0);
    RbRebuild(*rail);
    RbBesideOpenMesh(state, rail->m_polys, [&] { RbRebuild(*rail); });
}
BENCHMARK(BM_RebuildLineRailing_vs_OpenMesh)->Name("RebuildLineRailing_vs_OpenMesh")->Arg(0)->Arg(1);

void BM_RebuildLineRailing_vs_Budget4ms(benchmark::State& state)
{
    RbStart();
    std::unique_ptr<LineRailingObj> rail = RbRailing(state.range(0) != 0);
    orbak_bench::AgainstBudget(state, 4e6, [&] {
        RbRebuild(*rail);
        benchmark::DoNotOptimize(rail->m_polys.m_pols.Count());
    });
}
BENCHMARK(BM_RebuildLineRailing_vs_Budget4ms)->Name("RebuildLineRailing_vs_Budget4ms")->Arg(0)->Arg(1);

// The stair (its side lines handed to its children) and a railing with
// round posts under it, through wraps that no host node shows.
struct RbStair {
    RbStair()
    {
        stair.ConnectOpt();
        stair.StepsM().SetDefault();
        stair.StepsM().RailM() = StepsOpt::kRailChildren;
        RectTool& tool = stair.RecTM();
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                           Vec3<double>(-1, -0.5, 0)));
        tool.PhaseM().m_value = 1;
        stair.SizeM().XM().m_value = 2;
        stair.SizeM().YM().m_value = 1;
        stair.FreeMesh();
        (void)stair.AllocRectStair();
        railing.RailingM().SetDefault();
        railing.RailingM().PostM().m_value = 3;
        stairWrap.m_box.Set2Pnt(Vec3<double>(-1, -0.5, 0), Vec3<double>(1, 0.5, 1.05));
    }
    bool Rebuild()
    {
        railing.FreeMesh();
        return railing.BuildAlongParent(stairWrap);
    }
    bool started = (RbStart(), true);
    orbak_testing::FakeDoc doc;
    orbak_testing::TestScene scene{doc};
    RectStairObj stair;
    StairRailingObj railing;
    orbak_testing::LooseWrap stairWrap{scene, stair};
};

void BM_RebuildStairRailing_vs_OpenMesh(benchmark::State& state)
{
    RbStair s;
    if (!s.Rebuild() || s.stair.m_curs.Count() != 2) {
        state.SkipWithError("the stair hands over no side lines");
        return;
    }
    RbBesideOpenMesh(state, s.railing.m_polys, [&] { (void)s.Rebuild(); });
}
BENCHMARK(BM_RebuildStairRailing_vs_OpenMesh)->Name("RebuildStairRailing_vs_OpenMesh");

void BM_RebuildStairRailing_vs_Budget4ms(benchmark::State& state)
{
    RbStair s;
    orbak_bench::AgainstBudget(state, 4e6, [&] {
        (void)s.Rebuild();
        benchmark::DoNotOptimize(s.railing.m_polys.m_pols.Count());
    });
}
BENCHMARK(BM_RebuildStairRailing_vs_Budget4ms)->Name("RebuildStairRailing_vs_Budget4ms");

} // namespace
