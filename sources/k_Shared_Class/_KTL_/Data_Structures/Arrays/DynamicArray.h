// The value array of the system: plain items of one type in one heap block,
// with the count of items in use and the capacity (the storage triple of
// AllocFunc.h).
//
// Invariants: 0 <= m_count <= m_count_mem; m_count_mem is 0 exactly when
// m_array is null. Items past m_count hold no defined value. Items are never
// constructed, assigned through the array's own code or destroyed: they move
// and copy as raw bytes. The array grows only when asked, to exactly the size
// asked or by the caller's step, and gives memory back only when destroyed or
// by ResetMemArray.
//
// VectorArray<V, R> is the same array for vectors V over the component type R.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "_KTL_/Data_Structures/Arrays/Modules/AddFunc.h"
#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/MemBlock.h"

template <class T>
class SMaster;

template <class T>
class DynamicArray;

template <class T>
bool ArrayIsSingular(const DynamicArray<T>& array, int first, int last);

template <class T>
class DynamicArray {
public:
    DynamicArray() : m_array(nullptr), m_count(0), m_count_mem(0) {}

    // The copy holds exactly the source's items: its capacity is the source's count.
    DynamicArray(const DynamicArray& src) : m_array(nullptr), m_count(0), m_count_mem(0)
    {
        if (src.Count() > 0) {
            ::AllocArray(m_array, m_count, m_count_mem, src.Count());
            std::memcpy(static_cast<void*>(m_array), static_cast<const void*>(src.m_array), ArrayBytes<T>(src.Count()));
        }
    }

    // A member-wise copy would share the block; nothing in the system assigns arrays.
    DynamicArray& operator=(const DynamicArray&) = delete;

    // The self-master scheme: an array never embeds a master of its own.
    virtual bool IsThisSM() const { return false; }
    virtual const SMaster<DynamicArray<T>>* ThisSMP() const
    {
        AsrtInvalidRef();
        __builtin_unreachable();
    }
    virtual SMaster<DynamicArray<T>>* ThisSMMP()
    {
        AsrtInvalidRef();
        __builtin_unreachable();
    }
    virtual const SMaster<DynamicArray<T>>& ThisSM() const
    {
        AsrtInvalidRef();
        __builtin_unreachable();
    }
    virtual SMaster<DynamicArray<T>>& ThisSMM()
    {
        AsrtInvalidRef();
        __builtin_unreachable();
    }

    virtual ~DynamicArray() { ResetMemArray(); }

    // Empties the array; the memory and the capacity stay for the next fill.
    virtual void Reset() { m_count = 0; }

    virtual bool Import(MemBlockReader& reader);

    // The count as 4 bytes, then each item's memory image. A MemBlock cannot
    // refuse a write, so this always answers true.
    virtual bool Export(MemBlockWriter& writer) const { return ExportItems<false>(writer); }
    // As Export, for an array kept unchanged while the stream lives (the
    // stored value of an object exported into a passing stream): a stream
    // that allows it keeps the items where they are.
    bool ExportStable(MemBlockWriter& writer) const { return ExportItems<true>(writer); }

    int Count() const { return m_count; }
    bool IsEmpty() const { return Count() == 0; }
    bool IsCount() const { return Count() > 0; }
    int CountMem() const { return m_count_mem; }
    // Free slots of the capacity.
    int EmptyMem() const { return m_count_mem - m_count; }

    int FirstI() const
    {
        ASRT(Count()>0);
        return 0;
    }
    int SecondI() const
    {
        ASRT(Count()>1);
        return 1;
    }
    int LastI() const
    {
        ASRT(Count()>0);
        return Count() - 1;
    }
    int PreLastI() const
    {
        ASRT(Count()>1);
        return Count() - 2;
    }

    const T& Get(int index) const
    {
        ASRT(index>=0 && index<Count());
        return m_array[index];
    }
    T& GetM(int index)
    {
        ASRT(index>=0 && index<Count());
        return m_array[index];
    }
    const T* GetP(int index) const
    {
        ASRT(index>=0 && index<Count());
        return m_array + index;
    }
    T* GetMP(int index)
    {
        ASRT(index>=0 && index<Count());
        return m_array + index;
    }

    const T& operator[](int index) const { return Get(index); }
    T& operator[](int index) { return GetM(index); }

    const T& First() const { return Get(0); }
    const T& Last() const { return Get(LastI()); }

    // Counts from the end: GetRev(0) is the last item.
    const T& GetRev(int index) const
    {
        ASRT(index>=0 && index<Count());
        return Get(Count() - 1 - index);
    }

    // Steps around a closed list: -1 is the last item, Count() the first again.
    const T& GetMod(int index) const
    {
        ASRT(index>=-Count() && Count()>0);
        // 64 bits, so an index near the top of the int range wraps instead of overflowing.
        return Get(static_cast<int>((static_cast<std::int64_t>(Count()) + index) % Count()));
    }

    // The array read as a grid of Ucount x Vcount items, u running fastest.
    const T& GetUV(int u, int v, int Ucount, int Vcount) const
    {
        ASRT(Ucount*Vcount==Count() && u <Ucount && v <Vcount);
        return Get(u + v * Ucount);
    }

    void Reset(int count)
    {
        ASRT(count<=Count());
        m_count = count;
    }

    // Items between the old and the new count are not initialised.
    void SetCount(int new_count)
    {
        ASRT(new_count>=0 && new_count<=m_count_mem);
        m_count = new_count;
    }

    // Never allocates: the caller reserves the capacity first.
    T& AddFastEmpty()
    {
        ASRT(m_count<m_count_mem);
        m_count = m_count + 1;
        return GetM(m_count - 1);
    }
    void AddFastEmpty(int count)
    {
        ASRT((m_count+count)<=m_count_mem);
        m_count = m_count + count;
    }

    void DeleteLast()
    {
        ASRT(m_count>0);
        m_count = m_count - 1;
    }
    void DeleteLast(int count)
    {
        ASRT(m_count>=count);
        m_count = m_count - count;
    }

    // Keeps the order of the remaining items.
    void Delete(int index)
    {
        ASRT(index>=0 && index<m_count);
        m_count = m_count - 1;
        std::memmove(static_cast<void*>(m_array + index), static_cast<const void*>(m_array + index + 1),
                     ArrayBytes<T>(m_count - index));
    }

    // The last item takes the place of the deleted one; the order is lost.
    void DeleteFast(int index)
    {
        ASRT(index>=0 && index<m_count);
        if (index != m_count - 1)
            std::memcpy(static_cast<void*>(m_array + index), static_cast<const void*>(m_array + m_count - 1), sizeof(T));
        m_count = m_count - 1;
    }

    void ReAllocArray(int new_count) { ::ReAllocArray(m_array, m_count, m_count_mem, new_count); }
    void ReAllocArrayMem(int count) { ::ReAllocArrayMem(m_array, m_count, m_count_mem, count); }
    void AllocArray(int count) { ::AllocArray(m_array, m_count, m_count_mem, count); }

    // Appending is the hottest path of the library. While there is room, the
    // checks of the storage function reduce to a free slot and an item
    // outside the items in use and that slot. One unsigned comparison finds
    // the free slot (a negative count fails it; the capacity is never
    // negative). The item's address is compared with the slot's, whose
    // address the store needs anyway: an item above the slot (on the stack,
    // or in the spare room) passes at once, and only one at or below it is
    // compared with the block's start as well. The item is then stored;
    // anything else takes the full path with its checks and growth, out of
    // line on a copy of the triple.
    // The item is copied through a local: a temporary built just before the
    // call is then stored from registers, not reloaded from the stack in wider
    // pieces than it was written in, which stalls store forwarding.
    int AddItemToArray(const T& item, int countplus)
    {
        const int index = m_count;
        if (static_cast<unsigned>(index) < static_cast<unsigned>(m_count_mem) && countplus > 0) [[likely]] {
            T* const array = m_array;
            T* const slot = array + static_cast<unsigned>(index);
            const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(&item);
            bool outside = true;
            if (at <= reinterpret_cast<std::uintptr_t>(slot)) [[unlikely]]
                outside = at < reinterpret_cast<std::uintptr_t>(array);
            if (outside) [[likely]] {
                const T value = item;
                *slot = value;
                m_count = index + 1;
                return index;
            }
        }
        const ArrayTriple<T> full = AddItemToTriple<T>({m_array, m_count, m_count_mem}, item, countplus);
        m_array = full.array;
        m_count = full.count;
        m_count_mem = full.count_mem;
        return full.count - 1;
    }
    T& AddEmptyItemToArray(int countplus)
    {
        return GetM(::AddEmptyItemToArray(m_array, m_count, m_count_mem, countplus));
    }
    void AddArrayToArray(const T* src, int srccount, int srccount_mem)
    {
        ::AddArrayToArray(m_array, m_count, m_count_mem, src, srccount, srccount_mem);
    }
    void AddFastToArray(const T& item) { ::AddFastToArray(m_array, m_count, m_count_mem, item); }
    void ResetMemArray() { ::ResetMemArray(m_array, m_count, m_count_mem); }

    // Item i of ex_array goes to index thisI[i]; a repeated index takes the later value.
    void SetArray(const DynamicArray<int>& thisI, const DynamicArray<T>& ex_array)
    {
        ASRT(thisI.Count()==ex_array.Count());
        for (int i = 0; i < thisI.Count(); i++)
            GetM(thisI.Get(i)) = ex_array.Get(i);
    }

    // Ascending with equal neighbours allowed. Constrained so that the array can
    // be instantiated for item types that have no ordering.
    bool IsSorted() const
        requires requires(const T& a) { a > a; }
    {
        for (int i = 1; i < m_count; i++)
            if (m_array[i - 1] > m_array[i])
                return false;
        return true;
    }

    bool IsSingular(int first, int last) const
        requires requires(const T& a) { a == a; }
    {
        return ArrayIsSingular(*this, first, last);
    }

    // Public: the library's array functions work on the triple directly.
    T* m_array;
    std::int32_t m_count;
    std::int32_t m_count_mem;

private:
    static bool ImportItem(MemBlockReader& reader, T* item);

    template <bool stable>
    bool ExportItems(MemBlockWriter& writer) const
    {
        writer.WriteNextRaw(&m_count, sizeof(m_count));
        // The items lie one after the other: one write of them all.
        const std::uint64_t size = sizeof(T) * static_cast<std::uint64_t>(m_count);
        if (m_count > 0) {
            if constexpr (stable)
                writer.WriteNextRawStable(m_array, size);
            else
                writer.WriteNextRaw(m_array, size);
        }
        return true;
    }
};

// True when every item from first + 1 to last equals the item at first.
template <class T>
bool ArrayIsSingular(const DynamicArray<T>& array, int first, int last)
{
    ASRT(array.Count()>0 && first>=0 && first<array.Count() && first<=last && last<array.Count());
    // The check above holds every index read; the knot checks ask this often.
    const T* items = array.m_array;
    const T& item = items[first];
    for (int i = first + 1; i <= last; i++)
        if (!(items[i] == item))
            return false;
    return true;
}

// Replaces the items by those of the stream. Outside bytes are untrusted: a
// count the rest of the stream cannot hold is refused before anything is
// allocated, and any failure leaves the array empty with its memory kept.
template <class T>
bool DynamicArray<T>::Import(MemBlockReader& reader)
{
    Reset();
    if constexpr (std::is_pointer_v<T>) {
        // An address from a stream points at nothing of this process.
        return false;
    } else {
        std::int32_t count = 0;
        if (!reader.ReadNext(count) || count < 0)
            return false;
        if (static_cast<std::uint64_t>(count) * sizeof(T) > reader.RemainingSize())
            return false;
        ReAllocArray(count);
        // Plain items are their bytes: one read of them all (the count was
        // checked against what remains).
        if constexpr (!std::is_polymorphic_v<T>) {
            if (count > 0 && !reader.ReadNextRaw(m_array, sizeof(T) * static_cast<std::uint64_t>(count))) {
                m_count = 0;
                return false;
            }
            return true;
        }
        for (int i = 0; i < count; i++) {
            if (!ImportItem(reader, m_array + i)) {
                m_count = 0;
                return false;
            }
        }
        return true;
    }
}

template <class T>
bool DynamicArray<T>::ImportItem(MemBlockReader& reader, T* item)
{
    if constexpr (std::is_polymorphic_v<T>) {
        // The item keeps the vtable pointer of this process; only the data
        // bytes after it come from the stream.
        static_assert(sizeof(T) >= sizeof(void*));
        new (static_cast<void*>(item)) T();
        unsigned char vptr[sizeof(void*)];
        return reader.ReadNextRaw(vptr, sizeof(vptr)) &&
               reader.ReadNextRaw(reinterpret_cast<unsigned char*>(item) + sizeof(void*), sizeof(T) - sizeof(void*));
    } else {
        return reader.ReadNext(*item);
    }
}

template <class V, class R>
class VectorArray : public DynamicArray<V> {
public:
    VectorArray() = default;
    VectorArray(const VectorArray& src) = default;
    ~VectorArray() override = default;
};

// The layout every instance shares: vtable pointer, item pointer, two 32-bit counts.
static_assert(sizeof(DynamicArray<int>) == 24);
static_assert(sizeof(DynamicArray<double>) == 24);

extern template class DynamicArray<bool>;
extern template class DynamicArray<char>;
extern template class DynamicArray<unsigned char>;
extern template class DynamicArray<int>;
extern template class DynamicArray<float>;
extern template class DynamicArray<double>;
extern template class DynamicArray<char const*>;
