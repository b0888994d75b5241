// The walk's edge search: the polygon across a quad's side.
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/UV/QuadPolygon.h"
#include "testing/AsrtDeath.h"

namespace PolysQuadSearch_test {

namespace {

// The answer from the polygons' loops alone: of every polygon neither the
// quad's own nor marked, each pair of its corners at the side's first two
// points that are neighbours either way round is one run; the polygon of
// the only run, or -1.
int AcrossByLoops(const Polys& mesh, const QuadPolygon<double>& quad, int s, const DynamicArray<bool>& taken)
{
    const int c = quad.m_corner.Get(s);
    if (c == quad.m_corner.Get((s + 1) % 4))
        return -1;
    const int a = quad.m_pnt.Get(c);
    const int b = quad.m_pnt.Get((c + 1) % quad.m_pnt.Count());
    int runs = 0;
    int found = -1;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        if (mesh.m_pols.IsEmpty(p) || p == quad.m_polI || (p < taken.Count() && taken.Get(p)))
            continue;
        const DynamicArray<int>& loop = mesh.m_pols.Get(p).m_polpnt;
        const int n = loop.Count();
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++)
                if (loop.Get(i) == a && loop.Get(j) == b && (j == (i + 1) % n || i == (j + 1) % n)) {
                    runs++;
                    found = p;
                }
    }
    return runs == 1 ? found : -1;
}

void AddLoop(Polys& mesh, const std::vector<int>& loop)
{
    Pol* pol = new Pol(mesh.m_pnts);
    // A loop that keeps fewer than two corners leaves its slot empty.
    if (!pol->AllocPol(loop.data(), int(loop.size()))) {
        delete pol;
        pol = nullptr;
    }
    mesh.m_pols.m_array = MoveItemToCont(mesh.m_pols.m_array, mesh.m_pols.m_count, mesh.m_pols.m_count_mem, pol, 8);
}

QuadPolygon<double> Quad(int polI, const std::vector<int>& pnts, const std::vector<int>& corners)
{
    QuadPolygon<double> quad;
    quad.m_polI = polI;
    for (int p : pnts)
        quad.m_pnt.AddItemToArray(p, 8);
    quad.m_corner.Alloc(4);
    for (int k = 0; k < 4; k++)
        quad.m_corner.GetM(k) = corners[std::size_t(k)];
    return quad;
}

// Few points and short loops, so that polygons meet on shared edges either
// way round, at the loops' wrap, twice on one edge, at a point they visit
// twice, and as two-corner polygons; quads whose sides are one point or
// repeat one; marks shorter and longer than the polygons.
TEST(PolysQuadSearch, LineSearchEqualsTheRunsOfTheLoops)
{
    std::mt19937 rng(72);
    const auto below = [&rng](int n) { return int(rng() % unsigned(n)); };
    int found_some = 0;
    for (int round = 0; round < 300; round++) {
        SCOPED_TRACE(round);
        Polys mesh{nullptr};
        const int pnts = 3 + below(5);
        for (int i = 0; i < pnts; i++)
            mesh.m_pnts.AddPnt(Vec3<double>(i, i * i, 0));
        const int pols = 1 + below(10);
        for (int p = 0; p < pols; p++) {
            std::vector<int> loop(std::size_t(1 + below(6)));
            for (int& k : loop)
                k = below(pnts);
            AddLoop(mesh, loop);
        }
        mesh.poltop.AllocPntPolI();
        // More quads than the search takes in one block.
        std::vector<QuadPolygon<double>> quads;
        for (int q = 0; q < 70; q++) {
            std::vector<int> loop(std::size_t(1 + below(6)));
            for (int& k : loop)
                k = below(pnts);
            std::vector<int> corners(4);
            for (int& c : corners)
                c = below(int(loop.size()));
            quads.push_back(Quad(below(pols + 1) - 1, loop, corners));
        }
        std::vector<const QuadPolygon<double>*> line;
        for (const QuadPolygon<double>& q : quads)
            line.push_back(&q);
        DynamicArray<bool> taken;
        taken.AllocArray(below(pols + 2));
        for (int p = 0; p < taken.Count(); p++)
            taken.GetM(p) = below(3) == 0;
        for (int s = 0; s < 4; s++) {
            std::vector<int> found(line.size(), -2);
            mesh.FindNextPols(found.data(), line.data(), int(line.size()), s, taken);
            for (std::size_t q = 0; q < line.size(); q++) {
                ASSERT_EQ(found[q], AcrossByLoops(mesh, quads[q], s, taken)) << "side " << s << " quad " << q;
                found_some += found[q] >= 0;
            }
        }
    }
    // The table holds answers as well as misses.
    EXPECT_GT(found_some, 1000);
}

TEST(PolysQuadSearchDeath, AStaleEntryOrMissingListsStop)
{
    Polys mesh{nullptr};
    for (int i = 0; i < 6; i++)
        mesh.m_pnts.AddPnt(Vec3<double>(i % 3, i / 3, 0));
    AddLoop(mesh, {0, 1, 4, 3});
    AddLoop(mesh, {1, 2, 5, 4});
    const QuadPolygon<double> quad = Quad(0, {0, 1, 4, 3}, {0, 1, 2, 3});
    const QuadPolygon<double> point = Quad(0, {0, 1, 4, 3}, {1, 1, 2, 3});
    const QuadPolygon<double>* line[1] = {&quad};
    const QuadPolygon<double>* at_point[1] = {&point};
    DynamicArray<bool> none;
    int found = -2;
    // A side of one point asks nothing of the lists.
    mesh.FindNextPols(&found, at_point, 1, 0, none);
    EXPECT_EQ(found, -1);
    EXPECT_ASRT(mesh.FindNextPols(&found, line, 1, 1, none), "FindNextPols", "poltop.IsTopoPntPolI()");
    mesh.poltop.AllocPntPolI();
    // Polygon 1 gone without leaving the lists of its points.
    delete mesh.m_pols.m_array[1];
    mesh.m_pols.m_array[1] = nullptr;
    EXPECT_ASRT(mesh.FindNextPols(&found, line, 1, 1, none), "FindNextPols", "!m_pols.IsEmpty(p)");
}

}  // namespace

}  // namespace PolysQuadSearch_test
