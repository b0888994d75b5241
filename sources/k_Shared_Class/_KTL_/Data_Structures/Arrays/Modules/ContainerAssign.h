// AssignArrays: a container of arrays becomes a copy of another, reusing the
// arrays it already holds: a mesh copied over one of its own size allocates
// nothing, where deleting and copying would free and make every array.
#pragma once

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/DynamicArray.h"

template <class T>
void AssignArrays(Container<DynamicArray<T>>& dst, const Container<DynamicArray<T>>& src)
{
    if (&dst == &src)
        return;
    while (dst.Count() > src.Count())
        dst.DeleteLast();
    for (int i = 0; i < dst.Count(); i++) {
        if (src.IsObj(i) && dst.IsObj(i)) {
            DynamicArray<T>& d = dst.GetM(i);
            const DynamicArray<T>& s = src.Get(i);
            d.Reset(0);
            d.ReAllocArrayMem(s.Count());
            for (int k = 0; k < s.Count(); k++)
                d.AddFastToArray(s.Get(k));
            continue;
        }
        delete dst.m_array[i];
        dst.m_array[i] = src.IsObj(i) ? new DynamicArray<T>(src.Get(i)) : nullptr;
    }
    dst.AddCopies(src.m_array + dst.Count(), src.Count() - dst.Count());
}
