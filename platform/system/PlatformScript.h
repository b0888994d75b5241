// How tests script the platform stand-ins: the state of the keys, the
// path of the running executable and the program that plays the "open"
// command. The module never includes this header.
#pragma once

#include <cstdint>

#include "platform/system/KeyState.h"

namespace orbak_platform {

// Every key is up until a test presses it.
void SetKeyDown(CGKeyCode key, bool down);
void ReleaseAllKeys();

// Null gives back the executable's real path.
void SetExecutablePath(const char* path);

// The program RunOpenCommand starts, looked up in PATH when it holds no "/";
// null gives back the default, xdg-open.
void SetOpenCommandProgram(const char* program);
const char* OpenCommandProgram();

} // namespace orbak_platform
