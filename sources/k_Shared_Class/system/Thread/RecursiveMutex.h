// A recursive mutex in storage that its owner embeds (a toolkit window, the
// shape library). The thread that holds it may lock it again; it is free once
// every lock has been matched by an unlock on that thread. The owner creates
// it before first use and destroys it, unlocked, before the storage goes.
#pragma once

#include <cstddef>

struct RecursiveMutexStorage {
    alignas(std::max_align_t) unsigned char m_bytes[64];
};

void CreateRecursiveMutex(RecursiveMutexStorage& storage);
void DestroyRecursiveMutex(RecursiveMutexStorage& storage);
// Waits while another thread holds it; answers true.
bool LockRecursiveMutex(RecursiveMutexStorage& storage);
// Undoes one lock of the calling thread; answers true.
bool UnlockRecursiveMutex(RecursiveMutexStorage& storage);
