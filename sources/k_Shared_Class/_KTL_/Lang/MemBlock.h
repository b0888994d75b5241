// A byte stream in memory: a singly linked chain of blocks of one size, filled
// front to back by a MemBlockWriter and read by any number of MemBlockReaders.
//
// Invariants: every block but the last is full; the data is the full blocks
// followed by the first m_last_size bytes of the last block. Blocks are only
// appended, never moved, so bytes once written stay where they are. The block
// size can change only while the chain is empty.
#pragma once

#include <cstdint>
#include <cstring>

#include "_KTL_/Lang/Asrt.h"


class Block {
public:
    explicit Block(std::uint64_t block_size) : m_mem(nullptr), m_next(nullptr)
    {
        ASRT(block_size>0);
        m_mem = new unsigned char[block_size];
    }
    ~Block() { delete[] m_mem; }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    Block* AllocNextBlock(std::uint64_t block_size)
    {
        ASRT(m_next == __null);
        m_next = new Block(block_size);
        return m_next;
    }

    const unsigned char* RawDataP() const
    {
        ASRT(m_mem != __null);
        return m_mem;
    }
    unsigned char* RawDataMP()
    {
        ASRT(m_mem != __null);
        return m_mem;
    }
    const Block* NextP() const { return m_next; }
    Block* NextMP() { return m_next; }

private:
    unsigned char* m_mem;
    Block* m_next;
};

class MemBlock {
public:
    explicit MemBlock(std::uint64_t block_size)
        : m_block_size(block_size), m_first(nullptr), m_last_size(0), m_last(nullptr), m_block_count(0)
    {
        ASRT(block_size>0);
    }
    virtual ~MemBlock()
    {
        // A loop, so a chain of any length goes without deep calls.
        Block* block = m_first;
        while (block != nullptr) {
            Block* next = block->NextMP();
            delete block;
            block = next;
        }
    }
    MemBlock(const MemBlock&) = delete;
    MemBlock& operator=(const MemBlock&) = delete;

    void ChangeBlockSize(std::uint64_t size)
    {
        ASRT(m_first == __null);
        m_block_size = size;
    }

    // Builds the chain for size bytes at once; the caller fills the blocks.
    void Alloc(std::uint64_t size)
    {
        ASRT(m_first==__null);
        ASRT(size > 0);
        AllocFirstBlock();
        std::uint64_t rest = size;
        while (rest > m_block_size) {
            AllocLastBlock();
            rest -= m_block_size;
        }
        m_last_size = rest;
    }

    std::uint64_t Size() const
    {
        if (m_first == nullptr)
            return 0;
        return (m_block_count - 1) * m_block_size + m_last_size;
    }

    std::uint64_t BlockSize() const { return m_block_size; }
    const Block* FirstP() const { return m_first; }
    Block* FirstMP() { return m_first; }
    std::uint64_t LastSize() const { return m_last_size; }

private:
    friend class MemBlockWriter;
    friend class MemBlockReader;

    void AllocFirstBlock()
    {
        m_first = new Block(m_block_size);
        m_last = m_first;
        m_block_count = 1;
    }
    Block* AllocLastBlock()
    {
        m_last = m_last->AllocNextBlock(m_block_size);
        m_block_count++;
        return m_last;
    }

    std::uint64_t m_block_size;
    Block* m_first;
    std::uint64_t m_last_size;
    // Kept so that appending and Size() need no walk along the chain.
    Block* m_last;
    std::uint64_t m_block_count;
};

// A place in the data a writer has written, to come back to for an overwrite
// in place (a size known only after what follows it is written).
struct MemBlockMark {
    Block* m_block;
    std::uint64_t m_offset;
};

class MemBlockWriter {
public:
    explicit MemBlockWriter(MemBlock& block) : m_mem_block(&block), m_write_block(nullptr) {}

    // The writer appends, so its position is the data's size.
    std::uint64_t Position() const { return m_mem_block->Size(); }

    // The place the next byte goes to.
    MemBlockMark Mark()
    {
        if (m_write_block == nullptr)
            Attach();
        return MemBlockMark{m_write_block, m_mem_block->m_last_size};
    }

    // Overwrites size bytes written before, from mark on, across blocks.
    // Refuses, writing nothing, a range that runs past the written data.
    bool WriteAtRaw(const MemBlockMark& mark, const void* data, std::uint64_t size)
    {
        ASRT(mark.m_block != __null);
        const MemBlock& mb = *m_mem_block;
        std::uint64_t room = 0;
        Block* block = mark.m_block;
        std::uint64_t offset = mark.m_offset;
        for (const Block* b = block; b != nullptr && room < size; b = b->NextP())
            room += (b->NextP() != nullptr ? mb.m_block_size : mb.m_last_size) - (b == block ? offset : 0);
        if (room < size)
            return false;
        const unsigned char* from = static_cast<const unsigned char*>(data);
        while (size > 0) {
            std::uint64_t end = block->NextP() != nullptr ? mb.m_block_size : mb.m_last_size;
            if (offset == end) {
                block = block->NextMP();
                offset = 0;
                continue;
            }
            std::uint64_t n = size < end - offset ? size : end - offset;
            std::memcpy(block->RawDataMP() + offset, from, n);
            from += n;
            size -= n;
            offset += n;
        }
        return true;
    }

    bool WriteNextRaw(const void* data, std::uint64_t size)
    {
        if (m_write_block == nullptr)
            Attach();
        if (size == 0)
            return true;
        const unsigned char* from = static_cast<const unsigned char*>(data);
        std::uint64_t n = Add(from, size);
        if (n == size)
            return true;
        return WriteAcrossBlocks(from + n, size - n);
    }

private:
    // The rest of a write that filled the last block.
    bool WriteAcrossBlocks(const unsigned char* from, std::uint64_t size)
    {
        for (;;) {
            ASRT(m_write_block->NextMP() == __null);
            m_write_block = m_mem_block->AllocLastBlock();
            m_mem_block->m_last_size = 0;
            std::uint64_t n = Add(from, size);
            if (n == size)
                return true;
            from += n;
            size -= n;
        }
    }

    void Attach()
    {
        MemBlock& mb = *m_mem_block;
        if (mb.m_first == nullptr) {
            mb.AllocFirstBlock();
            mb.m_last_size = 0;
        }
        m_write_block = mb.m_last;
    }

    // Copies what fits into the last block; answers the bytes taken. The
    // first branch copies by the caller's size, so a typed write that fits
    // becomes one store once inlined.
    std::uint64_t Add(const unsigned char* data, std::uint64_t size)
    {
        ASRT(data != __null);
        MemBlock& mb = *m_mem_block;
        unsigned char* to = m_write_block->RawDataMP() + mb.m_last_size;
        std::uint64_t room = mb.m_block_size - mb.m_last_size;
        if (size <= room) {
            std::memcpy(to, data, size);
            mb.m_last_size += size;
            return size;
        }
        std::memcpy(to, data, room);
        mb.m_last_size += room;
        return room;
    }

    MemBlock* m_mem_block;
    Block* m_write_block;
};

class MemBlockReader {
public:
    explicit MemBlockReader(const MemBlock& block)
        : m_mem_block(&block), m_read_block(nullptr), m_read_pos(0), m_read_before(0)
    {
    }

    bool ReadNextRaw(void* data, std::uint64_t size)
    {
        if (m_read_block == nullptr) {
            if (m_mem_block->m_first == nullptr)
                return false;
            m_read_block = m_mem_block->m_first;
            m_read_pos = 0;
            m_read_before = 0;
        }
        if (size == 0)
            return true;
        if (size <= BlockRest()) {
            ReadNext(static_cast<unsigned char*>(data), size);
            return true;
        }
        if (RemainingSize() < size) {
            MoveToEnd();
            return false;
        }
        unsigned char* to = static_cast<unsigned char*>(data);
        for (;;) {
            std::uint64_t n = ReadNext(to, size);
            size -= n;
            if (size == 0)
                return true;
            to += n;
            m_read_before += m_mem_block->m_block_size;
            m_read_block = m_read_block->NextP();
            m_read_pos = 0;
        }
    }

    template <class T>
    bool ReadNext(T& value)
    {
        return ReadNextRaw(&value, sizeof(T));
    }

    // Bytes before the reader's position.
    std::uint64_t Position() const { return m_read_block == nullptr ? 0 : m_read_before + m_read_pos; }

    // Moves to the absolute position pos; a position past the data leaves
    // the reader at its end, so that every further read fails.
    void SetPosition(std::uint64_t pos)
    {
        if (m_mem_block->m_first == nullptr)
            return;
        if (m_read_block == nullptr || pos < m_read_before) {
            m_read_block = m_mem_block->m_first;
            m_read_before = 0;
        }
        const std::uint64_t size = m_mem_block->Size();
        if (pos > size)
            pos = size;
        while (m_read_block->NextP() != nullptr && pos - m_read_before >= m_mem_block->m_block_size) {
            m_read_before += m_mem_block->m_block_size;
            m_read_block = m_read_block->NextP();
        }
        m_read_pos = pos - m_read_before;
    }

    // Written bytes after the reader's position.
    std::uint64_t RemainingSize() const
    {
        if (m_read_block == nullptr)
            return m_mem_block->Size();
        return m_mem_block->Size() - (m_read_before + m_read_pos);
    }

private:
    // Bytes of the current block after the position.
    std::uint64_t BlockRest() const
    {
        std::uint64_t end = m_read_block->NextP() != nullptr ? m_mem_block->m_block_size : m_mem_block->m_last_size;
        return end - m_read_pos;
    }

    // One piece from the current block; answers the bytes copied.
    std::uint64_t ReadNext(unsigned char* data, std::uint64_t size)
    {
        ASRT(data != __null);
        std::uint64_t rest = BlockRest();
        std::uint64_t n = size < rest ? size : rest;
        std::memcpy(data, m_read_block->RawDataP() + m_read_pos, n);
        m_read_pos += n;
        return n;
    }

    void MoveToEnd()
    {
        while (m_read_block->NextP() != nullptr) {
            m_read_before += m_mem_block->m_block_size;
            m_read_block = m_read_block->NextP();
        }
        m_read_pos = m_mem_block->m_last_size;
    }

    const MemBlock* m_mem_block;
    const Block* m_read_block;
    std::uint64_t m_read_pos;
    // Bytes of the full blocks before m_read_block.
    std::uint64_t m_read_before;
};

