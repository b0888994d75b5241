// Free functions over raw array storage and the array classes.
//
// Functions that may move a block take the item pointer by value and return
// the (possibly new) pointer, which the caller stores back; counts are taken
// by reference and updated in place. Growth is by the caller's step or to the
// exact count needed, never geometric.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Data_Structures/DataTypes/Interval.h"
#include "_KTL_/Data_Structures/array_templates.h"
#include "_KTL_/Lang/Asrt.h"

template <class T>
class Container;

// Closes the gap of the interval startIndex..endIndex, both included, whose
// items are already gone: the items after it move down in order. When
// endIndex lies before startIndex the interval wraps around the end and only
// the items between the two remain, moved to the front. The block stays.
// Value and owned-pointer storage share it.
template <class T>
inline void CloseArrayInterval(T* m_array, int& m_count, int startIndex, int endIndex)
{
    if (startIndex <= endIndex) {
        int k = startIndex;
        for (int i = endIndex + 1; i < m_count; i++)
            m_array[k++] = m_array[i];
        m_count = k;
    } else {
        int k = 0;
        for (int i = endIndex + 1; i < startIndex; i++)
            m_array[k++] = m_array[i];
        m_count = k;
    }
}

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
    } else {
        for (int i = startIndex; i < m_count; i++)
            delete m_array[i];
        for (int i = 0; i <= endIndex; i++)
            delete m_array[i];
    }
    CloseArrayInterval(m_array, m_count, startIndex, endIndex);
}

// The last element becomes the first, the others move up one place.
template <class T>
inline void RotateLastToFirstInCont(T** m_array, int m_count)
{
    if (m_count < 2)
        return;
    T* last = m_array[m_count - 1];
    for (int i = m_count - 1; i > 0; i--)
        m_array[i] = m_array[i - 1];
    m_array[0] = last;
}

// Closes the gaps of the null slots, order kept; the number removed.
template <class T>
inline int CompactCont(T** m_array, int& m_count)
{
    int k = 0;
    for (int i = 0; i < m_count; i++)
        if (m_array[i] != nullptr)
            m_array[k++] = m_array[i];
    const int removed = m_count - k;
    m_count = k;
    return removed;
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

// ---------------------------------------------------------------------------
// Value storage
//
// Items are copied by assignment (or as bytes where a function says so) and
// never constructed or destroyed. Functions over an array class A reach its
// items through Get / GetM with their bounds checks; they are templates over
// A so that this header need not include the array classes.
// ---------------------------------------------------------------------------

// Inserts item at where, moving the tail up by one. A full block grows by
// count_plus items.
template <class T>
inline T* InsertItemToArray(T* array, int& count, int& count_mem, int where, const std::type_identity_t<T>& item,
                            int count_plus)
{
    ASRT(where>=0 && where<=count);
    ASRT(count_mem>=count);
    ASRT(count_plus>=1);
    // The item may be one of the array's own, which the move or the growth
    // would overwrite or free.
    const T value = item;
    if (count == count_mem)
        ReAllocArrayMem(array, count, count_mem, count_mem + count_plus);
    for (int i = count - 1; i >= where; i--)
        array[i + 1] = array[i];
    array[where] = value;
    count = count + 1;
    return array;
}

// Appends n copies of item; a block too small grows by n items.
template <class T>
inline T* AddArrayItemToArray(T* array, int& count, int& count_mem, const std::type_identity_t<T>& item, int n)
{
    ASRT(!count || (&item)<array || (&item)>(&(array[count-1])));
    // An item in the spare room of the block would not survive the growth.
    const T value = item;
    if (count_mem < count + n) {
        if (count_mem != 0) {
            array = ReAllocItems(array, count_mem + n);
            count_mem = count_mem + n;
        } else {
            array = AllocItems<T>(n);
            count_mem = n;
        }
    }
    for (int i = 0; i < n; i++)
        array[count + i] = value;
    count = count + n;
    return array;
}

// Appends srccount items of src as bytes into room the caller reserved; src
// may be the array's own items.
template <class T>
inline void AddArrayToArrayFast(T* array, int& count, int count_mem, const T* src, int srccount)
{
    ASRT(srccount>0);
    ASRT((count_mem-count)>=srccount);
    ASRT(count_mem==0 || (array+count_mem)<=src || (src+srccount)<=(array+count));
    std::memcpy(static_cast<void*>(array + count), static_cast<const void*>(src), ArrayBytes<T>(srccount));
    count = count + srccount;
}

// Appends the items of the run range of src into reserved room of array.
template <class A>
inline void AddArrayIntervalFast(A& array, const A& src, const Interval& range)
{
    const auto* from = src.GetP(range.StartI());
    // The run must end inside src too, or the copy would read past its items.
    if (range.Size() > 0)
        src.GetP(range.StartI() + range.Size() - 1);
    AddArrayToArrayFast(array.m_array, array.m_count, array.m_count_mem, from, range.Size());
}

// Appends the srccount items of src, last first. A block too small grows by
// srccount items.
template <class T>
inline T* AddArrayToArrayRev(T* array, int& count, int& count_mem, const T* src, int srccount, int srccount_mem)
{
    if (srccount <= 0)
        return array;
    ASRT(count_mem>=0);
    ASRT(count_mem==0 || (array+count_mem)<=src || (src+srccount_mem)<=array);
    if (count_mem < count + srccount) {
        if (count_mem != 0) {
            array = ReAllocItems(array, count_mem + srccount);
            count_mem = count_mem + srccount;
        } else {
            array = AllocItems<T>(srccount);
            count_mem = srccount;
        }
    }
    for (int i = 0; i < srccount; i++)
        array[count + i] = src[srccount - 1 - i];
    count = count + srccount;
    return array;
}

// Deletes the items startIndex..endIndex, both included, or, with endIndex
// before startIndex, the run that wraps around the end. The block stays.
template <class T>
inline void DeleteArrayInterval(T* m_array, int& m_count, int startIndex, int endIndex)
{
    ASRT(startIndex>=0 && endIndex>=0 && startIndex<m_count && endIndex<m_count);
    CloseArrayInterval(m_array, m_count, startIndex, endIndex);
}

// Rebuilds the array as n items, item i being the old item indexes[i], in a
// block of exactly n items that replaces the old one.
template <class T>
inline T* RepositionArrayFnc(T* array, int& count, int& count_mem, const int* indexes, int n)
{
    for (int i = 0; i < n; i++) {
        ASRT(indexes[i]<count && "repositionArray() indexes item is out of range of old array!");
        // A negative index would read before the block.
        ASRT(indexes[i]>=0);
    }
    T* block = n > 0 ? AllocItems<T>(n) : nullptr;
    for (int i = 0; i < n; i++)
        block[i] = array[indexes[i]];
    if (count_mem != 0)
        std::free(static_cast<void*>(array));
    count = n;
    count_mem = n;
    return block;
}

template <class A, class B>
inline void SetArrayToArray(A& array, const B& ex_array)
{
    ASRT(array.Count()==ex_array.Count());
    for (int i = 0; i < array.Count(); i++)
        array.GetM(i) = ex_array.Get(i);
}

// Appends a new int array of n items, each -1: a polygon whose n corner
// indices are not set yet. A full container grows by countplus slots.
template <class A>
inline void AddUnsetArrayToCont(Container<A>& cont, int n, int countplus)
{
    A* unset = new A();
    unset->m_array = setArray(unset->m_array, unset->m_count, unset->m_count_mem, -1, n);
    cont.m_array = MoveItemToCont(cont.m_array, cont.m_count, cont.m_count_mem, unset, countplus);
}

// ---------------------------------------------------------------------------
// Numeric reductions and searches
// ---------------------------------------------------------------------------

// The sum of the items firstI..lastI, both included; a single item is refused.
template <class A>
inline auto ArrayCalculateSum(const A& array, int firstI, int lastI)
{
    ASRT(firstI<lastI && firstI<array.Count() && lastI<array.Count());
    std::remove_cvref_t<decltype(array.Get(firstI))> sum = array.Get(firstI);
    for (int i = firstI + 1; i <= lastI; i++)
        sum += array.Get(i);
    return sum;
}

template <class A, class B>
inline void ArrayAritmeticAddArray(A& array, const B& array_ex)
{
    ASRT(array_ex.Count()==array.Count());
    for (int i = 0; i < array.Count(); i++)
        array.GetM(i) += array_ex.Get(i);
}

template <class A>
inline auto ArrayCalcAverage(const A& array)
{
    ASRT(array.Count()>0);
    std::remove_cvref_t<decltype(array.Get(0))> sum = array.Get(0);
    for (int i = 1; i < array.Count(); i++)
        sum += array.Get(i);
    return sum / array.Count();
}

// The length of the run of items equal to array[index] that holds index, as
// the multiplicity of a knot. Exact comparison.
template <class A>
inline int ArrayFindNeighbourRedundantCount(const A& array, int index)
{
    // index must name an item: at index == Count() the run would start past
    // the end.
    ASRT(index>=0 && index<array.Count());
    const auto& item = array.Get(index);
    int n = 1;
    for (int i = index + 1; i < array.Count() && array.Get(i) == item; i++)
        n++;
    for (int i = index - 1; i >= 0 && array.Get(i) == item; i--)
        n++;
    return n;
}

// The chunk after prev_chunk in a looped index array (item 0 follows the
// last; -1 separates chunks), or the undefined interval when there is none.
template <class A>
inline Interval ArrayFindNextChunkLoop(const A& looped, const Interval& prev_chunk)
{
    // The checks read the looped array by subscript, each read through Get.
    struct Subscript {
        const A& items;
        int Count() const { return items.Count(); }
        int operator[](int i) const { return items.Get(i); }
    };
    const Subscript array{looped};

    ASRT(prev_chunk);
    ASRT(prev_chunk.Size()<=array.Count());
    const int cnt = array.Count();
    if (prev_chunk.Size() == cnt)
        return Interval();
    ASRT(array[(prev_chunk.EndI(cnt)+1)%cnt]==-1);
    ASRT(array[(prev_chunk.StartI()-1+cnt)%cnt]==-1);
    const int e = prev_chunk.EndI(cnt);
    const int rem = cnt - prev_chunk.Size();
    if (rem < 3)
        return Interval();
    int k = -1;
    for (int i = 1; i <= rem - 2; i++) {
        const int j = (e + 1 + i) % cnt;
        if (array[j] >= 0) {
            k = j;
            break;
        }
    }
    if (k == -1)
        return Interval();
    // The separator before prev_chunk ends the search.
    int m = 1;
    while (array[(k + m) % cnt] != -1)
        m++;
    const Interval out(k, m);
    ASRT(array[(out.StartI()-1+cnt)%cnt]==-1);
    return out;
}

// The index of cell (u, v) in a flat grid of Ucount x Vcount cells, u fastest.
template <class UV>
inline int GridUV_ArrI(const UV& uv, int Ucount, int Vcount)
{
    ASRT(uv.u<Ucount && uv.v<Vcount);
    return uv.v * Ucount + uv.u;
}
