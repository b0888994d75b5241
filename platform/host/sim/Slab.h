// Blocks of one size carved from chunks that hold many of them, and the
// host's memory service built on them.
//
// A host's allocator keeps the blocks of one size class together, in pages
// of their own. So the plug-in data of a document's objects (one block per
// object through the host's allocator) lie side by side, and the walks that
// reach every object at each redraw and evaluation touch a few pages. From
// the C heap each block would lie among its object's own cells, a page or
// more from the next in a heap that grows with every object. The host keeps
// its nodes of one kind the same way.
//
// A chunk holds kChunkBytes and is aligned to its size, so that the chunk of
// a block is found from its address. The block freed last is the next one
// taken; the chunks stay until their slab goes. Under the address sanitizer
// every block comes from the global allocator, which then sees each one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace orbak_host {

class Slab {
public:
    static constexpr std::size_t kChunkBytes = 64 * 1024;
    static constexpr std::size_t kAlign = 16;

    // Blocks of block_bytes rounded up to kAlign; at most kChunkBytes.
    explicit Slab(std::size_t block_bytes);
    ~Slab();
    Slab(const Slab&) = delete;
    Slab& operator=(const Slab&) = delete;

    // A block; new_chunk, when given, is set to the chunk this call made, or
    // to null.
    void* Take(const void** new_chunk = nullptr);
    void Give(void* block) noexcept;
    std::size_t BlockBytes() const { return m_block; }

private:
    std::size_t m_block;
    std::vector<std::byte*> m_chunks;
    // The newest chunk's blocks not yet taken.
    std::byte* m_next = nullptr;
    std::byte* m_end = nullptr;
    std::vector<void*> m_free;
};

// The host's memory service: a block of up to kLargest bytes comes from the
// slab of its size class, a larger one from the C heap. Free takes either,
// and any block of the C heap.
class BlockHeap {
public:
    static constexpr std::size_t kLargest = 8192;

    BlockHeap() = default;
    BlockHeap(const BlockHeap&) = delete;
    BlockHeap& operator=(const BlockHeap&) = delete;

    // The process's one heap, which the table serves: its blocks outlive
    // the host that gave them, since a module may free its last ones while
    // it unloads.
    static BlockHeap& Process();

    // Null when the C heap has no memory.
    void* Alloc(std::size_t size);
    void Free(void* block) noexcept;

private:
    std::mutex m_lock;
    // By size class: blocks of (index + 1) * Slab::kAlign bytes; made at
    // their first use.
    std::vector<std::unique_ptr<Slab>> m_classes;
    std::unordered_map<std::uintptr_t, Slab*> m_chunk_slab;
};

} // namespace orbak_host
