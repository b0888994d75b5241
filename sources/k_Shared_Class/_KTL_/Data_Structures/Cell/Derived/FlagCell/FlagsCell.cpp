#include "_KTL_/Data_Structures/Cell/Derived/FlagCell/FlagsCell.h"

#include <bit>

#include "_KTL_/Lang/MemBlock.h"

// The stream bytes are the word's bytes in memory.
static_assert(std::endian::native == std::endian::little);

void FlagsCell::Copy(const Cell& old)
{
    Cell::Copy(old);
    m_flags = static_cast<const FlagsCell&>(old).m_flags;
}

bool FlagsCell::Import(MemBlockReader& reader, double)
{
    std::uint32_t read = 0;
    if (!reader.ReadNext(read))
        return false;
    m_flags = read;
    return true;
}

bool FlagsCell::Export(MemBlockWriter& writer) const
{
    return writer.WriteNextRaw(&m_flags, sizeof(m_flags));
}
