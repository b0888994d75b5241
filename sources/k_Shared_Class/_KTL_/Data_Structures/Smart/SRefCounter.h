// SRefCounter: the record that a master reference and the slave references
// following it share. It counts the references that share it (the master and
// each slave) and holds the published object, or none once the object has
// left it.
//
// Invariants: m_count > 0 while any reference shares the record and 0 when it
// is destroyed; every operation but the count queries, IncRef and destruction
// needs a positive count. The record takes an object only while it holds none.
//
// The record is not a template: a slave of a derived or a base class of the
// master's element type shares the very same record and reads the object as
// its own element type (Obj<T>, ObjP<T>, ...). The object is deleted, when the
// record must delete it, through the delete of the type it was handed in with,
// so the last reference to let go need not know that type.
//
// Every self-mastered object makes a record when it is built and drops it
// when it goes, and some are made and dropped by the thousand: freed records
// wait for reuse in a list per thread (BlockCache, up to 32768 of them), so
// that a burst of them never meets the allocator's bins.
//
// A record may also lie in the block of the object it publishes, for a class
// that allocates one block for both: made spare in the block, claimed by the
// object's own master, it outlives the object while references share it,
// and the block then goes with the last of them, through the release that
// the block's owner left in the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "_KTL_/Data_Structures/Arrays/Modules/BlockCache.h"
#include "_KTL_/Lang/Asrt.h"

class SSlaveBase;

class SRefCounter
{
public:
    SRefCounter() : m_count(1), m_own(false), m_block(kOwnBlock), m_follow(0), m_obj(nullptr), m_delete(nullptr) {}
    SRefCounter(const SRefCounter&) = delete;
    SRefCounter& operator=(const SRefCounter&) = delete;

    static void* operator new(std::size_t size) { return Blocks::Take(size); }
    static void operator delete(void* p, std::size_t size) noexcept { Blocks::Give(p, size); }

    // A record still shared would leave its references pointing at freed memory.
    ~SRefCounter()
    {
        ASRT(IsEmptyCount());
        DeleteHeldObj();
    }

    // A spare record in the block at space, unshared.
    static SRefCounter* MakeInBlock(void* space)
    {
        SRefCounter* rec = ::new (space) SRefCounter;
        rec->m_count = 0;
        rec->m_block = kSpareInBlock;
        return rec;
    }
    // The block's object takes the spare record: shared once, by its master.
    void ClaimInBlock()
    {
        ASRT(m_block==kSpareInBlock);
        m_count = 1;
        m_block = kLiveInBlock;
    }
    bool IsInBlock() const { return m_block != kOwnBlock; }
    // The block's object is gone: true when the block may go now; while
    // references share the record the last of them frees it by release.
    bool LeaveBlock(void (*release)(void*))
    {
        if (m_block == kSpareInBlock)
            return true;
        ASRT(m_block==kLiveInBlock && IsValidCount() && m_obj==NULL);
        m_block = kLeftInBlock;
        m_delete = release;
        return false;
    }
    // The last reference to an in-block record let go: the record is spare
    // again while its object lives, else its block goes.
    void EndInBlock()
    {
        ASRT(IsEmptyCount());
        if (m_block == kLiveInBlock) {
            m_block = kSpareInBlock;
            return;
        }
        ASRT(m_block==kLeftInBlock);
        void (*release)(void*) = m_delete;
        m_delete = nullptr;
        release(this);
    }

    void IncRef() { ++m_count; }
    void DecRef()
    {
        ASRT(IsValidCount());
        --m_count;
    }
    bool IsValidCount() const { return m_count>0; }
    bool IsEmptyCount() const { return m_count==0; }

    // Taking the object already held is no change; any other object needs an
    // empty record.
    template <class T>
    void MoveObj(T* obj)
    {
        ASRT(IsValidCount());
        if (m_obj == ErasedP(obj))
            return;
        ASRT(m_obj==NULL);
        m_obj = ErasedP(obj);
        m_delete = &DeleteAs<T>;
    }

    // A self-mastered object, attached by its own master: the record is that
    // master's, and the master's destruction takes the object out unharmed.
    template <class T>
    void MoveOwnObj(T* obj)
    {
        MoveObj(obj);
        m_own = true;
    }
    // The object held was attached by MoveOwnObj.
    bool IsOwnObj() const { return m_own && m_obj != nullptr; }

    // A Synapser connection follows the object: its leaving is noted in the
    // log of followed objects gone, so that a Synapser finds its dead
    // connections without walking its list. The mark stays with the record.
    // marks are the follow marks of the list that follows it (none, or one
    // of kFollowMarks bits): a record carries those of every list it joined.
    void SetFollowed(std::uint8_t marks = 0) { m_follow |= std::uint8_t(kFollowed | marks); }
    static constexpr std::uint8_t kFollowMarks = 0x7f;
    bool IsFollowed() const { return m_follow != 0; }
    // The log: entry k (from GoneBegin to GoneEnd, the oldest dropped as it
    // grows) is the record of the k-th followed object that left its record.
    // A record is unique there while a connection still shares it (host
    // thread only).
    static std::uint64_t GoneBegin();
    static std::uint64_t GoneEnd();
    static const SRefCounter* GoneAt(std::uint64_t k);
    // The log of followed objects marked unchanged (a cell's mark cleared by
    // its Refresh), numbered and dropped the same way: a Synapser learns from
    // it which of its cells it must look at again. An entry may since be
    // another object's record; it is a hint to look, never a mark. Each entry
    // keeps the follow marks its record had then: a list looks only at the
    // entries that carry its own.
    static void NoteClean(const SRefCounter* rec);
    static std::uint64_t CleanBegin();
    static std::uint64_t CleanEnd();
    static const SRefCounter* CleanAt(std::uint64_t k);
    static std::uint8_t CleanMarksAt(std::uint64_t k);

    // Forgets the object without deleting it: its own owner is deleting it.
    void ExcludeObj()
    {
        ASRT(IsValidCount());
        CountFollowedGone();
        m_obj = nullptr;
        m_delete = nullptr;
        m_own = false;
    }

    void ResetObj()
    {
        ASRT(IsValidCount());
        DeleteHeldObj();
    }

    template <class T>
    const T& Obj() const
    {
        ASRT(IsValidCount());
        ASRT(m_obj!=NULL);
        return *static_cast<const T*>(m_obj);
    }
    template <class T>
    T& ObjM()
    {
        ASRT(IsValidCount());
        ASRT(m_obj!=NULL);
        return *static_cast<T*>(m_obj);
    }
    template <class T>
    const T* ObjP() const
    {
        ASRT(IsValidCount());
        return static_cast<const T*>(m_obj);
    }
    template <class T>
    T* ObjMP()
    {
        ASRT(IsValidCount());
        return static_cast<T*>(m_obj);
    }

private:
    using Blocks = BlockCache<24, 32768>;

    // Where the record lies: a block of its own, or its object's block,
    // there spare, shared while the object lives, or left by the object (its
    // m_delete is then the block's release).
    enum : std::uint8_t { kOwnBlock, kSpareInBlock, kLiveInBlock, kLeftInBlock };
    static constexpr std::uint8_t kFollowed = 0x80;

    // Slaves ask whether an object is held without the count check, and read
    // it at a count of 0 to refuse a self-mastered object left in the record.
    friend class SSlaveBase;

    template <class T>
    static void* ErasedP(T* obj)
    {
        return const_cast<void*>(static_cast<const void*>(obj));
    }

    template <class T>
    static void DeleteAs(void* obj)
    {
        delete static_cast<T*>(obj);
    }

    // Empties the record before the delete, so that nothing reached from the
    // object's destructor finds it in the record any more.
    void DeleteHeldObj()
    {
        CountFollowedGone();
        void* obj = m_obj;
        void (*del)(void*) = m_delete;
        m_obj = nullptr;
        m_delete = nullptr;
        m_own = false;
        if (obj != nullptr)
            del(obj);
    }

    void CountFollowedGone()
    {
        if (m_follow != 0 && m_obj != nullptr)
            NoteGone(this);
    }
    static void NoteGone(const SRefCounter* rec);

    int32_t m_count;
    bool m_own;
    std::uint8_t m_block;
    // kFollowed once a connection followed the object, and the follow marks.
    std::uint8_t m_follow;
    void* m_obj;
    void (*m_delete)(void*);
};

// The block size of the records' list.
static_assert(sizeof(SRefCounter) == 24);
