#include "_KTL_/Lang/Thread.h"

#if defined(__linux__)
#include <cerrno>

#include <sched.h>
#endif

thread_local int g_trI = -1;

int TrHardwareThreads()
{
#if defined(__linux__)
    // The CPUs this process may run on: under taskset or a container's CPU
    // set there are fewer than the machine has, and threads beyond them only
    // take turns. The set grows until the kernel's mask fits.
    for (int cpus = CPU_SETSIZE; cpus <= (1 << 20); cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (set == nullptr)
            break;
        const std::size_t bytes = CPU_ALLOC_SIZE(cpus);
        const bool known = sched_getaffinity(0, bytes, set) == 0;
        const int count = known ? CPU_COUNT_S(bytes, set) : 0;
        CPU_FREE(set);
        if (known)
            return count > 0 ? count : 1;
        if (errno != EINVAL)
            break;
    }
#endif
    const unsigned int count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : static_cast<int>(count);
}

int g_trCount = TrHardwareThreads();

std::thread TrStartThread(void (*body)(void*), void* arg)
{
    return std::thread(body, arg);
}

TrThreadStarter g_trThreadStarter = &TrStartThread;
