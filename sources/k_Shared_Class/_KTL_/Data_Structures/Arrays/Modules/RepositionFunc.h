// Rotating and cropping the items of an array class in place. Every item is
// reached through the class's GetM, so its bounds check guards each access;
// the allocated memory never changes.
#pragma once

#include "_KTL_/Lang/Asrt.h"

// Rotates the first count items so that the item at j moves to
// (j + shift) mod count; a negative shift rotates the other way. Cycle by
// cycle, with one saved item per cycle and no second buffer.
template <class A>
inline void ShiftArrayFnc(A& arr, int count, int shift)
{
    if (count <= 1 || shift == 0)
        return;
    // Item j receives item j + s. Reduced first, so that no shift overflows.
    int s = (-(shift % count)) % count;
    if (s < 0)
        s = s + count;
    int iter_cnt = 0;
    for (int i = 0; iter_cnt < count; i++) {
        auto saved = arr.GetM(i);
        int j = i;
        for (int next = (j + s) % count; next != i; next = (j + s) % count) {
            arr.GetM(j) = arr.GetM(next);
            j = next;
            iter_cnt++;
        }
        arr.GetM(j) = saved;
        iter_cnt++;
    }
    ASRT(iter_cnt==count);
}

// Keeps the count_new items from startI on, moved to the front. An array with
// Reset(count) is cut through it; one without (the object array) by setting
// its count, so that no item is destroyed.
template <class A>
inline void CropIntervalArray(A& arr, int startI, int count_new)
{
    ASRT(startI>=0 && (startI+count_new)<=arr.Count());
    for (int i = 0; i < count_new; i++)
        arr.GetM(i) = arr.GetM(startI + i);
    if constexpr (requires { arr.Reset(count_new); })
        arr.Reset(count_new);
    else
        arr.m_count = count_new;
}
