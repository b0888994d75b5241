// The rail sweep's tubes as CGAL sees them: closed surfaces (every edge
// shared by two faces wound against each other) whose volume is the
// profile's area times the length of the path through its centre.
#include <cmath>
#include <vector>

#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Polygon_mesh_processing/triangulate_faces.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>
#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/CRail/CRail.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "PolysCgal.h"
#include "testing/RailTesting.h"

namespace RailSweepCgal_test {

namespace {

using Kernel = orbak_testing::CgalKernel;
using Mesh = orbak_testing::CgalMesh;
using orbak_testing::ToCgal;
using V3 = Vec3<double>;
using V2 = Vec2<double>;

constexpr double kPi = 3.141592653589793;

// The n-gon of radius r about (0.5, 0.5), counter-clockwise.
DynamicArray<V2> Ngon(int n, double r)
{
    DynamicArray<V2> out;
    for (int k = 0; k < n; k++)
        out.AddItemToArray(V2(0.5 + r * std::cos(2 * kPi * k / n), 0.5 + r * std::sin(2 * kPi * k / n)), n);
    return out;
}

struct Tube {
    Polys polys{nullptr};
    DynamicGrid<int> grid;
    DynamicArray<PlanarUVFrame> caps;
};

void Sweep(Tube& t, const Cur& path, int axis, const DynamicArray<V2>& profile, bool caps)
{
    CRail rail;
    rail.AllocFrames(path, axis, false);
    rail.FillOffsets(V2(1, 1));
    rail.SweepProfile(t.polys, t.grid, t.caps, profile, true, V2(0.5, 0.5), caps, true);
}

double Volume(Mesh& mesh)
{
    CGAL::Polygon_mesh_processing::triangulate_faces(mesh);
    return CGAL::Polygon_mesh_processing::volume(mesh);
}

} // namespace

// A closed square path of side 10 in XZ, up +Y, and a 16-gon of radius 0.5:
// the mitred corners keep the volume 40 times the 16-gon's area.
TEST(RailSweepCgal, ClosedSquarePipeIsAClosedSolidOfItsVolume)
{
    orbak_testing::RailPath path({V3(0, 0, 0), V3(10, 0, 0), V3(10, 0, 10), V3(0, 0, 10)}, true);
    Tube t;
    Sweep(t, path.Get(), 1, Ngon(16, 0.5), true);
    EXPECT_EQ(t.caps.Count(), 0);
    Mesh mesh;
    ASSERT_TRUE(ToCgal(t.polys, mesh));
    EXPECT_EQ(mesh.number_of_faces(), 64u);
    EXPECT_TRUE(CGAL::is_closed(mesh));
    const double expected = 40 * 2 * std::sin(kPi / 8);
    EXPECT_NEAR(std::fabs(Volume(mesh)), expected, 1e-9 * expected);
    EXPECT_NEAR(expected, 30.614674589, 1e-9);
}

// An open path with caps: the caps close the tube wound like its sides, and
// a bend on the way keeps the volume.
TEST(RailSweepCgal, CappedOpenPipeIsAClosedSolidOfItsVolume)
{
    const struct {
        const char* what;
        std::vector<V3> pnts;
        double length;
    } cases[] = {
        {"straight", {V3(0, 0, 0), V3(2, 0, 0), V3(5, 0, 0)}, 5},
        {"quarter turn", {V3(0, 0, 0), V3(4, 0, 0), V3(4, 0, 3)}, 7},
        {"turn in space", {V3(0, 0, 0), V3(4, 0, 0), V3(4, 3, 0), V3(4, 3, 5)}, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Points<double> store;
        Cur cur(store, -1, -1);
        std::vector<int> ids;
        for (const V3& p : c.pnts)
            ids.push_back(store.AddPnt(p));
        for (std::size_t i = 0; i + 1 < ids.size(); i++)
            cur.AddSeg(orbak_testing::NewLine(store, ids[i], ids[i + 1]), 4);
        cur.RefreshClosed();
        Tube t;
        Sweep(t, cur, 1, Ngon(4, std::sqrt(0.5)), true);
        ASSERT_EQ(t.caps.Count(), 2);
        Mesh mesh;
        ASSERT_TRUE(ToCgal(t.polys, mesh));
        EXPECT_TRUE(CGAL::is_closed(mesh));
        EXPECT_NEAR(std::fabs(Volume(mesh)), c.length, 1e-9 * c.length);
    }
}

} // namespace RailSweepCgal_test
