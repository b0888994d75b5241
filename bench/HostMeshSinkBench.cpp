// The host mesh sink's BuildEnd on a grid of 10^5 quads (400 x 250) on the
// stand-in host: the quad sink's output, the host polygon object through the
// modelling kernel, and the hidden edges through the neighbour structure;
// against OpenMesh's PolyMesh built from the same point and corner arrays,
// which makes its half-edge connectivity as it adds each face. Freeing either
// mesh is untimed.
//
// CopyC4dMesh of a grid of 10^6 quads (1000 x 1000) between two host polygon
// objects on the stand-in host: the resize, the raw array copies and the
// neighbour structures of both objects for the edge kinds; against OpenMesh's
// PolyMesh built from the same point and corner arrays. The destination is
// emptied between rounds, untimed, so that every copy allocates.
#include <cstring>
#include <memory>
#include <vector>

#include <OpenMesh/Core/Mesh/PolyMesh_ArrayKernelT.hh>

#include <benchmark/benchmark.h>

#include "C4D/PlatfC4d/C4dElements.h"
#include "C4D/PlatfC4d/C4dWrap.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "bench/SideBySide.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sim/Host.h"
#include "testing/SceneTesting.h"

extern "C" Int32 c4d_main(Int32 action, void* p1, void* p2, void* p3);

// The glue's calls into a module: the benchmarks start none.
Bool PluginStart() { return true; }
Bool PluginMessage(Int32, void*) { return true; }
Bool PluginEnd() { return true; }

namespace {

using MsOpenMesh = OpenMesh::PolyMesh_ArrayKernelT<>;

constexpr int kMsColumns = 400;
constexpr int kMsRows = 250;

// The stand-in host, its table handed to the module once per process.
orbak_host::Host& MsHost()
{
    static orbak_host::Host* host = [] {
        auto* h = new orbak_host::Host();
        c4d_main(1, const_cast<OrbakHostTable*>(h->Table()), nullptr, nullptr);
        return h;
    }();
    return *host;
}

bool FillMsCellTable()
{
    if (s_cell_table.m_array.Count() == 0) {
        s_cell_table.Alloc(64);
        s_gcelltable.Alloc(64);
        RegisterCells();
    }
    return true;
}

// The scene needs the cell table first.
struct MsScene {
    bool cells = FillMsCellTable();
    orbak_testing::FakeDoc doc;
    orbak_testing::TestScene scene{doc};
    orbak_testing::FakeWrap wrap{scene, doc, doc.Add("obj", 4)};
};

// The grid on the sink's build side, every face kept by a build.
void FillSink(C4dElements& sink)
{
    for (int u = 0; u <= kMsColumns; u++)
        for (int v = 0; v <= kMsRows; v++)
            sink.m_pntpos.AddItemToArray(Vec3<double>(u, v, 0.001 * ((u * 7 + v * 3) % 11)), (kMsColumns + 1) * (kMsRows + 1));
    for (int u = 0; u < kMsColumns; u++)
        for (int v = 0; v < kMsRows; v++) {
            const int a = u * (kMsRows + 1) + v;
            PlatfQuad f;
            f.m_pnt[0] = a;
            f.m_pnt[1] = a + kMsRows + 1;
            f.m_pnt[2] = a + kMsRows + 2;
            f.m_pnt[3] = a + 1;
            sink.quad.AddItemToArray(f, kMsColumns * kMsRows);
        }
}

std::unique_ptr<MsOpenMesh> BuildOpenMesh(const C4dElements& sink)
{
    auto mesh = std::make_unique<MsOpenMesh>();
    const int np = sink.m_pntpos.Count();
    const int nq = sink.quad.Count();
    mesh->reserve(static_cast<std::size_t>(np), 2 * static_cast<std::size_t>(np), static_cast<std::size_t>(nq));
    std::vector<MsOpenMesh::VertexHandle> v;
    v.reserve(static_cast<std::size_t>(np));
    for (int i = 0; i < np; i++) {
        const Vec3<double>& p = sink.m_pntpos.Get(i);
        v.push_back(mesh->add_vertex(MsOpenMesh::Point(float(p.x), float(p.y), float(p.z))));
    }
    for (int q = 0; q < nq; q++) {
        const PlatfQuad& f = sink.quad.Get(q);
        mesh->add_face(v[static_cast<std::size_t>(f.m_pnt[0])], v[static_cast<std::size_t>(f.m_pnt[1])],
                       v[static_cast<std::size_t>(f.m_pnt[2])], v[static_cast<std::size_t>(f.m_pnt[3])]);
    }
    return mesh;
}

void BM_HostMeshSinkBuildEnd_vs_OpenMesh(benchmark::State& state)
{
    MsHost();
    MsScene s;
    C4dElements sink;
    FillSink(sink);
    sink.BeginBuild(s.wrap);
    bool built = sink.BuildEnd();
    std::unique_ptr<MsOpenMesh> reference = BuildOpenMesh(sink);
    if (!built || sink.MeshOutMP()->GetPolygonCount() != int(reference->n_faces())) {
        state.SkipWithError("the meshes differ in faces");
        return;
    }
    reference.reset();
    sink.ResetOut();
    sink.BeginBuild(s.wrap);
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            built = sink.BuildEnd();
            benchmark::DoNotOptimize(built);
        },
        [&] {
            reference = BuildOpenMesh(sink);
            benchmark::DoNotOptimize(reference.get());
        },
        [&] {
            reference.reset();
            sink.ResetOut();
            sink.BeginBuild(s.wrap);
        });
}
// Several rounds: the first build of either side takes its memory from the
// system page by page, the later ones find it in the heap.
BENCHMARK(BM_HostMeshSinkBuildEnd_vs_OpenMesh)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6)
    ->Name("HostMeshSinkBuildEnd_vs_OpenMesh");

constexpr int kMcSide = 1000;

// The grid as a host polygon object, one hidden side in every seventh quad
// (the copy hides the side of the quad beyond it too: the same edge).
orbak_host::Node* McGrid(orbak_host::Host& h)
{
    const int np = (kMcSide + 1) * (kMcSide + 1);
    orbak_host::Node* n = h.NewPolygonObject(np, kMcSide * kMcSide);
    Vector* p = h.Points(n);
    for (int u = 0; u <= kMcSide; u++)
        for (int v = 0; v <= kMcSide; v++)
            p[u * (kMcSide + 1) + v] = Vector(u, v, 0.001 * ((u * 7 + v * 3) % 11));
    CPolygon* q = h.Polygons(n);
    for (int u = 0; u < kMcSide; u++)
        for (int v = 0; v < kMcSide; v++) {
            const int a = u * (kMcSide + 1) + v;
            q[u * kMcSide + v] = CPolygon(a, a + kMcSide + 1, a + kMcSide + 2, a + 1);
        }
    for (int i = 0; i < kMcSide * kMcSide; i += 7)
        n->edges[1].Set(i * 4 + 1, true);
    return n;
}

std::unique_ptr<MsOpenMesh> McOpenMesh(orbak_host::Host& h, orbak_host::Node* n)
{
    auto mesh = std::make_unique<MsOpenMesh>();
    const int np = h.PointCount(n);
    const int nq = h.PolygonCount(n);
    const Vector* p = h.Points(n);
    const CPolygon* q = h.Polygons(n);
    mesh->reserve(static_cast<std::size_t>(np), 2 * static_cast<std::size_t>(np), static_cast<std::size_t>(nq));
    std::vector<MsOpenMesh::VertexHandle> v;
    v.reserve(static_cast<std::size_t>(np));
    for (int i = 0; i < np; i++)
        v.push_back(mesh->add_vertex(MsOpenMesh::Point(float(p[i].x), float(p[i].y), float(p[i].z))));
    for (int i = 0; i < nq; i++)
        mesh->add_face(v[static_cast<std::size_t>(q[i].a)], v[static_cast<std::size_t>(q[i].b)], v[static_cast<std::size_t>(q[i].c)],
                       v[static_cast<std::size_t>(q[i].d)]);
    return mesh;
}

void BM_CopyC4dMesh_vs_OpenMesh(benchmark::State& state)
{
    orbak_host::Host& h = MsHost();
    orbak_host::Node* src = McGrid(h);
    orbak_host::Node* dst = h.NewPolygonObject(0, 0);
    CopyC4dMesh(orbak_host::Out<PolygonObject>(dst), orbak_host::Out<PolygonObject>(src));
    std::unique_ptr<MsOpenMesh> reference = McOpenMesh(h, src);
    if (h.PolygonCount(dst) != int(reference->n_faces()) ||
        std::memcmp(h.Points(dst), h.Points(src), sizeof(Vector) * std::size_t(h.PointCount(src))) != 0 ||
        dst->edges[1].Indices().size() < src->edges[1].Indices().size()) {
        state.SkipWithError("the copies differ");
        return;
    }
    reference.reset();
    h.Resize(dst, 0, 0);
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            CopyC4dMesh(orbak_host::Out<PolygonObject>(dst), orbak_host::Out<PolygonObject>(src));
            benchmark::DoNotOptimize(h.Points(dst));
        },
        [&] {
            reference = McOpenMesh(h, src);
            benchmark::DoNotOptimize(reference.get());
        },
        [&] {
            reference.reset();
            h.Resize(dst, 0, 0);
        });
    h.FreeNode(dst);
    h.FreeNode(src);
}
BENCHMARK(BM_CopyC4dMesh_vs_OpenMesh)->Unit(benchmark::kMillisecond)->Iterations(4)->Name("CopyC4dMesh_vs_OpenMesh");

} // namespace
