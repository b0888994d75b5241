#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/StringCell.h"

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

// The source's class is StringCell or derives from it (checked first).
void StringCell::Copy(const Cell& old)
{
    Cell::Copy(old);
    m_value.SetString(static_cast<const StringCell&>(old).m_value);
}

SSlave<Cell> StringCell::Processing(const Cell& msg)
{
    if (Cell::IsInherited(msg.CellSKey(), CellSKeyStat()))
        m_value.SetString(static_cast<const StringCell&>(msg).m_value);
    return SSlave<Cell>();
}

bool StringCell::operator==(const Cell& other) const
{
    if (!Cell::operator==(other))
        return false;
    return SameText(m_value, static_cast<const StringCell&>(other).m_value);
}

// The version does not change the bytes of a text.
bool StringCell::Import(MemBlockReader& reader, double)
{
    return m_value.Import(reader);
}

bool StringCell::Export(MemBlockWriter& writer) const
{
    return m_value.Export(writer);
}

void StringCell::Set(const DynamicString<char>& value)
{
    if (value.IsEmpty()) {
        m_value.Reset();
        return;
    }
    m_value.SetString(value);
}

void StringCell::Clear()
{
    m_value.Reset();
}

StringCell& StringCell::operator=(const StringCell& other)
{
    m_value.SetString(other.m_value);
    return *this;
}

bool StringCell::operator==(const StringCell& other) const
{
    return SameText(m_value, other.m_value);
}
