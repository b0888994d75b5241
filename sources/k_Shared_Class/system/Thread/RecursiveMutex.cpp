// The standard library's recursive mutex, constructed in place.
#include "system/Thread/RecursiveMutex.h"

#include <mutex>
#include <new>

static_assert(sizeof(std::recursive_mutex) <= sizeof(RecursiveMutexStorage::m_bytes));
static_assert(alignof(std::recursive_mutex) <= alignof(RecursiveMutexStorage));

namespace {

std::recursive_mutex& MutexIn(RecursiveMutexStorage& storage)
{
    return *std::launder(reinterpret_cast<std::recursive_mutex*>(storage.m_bytes));
}

} // namespace

void CreateRecursiveMutex(RecursiveMutexStorage& storage)
{
    new (storage.m_bytes) std::recursive_mutex();
}

void DestroyRecursiveMutex(RecursiveMutexStorage& storage)
{
    MutexIn(storage).~recursive_mutex();
}

bool LockRecursiveMutex(RecursiveMutexStorage& storage)
{
    MutexIn(storage).lock();
    return true;
}

bool UnlockRecursiveMutex(RecursiveMutexStorage& storage)
{
    MutexIn(storage).unlock();
    return true;
}
