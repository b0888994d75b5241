// Steps the owning list cells share on their Container: refill it in place,
// and take over a list read on the side, so that an import that fails leaves
// the cell's own list untouched.
#pragma once

#include <utility>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"

namespace ContCellList {

// Deletes every element and gives the list room for exactly n slots; a block
// large enough already is kept.
template <class E>
void Restart(Container<E>& list, int n)
{
    list.DeleteItems();
    if (list.m_count_mem >= n)
        return;
    list.m_array = list.m_count_mem != 0 ? ReAllocItems(list.m_array, n) : AllocItems<E*>(n);
    list.m_count_mem = n;
}

// Only within the room Restart gave.
template <class E>
void Append(Container<E>& list, E* item)
{
    list.m_array[list.m_count] = item;
    list.m_count = list.m_count + 1;
}

// The list gets read's elements; read gets the old ones and deletes them
// when it goes.
template <class E>
void TakeOver(Container<E>& list, Container<E>& read)
{
    std::swap(list.m_array, read.m_array);
    std::swap(list.m_count, read.m_count);
    std::swap(list.m_count_mem, read.m_count_mem);
}

} // namespace ContCellList
