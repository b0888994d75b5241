#include "_KTL_/Lang/Thread.h"

thread_local int g_trI = -1;

int TrHardwareThreads()
{
    const unsigned int count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : static_cast<int>(count);
}

int g_trCount = TrHardwareThreads();

std::thread TrStartThread(void (*body)(void*), void* arg)
{
    return std::thread(body, arg);
}

TrThreadStarter g_trThreadStarter = &TrStartThread;
