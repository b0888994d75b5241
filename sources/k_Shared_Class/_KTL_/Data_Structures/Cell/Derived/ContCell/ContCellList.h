// Steps the owning list cells share on their Container: refill it in place,
// and take over a list read on the side, so that an import that fails leaves
// the cell's own list untouched; and the list record itself.
//
// The list record: the count (int32), then per slot a presence byte (1 or 0)
// and, for an element, the element's own bytes.
#pragma once

#include <cstdint>
#include <utility>

#include "_KTL_/Data_Structures/Arrays/Container.h"
#include "_KTL_/Data_Structures/Arrays/Modules/AllocFunc.h"
#include "_KTL_/Lang/MemBlock.h"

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

// Reads a list record into a list of its own, each present element made
// with E's default constructor and filled by read_item(element); the list
// takes it over only when the whole record was read. A short, oversized or
// corrupt record answers false and leaves the list as it was.
template <class E, class ReadItem>
bool ImportList(Container<E>& list, MemBlockReader& reader, ReadItem read_item)
{
    std::int32_t count = 0;
    if (!reader.ReadNext(count) || count < 0)
        return false;
    // Each slot takes at least its presence byte.
    if (static_cast<std::uint64_t>(count) > reader.RemainingSize())
        return false;
    Container<E> read;
    Restart(read, count);
    for (std::int32_t i = 0; i < count; i++) {
        std::uint8_t present = 0;
        if (!reader.ReadNext(present))
            return false;
        if (present == 0) {
            Append<E>(read, nullptr);
            continue;
        }
        E* item = new E();
        Append(read, item);
        if (!read_item(*item))
            return false;
    }
    TakeOver(list, read);
    return true;
}

// Writes the list record, each present element by write_item(element).
template <class E, class WriteItem>
bool ExportList(const Container<E>& list, MemBlockWriter& writer, WriteItem write_item)
{
    const std::int32_t count = list.Count();
    if (!writer.WriteNextRaw(&count, sizeof(count)))
        return false;
    for (int i = 0; i < count; i++) {
        const E* item = list.GetP(i);
        const std::uint8_t present = item != nullptr ? 1 : 0;
        if (!writer.WriteNextRaw(&present, sizeof(present)))
            return false;
        if (item != nullptr && !write_item(*item))
            return false;
    }
    return true;
}

} // namespace ContCellList
