// DynamicArray2D<T, A, B>: a ragged two-index array, a growable table of rows
// each holding its own growable block of items (per-point and per-polygon
// lists of a mesh).
//
// Invariants: 0 <= count <= count_mem; countII and count_memII hold count_mem
// entries and 0 <= countII[r] <= count_memII[r]; a row whose capacity is 0 has
// no block. count is one past the highest row that ever received an item,
// until the last row is dropped. A row grows by exactly B items when full;
// the row table grows to the highest row index plus the caller's step plus
// one. A is the default step. Every block comes from malloc / calloc / realloc
// and goes back through free, only when a row is dropped or on destruction.
// Items are plain values copied by assignment, never constructed or destroyed.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Data_Structures/array_templates.h"
#include "_KTL_/Lang/Asrt.h"

template <class T, int A, int B>
class DynamicArray2D {
public:
    DynamicArray2D() : rows(nullptr), count(0), count_mem(0), countII(nullptr), count_memII(nullptr) {}

    // A member-wise copy would share the blocks.
    DynamicArray2D(const DynamicArray2D&) = delete;
    DynamicArray2D& operator=(const DynamicArray2D&) = delete;

    virtual ~DynamicArray2D()
    {
        for (int r = 0; r < count_mem; r++)
            if (count_memII[r] != 0)
                std::free(static_cast<void*>(rows[r]));
        std::free(static_cast<void*>(countII));
        std::free(static_cast<void*>(count_memII));
        std::free(static_cast<void*>(rows));
        count = 0;
        count_mem = 0;
    }

    // The item block of a row; null for a row that never had a block.
    const T* operator[](int index) const
    {
        ASRT(index>=0 && index<count);
        return rows[index];
    }
    T* operator[](int index)
    {
        ASRT(index>=0 && index<count);
        return rows[index];
    }

    const T* GetItemP(int index, int indexII) const
    {
        // The row index must be checked before its count is read.
        ASRT(index>=0 && index<count);
        ASRT(indexII>=0 && indexII<countII[index]);
        return rows[index] + indexII;
    }
    T* GetItemP(int index, int indexII)
    {
        ASRT(index>=0 && index<count);
        ASRT(indexII>=0 && indexII<countII[index]);
        return rows[index] + indexII;
    }

    const T* ArrayP(int index) const
    {
        ASRT(index>=0 && index<(count));
        ASRT(countII[index]);
        return rows[index];
    }
    T* ArrayP(int index)
    {
        ASRT(index>=0 && index<(count));
        ASRT(countII[index]);
        return rows[index];
    }

    // Rows up to the table's capacity may be asked, also past count.
    int Count(int index) const
    {
        ASRT(index>=0 && index<(count_mem));
        return countII[index];
    }

    // The row keeps its block.
    void Reset(int index)
    {
        ASRT(index>=0 && index<(count_mem));
        countII[index] = 0;
    }

    void AddItem(int index, const T& item, int step = A)
    {
        GrowRows(index, step);
        rows[index] = addItemRefToArray(rows[index], countII[index], count_memII[index], item, B);
        if (index >= count)
            count = index + 1;
    }

    // The row grows to exactly the items it then holds.
    void AddArray(int index, const T* src, int n, int step = A)
    {
        GrowRows(index, step);
        if (n <= 0)
            return;
        rows[index] = addArrayToArray(rows[index], countII[index], count_memII[index], src, n, n);
        if (index >= count)
            count = index + 1;
    }

    void AllocRows(int n)
    {
        if (count_mem >= n)
            return;
        if (count_mem == 0) {
            rows = AllocZeroed<T*>(n);
            countII = AllocZeroed<std::int32_t>(n);
            count_memII = AllocZeroed<std::int32_t>(n);
            count = 0;
        } else {
            rows = ReAllocItems(rows, n);
            countII = ReAllocItems(countII, n);
            count_memII = ReAllocItems(count_memII, n);
            const std::size_t added = static_cast<std::size_t>(n - count_mem);
            std::memset(static_cast<void*>(rows + count_mem), 0, added * sizeof(T*));
            std::memset(static_cast<void*>(countII + count_mem), 0, added * sizeof(std::int32_t));
            std::memset(static_cast<void*>(count_memII + count_mem), 0, added * sizeof(std::int32_t));
        }
        count_mem = n;
    }

    // Drops the last used row (normally after it was Reset) and releases its block.
    void DeleteLast()
    {
        ASRT(count>0);
        count = count - 1;
        if (count_memII[count] != 0)
            std::free(static_cast<void*>(rows[count]));
        rows[count] = nullptr;
        countII[count] = 0;
        count_memII[count] = 0;
    }

    T** rows;
    std::int32_t count;
    std::int32_t count_mem;
    std::int32_t* countII;
    std::int32_t* count_memII;

private:
    template <class U>
    static U* AllocZeroed(int n)
    {
        void* block = std::calloc(static_cast<std::size_t>(n), sizeof(U));
        ASRT("System allocation failed!" && block!=nullptr);
        return static_cast<U*>(block);
    }

    void GrowRows(int index, int step)
    {
        // A negative row or step would address outside the row table.
        ASRT(index>=0 && step>=0);
        if (index >= count_mem)
            AllocRows(index + step + 1);
    }
};

// Layout of every instance: vtable pointer, row table, two 32-bit counts, two count tables.
static_assert(sizeof(DynamicArray2D<int, 1, 1>) == 40);

extern template class DynamicArray2D<int, 1, 1>;
extern template class DynamicArray2D<int, 1, 2>;
extern template class DynamicArray2D<int, 1, 16>;
