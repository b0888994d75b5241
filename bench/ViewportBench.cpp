// The view's pixels of scene points in perspective (the walk that WorldToPix
// is of one point), against GLM's project through the camera's view and
// projection matrices (libglm-dev, headers only).
#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "Scene/Modules/Choice/Modules/Tool/Modules/Viewport/Viewport.h"
#include "bench/SideBySide.h"

namespace {

constexpr int kPoints = 1000000;

// A 640 x 480 perspective view of 45 degrees vertical field; it draws nothing.
class PerspView : public Viewport {
public:
    PerspView(const glm::dvec3& eye, const glm::dvec3& f, const glm::dvec3& r, const glm::dvec3& u, double fov)
    {
        const double d = 10;
        m_proj = e_PAxis(6);
        m_pix_size = 2 * d * std::tan(fov / 2) / 480;
        const glm::dvec3 o = eye + f * d;
        m_view_cs = CSys<double>(V(r), V(u), V(-f), V(o));
        m_cam_ray = BRay<double>(V(eye), V(-f));
        m_box.min = Vec2<double>(-320 * m_pix_size, -240 * m_pix_size);
        m_box.max = Vec2<double>(320 * m_pix_size, 240 * m_pix_size);
        m_box.active = true;
    }
    void DrawLine(const Vec3<double>&, const Vec3<double>&, int) override {}
    void DrawPnt(const Vec3<double>&, int, int) override {}
    bool CalcPixSizeAt(double& out, const Vec3<double>&) const override
    {
        out = m_pix_size;
        return true;
    }
    void DrawLine2D(const Vec2<int>&, const Vec2<int>&, int) override {}
    void DrawPnt2D(const Vec2<int>&, int, int) override {}
    void DrawText2D(const Vec2<int>&, const char*, int, int) override {}

    static Vec3<double> V(const glm::dvec3& a) { return Vec3<double>(a.x, a.y, a.z); }
};

void ViewportWorldToPix_vs_GlmProject(benchmark::State& state)
{
    const glm::dvec3 eye(3, -12, 5), target(0.5, 1, -0.5), up(0, 0, 1);
    const double fov = glm::radians(45.0);
    const glm::dvec3 f = glm::normalize(target - eye);
    const glm::dvec3 r = glm::normalize(glm::cross(f, up));
    const glm::dvec3 u = glm::cross(r, f);
    const PerspView vp(eye, f, r, u, fov);
    const glm::dmat4 view = glm::lookAt(eye, target, up);
    const glm::dmat4 proj = glm::perspective(fov, 640.0 / 480.0, 0.1, 1000.0);
    const glm::dvec4 frame(0, 0, 640, 480);
    std::mt19937 rng(68);
    std::uniform_real_distribution<double> c(-6, 6);
    std::vector<glm::dvec3> pnts(kPoints);
    std::vector<Vec3<double>> ours(kPoints);
    for (int i = 0; i < kPoints; i++) {
        pnts[i] = glm::dvec3(c(rng), c(rng) + 4, c(rng));
        ours[i] = PerspView::V(pnts[i]);
    }
    long sum = 0;
    double ref_sum = 0;
    orbak_bench::SideBySide(
        state, 1.5,
        [&] {
            const Viewport::PixWalk walk(vp);
            long local = 0;
            for (const Vec3<double>& p : ours) {
                const Vec2<int> pix = walk.Pix(p);
                local += pix.x + pix.y;
            }
            sum += local;
        },
        [&] {
            double local = 0;
            for (const glm::dvec3& p : pnts) {
                const glm::dvec3 w = glm::project(p, view, proj, frame);
                local += w.x + w.y;
            }
            ref_sum += local;
        });
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(ref_sum);
    state.counters["points"] = kPoints;
}

} // namespace

BENCHMARK(ViewportWorldToPix_vs_GlmProject)->Unit(benchmark::kMillisecond);
