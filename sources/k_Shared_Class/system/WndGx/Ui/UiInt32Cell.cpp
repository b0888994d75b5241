#include "system/WndGx/Ui/UiInt32Cell.h"

#include "_KTL_/Lang/MemBlock.h"

UiInt32Cell::~UiInt32Cell() = default;

void UiInt32Cell::Copy(const Cell& old)
{
    if (old.CellSKey() == CellSKey())
        m_value = static_cast<const UiInt32Cell&>(old).m_value;
}

bool UiInt32Cell::Import(MemBlockReader& reader, double)
{
    return reader.ReadNext(m_value);
}

bool UiInt32Cell::Export(MemBlockWriter& writer) const
{
    return writer.WriteNextRaw(&m_value, sizeof(m_value));
}
