// A view event that records the snap candidates offered to it: every
// AddPick is taken (kind, WrapPick, point, direction, and whether a handle
// reference came with it), none refused, so that tests see what the objects
// and their meshes offer. NoHnd stands for the active handle reference.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Scene/Modules/Choice/Derived/GObj/Modules/Wrap/WrapPick.h"
#include "testing/FakeCamera.h"

namespace orbak_testing {

struct NoHnd {
    bool given = false;
};

class SnapEvent : public FakeCameraEvent {
public:
    struct Offered {
        std::uint32_t kind;
        std::unique_ptr<WrapPick> wrap;
        Vec3<double> p, dir;
        bool with_hnd;
    };

    using FakeCameraEvent::FakeCameraEvent;

    bool AddPick(const NoHnd& active, std::uint32_t kind, WrapPick* wrap, const Vec3<double>& p,
                 const Vec3<double>& dir)
    {
        picks.push_back({kind, std::unique_ptr<WrapPick>(wrap), p, dir, active.given});
        return true;
    }

    std::vector<Offered> picks;
};

} // namespace orbak_testing
