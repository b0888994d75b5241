// Lists of freed blocks of one size, one per thread, for classes that make
// and drop many objects of that size at a time: the class's operator new
// takes a block from the list, its operator delete gives the block back (up
// to Max blocks waiting), instead of the global allocator. Under the address
// sanitizer every block goes to the global allocator, which then sees each
// one. The list is plain data, so it can still be asked after the thread's
// destructors ran: its owner frees the waiting blocks at thread exit and
// closes the list, and later frees go to the global allocator. Blocks of a
// type aligned beyond what new gives every block (Align) come from the
// aligned global allocator and go back to it. With Sys the blocks come from
// malloc and go back through free, so that an array may own one (grow it
// with realloc, free it) once it has left the list.
#pragma once

#include <cstddef>
#include <new>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"

namespace block_cache {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kOn = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kOn = false;
#else
inline constexpr bool kOn = true;
#endif
#else
inline constexpr bool kOn = true;
#endif

// A waiting block holds the link to the next one.
struct List {
    void* m_head;
    int m_count;
    bool m_closed;
};

} // namespace block_cache

template <std::size_t Size, int Max, std::size_t Align = __STDCPP_DEFAULT_NEW_ALIGNMENT__, bool Sys = false>
struct BlockCache {
    static_assert(!Sys || Align == __STDCPP_DEFAULT_NEW_ALIGNMENT__, "malloc gives no stricter alignment");

    // A block of size bytes: a waiting one when size is Size.
    static void* Take(std::size_t size)
    {
        if (block_cache::kOn && size == Size) {
            block_cache::List& list = ThreadList();
            if (list.m_head != nullptr) {
                void* p = list.m_head;
                void* next = *static_cast<void**>(p);
                list.m_head = next;
                list.m_count = list.m_count - 1;
                // The blocks of a burst lie cold in memory, and the next
                // Take reads the link in this one: fetched meanwhile.
                if (next != nullptr)
                    __builtin_prefetch(next);
                return p;
            }
        }
        return Alloc(size);
    }

    // Gives back a block of size bytes that Take made.
    static void Give(void* p, std::size_t size) noexcept
    {
        if (p == nullptr)
            return;
        if (block_cache::kOn && size == Size) {
            block_cache::List& list = ThreadList();
            if (!list.m_closed && list.m_count < Max) {
                *static_cast<void**>(p) = list.m_head;
                list.m_head = p;
                list.m_count = list.m_count + 1;
                return;
            }
        }
        Free(p);
    }

private:
    static constexpr bool c_aligned = Align > __STDCPP_DEFAULT_NEW_ALIGNMENT__;

    static void* Alloc(std::size_t size)
    {
        if constexpr (Sys)
            return SysAlloc(size);
        else if constexpr (c_aligned)
            return ::operator new(size, std::align_val_t(Align));
        else
            return ::operator new(size);
    }
    static void Free(void* p) noexcept
    {
        if constexpr (Sys)
            std::free(p);
        else if constexpr (c_aligned)
            ::operator delete(p, std::align_val_t(Align));
        else
            ::operator delete(p);
    }

    struct Owner {
        ~Owner()
        {
            block_cache::List& list = ThreadList();
            while (list.m_head != nullptr) {
                void* next = *static_cast<void**>(list.m_head);
                Free(list.m_head);
                list.m_head = next;
            }
            list.m_count = 0;
            list.m_closed = true;
        }
    };

    static block_cache::List& ThreadList()
    {
        static thread_local block_cache::List list{nullptr, 0, false};
        static thread_local Owner owner;
        (void)owner;
        return list;
    }
};
