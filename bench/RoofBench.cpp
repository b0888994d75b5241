// The rebuild of a roof as the driver script draws it: the rectangle roof of
// 1 by 1 with the default slopes, the n-gon roof of radius 1 with its
// default 8 sides, and the line roof along a chain from (0, 0) to (2, 0),
// gabled, centred, 1 wide, and the automatic roof over the L (0, 0) (6, 0)
// (6, 2) (2, 2) (2, 6) (0, 6) under its prism 1 high, from a copy of the
// prism, and the extended roof over the rectangle roof's mesh. The module
// frees its mesh and builds it from the tool and
// the options (the slope follow, the points, the polygons turned to face
// out, the point-polygon topology, the caches and attributes); the
// reference is OpenMesh's PolyMesh built from the same points and faces. The
// goal allows 20 times the reference; module_ns stands beside line_ns, the
// 4 ms a rebuild may take in an interactive drag.
#include <memory>
#include <vector>

#include <OpenMesh/Core/Mesh/PolyMesh_ArrayKernelT.hh>

#include <benchmark/benchmark.h>

#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/AutoRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/ExtendRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/LineRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/NGonRoofObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Roofing/RectRoofObj.h"
#include "Scene/Modules/Opt/Opt.h"
#include "bench/BenchHost.h"
#include "bench/SideBySide.h"
#include "testing/RoofMeshTesting.h"
#include "testing/SolidsTesting.h"


namespace {

using RbOpenMesh = OpenMesh::PolyMesh_ArrayKernelT<>;

// The stand-in host serving the table; the cell table and the option tree
// made once.
void RbStart()
{
    static const bool started = [] {
        orbak_bench::BenchHost();
        if (!g_opt.IsObj())
            g_opt.MoveObj(new Opt());
        return true;
    }();
    (void)started;
}

void RbPlace(CsTool& tool)
{
    tool.WorkUcsM().SetActive(false);
    tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                       Vec3<double>(0, 0, 0)));
    tool.PhaseM().m_value = 1;
}

std::unique_ptr<RbOpenMesh> RbReference(const std::vector<Vec3<double>>& pnts, const std::vector<std::vector<int>>& faces)
{
    auto mesh = std::make_unique<RbOpenMesh>();
    mesh->reserve(pnts.size(), 2 * pnts.size(), faces.size());
    std::vector<RbOpenMesh::VertexHandle> v;
    v.reserve(pnts.size());
    for (const Vec3<double>& p : pnts)
        v.push_back(mesh->add_vertex(RbOpenMesh::Point(float(p.x), float(p.y), float(p.z))));
    std::vector<RbOpenMesh::VertexHandle> face;
    for (const std::vector<int>& f : faces) {
        face.clear();
        for (int i : f)
            face.push_back(v[static_cast<std::size_t>(i)]);
        mesh->add_face(face);
    }
    return mesh;
}

// The built roof's points and loops, checked against the reference's faces,
// then both sides timed; build frees the mesh and builds it anew.
template <class Roof, class Build>
void RbSideBySide(benchmark::State& state, Roof& roof, Build&& build)
{
    if (!build()) {
        state.SkipWithError("the roof built nothing");
        return;
    }
    const Polys& mesh = roof.m_polys;
    std::vector<Vec3<double>> pnts;
    for (int i = 0; i < mesh.m_pnts.Count(); i++)
        pnts.push_back(mesh.m_pnts.PntsArray().Get(i).m_pos);
    // Each face as its loop runs, the way the module faces it.
    std::vector<std::vector<int>> faces;
    for (int p = 0; p < mesh.m_pols.Count(); p++) {
        faces.emplace_back();
        std::vector<int>& face = faces.back();
        for (int i = 0; i < mesh.m_pols.Get(p).Count(); i++)
            face.push_back(mesh.m_pols.Get(p).PntI(i));
    }
    std::unique_ptr<RbOpenMesh> reference = RbReference(pnts, faces);
    if (int(reference->n_faces()) != mesh.m_pols.Count()) {
        state.SkipWithError("the meshes differ in faces");
        return;
    }
    orbak_bench::SideBySide(
        state, 20.0,
        [&] { benchmark::DoNotOptimize(build()); },
        [&] {
            reference = RbReference(pnts, faces);
            benchmark::DoNotOptimize(reference.get());
        });
    state.counters["line_ns"] = 4e6;
}

template <class Roof>
void RbSideBySide(benchmark::State& state, Roof& roof)
{
    RbSideBySide(state, roof, [&] {
        roof.FreeMesh();
        return roof.BuildFromTool();
    });
}

void BM_RebuildRectRoofObj_vs_OpenMesh(benchmark::State& state)
{
    RbStart();
    RectRoofObj roof;
    roof.ConnectOpt();
    RbPlace(roof.RecTM());
    RectToolSize& size = roof.DataM().SizeM();
    size.XM().m_value = 1;
    size.YM().m_value = 1;
    RbSideBySide(state, roof);
}
BENCHMARK(BM_RebuildRectRoofObj_vs_OpenMesh)->Name("RebuildRectRoofObj_vs_OpenMesh");

void BM_RebuildNGonRoofObj_vs_OpenMesh(benchmark::State& state)
{
    RbStart();
    NGonRoofObj roof;
    roof.ConnectOpt();
    RbPlace(roof.CirTM());
    roof.CirTM().SizeM().RadiusAM().m_value = 1;
    RbSideBySide(state, roof);
}
BENCHMARK(BM_RebuildNGonRoofObj_vs_OpenMesh)->Name("RebuildNGonRoofObj_vs_OpenMesh");

void BM_RebuildLineRoofObj_vs_OpenMesh(benchmark::State& state)
{
    RbStart();
    LineRoofObj roof;
    roof.ConnectOpt();
    NetTool& tool = roof.NetTM();
    RbPlace(tool);
    tool.AddPnt(Vec3<double>(0, 0, 0));
    tool.AddPnt(Vec3<double>(2, 0, 0));
    tool.Refresh();
    RbSideBySide(state, roof);
}
BENCHMARK(BM_RebuildLineRoofObj_vs_OpenMesh)->Name("RebuildLineRoofObj_vs_OpenMesh");

void BM_RebuildAutoRoofObj_vs_OpenMesh(benchmark::State& state)
{
    RbStart();
    AutoRoofObj roof;
    roof.ConnectOpt();
    GObj parent(roof.ElemP());
    orbak_testing::AddSolid(orbak_testing::OutlinePrism({{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}}, 0, 1),
                            parent.m_polys);
    CSys<double> id;
    id.SetIdentity();
    // The code whose up axis is the prism's +z.
    const CSys<double> frame = FloorObj::LocalFrame(id, 2);
    RbSideBySide(state, roof, [&] {
        roof.FreeMesh();
        roof.AllocAutoRoof(parent, roof.Data().MaxIter().m_value, frame, roof.Roof().SideSlope().m_value, 0, 1e-4);
        return roof.m_polys.m_pols.Count() > 0;
    });
}
BENCHMARK(BM_RebuildAutoRoofObj_vs_OpenMesh)->Name("RebuildAutoRoofObj_vs_OpenMesh");

void BM_RebuildExtendRoofObj_vs_OpenMesh(benchmark::State& state)
{
    RbStart();
    ExtendRoofObj skin;
    skin.ConnectOpt();
    GObj parent(skin.ElemP());
    orbak_testing::AddGabledRoof(parent.m_polys);
    const ExtendRoofObjOpt& data = skin.Data();
    RbSideBySide(state, skin, [&] {
        skin.FreeMesh();
        DynamicArray<int> roof_polI;
        skin.AllocExtendRoof(roof_polI, parent, data.Reduce().m_value != 0, Vec3<double>(0, 0, 1),
                             data.Extend().m_value, data.Thickness().m_value);
        return skin.m_polys.m_pols.Count() > 0;
    });
}
BENCHMARK(BM_RebuildExtendRoofObj_vs_OpenMesh)->Name("RebuildExtendRoofObj_vs_OpenMesh");

}  // namespace
