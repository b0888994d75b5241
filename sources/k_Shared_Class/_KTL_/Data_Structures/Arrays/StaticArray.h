// StaticArray<T, N>: up to N items stored inside the object, after the count.
//
// Invariants: 0 <= m_count <= N; CountMem() is N. Items from m_count on hold
// no defined value. The array never allocates, so a triangle or a quad keeps
// its corners without a heap block. A copy takes the count and then the used
// items one by one.
#pragma once

#include <cstdint>

#include "_KTL_/Lang/Asrt.h"

template <class T, int N>
class StaticArray {
public:
    // A new array holds all N items, as its users (corners, basis values) expect.
    StaticArray() : m_count(N) {}

    StaticArray(const StaticArray& src) : m_count(0) { CopyFrom(src); }

    StaticArray& operator=(const StaticArray& src)
    {
        CopyFrom(src);
        return *this;
    }

    // The items are not initialised.
    void Alloc(int count)
    {
        ASRT(count>=0 && count<=CountMem());
        m_count = count;
    }

    int Count() const { return m_count; }
    int CountMem() const { return N; }

    const T& Get(int index) const
    {
        ASRT(index>=0 && index<Count());
        return m_array[index];
    }
    T& GetM(int index)
    {
        ASRT(index>=0 && index<Count());
        return m_array[index];
    }
    // The same checked access, for the checks that read items by subscript.
    const T& operator[](int index) const { return Get(index); }
    T& operator[](int index) { return GetM(index); }

    // Public like the triple of the other arrays: the array functions set the count directly.
    std::int32_t m_count;
    T m_array[N];

private:
    void CopyFrom(const StaticArray& src)
    {
        m_count = src.m_count;
        for (int i = 0; i < src.m_count; i++)
            m_array[i] = src.m_array[i];
    }
};

static_assert(sizeof(StaticArray<int, 4>) == 20);
static_assert(sizeof(StaticArray<double, 4>) == 40);
