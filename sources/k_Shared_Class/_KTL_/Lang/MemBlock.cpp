#include "_KTL_/Lang/MemBlock.h"

#include <algorithm>

namespace {

// Slabs stop doubling at this size: larger ones would leave up to as much
// unused behind a stream that has just ended.
constexpr std::uint64_t kSlabBytes = std::uint64_t(64) << 10;

// A stream that arrives as it is read grows as its readers reach its end:
// reading it is what takes its blocks.
MemBlock& Arriving(const MemBlock& mb)
{
    return const_cast<MemBlock&>(mb);
}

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

void MemBlock::AppendBorrowed(const unsigned char* data, std::uint64_t count)
{
    ASRT(m_last != __null);
    // The records in a slab of their own, so that the spare blocks of the
    // current slab stay for the writes after these.
    unsigned char* slab = static_cast<unsigned char*>(::operator new(kSlabHead + count * kBlockHead));
    std::memcpy(slab, &m_slabs, sizeof(m_slabs));
    m_slabs = slab;
    unsigned char* record = slab + kSlabHead;
    for (std::uint64_t i = 0; i < count; i++, record += kBlockHead) {
        Block* block = new (record) Block(const_cast<unsigned char*>(data + i * m_block_size), m_block_size);
        block->m_borrowed = true;
        m_last->LinkNext(block);
        m_last = block;
    }
    m_block_count += count;
}

bool MemBlockWriter::WriteBorrowing(const unsigned char* from, std::uint64_t size)
{
    Resume();
    MemBlock& mb = *m_mem_block;
    const std::uint64_t block_size = mb.m_block_size;
    const std::uint64_t n = Add(from, size);
    from += n;
    size -= n;
    // At least one byte is left for a block of the stream's own.
    const std::uint64_t whole = (size - 1) / block_size;
    if (whole > 0) {
        mb.AppendBorrowed(from, whole);
        from += whole * block_size;
        size -= whole * block_size;
        mb.m_last_size = block_size;
        WriteOn(mb.m_last);
    }
    return WriteAcrossBlocks(from, size);
}

bool MemBlock::PullBlock(std::uint64_t gap)
{
    if (m_unread == 0 && gap == 0)
        return false;
    const std::uint64_t n = m_unread < m_block_size ? m_unread : m_block_size;
    Block* block = m_first == nullptr ? (AllocFirstBlock(), m_first) : AllocLastBlock();
    block->m_gap = gap;
    m_gaps += gap;
    m_unread -= n;
    m_last_size = n;
    if (n > 0 && (m_source == nullptr || !m_source->NextBlock(block->RawDataMP(), n))) {
        // What the source could not give is not part of the stream.
        m_last_size = 0;
        m_unread = 0;
        m_source = nullptr;
        return false;
    }
    return n > 0;
}

std::uint64_t MemBlock::PullStraight(unsigned char* to, std::uint64_t count)
{
    ASRT(m_first != __null && m_last_size == m_block_size && count * m_block_size <= m_unread);
    std::uint64_t got = 0;
    while (got < count && m_source != nullptr && m_source->NextBlock(to + got * m_block_size, m_block_size))
        got++;
    m_unread -= got * m_block_size;
    if (got < count) {
        m_unread = 0;
        m_source = nullptr;
    }
    PullBlock(got * m_block_size);
    return got;
}

void MemBlockReader::TakeUpTo(std::uint64_t pos) const
{
    const MemBlock& mb = *m_mem_block;
    while (mb.m_unread > 0 && mb.Size() - mb.m_unread < pos && Arriving(mb).PullBlock(0)) {
    }
}

std::uint64_t MemBlockReader::ReadArriving(unsigned char* data, std::uint64_t size)
{
    const MemBlock& mb = *m_mem_block;
    if (size == 0)
        return 0;
    if (RemainingSize() < size) {
        MoveToEnd();
        return 0;
    }
    const std::uint64_t block_size = mb.m_block_size;
    const unsigned char* const start = data;
    for (;;) {
        if (m_read_block != nullptr) {
            const std::uint64_t n = ReadNext(data, size);
            data += n;
            size -= n;
            if (size == 0)
                return static_cast<std::uint64_t>(data - start);
            const Block* next = m_read_block->NextP();
            if (next != nullptr) {
                if (next->GapBefore() != 0) {
                    MoveToEnd();
                    return static_cast<std::uint64_t>(data - start);
                }
                m_read_before += block_size;
                MoveTo(next, 0);
                continue;
            }
        } else if (mb.m_first != nullptr) {
            m_read_before = 0;
            MoveTo(mb.m_first, 0);
            continue;
        }
        // The reader stands at the end of what has arrived. The first
        // block always arrives as a block, so that gaps lie between two.
        if (size >= block_size && mb.m_first != nullptr && mb.m_last_size == block_size) {
            const std::uint64_t start_pos = m_read_before + block_size;
            const std::uint64_t count = Arriving(mb).PullStraight(data, size / block_size);
            // A source that fails at the first of them adds no block: the
            // reader stays at the end of the last one.
            if (count > 0) {
                m_read_before = start_pos + count * block_size;
                MoveTo(mb.m_last, 0);
                data += count * block_size;
            }
            if (count < size / block_size) {
                MoveToEnd();
                return static_cast<std::uint64_t>(data - start);
            }
            size -= count * block_size;
        } else if (!Arriving(mb).PullBlock(0)) {
            MoveToEnd();
            return static_cast<std::uint64_t>(data - start);
        }
    }
}
