// The older family of array functions over the storage triple (see
// Arrays/Modules/AllocFunc.h): the item pointer goes in by value and comes
// back, possibly moved; the counts are updated in place. Growth is by the
// caller's step or to the exact count, never geometric.
//
// The two-dimensional container storage is a master block of countU pointers,
// each to a slave block of countV owned item pointers: item (u, v) is slave
// u, slot v. Inserting a row or a column builds fresh blocks and takes the new
// items over from the caller, whose slots are set to null.
#pragma once

#include <cstdlib>
#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Lang/Asrt.h"

// Appends one copy of item; a full block grows by countplus items.
template <class T>
inline T* addItemRefToArray(T* array, int& count, int& count_mem, const std::type_identity_t<T>& item, int countplus)
{
    ASRT(!count || (&item)<array || (&item)>(&(array[count-1])));
    ASRT(countplus>0 && "addItemToArray countplus==0");
    ASRT(count>=0 && count_mem>=0 && "addItemToArray count or count_mem error");
    if (count == count_mem) {
        if (count != 0) {
            array = ReAllocItems(array, count_mem + countplus);
            count_mem = count_mem + countplus;
        } else {
            array = AllocItems<T>(countplus);
            count_mem = countplus;
        }
    }
    array[count] = item;
    count = count + 1;
    return array;
}

// Appends the srccount items of src in order; the block grows to exactly the
// new count when short. src must lie outside the block.
template <class T>
inline T* addArrayToArray(T* array, int& count, int& count_mem, const T* src, int srccount, int srccount_mem)
{
    if (srccount <= 0)
        return array;
    ASRT(count_mem>=0);
    ASRT(count_mem==0 || (array+count_mem)<=src || (src+srccount_mem)<=array);
    if (count_mem < count + srccount) {
        array = count_mem != 0 ? ReAllocItems(array, count + srccount) : AllocItems<T>(count + srccount);
        count_mem = count + srccount;
    }
    for (int i = 0; i < srccount; i++)
        array[count + i] = src[i];
    count = count + srccount;
    return array;
}

// Makes the array n copies of item. A block too small is replaced by one of
// exactly n items; the old items are not carried over.
template <class T>
inline T* setArray(T* array, int& count, int& count_mem, const std::type_identity_t<T>& item, int n)
{
    ASRT(!count || (&item)<array || (&item)>(&(array[count-1])));
    // An item in the spare room of the old block would be freed with it.
    const T value = item;
    if (count_mem < n) {
        if (count_mem != 0)
            std::free(static_cast<void*>(array));
        array = AllocItems<T>(n);
        count_mem = n;
    }
    count = n;
    for (int i = 0; i < n; i++)
        array[i] = value;
    return array;
}

// Constant time: the last item fills the gap, so the order changes.
template <class T>
inline void deleteItemInArrayFast(T* array, int& count, int itemIndex)
{
    ASRT(itemIndex>=0 && itemIndex<count);
    array[itemIndex] = array[count - 1];
    count = count - 1;
}

// Inserts slot index into every slave: slave u takes over row[u].
template <class T>
inline T*** InsertContainer2D_V_row(T*** m, int countU, int& countV, T** row, int row_count, int index)
{
    ASRT(countU>0 && countV>0);
    ASRT(countU==row_count);
    ASRT(index>=0 && index<=countV);
    T*** master = AllocItems<T**>(countU);
    for (int u = 0; u < countU; u++) {
        T** slave = AllocItems<T*>(countV + 1);
        for (int v = 0; v < index; v++)
            slave[v] = m[u][v];
        slave[index] = row[u];
        row[u] = nullptr;
        for (int v = index; v < countV; v++)
            slave[v + 1] = m[u][v];
        master[u] = slave;
        std::free(static_cast<void*>(m[u]));
    }
    std::free(static_cast<void*>(m));
    countV = countV + 1;
    return master;
}

// Inserts a whole slave at index, taking over column[v] for every slot v.
// The other slaves move over as they are, so a grid grown by columns costs
// its row pointers, not its slots.
template <class T>
inline T*** InsertContainer2D_U_column(T*** m, int& countU, int countV, T** column, int col_count, int index)
{
    ASRT(countU>0 && countV>0);
    ASRT(countV==col_count);
    ASRT(index>=0 && index<=countU);
    T*** master = AllocItems<T**>(countU + 1);
    T** slave = AllocItems<T*>(countV);
    for (int v = 0; v < countV; v++) {
        slave[v] = column[v];
        column[v] = nullptr;
    }
    for (int u = 0; u <= countU; u++)
        master[u] = u == index ? slave : m[u < index ? u : u - 1];
    std::free(static_cast<void*>(m));
    countU = countU + 1;
    return master;
}
