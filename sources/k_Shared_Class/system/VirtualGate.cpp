#include "system/VirtualGate.h"

#include "_KTL_/Lang/MemBlock.h"

// A failed read copies the bytes that were there; they must not reach m_mode.
bool VirtualGate_Get_GateMode_Msg::Import(MemBlockReader& reader, double)
{
    std::int32_t mode = 0;
    if (!reader.ReadNext(mode))
        return false;
    m_mode = mode;
    return true;
}

bool VirtualGate_Get_GateMode_Msg::Export(MemBlockWriter& writer) const
{
    return writer.WriteNextRaw(&m_mode, sizeof(m_mode));
}
