#include "system/Thread/RecursiveMutex.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace RecursiveMutex_test {

namespace {

using namespace std::chrono_literals;

// Another thread locks and unlocks the mutex; done turns true once it holds it.
class OtherThread {
public:
    explicit OtherThread(RecursiveMutexStorage& mutex)
        : m_thread([this, &mutex] {
              EXPECT_TRUE(LockRecursiveMutex(mutex));
              m_done = true;
              EXPECT_TRUE(UnlockRecursiveMutex(mutex));
          })
    {
    }
    ~OtherThread() { m_thread.join(); }

    bool WaitDone(std::chrono::milliseconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!m_done && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(1ms);
        return m_done;
    }

private:
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

} // namespace

TEST(RecursiveMutex, OwnerRelocksAndOthersWaitForTheLastUnlock)
{
    RecursiveMutexStorage mutex;
    CreateRecursiveMutex(mutex);
    EXPECT_TRUE(LockRecursiveMutex(mutex));
    EXPECT_TRUE(LockRecursiveMutex(mutex));
    {
        OtherThread other(mutex);
        EXPECT_FALSE(other.WaitDone(50ms));
        EXPECT_TRUE(UnlockRecursiveMutex(mutex));
        // One lock is still held.
        EXPECT_FALSE(other.WaitDone(50ms));
        EXPECT_TRUE(UnlockRecursiveMutex(mutex));
        EXPECT_TRUE(other.WaitDone(10s));
    }
    DestroyRecursiveMutex(mutex);
}

TEST(RecursiveMutex, FreeAfterMatchedLocks)
{
    RecursiveMutexStorage mutex;
    CreateRecursiveMutex(mutex);
    EXPECT_TRUE(LockRecursiveMutex(mutex));
    EXPECT_TRUE(LockRecursiveMutex(mutex));
    EXPECT_TRUE(UnlockRecursiveMutex(mutex));
    EXPECT_TRUE(UnlockRecursiveMutex(mutex));
    {
        OtherThread other(mutex);
        EXPECT_TRUE(other.WaitDone(10s));
    }
    DestroyRecursiveMutex(mutex);
}

}  // namespace RecursiveMutex_test
