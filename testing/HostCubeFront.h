// A document of the stand-in host holding a unit cube at the origin, seen in
// a front view at scale units a pixel (x right, y up, pixel (320, 240) on
// the origin), or in another axis view (the top view: x right, z up), with
// its scene, whose viewport is set up on that view.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "C4D/PlatfC4d/C4dEvent.h"
#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dViewport.h"
#include "Scene/Modules/Choice/Choice.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sim/Views.h"
#include "platform/host/sim/io/ViewPicture.h"
#include "testing/HostModule.h"

namespace orbak_testing {

// The perspective camera of the cube's views: in front of the origin and
// above it, looking down 45 degrees at it (screen right +x, screen up along
// +y + z).
inline orbak_host::ViewCamera FrontAbovePerspective()
{
    const double r = std::sqrt(0.5);
    orbak_host::ViewCamera camera;
    camera.eye = {0, 10 * r, -10 * r};
    camera.forward = {0, -r, r};
    camera.right = {1, 0, 0};
    camera.up = {0, r, r};
    camera.focal = orbak_host::PerspectiveFocal();
    camera.parallel = false;
    return camera;
}

// The point of the line (o, d) nearest the line (p, e), as a constraint's
// line meets the cursor ray in perspective.
inline Vec3<double> NearestOnLine(const Vec3<double>& o, const Vec3<double>& d, const Vec3<double>& p, const Vec3<double>& e)
{
    const Vec3<double> w = o - p;
    const double a = d.Dot(d), b = d.Dot(e), c = e.Dot(e), dd = d.Dot(w), ee = e.Dot(w);
    return o + d * ((b * ee - c * dd) / (a * c - b * b));
}

struct HostCubeFront {
    HostCubeFront(const char* name, double scale, Int32 code = CAMERA_FRONT)
        : m_scale(scale), doc(H().NewDocument(name)), view(orbak_host::ViewOf(H(), doc)),
          scene(C4dScene::FindOrCreate(orbak_host::Out<BaseDocument>(doc)))
    {
        orbak_host::ViewCamera camera;
        orbak_host::AxisCamera(code, camera);
        camera.scale = scale;
        // 50 units back along the view direction.
        camera.eye = {-50 * camera.forward[0], -50 * camera.forward[1], -50 * camera.forward[2]};
        view.camera = camera;
        view.code = code;
        view.is_default = false;
        H().InsertObject(doc, cube, nullptr, nullptr);
        scene.SyncAll();
        Viewport().Setup(Bd(), Vec3<double>());
    }
    BaseDraw* Bd() { return reinterpret_cast<BaseDraw*>(&view); }
    C4dViewport& Viewport() { return static_cast<C4dViewport&>(scene.ViewportM()); }
    C4dEvent& Event() { return static_cast<C4dEvent&>(scene.EventM()); }
    // The host pixel of the view plane's point (right, up): (x, y) in the
    // front view, (x, z) in the top view.
    Vec3<double> Pixel(double x, double y) const { return Vec3<double>(320 + x / m_scale, 240 - y / m_scale, 0); }
    // The scene's event at a pixel, of a kind (0 down, 1 up, 2 drag, 3 hover).
    void SetupEvent(const Vec3<double>& pixel, int kind, int qualifier = 0)
    {
        Event().Setup(pixel, qualifier, kind, nullptr, orbak_host::Out<BaseDocument>(doc), Bd(), &Viewport());
    }

    // The choice handed the scene's event at a pixel; its answer.
    int Gesture(Choice& choice, const Vec3<double>& pixel, int kind)
    {
        SetupEvent(pixel, kind);
        return choice.Mouse(scene);
    }
    // The view's picture (RGBA) with what the choice draws now.
    std::vector<std::uint8_t> Picture(Choice& choice)
    {
        view.kept = orbak_host::ViewOverlay();
        view.drawing = true;
        choice.Draw(Viewport(), scene);
        view.drawing = false;
        const orbak_host::WorldMeshes meshes = orbak_host::MeshesOf(H(), doc);
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(orbak_host::ViewPicture::DrawScene(meshes.objects, view.camera, view.kept, rgba));
        return rgba;
    }
    std::vector<double> CubePoints() { return orbak_host::MeshesOf(H(), doc).points.at(0); }
    static std::array<std::uint8_t, 3> PixelAt(const std::vector<std::uint8_t>& rgba, int x, int y)
    {
        const std::size_t i = (std::size_t(y) * orbak_host::ViewPicture::kWidth + std::size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    static std::vector<std::uint8_t> Rgb(const std::vector<std::uint8_t>& rgba)
    {
        std::vector<std::uint8_t> rgb;
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
        return rgb;
    }

    double m_scale;
    // Started before the document is made.
    bool started = (Module(), true);
    orbak_host::Document* doc;
    orbak_host::View& view;
    orbak_host::Node* cube = H().NewObject(Ocube, "Cube");
    C4dScene& scene;
};

} // namespace orbak_testing
