// The whole merge of points and edges against the point merge it starts
// with: MergeNurbs::Alloc (points, then edges, then the result on its own
// store) beside MPNTS::Alloc alone on the same selection. The source is a
// net of 200 lines of 199 segments along x crossing 200 along y, each line
// on points of its own, so every crossing holds two coincident points
// (80,000 selected points) and no two edges coincide. Every box overlaps
// every box across, so the edge pairing must not walk the pairs of
// elements. Each side builds its own arrays; the editor is made and freed
// outside the time.
#include <memory>

#include <benchmark/benchmark.h>

#include "_KTL_/Geometry/Nurbs/Derived/EtpNurbs/Derived/MergeNurbs.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/MPNTS.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"
#include "bench/SideBySide.h"

namespace {

constexpr int kMergeNetSide = 200;
constexpr double kMergeNetTol = 1e-3;

struct MergeNetScene {
    MergeNetScene()
    {
        // Lines along x first, then along y; point k of line i lies at the
        // crossing with line k across.
        for (int dir = 0; dir < 2; dir++)
            for (int i = 0; i < kMergeNetSide; i++) {
                const int first = m_src.Pnts().PntsArray().Count();
                for (int k = 0; k < kMergeNetSide; k++)
                    m_src.PntsM().AddPnt(dir == 0 ? Vec3<double>(k, i, 0) : Vec3<double>(i, k, 0));
                NurbsCurve<double>* cur = new NurbsCurve<double>(m_src.PntsM());
                for (int k = 0; k + 1 < kMergeNetSide; k++) {
                    LineSegment<double>* seg = new LineSegment<double>();
                    seg->AllocLine(m_src.Pnts(), first + k, first + k + 1);
                    cur->AddSeg(seg, kMergeNetSide);
                }
                cur->RefreshClosed();
                m_src.MoveElem(cur, 2 * kMergeNetSide);
            }
    }

    std::unique_ptr<MergeNurbs<double>> NewMerge() const
    {
        std::unique_ptr<MergeNurbs<double>> m(new MergeNurbs<double>(m_src, f_ElemType::lcur | f_ElemType::ncur));
        m->m_flag.Set(f_MergeFlag::pnt | f_MergeFlag::seg);
        return m;
    }

    Nurbs<double> m_src;
};

void MergeNurbsAlloc_vs_MPNTSAlloc(benchmark::State& state)
{
    const MergeNetScene scene;
    // The selection the reference merges: the editor's own, made once.
    const std::unique_ptr<MergeNurbs<double>> sel = scene.NewMerge();
    std::unique_ptr<MergeNurbs<double>> merge = scene.NewMerge();
    std::unique_ptr<MPNTS> points;
    orbak_bench::SideBySide(
        state, 3.0,
        [&] {
            merge->Alloc(kMergeNetTol);
            benchmark::DoNotOptimize(merge->ElemCount());
        },
        [&] {
            points.reset(new MPNTS());
            points->Alloc(scene.m_src.Pnts(), scene.m_src.Elems(), sel->m_edit_elemI, sel->ElemEdgEtpI(), kMergeNetTol);
            benchmark::DoNotOptimize(points->m_mpnt.m_array);
        },
        [&] {
            if (merge->ElemCount() > 0)
                merge = scene.NewMerge();
            points.reset();
        });
    // Checked on a merge of its own: the last timed one may have been freed.
    const std::unique_ptr<MergeNurbs<double>> check = scene.NewMerge();
    check->Alloc(kMergeNetTol);
    if (check->m_mpnts.m_mpnt.Count() != kMergeNetSide * kMergeNetSide || check->m_medg.Count() != 0 ||
        check->ElemCount() != 2 * kMergeNetSide ||
        check->Pnts().PntsArray().Count() != kMergeNetSide * kMergeNetSide)
        state.SkipWithError("the merge did not weld the net at its crossings");
}
BENCHMARK(MergeNurbsAlloc_vs_MPNTSAlloc)->Unit(benchmark::kMillisecond);

} // namespace
