// A byte stream in memory: a singly linked chain of blocks of one size, filled
// front to back by a MemBlockWriter and read by any number of MemBlockReaders.
//
// Invariants: every block but the last is full; the data is the full blocks
// followed by the first m_last_size bytes of the last block. Blocks are only
// appended, never moved, so bytes once written stay where they are. The block
// size can change only while the chain is empty.
//
// Every stream of the system runs through here a few bytes at a time.
// Writing or reading a value that fits into the current block is one
// comparison and one copy; the chain is touched only when a block ends. Most
// streams are short, so the first block is a block of its own, which the
// allocator serves from its quickest lists; the blocks after it come from
// slabs of several blocks each (two in the first, doubling up to about
// 64 KiB), so that a long stream costs a few dozen allocations, not two per
// block. A slab holds its blocks' records apart from their memory, which
// runs on from one block to the next; a write or read of many blocks' bytes
// is then one copy per slab, and a write longer than the next slab gets a
// slab of its own length.
//
// A stream can also arrive as it is read (ReadFrom): its blocks are taken
// from a source when a reader first needs them. A read of whole blocks of
// such a stream goes from the source straight into the reader's target;
// those bytes are then not kept, and a later read of them fails.
//
// Two kinds of stream keep their bytes in memory that is not the slabs'. One
// filled for another owner (LendFrom) takes each block's memory from that
// owner and hands it over whole at the end, so that its bytes are written
// once, in their last place. One that only lives while what it was written
// from stays as it is (BorrowStable) keeps the whole blocks of a long write
// of such bytes (WriteNextRawStable) where they are, instead of a copy.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>

#include "_KTL_/Lang/Asrt.h"

class MemBlock;

// Copies n bytes between places that do not overlap. Most pieces of a stream
// are a few bytes whose count is not known where the copy is compiled (names,
// version texts, values of a size read from a record): up to 32 bytes the copy
// is two moves, overlapping as the count needs, instead of a call.
inline void CopyStreamBytes(unsigned char* to, const unsigned char* from, std::uint64_t n)
{
    struct Bytes16 {
        unsigned char m_byte[16];
    };
    if (n > 32) {
        std::memcpy(to, from, n);
    } else if (n >= 16) {
        Bytes16 head, tail;
        std::memcpy(&head, from, 16);
        std::memcpy(&tail, from + n - 16, 16);
        std::memcpy(to, &head, 16);
        std::memcpy(to + n - 16, &tail, 16);
    } else if (n >= 8) {
        std::uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + n - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else if (n > 0) {
        // 1 to 3 bytes: the first, the middle and the last.
        const unsigned char first = from[0], middle = from[n / 2], last = from[n - 1];
        to[0] = first;
        to[n / 2] = middle;
        to[n - 1] = last;
    }
}

// Values of up to this many bytes whose size is known where they are
// written or read take the lean paths below (StreamRoomFor, and the copies
// of their own on the way to a writer's or reader's slow path).
constexpr std::uint64_t kStreamValueBytes = 32;

// Whether size bytes fit between at and end; 0 bytes never do, so that they
// take the slow path. For a value's size known at compile time the test is
// at + size against end: a loop of values then keeps one add and one
// compare each. Any other size is tested by the difference, which no size,
// however wrong, can make wrap.
[[gnu::always_inline]] inline bool StreamRoomFor(const unsigned char* at, const unsigned char* end, std::uint64_t size)
{
    if (__builtin_constant_p(size) && size - 1 < kStreamValueBytes)
        return reinterpret_cast<std::uintptr_t>(at) + size <= reinterpret_cast<std::uintptr_t>(end);
    return size - 1 < static_cast<std::uint64_t>(end - at);
}

class Block {
public:
    explicit Block(std::uint64_t block_size)
        : m_mem(nullptr), m_next(nullptr), m_gap(0), m_own_mem(true), m_lent(false), m_borrowed(false)
    {
        ASRT(block_size>0);
        m_mem = new unsigned char[block_size];
    }
    ~Block()
    {
        if (m_own_mem)
            delete[] m_mem;
    }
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
    // Bytes of the stream between the block before this one and this one
    // that went straight to a reader and are not kept; 0 but in a stream
    // read as it arrives.
    std::uint64_t GapBefore() const { return m_gap; }

private:
    friend class MemBlock;
    friend class MemBlockWriter;

    // A block of a MemBlock's slab: mem lies in the slab, which owns it.
    Block(unsigned char* mem, std::uint64_t block_size)
        : m_mem(mem), m_next(nullptr), m_gap(0), m_own_mem(false), m_lent(false), m_borrowed(false)
    {
        ASRT(block_size>0);
    }
    // The check of AllocNextBlock, for a successor made elsewhere.
    void LinkNext(Block* next)
    {
        ASRT(m_next == __null);
        m_next = next;
    }

    unsigned char* m_mem;
    Block* m_next;
    std::uint64_t m_gap;
    bool m_own_mem;
    // The memory is the lender's until it is handed over.
    bool m_lent;
    // The memory is the writer's caller's, never written through the block.
    bool m_borrowed;
};

// Memory for the blocks of a stream filled for another owner, who takes it
// over once the stream is written (MemBlock::HandOverLent).
class MemBlockLender {
public:
    // size bytes for the next block, null when there are none.
    virtual unsigned char* LendBlockMem(std::uint64_t size) = 0;
    // Takes back memory that was not handed over.
    virtual void FreeBlockMem(unsigned char* mem) = 0;

protected:
    ~MemBlockLender() = default;
};

// The bytes of a stream that arrives as it is read, block after block.
class MemBlockSource {
public:
    // The next size bytes of the stream into to; false when they cannot be
    // had, which ends the stream there.
    virtual bool NextBlock(unsigned char* to, std::uint64_t size) = 0;

protected:
    ~MemBlockSource() = default;
};

class MemBlock {
public:
    explicit MemBlock(std::uint64_t block_size)
        : m_block_size(block_size), m_first(nullptr), m_last_size(0), m_last(nullptr), m_block_count(0),
          m_slabs(nullptr), m_spare(nullptr), m_spare_mem(nullptr), m_spare_count(0), m_slab_blocks(2),
          m_source(nullptr), m_unread(0), m_gaps(0), m_lender(nullptr), m_lending(false), m_lend_refused(false),
          m_borrows(false)
    {
        ASRT(block_size>0);
    }
    // Past the first block the blocks of the chain live in the slabs and own
    // no memory of their own, so freeing the slabs frees them: no walk along
    // the chain.
    virtual ~MemBlock()
    {
        if (m_lender != nullptr)
            for (Block* block = m_first; block != nullptr; block = block->m_next)
                if (block->m_lent)
                    m_lender->FreeBlockMem(block->m_mem);
        if (m_first != nullptr && m_first->m_own_mem)
            delete m_first;
        FreeSlabs();
    }
    MemBlock(const MemBlock&) = delete;
    MemBlock& operator=(const MemBlock&) = delete;

    void ChangeBlockSize(std::uint64_t size)
    {
        ASRT(m_first == __null);
        m_block_size = size;
    }

    // The blocks' memory comes from lender, one block at a time. Should the
    // lender have none, the rest of the stream lies in slabs as usual and
    // LendRefused says so; the stream itself never refuses a write.
    void LendFrom(MemBlockLender& lender)
    {
        ASRT(m_first==__null);
        m_lender = &lender;
        m_lending = true;
    }
    bool LendRefused() const { return m_lend_refused; }
    // The lent memory of every block is the lender's owner's from here on;
    // the chain stays readable while that owner keeps it.
    void HandOverLent()
    {
        for (Block* block = m_first; block != nullptr; block = block->m_next)
            block->m_lent = false;
    }

    // Whole blocks of a long WriteNextRawStable stay in the caller's memory,
    // which must outlive the stream unchanged.
    void BorrowStable()
    {
        ASRT(m_first==__null);
        m_borrows = true;
    }

    // Builds the chain for size bytes at once, in one slab; the caller fills
    // the blocks.
    void Alloc(std::uint64_t size);

    // The stream is the size bytes of source, taken as readers reach them;
    // it is only read. A source that fails ends the stream where it failed.
    void ReadFrom(MemBlockSource& source, std::uint64_t size)
    {
        ASRT(m_first==__null);
        m_source = &source;
        m_unread = size;
    }

    // In a stream read as it arrives, bytes not taken yet and bytes that
    // went straight to a reader count as well.
    std::uint64_t Size() const
    {
        if (m_first == nullptr)
            return m_unread;
        return (m_block_count - 1) * m_block_size + m_last_size + m_gaps + m_unread;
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
        m_first = NewBlock();
        m_last = m_first;
        m_block_count = 1;
    }
    Block* AllocLastBlock()
    {
        Block* block = NewBlock();
        m_last->LinkNext(block);
        m_last = block;
        m_block_count++;
        return m_last;
    }

    // The first block on its own unless a slab has room for it; then the
    // next free block of the current slab, a new slab when it is used up.
    // A lent block's slab holds its record only.
    Block* NewBlock()
    {
        unsigned char* lent = nullptr;
        if (m_lending) {
            lent = m_lender->LendBlockMem(m_block_size);
            if (lent == nullptr) {
                // The slab's records have no memory behind them.
                m_lending = false;
                m_lend_refused = true;
                m_spare_count = 0;
                m_slab_blocks = 2;
            }
        }
        if (m_first == nullptr && m_spare_count == 0 && !m_lending)
            return new Block(m_block_size);
        if (m_spare_count == 0)
            NewSlab(m_slab_blocks);
        Block* block = new (m_spare) Block(lent != nullptr ? lent : m_spare_mem, m_block_size);
        block->m_lent = lent != nullptr;
        m_spare += kBlockHead;
        m_spare_mem += MemStride();
        m_spare_count--;
        return block;
    }
    // count full blocks on the caller's bytes from data on, after the last.
    void AppendBorrowed(const unsigned char* data, std::uint64_t count);

    // Appends count blocks. Once the current slab has no block left, the
    // next one is made large enough for all the blocks still to come, so
    // that their memory is one run.
    void AllocLastBlocks(std::uint64_t count)
    {
        for (; count > 0; count--) {
            if (m_spare_count == 0 && count > m_slab_blocks)
                NewSlab(count);
            AllocLastBlock();
        }
    }

    // A slab: a pointer to the slab made before it, then the records of its
    // count blocks, then their memory, block after block. Every address
    // stays aligned to 16 bytes, as the memory of a block of its own would
    // be; for a block size that is a multiple of 16 the memory of the blocks
    // of one slab is one run.
    static constexpr std::uint64_t kSlabHead = 16;
    static constexpr std::uint64_t kBlockHead = (sizeof(Block) + 15) / 16 * 16;
    std::uint64_t MemStride() const { return m_lending ? 0 : (m_block_size + 15) / 16 * 16; }
    std::uint64_t SlotSize() const { return kBlockHead + MemStride(); }
    void NewSlab(std::uint64_t count);
    void FreeSlabs();

    // Appends the next block of the source, the gap bytes before it; false
    // when nothing was left or the source failed.
    bool PullBlock(std::uint64_t gap);
    // Whole blocks of the source straight into to, then the block after
    // them; answers the blocks given, fewer than count when the source
    // failed. The chain must end on a full block.
    std::uint64_t PullStraight(unsigned char* to, std::uint64_t count);

    std::uint64_t m_block_size;
    Block* m_first;
    std::uint64_t m_last_size;
    // Kept so that appending and Size() need no walk along the chain.
    Block* m_last;
    std::uint64_t m_block_count;
    // The newest slab (each begins with a pointer to the one before), the
    // next unused block record and block memory in it, the blocks left and
    // the blocks of the next slab.
    unsigned char* m_slabs;
    unsigned char* m_spare;
    unsigned char* m_spare_mem;
    std::uint64_t m_spare_count;
    std::uint64_t m_slab_blocks;
    // A stream read as it arrives: its source (null when there is none or
    // it failed), the bytes still to take from it, and the bytes that went
    // straight to readers.
    MemBlockSource* m_source;
    std::uint64_t m_unread;
    std::uint64_t m_gaps;
    // LendFrom's lender (kept after a refusal, for the blocks lent before
    // it), whether blocks are still lent, and whether the lender refused.
    MemBlockLender* m_lender;
    bool m_lending;
    bool m_lend_refused;
    bool m_borrows;
};

// A place in the data a writer has written, to come back to for an overwrite
// in place (a size known only after what follows it is written).
struct MemBlockMark {
    Block* m_block;
    std::uint64_t m_offset;
};

class MemBlockWriter {
public:
    explicit MemBlockWriter(MemBlock& block)
        : m_mem_block(&block), m_write_block(nullptr), m_write_mem(nullptr), m_write_at(nullptr), m_write_end(nullptr)
    {
    }

    // The writer appends, so its position is the data's size.
    std::uint64_t Position() const { return m_mem_block->Size(); }

    // The place the next byte goes to.
    MemBlockMark Mark()
    {
        Resume();
        return MemBlockMark{m_write_block, m_mem_block->m_last_size};
    }

    // Overwrites size bytes written before, from mark on, across blocks.
    // Refuses, writing nothing, a range that runs past the written data.
    bool WriteAtRaw(const MemBlockMark& mark, const void* data, std::uint64_t size);

    // As WriteNextRaw, for bytes that stay where they are, unchanged, while
    // the stream lives, when its owner allows it (BorrowStable): the whole
    // blocks of a long write then stay in data. The last byte is copied, so
    // that the block written on is the stream's own.
    bool WriteNextRawStable(const void* data, std::uint64_t size)
    {
        if (!m_mem_block->m_borrows || size <= 2 * m_mem_block->m_block_size)
            return WriteNextRaw(data, size);
        return WriteBorrowing(static_cast<const unsigned char*>(data), size);
    }

    // A write that fits into the current block is one comparison and one
    // copy. The first write (no room before it), a write of 0 bytes (size - 1
    // wraps) and one that reaches past the block take WriteRest.
    bool WriteNextRaw(const void* data, std::uint64_t size)
    {
        if (StreamRoomFor(m_write_at, m_write_end, size)) [[likely]] {
            Add<true>(static_cast<const unsigned char*>(data), size);
            return true;
        }
        // A value whose size is known here reaches WriteRest through a copy
        // of its own: the caller's variable then need not live in memory,
        // stored again at every write, for a call made once a block.
        if (__builtin_constant_p(size) && size <= kStreamValueBytes) {
            ASRT(data != __null);
            unsigned char value[kStreamValueBytes];
            CopyStreamBytes(value, static_cast<const unsigned char*>(data), size);
            return WriteRest(value, size);
        }
        return WriteRest(static_cast<const unsigned char*>(data), size);
    }

private:
    bool WriteBorrowing(const unsigned char* from, std::uint64_t size);

    bool WriteRest(const unsigned char* from, std::uint64_t size)
    {
        Resume();
        if (size == 0)
            return true;
        std::uint64_t n = Add(from, size);
        if (n == size)
            return true;
        return WriteAcrossBlocks(from + n, size - n);
    }

    // The rest of a write that filled the last block: all the blocks it
    // needs are appended first, then filled with one copy per run of
    // memory.
    bool WriteAcrossBlocks(const unsigned char* from, std::uint64_t size)
    {
        MemBlock& mb = *m_mem_block;
        const std::uint64_t block_size = mb.m_block_size;
        ASRT(m_write_block->NextMP() == __null);
        mb.AllocLastBlocks((size - 1) / block_size + 1);
        Block* block = m_write_block->NextMP();
        for (;;) {
            unsigned char* run = block->RawDataMP();
            std::uint64_t room = block_size;
            while (room < size && block->NextMP()->RawDataMP() == run + room) {
                block = block->NextMP();
                room += block_size;
            }
            const std::uint64_t n = room < size ? room : size;
            std::memcpy(run, from, n);
            from += n;
            size -= n;
            if (size == 0) {
                mb.m_last_size = n - (room - block_size);
                WriteOn(block);
                return true;
            }
            block = block->NextMP();
        }
    }

    // The cursor is the writer's own, so a writer that another one has
    // appended after takes up the stream's end again here, before its first
    // write and whenever its block is full; a write that fits the block it
    // stands in does not look, so writers take turns at block ends only.
    void Resume()
    {
        const MemBlock& mb = *m_mem_block;
        if (m_write_block == nullptr || m_write_block != mb.m_last || m_write_at != m_write_mem + mb.m_last_size)
            Attach();
    }

    void Attach()
    {
        MemBlock& mb = *m_mem_block;
        if (mb.m_first == nullptr) {
            mb.AllocFirstBlock();
            mb.m_last_size = 0;
        }
        WriteOn(mb.m_last);
    }

    // The cursor stands after the data in block, the last one.
    void WriteOn(Block* block)
    {
        m_write_block = block;
        m_write_mem = block->RawDataMP();
        m_write_at = m_write_mem + m_mem_block->m_last_size;
        m_write_end = m_write_mem + m_mem_block->m_block_size;
    }

    // Copies what fits into the last block; answers the bytes taken. A
    // caller that knows all of them fit says so: the copy then has the
    // caller's size, and a typed write becomes one store once inlined. The
    // writer's own cursor decides, and the block's size is only published:
    // the copy may write anything as far as the compiler knows, so that
    // nothing is read again after it, and a loop of writes keeps the cursor
    // in a register wherever the writer does not leave it.
    template <bool all_fit = false>
    std::uint64_t Add(const unsigned char* data, std::uint64_t size)
    {
        ASRT(data != __null);
        unsigned char* at = m_write_at;
        std::uint64_t n = size;
        if constexpr (!all_fit) {
            const std::uint64_t room = static_cast<std::uint64_t>(m_write_end - at);
            if (n > room)
                n = room;
        }
        m_write_at = at + n;
        m_mem_block->m_last_size = static_cast<std::uint64_t>(at + n - m_write_mem);
        CopyStreamBytes(at, data, n);
        return n;
    }

    MemBlock* m_mem_block;
    Block* m_write_block;
    // The memory of m_write_block, taken once per block.
    unsigned char* m_write_mem;
    // The next byte to write and the end of m_write_block; the stream's
    // m_last_size follows m_write_at.
    unsigned char* m_write_at;
    unsigned char* m_write_end;
};

class MemBlockReader {
public:
    explicit MemBlockReader(const MemBlock& block)
        : m_mem_block(&block), m_read_block(nullptr), m_read_at(nullptr), m_read_end(nullptr), m_read_before(0),
          m_taking(false)
    {
    }
    // A reader of a stream read as it arrives, which takes the blocks it
    // reaches (and its copies do too). A reader made otherwise reads only
    // what has arrived, and is never given such a stream where bytes went
    // straight to a reader: so its reads need no call that is not inlined.
    static MemBlockReader Taking(MemBlock& block)
    {
        MemBlockReader reader(block);
        reader.m_taking = true;
        return reader;
    }

    // A read that the current block holds is one comparison and one copy.
    // The first read, a read of 0 bytes (size - 1 wraps) and one that reaches
    // past the bytes known to be in the block take ReadRest.
    bool ReadNextRaw(void* data, std::uint64_t size)
    {
        if (StreamRoomFor(m_read_at, m_read_end, size)) [[likely]] {
            ReadNext<true>(static_cast<unsigned char*>(data), size);
            return true;
        }
        std::uint64_t copied = 0;
        if (__builtin_constant_p(size) && size <= kStreamValueBytes) {
            // As for a write; what a failed read has copied is passed on.
            unsigned char value[kStreamValueBytes];
            const bool read = ReadRest(value, size, copied);
            if (read || copied > 0)
                ASRT(data != __null);
            if (read)
                CopyStreamBytes(static_cast<unsigned char*>(data), value, size);
            else if (copied > 0)
                std::memcpy(data, value, copied < size ? copied : size);
            return read;
        }
        return ReadRest(static_cast<unsigned char*>(data), size, copied);
    }

    template <class T>
    bool ReadNext(T& value)
    {
        return ReadNextRaw(&value, sizeof(T));
    }

    // Bytes before the reader's position.
    std::uint64_t Position() const
    {
        if (m_read_block == nullptr)
            return 0;
        return m_read_before + static_cast<std::uint64_t>(m_read_at - m_read_block->RawDataP());
    }

    // Moves to the absolute position pos; a position past the data leaves
    // the reader at its end, so that every further read fails.
    // A place in bytes that went straight to a reader leaves this reader
    // before them, where every read fails.
    void SetPosition(std::uint64_t pos)
    {
        const MemBlock& mb = *m_mem_block;
        if (m_taking)
            TakeUpTo(pos);
        if (mb.m_first == nullptr)
            return;
        const Block* block = m_read_block;
        if (block == nullptr || pos < m_read_before) {
            block = mb.m_first;
            m_read_before = 0;
        }
        const std::uint64_t size = mb.Size();
        if (pos > size)
            pos = size;
        while (block->NextP() != nullptr && pos - m_read_before >= mb.m_block_size + block->NextP()->GapBefore()) {
            m_read_before += mb.m_block_size + block->NextP()->GapBefore();
            block = block->NextP();
        }
        const std::uint64_t span = block->NextP() != nullptr ? mb.m_block_size : mb.m_last_size;
        MoveTo(block, pos - m_read_before < span ? pos - m_read_before : span);
    }

    // Written bytes after the reader's position.
    std::uint64_t RemainingSize() const { return m_mem_block->Size() - Position(); }

private:
    // Inlined into every loop of reads: called, it would take the reader's
    // state and the caller's values out of registers. A reader that takes
    // blocks reads through a copy, so that the address of no other reader
    // leaves it and the compiler sees the call unreached for those.
    // A failed read sets copied to the bytes it has put into data.
    [[gnu::always_inline]] bool ReadRest(unsigned char* data, std::uint64_t size, std::uint64_t& copied)
    {
        const MemBlock& mb = *m_mem_block;
        if (m_taking) {
            MemBlockReader taking = *this;
            copied = taking.ReadArriving(data, size);
            *this = taking;
            return copied == size;
        }
        if (m_read_block == nullptr) {
            if (mb.m_first == nullptr)
                return false;
            m_read_before = 0;
            MoveTo(mb.m_first, 0);
        } else {
            // A writer may have added to this block since the reader came.
            MoveTo(m_read_block, static_cast<std::uint64_t>(m_read_at - m_read_block->RawDataP()));
        }
        if (size == 0)
            return true;
        if (size <= static_cast<std::uint64_t>(m_read_end - m_read_at)) {
            ReadNext<true>(data, size);
            return true;
        }
        if (RemainingSize() < size) {
            MoveToEnd();
            return false;
        }
        const std::uint64_t block_size = mb.m_block_size;
        for (;;) {
            std::uint64_t n = ReadNext(data, size);
            size -= n;
            if (size == 0)
                return true;
            data += n;
            // The full blocks ahead whose memory runs on from one to the
            // next are copied at once; the last piece is read as before.
            const Block* block = m_read_block->NextP();
            m_read_before += block_size;
            const unsigned char* run = block->RawDataP();
            std::uint64_t bytes = 0;
            while (size - bytes > block_size && block->NextP() != nullptr &&
                   block->NextP()->RawDataP() == run + bytes + block_size) {
                bytes += block_size;
                block = block->NextP();
            }
            if (bytes > 0) {
                std::memcpy(data, run, bytes);
                data += bytes;
                size -= bytes;
                m_read_before += bytes;
            }
            MoveTo(block, 0);
        }
    }

    // Stands at offset pos of block, which m_read_before bytes precede.
    void MoveTo(const Block* block, std::uint64_t pos)
    {
        m_read_block = block;
        const unsigned char* mem = block->RawDataP();
        m_read_at = mem + pos;
        m_read_end = mem + (block->NextP() != nullptr ? m_mem_block->m_block_size : m_mem_block->m_last_size);
    }

    // One piece from the current block; answers the bytes copied. A caller
    // that knows the block holds all of them says so, as for Add.
    template <bool all_there = false>
    std::uint64_t ReadNext(unsigned char* data, std::uint64_t size)
    {
        ASRT(data != __null);
        std::uint64_t n = size;
        if constexpr (!all_there) {
            const std::uint64_t rest = static_cast<std::uint64_t>(m_read_end - m_read_at);
            if (n > rest)
                n = rest;
        }
        // The cursor moves before the copy, which may write anything as far
        // as the compiler knows, so that it is not read again after it.
        const unsigned char* at = m_read_at;
        m_read_at = at + n;
        CopyStreamBytes(data, at, n);
        return n;
    }

    // A taking reader takes the rest first, so that every later read fails
    // as it would in a stream read whole.
    void MoveToEnd()
    {
        const MemBlock& mb = *m_mem_block;
        if (m_taking)
            TakeUpTo(UINT64_MAX);
        const Block* block = m_read_block;
        if (block == nullptr) {
            if (mb.m_first == nullptr)
                return;
            block = mb.m_first;
            m_read_before = 0;
        }
        while (block->NextP() != nullptr) {
            m_read_before += mb.m_block_size + block->NextP()->GapBefore();
            block = block->NextP();
        }
        MoveTo(block, mb.m_last_size);
    }

    // ReadRest in a stream read as it arrives: block by block, each taken
    // when the read reaches it; whole blocks that the read still needs go
    // from the source straight into data. Answers the bytes put into data,
    // size when the read succeeds. Out of line, so that ReadRest stays small
    // enough to inline where a stream is read value by value.
    std::uint64_t ReadArriving(unsigned char* data, std::uint64_t size);
    // The blocks of an arriving stream up to pos.
    void TakeUpTo(std::uint64_t pos) const;

    const MemBlock* m_mem_block;
    const Block* m_read_block;
    // The next byte to read, and the end of the bytes of m_read_block known
    // to be written (a writer may add to the last block later).
    const unsigned char* m_read_at;
    const unsigned char* m_read_end;
    // Bytes of the full blocks before m_read_block.
    std::uint64_t m_read_before;
    bool m_taking;
};

inline bool MemBlockWriter::WriteAtRaw(const MemBlockMark& mark, const void* data, std::uint64_t size)
{
    ASRT(mark.m_block != __null);
    const MemBlock& mb = *m_mem_block;
    Block* block = mark.m_block;
    std::uint64_t offset = mark.m_offset;
    // Mostly the range lies in the mark's block.
    const std::uint64_t written = block->NextP() != nullptr ? mb.m_block_size : mb.m_last_size;
    if (offset <= written && size <= written - offset) {
        CopyStreamBytes(block->RawDataMP() + offset, static_cast<const unsigned char*>(data), size);
        return true;
    }
    std::uint64_t room = 0;
    bool borrowed = false;
    for (const Block* b = block; b != nullptr && room < size; b = b->NextP()) {
        room += (b->NextP() != nullptr ? mb.m_block_size : mb.m_last_size) - (b == block ? offset : 0);
        borrowed = borrowed || b->m_borrowed;
    }
    // Borrowed bytes are the caller's, never the stream's to change.
    if (room < size || borrowed)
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

