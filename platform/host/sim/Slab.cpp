#include "platform/host/sim/Slab.h"

#include <cstdlib>
#include <new>

#include "platform/host/sdk/HostTypes.h"

namespace orbak_host {

Slab::Slab(std::size_t block_bytes) : m_block((block_bytes + kAlign - 1) / kAlign * kAlign)
{
    if (m_block == 0)
        m_block = kAlign;
}

Slab::~Slab()
{
    for (std::byte* chunk : m_chunks)
        ::operator delete(chunk, std::align_val_t(kChunkBytes));
}

void* Slab::Take(const void** new_chunk)
{
    if (new_chunk)
        *new_chunk = nullptr;
    if (!host_entry::kPooled)
        return ::operator new(m_block, std::nothrow);
    if (!m_free.empty()) {
        void* block = m_free.back();
        m_free.pop_back();
        return block;
    }
    if (m_next == m_end) {
        auto* chunk = static_cast<std::byte*>(::operator new(kChunkBytes, std::align_val_t(kChunkBytes), std::nothrow));
        if (!chunk)
            return nullptr;
        m_chunks.push_back(chunk);
        // Room for every block to come back, so that a give never allocates.
        m_free.reserve(m_chunks.size() * (kChunkBytes / m_block));
        m_next = chunk;
        m_end = chunk + kChunkBytes / m_block * m_block;
        if (new_chunk)
            *new_chunk = chunk;
    }
    void* block = m_next;
    m_next += m_block;
    return block;
}

void Slab::Give(void* block) noexcept
{
    if (!host_entry::kPooled) {
        ::operator delete(block);
        return;
    }
    m_free.push_back(block);
}

BlockHeap& BlockHeap::Process()
{
    static BlockHeap* heap = new BlockHeap;
    return *heap;
}

void* BlockHeap::Alloc(std::size_t size)
{
    if (!host_entry::kPooled || size > kLargest)
        return std::malloc(size);
    const std::size_t index = size == 0 ? 0 : (size - 1) / Slab::kAlign;
    const std::lock_guard<std::mutex> hold(m_lock);
    if (m_classes.size() <= index)
        m_classes.resize(index + 1);
    if (!m_classes[index])
        m_classes[index] = std::make_unique<Slab>((index + 1) * Slab::kAlign);
    Slab& slab = *m_classes[index];
    const void* chunk = nullptr;
    void* block = slab.Take(&chunk);
    if (chunk)
        m_chunk_slab.emplace(reinterpret_cast<std::uintptr_t>(chunk), &slab);
    return block;
}

void BlockHeap::Free(void* block) noexcept
{
    if (!block)
        return;
    if (host_entry::kPooled) {
        const std::uintptr_t chunk = reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t(Slab::kChunkBytes - 1);
        const std::lock_guard<std::mutex> hold(m_lock);
        if (const auto at = m_chunk_slab.find(chunk); at != m_chunk_slab.end()) {
            at->second->Give(block);
            return;
        }
    }
    std::free(block);
}

} // namespace orbak_host
