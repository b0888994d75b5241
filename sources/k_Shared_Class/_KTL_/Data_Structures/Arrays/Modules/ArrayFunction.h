// Free functions over raw array storage and the array classes.
//
// Functions that may move a block take the item pointer by value and return
// the (possibly new) pointer, which the caller stores back; counts are taken
// by reference and updated in place. Growth is by the caller's step or to the
// exact count needed, never geometric.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class Container;

// ---------------------------------------------------------------------------
// Owned-pointer storage
//
// The triple of a Container: slots below the count hold either null (an empty
// slot) or an element the storage owns. Deleting an element is a plain
// `delete`, as the container itself does; a slot that hands its element over
// is set to null. The item parameters do not take part in deduction, so a
// pointer to a derived class or a null pointer can be stored directly.
// ---------------------------------------------------------------------------

template <class T>
inline T** MoveItemToCont(T** array, int& count, int& count_mem, std::type_identity_t<T>* item, int countplus)
{
    ASRT(countplus>0);
    if (count == count_mem) {
        array = count_mem != 0 ? ReAllocItems(array, count_mem + countplus) : AllocItems<T*>(countplus);
        count_mem = count_mem + countplus;
    }
    array[count] = item;
    count = count + 1;
    return array;
}

template <class T>
inline T** InsertItemToCont(T** array, int& count, int& count_mem, std::type_identity_t<T>* item, int where, int count_plus)
{
    ASRT(count_plus>0);
    ASRT(where>=0 && where<=count);
    if (count_mem > count) {
        for (int i = count - 1; i >= where; i--)
            array[i + 1] = array[i];
        array[where] = item;
    } else {
        T** block = AllocItems<T*>(count_mem + count_plus);
        for (int i = 0; i < where; i++)
            block[i] = array[i];
        block[where] = item;
        for (int i = where; i < count; i++)
            block[i + 1] = array[i];
        std::free(static_cast<void*>(array));
        array = block;
        count_mem = count_mem + count_plus;
    }
    count = count + 1;
    return array;
}

// Moves every slot of src, empty ones included, to the end of array; src ends
// empty with its block kept. Moving a container into itself changes nothing.
template <class T>
inline void MoveCont(Container<T>& array, Container<T>& src)
{
    if (&array == &src)
        return;
    T**& m_array = array.m_array;
    int& m_count = array.m_count;
    int& m_count_mem = array.m_count_mem;
    int n = src.m_count;
    if (m_count_mem < m_count + n) {
        m_array = m_count_mem != 0 ? ReAllocItems(m_array, m_count + n) : AllocItems<T*>(m_count + n);
        m_count_mem = m_count + n;
    }
    for (int i = 0; i < n; i++) {
        m_array[m_count] = src.m_array[i];
        src.m_array[i] = nullptr;
        m_count = m_count + 1;
    }
    ASRT(m_count<=array.CountMem());
    for (int i = 0; i < src.m_count; i++)
        delete src.m_array[i];
    src.m_count = 0;
}

// Inserts every slot of src into array at index; src ends as after MoveCont.
// Inserting a container into itself changes nothing.
template <class T>
inline void InsertCont(Container<T>& array, Container<T>& src, int index)
{
    if (&array == &src)
        return;
    T**& m_array = array.m_array;
    int& m_count = array.m_count;
    int& m_count_mem = array.m_count_mem;
    // An index outside the items would shift pointers outside the block.
    ASRT(index>=0 && index<=m_count);
    int n = src.m_count;
    if (m_count_mem < m_count + n) {
        m_array = m_count_mem != 0 ? ReAllocItems(m_array, m_count + n) : AllocItems<T*>(m_count + n);
        m_count_mem = m_count + n;
    }
    for (int i = m_count - 1; i >= index; i--)
        m_array[i + n] = m_array[i];
    for (int i = 0; i < n; i++) {
        m_array[index + i] = src.m_array[i];
        src.m_array[i] = nullptr;
    }
    m_count = m_count + n;
    ASRT(m_count<=array.CountMem());
    for (int i = 0; i < src.m_count; i++)
        delete src.m_array[i];
    src.m_count = 0;
}

template <class T>
inline void DeleteItemInCont(T** m_array, int& m_count, int index)
{
    ASRT(index>=0 && index<m_count);
    m_count = m_count - 1;
    delete m_array[index];
    for (int i = index; i < m_count; i++)
        m_array[i] = m_array[i + 1];
}

// Deletes the elements startIndex..endIndex, both included; when endIndex
// lies before startIndex the interval wraps around the end and only the items
// between the two remain, moved to the front. The block stays.
template <class T>
inline void DeleteContInterval(T** m_array, int& m_count, int startIndex, int endIndex)
{
    ASRT(startIndex>=0 && endIndex>=0 && startIndex<m_count && endIndex<m_count);
    if (startIndex <= endIndex) {
        for (int i = startIndex; i <= endIndex; i++)
            delete m_array[i];
        int k = startIndex;
        for (int i = endIndex + 1; i < m_count; i++)
            m_array[k++] = m_array[i];
        m_count = k;
    } else {
        for (int i = startIndex; i < m_count; i++)
            delete m_array[i];
        for (int i = 0; i <= endIndex; i++)
            delete m_array[i];
        int k = 0;
        for (int i = endIndex + 1; i < startIndex; i++)
            m_array[k++] = m_array[i];
        m_count = k;
    }
}

// The caller owns the returned element; the slot becomes empty.
template <class T>
inline T* ExcludeItemFromCont(T** m_array, int m_count, int index)
{
    ASRT(index>=0 && index<m_count);
    T* item = m_array[index];
    m_array[index] = nullptr;
    return item;
}

template <class T>
inline void SetNullInCont(T** m_array, int m_count, int index)
{
    ASRT(index>=0 && index<m_count);
    delete m_array[index];
    m_array[index] = nullptr;
}

// Replacing an element by itself changes nothing: it must not be deleted.
template <class T>
inline void ReplaceInCont(T** m_array, int m_count, int index, std::type_identity_t<T>* item)
{
    ASRT(index>=0 && index<m_count);
    if (m_array[index] == item)
        return;
    delete m_array[index];
    m_array[index] = item;
}

template <class T>
inline void SetItemInCont(T** m_array, int m_count, int index, std::type_identity_t<T>* item)
{
    ASRT(index>=0 && index<m_count && m_array[index]==NULL);
    m_array[index] = item;
}

template <class T>
inline T& SetItemInContM(T** m_array, int m_count, int index, std::type_identity_t<T>* item)
{
    ASRT(index>=0 && index<m_count && m_array[index]==NULL);
    m_array[index] = item;
    return *item;
}
