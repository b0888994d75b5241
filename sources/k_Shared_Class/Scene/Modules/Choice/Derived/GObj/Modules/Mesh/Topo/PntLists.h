// PntLists<T>: the per-point lists of the incidence caches, one
// DynamicArray<T> per store point, with the part of Container's interface
// that their users call (Count, Get, GetM, AddNew, ReAllocNew, DeleteItems)
// and its assertion texts.
//
// The caches are dropped and built again for whole stores, so the list
// objects are made in blocks, not one by one, and outlive DeleteItems and
// a shrinking ReAllocNew: those free the lists' items and keep the emptied
// objects for the next build. EmptyItems keeps the items' memory as well,
// for an owner that builds the same cache again at once. A list never
// moves, so references to it survive growth, as with Container.
//
// Invariants: 0 <= m_count <= m_made; m_array holds m_made pointers, each to
// a list in one of the blocks; the lists from m_count on are empty, and own
// no memory unless EmptyItems left it to them.
#pragma once

#include <cstdlib>
#include <vector>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class PntLists {
public:
    PntLists() = default;
    PntLists(const PntLists&) = delete;
    PntLists& operator=(const PntLists&) = delete;
    ~PntLists()
    {
        for (DynamicArray<T>* block : m_blocks)
            delete[] block;
        if (m_made_mem != 0)
            std::free(static_cast<void*>(m_array));
    }

    int Count() const { return m_count; }

    const DynamicArray<T>& Get(int index) const
    {
        ASRT(index>=0 && index<Count() && m_array[index]!=nullptr);
        return *m_array[index];
    }
    DynamicArray<T>& GetM(int index)
    {
        ASRT(index>=0 && index<Count() && m_array[index]!=nullptr);
        return *m_array[index];
    }

    // An empty list at the end; countplus is the growth step of the lists
    // made, not a number of lists.
    DynamicArray<T>& AddNew(int countplus)
    {
        Make(m_count + 1, countplus);
        m_count = m_count + 1;
        return *m_array[m_count - 1];
    }

    // Sets the count to n: surplus lists are emptied, missing ones added
    // empty.
    void ReAllocNew(int n)
    {
        ASRT(n>=0);
        for (int i = n; i < m_count; i++)
            m_array[i]->ResetMemArray();
        Make(n, 1);
        m_count = n;
    }

    void DeleteItems() { ReAllocNew(0); }
    // No lists, as DeleteItems leaves them, but each list keeps its memory
    // for the next build.
    void EmptyItems()
    {
        for (int i = 0; i < m_count; i++)
            m_array[i]->Reset(0);
        m_count = 0;
    }

private:
    // At least n lists made; a new block holds at least step of them.
    void Make(int n, int step)
    {
        if (n <= m_made)
            return;
        if (n > m_made_mem) {
            const int grown = m_made + (step > 1 ? step : 1);
            const int mem = n > grown ? n : grown;
            m_array = m_made_mem != 0 ? ReAllocItems(m_array, mem) : AllocItems<DynamicArray<T>*>(mem);
            m_made_mem = mem;
        }
        while (m_made < n) {
            if (m_spare == 0) {
                const int want = n - m_made;
                const int size = want > step ? want : (step > 1 ? step : 1);
                m_blocks.push_back(new DynamicArray<T>[std::size_t(size)]);
                m_next = m_blocks.back();
                m_spare = size;
            }
            m_array[m_made] = m_next;
            m_made = m_made + 1;
            m_next = m_next + 1;
            m_spare = m_spare - 1;
        }
    }

    DynamicArray<T>** m_array = nullptr;
    int m_count = 0;
    int m_made = 0;
    int m_made_mem = 0;
    // The lists of the last block that no pointer names yet.
    DynamicArray<T>* m_next = nullptr;
    int m_spare = 0;
    std::vector<DynamicArray<T>*> m_blocks;
};
