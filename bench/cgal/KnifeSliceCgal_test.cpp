// The knife's 3D slice of a cube of quads (the cut the knife's wrap cut
// makes: CutByCurs in the slice mode along the blade swept by the work
// plane's normal) against CGAL's split of the same mesh by the same plane:
// both results closed once coincident points are one, both of the cube's
// volume, within 1e-9 relative of each other.
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/clip.h>
#include <CGAL/Polygon_mesh_processing/triangulate_faces.h>
#include <CGAL/Surface_mesh.h>

#include <gtest/gtest.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/_PrimObj/CutByCurs.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Legacy/_PrimObj/_PrimObj.h"
#include "Scene/RegisterSceneCells.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "testing/CellTesting.h"
#include "testing/CutSinkTesting.h"

namespace KnifeSliceCgal_test {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Mesh = CGAL::Surface_mesh<Kernel::Point_3>;
using V = Vec3<double>;
using Faces = std::vector<std::vector<V>>;

[[maybe_unused]] ::testing::Environment* const g_environment =
    orbak_testing::UseRegisteredCells({RegisterCoreCells, RegisterSceneCells}, {});

// The volume the faces enclose (fans), by the divergence theorem.
double Volume(const Faces& faces)
{
    double six = 0;
    for (const std::vector<V>& f : faces)
        for (std::size_t k = 1; k + 1 < f.size(); k++)
            six += f[0].Dot(f[k].Cross(f[k + 1]));
    return six / 6;
}

// Every edge, its ends as positions, met once in each direction.
bool IsClosed(const Faces& faces)
{
    std::map<std::pair<std::array<double, 3>, std::array<double, 3>>, int> edges;
    const auto key = [](const V& p) { return std::array<double, 3>{p.x, p.y, p.z}; };
    for (const std::vector<V>& f : faces)
        for (std::size_t k = 0; k < f.size(); k++)
            edges[{key(f[k]), key(f[(k + 1) % f.size()])}]++;
    for (const auto& e : edges)
        if (e.second != 1 || edges.count({e.first.second, e.first.first}) == 0)
            return false;
    return !edges.empty();
}

} // namespace

TEST(KnifeSliceCgal, TheSliceAgreesWithCgalsSplit)
{
    const int n = 20;
    const double x0 = 0.5 / n;
    std::vector<V> pts;
    std::vector<std::vector<int>> quads;
    orbak_testing::GridCube(n, pts, quads);

    // The module: the blade (x0, -1, 0) to (x0, 1, 0) in the plane z = 0,
    // swept along z, the tolerance a ten-thousandth of the box diagonal.
    orbak_testing::CutSink sink;
    sink.AddMesh(pts, quads);
    std::unique_ptr<GObj> target(GObj::GObjComplete(&sink));
    target->AllocVolumes(false, false);
    _PrimObj holder(&sink);
    ASSERT_EQ(holder.m_curs.AddLine(V(x0, -1, 0), V(x0, 1, 0), -1, 1), 0);
    CSys<double> cs;
    cs.SetIdentity();
    CutByCurs(holder, true, 1, false, *target, cs, 0.05, std::sqrt(3.0) / 10000, false, nullptr);
    Faces module;
    std::vector<bool> deleted(quads.size(), false);
    for (int e : sink.m_deleted)
        deleted[static_cast<std::size_t>(e)] = true;
    for (std::size_t f = 0; f < quads.size(); f++)
        if (!deleted[f]) {
            std::vector<V> loop;
            for (int k : quads[f])
                loop.push_back(pts[static_cast<std::size_t>(k)]);
            module.push_back(loop);
        }
    for (const orbak_testing::CutSink::Written& w : sink.m_written)
        module.push_back(w.pos);
    ASSERT_GT(module.size(), quads.size());

    // CGAL: the same quads triangulated, split by the plane x = x0.
    Mesh mesh;
    std::vector<Mesh::Vertex_index> v;
    for (const V& p : pts)
        v.push_back(mesh.add_vertex(Kernel::Point_3(p.x, p.y, p.z)));
    for (const std::vector<int>& q : quads)
        mesh.add_face(v[static_cast<std::size_t>(q[0])], v[static_cast<std::size_t>(q[1])],
                      v[static_cast<std::size_t>(q[2])], v[static_cast<std::size_t>(q[3])]);
    CGAL::Polygon_mesh_processing::triangulate_faces(mesh);
    CGAL::Polygon_mesh_processing::split(mesh, Kernel::Plane_3(1, 0, 0, -x0));
    Faces reference;
    for (Mesh::Face_index f : mesh.faces()) {
        std::vector<V> loop;
        for (Mesh::Vertex_index u : CGAL::vertices_around_face(mesh.halfedge(f), mesh)) {
            const Kernel::Point_3& p = mesh.point(u);
            loop.push_back(V(p.x(), p.y(), p.z()));
        }
        reference.push_back(loop);
    }

    EXPECT_TRUE(IsClosed(module));
    EXPECT_TRUE(IsClosed(reference));
    const double a = Volume(module);
    const double b = Volume(reference);
    EXPECT_NEAR(a, 1, 1e-9);
    EXPECT_NEAR(a, b, 1e-9 * std::fabs(b));
    // Neither keeps a face across the plane.
    for (const Faces* side : {&module, &reference})
        for (const std::vector<V>& f : *side) {
            bool below = false;
            bool above = false;
            for (const V& p : f) {
                below = below || p.x < x0 - 1e-12;
                above = above || p.x > x0 + 1e-12;
            }
            EXPECT_FALSE(below && above);
        }
}

} // namespace KnifeSliceCgal_test
