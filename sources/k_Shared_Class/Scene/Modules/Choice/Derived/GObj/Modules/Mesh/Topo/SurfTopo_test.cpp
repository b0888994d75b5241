#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Topo/SurfTopo.h"

#include <vector>

#include <gtest/gtest.h>

#include "testing/AsrtDeath.h"
#include "testing/CurveTesting.h"

namespace SurfTopo_test {

namespace {

using orbak_testing::NewLine;
using orbak_testing::NewNurbs;

// A surface of one ring of segments, as the registration reads it.
struct RingSurf {
    Container<BaseSegment<double>> ring;
    void Add(BaseSegment<double>* s)
    {
        ring.m_array = MoveItemToCont(ring.m_array, ring.m_count, ring.m_count_mem, s, 4);
    }
    int IhCount() const { return 1; }
    int EdgCount(int) const { return ring.Count(); }
    bool IsEdgOuterNotSing(int, int i) const { return !ring.Get(i).IsSingularPnt(); }
    const Container<BaseSegment<double>>& Edgs(int) const { return ring; }
};

struct Fixture {
    Points<double> store;
    Container<RingSurf> surfs;
    // The mesh's own container is not read by the registration over surfs.
    SurfTopo topo{reinterpret_cast<const Container<Surf>&>(surfs), store};

    Fixture()
    {
        for (int i = 0; i < 6; i++)
            store.AddPnt(Vec3<double>(i, i % 2, 0));
    }
    RingSurf& AddSurf()
    {
        RingSurf* s = new RingSurf();
        surfs.m_array = MoveItemToCont(surfs.m_array, surfs.m_count, surfs.m_count_mem, s, 4);
        return *s;
    }
};

// Surface 0: the triangle 0 1 2 of lines; surface 1 shares the line 1-2
// (run 2-1) and has a singular segment 3-3.
void AddTriangleAndNeighbour(Fixture& f)
{
    RingSurf& a = f.AddSurf();
    a.Add(NewLine(f.store, 0, 1));
    a.Add(NewLine(f.store, 1, 2));
    a.Add(NewLine(f.store, 2, 0));
    RingSurf& b = f.AddSurf();
    b.Add(NewLine(f.store, 2, 1));
    b.Add(NewLine(f.store, 1, 3));
    b.Add(NewLine(f.store, 3, 3));
    b.Add(NewLine(f.store, 3, 2));
}

std::vector<std::vector<int>> Entries(const SurfTopo& t, int pnt)
{
    std::vector<std::vector<int>> r;
    const DynamicArray<SIEP>& l = t.PntSurfI(pnt);
    for (int i = 0; i < l.Count(); i++)
        r.push_back({l.Get(i).m_surfI, l.Get(i).m_surfIh, l.Get(i).m_surfEdg, l.Get(i).m_surfEdgPntI});
    return r;
}

// A found edge's number keeps the checks of an index: none until set, and
// no number read from an edge that was not found.
TEST(SurfTopo, AnEdgeNotFoundHasNoNumber)
{
    TopoEdg none;
    EXPECT_FALSE(none.Idx().Is());
    EXPECT_EQ(none.Orient(), -1);
    EXPECT_ASRT((void)int(none.Idx()), "operator int", "Is()");
    EXPECT_ASRT((void)none.Idx().Int(), "Int", "Is()");
    EXPECT_ASRT(none.m_idx.Set(-1), "Set", "v>=0");
    TopoEdg found;
    found.m_idx.Set(0);
    EXPECT_TRUE(found.Idx().Is());
    EXPECT_EQ(int(found.Idx()), 0);
}

TEST(SurfTopo, BoundaryPointsAreListedPerSegment)
{
    Fixture f;
    // The singular segment 3-3 is left out.
    AddTriangleAndNeighbour(f);
    EXPECT_FALSE(f.topo.IsPntSurfI());
    f.topo.AllocPntSurfIOf(f.surfs);
    EXPECT_TRUE(f.topo.IsPntSurfI());
    EXPECT_EQ(Entries(f.topo, 1), (std::vector<std::vector<int>>{{0, 0, 1, 0}, {1, 0, 1, 0}}));
    EXPECT_EQ(Entries(f.topo, 2), (std::vector<std::vector<int>>{{0, 0, 2, 0}, {1, 0, 0, 0}}));
    EXPECT_EQ(Entries(f.topo, 3), (std::vector<std::vector<int>>{{1, 0, 3, 0}}));
    EXPECT_TRUE(Entries(f.topo, 5).empty());
    EXPECT_ASRT(f.topo.AllocPntSurfIOf(f.surfs), "AllocPntSurfIOf", "pntsurfI.Count()==0");
    // An empty slot is skipped by the build and refused on its own.
    f.surfs.m_array = MoveItemToCont(f.surfs.m_array, f.surfs.m_count, f.surfs.m_count_mem, nullptr, 4);
    f.topo.FreePntSurfI();
    f.topo.AllocPntSurfIOf(f.surfs);
    EXPECT_EQ(Entries(f.topo, 3).size(), 1u);
    EXPECT_ASRT(f.topo.AddSurfPntSurfIOf(f.surfs, 2), "AddSurfPntSurfIOf", "!nurbs.IsEmpty(surfI)");
}

TEST(SurfTopo, AClosedSegmentListsItsPointsOnce)
{
    Fixture f;
    // Closed, degree 3, seven control points over four distinct points:
    // positions 0 to 3 are listed, 4 to 6 repeat them.
    RingSurf& s = f.AddSurf();
    s.Add(NewNurbs(f.store, {0, 1, 2, 3, 0, 1, 2}, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    ASSERT_TRUE(s.ring.Get(0).IsClosedXXX());
    f.topo.AllocPntSurfIOf(f.surfs);
    for (int p = 0; p < 4; p++)
        EXPECT_EQ(Entries(f.topo, p), (std::vector<std::vector<int>>{{0, 0, 0, p}})) << p;
}

// Every segment starts at the point; the edge two surfaces share comes
// once, the one-point segment never.
TEST(SurfTopo, TheEdgeSegmentsAtAPointStartThere)
{
    Fixture f;
    AddTriangleAndNeighbour(f);
    f.topo.AllocPntSurfIOf(f.surfs);
    const struct {
        int pnt;
        std::vector<std::vector<int>> segs;
    } cases[] = {{1, {{1, 2}, {1, 0}, {1, 3}}}, {3, {{3, 2}}}, {5, {}}};
    for (const auto& c : cases) {
        Container<BaseSegment<double>> out;
        SurfTopo::PntIncidEdgSegOf(f.topo, f.surfs, c.pnt, out);
        std::vector<std::vector<int>> got;
        for (int i = 0; i < out.Count(); i++)
            got.push_back({out.Get(i).FirstPnt(), out.Get(i).LastPnt()});
        EXPECT_EQ(got, c.segs) << c.pnt;
    }
    Container<BaseSegment<double>> full;
    SurfTopo::PntIncidEdgSegOf(f.topo, f.surfs, 3, full);
    EXPECT_ASRT(SurfTopo::PntIncidEdgSegOf(f.topo, f.surfs, 3, full), "PntIncidEdgSegOf", "incidEdgSeg.Count()==0");
}

} // namespace

}  // namespace SurfTopo_test
