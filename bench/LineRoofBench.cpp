// Rebuilding the line roof of the roofs script (a chain from (0, 0) to
// (2, 0), gabled, centred, 1 wide): the object's mesh freed and built from
// its chain tool, against OpenMesh's PolyMesh built from the same points and
// faces. Beside it the rebuild against a budget of 4 ms.
#include <memory>
#include <vector>

#include <OpenMesh/Core/Mesh/PolyMesh_ArrayKernelT.hh>
#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/LineRoofObj.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "bench/SideBySide.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sim/Host.h"

extern "C" Int32 c4d_main(Int32 action, void* p1, void* p2, void* p3);

namespace {

using LrOpenMesh = OpenMesh::PolyMesh_ArrayKernelT<>;

// The stand-in host serving the table, the cell table filled, the option
// tree made: once.
void LrStart()
{
    static const bool started = [] {
        auto* h = new orbak_host::Host();
        c4d_main(1, const_cast<OrbakHostTable*>(h->Table()), nullptr, nullptr);
        if (s_cell_table.m_array.Count() == 0) {
            s_cell_table.Alloc(64);
            s_gcelltable.Alloc(64);
            RegisterCells();
        }
        if (g_opt.IsEmpty())
            g_opt.Alloc();
        return true;
    }();
    (void)started;
}

// The script's roof, its chain clicked into a tool in a phase.
std::unique_ptr<LineRoofObj> LrRoof()
{
    auto roof = std::make_unique<LineRoofObj>();
    roof->SetDefault();
    roof->ConnectOpt();
    NetTool& tool = roof->NetTM();
    tool.WorkUcsM().SetActive(false);
    tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                       Vec3<double>(0, 0, 0)));
    tool.PhaseM().m_value = 1;
    tool.AddPnt(Vec3<double>(0, 0, 0));
    tool.AddPnt(Vec3<double>(2, 0, 0));
    tool.Refresh();
    return roof;
}

struct LrMesh {
    std::vector<Vec3<double>> pnts;
    std::vector<std::vector<int>> faces;
};

LrMesh LrCopy(const Polys& mesh)
{
    LrMesh out;
    for (int i = 0; i < mesh.m_pnts.Count(); i++)
        out.pnts.push_back(mesh.m_pnts.PntsArray().Get(i).m_pos);
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        const DynamicArray<int>& loop = mesh.m_pols.Get(p).m_polpnt;
        out.faces.emplace_back(loop.m_array, loop.m_array + loop.Count());
    }
    return out;
}

std::unique_ptr<LrOpenMesh> LrBuildOpenMesh(const LrMesh& m)
{
    auto mesh = std::make_unique<LrOpenMesh>();
    mesh->reserve(m.pnts.size(), 3 * m.pnts.size(), m.faces.size());
    std::vector<LrOpenMesh::VertexHandle> v;
    v.reserve(m.pnts.size());
    for (const Vec3<double>& p : m.pnts)
        v.push_back(mesh->add_vertex(LrOpenMesh::Point(float(p.x), float(p.y), float(p.z))));
    std::vector<LrOpenMesh::VertexHandle> face;
    for (const std::vector<int>& f : m.faces) {
        face.clear();
        for (int i : f)
            face.push_back(v[static_cast<std::size_t>(i)]);
        mesh->add_face(face);
    }
    return mesh;
}

void LrRebuild(LineRoofObj& roof)
{
    roof.FreeMesh();
    benchmark::DoNotOptimize(roof.BuildFromTool());
    benchmark::DoNotOptimize(roof.m_polys.m_pols.Count());
}

void BM_RebuildLineRoofObj_vs_OpenMesh(benchmark::State& state)
{
    LrStart();
    std::unique_ptr<LineRoofObj> roof = LrRoof();
    LrRebuild(*roof);
    const LrMesh copy = LrCopy(roof->m_polys);
    if (copy.faces.size() != 5) {
        state.SkipWithError("the script's line roof has 5 polygons");
        return;
    }
    std::unique_ptr<LrOpenMesh> ref;
    orbak_bench::SideBySide(
        state, 20.0, [&] { LrRebuild(*roof); },
        [&] {
            ref = LrBuildOpenMesh(copy);
            benchmark::DoNotOptimize(ref->n_faces());
        },
        [&] { ref.reset(); });
}
BENCHMARK(BM_RebuildLineRoofObj_vs_OpenMesh)->Name("RebuildLineRoofObj_vs_OpenMesh");

void BM_RebuildLineRoofObj_vs_4ms(benchmark::State& state)
{
    LrStart();
    std::unique_ptr<LineRoofObj> roof = LrRoof();
    orbak_bench::AgainstBudget(state, 4e6, [&] { LrRebuild(*roof); });
}
BENCHMARK(BM_RebuildLineRoofObj_vs_4ms)->Name("RebuildLineRoofObj_vs_4ms");

} // namespace
