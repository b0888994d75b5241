// Appending to a storage triple (see AllocFunc.h). A full array grows by the
// caller's step countplus, or to exactly the new count for a run of items.
#pragma once

#include <cstdint>
#include <cstring>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"

// True when the slot at index may take a copy of item: index lies between 0
// and the count, and item lies neither among the items in use nor in the slot
// at index. Evaluated before any growth, so an item of the array itself is
// caught before its block can move.
template <class T>
inline bool IsValidItemToArray(const T* m_array, int m_count, int m_count_mem, const T& item, int index)
{
    if (index < 0 || index > m_count)
        return false;
    if (m_array == nullptr)
        return true;
    // Addresses compared as integers: item may lie in another block.
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(&item);
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(m_array);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(m_array + (index < m_count_mem ? index + 1 : m_count_mem));
    return at < start || at >= end;
}

template <class T>
inline int AddEmptyItemToArray(T*& m_array, int& m_count, int& m_count_mem, int countplus)
{
    ASRT(countplus>0 && m_count>=0 && m_count_mem>=0);
    if (m_count == m_count_mem) {
        if (m_count == 0) {
            m_array = AllocItems<T>(countplus);
            m_count_mem = countplus;
        } else {
            m_array = ReAllocItems(m_array, m_count + countplus);
            m_count_mem = m_count_mem + countplus;
        }
    }
    int index = m_count;
    m_count = m_count + 1;
    return index;
}

template <class T>
inline int AddItemToArray(T*& m_array, int& m_count, int& m_count_mem, const T& item, int countplus)
{
    int index = m_count;
    ASRT(IsValidItemToArray(m_array,m_count,m_count_mem,item,index));
    AddEmptyItemToArray(m_array, m_count, m_count_mem, countplus);
    m_array[index] = item;
    return index;
}

// The triple by value, for the out-of-line append of an array's quick path:
// the array's address then never escapes from the caller, so that a loop of
// appends keeps its fields in registers. A template the callers instantiate
// themselves, so that the compiler sees that item is only read.
template <class T>
struct ArrayTriple {
    T* array;
    int count;
    int count_mem;
};

template <class T>
[[gnu::noinline]] ArrayTriple<T> AddItemToTriple(ArrayTriple<T> triple, const T& item, int countplus)
{
    AddItemToArray(triple.array, triple.count, triple.count_mem, item, countplus);
    return triple;
}

template <class T>
inline void AddFastToArray(T*& m_array, int& m_count, int& m_count_mem, const T& item)
{
    ASRT(m_count<m_count_mem);
    m_array[m_count] = item;
    m_count = m_count + 1;
}

template <class T>
inline void AddArrayToArray(T*& m_array, int& m_count, int& m_count_mem, const T* src, int srccount, int srccount_mem)
{
    if (srccount <= 0)
        return;
    ASRT(m_count_mem>=0);
    ASRT(m_count_mem==0 || (m_array+m_count_mem)<=src || (src+srccount_mem)<=m_array);
    int new_count = m_count + srccount;
    if (m_count_mem < new_count) {
        m_array = m_count_mem == 0 ? AllocItems<T>(new_count) : ReAllocItems(m_array, new_count);
        m_count_mem = new_count;
    }
    std::memcpy(static_cast<void*>(m_array + m_count), static_cast<const void*>(src), ArrayBytes<T>(srccount));
    m_count = m_count + srccount;
}
