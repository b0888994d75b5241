// Merging the points of one selected curve of clustered points: the
// merged-point table's Alloc (collection along the curve, then the hashed
// grid) against nanoflann computing the same groups from the points in
// collection order (a k-d tree, a radius search of tol sqrt(3) around each
// leader, then the strict per-axis test and the partners in collection
// order), at 10^5 points; and against the plain quadratic walk that defines
// the result, at 10^4 points. Each side builds its own arrays; the groups
// are checked equal once, outside the time.
//
// Clusters of one to four points within 0.3 tol of their centre, centres
// on a lattice of spacing 2 tol (so neighbouring clusters can reach into
// each other), the store in a random order.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/NurbsCurve.h"
#include "_KTL_/Geometry/Nurbs/Modules/REMAP/MPNTS.h"
#include "_KTL_/Geometry/Nurbs/Modules/Selection/EdgTopo/EdgTopo.h"
#include "_KTL_/Geometry/Nurbs/NurbsClass.h"
#include "bench/PointCloudTree.h"
#include "bench/SideBySide.h"

namespace {

constexpr double kMergeTol = 1e-3;

// The three arrays of a merge, as plain vectors.
struct MergeBenchGroups {
    std::vector<std::pair<int, int>> mpnt;
    std::vector<int> mpnt_oldpntI;
    std::vector<int> oldpnt_mpntI;

    bool operator==(const MergeBenchGroups&) const = default;

    void Join(int A, int B)
    {
        int& g = oldpnt_mpntI[A];
        if (g < 0) {
            g = int(mpnt.size());
            mpnt.emplace_back(int(mpnt_oldpntI.size()), 1);
            mpnt_oldpntI.push_back(A);
        }
        mpnt_oldpntI.push_back(B);
        mpnt[g].second++;
        oldpnt_mpntI[B] = g;
    }
};

MergeBenchGroups MergeBenchGroupsOf(const MPNTS& t)
{
    MergeBenchGroups out;
    for (int i = 0; i < t.m_mpnt.Count(); i++)
        out.mpnt.emplace_back(t.m_mpnt.Get(i).m_startI, t.m_mpnt.Get(i).m_count);
    for (int i = 0; i < t.m_mpnt_oldpntI.Count(); i++)
        out.mpnt_oldpntI.push_back(t.m_mpnt_oldpntI.Get(i));
    for (int i = 0; i < t.m_oldpnt_mpntI.Count(); i++)
        out.oldpnt_mpntI.push_back(t.m_oldpnt_mpntI.Get(i));
    return out;
}

inline bool MergeBenchNear(const Vec3<double>& a, const Vec3<double>& b, double tol)
{
    return std::abs(a.x - b.x) < tol && std::abs(a.y - b.y) < tol && std::abs(a.z - b.z) < tol;
}

// One curve of lines through every store point in store order, all selected.
struct MergeBenchScene {
    explicit MergeBenchScene(int n)
    {
        std::mt19937 rng(20);
        std::uniform_real_distribution<double> near(-0.3 * kMergeTol, 0.3 * kMergeTol);
        std::vector<Vec3<double>> pnts;
        const int side = int(std::cbrt(double(n))) + 8;
        while (int(pnts.size()) < n) {
            const Vec3<double> c(2 * kMergeTol * int(rng() % side), 2 * kMergeTol * int(rng() % side),
                                 2 * kMergeTol * int(rng() % side));
            const int members = 1 + int(rng() % 4);
            for (int m = 0; m < members && int(pnts.size()) < n; m++)
                pnts.push_back(Vec3<double>(c.x + near(rng), c.y + near(rng), c.z + near(rng)));
        }
        // Shuffled through indices: a point copied onto itself trips the vector's check.
        std::vector<int> order(n);
        for (int i = 0; i < n; i++)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), rng);
        for (int i : order) {
            m_nurbs.PntsM().AddPnt(pnts[i]);
            m_pos.push_back(pnts[i]);
        }
        NurbsCurve<double>* cur = new NurbsCurve<double>(m_nurbs.PntsM());
        for (int i = 0; i + 1 < n; i++) {
            LineSegment<double>* seg = new LineSegment<double>();
            seg->AllocLine(m_nurbs.Pnts(), i, i + 1);
            cur->AddSeg(seg, n);
        }
        cur->RefreshClosed();
        m_elemIs.AddItemToArray(m_nurbs.MoveElem(cur, 1), 1);
        DynamicArray<EtpI>& table = m_tables.AddNew(1);
        for (int i = 0; i + 1 < n; i++)
            table.AddItemToArray(EtpI(i, 1), n);
    }

    std::unique_ptr<MPNTS> Module() const
    {
        std::unique_ptr<MPNTS> t(new MPNTS());
        t->Alloc(m_nurbs.Pnts(), m_nurbs.Elems(), m_elemIs, m_tables, kMergeTol);
        return t;
    }

    Nurbs<double> m_nurbs;
    Container<DynamicArray<EtpI>> m_tables;
    DynamicArray<int> m_elemIs;
    // The collection order is the store order here.
    std::vector<Vec3<double>> m_pos;
};

// Leaders in collection order, each taking the ungrouped later points that
// the radius search finds and the per-axis test keeps, in collection order.
MergeBenchGroups MergeByTree(const std::vector<Vec3<double>>& pos)
{
    const int n = int(pos.size());
    MergeBenchGroups g;
    g.oldpnt_mpntI.assign(n, -1);
    orbak_bench::PointCloud cloud{pos};
    orbak_bench::PointCloudTree tree(3, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(10));
    // Squared, widened by a hair so that rounding drops no point inside the cube.
    const double radius = 3 * kMergeTol * kMergeTol * (1 + 1e-9);
    std::vector<std::pair<int, double>> found;
    std::vector<int> partners;
    const nanoflann::SearchParams params(32, 0, false);
    for (int k = 0; k < n; k++) {
        if (g.oldpnt_mpntI[k] >= 0)
            continue;
        found.clear();
        const double q[3] = {pos[k].x, pos[k].y, pos[k].z};
        tree.radiusSearch(q, radius, found, params);
        partners.clear();
        for (const auto& f : found)
            if (f.first > k && g.oldpnt_mpntI[f.first] < 0 && MergeBenchNear(pos[k], pos[f.first], kMergeTol))
                partners.push_back(f.first);
        std::sort(partners.begin(), partners.end());
        for (int j : partners)
            g.Join(k, j);
    }
    return g;
}

// The definition's walk: each leader against every later point.
MergeBenchGroups MergeByWalk(const std::vector<Vec3<double>>& pos)
{
    const int n = int(pos.size());
    MergeBenchGroups g;
    g.oldpnt_mpntI.assign(n, -1);
    for (int k = 0; k < n; k++) {
        if (g.oldpnt_mpntI[k] >= 0)
            continue;
        for (int j = k + 1; j < n; j++)
            if (g.oldpnt_mpntI[j] < 0 && MergeBenchNear(pos[k], pos[j], kMergeTol))
                g.Join(k, j);
    }
    return g;
}

void MPNTSAlloc_vs_Nanoflann(benchmark::State& state)
{
    const MergeBenchScene scene(100000);
    std::unique_ptr<MPNTS> module;
    MergeBenchGroups reference;
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            module = scene.Module();
            benchmark::DoNotOptimize(module->m_mpnt.m_array);
        },
        [&] {
            reference = MergeByTree(scene.m_pos);
            benchmark::DoNotOptimize(reference.mpnt.data());
        });
    if (!(MergeBenchGroupsOf(*module) == reference))
        state.SkipWithError("the merge and the tree found different groups");
    state.counters["groups"] = double(reference.mpnt.size());
}
BENCHMARK(MPNTSAlloc_vs_Nanoflann)->Unit(benchmark::kMillisecond);

void MPNTSAlloc_vs_QuadraticWalk(benchmark::State& state)
{
    const MergeBenchScene scene(10000);
    std::unique_ptr<MPNTS> module;
    MergeBenchGroups reference;
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            module = scene.Module();
            benchmark::DoNotOptimize(module->m_mpnt.m_array);
        },
        [&] {
            reference = MergeByWalk(scene.m_pos);
            benchmark::DoNotOptimize(reference.mpnt.data());
        });
    if (!(MergeBenchGroupsOf(*module) == reference))
        state.SkipWithError("the merge and the walk found different groups");
}
BENCHMARK(MPNTSAlloc_vs_QuadraticWalk)->Unit(benchmark::kMillisecond);

} // namespace
