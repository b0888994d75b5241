// A document of the stand-in host holding a unit cube at the origin, seen in
// a front view at scale units a pixel (x right, y up, pixel (320, 240) on
// the origin), with its scene, whose viewport is set up on that view.
#pragma once

#include <string>

#include "C4D/PlatfC4d/C4dEvent.h"
#include "C4D/PlatfC4d/C4dScene.h"
#include "C4D/PlatfC4d/C4dViewport.h"
#include "platform/host/sdk/BaseDocument.h"
#include "platform/host/sdk/BaseDraw.h"
#include "platform/host/sdk/BaseObject.h"
#include "platform/host/sim/Views.h"
#include "testing/HostModule.h"

namespace orbak_testing {

struct HostCubeFront {
    HostCubeFront(const char* name, double scale)
        : m_scale(scale), doc(H().NewDocument(name)), view(orbak_host::ViewOf(H(), doc)),
          scene(C4dScene::FindOrCreate(orbak_host::Out<BaseDocument>(doc)))
    {
        orbak_host::ViewCamera camera;
        orbak_host::AxisCamera(CAMERA_FRONT, camera);
        camera.scale = scale;
        camera.eye = {0, 0, -50};
        view.camera = camera;
        view.code = CAMERA_FRONT;
        view.is_default = false;
        H().InsertObject(doc, cube, nullptr, nullptr);
        scene.SyncAll();
        Viewport().Setup(Bd(), Vec3<double>());
    }
    BaseDraw* Bd() { return reinterpret_cast<BaseDraw*>(&view); }
    C4dViewport& Viewport() { return static_cast<C4dViewport&>(scene.ViewportM()); }
    C4dEvent& Event() { return static_cast<C4dEvent&>(scene.EventM()); }
    // The host pixel of the front plane's point (x, y).
    Vec3<double> Pixel(double x, double y) const { return Vec3<double>(320 + x / m_scale, 240 - y / m_scale, 0); }
    // The scene's event at a pixel, of a kind (0 down, 1 up, 2 drag, 3 hover).
    void SetupEvent(const Vec3<double>& pixel, int kind, int qualifier = 0)
    {
        Event().Setup(pixel, qualifier, kind, nullptr, orbak_host::Out<BaseDocument>(doc), Bd(), &Viewport());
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
