// Index lists for tests: a DynamicArray<int> from a literal list and back,
// for comparing loops of point indices with EXPECT_EQ.
#pragma once

#include <vector>

#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"

namespace orbak_testing {

inline DynamicArray<int> IndexList(const std::vector<int>& v)
{
    DynamicArray<int> a;
    for (int i : v)
        a.AddItemToArray(i, 4);
    return a;
}

inline std::vector<int> IndexVals(const DynamicArray<int>& a)
{
    return std::vector<int>(a.m_array, a.m_array + a.Count());
}

} // namespace orbak_testing
