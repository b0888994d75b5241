// The scene's draw of the automatic work UCS in a front view of the stand-in
// host: the hover UCS lies on a star polygon of 10^4 corners with its outline
// shown, so that Scene::Draw sends the outline's 10^4 edges through
// C4dViewport to the host view, and the view's kept calls are then rasterised
// into its 640 x 480 picture as a written picture is. Against PlainLine<int>
// drawing the same 10^4 pixel segments into a cleared 640 x 480 buffer.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include <benchmark/benchmark.h>

#include "C4D/PlatfC4d/C4dViewport.h"
#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "Scene/Modules/Opt/Opt.h"
#include "_KTL_/Data_Structures/Cell/CellTable.h"
#include "_KTL_/Data_Structures/Cell/Derived/GCell/GCellTable.h"
#include "bench/BenchHost.h"
#include "bench/SideBySide.h"
#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sdk/PluginMain.h"
#include "platform/host/sim/Views.h"
#include "testing/PlainLine.h"
#include "testing/SceneTesting.h"

extern "C" Int32 c4d_main(Int32 action, void* p1, void* p2, void* p3);

namespace {

constexpr int kSdCorners = 10000;
// Scene units a pixel, and the star's two radii in scene units: its edges
// run some 180 pixels from the outer to the inner ring.
constexpr double kSdScale = 0.01;
constexpr double kSdOuter = 2.0;
constexpr double kSdInner = 0.2;

orbak_host::Host& SdHost()
{
    static orbak_host::Host* host = new orbak_host::Host();
    return *host;
}

void SdCellsOnce()
{
    // The option tree's materials are the host's.
    orbak_bench::BenchHost();
    // The focus's template is the test object.
    orbak_testing::RegisterSceneTestCells();
    if (!g_opt.IsObj())
        g_opt.MoveObj(new Opt());
}

// The star's rim in the plane z = 0 and, last, its centre.
std::vector<Vec3<double> > StarPoints()
{
    std::vector<Vec3<double> > pnts;
    for (int i = 0; i < kSdCorners; i++) {
        const double a = 2 * std::numbers::pi * i / kSdCorners;
        const double r = i % 2 == 0 ? kSdOuter : kSdInner;
        pnts.emplace_back(r * std::cos(a), r * std::sin(a), 0);
    }
    pnts.emplace_back(0, 0, 0);
    return pnts;
}

// The star as a fan of triangles from its centre whose inner edges are
// hidden, so that the object's mesh reads it as one polygon.
bool BuildStar(orbak_testing::TestObj& obj, Wrap& wrap, const std::vector<Vec3<double> >& pnts)
{
    obj.FreeMesh();
    obj.m_sink.Reset(false);
    QuadElem& sink = obj.m_sink;
    for (const Vec3<double>& p : pnts)
        sink.m_pntpos.AddItemToArray(p, int(pnts.size()));
    for (int i = 0; i < kSdCorners; i++) {
        PlatfQuad q;
        q.m_count = 3;
        q.m_pnt[0] = kSdCorners;
        q.m_pnt[1] = i;
        q.m_pnt[2] = (i + 1) % kSdCorners;
        q.m_edgvis[0] = 0;
        q.m_edgvis[2] = 0;
        sink.quad.AddItemToArray(q, kSdCorners);
    }
    sink.AddMeshPlatf_GroupQuads_Step3(0, kSdCorners, 0, int(pnts.size()));
    obj.RefreshMesh(20);
    return orbak_testing::WriteObjOut(obj, wrap);
}

void BM_SceneDrawHoverUcs_vs_PlainLine(benchmark::State& state)
{
    SdCellsOnce();
    orbak_host::Host& host = SdHost();
    c4d_main(1, const_cast<OrbakHostTable*>(host.Table()), nullptr, nullptr);
    g_opt->SnapDataM().ModeM().m_value = 1;

    orbak_testing::FakeDoc doc;
    orbak_testing::TestScene scene{doc};
    const int star = doc.Add("Star", 3);
    const std::vector<Vec3<double> > pnts = StarPoints();
    scene.SyncAll();
    SSlave<Wrap> wrap = scene.WrapOf(star);
    if (!BuildStar(doc.Obj(star), wrap.ObjM(), pnts) || doc.Obj(star).m_polys.m_pols.Count() != 1 ||
        doc.Obj(star).m_polys.m_pols.Get(0).Count() != kSdCorners) {
        state.SkipWithError("the star is not one polygon of its corners");
        return;
    }
    scene.NewFocus(orbak_testing::TestObj::CellSKeyStat());
    CSys<double> plane;
    plane.SetIdentity();
    scene.m_hover_ucs.MoveObj(new Ucs());
    Ucs& ucs = scene.m_hover_ucs.ObjM();
    ucs.Alloc(plane);
    ucs.MovePick(new WrapPick(PolPick<double>(0, -1, -1, -1, PolPick<double>::NoT), wrap));
    ucs.UcsPolM().m_value = 1;

    // The front view, looking along +Z at the origin.
    orbak_host::Document* hdoc = host.NewDocument("draw");
    orbak_host::View& view = orbak_host::ViewOf(host, hdoc);
    orbak_host::ViewCamera camera;
    orbak_host::AxisCamera(4, camera);
    camera.scale = kSdScale;
    camera.eye = {0, 0, -50};
    view.code = 4;
    view.camera = camera;
    view.is_default = false;
    view.drawing = true;
    BaseDraw* bd = reinterpret_cast<BaseDraw*>(&view);
    C4dViewport vp;
    vp.Setup(bd, Vec3<double>());

    // The outline's pixel segments, as the picture projects them.
    std::vector<float> segs;
    for (int i = 0; i < kSdCorners; i++) {
        const Vec3<double>& a = pnts[std::size_t(i)];
        const Vec3<double>& b = pnts[std::size_t((i + 1) % kSdCorners)];
        double ax = 0, ay = 0, bx = 0, by = 0;
        camera.Project({a.x, a.y, a.z}, ax, ay);
        camera.Project({b.x, b.y, b.z}, bx, by);
        segs.insert(segs.end(), {float(ax), float(ay), float(bx), float(by)});
    }
    constexpr int kW = orbak_host::ViewPicture::kWidth;
    constexpr int kH = orbak_host::ViewPicture::kHeight;
    std::vector<std::uint32_t> buffer(std::size_t(kW) * kH);
    std::vector<std::uint8_t> rgba;
    std::size_t kept_lines = 0;

    // The module's side in its two parts, for the counters.
    orbak_bench::ThreadClock::duration draw_time{}, raster_time{};
    auto module_draw = [&] {
        const orbak_bench::ThreadClock::time_point start = orbak_bench::ThreadClock::now();
        scene.Draw(vp);
        const orbak_bench::ThreadClock::time_point drawn = orbak_bench::ThreadClock::now();
        kept_lines = view.kept.lines.size();
        orbak_host::ViewPicture::DrawScene({}, view.camera, view.kept, rgba);
        benchmark::DoNotOptimize(rgba.data());
        draw_time += drawn - start;
        raster_time += orbak_bench::ThreadClock::now() - drawn;
    };
    auto reference_draw = [&] {
        std::fill(buffer.begin(), buffer.end(), 0xffffffffu);
        for (std::size_t s = 0; s < segs.size(); s += 4)
            orbak_testing::PlainLine<int>(buffer.data(), kW, kH, &segs[s], &segs[s + 2], 0xff0000ffu);
        benchmark::DoNotOptimize(buffer.data());
    };
    auto clear = [&] {
        view.kept = orbak_host::ViewOverlay();
    };
    module_draw();
    if (kept_lines < std::size_t(kSdCorners)) {
        state.SkipWithError("the outline was not drawn");
        return;
    }
    clear();
    draw_time = raster_time = {};
    orbak_bench::SideBySide(state, 2.0, module_draw, reference_draw, clear);
    state.counters["kept_lines"] = double(kept_lines);
    const double rounds = double(std::max<std::int64_t>(1, state.iterations()));
    state.counters["draw_us"] = std::chrono::duration<double, std::micro>(draw_time).count() / rounds;
    state.counters["raster_us"] = std::chrono::duration<double, std::micro>(raster_time).count() / rounds;
    view.drawing = false;
}
BENCHMARK(BM_SceneDrawHoverUcs_vs_PlainLine);

} // namespace
