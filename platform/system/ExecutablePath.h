// The dynamic loader's path of the running executable, as the target's system
// library offers it to the module.
#pragma once

#include <cstdint>

// Copies the path and its NUL into buf and answers 0 when *bufsize bytes hold
// them; otherwise sets *bufsize to the bytes needed and answers -1.
extern "C" int _NSGetExecutablePath(char* buf, uint32_t* bufsize);
