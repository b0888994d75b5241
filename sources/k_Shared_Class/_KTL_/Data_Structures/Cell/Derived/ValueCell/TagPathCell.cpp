#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/TagPathCell.h"

#include "_KTL_/Lang/MemBlock.h"

// The source's class is TagPathCell or derives from it (checked first).
void TagPathCell::Copy(const Cell& old)
{
    Cell::Copy(old);
    m_value.Copy(static_cast<const TagPathCell&>(old).m_value);
}

SSlave<Cell> TagPathCell::Processing(const Cell& msg)
{
    if (Cell::IsInherited(msg.CellSKey(), CellSKeyStat()))
        m_value.Copy(static_cast<const TagPathCell&>(msg).m_value);
    return SSlave<Cell>();
}

bool TagPathCell::operator==(const Cell& other) const
{
    if (!Cell::operator==(other))
        return false;
    return m_value == static_cast<const TagPathCell&>(other).m_value;
}

// The version does not change the bytes of a path.
bool TagPathCell::Import(MemBlockReader& reader, double)
{
    return m_value.Import(reader);
}

bool TagPathCell::Export(MemBlockWriter& writer) const
{
    return m_value.Export(writer);
}

void TagPathCell::Set(const TagPath& value)
{
    m_value.Copy(value);
}
