// The raw storage of every array: a triple of an item pointer `m_array`, the
// count of items in use `m_count` and the capacity `m_count_mem`.
//
// Invariants: 0 <= m_count <= m_count_mem; m_count_mem == 0 exactly when
// m_array is null. Blocks come from malloc/realloc and go back through free.
// Growth is exact (to the size asked) and never geometric; capacity shrinks
// only to 0 through ResetMemArray. Value items are moved as bytes and never
// constructed or destroyed here; the object-array functions default-construct
// the items they add.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "_KTL_/Lang/Asrt.h"

// Byte size of count items, computed in 64 bits from the signed 32-bit count.
template <class T>
inline std::size_t ArrayBytes(int count)
{
    return static_cast<std::size_t>(static_cast<std::int64_t>(count)) * sizeof(T);
}

// The system allocator, with exhausted memory reported and fatal instead of a
// null block stored and used later.
inline void* SysAlloc(std::size_t bytes)
{
    void* mem = std::malloc(bytes);
    ASRT("System allocation failed!" && mem!=nullptr);
    return mem;
}

inline void* SysReAlloc(void* block, std::size_t bytes)
{
    void* mem = std::realloc(block, bytes);
    ASRT("System allocation failed!" && mem!=nullptr);
    return mem;
}

template <class T>
inline T* AllocItems(int count)
{
    return static_cast<T*>(SysAlloc(ArrayBytes<T>(count)));
}

template <class T>
inline T* ReAllocItems(T* block, int count)
{
    return static_cast<T*>(SysReAlloc(static_cast<void*>(block), ArrayBytes<T>(count)));
}

template <class T>
inline void AllocArray(T*& m_array, int& m_count, int& m_count_mem, int new_count)
{
    ASRT(m_count==0 && m_count_mem==0);
    m_count_mem = new_count;
    m_count = new_count;
    m_array = new_count > 0 ? AllocItems<T>(new_count) : nullptr;
}

template <class T>
inline void AllocArrayMem(T*& m_array, int& m_count, int& m_count_mem, int new_count_mem)
{
    ASRT(m_count==0 && m_count_mem==0);
    m_count_mem = new_count_mem;
    m_array = new_count_mem > 0 ? AllocItems<T>(new_count_mem) : nullptr;
}

template <class T>
inline void AllocObjArray(T*& m_array, int& m_count, int& m_count_mem, int new_count)
{
    ASRT(m_count==0 && m_count_mem==0);
    m_count_mem = new_count;
    m_count = new_count;
    if (new_count >= 1) {
        T* block = AllocItems<T>(new_count);
        for (int i = 0; i < new_count; i++)
            new (block + i) T();
        m_array = block;
    } else {
        m_array = nullptr;
    }
}

// T is the owned element class; the slots hold pointers to it.
template <class T>
inline void AllocContNew(T**& m_array, int& m_count, int& m_count_mem, int new_count)
{
    ASRT(new_count>0 && m_count==0 && m_count_mem==0);
    T** block = AllocItems<T*>(new_count);
    m_count = new_count;
    m_count_mem = new_count;
    for (int i = 0; i < new_count; i++)
        block[i] = new T();
    m_array = block;
}

template <class T>
inline void AllocContNull(T**& m_array, int& m_count, int& m_count_mem, int new_count)
{
    ASRT(new_count>0 && m_count==0 && m_count_mem==0);
    T** block = AllocItems<T*>(new_count);
    std::memset(static_cast<void*>(block), 0, ArrayBytes<T*>(new_count));
    m_array = block;
    m_count = new_count;
    m_count_mem = new_count;
}

template <class T>
inline void ReAllocArray(T*& m_array, int& m_count, int& m_count_mem, int new_count)
{
    ASRT(new_count>=0);
    if (m_count_mem == 0) {
        ASRT(m_array==nullptr && m_count==0);
        if (new_count == 0)
            return;
        m_count_mem = new_count;
        m_count = new_count;
        m_array = AllocItems<T>(new_count);
        return;
    }
    ASRT(m_array!=nullptr && m_count<=m_count_mem);
    if (new_count > m_count_mem) {
        m_array = ReAllocItems(m_array, new_count);
        m_count_mem = new_count;
    }
    m_count = new_count;
}

template <class T>
inline void ReAllocArrayMem(T*& m_array, int& m_count, int& m_count_mem, int new_count_mem)
{
    ASRT(new_count_mem>=0);
    if (new_count_mem == 0)
        return;
    if (m_count_mem == 0) {
        ASRT(m_array==nullptr && m_count==0);
        m_count_mem = new_count_mem;
        m_array = AllocItems<T>(new_count_mem);
        return;
    }
    ASRT(m_array!=nullptr && m_count<=m_count_mem);
    if (new_count_mem > m_count_mem) {
        m_array = ReAllocItems(m_array, new_count_mem);
        m_count_mem = new_count_mem;
    }
}

template <class T>
inline void ReAllocObjArray(T*& m_array, int new_count, int& m_count, int& m_count_mem)
{
    ASRT(new_count>=0);
    if (m_count_mem == 0) {
        ASRT(m_array==nullptr && m_count==0);
        if (new_count == 0)
            return;
        m_count_mem = new_count;
        m_count = new_count;
        T* block = AllocItems<T>(new_count);
        for (int i = 0; i < new_count; i++)
            new (block + i) T();
        m_array = block;
        return;
    }
    ASRT(m_array!=nullptr && m_count<=m_count_mem && m_count>=0);
    if (new_count > m_count) {
        if (new_count > m_count_mem) {
            // Items are moved as bytes, like every resize of the library.
            m_array = ReAllocItems(m_array, new_count);
            m_count_mem = new_count;
        }
        for (int i = m_count; i < new_count; i++)
            new (m_array + i) T();
    }
    m_count = new_count;
}

template <class T>
inline void EnlargeArray(T*& m_array, int& m_count, int& m_count_mem, int index, int mem_plus)
{
    if (index < m_count)
        return;
    ASRT(mem_plus>0);
    if (index >= m_count_mem)
        ReAllocArrayMem(m_array, m_count, m_count_mem, index + mem_plus);
    ReAllocObjArray(m_array, index + 1, m_count, m_count_mem);
}

template <class T>
inline void ResetMemArray(T*& m_array, int& m_count, int& m_count_mem)
{
    ASRT(m_count<=m_count_mem && m_count_mem>=0);
    if (m_count_mem > 0) {
        ASRT(m_array!=nullptr);
        std::free(static_cast<void*>(m_array));
        m_array = nullptr;
        m_count = 0;
        m_count_mem = 0;
    } else {
        ASRT(m_array==nullptr && m_count==0 && m_count_mem==0);
    }
}
