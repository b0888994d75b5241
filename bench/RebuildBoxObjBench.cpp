// The box's rebuild, from freeing its mesh to the built mesh with its point
// incidence, of the box the driver script draws (2 by 1 by 1.5), against
// OpenMesh building a polygon mesh of the same points and faces; and the
// rebuild of a box with its default options against the 4 ms a rebuild may
// take.
#include <OpenMesh/Core/Mesh/PolyMesh_ArrayKernelT.hh>
#include <benchmark/benchmark.h>

#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/BoxObj/BoxObj.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "bench/SideBySide.h"

namespace {

using BoxOpenMesh = OpenMesh::PolyMesh_ArrayKernelT<>;

void FillRebuildBoxCellTable()
{
    if (s_cell_table.m_array.Count() == 0) {
        s_cell_table.Alloc(64);
        RegisterCells();
    }
}

// The box's mesh from its tags, as its refresh rebuilds it.
void Rebuild(BoxObj& box)
{
    box.FreeMesh();
    box.BuildMesh();
    benchmark::DoNotOptimize(box.m_polys.m_pols.m_array);
}

void BM_RebuildBoxObj_vs_OpenMesh(benchmark::State& state)
{
    FillRebuildBoxCellTable();
    BoxObj box;
    box.SizeM().XM().m_value = 2;
    box.SizeM().YM().m_value = 1;
    box.RecTM().DepthTypeM() = 1;
    box.RecTM().DepthM().m_value = 1.5;
    Rebuild(box);
    const Polys& mesh = box.m_polys;
    if (mesh.m_pnts.Count() != 8 || mesh.m_pols.Count() != 6) {
        state.SkipWithError("no box");
        return;
    }
    std::vector<BoxOpenMesh::Point> points;
    for (int i = 0; i < 8; i++) {
        const Vec3<double>& p = mesh.m_pnts.PntsArray().Get(i).m_pos;
        points.emplace_back(float(p.x), float(p.y), float(p.z));
    }
    std::vector<std::vector<int>> faces;
    for (int f = 0; f < 6; f++) {
        faces.emplace_back();
        for (int k = 0; k < mesh.m_pols.Get(f).Count(); k++)
            faces.back().push_back(mesh.m_pols.Get(f).PntI(k));
    }
    BoxOpenMesh om;
    std::vector<BoxOpenMesh::VertexHandle> verts;
    std::vector<BoxOpenMesh::VertexHandle> loop;
    orbak_bench::SideBySide(
        state, 5.0, [&] { Rebuild(box); },
        [&] {
            om.clean();
            verts.clear();
            for (const BoxOpenMesh::Point& p : points)
                verts.push_back(om.add_vertex(p));
            for (const std::vector<int>& f : faces) {
                loop.clear();
                for (int i : f)
                    loop.push_back(verts[static_cast<std::size_t>(i)]);
                om.add_face(loop);
            }
            benchmark::DoNotOptimize(om.n_faces());
        });
    if (om.n_faces() != 6 || box.m_polys.m_pols.Count() != 6)
        state.SkipWithError("the meshes differ");
}

// The default options: the flat 1 by 1 rectangle.
void BM_RebuildBoxObj_default(benchmark::State& state)
{
    FillRebuildBoxCellTable();
    BoxObj box;
    orbak_bench::AgainstBudget(state, 4e6, [&] { Rebuild(box); });
    if (box.m_polys.m_pols.Count() != 1)
        state.SkipWithError("no rectangle");
}

}  // namespace

BENCHMARK(BM_RebuildBoxObj_vs_OpenMesh)->Name("RebuildBoxObj_vs_OpenMesh");
BENCHMARK(BM_RebuildBoxObj_default)->Name("RebuildBoxObj_default_vs_4ms");
