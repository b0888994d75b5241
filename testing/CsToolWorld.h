// A construction tool of class T in a front view (kind 2, looking along -z,
// pixel size 0.01) of a test scene, its work UCS on the plane z = 0 through
// the world origin and the live option tree. Presses and drags come as the
// base's dispatch hands them over: a press outside a phase to
// ProcessFirstDown, inside one to ProcessNextDown with the handle the press
// hit (or none) active, each followed by the refresh its owner runs.
#pragma once

#include <cmath>

#include "testing/FakeCamera.h"
#include "testing/OptTesting.h"
#include "testing/SceneTesting.h"

namespace orbak_testing {

template <class T>
struct CsToolWorld {
    CsToolWorld()
    {
        scene.View().SetProj(e_PAxis(2));
        scene.View().SetPixSize(0.01);
        tool.WorkUcsM().SetActive(false);
        tool.WorkUcsM().Alloc(CSys<double>(Vec3<double>(1, 0, 0), Vec3<double>(0, 1, 0), Vec3<double>(0, 0, 1),
                                           Vec3<double>(0, 0, 0)));
    }

    FakeCameraEvent& Ev(const Vec3<double>& at, int kind)
    {
        FakeCameraEvent& ev = scene.Event();
        ev.AimAt(at);
        ev.SetKind(kind);
        ev.SetFlags(0);
        return ev;
    }
    void Down(const Vec3<double>& at, const Hnd* hit = nullptr)
    {
        FakeCameraEvent& ev = Ev(at, 0);
        if (!tool.IsPhase()) {
            tool.ProcessFirstDown(ev, scene);
        } else {
            tool.active_hnd = const_cast<Hnd*>(hit);
            tool.ProcessNextDown(ev, scene);
        }
        tool.Refresh();
    }
    // The handle the next drag moves, as a press on it chooses it.
    void Grab(const SObject<Hnd>& h) { tool.active_hnd = const_cast<Hnd*>(&h.Obj()); }
    int Drag(const Vec3<double>& at) { return tool.ProcessDrag(Ev(at, 2), scene); }
    // The base's own handles: the depth and the work UCS's origin.
    static bool IsBaseHnd(const Hnd& h) { return h.IsDepthHnd() || h.IsOriginHnd(); }
    // The tool's handles in its list, the base's left out.
    int OwnHnds() const
    {
        int n = 0;
        for (int i = 0; i < tool.m_hnd.Count(); i++)
            n += IsBaseHnd(tool.m_hnd.Get(i).Obj()) ? 0 : 1;
        return n;
    }
    // Every handle of the tool's list at finite coordinates.
    bool HndsFinite() const
    {
        for (int i = 0; i < tool.m_hnd.Count(); i++) {
            const Vec3<double>& p = tool.m_hnd.Get(i).Obj().Pos();
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                return false;
        }
        return true;
    }

    LiveOpt opt;
    FakeDoc doc;
    TestScene scene{doc};
    T tool;
};

} // namespace orbak_testing
