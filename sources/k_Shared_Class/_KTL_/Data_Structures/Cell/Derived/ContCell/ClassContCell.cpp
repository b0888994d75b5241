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
    return ContCellList::ImportList(m_value, reader, [&](DynamicString<char>& text) { return text.Import(reader); });
}

bool StringContCell::Export(MemBlockWriter& writer) const
{
    return ContCellList::ExportList(m_value, writer,
                                    [&](const DynamicString<char>& text) { return text.Export(writer); });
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
