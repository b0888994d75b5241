// SizedBlocks: lists of freed array blocks for the sizes First * Step to
// Last * Step bytes, one list a size (a BlockCache each, up to Max blocks),
// for the arrays of curves and segments, which an import, copy or reset
// makes and drops by the thousand. Past its few cached chunks of a size
// glibc serves each such block from its bins, sorting and splitting the
// chunks a teardown left; a list hands one back at once.
//
// The blocks come from malloc, so that an array that took one still grows
// it with realloc and frees it as any other. A block goes to the list of
// the size its array was made for, which it holds at least wherever it came
// from; sizes outside the range go to malloc and free.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

#include "_KTL_/Data_Structures/Arrays/Modules/BlockCache.h"

template <std::size_t Step, int First, int Last, int Max>
struct SizedBlocks {
    static_assert(First >= 1 && First <= Last, "a range of sizes");

    static bool IsKept(std::size_t size)
    {
        return size % Step == 0 && size >= First * Step && size <= Last * Step;
    }

    // A block of at least size bytes.
    static void* Take(std::size_t size)
    {
        if (!IsKept(size))
            return SysAlloc(size);
        return Table().m_take[size / Step - First](size);
    }

    // Gives back a block made for size bytes (null does nothing).
    static void Give(void* p, std::size_t size) noexcept
    {
        if (!IsKept(size)) {
            std::free(p);
            return;
        }
        Table().m_give[size / Step - First](p, size);
    }

private:
    template <int Steps>
    using Cache = BlockCache<Steps * Step, Max, __STDCPP_DEFAULT_NEW_ALIGNMENT__, true>;

    struct Calls {
        void* (*m_take[Last - First + 1])(std::size_t);
        void (*m_give[Last - First + 1])(void*, std::size_t) noexcept;
    };

    template <int... I>
    static constexpr Calls MakeCalls(std::integer_sequence<int, I...>)
    {
        return Calls{{&Cache<First + I>::Take...}, {&Cache<First + I>::Give...}};
    }

    static const Calls& Table()
    {
        static constexpr Calls calls = MakeCalls(std::make_integer_sequence<int, Last - First + 1>());
        return calls;
    }
};
