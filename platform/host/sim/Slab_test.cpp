#include "platform/host/sim/Slab.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/sdk/HostTypes.h"

namespace Slab_test {

using orbak_host::BlockHeap;
using orbak_host::Slab;

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }
std::uintptr_t ChunkOf(const void* p) { return Address(p) & ~std::uintptr_t(Slab::kChunkBytes - 1); }

// Each block filled with its own byte, then read back: no two overlap.
void ExpectApart(const std::vector<void*>& blocks, std::size_t bytes)
{
    for (std::size_t i = 0; i < blocks.size(); i++)
        std::memset(blocks[i], int(i % 251), bytes);
    for (std::size_t i = 0; i < blocks.size(); i++) {
        const auto* b = static_cast<const unsigned char*>(blocks[i]);
        for (std::size_t k = 0; k < bytes; k++)
            ASSERT_EQ(b[k], i % 251) << "block " << i << " byte " << k;
    }
}

TEST(Slab, BlocksLieSideBySideInAlignedChunksAndTheLastFreedComesNext)
{
    if (!host_entry::kPooled)
        GTEST_SKIP() << "every block comes from the global allocator";
    // 552 is the size of a node: rounded up to 560, 117 blocks a chunk.
    Slab slab(552);
    ASSERT_EQ(slab.BlockBytes(), 560u);
    const std::size_t per_chunk = Slab::kChunkBytes / 560;
    std::vector<void*> blocks;
    std::set<std::uintptr_t> chunks;
    for (std::size_t i = 0; i < 2 * per_chunk + 5; i++) {
        const void* chunk = reinterpret_cast<const void*>(1);
        blocks.push_back(slab.Take(&chunk));
        ASSERT_NE(blocks.back(), nullptr);
        EXPECT_EQ(Address(blocks.back()) % Slab::kAlign, 0u);
        // A chunk is told once, at its first block, which lies at its start.
        EXPECT_EQ(chunk != nullptr, i % per_chunk == 0) << i;
        if (chunk != nullptr) {
            EXPECT_EQ(chunk, blocks.back());
        }
        chunks.insert(ChunkOf(blocks.back()));
        if (i % per_chunk != 0) {
            EXPECT_EQ(Address(blocks[i]), Address(blocks[i - 1]) + 560) << i;
        }
    }
    EXPECT_EQ(chunks.size(), 3u);
    ExpectApart(blocks, 552);
    slab.Give(blocks[7]);
    slab.Give(blocks[per_chunk + 3]);
    EXPECT_EQ(slab.Take(), blocks[per_chunk + 3]);
    EXPECT_EQ(slab.Take(), blocks[7]);
    // With none freed, the next block follows the last one taken.
    EXPECT_EQ(Address(slab.Take()), Address(blocks.back()) + 560);
}

TEST(BlockHeap, BlocksOfOneSizeClassLieTogetherAndAnyHeapBlockFrees)
{
    BlockHeap heap;
    struct Case {
        std::size_t size;
        bool pooled;
    };
    // A size class is 16 bytes wide (each case its own); beyond 8,192 bytes
    // the C heap serves.
    const Case cases[] = {{1, true}, {17, true}, {1560, true}, {8192, true}, {8193, false}, {100000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::vector<void*> blocks;
        for (int i = 0; i < 12; i++) {
            blocks.push_back(heap.Alloc(c.size));
            ASSERT_NE(blocks.back(), nullptr);
            EXPECT_EQ(Address(blocks.back()) % Slab::kAlign, 0u);
        }
        ExpectApart(blocks, c.size);
        if (host_entry::kPooled && c.pooled) {
            // Taken one after another, each follows the one before by its
            // class's width, but where a chunk (8 blocks of 8,192) ends.
            const std::size_t width = (c.size + Slab::kAlign - 1) / Slab::kAlign * Slab::kAlign;
            int adjacent = 0;
            for (std::size_t i = 1; i < blocks.size(); i++)
                adjacent += Address(blocks[i]) == Address(blocks[i - 1]) + width;
            EXPECT_GE(adjacent, 10);
            heap.Free(blocks[4]);
            void* again = heap.Alloc(c.size);
            EXPECT_EQ(again, blocks[4]);
            blocks[4] = again;
        }
        for (void* b : blocks)
            heap.Free(b);
    }
    // What the C heap gave (a file's bytes read into memory) frees too.
    heap.Free(std::malloc(40));
    heap.Free(nullptr);
}

} // namespace Slab_test
