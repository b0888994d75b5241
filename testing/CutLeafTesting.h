// A cut utility of class U over the box [-0.5, 0.5]^3, a host polygon
// object at the origin, selected and focused, in the modify utilities' world
// (front view, work plane z = 0, snapping Auto without object snaps). The
// cut options are the defaults at the start and again at the end.
#pragma once

#include "Scene/Modules/Choice/Derived/Util/Derived/Cut/CutUtilOpt.h"
#include "Scene/Modules/Opt/Opt.h"
#include "testing/ModifyUtilTesting.h"

namespace orbak_testing {

template <class U>
struct CutLeafWorld : ModifyUtilWorld<U> {
    CutLeafWorld()
    {
        g_opt.ObjM().CutM().SetDefault();
        box = this->Add("Box", 2, this->At(Vec3<double>()), Vec3<double>(-0.5, -0.5, -0.5), Vec3<double>(0.5, 0.5, 0.5));
        this->Focus({box});
    }
    ~CutLeafWorld() { g_opt.ObjM().CutM().SetDefault(); }

    // A drag step of the tool's active handle to p, as the dispatch hands it
    // over, then the tool's refresh.
    void DragTo(const Vec3<double>& p)
    {
        FakeCameraEvent& ev = this->scene.Event();
        ev.AimAt(p);
        ev.SetKind(2);
        (void)this->Tool().ProcessDrag(ev, this->scene);
        this->Tool().Refresh();
    }
    const FakeNode& Box() { return this->Node(box); }

    int box = -1;
};

} // namespace orbak_testing
