// ObjectArray<T>: a growable array of element objects held by value, on the
// storage triple of AllocFunc.h.
//
// Invariants: 0 <= m_count <= m_count_mem; m_count_mem is 0 exactly when
// m_array is null. Elements are default-constructed when they enter the
// array (ReAllocObjArray, EnlargeArray), moved as raw memory when the block
// grows, and assigned member by member by the array's own operations. They
// get no destructor call: the element types hold no resources. Growth is to
// the exact count asked, or by the caller's mem_plus; the block goes back only
// when the array is destroyed.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class ObjectArray {
public:
    ObjectArray() : m_array(nullptr), m_count(0), m_count_mem(0) {}

    // A member-wise copy would share the block.
    ObjectArray(const ObjectArray&) = delete;
    ObjectArray& operator=(const ObjectArray&) = delete;

    virtual ~ObjectArray()
    {
        m_count = 0;
        ::ResetMemArray(m_array, m_count, m_count_mem);
    }

    int Count() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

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
    const T* GetP(int index) const
    {
        ASRT(index>=0 && index<Count());
        return m_array + index;
    }
    T* GetMP(int index)
    {
        ASRT(index>=0 && index<Count());
        return m_array + index;
    }

    // Element by element, in index order, through the element's own IsEqual;
    // two empty arrays are equal.
    bool IsEqual(const ObjectArray& other) const
        requires requires(const T& a) { a.IsEqual(a); }
    {
        if (m_count != other.m_count)
            return false;
        for (int i = 0; i < m_count; i++)
            if (!m_array[i].IsEqual(other.m_array[i]))
                return false;
        return true;
    }

    // The block stays.
    void DeleteLast()
    {
        ASRT(m_count>0);
        m_count = m_count - 1;
    }
    void DeleteLast(int count)
    {
        ASRT(m_count>=count);
        for (int i = 0; i < count; i++)
            DeleteLast();
    }

    // In place, with one saved element per swap.
    void Reverse(const Interval& intr)
    {
        ASRT(intr.IsInArr(Count()));
        // GetMP refuses a negative start.
        T* items = GetMP(intr.StartI());
        const int size = intr.Size();
        for (int i = 0; i < size / 2; i++) {
            T saved = items[i];
            items[i] = items[size - 1 - i];
            items[size - 1 - i] = saved;
        }
    }

    // Rotates the interval by one place towards the end: its last element
    // becomes its first.
    void Shift(const Interval& intr)
    {
        ASRT(intr.IsInArr(Count()));
        T* items = GetMP(intr.StartI());
        const int size = intr.Size();
        if (size < 2)
            return;
        T saved = items[size - 1];
        for (int i = size - 1; i > 0; i--)
            items[i] = items[i - 1];
        items[0] = saved;
    }

    // Assigns item at index, first growing the array to hold index (reserving
    // mem_plus elements from index on when the block is too small).
    void EnlargeSet(int index, const T& item, int mem_plus)
    {
        if (index >= m_count) {
            // The item may be one of this array's elements, which the growth would move.
            const T value = item;
            ::EnlargeArray(m_array, m_count, m_count_mem, index, mem_plus);
            GetM(index) = value;
            return;
        }
        GetM(index) = item;
    }

    // Public: the storage and array functions work on the triple directly.
    T* m_array;
    std::int32_t m_count;
    std::int32_t m_count_mem;
};

static_assert(sizeof(ObjectArray<double>) == 24);
