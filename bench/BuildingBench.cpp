// The building objects' rebuilds. RebuildWall: the wall of the driver scripts
// (0.2 wide, 2.5 high, along (0,0), (4,0), (4,3), (0,3): 16 points and 14
// quads), freed and built anew from its chain, against OpenMesh's PolyMesh
// built from the same points and faces; beside it the rebuild's time against
// a budget of 4 ms. WallFootprint: the flat footprint of a 10^4-point chain
// against Clipper's ClipperOffset of the same open polyline by half the width
// on either side (jtMiter, etOpenButt); Clipper works on integer coordinates,
// the chain scaled by 1e6 for it outside its timed part. RebuildFloor: the
// floor of the wall-floor script (its defaults on that wall's top: 10
// polygons), from a copy of the parent's mesh to the slab, against
// OpenMesh building the same mesh, and against the 4 ms budget.
//
// RebuildElement and RebuildFence: the element and the fence of the driver
// scripts on the fixture library (the block at one click: 8 points and 6
// quads; the fence from (0, 0) to (3, 0): two posts and six pickets, 48
// quads), each freed and placed anew, against OpenMesh building the same
// points and faces, and beside the same budget.
#include <cmath>
#include <memory>
#include <vector>

#include <OpenMesh/Core/Mesh/PolyMesh_ArrayKernelT.hh>
#include <polyclipping/clipper.hpp>

#include <benchmark/benchmark.h>

#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dWrap.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/ElementObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FenceObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/FloorObj.h"
#include "Scene/Modules/Choice/Derived/GObj/Derived/Building/WallObj.h"
#include "Scene/Modules/Lib/Lib.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseObject.h"
#include "Scene/Modules/Opt/Opt.h"
#include "bench/BenchHost.h"
#include "bench/OpenMeshOf.h"
#include "bench/SideBySide.h"

namespace {

using BbOpenMesh = orbak_bench::OmMesh;

// The stand-in host and the options.
void BbStart()
{
    orbak_bench::BenchHost();
    if (g_opt.IsEmpty())
        g_opt.Alloc();
}

// A connected wall with the chain, given in the tool frame, and its default
// options: 0.2 wide, centred, 3D of 2.5 unless flat.
std::unique_ptr<WallObj> BbWall(const std::vector<Vec3<double>>& chain, bool flat)
{
    auto wall = std::make_unique<WallObj>();
    wall->ConnectOpt();
    NetTool& tool = wall->NetTM();
    tool.WorkUcsM().SetActive(false);
    tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                       Vec3<double>(0, 0, 0)));
    tool.PhaseM().m_value = 1;
    for (const Vec3<double>& p : chain)
        tool.AddPnt(Vec3<double>(p.x, -p.y, p.z));
    tool.DepthTypeM().m_value = flat ? 0 : 1;
    tool.Refresh();
    return wall;
}

void BbRebuild(WallObj& wall)
{
    wall.FreeMesh();
    wall.BuildMesh();
}

using BbMeshData = orbak_bench::OmMeshData;
constexpr auto BbData = orbak_bench::OmData;
constexpr auto BbOpenMeshOf = orbak_bench::OmMeshOf;

const std::vector<Vec3<double>> kScriptChain = {Vec3<double>(0, 0, 0), Vec3<double>(4, 0, 0), Vec3<double>(4, 3, 0),
                                                Vec3<double>(0, 3, 0)};

void BM_RebuildWall_vs_OpenMesh(benchmark::State& state)
{
    BbStart();
    std::unique_ptr<WallObj> wall = BbWall(kScriptChain, false);
    BbRebuild(*wall);
    const BbMeshData data = BbData(wall->m_polys);
    std::unique_ptr<BbOpenMesh> reference = BbOpenMeshOf(data);
    if (data.pnts.size() != 16 || reference->n_faces() != 14) {
        state.SkipWithError("not the script's wall");
        return;
    }
    reference.reset();
    orbak_bench::SideBySide(
        state, 5.0,
        [&] {
            BbRebuild(*wall);
            benchmark::DoNotOptimize(wall->m_polys.m_pols.Count());
        },
        [&] {
            reference = BbOpenMeshOf(data);
            benchmark::DoNotOptimize(reference.get());
        },
        [&] { reference.reset(); });
}
BENCHMARK(BM_RebuildWall_vs_OpenMesh)->Name("RebuildWall_vs_OpenMesh");

void BM_RebuildWall_vs_Budget4ms(benchmark::State& state)
{
    BbStart();
    std::unique_ptr<WallObj> wall = BbWall(kScriptChain, false);
    orbak_bench::AgainstBudget(state, 4e6, [&] {
        BbRebuild(*wall);
        benchmark::DoNotOptimize(wall->m_polys.m_pols.Count());
    });
}
BENCHMARK(BM_RebuildWall_vs_Budget4ms)->Name("RebuildWall_vs_Budget4ms");

// The script's floor on the script's wall (z up, so built along "Back"):
// the parent's mesh copied as the host's copy would be, then the slab.
struct BbFloor {
    BbFloor() : wall(BbWall(kScriptChain, false))
    {
        BbRebuild(*wall);
        floor.ConnectOpt();
        UVOpt::GetUVParams(floor.UV(), uv);
        frame = FloorObj::LocalFrame(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                                  Vec3<double>(0, 0, 0)),
                                     2);
    }
    void Rebuild()
    {
        floor.FreeMesh();
        GObj parent(floor.ElemP());
        parent.m_polys.AddPolysNurbsUV(wall->m_polys, true, true, false);
        parent.m_polys.FreeCache();
        floor.BuildFloor(parent, frame, 1e-4, uv);
    }
    std::unique_ptr<WallObj> wall;
    FloorObj floor;
    UVParams uv;
    CSys<double> frame;
};

void BM_RebuildFloor_vs_OpenMesh(benchmark::State& state)
{
    BbStart();
    BbFloor f;
    f.Rebuild();
    const BbMeshData data = BbData(f.floor.m_polys);
    std::unique_ptr<BbOpenMesh> reference = BbOpenMeshOf(data);
    // The mesh keeps the points its merge left unused; the sink writes the
    // 16 its polygons use.
    if (reference->n_faces() != 10) {
        state.SkipWithError("not the script's floor");
        return;
    }
    reference.reset();
    orbak_bench::SideBySide(
        state, 5.0,
        [&] {
            f.Rebuild();
            benchmark::DoNotOptimize(f.floor.m_polys.m_pols.Count());
        },
        [&] {
            reference = BbOpenMeshOf(data);
            benchmark::DoNotOptimize(reference.get());
        },
        [&] { reference.reset(); });
}
BENCHMARK(BM_RebuildFloor_vs_OpenMesh)->Name("RebuildFloor_vs_OpenMesh");

void BM_RebuildFloor_vs_Budget4ms(benchmark::State& state)
{
    BbStart();
    BbFloor f;
    orbak_bench::AgainstBudget(state, 4e6, [&] {
        f.Rebuild();
        benchmark::DoNotOptimize(f.floor.m_polys.m_pols.Count());
    });
}
BENCHMARK(BM_RebuildFloor_vs_Budget4ms)->Name("RebuildFloor_vs_Budget4ms");

constexpr int kFootprintPnts = 10000;
constexpr double kClipperScale = 1e6;

// A meander along y, every corner mitred well within Clipper's limit. Along
// y, since Clipper sweeps in y: a chain as long in x meets its sweep's worst
// case and takes seconds.
std::vector<Vec3<double>> BbMeander()
{
    std::vector<Vec3<double>> c;
    for (int i = 0; i < kFootprintPnts; i++)
        c.push_back(Vec3<double>(2.0 * std::sin(0.3 * i), 0.5 * i, 0));
    return c;
}

void BM_WallFootprint_vs_ClipperOffset(benchmark::State& state)
{
    BbStart();
    const std::vector<Vec3<double>> chain = BbMeander();
    std::unique_ptr<WallObj> wall = BbWall(chain, true);
    ClipperLib::Path path;
    for (const Vec3<double>& p : chain)
        path.push_back(ClipperLib::IntPoint(ClipperLib::cInt(std::llround(p.x * kClipperScale)),
                                            ClipperLib::cInt(std::llround(p.y * kClipperScale))));
    const double half = 0.5 * wall->Data().Width().Dist().m_value;
    ClipperLib::Paths solution;
    BbRebuild(*wall);
    if (wall->m_polys.m_pols.Count() != kFootprintPnts - 1) {
        state.SkipWithError("the footprint is not one quad a segment");
        return;
    }
    orbak_bench::SideBySide(
        state, 1.0,
        [&] {
            BbRebuild(*wall);
            benchmark::DoNotOptimize(wall->m_polys.m_pols.Count());
        },
        [&] {
            ClipperLib::ClipperOffset offset;
            offset.AddPath(path, ClipperLib::jtMiter, ClipperLib::etOpenButt);
            offset.Execute(solution, half * kClipperScale);
            benchmark::DoNotOptimize(solution.data());
        },
        [&] { solution.clear(); });
    state.counters["points"] = double(kFootprintPnts);
}
BENCHMARK(BM_WallFootprint_vs_ClipperOffset)->Name("WallFootprint_vs_ClipperOffset");

// The fixture library as the library root, through a preset path of its own.
class BbLibPath : public HCell {
    CELL_HEAD_IDENTITY(0x7e57c0000b11d1b5, CellKey::HCell, "BbLibPath")
    static Cell* Create() { return new BbLibPath(); }

    TAGS_BLOCK(HCell)
    TAG_VALUE_NO_DEFAULT(99701, Base, Path, StringCell, ORBAK_FIXTURE_LIBRARY)
    TAGS_BLOCK_END(99701)

    BbLibPath() { AllocTags(); }
};

void BbStartLibrary()
{
    BbStart();
    static BbLibPath* path = [] {
        auto* p = new BbLibPath();
        ReplaceLibRoot(p->PathTagM());
        return p;
    }();
    (void)path;
}

// The view shows the file of the type's folder "Default".
void BbChoose(LibTypeView& view, std::int32_t type, const char* file)
{
    LibOpt& opt = view.LOptM();
    opt.LTypeM().m_value = type;
    opt.DirM().m_value.SetString("Default");
    opt.FileM().m_value.SetString(file);
    view.LOptTagM().SetDirt();
    view.Refresh();
}

// A host node for the objects to name, in a document of its own.
C4dWrap& BbWrap()
{
    static C4dWrap* wrap = [] {
        orbak_host::Host& host = orbak_bench::BenchHost();
        orbak_host::Document* doc = host.NewDocument("bench");
        orbak_host::Node* node = host.NewObject(Onull, "Null");
        host.InsertObject(doc, node, nullptr, nullptr);
        BaseDocument* d = orbak_host::Out<BaseDocument>(doc);
        return new C4dWrap(C4dScene::FindOrCreate(d), d, orbak_host::Out<BaseObject>(node));
    }();
    return *wrap;
}

// The tool frame the world's, the tool started: the element's first build
// puts its start handle at the origin.
void BbPlaceTool(CsTool& tool)
{
    tool.WorkUcsM().SetActive(false);
    tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                       Vec3<double>(0, 0, 0)));
    tool.PhaseM().m_value = 1;
}

std::unique_ptr<ElementObj> BbElement()
{
    BbStartLibrary();
    auto element = std::make_unique<ElementObj>();
    element->ConnectOpt();
    element->WrapSLM() = SSlave<Wrap>(&BbWrap());
    BbPlaceTool(element->VecTM());
    BbChoose(element->LibM(), 8, "block.s3d");
    element->FreeMesh();
    element->BuildMesh();
    return element;
}

std::unique_ptr<FenceObj> BbFence()
{
    BbStartLibrary();
    auto fence = std::make_unique<FenceObj>();
    fence->ConnectOpt();
    fence->WrapSLM() = SSlave<Wrap>(&BbWrap());
    NetTool& tool = fence->NetTM();
    BbPlaceTool(tool);
    tool.AddPnt(Vec3<double>(0, 0, 0));
    tool.AddPnt(Vec3<double>(3, 0, 0));
    tool.Refresh();
    BbChoose(fence->DataM().FenViewM(), 5, "picket.s3d");
    BbChoose(fence->DataM().ColViewM(), 6, "post.s3d");
    fence->FreeMesh();
    fence->BuildMesh();
    return fence;
}

template <class T>
void BbRebuildObj(T& obj)
{
    obj.FreeMesh();
    obj.BuildMesh();
    benchmark::DoNotOptimize(obj.m_polys.m_pols.Count());
}

// The object's rebuild beside OpenMesh building its mesh, once the object
// is the script's (pols polygons; a fence's mesh also keeps the points of
// the bay that each piece's placement copies and no polygon of it uses).
template <class T>
void BbRebuildVsOpenMesh(benchmark::State& state, T& obj, std::size_t pols)
{
    const BbMeshData data = BbData(obj.m_polys);
    std::unique_ptr<BbOpenMesh> reference = BbOpenMeshOf(data);
    if (reference->n_faces() != pols) {
        state.SkipWithError("not the script's mesh");
        return;
    }
    reference.reset();
    orbak_bench::SideBySide(
        state, 5.0, [&] { BbRebuildObj(obj); },
        [&] {
            reference = BbOpenMeshOf(data);
            benchmark::DoNotOptimize(reference.get());
        },
        [&] { reference.reset(); });
}

void BM_RebuildElement_vs_OpenMesh(benchmark::State& state)
{
    std::unique_ptr<ElementObj> element = BbElement();
    BbRebuildVsOpenMesh(state, *element, 6);
    element->WrapSLM() = SSlave<Wrap>();
}
BENCHMARK(BM_RebuildElement_vs_OpenMesh)->Name("RebuildElement_vs_OpenMesh");

void BM_RebuildElement_vs_Budget4ms(benchmark::State& state)
{
    std::unique_ptr<ElementObj> element = BbElement();
    orbak_bench::AgainstBudget(state, 4e6, [&] { BbRebuildObj(*element); });
    element->WrapSLM() = SSlave<Wrap>();
}
BENCHMARK(BM_RebuildElement_vs_Budget4ms)->Name("RebuildElement_vs_Budget4ms");

void BM_RebuildFence_vs_OpenMesh(benchmark::State& state)
{
    std::unique_ptr<FenceObj> fence = BbFence();
    BbRebuildVsOpenMesh(state, *fence, 48);
    fence->WrapSLM() = SSlave<Wrap>();
}
BENCHMARK(BM_RebuildFence_vs_OpenMesh)->Name("RebuildFence_vs_OpenMesh");

void BM_RebuildFence_vs_Budget4ms(benchmark::State& state)
{
    std::unique_ptr<FenceObj> fence = BbFence();
    orbak_bench::AgainstBudget(state, 4e6, [&] { BbRebuildObj(*fence); });
    fence->WrapSLM() = SSlave<Wrap>();
}
BENCHMARK(BM_RebuildFence_vs_Budget4ms)->Name("RebuildFence_vs_Budget4ms");

} // namespace
