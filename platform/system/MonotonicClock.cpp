// The monotonic clock is the system's own steady clock unless a test set the
// time, so that time-dependent behaviour can be tested step by step.
#include "platform/system/MonotonicClock.h"
#include "platform/system/PlatformScript.h"

#include <chrono>

namespace {

bool s_set = false;
std::uint64_t s_ns = 0;

} // namespace

extern "C" std::uint64_t mach_absolute_time()
{
    if (s_set)
        return s_ns;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::uint64_t>(ns.count());
}

namespace orbak_platform {

void SetClockMs(std::uint64_t ms)
{
    s_set = true;
    s_ns = ms * 1000000;
}

void UseRealClock()
{
    s_set = false;
}

} // namespace orbak_platform
