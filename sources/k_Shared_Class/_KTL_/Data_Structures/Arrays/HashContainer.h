// HashContainer<T>: the open-addressing hash table of owned items.
//
// Invariants: the slot array m_array is a Container whose count is the table
// size, 0 until Alloc and a power of two afterwards; a null slot is empty.
// m_item_count is the number of occupied slots. Each item is a record whose
// first member m_first is its key: the key gives ShortHashKey (the hash, read
// as unsigned 64 bits) and operator== (the only equality used). No two items
// hold equal keys.
//
// An item's home slot is its hash modulo the size; collisions go to the next
// slot, wrapping from the last to the first, for at most one full round. An
// empty slot ends a search, so items are never removed, only replaced by an
// item of the same key. Before an insertion the table doubles, as often as
// needed, until it is at most 75 percent full with the items the caller
// announces; it never shrinks. The table owns its items and deletes them when
// it is destroyed.
#pragma once

#include <cstdint>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Data_Structures/Arrays/Modules/ArrayFunction.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class HashContainer {
public:
    using Key = decltype(T::m_first);

    HashContainer() : m_item_count(0) {}
    // The process-wide tables are never copied; a copy would need its own items.
    HashContainer(const HashContainer&) = delete;
    HashContainer& operator=(const HashContainer&) = delete;

    // Gives a never allocated table item_count empty slots.
    void Alloc(int item_count)
    {
        ASRT((item_count & (item_count-1)) == 0 && "item_count must be power of 2");
        AllocContNull(m_array.m_array, m_array.m_count, m_array.m_count_mem, item_count);
    }

    // The slot of the item whose key equals key, or -1.
    int FindInternal(const Key& key) const
    {
        ASRT(m_array.Count() > 0 && "Alloc() was not called!");
        const int size = m_array.Count();
        // The size is a power of two, so the mask is the unsigned remainder.
        const std::uint64_t mask = static_cast<std::uint64_t>(size) - 1;
        // Every slot lies within the table by the mask: read without checks.
        std::uint64_t slot = static_cast<std::uint64_t>(key.ShortHashKey()) & mask;
        for (int probe = 0; probe < size; probe++) {
            const T* item = m_array.m_array[slot];
            if (item == nullptr)
                return -1;
            if (item->m_first == key)
                return static_cast<int>(slot);
            slot = (slot + 1) & mask;
        }
        return -1;
    }

    // The stored item whose key equals key, or null.
    const T* FindP(const Key& key) const
    {
        int slot = FindInternal(key);
        return slot >= 0 ? m_array.m_array[slot] : nullptr;
    }

    // Inserts item, or replaces (and deletes) the item of an equal key; the
    // table owns item when the answer is true. count_plus is the number of
    // items the caller is about to add, this one included, so that a run of
    // insertions grows the table once. False only when no slot was free,
    // which a table kept below 75 percent never meets; item then stays the
    // caller's.
    bool Move(T* item, int count_plus)
    {
        ASRT(m_array.Count() > 0 && "Alloc() was not called!");
        ASRT(item != NULL);
        // 64-bit products: size x 75 leaves the int range long before the size does.
        const std::int64_t need = static_cast<std::int64_t>(m_item_count) + count_plus;
        const std::int64_t size = m_array.Count();
        if (need > (size * 75) / 100) {
            std::int64_t new_size = size * 2;
            while ((new_size * 75) / 100 < need)
                new_size = new_size * 2;
            ResizeAndRehash(static_cast<int>(new_size));
        }
        return Insert(item);
    }

    // Moves every item, in slot order, into a new array of new_count slots.
    void ResizeAndRehash(int new_count)
    {
        ASRT((new_count & (new_count-1)) == 0 && "new_count must be power of 2");
        ASRT(new_count > m_array.Count());
        Container<T> old;
        old.m_array = m_array.m_array;
        old.m_count = m_array.m_count;
        old.m_count_mem = m_array.m_count_mem;
        m_array.m_array = nullptr;
        m_array.m_count = 0;
        m_array.m_count_mem = 0;
        AllocContNull(m_array.m_array, m_array.m_count, m_array.m_count_mem, new_count);
        m_item_count = 0;
        for (int i = 0; i < old.Count(); i++) {
            if (old.IsEmpty(i))
                continue;
            T* item = ExcludeItemFromCont(old.m_array, old.m_count, i);
            bool res = Move(item, 1);
            ASRT(res);
        }
        // old now holds only empty slots; its destructor frees the block.
    }

    int m_item_count;
    // Public: the items are reached by slot index, as FindInternal answers.
    Container<T> m_array;

private:
    bool Insert(T* item)
    {
        const int size = m_array.Count();
        const std::uint64_t mask = static_cast<std::uint64_t>(size) - 1;
        int slot = static_cast<int>(static_cast<std::uint64_t>(item->m_first.ShortHashKey()) & mask);
        for (int probe = 0; probe < size; probe++) {
            if (m_array.IsEmpty(slot)) {
                SetItemInCont(m_array.m_array, m_array.m_count, slot, item);
                m_item_count = m_item_count + 1;
                return true;
            }
            if (m_array.m_array[slot]->m_first == item->m_first) {
                ReplaceInCont(m_array.m_array, m_array.m_count, slot, item);
                return true;
            }
            slot = static_cast<int>((static_cast<std::uint64_t>(slot) + 1) & mask);
        }
        return false;
    }
};
