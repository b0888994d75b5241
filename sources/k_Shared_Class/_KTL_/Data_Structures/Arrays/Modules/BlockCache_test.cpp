#include "_KTL_/Data_Structures/Arrays/Modules/BlockCache.h"

#include <cstdint>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

namespace BlockCache_test {

namespace {

// A size of its own, so that no other user of the cache shares the list.
constexpr std::size_t kSize = 232;
using Cache = BlockCache<kSize, 2>;

} // namespace

TEST(BlockCache, GivenBlocksComeBackLastFirstUpToTheBound)
{
    void* a = Cache::Take(kSize);
    void* b = Cache::Take(kSize);
    void* c = Cache::Take(kSize);
    Cache::Give(a, kSize);
    Cache::Give(b, kSize);
    Cache::Give(c, kSize);  // beyond the bound of 2: freed
    Cache::Give(nullptr, kSize);
    void* x = Cache::Take(kSize);
    void* y = Cache::Take(kSize);
    if (block_cache::kOn) {
        EXPECT_EQ(x, b);
        EXPECT_EQ(y, a);
    }
    // Another size never comes from the list.
    void* other = Cache::Take(kSize + 8);
    EXPECT_NE(other, nullptr);
    Cache::Give(other, kSize + 8);
    Cache::Give(x, kSize);
    Cache::Give(y, kSize);
}

TEST(BlockCache, AlignedBlocksKeepTheirAlignmentThroughTheList)
{
    constexpr std::size_t kAlign = 64;
    using Aligned = BlockCache<kSize, 2, kAlign>;
    void* a = Aligned::Take(kSize);
    void* other = Aligned::Take(kSize + 8);
    for (void* p : {a, other})
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % kAlign, 0u);
    Aligned::Give(a, kSize);
    void* again = Aligned::Take(kSize);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(again) % kAlign, 0u);
    if (block_cache::kOn) {
        EXPECT_EQ(again, a);
    }
    Aligned::Give(again, kSize);
    // Beyond the list's size: back to the aligned allocator, which the
    // sanitizer build checks against the aligned new.
    Aligned::Give(other, kSize + 8);
}

TEST(BlockCache, SystemBlocksMayLeaveForAnArrayThatGrowsAndFreesThem)
{
    using Sys = BlockCache<kSize, 1, __STDCPP_DEFAULT_NEW_ALIGNMENT__, true>;
    void* a = Sys::Take(kSize);
    void* b = Sys::Take(kSize);
    Sys::Give(a, kSize);
    Sys::Give(b, kSize);  // beyond the bound of 1: through free
    void* again = Sys::Take(kSize);
    if (block_cache::kOn) {
        EXPECT_EQ(again, a);
    }
    // Owned by an array now: the sanitizer build checks realloc and free
    // against the block's allocator.
    auto* grown = static_cast<unsigned char*>(std::realloc(again, 2 * kSize));
    ASSERT_NE(grown, nullptr);
    grown[2 * kSize - 1] = 1;
    std::free(grown);
}

TEST(BlockCache, EveryThreadHasItsOwnList)
{
    void* mine = Cache::Take(kSize);
    Cache::Give(mine, kSize);
    void* theirs = nullptr;
    std::thread t([&] {
        theirs = Cache::Take(kSize);
        // Waits in that thread's list, freed when the thread ends.
        Cache::Give(Cache::Take(kSize), kSize);
    });
    t.join();
    void* again = Cache::Take(kSize);
    if (block_cache::kOn) {
        EXPECT_NE(theirs, mine);
        EXPECT_EQ(again, mine);
    }
    ::operator delete(theirs);
    Cache::Give(again, kSize);
}

} // namespace BlockCache_test
