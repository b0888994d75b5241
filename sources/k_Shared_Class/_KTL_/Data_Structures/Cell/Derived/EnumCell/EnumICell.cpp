#include "_KTL_/Data_Structures/Cell/Derived/EnumCell/EnumICell.h"

#include <bit>

#include "_KTL_/Data_Structures/Cell/Derived/ValueCell/ValueCell.h"
#include "_KTL_/Lang/MemBlock.h"

// The stream bytes are the value's bytes in memory.
static_assert(std::endian::native == std::endian::little);

bool ExportEnumValue(MemBlockWriter& writer, std::int32_t value)
{
    return writer.WriteNextRaw(&value, sizeof(value));
}

bool ImportEnumValue(MemBlockReader& reader, std::int32_t& value, std::int32_t count)
{
    std::int32_t read = 0;
    if (!reader.ReadNext(read))
        return false;
    if (count > 0 && (read < -1 || read >= count))
        return false;
    value = read;
    return true;
}

void EnumICell::Copy(const Cell& old)
{
    Cell::Copy(old);
    m_value = static_cast<const EnumICell&>(old).m_value;
}

bool EnumICell::Import(MemBlockReader& reader, double)
{
    return ImportEnumValue(reader, m_value, ValueCount());
}

bool EnumICell::Export(MemBlockWriter& writer) const
{
    return ExportEnumValue(writer, m_value);
}

SSlave<Cell> EnumICell::Processing(const Cell& msg)
{
    std::int32_t v = 0;
    if (msg.CellSKey() == IntCell::CellSKeyStat())
        v = static_cast<const IntCell&>(msg).m_value;
    else if (msg.CellSKey() == CellSKey())
        v = static_cast<const EnumICell&>(msg).m_value;
    else
        return SSlave<Cell>();
    if (v >= -1 && v < ValueCount())
        m_value = v;
    return SSlave<Cell>();
}
