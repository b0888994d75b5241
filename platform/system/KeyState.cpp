// Linux has no window server the module could ask, so the keys are what a
// test set: all up unless pressed.
#include "platform/system/KeyState.h"
#include "platform/system/PlatformScript.h"

#include <array>

namespace {

// Virtual key codes run from 0 to 127.
std::array<bool, 128> s_down{};

} // namespace

extern "C" bool CGEventSourceKeyState(CGEventSourceStateID, CGKeyCode key)
{
    return key < s_down.size() && s_down[key];
}

namespace orbak_platform {

void SetKeyDown(CGKeyCode key, bool down)
{
    if (key < s_down.size())
        s_down[key] = down;
}

void ReleaseAllKeys()
{
    s_down.fill(false);
}

} // namespace orbak_platform
