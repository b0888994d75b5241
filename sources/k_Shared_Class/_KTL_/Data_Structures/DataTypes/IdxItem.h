// IdxItem<T>: a control-point index with one parameter of T, as the iso
// parameters of a knot vector and the repositioning lists give them.
//
// The index is self-mastered (Index.h): building one allocates the record its
// slaves share, and moving one as raw bytes would leave that record pointing
// at the old place. So an array of these items is an IdxItemArray, which
// constructs each item in place and destroys the items it holds; it grows only
// while it holds none.
#pragma once

#include <new>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"
#include "_KTL_/Data_Structures/DataTypes/Index.h"

template <class T>
struct IdxItem {
    Index m_index;
    T m_t;
};

static_assert(sizeof(IdxItem<double>) == 40 && sizeof(IdxItem<float>) == 40);

template <class T>
class IdxItemArray : public DynamicArray<IdxItem<T>> {
public:
    IdxItemArray() = default;
    IdxItemArray(const IdxItemArray&) = delete;

    ~IdxItemArray() override { DestroyItems(); }

    void Reset() override { DestroyItems(); }

    // Replaces the items by count items of index -1 and parameter 0.
    void AllocItems(int count)
    {
        DestroyItems();
        this->ReAllocArray(count);
        for (int i = 0; i < count; i++)
            new (static_cast<void*>(this->m_array + i)) IdxItem<T>();
    }

    void SetItem(int i, int cpI, T t)
    {
        IdxItem<T>& item = this->GetM(i);
        item.m_index.Set(cpI);
        item.m_t = t;
    }

private:
    void DestroyItems()
    {
        for (int i = 0; i < this->m_count; i++)
            this->m_array[i].~IdxItem<T>();
        this->m_count = 0;
    }
};
