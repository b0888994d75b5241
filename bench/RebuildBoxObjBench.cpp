// The primitives' rebuilds, from freeing the mesh to the built mesh with its
// point incidence, against OpenMesh building a polygon mesh of the same
// points and faces: the box the driver script draws (2 by 1 by 1.5) and the
// cylinder it draws (radius 1.5, depth 2) of 4 and of 64 sides a quarter,
// the sphere of 4 and 64 sides, the drawn arc section, the pipe it draws
// (an L of 4 and 3) and a pipe along 1,000 points; and the rebuild with the
// default options against the 4 ms a rebuild may
// take.
#include <OpenMesh/Core/Mesh/PolyMesh_ArrayKernelT.hh>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/BoxObj/BoxObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/ArcsecObj/ArcsecObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/CylObj/CylObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/SphObj/SphObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Primitives/PipeObj/PipeObj.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "bench/BenchHost.h"
#include "bench/HostPolygons.h"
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

// The object's mesh from its tags, as its refresh rebuilds it.
template <class Obj>
void Rebuild(Obj& obj)
{
    obj.FreeMesh();
    obj.BuildMesh();
    benchmark::DoNotOptimize(obj.m_polys.m_pols.m_array);
}

// The built mesh's points and faces, and OpenMesh's polygon mesh built of
// them anew at each call.
struct OpenMeshCopy {
    explicit OpenMeshCopy(const Polys& mesh)
    {
        for (int i = 0; i < mesh.m_pnts.Count(); i++) {
            const Vec3<double>& p = mesh.m_pnts.PntsArray().Get(i).m_pos;
            points.emplace_back(float(p.x), float(p.y), float(p.z));
        }
        for (int f = 0; f < mesh.m_pols.Count(); f++) {
            faces.emplace_back();
            for (int k = 0; k < mesh.m_pols.Get(f).Count(); k++)
                faces.back().push_back(mesh.m_pols.Get(f).PntI(k));
        }
    }
    void Build()
    {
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
    }
    std::vector<BoxOpenMesh::Point> points;
    std::vector<std::vector<int>> faces;
    BoxOpenMesh om;
    std::vector<BoxOpenMesh::VertexHandle> verts;
    std::vector<BoxOpenMesh::VertexHandle> loop;
};

// The object's rebuild beside OpenMesh's build of the same mesh, once it
// holds pnts points and pols polygons.
template <class Obj>
void RebuildVsOpenMesh(benchmark::State& state, Obj& obj, int pnts, int pols)
{
    Rebuild(obj);
    if (obj.m_polys.m_pnts.Count() != pnts || obj.m_polys.m_pols.Count() != pols) {
        state.SkipWithError("not the mesh to compare");
        return;
    }
    OpenMeshCopy copy(obj.m_polys);
    orbak_bench::SideBySide(state, 5.0, [&] { Rebuild(obj); }, [&] { copy.Build(); });
    if (int(copy.om.n_faces()) != pols || obj.m_polys.m_pols.Count() != pols)
        state.SkipWithError("the meshes differ");
}

void BM_RebuildBoxObj_vs_OpenMesh(benchmark::State& state)
{
    FillRebuildBoxCellTable();
    BoxObj box;
    box.SizeM().XM().m_value = 2;
    box.SizeM().YM().m_value = 1;
    box.RecTM().DepthTypeM() = 1;
    box.RecTM().DepthM().m_value = 1.5;
    RebuildVsOpenMesh(state, box, 8, 6);
}

// The drawn cylinder of range(0) sides a quarter: 2 N points and N + 2
// faces, N = 4 range(0).
void BM_RebuildCylObj_vs_OpenMesh(benchmark::State& state)
{
    FillRebuildBoxCellTable();
    CylObj cyl;
    const int sides = int(state.range(0));
    cyl.SidesM().m_value = sides;
    cyl.CirTM().SizeM().RadiusAM().m_value = 1.5;
    cyl.CirTM().DepthTypeM() = 1;
    cyl.CirTM().DepthM().m_value = 2;
    RebuildVsOpenMesh(state, cyl, 8 * sides, 4 * sides + 2);
}

// The cylinder of 2^20 points (radius 0.75, depth 1.5, 131,072 sides a
// quarter) rebuilt as the host receives it: the module's rebuild, every
// polygon triangulated (the caps are rings of 2^19 corners) and the host's
// neighbour table over the triangles and quads; against OpenMesh ingesting
// the rebuilt mesh. The goal allows 20 times the reference.
void BM_RebuildCylObj2to20_vs_OpenMesh(benchmark::State& state)
{
    FillRebuildBoxCellTable();
    CylObj cyl;
    cyl.SidesM().m_value = 1 << 17;
    cyl.CirTM().SizeM().RadiusAM().m_value = 0.75;
    cyl.CirTM().DepthTypeM() = 1;
    cyl.CirTM().DepthM().m_value = 1.5;
    orbak_bench::HostPolygons host;
    const auto rebuild = [&] {
        Rebuild(cyl);
        benchmark::DoNotOptimize(host.Write(cyl.m_polys));
    };
    rebuild();
    if (cyl.m_polys.m_pnts.Count() != 1 << 20 || host.table.GetEdgeCount() == 0) {
        state.SkipWithError("not the mesh to compare");
        return;
    }
    OpenMeshCopy copy(cyl.m_polys);
    orbak_bench::SideBySide(state, 20.0, rebuild, [&] { copy.Build(); });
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

// The default options but the radius, which is 0 by default and builds
// nothing: the flat 16-gon of radius 1.
void BM_RebuildCylObj_default(benchmark::State& state)
{
    FillRebuildBoxCellTable();
    CylObj cyl;
    cyl.CirTM().SizeM().RadiusAM().m_value = 1;
    orbak_bench::AgainstBudget(state, 4e6, [&] { Rebuild(cyl); });
    if (cyl.m_polys.m_pols.Count() != 1)
        state.SkipWithError("no disc");
}

// The sphere of radius 1.5, range(0) sides a quarter circle: 8 S^2 - 4 S + 2
// points and 8 S^2 faces.
void BM_RebuildSphObj_vs_OpenMesh(benchmark::State& state)
{
    FillRebuildBoxCellTable();
    SphObj sph;
    const int sides = int(state.range(0));
    sph.SidesM().m_value = sides;
    sph.CirTM().PhaseM().m_value = 1;
    sph.CirTM().SizeM().RadiusAM().m_value = 1.5;
    RebuildVsOpenMesh(state, sph, 8 * sides * sides - 4 * sides + 2, 8 * sides * sides);
}

// The default options but the radius and a begun construction: the sphere
// of 4 sides a quarter.
void BM_RebuildSphObj_default(benchmark::State& state)
{
    FillRebuildBoxCellTable();
    SphObj sph;
    sph.CirTM().PhaseM().m_value = 1;
    sph.CirTM().SizeM().RadiusAM().m_value = 1;
    orbak_bench::AgainstBudget(state, 4e6, [&] { Rebuild(sph); });
    if (sph.m_polys.m_pols.Count() != 128)
        state.SkipWithError("no sphere");
}

// The drawn arc section: the half turn of radius 2 at depth 1, 4 sides a
// quarter turn: 20 points and 12 faces.
void DrawnArcSection(ArcsecObj& arc)
{
    arc.ArcTM().PhaseM().m_value = 1;
    arc.ArcTM().SizeM().RadiusM().m_value = 2;
    arc.ArcTM().SizeM().AngleM().m_value = M_PI;
    arc.ArcTM().DepthTypeM() = 1;
    arc.ArcTM().DepthM().m_value = 1;
}

void BM_RebuildArcsecObj_vs_OpenMesh(benchmark::State& state)
{
    FillRebuildBoxCellTable();
    ArcsecObj arc;
    DrawnArcSection(arc);
    RebuildVsOpenMesh(state, arc, 20, 12);
}

void BM_RebuildArcsecObj_default(benchmark::State& state)
{
    FillRebuildBoxCellTable();
    ArcsecObj arc;
    DrawnArcSection(arc);
    orbak_bench::AgainstBudget(state, 4e6, [&] { Rebuild(arc); });
    if (arc.m_polys.m_pols.Count() != 12)
        state.SkipWithError("no arc section");
}

// A pipe whose chain, in the world's plane, holds n points: the drawn L for
// 3, else a zigzag along x.
void FillPipeChain(PipeObj& pipe, int n)
{
    // The chain's points read the options; connected as a drawn pipe.
    orbak_bench::BenchHost();
    if (g_opt.IsEmpty())
        g_opt.Alloc();
    pipe.ConnectOpt();
    NetTool& tool = pipe.NetTM();
    tool.WorkUcsM().SetActive(false);
    tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                       Vec3<double>(0, 0, 0)));
    tool.PhaseM().m_value = 1;
    if (n == 3) {
        tool.AddPnt(Vec3<double>(0, 0, 0));
        tool.AddPnt(Vec3<double>(4, 0, 0));
        tool.AddPnt(Vec3<double>(4, -3, 0));
    } else {
        for (int i = 0; i < n; i++)
            tool.AddPnt(Vec3<double>(i, i % 2, 0));
    }
    tool.Refresh();
}

// The square pipe along range(0) points: 4 n points, 4 (n - 1) quads and
// two caps.
void BM_RebuildPipeObj_vs_OpenMesh(benchmark::State& state)
{
    FillRebuildBoxCellTable();
    PipeObj pipe;
    const int n = int(state.range(0));
    FillPipeChain(pipe, n);
    RebuildVsOpenMesh(state, pipe, 4 * n, 4 * (n - 1) + 2);
}

// The default options along the drawn L.
void BM_RebuildPipeObj_default(benchmark::State& state)
{
    FillRebuildBoxCellTable();
    PipeObj pipe;
    FillPipeChain(pipe, 3);
    orbak_bench::AgainstBudget(state, 4e6, [&] { Rebuild(pipe); });
    if (pipe.m_polys.m_pols.Count() != 10)
        state.SkipWithError("no pipe");
}

}  // namespace

BENCHMARK(BM_RebuildBoxObj_vs_OpenMesh)->Name("RebuildBoxObj_vs_OpenMesh");
BENCHMARK(BM_RebuildCylObj2to20_vs_OpenMesh)->Name("RebuildCylObj2to20_vs_OpenMesh")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildBoxObj_default)->Name("RebuildBoxObj_default_vs_4ms");
BENCHMARK(BM_RebuildCylObj_vs_OpenMesh)->Name("RebuildCylObj_vs_OpenMesh")->Arg(4)->Arg(64);
BENCHMARK(BM_RebuildCylObj_default)->Name("RebuildCylObj_default_vs_4ms");
BENCHMARK(BM_RebuildSphObj_vs_OpenMesh)->Name("RebuildSphObj_vs_OpenMesh")->Arg(4)->Arg(64);
BENCHMARK(BM_RebuildSphObj_default)->Name("RebuildSphObj_default_vs_4ms");
BENCHMARK(BM_RebuildArcsecObj_vs_OpenMesh)->Name("RebuildArcsecObj_vs_OpenMesh");
BENCHMARK(BM_RebuildArcsecObj_default)->Name("RebuildArcsecObj_default_vs_4ms");
BENCHMARK(BM_RebuildPipeObj_vs_OpenMesh)->Name("RebuildPipeObj_vs_OpenMesh")->Arg(3)->Arg(1000);
BENCHMARK(BM_RebuildPipeObj_default)->Name("RebuildPipeObj_default_vs_4ms");
