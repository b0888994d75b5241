// The window server's keyboard state query, as the target's system library
// offers it to the module.
#pragma once

#include <cstdint>

using CGEventSourceStateID = int32_t;
using CGKeyCode = uint16_t;

constexpr CGEventSourceStateID kCGEventSourceStateCombinedSessionState = 0;

// Whether the key with the virtual key code is down now.
extern "C" bool CGEventSourceKeyState(CGEventSourceStateID state, CGKeyCode key);
