// The quad tool's growth of a 200 x 200 quad grid over a mesh of as many
// squares, from the first quad at a corner (side 0 repeated, then side 1),
// against OpenMesh walking the same faces by opposite half-edges. The module
// also fits a quad over every polygon it takes, and each step checks the
// polygon across against the grid's polygons.
#include <array>
#include <memory>
#include <vector>

#include <OpenMesh/Core/Mesh/PolyMesh_ArrayKernelT.hh>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Mesh/Polys/Polys.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/Modules/Choice/Modules/Tool/Derived/CsTool/Derived/QuadTool.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "bench/SideBySide.h"
#include "testing/SceneTesting.h"

namespace {

using QtOpenMesh = OpenMesh::PolyMesh_ArrayKernelT<>;
constexpr int kQtSide = 200;

void FillQuadToolBenchCellTable()
{
    if (s_cell_table.m_array.Count() == 0) {
        s_cell_table.Alloc(64);
        s_gcelltable.Alloc(64);
        RegisterCells();
    }
}

struct QuadToolBenchScene {
    QuadToolBenchScene()
    {
        std::vector<Vec3<double>> pnts;
        // The faces flat and one corner list for all of them: the setup
        // leaves no small blocks behind for the timed part's first request
        // to gather up.
        std::vector<std::array<int, 4>> faces;
        std::vector<QtOpenMesh::VertexHandle> verts;
        for (int y = 0; y <= kQtSide; y++)
            for (int x = 0; x <= kQtSide; x++) {
                pnts.push_back(Vec3<double>(x, y, 0));
                verts.push_back(om.add_vertex(QtOpenMesh::Point(float(x), float(y), 0)));
            }
        const auto at = [](int x, int y) { return y * (kQtSide + 1) + x; };
        for (int y = 0; y < kQtSide; y++)
            for (int x = 0; x < kQtSide; x++) {
                faces.push_back({at(x, y), at(x + 1, y), at(x + 1, y + 1), at(x, y + 1)});
                om.add_face(verts[std::size_t(at(x, y))], verts[std::size_t(at(x + 1, y))],
                            verts[std::size_t(at(x + 1, y + 1))], verts[std::size_t(at(x, y + 1))]);
            }
        n = doc.Add("Grid", 3);
        scene.SyncAll();
        ok = orbak_testing::BuildObjMesh(doc.Obj(n), scene.WrapOf(n).ObjM(), {pnts[0], pnts[1], pnts[2]}, {{0, 1, 2}});
        // The grid goes into the mesh as given, every square anticlockwise.
        Polys& mesh = doc.Obj(n).m_polys;
        ClearPolygonSet(mesh);
        for (const Vec3<double>& p : pnts)
            mesh.m_pnts.AddPnt(p);
        DynamicArray<int> loop;
        for (const std::array<int, 4>& f : faces) {
            loop.Reset();
            for (int i : f)
                loop.AddItemToArray(i, 4);
            ok = ok && mesh.AddPolFromIndexes(loop, 1024);
        }
        // The corner whose quad grows across sides 0 and 1.
        const int corners[4] = {0, kQtSide - 1, kQtSide * (kQtSide - 1), kQtSide * kQtSide - 1};
        for (int c : corners) {
            Start(c);
            if (tool.ExtendGrid(0, false, false) == 1 && tool.ExtendGrid(1, false, false) == 1) {
                start = c;
                break;
            }
        }
        tool.Reset();
    }
    void Start(int polI)
    {
        tool.Reset();
        Ucs& ucs = tool.WorkUcsM();
        ucs.SetActive(false);
        ucs.Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1), Vec3<double>()));
        ucs.MovePick(new WrapPick(PolPick<double>(polI, -1, -1, -1, PolPick<double>::NoT), scene.WrapOf(n)));
        tool.StartGrid();
    }

    orbak_testing::FakeDoc doc;
    orbak_testing::TestScene scene{doc};
    QtOpenMesh om;
    QuadTool tool;
    int n = 0;
    int start = -1;
    bool ok = false;
};

// The faces of the grid from face f0 at a corner, row by row, crossing each
// quad to the side opposite the one it was entered by.
void WalkOpenMesh(const QtOpenMesh& om, QtOpenMesh::FaceHandle f0, std::vector<QtOpenMesh::FaceHandle>& out)
{
    out.clear();
    // The two inner sides of the corner face follow each other: down, then across.
    QtOpenMesh::HalfedgeHandle down;
    for (QtOpenMesh::HalfedgeHandle h : om.fh_range(f0))
        if (!om.is_boundary(om.opposite_halfedge_handle(h)) &&
            !om.is_boundary(om.opposite_halfedge_handle(om.next_halfedge_handle(h))))
            down = h;
    QtOpenMesh::HalfedgeHandle across = om.next_halfedge_handle(down);
    for (;;) {
        out.push_back(om.face_handle(across));
        QtOpenMesh::HalfedgeHandle h = across;
        for (;;) {
            const QtOpenMesh::HalfedgeHandle entry = om.opposite_halfedge_handle(h);
            if (om.is_boundary(entry))
                break;
            out.push_back(om.face_handle(entry));
            h = om.next_halfedge_handle(om.next_halfedge_handle(entry));
        }
        const QtOpenMesh::HalfedgeHandle entry = om.opposite_halfedge_handle(down);
        if (om.is_boundary(entry))
            break;
        down = om.next_halfedge_handle(om.next_halfedge_handle(entry));
        across = om.prev_halfedge_handle(entry);
    }
}

void BM_QuadToolExtendGrid_vs_OpenMesh(benchmark::State& state)
{
    FillQuadToolBenchCellTable();
    QuadToolBenchScene bench;
    if (!bench.ok || bench.start < 0) {
        state.SkipWithError("no grid");
        return;
    }
    std::vector<QtOpenMesh::FaceHandle> faces;
    const auto grow = [&] {
        bench.Start(bench.start);
        bench.tool.ExtendGrid(0, true, true);
        bench.tool.ExtendGrid(1, true, true);
        benchmark::DoNotOptimize(bench.tool.m_grid.m_array);
    };
    const auto walk = [&] {
        WalkOpenMesh(bench.om, bench.om.face_handle(0), faces);
        benchmark::DoNotOptimize(faces.data());
    };
    // One untimed run of each side first: the first grid's quads and the
    // first walk's list land on memory the process has never touched, and
    // its page faults would weigh on whichever side runs first.
    grow();
    walk();
    orbak_bench::SideBySide(state, 10.0, grow, walk);
    if (bench.tool.m_grid.CountU() * bench.tool.m_grid.CountV() != kQtSide * kQtSide ||
        faces.size() != std::size_t(kQtSide * kQtSide))
        state.SkipWithError("the walks differ");
}

}  // namespace

// 40 runs: the reference's walk takes well under a millisecond, so over a
// handful of runs one interruption or one slow first grid moves the ratio by
// a fifth.
BENCHMARK(BM_QuadToolExtendGrid_vs_OpenMesh)->Unit(benchmark::kMillisecond)->Iterations(40)->Name("QuadToolExtendGrid_vs_OpenMesh");
