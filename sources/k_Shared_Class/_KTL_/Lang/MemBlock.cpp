#include "_KTL_/Lang/MemBlock.h"

#include <algorithm>

namespace {

// Slabs stop doubling at this size: larger ones would leave up to as much
// unused behind a stream that has just ended.
constexpr std::uint64_t kSlabBytes = std::uint64_t(64) << 10;

} // namespace

void MemBlock::Alloc(std::uint64_t size)
{
    ASRT(m_first==__null);
    ASRT(size > 0);
    // All blocks in one slab: the count is known.
    NewSlab(m_block_size > 0 ? (size + m_block_size - 1) / m_block_size : 1);
    AllocFirstBlock();
    std::uint64_t rest = size;
    while (rest > m_block_size) {
        AllocLastBlock();
        rest -= m_block_size;
    }
    m_last_size = rest;
}

void MemBlock::NewSlab(std::uint64_t count)
{
    unsigned char* slab = static_cast<unsigned char*>(::operator new(kSlabHead + count * SlotSize()));
    std::memcpy(slab, &m_slabs, sizeof(m_slabs));
    m_slabs = slab;
    m_spare = slab + kSlabHead;
    m_spare_mem = m_spare + count * kBlockHead;
    m_spare_count = count;
    const std::uint64_t most = std::max<std::uint64_t>(1, kSlabBytes / SlotSize());
    m_slab_blocks = std::min(2 * count, most);
}

void MemBlock::FreeSlabs()
{
    unsigned char* slab = m_slabs;
    while (slab != nullptr) {
        unsigned char* before = nullptr;
        std::memcpy(&before, slab, sizeof(before));
        ::operator delete(slab);
        slab = before;
    }
}
