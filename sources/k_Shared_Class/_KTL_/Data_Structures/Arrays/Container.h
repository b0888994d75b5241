// Container<T>: the owning array of element pointers.
//
// Invariants: 0 <= m_count <= m_count_mem; m_array is null until the first
// growth. Every slot below m_count is null (an empty slot) or an element made
// with `new` that the container owns and deletes with `delete` (through T's
// virtual destructor when it has one). Slots from m_count on are never read.
// The pointer block grows exactly, or by the caller's step for single
// appends, and never shrinks: deleting lowers the count only, and the block
// goes back to the system when the container is destroyed. Elements never
// move, so references to them survive growth.
//
// The triple is public because the container functions (ArrayFunction.h) and
// the owners that insert, replace and move elements work on it directly.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/MemBlock.h"

template <class T>
class Container {
public:
    Container() : m_array(nullptr), m_count(0), m_count_mem(0) {}

    Container(const Container& other) : m_array(nullptr), m_count(0), m_count_mem(0)
    {
        AddCopies(other.m_array, other.m_count);
    }

    Container& operator=(const Container& other)
    {
        // Deleting first would leave nothing but freed elements to copy.
        if (&other == this)
            return *this;
        DeleteItems();
        AddCopies(other.m_array, other.m_count);
        return *this;
    }

    virtual ~Container()
    {
        ASRT(m_count<=m_count_mem && m_count_mem>=0 && m_count>=0);
        // The count is read anew after each deletion.
        for (int i = 0; i < m_count; i++)
            delete m_array[i];
        m_count = 0;
        if (m_count_mem != 0)
            std::free(static_cast<void*>(m_array));
    }

    int Count() const { return m_count; }
    bool IsCount() const { return m_count > 0; }
    int CountMem() const { return m_count_mem; }
    // No element slot at all.
    bool IsEmpty() const { return m_count == 0; }

    bool IsEmpty(int index) const
    {
        ASRT(index>=0 && index<Count());
        return m_array[index] == nullptr;
    }

    // A slot that holds an object; false beyond the slots.
    bool IsObj(int index) const { return index >= 0 && index < Count() && m_array[index] != nullptr; }

    const T& Get(int index) const
    {
        ASRT(index>=0 && index<Count() && m_array[index]!=nullptr);
        return *m_array[index];
    }
    const T& operator[](int index) const { return Get(index); }
    T& operator[](int index) { return GetM(index); }
    T& GetM(int index)
    {
        ASRT(index>=0 && index<Count() && m_array[index]!=nullptr);
        return *m_array[index];
    }

    const T* GetP(int index) const
    {
        ASRT(index>=0 && index<Count());
        return m_array[index];
    }
    T* GetMP(int index)
    {
        ASRT(index>=0 && index<Count());
        return m_array[index];
    }

    // For closed loops: -1 is the last element, Count() the first again.
    const T& GetMod(int index) const
    {
        ASRT(index>=-Count() && Count()>0);
        return Get((index + Count()) % Count());
    }
    T& GetModM(int index)
    {
        ASRT(index>=-Count() && Count()>0);
        return GetM((index + Count()) % Count());
    }

    int FirstI() const
    {
        ASRT(Count()>0);
        return 0;
    }
    int LastI() const
    {
        ASRT(Count()>0);
        return Count() - 1;
    }
    int PreLastI() const
    {
        ASRT(Count()>1);
        return Count() - 2;
    }

    const T& Single() const
    {
        ASRT(Count()==1);
        return Get(0);
    }
    T& SingleM()
    {
        ASRT(Count()==1);
        return GetM(0);
    }

    // Hands the only element to the caller; its slot stays, empty.
    T* ExcludeItem()
    {
        ASRT(Count()==1);
        T* item = m_array[0];
        m_array[0] = nullptr;
        return item;
    }

    // Constant time: the last slot fills the gap, so the order changes.
    void DeleteFast(int index)
    {
        ASRT(index>=0 && index<m_count);
        delete m_array[index];
        m_array[index] = m_array[m_count - 1];
        m_count = m_count - 1;
    }

    void DeleteLast()
    {
        ASRT(m_count);
        delete m_array[m_count - 1];
        m_count = m_count - 1;
    }

    // The block and its capacity stay for reuse.
    void DeleteItems()
    {
        for (int i = 0; i < m_count; i++)
            delete m_array[i];
        m_count = 0;
    }

    // countplus is the growth step of a full block, not a number of elements.
    T& AddNew(int countplus)
    {
        T* item = new T();
        m_array = MoveItemToCont(m_array, m_count, m_count_mem, item, countplus);
        return *item;
    }

    // Sets the count to n: surplus elements are deleted, missing ones made
    // with T's default constructor. The block grows to exactly n when short.
    void ReAllocNew(int n)
    {
        ASRT(n>=0);
        Reserve(n);
        if (n < m_count) {
            for (int i = n; i < m_count; i++)
                delete m_array[i];
        } else {
            for (int i = m_count; i < n; i++)
                m_array[i] = new T();
        }
        m_count = n;
    }

    // Appends copies of n source slots; an empty source slot gives an empty
    // slot. The block grows to exactly the new count when short.
    void AddCopies(const T* const* src, int n)
    {
        Reserve(m_count + n);
        for (int i = 0; i < n; i++) {
            m_array[m_count] = src[i] != nullptr ? new T(*src[i]) : nullptr;
            m_count = m_count + 1;
        }
    }

    // No element greater than its successor; every slot must hold one.
    bool IsSorted() const
        requires requires(const T& a) { a > a; }
    {
        for (int i = 1; i < m_count; i++)
            if (Get(i - 1) > Get(i))
                return false;
        return true;
    }

    // Equal counts and equal elements index by index; an empty slot equals
    // only an empty slot.
    bool IsEqual(const Container<T>& other) const
    {
        if (m_count != other.m_count)
            return false;
        for (int i = 0; i < m_count; i++) {
            const T* a = m_array[i];
            const T* b = other.m_array[i];
            if (a == nullptr || b == nullptr) {
                if (a != b)
                    return false;
                continue;
            }
            if (!(Get(i) == other.Get(i)))
                return false;
        }
        return true;
    }

    // The count as int32, then per slot a presence byte (1 or 0) followed,
    // for an element, by the element's own stream.
    bool Export(MemBlockWriter& writer) const
    {
        std::int32_t count = m_count;
        if (!writer.WriteNextRaw(&count, sizeof(count)))
            return false;
        for (int i = 0; i < m_count; i++) {
            std::uint8_t present = m_array[i] != nullptr ? 1 : 0;
            if (!writer.WriteNextRaw(&present, sizeof(present)))
                return false;
            if (present && !m_array[i]->Export(writer))
                return false;
        }
        return true;
    }

    // The old elements are deleted first, even when the import then fails;
    // after a failure the elements read so far stay, the last possibly half
    // read. A count the unread bytes cannot hold fails before allocating.
    bool Import(MemBlockReader& reader)
    {
        DeleteItems();
        std::int32_t count = 0;
        if (!reader.ReadNext(count))
            return false;
        if (count < 0)
            return false;
        // Each slot takes at least its presence byte.
        if (reader.RemainingSize() < static_cast<std::uint64_t>(count))
            return false;
        Reserve(count);
        for (std::int32_t i = 0; i < count; i++) {
            std::uint8_t present = 0;
            if (!reader.ReadNext(present))
                return false;
            if (present == 0) {
                m_array = MoveItemToCont(m_array, m_count, m_count_mem, nullptr, 1);
                continue;
            }
            T* item = new T();
            m_array = MoveItemToCont(m_array, m_count, m_count_mem, item, 1);
            if (!item->Import(reader))
                return false;
        }
        return true;
    }

    // Grows the block to exactly n slots when it has fewer; the count stays.
    void Reserve(int n)
    {
        if (m_count_mem >= n)
            return;
        m_array = m_count_mem != 0 ? ReAllocItems(m_array, n) : AllocItems<T*>(n);
        m_count_mem = n;
    }

    T** m_array;
    int m_count;
    int m_count_mem;
};

// The layout other records embed: table pointer, block pointer, two int32.
static_assert(sizeof(Container<int>) == 24);
