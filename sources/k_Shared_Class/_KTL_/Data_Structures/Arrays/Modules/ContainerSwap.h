// SwapContainers: two owning containers exchange their elements, blocks and
// capacities in constant time; no element is copied or deleted.
#pragma once

#include <utility>

#include "_KTL_/Data_Structures/Arrays/Container.h"

template <class T>
void SwapContainers(Container<T>& a, Container<T>& b)
{
    std::swap(a.m_array, b.m_array);
    std::swap(a.m_count, b.m_count);
    std::swap(a.m_count_mem, b.m_count_mem);
}
