#include "_KTL_/Data_Structures/Cell/Derived/ContCell/ClassContCell.h"

#include <cstdint>

#include "_KTL_/Data_Structures/Cell/Derived/ContCell/ContCellList.h"
#include "_KTL_/Lang/Asrt.h"
#include "_KTL_/Lang/MemBlock.h"

namespace {

// A text set from "" holds only the terminator; it streams exactly as the
// text without characters, so the two must compare equal.
bool SameText(const DynamicString<char>& a, const DynamicString<char>& b)
{
    if (a.IsEmpty())
        return b.IsEmpty();
    return a == b;
}

} // namespace

void StringContCell::Set(const Container<DynamicString<char>>& value)
{
    // Emptying first would leave nothing to copy from.
    if (&value == &m_value)
        return;
    ContCellList::Restart(m_value, value.Count());
    for (int i = 0; i < value.Count(); i++) {
        const DynamicString<char>* src = value.GetP(i);
        DynamicString<char>* text = nullptr;
        if (src != nullptr) {
            text = new DynamicString<char>();
            text->SetString(*src);
        }
        ContCellList::Append(m_value, text);
    }
}

// The source's class is StringContCell or derives from it (checked first).
void StringContCell::Copy(const Cell& old)
{
    Cell::Copy(old);
    Set(static_cast<const StringContCell&>(old).m_value);
}

SSlave<Cell> StringContCell::Processing(const Cell& msg)
{
    if (Cell::IsInherited(msg.CellSKey(), CellSKeyStat()))
        Set(static_cast<const StringContCell&>(msg).m_value);
    return SSlave<Cell>();
}

// A null slot equals only a null slot.
bool StringContCell::operator==(const Cell& other) const
{
    if (!Cell::operator==(other))
        return false;
    const Container<DynamicString<char>>& b = static_cast<const StringContCell&>(other).m_value;
    if (m_value.Count() != b.Count())
        return false;
    for (int i = 0; i < m_value.Count(); i++) {
        const DynamicString<char>* x = m_value.GetP(i);
        const DynamicString<char>* y = b.GetP(i);
        if (x == nullptr || y == nullptr) {
            if (x != y)
                return false;
            continue;
        }
        if (!SameText(*x, *y))
            return false;
    }
    return true;
}

// The version does not change the bytes of a text.
bool StringContCell::Import(MemBlockReader& reader, double)
{
    std::int32_t count = 0;
    if (!reader.ReadNext(count) || count < 0)
        return false;
    // Each slot takes at least its presence byte.
    if (static_cast<std::uint64_t>(count) > reader.RemainingSize())
        return false;
    Container<DynamicString<char>> read;
    ContCellList::Restart(read, count);
    for (std::int32_t i = 0; i < count; i++) {
        std::uint8_t present = 0;
        if (!reader.ReadNext(present))
            return false;
        if (present == 0) {
            ContCellList::Append<DynamicString<char>>(read, nullptr);
            continue;
        }
        DynamicString<char>* text = new DynamicString<char>();
        ContCellList::Append(read, text);
        if (!text->Import(reader))
            return false;
    }
    ContCellList::TakeOver(m_value, read);
    return true;
}

bool StringContCell::Export(MemBlockWriter& writer) const
{
    const std::int32_t count = m_value.Count();
    if (!writer.WriteNextRaw(&count, sizeof(count)))
        return false;
    for (int i = 0; i < count; i++) {
        const DynamicString<char>* text = m_value.GetP(i);
        const std::uint8_t present = text != nullptr ? 1 : 0;
        if (!writer.WriteNextRaw(&present, sizeof(present)))
            return false;
        if (text != nullptr && !text->Export(writer))
            return false;
    }
    return true;
}

int StringContCell::Count() const
{
    return m_value.Count();
}

// A combo box asks the name of every index below Count, null slots included
// (a list read from a stream may hold them): those answer the empty text.
const char* StringContCell::ItemName(int index) const
{
    if (index >= 0 && index < Count() && m_value.m_array[index] == nullptr)
        return "";
    // The check reads the list's own slots under the list's own name.
    const DynamicString<char>* const* m_array = m_value.m_array;
    ASRT(index>=0 && index<Count() && m_array[index]!=nullptr);
    return m_array[index]->String();
}
