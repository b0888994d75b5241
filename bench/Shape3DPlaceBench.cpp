// Placing a library shape of the size of a large ".s3d" file, 10^5 quads of
// a wavy grid in the unit box with fixed end ranges on x, stretched to a
// size along a frame: the module's Shape3D::AddShapeToPolys (a scratch copy,
// the stretch remap, the frame, the append with boxes and bubbles) against
// OpenMesh's PolyMesh built from the same point and corner arrays with the
// same placed positions, half-edge connectivity added face by face. Each
// side places into a fresh mesh; taking it apart is untimed.
#include <cmath>
#include <memory>
#include <vector>

#include <OpenMesh/Core/Mesh/PolyMesh_ArrayKernelT.hh>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Elements/GxElements.h"
#include "Scene/Modules/Lib/Shapes/Shape3D.h"
#include "Scene/Modules/Lib/e_LibType.h"
#include "bench/SideBySide.h"

namespace {

using SpOpenMesh = OpenMesh::PolyMesh_ArrayKernelT<>;

constexpr int c_side = 316;  // 316 x 316 quads: 99,856 polygons

struct PlacedShape {
    PlacedShape() : shape(&materials, e_LibType::shape3d)
    {
        shape.m_dims = Vec3<double>(2, 1, 0.5);
        Polys& mesh = shape.m_polys;
        for (int u = 0; u <= c_side; u++)
            for (int v = 0; v <= c_side; v++) {
                const double x = double(u) / c_side, y = double(v) / c_side;
                mesh.m_pnts.AddPnt(Vec3<double>(x, y, 0.5 + 0.4 * std::sin(7 * x) * std::cos(5 * y)));
            }
        for (int u = 0; u < c_side; u++)
            for (int v = 0; v < c_side; v++) {
                const int a = u * (c_side + 1) + v;
                const int loop[4] = {a, a + c_side + 1, a + c_side + 2, a + 1};
                mesh.AddPolFromIndexArray(loop, 4, c_side * c_side);
                corners.insert(corners.end(), loop, loop + 4);
            }
        shape.m_fix_ranges[0].AddItemToArray({0, 0.1}, 2);
        shape.m_fix_ranges[0].AddItemToArray({0.9, 1}, 2);
        frame.SetIdentity();
        frame.m_o = Vec3<double>(10, 20, 30);
        size = Vec3<double>(6, 1.5, 0.5);
        // The placed positions the reference builds from: the module's own
        // result, so that both sides hold the same mesh.
        GxElements sink;
        Polys once(&sink);
        shape.AddShapeToPolys(once, frame, size, 0);
        for (int i = 0; i < once.m_pnts.Count(); i++)
            placed.push_back(once.m_pnts.PntsArray().Get(i).m_pos);
    }
    GxElements materials;
    Shape3D shape;
    CSys<double> frame;
    Vec3<double> size;
    std::vector<int> corners;
    std::vector<Vec3<double>> placed;
};

std::unique_ptr<SpOpenMesh> BuildOpenMesh(const PlacedShape& s)
{
    auto mesh = std::make_unique<SpOpenMesh>();
    mesh->reserve(s.placed.size(), 2 * s.placed.size(), s.corners.size() / 4);
    std::vector<SpOpenMesh::VertexHandle> v;
    v.reserve(s.placed.size());
    for (const Vec3<double>& p : s.placed)
        v.push_back(mesh->add_vertex(SpOpenMesh::Point(float(p.x), float(p.y), float(p.z))));
    for (std::size_t q = 0; q < s.corners.size(); q += 4)
        mesh->add_face(v[s.corners[q]], v[s.corners[q + 1]], v[s.corners[q + 2]], v[s.corners[q + 3]]);
    return mesh;
}

void BM_Shape3DPlace_vs_OpenMesh(benchmark::State& state)
{
    PlacedShape s;
    GxElements sink;
    std::unique_ptr<Polys> module;
    std::unique_ptr<SpOpenMesh> reference = BuildOpenMesh(s);
    if (s.shape.m_polys.m_pols.Count() != int(reference->n_faces())) {
        state.SkipWithError("the meshes differ in faces");
        return;
    }
    reference.reset();
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            module = std::make_unique<Polys>(&sink);
            s.shape.AddShapeToPolys(*module, s.frame, s.size, 0);
            benchmark::DoNotOptimize(module.get());
        },
        [&] {
            reference = BuildOpenMesh(s);
            benchmark::DoNotOptimize(reference.get());
        },
        [&] {
            module.reset();
            reference.reset();
        });
}
// Several rounds: the first placement of either side takes its memory from
// the system page by page, the later ones find it in the heap.
BENCHMARK(BM_Shape3DPlace_vs_OpenMesh)->Unit(benchmark::kMillisecond)->Iterations(6)->Name("Shape3DPlace_vs_OpenMesh");

}  // namespace
