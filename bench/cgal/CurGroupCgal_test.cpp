// The curve groups against CGAL's planar arrangement: on k x k grids with
// random spacings, whose lines come in a shuffled order and random
// directions, the inner loops are the arrangement's bounded faces (the same
// count, the same areas) and the outer loop is the boundary of its unbounded
// face's hole, anticlockwise.
#include <algorithm>
#include <random>
#include <vector>

#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Arrangement_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Curs/CurGroup.h"
#include "testing/CurGroupTesting.h"

namespace CurGroupCgal_test {

namespace {

using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;
using Traits = CGAL::Arr_segment_traits_2<Kernel>;
using Arrangement = CGAL::Arrangement_2<Traits>;
using orbak_testing::GridLine;

// Ascending coordinates 0 = c[0] < ... < c[k], steps between 0.5 and 2.
std::vector<double> Spacing(int k, std::mt19937& rng)
{
    std::uniform_real_distribution<double> step(0.5, 2.0);
    std::vector<double> c = {0.0};
    for (int i = 0; i < k; i++)
        c.push_back(c.back() + step(rng));
    return c;
}

template <class Ccb>
double CcbArea(Ccb first)
{
    Kernel::FT twice = 0;
    Ccb e = first;
    do {
        const auto& p = e->source()->point();
        const auto& q = e->target()->point();
        twice += p.x() * q.y() - q.x() * p.y();
    } while (++e != first);
    return CGAL::to_double(twice) / 2.0;
}

} // namespace

TEST(CurGroupCgal, LoopsAreTheArrangementsFaces)
{
    std::mt19937 rng(4848);
    for (int run = 0; run < 60; run++) {
        const int k = 1 + run % 7;
        const std::vector<double> xs = Spacing(k, rng);
        const std::vector<double> ys = Spacing(k, rng);
        std::vector<GridLine> lines;
        for (int i = 0; i <= k; i++) {
            for (int j = 0; j < k; j++) {
                lines.push_back({Vec3<double>(xs[j], ys[i], 0), Vec3<double>(xs[j + 1], ys[i], 0)});
                lines.push_back({Vec3<double>(xs[i], ys[j], 0), Vec3<double>(xs[i], ys[j + 1], 0)});
            }
        }
        std::vector<int> order(lines.size());
        for (std::size_t i = 0; i < order.size(); i++)
            order[i] = int(i);
        std::shuffle(order.begin(), order.end(), rng);
        Curs curs;
        orbak_testing::AddGridLines(curs, lines, order, int(rng()));
        // Directions past the 31 bits of the mask are drawn once more.
        for (int i = 31; i < curs.m_curs.Count(); i++)
            if ((rng() & 1) != 0)
                curs.m_curs.GetM(i).ReverseSegs();
        CGroups groups(&curs);
        groups.AllocCurGroups(2, 1e-10);

        Arrangement arr;
        std::vector<Traits::X_monotone_curve_2> segs;
        for (const GridLine& l : lines)
            segs.emplace_back(Kernel::Point_2(l.a.x, l.a.y), Kernel::Point_2(l.b.x, l.b.y));
        CGAL::insert_non_intersecting_curves(arr, segs.begin(), segs.end());
        std::vector<double> faces;
        double outer = 0.0;
        int outer_edges = 0;
        for (auto f = arr.faces_begin(); f != arr.faces_end(); ++f) {
            if (!f->is_unbounded()) {
                faces.push_back(CcbArea(f->outer_ccb()));
                continue;
            }
            for (auto h = f->inner_ccbs_begin(); h != f->inner_ccbs_end(); ++h) {
                // The hole runs clockwise around the grid.
                outer = -CcbArea(*h);
                auto e = *h;
                do {
                    outer_edges++;
                } while (++e != *h);
            }
        }

        ASSERT_EQ(groups.Count(), 1) << run;
        const CurGroup& g = groups.m_groups.Get(0);
        ASSERT_EQ(g.m_outer.m_curs.Count(), 1) << run;
        EXPECT_EQ(g.m_outer.m_curs.Get(0).SegCount(), outer_edges) << run;
        EXPECT_NEAR(orbak_testing::LoopArea(g.m_outer.m_curs.Get(0)), outer, 1e-9) << run;
        std::vector<double> loops;
        for (int i = 0; i < g.m_inner.m_curs.Count(); i++)
            loops.push_back(orbak_testing::LoopArea(g.m_inner.m_curs.Get(i)));
        ASSERT_EQ(loops.size(), faces.size()) << run;
        std::sort(loops.begin(), loops.end());
        std::sort(faces.begin(), faces.end());
        for (std::size_t i = 0; i < faces.size(); i++)
            EXPECT_NEAR(loops[i], faces[i], 1e-9) << run;
    }
}

} // namespace CurGroupCgal_test
