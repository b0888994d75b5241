// The chain tool's line export of a 10,000-point chain into its tool frame
// against Eigen's affine transform of the same points (a Matrix3Xd) into the
// same frame. The module walks its points, reads each point's handle and
// drops repeated points besides.
#include <cmath>
#include <random>

#include <Eigen/Dense>
#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/ChainTool/ChainTool.h"
#include "Scene/Modules/Opt/Opt.h"
#include "bench/BenchHost.h"
#include "bench/SideBySide.h"

namespace {

constexpr int kPnts = 10000;

void BM_ChainToolLinePnts_vs_EigenTransform(benchmark::State& state)
{
    // The option tree's UV options hold host materials: the host comes first.
    orbak_bench::BenchHost();
    if (g_opt.IsEmpty())
        g_opt.Alloc();
    NetTool tool;
    tool.ModeM().m_value = 1;
    tool.PhaseM().m_value = 1;
    tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                       Vec3<double>(0, 0, 0)));
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> d(-50, 50);
    Eigen::Matrix3Xd pnts(3, kPnts);
    for (int i = 0; i < kPnts; i++) {
        const Vec3<double> p(d(rng), d(rng), 0);
        tool.AddPnt(p);
        pnts.col(i) << p.x, p.y, p.z;
    }
    tool.SetToolCsByPnts(Vec3<double>(3, 4, 0), Vec3<double>(6, 8, 0));
    CSys<double> cs;
    if (!tool.ToolCs(cs)) {
        state.SkipWithError("no tool frame");
        return;
    }
    Eigen::Matrix3d rot;
    rot << cs.m_i.x, cs.m_i.y, cs.m_i.z, cs.m_j.x, cs.m_j.y, cs.m_j.z, cs.m_k.x, cs.m_k.y, cs.m_k.z;
    const Eigen::Vector3d origin(cs.m_o.x, cs.m_o.y, cs.m_o.z);
    const Eigen::Affine3d to_frame = Eigen::Affine3d(rot) * Eigen::Translation3d(-origin);
    std::vector<Vec3<double>> out;
    out.reserve(kPnts);
    Eigen::Matrix3Xd ref(3, kPnts);
    orbak_bench::SideBySide(
        state, 3.0,
        [&] {
            out.clear();
            benchmark::DoNotOptimize(tool.CalcLinePnts(out, nullptr, nullptr));
            benchmark::DoNotOptimize(out.data());
        },
        [&] {
            ref.noalias() = to_frame * pnts;
            benchmark::DoNotOptimize(ref.data());
        });
    // Both sides give the same points: the largest difference.
    double diff = out.size() == static_cast<std::size_t>(kPnts) ? 0 : 1e300;
    for (int i = 0; i < kPnts && diff == 0; i++)
        diff = std::fmax(diff, std::fabs(out[i].x - ref(0, i)) + std::fabs(out[i].y - ref(1, i)));
    state.counters["max_diff"] = diff;
}

} // namespace

BENCHMARK(BM_ChainToolLinePnts_vs_EigenTransform)->Name("ChainToolLinePnts_vs_EigenTransform");
