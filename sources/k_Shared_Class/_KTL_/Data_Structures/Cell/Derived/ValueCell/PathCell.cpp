#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/PathCell.h"

#include "_KTL_/Lang/MemBlock.h"

// The source's class is PathCell or derives from it (checked first).
void PathCell::Copy(const Cell& old)
{
    Cell::Copy(old);
    m_value.SetString(static_cast<const PathCell&>(old).m_value);
}

SSlave<Cell> PathCell::Processing(const Cell& msg)
{
    if (Cell::IsInherited(msg.CellSKey(), CellSKeyStat()))
        m_value.SetString(static_cast<const PathCell&>(msg).m_value);
    return SSlave<Cell>();
}

// A path set from "" holds only the terminator and streams as the path
// without characters, so the two compare equal.
bool PathCell::operator==(const Cell& other) const
{
    if (!Cell::operator==(other))
        return false;
    const Path<char>& path = static_cast<const PathCell&>(other).m_value;
    if (m_value.IsEmpty())
        return path.IsEmpty();
    return m_value == path;
}

// Read aside: a read that fails part-way would leave the path empty. The
// version does not change the bytes of a path.
bool PathCell::Import(MemBlockReader& reader, double)
{
    DynamicString<char> text;
    if (!text.Import(reader))
        return false;
    m_value.SetString(text);
    return true;
}

bool PathCell::Export(MemBlockWriter& writer) const
{
    return m_value.Export(writer);
}

void PathCell::Set(const DynamicString<char>& value)
{
    m_value.SetString(value);
}
