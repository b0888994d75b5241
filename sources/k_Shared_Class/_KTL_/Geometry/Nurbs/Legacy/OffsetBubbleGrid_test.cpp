#include "_KTL_/Geometry/Nurbs/Legacy/OffsetBubbleGrid.h"

#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/LSEG.h"

namespace OffsetBubbleGrid_test {

namespace {

using V3 = Vec3<double>;
using Grid = OffsetBubbleGrid<double>;

// Chains whose walks the grid must answer as testing every index does.
struct Case {
    const char* name;
    int count;
    // A closed loop of this radius with jitter, or points anywhere in a
    // square of side 2 (crossing chains), or all within a tiny square
    // (crowded cells).
    enum { Loop, Scatter, Crowd } shape;
    double tol;
    // Every k-th segment a copy (0: none).
    int copyEvery;
};

struct Chain {
    LineSegment<double> src;
    Container<OffsetSegCS<double>> segs;
};

void MakeChain(Chain& chain, const Case& c, std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<V3> pnts;
    for (int i = 0; i < c.count; i++) {
        const double a = 6.283185307179586 * i / c.count;
        if (c.shape == Case::Loop)
            pnts.push_back(V3(std::cos(a) * (1 + 0.01 * u(rng)), std::sin(a) * (1 + 0.01 * u(rng)), 0));
        else if (c.shape == Case::Scatter)
            pnts.push_back(V3(u(rng), u(rng), 0));
        else
            pnts.push_back(V3(1e-7 * u(rng), 1e-7 * u(rng), 0));
    }
    NOffsetParam<double> param;
    for (int i = 0; i < c.count; i++) {
        const bool copy = c.copyEvery > 0 && i % c.copyEvery == 0;
        const int kind = copy ? OffsetSegCS<double>::KindCopy : OffsetSegCS<double>::KindPiece;
        AddOffsetSeg(chain.segs, OffsetSegCS<double>::NewLine(chain.src, param, kind, pnts[std::size_t(i)],
                                                              pnts[std::size_t((i + 1) % c.count)]));
    }
}

// Every index below bmax tested.
std::vector<int> Plain(const Grid& grid, const Grid::Disc& a, double tol, int bmax, bool closing)
{
    std::vector<int> out;
    for (int b = 0; b < bmax; b++)
        if (grid.Passes(b, a, tol, closing))
            out.push_back(b);
    return out;
}

} // namespace

TEST(OffsetBubbleGrid, WalksGiveTheListsOfTestingEveryIndex)
{
    const Case cases[] = {
        {"short loop", 12, Case::Loop, 1e-6, 0},
        {"loop", 400, Case::Loop, 1e-6, 0},
        {"loop with copies", 300, Case::Loop, 1e-6, 3},
        {"loop, wide tolerance", 300, Case::Loop, 0.05, 0},
        {"crossing chain", 200, Case::Scatter, 1e-6, 0},
        {"crossing chain with copies", 200, Case::Scatter, 1e-3, 2},
        {"crowded cells", 300, Case::Crowd, 1e-9, 0},
        // The same grid again, over the cells the builds before it left.
        {"loop after crowded cells", 500, Case::Loop, 1e-6, 2},
    };
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chain chain;
        MakeChain(chain, c, rng);
        const int n = chain.segs.Count();
        thread_local Grid grid;
        std::vector<int> near;
        // The walk of the chain against itself, with and without the pairs.
        for (const bool pairs : {true, false}) {
            grid.Build(chain.segs, c.tol, pairs);
            for (int a = n - 1; a >= 0; a--) {
                const bool closing = a == n - 1;
                grid.NearInChain(near, a, closing, c.tol);
                ASSERT_EQ(near, Plain(grid, grid.DiscAt(a), c.tol, a, closing)) << "a " << a << " pairs " << pairs;
            }
        }
        // Queries of another chain's segments, over the whole chain.
        Chain other;
        MakeChain(other, c, rng);
        grid.Build(chain.segs, c.tol, false);
        for (int a = 0; a < other.segs.Count(); a++) {
            const Grid::Disc d = Grid::DiscOf(other.segs.Get(a));
            grid.Query(near, d, c.tol, n, false);
            ASSERT_EQ(near, Plain(grid, d, c.tol, n, false)) << "other " << a;
        }
    }
}

} // namespace OffsetBubbleGrid_test
