// The target system library's monotonic clock: ticks since an arbitrary
// start, one tick a nanosecond on the x86-64 target.
#pragma once

#include <cstdint>

extern "C" std::uint64_t mach_absolute_time();
