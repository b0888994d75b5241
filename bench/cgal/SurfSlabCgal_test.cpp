// A slab built from curved profile loops and frozen into polygons is a
// closed body: neighbouring surfaces share the points along their common
// edges, and the volume is the cap's area times the length.
#include <cmath>

#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Polygon_mesh_processing/triangulate_faces.h>
#include <gtest/gtest.h>

#include "PolysCgal.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Surf/FSurf.h"
#include "_KTL_/Geometry/Nurbs/Modules/ELEM/Derived/CUR/Modules/SEG/Derived/NSEG.h"
#include "testing/CurveTesting.h"

namespace SurfSlabCgal_test {

namespace {

using V = Vec3<double>;
using Chain = Container<BaseSegment<double>>;

constexpr double kPi = 3.141592653589793;

// The unit circle as four free rational quarter arcs, anticlockwise.
void Circle(Chain& chain)
{
    const double w = std::sqrt(0.5);
    const V c[4] = {V(1, 0, 0), V(0, 1, 0), V(-1, 0, 0), V(0, -1, 0)};
    for (int q = 0; q < 4; q++) {
        const V& a = c[q];
        const V& b = c[(q + 1) % 4];
        const V m = a + b;
        auto* s = new NurbsSegment<double>();
        orbak_testing::FillFreeSegment(*s, {Vec4<double>(a.x, a.y, 0, 1), Vec4<double>(m.x, m.y, 0, w), Vec4<double>(b.x, b.y, 0, 1)},
                                       2, {0, 0, 0, 1, 1, 1});
        chain.m_array = MoveItemToCont(chain.m_array, chain.m_count, chain.m_count_mem,
                                       static_cast<BaseSegment<double>*>(s), 4);
    }
}

// The area of the polygon all of whose points lie in z = 0 (Newell's sum).
double BottomCapArea(const Polys& polys)
{
    for (int f = 0; f < polys.m_pols.Count(); f++) {
        const Pol& pol = polys.m_pols.Get(f);
        bool bottom = true;
        double twice = 0;
        for (int k = 0; k < pol.Count(); k++) {
            const V& p = pol.PntPos(k);
            const V& q = pol.PntPos((k + 1) % pol.Count());
            bottom = bottom && p.z == 0;
            twice += p.x * q.y - q.x * p.y;
        }
        if (bottom && pol.Count() > 4)
            return std::fabs(twice) / 2;
    }
    return 0;
}

} // namespace

TEST(SurfSlabCgal, CircleSlabFreezesIntoAClosedBody)
{
    Polys polys(nullptr);
    Container<Chain> loops;
    Circle(loops.AddNew(1));
    FSurf::AddFromSegs(polys.m_surfs, polys.m_pnts, loops, V(0, 0, 1), 0, 2, 0);
    ASSERT_EQ(polys.m_surfs.Count(), 6);
    int nurbs = 0;
    for (int i = 0; i < 6; i++)
        nurbs += polys.m_surfs.Get(i).IsNSurf() ? 1 : 0;
    EXPECT_EQ(nurbs, 4);

    // Caps and sides meet on shared edges: four arcs at each end and four
    // straight seams.
    polys.AllocTopo();
    EXPECT_EQ(polys.surftop.EdgCount(), 12);
    polys.FreezeSurfs(4);
    orbak_testing::CgalMesh mesh;
    ASSERT_TRUE(orbak_testing::ToCgal(polys, mesh));
    CGAL::Polygon_mesh_processing::triangulate_faces(mesh);
    EXPECT_TRUE(CGAL::is_closed(mesh));
    // The arcs' middle control points are stored but lie on no polygon.
    long V_ = 0;
    for (const auto v : mesh.vertices())
        V_ += mesh.is_isolated(v) ? 0 : 1;
    const long E = long(mesh.number_of_edges()), F = long(mesh.number_of_faces());
    EXPECT_EQ(V_ - E + F, 2);
    const double volume = std::fabs(CGAL::Polygon_mesh_processing::volume(mesh));
    const double cap = BottomCapArea(polys);
    EXPECT_NEAR(volume, 2 * cap, 1e-9 * volume);
    EXPECT_GE(volume, 0.99 * 2 * kPi);
    EXPECT_LE(volume, 2 * kPi);
}

} // namespace SurfSlabCgal_test
