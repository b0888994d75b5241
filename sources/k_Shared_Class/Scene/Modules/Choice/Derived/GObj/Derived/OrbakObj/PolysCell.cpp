#include "Scene/Modules/Choice/Derived/GObj/Derived/OrbakObj/PolysCell.h"

#include <bit>

// The indices and attributes go to the stream as their memory images.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(int) == 4 && sizeof(std::int32_t) == 4);

bool PolygonRawData::operator==(const PolygonRawData& other) const
{
    return Attr3 == other.Attr3 && Attr4 == other.Attr4 && SameIndices(m_polpnt, other.m_polpnt);
}

bool PolygonRawData::Export(MemBlockWriter& writer) const
{
    return m_polpnt.Export(writer) && writer.WriteNextRaw(&Attr3, sizeof(Attr3)) && writer.WriteNextRaw(&Attr4, sizeof(Attr4));
}

// The array refuses an index count its bytes cannot hold before allocating.
bool PolygonRawData::Import(MemBlockReader& reader)
{
    return m_polpnt.Import(reader) && reader.ReadNext(Attr3) && reader.ReadNext(Attr4);
}
