// A construction tool in an empty test scene, for the tests of its events: a
// top view (the work UCS it places is the world's, at the origin) of pixel
// size 0.5 over a view box of 200 by 100 around the origin, whose event
// presses where it aims; and a live option tree. The tool is made after the
// option tree, which it follows. The buttons' default group lies in the view
// box's lower right corner: PixFromCorner(left, up) is a point there.
#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include "testing/ButtonTesting.h"
#include "testing/OptTesting.h"
#include "testing/SceneTesting.h"

namespace orbak_testing {

// An event whose press point is where its cursor is.
class PressEvent : public FakeCameraEvent {
public:
    explicit PressEvent(Viewport* vp) : FakeCameraEvent(vp, Vec3<double>(0, 0, 10)) {}
    void PressAt(const Vec3<double>& p)
    {
        AimAt(p);
        m_down_pnt = m_pix_pnt;
    }
    void PressAtPix(const Vec2<double>& p) { m_pix_pnt = m_down_pnt = p; }
};

template <class Tool>
class CsToolScene : public ::testing::Test {
protected:
    CsToolScene()
    {
        RecordingViewport& vp = scene.View();
        vp.SetTopView(0.5, ActiveBox(-100, -50, 100, 50));
        scene.m_event.ResetObj();
        scene.m_event.MoveObj(new PressEvent(&vp));
    }
    PressEvent& Ev() { return static_cast<PressEvent&>(scene.EventM()); }
    static Vec2<double> PixFromCorner(double left, double up) { return Vec2<double>(100 - left * 0.5, -50 + up * 0.5); }
    // A press, or a drag, at p with the modifier flags.
    int Down(const Vec3<double>& p, std::int32_t flags = 0)
    {
        Ev().SetFlags(flags);
        Ev().PressAt(p);
        return tool.ProcessDown(Ev(), scene);
    }
    int Drag(const Vec3<double>& p, std::int32_t flags = 0)
    {
        Ev().SetFlags(flags);
        Ev().AimAt(p);
        return tool.ProcessDrag(Ev(), scene);
    }

    LiveOpt opt;
    FakeDoc doc;
    TestScene scene{doc};
    Tool tool;
};

} // namespace orbak_testing
