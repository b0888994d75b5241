#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/IdxCell.h"

#include <cstdint>

#include "_KTL_/Lang/MemBlock.h"

// The source's class is IdxCell or derives from it (checked first).
void IdxCell::Copy(const Cell& old)
{
    Cell::Copy(old);
    m_value = static_cast<const IdxCell&>(old).m_value;
}

SSlave<Cell> IdxCell::Processing(const Cell& msg)
{
    if (Cell::IsInherited(msg.CellSKey(), CellSKeyStat()))
        m_value = static_cast<const IdxCell&>(msg).m_value;
    return SSlave<Cell>();
}

bool IdxCell::operator==(const Cell& other) const
{
    if (!Cell::operator==(other))
        return false;
    return IndexValue(m_value) == IndexValue(static_cast<const IdxCell&>(other).m_value);
}

// Below -2 an Index is in its error state, on which every later use stops.
// The version does not change the bytes of an index.
bool IdxCell::Import(MemBlockReader& reader, double)
{
    std::int32_t value = -1;
    if (!reader.ReadNext(value) || value < -2)
        return false;
    m_value.Set(value);
    return true;
}

bool IdxCell::Export(MemBlockWriter& writer) const
{
    const std::int32_t value = IndexValue(m_value);
    return writer.WriteNextRaw(&value, sizeof(value));
}

void IdxCell::Set(const Index& value)
{
    m_value = value;
}
